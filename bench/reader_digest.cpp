// Prints one line per model file of a runtime folder with a digest of
// everything the readers put into the record (counts, arrays bit for bit,
// groups, materials, bounds), for each reader that applies. Two builds'
// outputs must be identical when a reader change is meant to keep results.
// Then one line per picture of Data/ with the digest of the platform BMP
// loader's result and of the system reader's (SDL) decode of the same file,
// flagged "DIFFERS" when the two disagree, and of the game's own BMP
// decoder. Then the Targa picture, every wave file (format and sample
// bytes) and the data file's image, when present.
//
//   bench_reader_digest [runtime-folder] [extra files...]

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <GL/gl.h>

#include <fstream>
#include <iterator>

#include "assets/model.h"
#include "assets/sound.h"
#include "assets/textures.h"
#include "core/gamedata.h"
#include "platform/bmp.h"

namespace fs = std::filesystem;

namespace {

// 64-bit FNV-1a over raw bytes.
struct Digest {
    // The hash carries over from call to call, so the order in which values are fed counts as much
    // as the bytes themselves.
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    // Hashes the object's memory as it stands, so T has to be a flat type. A string or vector
    // passed here would contribute its internal pointers, which change from run to run.
    template <typename T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
    template <typename T>
    void Array(const std::vector<T>& v) {
        // The length goes in first so that the border between neighbouring arrays counts:
        // {1,2},{3} and {1},{2,3} would otherwise feed the same elements.
        Value(v.size());
        if (!v.empty()) Bytes(v.data(), v.size() * sizeof(T));
    }
    void Text(const std::string& s) {
        Value(s.size());
        Bytes(s.data(), s.size());
    }
};

// Feeds the fields in a fixed order. Reordering, adding or dropping one changes the digests, and
// output from earlier builds can no longer be compared. Stored counts and container sizes are fed
// separately, so a count that stops matching its container shows up too.
uint64_t DigestOf(const Model& m) {
    Digest d;
    d.Text(m.pathName);
    d.Text(m.materialLibrary);
    d.Value(m.vertexCount);
    d.Array(m.vertices);
    d.Value(m.normalCount);
    d.Array(m.normals);
    d.Value(m.texcoordCount);
    d.Array(m.texcoords);
    d.Value(m.triangleCount);
    d.Value(m.triangles.size());
    for (const ModelTriangle& t : m.triangles) d.Value(t);
    d.Value(m.quadCount);
    d.Value(m.quads.size());
    for (const ModelQuad& q : m.quads) d.Value(q);
    d.Value(m.materialCount);
    // Field by field, because the name has to go through Text with its length.
    for (const ModelMaterial& mat : m.materials) {
        d.Text(mat.name);
        d.Value(mat.diffuse);
        d.Value(mat.ambient);
        d.Value(mat.specular);
        d.Value(mat.shininess);
    }
    d.Value(m.groupCount);
    // List order is part of the result, but the next pointers are not fed, since addresses differ
    // between runs.
    for (const ModelGroup* g = m.groups; g != nullptr; g = g->next) {
        d.Text(g->name);
        d.Value(g->triangleCount);
        d.Array(g->triangles);
        d.Value(g->quadCount);
        d.Array(g->quads);
        d.Array(g->moveFlags);
        d.Value(g->material);
        d.Value(g->texture);
    }
    d.Value(m.bounds);
    d.Value(m.sphere);
    d.Value(m.hasFaces);
    return d.h;
}

// The system reader's route: decode, convert to RGB24, flip to bottom-up.
bool SystemDecode(const char* path, platform::DecodedImage& out) {
    SDL_Surface* loaded = SDL_LoadBMP(path);
    if (loaded == nullptr) return false;
    // RGB24 means three bytes per pixel in R, G, B order whatever the file's depth, which makes
    // the bytes comparable with the platform loader's.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    // The converted surface is a separate copy, so the loaded one can go now, before the null
    // check, and a failed conversion leaks nothing.
    SDL_FreeSurface(loaded);
    if (rgb == nullptr) return false;
    out.width = rgb->w;
    out.height = rgb->h;
    // The packed row length, without the padding SDL may put at the end of a row: 5 pixels give 15
    // bytes, while the pitch may be 16.
    const size_t rowBytes = static_cast<size_t>(rgb->w) * 3;
    out.rgb.resize(rowBytes * static_cast<size_t>(rgb->h));
    const auto* pixels = static_cast<const uint8_t*>(rgb->pixels);
    // Output row y comes from source row h - 1 - y. With a height of 4, row 0 takes source row 3
    // and row 3 takes source row 0. The source steps by pitch, the output by rowBytes.
    for (int y = 0; y < rgb->h; ++y) {
        std::memcpy(out.rgb.data() + rowBytes * static_cast<size_t>(y),
                    pixels + static_cast<size_t>(rgb->h - 1 - y) * rgb->pitch, rowBytes);
    }
    SDL_FreeSurface(rgb);
    return true;
}

// A null image gives 0, the same mark main uses when SystemDecode fails. A picture that both
// readers reject therefore compares as equal.
uint64_t DigestOf(const platform::DecodedImage* image) {
    Digest d;
    if (image == nullptr) return 0;
    // The dimensions are needed beside the pixels: a 2x3 and a 3x2 picture can hold identical
    // bytes.
    d.Value(image->width);
    d.Value(image->height);
    d.Array(image->rgb);
    return d.h;
}

// A file that cannot be opened yields an empty vector, not an error, so the decoders are then
// handed zero bytes.
std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint64_t OwnBmpDigest(const std::string& path) {
    const std::vector<uint8_t> bytes = FileBytes(path);
    BitmapImage image;
    if (!image.Decode(bytes.data(), bytes.size())) return 0;
    Digest d;
    d.Value(image.Width());
    d.Value(image.Height());
    d.Array(image.Rgb());
    return d.h;
}

// One digest covers three decodes of the same bytes, one per requested format. Failure does not
// end the loop: the flag and error text are hashed as well. The image and error objects are shared
// by the passes, so whatever a decode leaves in them counts.
uint64_t TargaDigest(const std::string& path) {
    const std::vector<uint8_t> bytes = FileBytes(path);
    TargaImage image;
    std::string error;
    Digest d;
    for (const uint32_t format : {GL_RGBA, GL_RGB, GL_LUMINANCE}) {
        const bool ok = DecodeTarga(bytes.data(), bytes.size(), format, image, error);
        d.Value(ok);
        d.Text(error);
        d.Value(image.width);
        d.Value(image.height);
        d.Value(image.components);
        d.Array(image.pixels);
    }
    return d.h;
}

uint64_t WaveDigest(const std::string& path) {
    WaveReader reader;
    Digest d;
    // The result of Open is hashed instead of being acted on, so a rejected file still gets a
    // digest line.
    d.Value(reader.Open(path.c_str()));
    const WaveFormat& f = reader.Format();
    d.Value(f.formatTag);
    d.Value(f.channels);
    d.Value(f.samplesPerSec);
    d.Value(f.avgBytesPerSec);
    d.Value(f.blockAlign);
    d.Value(f.bitsPerSample);
    d.Array(f.extra);
    d.Value(reader.DataSize());
    std::vector<uint8_t> data(static_cast<size_t>(reader.DataSize()));
    // Cuts the buffer to the count Read returned. If DataSize says 1000 and Read returns 600, the
    // digest holds both the 1000 and an array of 600 bytes.
    data.resize(reader.Read(data.data(), data.size()));
    d.Array(data);
    d.Value(IsPlayableFormat(f));
    return d.h;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string root = argc > 1 ? argv[1] : ".";
    std::vector<std::string> files;
    std::error_code ec;
    // With the error code overload, a missing folder gives an empty range instead of an exception.
    for (const auto& e : fs::directory_iterator(fs::path(root) / "data", ec)) {
        const std::string ext = e.path().extension().string();
        if (ext == ".obj" || ext == ".3tt") files.push_back(e.path().string());
    }
    // Directory order is unspecified; sorting lets the outputs of two builds line up.
    std::sort(files.begin(), files.end());
    // Extra files keep their command-line order after the sorted ones. They start at argv[2], so
    // naming any requires giving the folder first.
    for (int i = 2; i < argc; ++i) files.emplace_back(argv[i]);
    for (const std::string& f : files) {
        // Only the readers of the file's own dialect: faces of a file read
        // in the other one point past its (empty) vertex arrays.
        const bool keyframe = f.size() > 4 && f.compare(f.size() - 4, 4, ".3tt") == 0;
        Model* readers[2] = {keyframe ? ReadKeyframeModel(f.c_str()) : ReadModel(f.c_str()),
                             keyframe ? ReadKeyframeVertices(f.c_str()) : ReadModelVertices(f.c_str())};
        std::printf("%s", f.c_str());
        for (Model* m : readers) {
            std::printf(" %016llx", static_cast<unsigned long long>(DigestOf(*m)));
            FreeModel(m);
        }
        std::printf("\n");
    }
    std::vector<std::string> pictures;
    for (const auto& e : fs::directory_iterator(fs::path(root) / "Data", ec)) {
        const std::string ext = e.path().extension().string();
        if (ext == ".bmp" || ext == ".raw") pictures.push_back(e.path().string());
    }
    std::sort(pictures.begin(), pictures.end());
    int differing = 0;
    for (const std::string& p : pictures) {
        const auto loaded = platform::LoadBmpImage(p.c_str());
        platform::DecodedImage reference;
        const uint64_t mine = DigestOf(loaded.get());
        const uint64_t system = SystemDecode(p.c_str(), reference) ? DigestOf(&reference) : 0;
        // The own decoder's digest is only printed; it affects neither the DIFFERS flag nor the
        // exit code.
        std::printf("%s %016llx %016llx%s own %016llx\n", p.c_str(), static_cast<unsigned long long>(mine),
                    static_cast<unsigned long long>(system), mine == system ? "" : " DIFFERS",
                    static_cast<unsigned long long>(OwnBmpDigest(p)));
        if (mine != system) ++differing;
    }
    std::vector<std::string> others;
    for (const char* folder : {"Data", "."}) {
        for (const auto& e : fs::directory_iterator(fs::path(root) / folder, ec)) {
            const std::string ext = e.path().extension().string();
            if (ext == ".tga" || ext == ".wav") others.push_back(e.path().string());
        }
    }
    std::sort(others.begin(), others.end());
    for (const std::string& p : others) {
        // The filter above admits two extensions, so whatever is not .tga here is a wave file.
        const bool targa = p.size() > 4 && p.compare(p.size() - 4, 4, ".tga") == 0;
        std::printf("%s %016llx\n", p.c_str(), static_cast<unsigned long long>(targa ? TargaDigest(p) : WaveDigest(p)));
    }
    const std::string dataFile = (fs::path(root) / kGameDataPath).string();
    if (fs::exists(dataFile, ec)) {
        const std::vector<uint8_t> bytes = FileBytes(dataFile);
        SettingsBlock block;
        ReadGameDataImage(bytes.data(), bytes.size(), block);
        Digest d;
        d.Value(block);
        std::printf("%s %016llx\n", dataFile.c_str(), static_cast<unsigned long long>(d.h));
    }
    // Only disagreement between the platform loader and SDL makes the exit code 1. Changes in the
    // other digests show only when two outputs are compared.
    return differing == 0 ? 0 : 1;
}
