// Writes the fuzzers' seed corpora: small inputs cut from the generated
// content where it exists (model and material text, keyframe pairs, the
// headers and first samples of the pictures and sounds), plus small
// synthetic pictures, sounds and data files in the layouts the readers
// accept, so every fuzzer starts past its format's magic checks.
//
//   fuzz_seeds OUT_FOLDER [CONTENT_FOLDER [RECORDINGS_FOLDER]]
// writes OUT_FOLDER/corpus_<fuzzer>/seed_*; existing seeds are overwritten.
// The recordings' seeds are the stored recordings' first events, closed
// with a valid end, so that they fit the runs' length limit.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/recording.h"
#include "core/gamedata.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

// Builds starting inputs for the fuzzers and writes them as files under gOut. main sets gOut
// first, because Seed forms its paths from it, then runs one function per family: pictures,
// sounds, models, data file and recordings. These assemble byte vectors with the little-endian Put
// helpers, the Bmp and Wave builders or the text cutters, and hand the result to Seed. Real
// content is optional: a file that cannot be opened reads as empty, Fill then computes its bytes,
// and the synthetic seeds are still written.
constexpr size_t kMaxSeed = 4000;  // under the runs' -max_len
fs::path gOut;

// A file that cannot be opened yields an empty vector, not an error; callers use emptiness as the
// sign of absent content.
Bytes ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Names must be unique within one corpus, since opening the stream truncates a file written
// earlier under the same name.
void Seed(const char* fuzzer, const std::string& name, const Bytes& bytes) {
    const fs::path dir = gOut / (std::string("corpus_") + fuzzer);
    fs::create_directories(dir);
    std::ofstream out(dir / ("seed_" + name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Low byte first, as BMP and WAVE store their numbers: 0x1234 becomes 34 12. Bits above the lower
// 16 are dropped.
void Put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
// The low half goes first, so 0x12345678 becomes 78 56 34 12.
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Overwrites four bytes that must already exist; it is used for size fields whose value is known
// only after the rest is built.
void Set32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t Get32(const Bytes& b, size_t at) {
    // The caller must make sure that at + 3 is inside the vector. The top byte is widened to
    // unsigned first, because shifting a value of 128 or more by 24 does not fit a signed int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// Deterministic filler bytes, or bytes taken from a real file when given.
uint8_t Fill(const Bytes& from, size_t i) {
    // Real bytes repeat from the start when more are wanted than the source holds.
    if (!from.empty()) return from[i % from.size()];
    // The result depends on i alone, so reruns give identical seeds: i = 0 gives 11, and i = 8
    // gives 307 ^ 1 = 306, cut to 50.
    return static_cast<uint8_t>((i * 37u + 11u) ^ (i >> 3));
}

// ---------------------------------------------------------------- pictures

struct BmpLayout {
    int32_t width = 4, height = 3;  // negative height: top-down rows
    uint16_t bits = 24;
    uint32_t compression = 0;  // 0 plain, 1 RLE8, 3 bit fields
    uint32_t paletteEntries = 0;
    bool coreHeader = false;  // the 12-byte header
};

// The pixel data is made before the headers, because the file size and image size fields need its
// length. The file order is file header, info header, bit masks, palette, pixels.
Bytes Bmp(const BmpLayout& l, const Bytes& pixels) {
    const uint32_t header = l.coreHeader ? 12 : 40;
    const uint32_t masks = l.compression == 3 ? 12 : 0;
    const uint32_t paletteBytes = l.paletteEntries * (l.coreHeader ? 3 : 4);
    const uint32_t rows = static_cast<uint32_t>(l.height < 0 ? -l.height : l.height);
    // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // units, so 16 bytes.
    const uint32_t stride = ((static_cast<uint32_t>(l.width) * l.bits + 31) / 32) * 4;
    Bytes data;
    if (l.compression == 1) {
        // RLE8: one run per row, then end of line; end of picture last.
        for (uint32_t y = 0; y < rows; ++y) {
            // A run is a count and a palette index, so the width must fit one byte. Width 6 with 3
            // rows and 4 colours gives 06 00 00 00, 06 01 00 00, 06 02 00 00, then 00 01.
            data.push_back(static_cast<uint8_t>(l.width));
            // The max keeps the remainder from dividing by zero when the layout has no palette.
            data.push_back(static_cast<uint8_t>(y % std::max<uint32_t>(l.paletteEntries, 1)));
            data.push_back(0);
            data.push_back(0);
        }
        data.push_back(0);
        data.push_back(1);
    } else {
        for (size_t i = 0; i < static_cast<size_t>(stride) * rows; ++i) data.push_back(Fill(pixels, i));
        if (l.paletteEntries > 0 && l.bits <= 8) {
            // Brings the bytes into the palette's range. With 4 bits a byte holds two pixels, and
            // times 17 copies the index into both halves: 10 becomes 0xAA. With 1 bit the byte is
            // 0 or 1, so just its last pixel can be set.
            for (auto& v : data) v = static_cast<uint8_t>(v % l.paletteEntries * (l.bits == 4 ? 17 : 1));
        }
    }
    // Pixels start after all the tables: the 8-bit layout with 6 colours gives 14 + 40 + 0 + 6 * 4
    // = 78.
    const uint32_t offset = 14 + header + masks + paletteBytes;
    Bytes b = {'B', 'M'};
    Put32(b, offset + static_cast<uint32_t>(data.size()));
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, header);
    if (l.coreHeader) {
        // The 12-byte header has 16-bit sizes and no compression or colour count fields, so the
        // reader must take the palette from the bit depth and the offsets.
        Put16(b, static_cast<uint32_t>(l.width));
        Put16(b, static_cast<uint32_t>(l.height));
        Put16(b, 1);
        Put16(b, l.bits);
    } else {
        Put32(b, static_cast<uint32_t>(l.width));
        // The cast keeps the sign bits, so a height of -3 is stored as 0xFFFFFFFD and still reads
        // as top-down.
        Put32(b, static_cast<uint32_t>(l.height));
        Put16(b, 1);
        Put16(b, l.bits);
        Put32(b, l.compression);
        Put32(b, static_cast<uint32_t>(data.size()));
        Put32(b, 2835);
        Put32(b, 2835);
        Put32(b, l.paletteEntries);
        Put32(b, 0);
    }
    if (masks) {
        const bool wide = l.bits == 32;
        // Red, green, blue in this order: 8 bits each for 32-bit pixels, 5 bits each for 16-bit
        // ones.
        Put32(b, wide ? 0x00FF0000u : 0x7C00u);
        Put32(b, wide ? 0x0000FF00u : 0x03E0u);
        Put32(b, wide ? 0x000000FFu : 0x001Fu);
    }
    for (uint32_t i = 0; i < l.paletteEntries; ++i) {
        b.push_back(static_cast<uint8_t>(i * 40));
        b.push_back(static_cast<uint8_t>(255 - i * 13));
        b.push_back(static_cast<uint8_t>(i * 7));
        // Palette entries are four bytes in the 40-byte header's form and three in the 12-byte
        // one, matching paletteBytes above.
        if (!l.coreHeader) b.push_back(0);
    }
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// The pixel bytes of a real 24-bit picture (after its 54-byte header).
Bytes PixelsOf(const Bytes& file) {
    // The length check also covers the read of the offset at bytes 10 to 13. Anything too short or
    // without the BM mark gives an empty result, which sends Fill to its computed bytes.
    if (file.size() <= 54 || file[0] != 'B' || file[1] != 'M') return {};
    const uint32_t offset = Get32(file, 10);
    if (offset >= file.size()) return {};
    // Takes up to 2048 bytes from the offset, fewer when the file ends sooner.
    return Bytes(file.begin() + offset, file.begin() + std::min<size_t>(file.size(), offset + 2048));
}

void PictureSeeds(const fs::path& content) {
    std::vector<fs::path> pictures;
    std::error_code ec;
    // With the error code overload a folder that cannot be opened gives an empty listing, where
    // the plain constructor would throw.
    for (const auto& e : fs::directory_iterator(content / "Data", ec)) {
        if (e.path().extension() == ".bmp") pictures.push_back(e.path());
    }
    // Directory order is unspecified; sorting ties the seed numbers to the same pictures from run
    // to run.
    std::sort(pictures.begin(), pictures.end());
    // Ten of the game's own pictures, cut down to a few pixels each.
    for (size_t i = 0; i < pictures.size() && i < 10; ++i) {
        // Spreads the picks over the list: 35 pictures give a step of 3, so indices 0, 3, up to
        // 27. Under 20 pictures the step is 1.
        const Bytes real = ReadFile(pictures[i * std::max<size_t>(pictures.size() / 10, 1) % pictures.size()]);
        BmpLayout l;
        // Widths 3 to 6 at 24 bits need 3, 0, 1 and 2 bytes of row padding, so the four padding
        // cases are all met once there are four pictures.
        l.width = 3 + static_cast<int32_t>(i % 4);
        l.height = 2 + static_cast<int32_t>(i % 3);
        Seed("bmp", "content" + std::to_string(i), Bmp(l, PixelsOf(real)));
    }
    const Bytes px = pictures.empty() ? Bytes{} : PixelsOf(ReadFile(pictures[0]));
    struct Named {
        const char* name;
        BmpLayout layout;
    };
    const Named layouts[] = {
        {"24_topdown", {4, -3, 24, 0, 0, false}}, {"32", {3, 2, 32, 0, 0, false}},
        {"32_fields", {3, 2, 32, 3, 0, false}},   {"16", {5, 2, 16, 0, 0, false}},
        {"16_fields", {5, 2, 16, 3, 0, false}},   {"8_palette", {5, 3, 8, 0, 6, false}},
        {"4_palette", {7, 2, 4, 0, 16, false}},   {"1_palette", {9, 2, 1, 0, 2, false}},
        {"rle8", {6, 3, 8, 1, 4, false}},         {"core24", {4, 3, 24, 0, 0, true}},
        {"core8", {4, 2, 8, 0, 5, true}},
    };
    for (const Named& n : layouts) Seed("bmp", n.name, Bmp(n.layout, px));

    // Targa: the game's picture's header with a few pixels, and both layouts.
    const Bytes tga = ReadFile(content / "Data" / "temnes.tga");
    for (const uint8_t bits : {24, 32}) {
        for (const uint8_t idLength : {0, 5}) {
            Bytes t(18, 0);
            // Starts from the real header and then overrides the id length, the type (2,
            // uncompressed true colour), the size of 4 x 3 and the bit depth. The other header
            // bytes stay as the picture has them, or zero without one.
            if (tga.size() >= 18) std::copy(tga.begin(), tga.begin() + 18, t.begin());
            t[0] = idLength;
            t[2] = 2;
            t[12] = 4;
            t[13] = 0;
            t[14] = 3;
            t[15] = 0;
            t[16] = bits;
            // The id text sits between header and pixels; a reader that ignores its length would
            // take these bytes for colour.
            for (uint8_t i = 0; i < idLength; ++i) t.push_back('a' + i);
            const Bytes from = tga.size() > 18 ? Bytes(tga.begin() + 18, tga.end()) : Bytes{};
            for (size_t i = 0; i < 4u * 3u * bits / 8u; ++i) t.push_back(Fill(from, i));
            // The fuzzer's first byte picks the GL format.
            for (const uint8_t format : {0, 1, 6, 7}) {
                Bytes input = {format};
                input.insert(input.end(), t.begin(), t.end());
                Seed("targa",
                     "b" + std::to_string(bits) + "_id" + std::to_string(idLength) + "_f" + std::to_string(format),
                     input);
            }
        }
    }

    // Keyed RAW: size bytes, key colour, then the start of the game's picture.
    const Bytes raw = ReadFile(content / "Data" / "lightbasel.raw");
    for (const uint8_t side : {3, 15}) {
        // Side 3 stands for 4 pixels, so 4 * 4 * 3 = 48 bytes follow these five; side 15 gives 16
        // * 16 * 3 = 768. The three zeros are the key colour, black.
        Bytes input = {side, side, 0, 0, 0};
        for (size_t i = 0; i < static_cast<size_t>(side + 1) * (side + 1) * 3; ++i) input.push_back(Fill(raw, i));
        Seed("raw", "side" + std::to_string(side), input);
        // Half of 53 bytes is 26, so the sizes promise more pixels than the input holds.
        input.resize(input.size() / 2);  // a short file
        Seed("raw", "short" + std::to_string(side), input);
    }
}

// ---------------------------------------------------------------- sounds

Bytes Wave(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, const Bytes& samples, bool listChunk,
           uint16_t extra) {
    // The four zeros are the RIFF size, filled in at the end when the length is known.
    Bytes b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    if (listChunk) {
        const char* info = "LIST\x05\x00\x00\x00INFOx\x00";  // odd size, padded
        // The length is given as a number because the text contains zero bytes: 8 of chunk header,
        // 5 of body and 1 of padding make 14. The stored size of 5 leaves the padding out.
        b.insert(b.end(), info, info + 14);
    }
    // Plain PCM (tag 1) has a 16-byte format chunk; other tags add a 2-byte count and that many
    // extra bytes. The calls below pass even counts, so the chunk needs no padding.
    const uint32_t fmtSize = tag == 1 ? 16 : 18 + extra;
    b.insert(b.end(), {'f', 'm', 't', ' '});
    Put32(b, fmtSize);
    Put16(b, tag);
    Put16(b, channels);
    Put32(b, rate);
    const uint16_t align = static_cast<uint16_t>(channels * (bits / 8));
    Put32(b, rate * align);
    Put16(b, align);
    Put16(b, bits);
    if (tag != 1) {
        Put16(b, extra);
        for (uint16_t i = 0; i < extra; ++i) b.push_back(static_cast<uint8_t>(i));
    }
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, static_cast<uint32_t>(samples.size()));
    b.insert(b.end(), samples.begin(), samples.end());
    // The RIFF size leaves out its own 8 leading bytes: a 44-byte header with 400 sample bytes
    // stores 436.
    Set32(b, 4, static_cast<uint32_t>(b.size() - 8));
    return b;
}

void SoundSeeds(const fs::path& content) {
    std::vector<fs::path> sounds;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(content / "Data", ec)) {
        if (e.path().extension() == ".wav") sounds.push_back(e.path());
    }
    std::sort(sounds.begin(), sounds.end());
    // The game's sounds with their own headers, the data chunk cut short.
    for (const fs::path& p : sounds) {
        Bytes w = ReadFile(p);
        static const uint8_t kData[] = {'d', 'a', 't', 'a'};
        const auto at = std::search(w.begin(), w.end(), std::begin(kData), std::end(kData));
        // Passes over a file with no data chunk, or one that ends inside the chunk's 8-byte
        // header. This also keeps the subtraction for keep below from wrapping.
        if (at == w.end() || at + 8 > w.end()) continue;
        const size_t body = static_cast<size_t>(at - w.begin()) + 8;
        const size_t keep = std::min<size_t>(w.size() - body, 600);
        w.resize(body + keep);
        // Both sizes must follow the cut, or the reader would meet a truncated file. With samples
        // starting at byte 44 and 600 kept, the file is 644 bytes, the data size 600 and the RIFF
        // size 636.
        Set32(w, body - 4, static_cast<uint32_t>(keep));
        Set32(w, 4, static_cast<uint32_t>(w.size() - 8));
        Seed("wave", p.stem().string(), w);
    }
    Bytes samples;
    // The same 400 bytes serve all formats: 400 samples at 8 bits mono, or 100 frames at 16 bits
    // stereo.
    for (size_t i = 0; i < 400; ++i) samples.push_back(Fill({}, i));
    Seed("wave", "8_mono", Wave(1, 1, 22050, 8, samples, false, 0));
    Seed("wave", "16_stereo", Wave(1, 2, 44100, 16, samples, false, 0));
    Seed("wave", "16_mono_list", Wave(1, 1, 11025, 16, samples, true, 0));
    Seed("wave", "float_extra", Wave(3, 1, 22050, 32, samples, false, 2));
    Seed("wave", "adpcm_extra", Wave(2, 2, 22050, 4, samples, true, 32));
}

// ---------------------------------------------------------------- models

std::vector<std::string> Lines(const Bytes& text) {
    std::vector<std::string> lines;
    std::string line;
    for (const uint8_t c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(static_cast<char>(c));
        }
    }
    // Keeps a last line that has no newline; text ending in a newline adds no empty line here.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The first `limit` bytes of a text, cut after a whole line.
std::string Head(const Bytes& text, size_t limit) {
    std::string out;
    for (const std::string& l : Lines(text)) {
        // Counts the newline too and stops at the first line that does not fit, so the result is
        // an unbroken start of the text.
        if (out.size() + l.size() + 1 > limit) break;
        out += l + "\n";
    }
    return out;
}

Bytes WithMode(uint8_t mode, const std::string& text) {
    Bytes b = {mode};
    b.insert(b.end(), text.begin(), text.end());
    return b;
}

// A keyframe cut to its first `vertices` positions (and as many normals and
// texture coordinates), keeping group and material lines and the faces that
// use only what is kept, up to `limit` bytes.
std::string SmallKeyframe(const Bytes& text, int vertices, bool faces, size_t limit) {
    int v = 0, n = 0, t = 0;
    std::string out;
    for (const std::string& l : Lines(text)) {
        std::istringstream words(l);
        std::string key;
        words >> key;
        bool keep = false;
        // The increment counts the line and its result, above zero, sets keep; once the count is
        // reached, later positions are dropped.
        if (key == "q" && v < vertices) keep = ++v > 0;
        if (key == "qn" && n < vertices) keep = ++n > 0;
        if (key == "qt" && t < vertices) keep = ++t > 0;
        if (key == "g" || key == "usemtl") keep = true;
        if (key == "f" && faces) {
            keep = true;
            std::string corner;
            while (words >> corner) {
                int idx[3] = {0, 0, 0};
                std::sscanf(corner.c_str(), "%d/%d/%d", &idx[0], &idx[1], &idx[2]);
                // Parts that sscanf cannot read stay 0 and count as kept. With 24 vertices, a face
                // using 25 in one corner is dropped whole, since it would point at a line that was
                // cut.
                if (idx[0] > vertices || idx[1] > vertices || idx[2] > vertices) keep = false;
            }
        }
        // Unlike Head, a line that does not fit is passed over and a shorter one after it may
        // still go in.
        if (keep && out.size() + l.size() + 1 <= limit) out += l + "\n";
    }
    return out;
}

void ModelSeeds(const fs::path& content) {
    std::vector<fs::path> models, keyframes;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(content / "data", ec)) {
        if (e.path().extension() == ".obj") models.push_back(e.path());
        if (e.path().extension() == ".3tt") keyframes.push_back(e.path());
    }
    std::sort(models.begin(), models.end());
    std::sort(keyframes.begin(), keyframes.end());
    // Models with their material library appended: the fuzzer hands the
    // same text to the library reader, and each reader skips the other's lines.
    for (size_t i = 0; i < models.size(); i += std::max<size_t>(models.size() / 12, 1)) {
        const Bytes obj = ReadFile(models[i]);
        fs::path mtl = models[i];
        mtl.replace_extension(".mtl");
        const std::string library = Head(ReadFile(mtl), 600);
        // The library is cut first, to at most 600 bytes, so the model text gets at least 3400 and
        // the two together stay within kMaxSeed.
        const std::string text = Head(obj, kMaxSeed - library.size()) + library;
        for (const uint8_t mode : {0, 2, 4}) {
            Seed("model", models[i].stem().string() + "_m" + std::to_string(mode), WithMode(mode, text));
        }
    }
    // The step thins the list: 40 keyframes give a step of 6 and so 7 files, from index 0 to 36.
    for (size_t i = 0; i < keyframes.size(); i += std::max<size_t>(keyframes.size() / 6, 1)) {
        const std::string text = SmallKeyframe(ReadFile(keyframes[i]), 24, true, kMaxSeed);
        Seed("model", keyframes[i].stem().string() + "_m1", WithMode(1, text));
        Seed("model", keyframes[i].stem().string() + "_m3", WithMode(3, text));
    }
    // Keyframe pairs: key 0 with faces and a later key of the same set,
    // matching, and with one vertex more or less than key 0.
    const char* sets[] = {"moleframe", "molemanA", "molebattle", "femmorph", "manmorph"};
    for (const char* set : sets) {
        std::vector<fs::path> keys;
        for (const fs::path& p : keyframes) {
            // rfind from position 0 is a test for "starts with", so the sorted keys of one set are
            // gathered in name order.
            if (p.stem().string().rfind(set, 0) == 0) keys.push_back(p);
        }
        if (keys.size() < 2) continue;
        const Bytes k0 = ReadFile(keys[0]);
        const Bytes k1 = ReadFile(keys[1]);
        for (const int extra : {0, 1, -1}) {
            const std::string a = SmallKeyframe(k0, 20, true, 2600);
            // Key 0 keeps 20 vertices while this one keeps 20, 21 or 19, if the file has that
            // many. Its faces are left out, as key 0 supplies them.
            const std::string b = SmallKeyframe(k1, 20 + extra, false, 1200);
            // The first text's length goes in front, low byte first, to mark where the second
            // begins: 2600 is 28 0A. Both limits with these two bytes come to 3802, within
            // kMaxSeed.
            Bytes input = {static_cast<uint8_t>(a.size()), static_cast<uint8_t>(a.size() >> 8)};
            input.insert(input.end(), a.begin(), a.end());
            input.insert(input.end(), b.begin(), b.end());
            // Adding 1 to extra keeps a minus sign out of the file name: 0, 1 and -1 become 1, 2
            // and 0.
            Seed("keyframe", std::string(set) + "_" + std::to_string(extra + 1), input);
        }
    }
}

// ---------------------------------------------------------------- data file

Bytes Image(const SettingsBlock& b) {
    const auto* p = reinterpret_cast<const uint8_t*>(&b);
    // Copies the block as it lies in memory, so the seeds carry this build's padding and byte
    // order.
    return Bytes(p, p + sizeof b);
}

void DataFileSeeds() {
    SettingsBlock b;
    Seed("gamedata", "fresh", Image(b));
    b.sensitivityMarker = 1;
    b.mouseSensitivity = 1.0f;
    b.difficultyMarker = 1;
    b.difficulty = 1;
    b.windowWidth = 800;
    b.windowHeight = 600;
    b.highScores[1] = 1200;
    Seed("gamedata", "completed", Image(b));
    // Huge values close to the float limit, a negative, zero and a NaN, then two ordinary ones.
    const float odd[] = {1e30f, 3e38f, -5.0f, 0.0f, std::numeric_limits<float>::quiet_NaN(), 0.3f, 2.0f};
    for (size_t i = 0; i < std::size(odd); ++i) {
        // The block still holds the window size and score set above, so these seeds differ from
        // "completed" in sensitivity and difficulty alone. Difficulty runs from -2 to 4.
        b.mouseSensitivity = odd[i];
        b.difficulty = static_cast<int32_t>(i) - 2;
        Seed("gamedata", "sensitivity" + std::to_string(i), Image(b));
    }
    Bytes scores = Image(b);
    // Cuts the image to its first 24 bytes, giving a file that ends before the whole block has
    // been read.
    scores.resize(24);
    Seed("gamedata", "scores_only", scores);
}

// ---------------------------------------------------------------- recordings

void RecordingSeeds(const fs::path& folder) {
    if (folder.empty() || !fs::is_directory(folder)) return;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".ttr") continue;
        const Bytes whole = ReadFile(entry.path());
        recording::Recording r;
        std::string error;
        // A recording that does not decode is reported and passed over; the others are still used
        // and the exit code stays 0.
        if (!recording::Decode(whole.data(), whole.size(), r, error)) {
            std::fprintf(stderr, "%s: %s\n", entry.path().c_str(), error.c_str());
            continue;
        }
        // The first events, as many as fit, with the end made for them.
        for (const size_t keep : {size_t{12}, size_t{60}, size_t{200}}) {
            Bytes out;
            recording::AppendHeader(out, r.header);
            uint32_t frames = 0, events = 0;
            uint8_t keys[256];
            for (const recording::Event& e : r.events) {
                if (events == keep) break;
                Bytes next;
                // The event's key table has to be fetched from the recording before the event can
                // be encoded again; other tags pass null.
                if (e.tag == recording::Tag::Keyboard) r.Keys(e, keys);
                recording::AppendEvent(next, e, e.tag == recording::Tag::Keyboard ? keys : nullptr);
                // The event is encoded apart first so that its size is known, and 13 bytes are
                // held back for the end. A long recording may therefore stop here before reaching
                // keep events.
                if (out.size() + next.size() + 13 > kMaxSeed) break;
                out.insert(out.end(), next.begin(), next.end());
                ++events;
                if (e.tag == recording::Tag::FrameDone) ++frames;
            }
            // The counts and the hash describe what was kept, not the original recording, and the
            // hash covers the header and events before the end is appended.
            recording::AppendEnd(out, frames, events, recording::Fnv1a(out.data(), out.size()));
            Seed("recording", entry.path().stem().string() + "_" + std::to_string(keep), out);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_FOLDER [CONTENT_FOLDER]\n", argv[0]);
        return 2;
    }
    gOut = argv[1];
    // Without this argument the path is empty, so "Data" and "data" are looked up in the current
    // folder.
    const fs::path content = argc > 2 ? fs::path(argv[2]) : fs::path();
    PictureSeeds(content);
    SoundSeeds(content);
    ModelSeeds(content);
    DataFileSeeds();
    RecordingSeeds(argc > 3 ? fs::path(argv[3]) : fs::path());
    return 0;
}
