/*
 * Turns picture files into OpenGL textures and keeps the texture names in global ids that the rest
 * of the game draws with. Each loader reads a file whole, checks its declared sizes against the
 * bytes at hand, converts the pixels to tightly packed rows and uploads them. LoadGameTextures
 * runs the loaders over a fixed list and carries on past failures, so an id of 0 means that no
 * picture was loaded. Uploads need a current GL context, and they leave their texture bound, along
 * with pixel-store and environment settings that later calls inherit. The Targa path also keeps
 * its last failure text in a shared string.
 */
#include "assets/textures.h"

#include <cerrno>

#include "core/content_errors.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "core/gamedata.h"
#include "core/log.h"
#include "game/progress.h"
#include "platform/bmp.h"
#include "platform/messagebox.h"

// One list of names drives both the definitions here and the reset below, so an id added to the
// list gets its global and its zeroing together. 0 is the starting value because glGenTextures
// never hands it out.
#define TT_DEFINE_TEXTURE(name) TextureId name = 0;
TT_TEXTURE_IDS(TT_DEFINE_TEXTURE)
#undef TT_DEFINE_TEXTURE

void ResetTextureIds() {
// Zeroing only forgets the names. No GL call is made, so the texture objects themselves are not
// deleted here.
#define TT_ZERO_TEXTURE(name) name = 0;
    TT_TEXTURE_IDS(TT_ZERO_TEXTURE)
#undef TT_ZERO_TEXTURE
}

namespace {

// unique_ptr calls its deleter only for a non-null pointer, so fclose never sees the result of a
// failed fopen, and every early return closes the file.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens the file just to find out whether it can be opened, and logs the system's reason if not.
// errno is read straight after fopen, before another call can change it. A null path gives false
// without a log entry.
bool CanOpen(const char* path) {
    if (path == nullptr) return false;
    FilePtr f(std::fopen(path, "rb"));
    if (!f) NoteUnreadableContent(path, errno);
    return static_cast<bool>(f);
}

// Whole file into memory, at most `limit` bytes (more fails the read).
bool ReadWholeFile(const char* path, std::vector<uint8_t>& out, size_t limit) {
    // False means either that the file did not open or that it went over the limit; callers must
    // tell the two apart themselves. An empty file succeeds with an empty buffer, so the decoders
    // have to check the size.
    out.clear();
    FilePtr f(std::fopen(path, "rb"));
    if (!f) return false;
    uint8_t chunk[65536];
    for (;;) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, f.get());
        if (got == 0) break;
        // Tested before the append, so the buffer never grows past the limit, however large the
        // file is.
        if (out.size() + got > limit) return false;
        out.insert(out.end(), chunk, chunk + got);
    }
    return true;
}

// Picks wrapping, filtering and mipmaps for LoadBmpStyle. Bitmap, Mipmapped and Environment set no
// wrap mode and so keep GL's default for a new texture, which is to repeat; Mipmapped and
// Environment get a mipmap chain.
enum class BmpStyle { Bitmap, Mipmapped, Environment, Tiled, Clamped };

// Returns 1 with *id set and the texture left bound, or 0 with *id as it was. A missing file is
// logged by CanOpen and an undecodable one here, so each failure is logged in one place.
int LoadBmpStyle(const char* path, TextureId* id, BmpStyle style) {
    if (id == nullptr) return 0;
    // Rows come tightly packed; set the alignment for every style so no
    // upload depends on an earlier loader having set it.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!CanOpen(path)) return 0;
    std::string reason;
    std::unique_ptr<platform::DecodedImage> image = platform::LoadBmpImage(path, &reason);
    if (!image) {
        // The texture stays 0 and the game goes on; the log names the file.
        NoteUnreadableContent(path, reason);
        return 0;
    }

    // The name is generated only once the picture is decoded, so a failed load uses up no texture
    // name and does not disturb *id.
    GLuint name = 0;
    glGenTextures(1, &name);
    *id = name;
    glBindTexture(GL_TEXTURE_2D, name);
    const bool mipmapped = style == BmpStyle::Mipmapped || style == BmpStyle::Environment;
    if (style == BmpStyle::Tiled) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    } else if (style == BmpStyle::Clamped) {
        // Across, to the edge texel: GL_CLAMP blends the black border into
        // the side columns, a dark seam wherever two backdrop panels meet.
        // Up and down the border's fade stays; the ground's reflection of
        // the sky's top edge is drawn with it.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The mipmapped filter picks the nearest level and smooths within it. It must go with the
    // upload below: a mipmap filter on a texture with a single level makes the texture incomplete,
    // and GL then draws as if texturing were off.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    if (style == BmpStyle::Environment) {
        // The generation mode and the shininess are context state, not part of the texture object,
        // so they stay in force for whatever is drawn later. Sphere mapping takes effect only
        // while GL_TEXTURE_GEN_S and GL_TEXTURE_GEN_T are enabled, which is not done here.
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glMaterialf(GL_FRONT, GL_SHININESS, 128.0f);
    }
    if (mipmapped) {
        // GLU rescales sides that are not powers of two before it builds the levels, while
        // glTexImage2D in the other branch takes the size as it is. The 3 is the old
        // component-count form of the internal format and means RGB.
        gluBuild2DMipmaps(GL_TEXTURE_2D, 3, image->width, image->height, GL_RGB, GL_UNSIGNED_BYTE, image->rgb.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, image->width, image->height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                     image->rgb.data());
    }
    return 1;
}

// Set by SetTextureExtensionQuery and used by LoadGameTextures; null means that no query is made.
ExtensionQuery gExtensionQuery = nullptr;
// Reason for the last failed LoadTargaTexture, emptied again by a successful one. TargaError
// returns a reference to this string, so a later load changes what the caller sees.
std::string gTargaError;

}  // namespace

// The five loaders differ only in style. Their common signature is what lets LoadGameTextures pass
// them to its table helper as function pointers.
int LoadBitmapTexture(const char* path, TextureId* id) { return LoadBmpStyle(path, id, BmpStyle::Bitmap); }
int LoadMipmappedTexture(const char* path, TextureId* id) { return LoadBmpStyle(path, id, BmpStyle::Mipmapped); }
int LoadEnvironmentTexture(const char* path, TextureId* id) { return LoadBmpStyle(path, id, BmpStyle::Environment); }
int LoadTiledTexture(const char* path, TextureId* id) { return LoadBmpStyle(path, id, BmpStyle::Tiled); }
int LoadClampedTexture(const char* path, TextureId* id) { return LoadBmpStyle(path, id, BmpStyle::Clamped); }

// ---------------------------------------------------------------- keyed RAW

std::vector<uint8_t> KeyRawPixels(const uint8_t* raw, size_t rawBytes, size_t pixelCount, KeyColour key) {
    // Starting from all zeroes makes pixels that the input does not cover transparent black, so a
    // short file still yields a full-sized picture.
    std::vector<uint8_t> rgba(pixelCount * 4, 0);
    // Counts whole RGB triples, capped at the picture size. With 10 raw bytes and 4 pixels it is
    // 3: the tenth byte is dropped and the fourth pixel stays 0,0,0,0.
    const size_t whole = rawBytes / 3 < pixelCount ? rawBytes / 3 : pixelCount;
    for (size_t i = 0; i < whole; ++i) {
        const uint8_t r = raw[i * 3], g = raw[i * 3 + 1], b = raw[i * 3 + 2];
        rgba[i * 4] = r;
        rgba[i * 4 + 1] = g;
        rgba[i * 4 + 2] = b;
        // The key must match exactly in all three channels; a colour one step away stays fully
        // opaque. The key's RGB is kept and only its alpha becomes 0.
        rgba[i * 4 + 3] = (r == key.r && g == key.g && b == key.b) ? 0 : 255;
    }
    return rgba;
}

// The name is generated and stored before the file is opened, unlike in the BMP loaders, so after
// a failure *id holds a non-zero name without a picture. Test the return value here, not the id.
int LoadKeyedRawTexture(TextureId* id, const char* path, int width, int height, KeyColour key) {
    if (id == nullptr) return 0;
    GLuint name = 0;
    glGenTextures(1, &name);
    *id = name;
    FilePtr f(path ? std::fopen(path, "rb") : nullptr);
    if (!f) {
        if (path) NoteUnreadableContent(path, errno);
        std::printf("Unable to find %s\n!", path ? path : "(null)");
        std::fflush(stdout);
        return 0;
    }
    // The file has no header, so the caller's size is all there is to go by. It is checked before
    // the buffers are allocated, and the product is formed in 64 bits so that it cannot overflow
    // an int.
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
        static_cast<int64_t>(width) * height > kMaxImagePixels) {
        return 0;
    }
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint8_t> raw(pixels * 3);
    // A short read is accepted: the byte count goes on to KeyRawPixels, which leaves the missing
    // pixels transparent.
    const size_t got = std::fread(raw.data(), 1, raw.size(), f.get());
    f.reset();
    const std::vector<uint8_t> rgba = KeyRawPixels(raw.data(), got, pixels, key);

    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Nearest sampling keeps keyed-out texels from being blended with their neighbours, which
    // would give cut-out shapes a fringe of the key colour and half-transparent edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return 1;
}

// ---------------------------------------------------------------- Targa

bool DecodeTarga(const uint8_t* bytes, size_t size, uint32_t format, TargaImage& out, std::string& error) {
    // Fields of the result are filled only after every check has passed, so a failed decode leaves
    // an empty picture. The 18 bytes tested next are the fixed Targa header.
    out = TargaImage{};
    if (size < 18) {
        error = "Bad Targa header";
        return false;
    }
    // The first byte gives the length of an optional identification field between header and
    // pixels, 0 to 255 bytes. Width and height are little-endian 16-bit values, so neither can be
    // negative.
    const size_t idLength = bytes[0];
    const int32_t width = bytes[12] | (bytes[13] << 8);
    const int32_t height = bytes[14] | (bytes[15] << 8);
    const int32_t bits = bytes[16];
    // Only the two true-colour layouts are converted below.
    if ((bits != 24 && bits != 32) || width == 0 || height == 0) {
        error = "Bad Targa header";
        return false;
    }
    // Must come before the pixel check below, whose unsigned subtraction would wrap to a huge
    // number if the identification ran past the end of the data.
    if (18 + idLength > size) {
        error = "Couldn't seek past Targa header";
        return false;
    }
    const size_t pixelsCount = static_cast<size_t>(width) * static_cast<size_t>(height);
    const size_t fileBytes = pixelsCount * static_cast<size_t>(bits / 8);
    if (static_cast<int64_t>(pixelsCount) > kMaxImagePixels) {
        error = "Couldn't allocate texture memory";
        return false;
    }
    // A 24-bit picture of 64 x 64 needs 64 * 64 * 3 = 12288 bytes after header and identification.
    // More bytes than needed are fine and are ignored.
    if (size - 18 - idLength < fileBytes) {
        error = "Couldn't allocate scratch buffer";
        return false;
    }
    int components = 0;
    // Output bytes per pixel for each format. Unknown formats are refused here, before anything is
    // allocated, so the default case in the conversion loop is never reached.
    switch (format) {
    case GL_RGB:
        components = 3;
        break;
    case GL_RGBA:
        components = 4;
        break;
    case GL_LUMINANCE_ALPHA:
        components = 2;
        break;
    case GL_RED:
    case GL_GREEN:
    case GL_BLUE:
    case GL_ALPHA:
    case GL_LUMINANCE:
        components = 1;
        break;
    default:
        error = "Couldn't allocate texture memory";
        return false;
    }
    out.width = width;
    out.height = height;
    out.bitsPerPixel = bits;
    out.components = components;
    out.pixels.resize(pixelsCount * static_cast<size_t>(components));
    const uint8_t* src = bytes + 18 + idLength;
    const size_t step = static_cast<size_t>(bits / 8);
    uint8_t* dst = out.pixels.data();
    for (size_t i = 0; i < pixelsCount; ++i, src += step) {
        // Targa stores blue first, so the channels are picked out by name and written in the order
        // GL expects. Rows keep their file order.
        const uint8_t b = src[0], g = src[1], r = src[2];
        // A 24-bit pixel has no fourth byte; src[3] would be the next pixel's blue, or past the
        // end on the last one. Alpha is 0 instead, so RGBA output from a 24-bit file is fully
        // transparent.
        const uint8_t a = bits == 32 ? src[3] : 0;
        switch (format) {
        case GL_RGBA:
            *dst++ = r;
            *dst++ = g;
            *dst++ = b;
            *dst++ = a;
            break;
        case GL_RGB:
            *dst++ = r;
            *dst++ = g;
            *dst++ = b;
            break;
        case GL_RED:
            *dst++ = r;
            break;
        case GL_GREEN:
            *dst++ = g;
            break;
        case GL_BLUE:
            *dst++ = b;
            break;
        // Single-channel alpha and luminance both come from the file's alpha, whereas luminance
        // with alpha takes blue as its luminance.
        case GL_ALPHA:
        case GL_LUMINANCE:
            *dst++ = a;
            break;
        case GL_LUMINANCE_ALPHA:
            *dst++ = b;
            *dst++ = a;
            break;
        default:
            break;
        }
    }
    return true;
}

// Fills a texture name supplied by the caller and generates none; 0 is valid and means GL's
// default texture object. Wrap and filter are not set, so the caller does that while the texture
// is still bound.
int LoadTargaTexture(const char* path, TextureId id, bool buildMipmaps, uint32_t format, uint32_t internalFormat) {
    std::vector<uint8_t> bytes;
    // The largest acceptable picture plus its header and identification.
    const size_t limit = static_cast<size_t>(kMaxImagePixels) * 4 + 18 + 255;
    // A separate probe gives a file that cannot be opened its own message with errno. Once it has
    // succeeded, a failure of ReadWholeFile is reported as a picture that is too large.
    FilePtr probe(path ? std::fopen(path, "rb") : nullptr);
    if (!probe) {
        if (path) NoteUnreadableContent(path, errno);
        char text[600];
        std::snprintf(text, sizeof text, "Could not open texture map %s", path ? path : "");
        gTargaError = text;
        return 0;
    }
    probe.reset();
    if (!ReadWholeFile(path, bytes, limit)) {
        gTargaError = "Couldn't allocate texture memory";
        NoteUnreadableContent(path, "picture too large");
        return 0;
    }
    TargaImage image;
    if (!DecodeTarga(bytes.data(), bytes.size(), format, image, gTargaError)) {
        NoteUnreadableContent(path, gTargaError);
        return 0;
    }
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (buildMipmaps) {
        gluBuild2DMipmaps(GL_TEXTURE_2D, static_cast<GLint>(internalFormat), image.width, image.height, format,
                          GL_UNSIGNED_BYTE, image.pixels.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), image.width, image.height, 0, format,
                     GL_UNSIGNED_BYTE, image.pixels.data());
    }
    gTargaError.clear();
    return 1;
}

const std::string& TargaError() { return gTargaError; }

// ---------------------------------------------------------------- BitmapImage

namespace {
// Assembles the value byte by byte, so it works at unaligned addresses and in either host byte
// order. The casts come before the shifts because a byte shifted by 24 as a signed int could reach
// the sign bit.
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

// Back to the empty state that every failed decode or scale ends in. An empty rgb_ is what marks
// an object without a picture.
void BitmapImage::Clear() {
    fileBits_.clear();
    palette_.clear();
    rgb_.clear();
    width_ = height_ = 0;
    headerWidth = headerHeight = bitsPerPixel = 0;
    imageSize = coloursUsed = stride = paletteEntries = 0;
}

bool BitmapImage::Decode(const uint8_t* bytes, size_t size) {
    Clear();
    // Fields are filled in while the checks run, so a refusal must wipe them again. Inside the
    // pixel loop this also empties the buffers that row and out point into, so the caller has to
    // return at once.
    auto fail = [this] {
        Clear();
        return false;
    };
    if (size < 14 + 40 || Le16(bytes) != 19778) return fail();
    const uint8_t* info = bytes + 14;
    headerWidth = static_cast<int32_t>(Le32(info + 4));
    headerHeight = static_cast<int32_t>(Le32(info + 8));
    bitsPerPixel = Le16(info + 14);
    imageSize = Le32(info + 20);
    coloursUsed = Le32(info + 32);
    const int32_t bpp = bitsPerPixel;
    // Only the five layouts the converter knows; bottom-up pictures only.
    if (bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return fail();
    // A negative height means a top-down picture and is refused here. Positive sides also keep the
    // stride formula below from subtracting 1 from zero.
    if (headerWidth <= 0 || headerHeight <= 0 || headerWidth > kMaxImageSide || headerHeight > kMaxImageSide ||
        static_cast<int64_t>(headerWidth) * headerHeight > kMaxImagePixels) {
        return fail();
    }
    // Rounds a row up to a multiple of 4 bytes, as BMP requires. At 24 bits and width 5 a row has
    // 120 bits: 119 / 32 + 1 = 4 words, so 16 bytes, the last one padding.
    const uint64_t strideWide = ((static_cast<uint64_t>(bpp) * headerWidth - 1) / 32 + 1) * 4;
    stride = static_cast<uint32_t>(strideWide);
    const uint64_t needed = strideWide * static_cast<uint64_t>(headerHeight);
    // The header may leave the image size at 0, and the computed size then stands in for it. A
    // stated size must cover all rows and be present in the file.
    const uint64_t dataSize = imageSize != 0 ? imageSize : needed;
    if (bpp < 16) {
        // A count of 0 means the full palette: 16 entries at 4 bits, 256 at 8.
        paletteEntries = coloursUsed != 0 ? coloursUsed : (1u << bpp);
        if (paletteEntries > 256) return fail();
    } else {
        paletteEntries = coloursUsed;
    }
    size_t offset = 14 + 40;
    if (bpp < 16) {
        const size_t paletteBytes = static_cast<size_t>(paletteEntries) * 4;
        // offset never exceeds size at this point, since the headers were checked first, so the
        // subtraction cannot wrap. The same holds for the pixel check further down.
        if (size - offset < paletteBytes) return fail();
        palette_.assign(bytes + offset, bytes + offset + paletteBytes);
        offset += paletteBytes;
    }
    // The converter walks height rows of `stride` bytes; fewer bytes would
    // send it past the buffer.
    if (dataSize < needed || size - offset < dataSize) return fail();
    fileBits_.assign(bytes + offset, bytes + offset + needed);

    width_ = headerWidth;
    height_ = headerHeight;
    rgb_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3, 0);
    uint8_t* out = rgb_.data();
    auto paletteColour = [this](uint32_t index, uint8_t* dst) {
        // A palette may have fewer entries than the index can address: with 10 colours, a 4-bit
        // index of 12 would read past the end. One such pixel rejects the whole picture.
        if (index >= paletteEntries) return false;
        const uint8_t* e = palette_.data() + static_cast<size_t>(index) * 4;
        // Palette entries are stored as blue, green, red and a spare byte, so the order is turned
        // round.
        dst[0] = e[2];
        dst[1] = e[1];
        dst[2] = e[0];
        return true;
    };
    for (int32_t y = 0; y < height_; ++y) {
        // Each row starts at a multiple of stride, which skips the padding, while out runs on
        // without gaps. Rows stay in file order, bottom row first, which is also how glTexImage2D
        // expects them.
        const uint8_t* row = fileBits_.data() + static_cast<size_t>(y) * stride;
        for (int32_t x = 0; x < width_; ++x, out += 3) {
            switch (bpp) {
            case 4: {
                const uint8_t byte = row[x / 2];
                // Two pixels share a byte, the left one in the high half. Pixel 5 is in byte 2
                // and, being odd, takes the low four bits.
                const uint32_t index = (x % 2 == 0) ? (byte >> 4) : (byte & 0x0F);
                if (!paletteColour(index, out)) return fail();
                break;
            }
            case 8:
                if (!paletteColour(row[x], out)) return fail();
                break;
            case 16: {
                const uint16_t v = Le16(row + x * 2);
                out[0] = static_cast<uint8_t>((v >> 10) & 0x1F);
                out[1] = static_cast<uint8_t>((v >> 5) & 0x1F);
                out[2] = static_cast<uint8_t>(v & 0x1F);
                break;
            }
            case 24:
                out[0] = row[x * 3 + 2];
                out[1] = row[x * 3 + 1];
                out[2] = row[x * 3];
                break;
            default:  // 32
                out[0] = row[x * 4 + 2];
                out[1] = row[x * 4 + 1];
                out[2] = row[x * 4];
                break;
            }
        }
    }
    return true;
}

// Rounds to the nearer power of two; a tie goes down. With a large enough limit, 100 lies between
// 64 and 128: 28 up is less than 36 down, so 128. For 96 both distances are 32, so 64. An exact
// power comes back unchanged.
int32_t PowerOfTwoSize(int32_t n, int32_t maxTextureSize) {
    if (n <= 0) return n;
    const int32_t m = (maxTextureSize > 0 && maxTextureSize < n) ? maxTextureSize : n;
    int64_t p = 1;
    while (p * 2 <= m) p *= 2;
    return static_cast<int32_t>((2 * p - n) < (n - p) ? 2 * p : p);
}

bool BitmapImage::ScaleToPowerOfTwo(int maxTextureSize) {
    if (rgb_.empty()) return false;
    const int32_t newWidth = PowerOfTwoSize(width_, maxTextureSize);
    const int32_t newHeight = PowerOfTwoSize(height_, maxTextureSize);
    // Sides that are already powers of two need no GL call and keep their pixels exactly.
    if (newWidth == width_ && newHeight == height_) return true;
    if (static_cast<int64_t>(newWidth) * newHeight > kMaxImagePixels * 4) {
        Clear();
        return false;
    }
    std::vector<uint8_t> scaled(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight) * 3);
    // 4 is GL's own default, kept if the query writes nothing. The caller's alignment is put back
    // before the status is looked at, so it is restored on failure as well.
    GLint oldPack = 4, oldUnpack = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &oldPack);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &oldUnpack);
    // Both buffers are tightly packed rows.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // With an alignment of 4, GLU would take a 5-pixel RGB row to be 16 bytes long instead of 15,
    // and each following row would be sheared.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLint status = gluScaleImage(GL_RGB, width_, height_, GL_UNSIGNED_BYTE, rgb_.data(), newWidth, newHeight,
                                       GL_UNSIGNED_BYTE, scaled.data());
    glPixelStorei(GL_PACK_ALIGNMENT, oldPack);
    glPixelStorei(GL_UNPACK_ALIGNMENT, oldUnpack);
    if (status != 0) {
        Clear();
        return false;
    }
    rgb_ = std::move(scaled);
    width_ = newWidth;
    height_ = newHeight;
    return true;
}

// Reads, decodes and scales in one go, replacing whatever the object held. After a success width_
// and height_ are the scaled size, while headerWidth and headerHeight still give the file's. It
// asks GL for its size limit, so a context must be current.
bool BitmapImage::Read(const char* path) {
    Clear();
    if (path == nullptr) return false;
    std::vector<uint8_t> bytes;
    // Header, largest palette and the largest 32-bit picture accepted.
    const size_t limit = 14 + 40 + 1024 + static_cast<size_t>(kMaxImagePixels) * 4 + 65536;
    // Cleared so that a stale error is not blamed on this file: after a failed read, a non-zero
    // errno is reported as the system's reason, and 0 as a picture over the limit.
    errno = 0;
    if (!ReadWholeFile(path, bytes, limit)) {
        NoteUnreadableContent(path, errno != 0 ? std::strerror(errno) : "picture too large");
        return false;
    }
    if (!Decode(bytes.data(), bytes.size())) {
        NoteUnreadableContent(path, "not a BMP picture this reader can convert");
        return false;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (!ScaleToPowerOfTwo(maxSize)) {
        NoteUnreadableContent(path, "picture could not be scaled");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- emboss set

namespace {
// Uploads one packed RGB picture into an existing name. The environment mode belongs to the
// texture unit rather than to the texture object, so the mode of the last upload stays in force
// for later drawing.
void UploadEmbossRgb(TextureId id, int32_t w, int32_t h, const uint8_t* rgb, bool mipmaps, GLint envMode) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envMode);
    if (mipmaps) {
        gluBuild2DMipmaps(GL_TEXTURE_2D, 4, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, 3, w, h, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    }
}
}  // namespace

// Fills four names that the caller has already generated: base, bump, inverted bump, and base
// colour with the bump in alpha. It stops at the first file that fails, and the textures uploaded
// before that stay in place.
int BuildEmbossTextures(TextureId baseId, TextureId bumpId, TextureId invertedId, TextureId combinedId,
                        const char* basePath, const char* bumpPath, bool buildMipmaps) {
    LogMessage("Loading Textures...\n");
    BitmapImage a;
    BitmapImage b;
    if (!a.Read(basePath)) return 0;
    UploadEmbossRgb(baseId, a.Width(), a.Height(), a.Rgb().data(), buildMipmaps, GL_MODULATE);

    if (!a.Read(bumpPath)) return 0;
    std::vector<uint8_t> bump(a.Rgb().size());
    for (size_t i = 0; i < bump.size(); ++i) {
        // Halves the height so that it fits in 0 to 128: 255 becomes 256 * 0.5 = 128, and 0
        // becomes 0.5, cut to 0.
        bump[i] = static_cast<uint8_t>(static_cast<int>((a.Rgb()[i] + 1) * 0.5));
    }
    UploadEmbossRgb(bumpId, a.Width(), a.Height(), bump.data(), buildMipmaps, GL_DECAL);
    for (size_t i = 0; i < bump.size(); ++i) {
        // The mirror of the halving above: 0 gives 127.5 + 0.5 = 128, and 255 gives 0.5, cut to 0.
        // The two therefore add up to about 128 for any input.
        bump[i] = static_cast<uint8_t>(static_cast<int>((255 - a.Rgb()[i]) * 0.5 + 0.5));
    }
    UploadEmbossRgb(invertedId, a.Width(), a.Height(), bump.data(), buildMipmaps, GL_DECAL);

    // By now a holds the bump picture, so the base is read again; this step needs both in memory
    // at once.
    if (!a.Read(basePath) || !b.Read(bumpPath)) return 0;
    // Sizes are compared after scaling, so files of different sizes pass when they round to the
    // same powers of two. The loop below indexes both pictures with one counter and relies on
    // this.
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        platform::ShowOkCancelBox("Both bitmaps must be same size!", "Warning", BoxIcon::Exclamation);
        return 0;
    }
    const size_t pixels = static_cast<size_t>(a.Width()) * static_cast<size_t>(a.Height());
    std::vector<uint8_t> rgba(pixels * 4);
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* base = a.Rgb().data() + i * 3;
        const uint8_t* bp = b.Rgb().data() + i * 3;
        rgba[i * 4] = base[0];
        rgba[i * 4 + 1] = base[1];
        rgba[i * 4 + 2] = base[2];
        // Half the mean of the three channels, that is their sum divided by 6. White gives 765 / 6
        // = 127.5, cut to 127, so alpha never goes above the halfway mark.
        rgba[i * 4 + 3] = static_cast<uint8_t>(static_cast<int>((bp[0] + bp[1] + bp[2]) * 0.16666667));
    }
    glBindTexture(GL_TEXTURE_2D, combinedId);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, a.Width(), a.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return 1;
}

// ---------------------------------------------------------------- the table

void SetTextureExtensionQuery(ExtensionQuery query) { gExtensionQuery = query; }

// Expects a current GL context. Loader results are ignored apart from the Targa one, and the
// return value is 1 even if pictures are missing; look at the ids or the log to find out which.
int LoadGameTextures() {
    glEnable(GL_TEXTURE_2D);
    // Only a starting value: a successful emboss upload below switches the unit to GL_MODULATE or
    // GL_DECAL, and nothing here sets it back.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);

    if (gExtensionQuery != nullptr) gExtensionQuery("GL_ARB_multitexture");

    GLuint emboss[4] = {0, 0, 0, 0};
    glGenTextures(4, emboss);
    texEmbossBase = emboss[0];
    texEmbossBump = emboss[1];
    texEmbossBumpInverted = emboss[2];
    texEmbossCombined = emboss[3];
    BuildEmbossTextures(texEmbossBase, texEmbossBump, texEmbossBumpInverted, texEmbossCombined, "Data/basetex.bmp",
                        "Data/bump.bmp", false);

    LoadBitmapTexture("Data/brownhair.bmp", &texBrownhair);

    // The helper files decide whether the pictures for each figure are loaded at all. If one is
    // absent, its ids are left alone and no missing pictures are logged.
    GameInfo.manHelperInstalled = FileExists("mhlp.3dh") ? 1 : 0;
    GameInfo.womanHelperInstalled = FileExists("fhlp.3dh") ? 1 : 0;
    if (GameInfo.womanHelperInstalled) {
        // Goes through the BMP loader in spite of its extension, as do prince2.raw and mechpl.raw;
        // lightbasel.raw is the one handled as headerless pixels.
        LoadBitmapTexture("Data/redsuit.raw", &texRedsuit);
        LoadBitmapTexture("Data/femskin.bmp", &texFemSkin);
    }
    if (GameInfo.manHelperInstalled) {
        LoadBitmapTexture("Data/prince2.raw", &texPrince2);
        LoadBitmapTexture("Data/lung.bmp", &texLung);
        LoadBitmapTexture("Data/legs.bmp", &texLegs);
    }

    struct Entry {
        const char* path;
        TextureId* id;
    };
    // Loads a list of pictures with one loader. A failure does not stop the rest, so one bad file
    // costs one texture.
    auto loadAll = [](int (*loader)(const char*, TextureId*), std::initializer_list<Entry> list) {
        for (const Entry& e : list) loader(e.path, e.id);
    };

    loadAll(LoadMipmappedTexture, {{"Data/medalgold.bmp", &texMedalgold}, {"Data/mechpl.raw", &texMechpl}});
    loadAll(LoadBitmapTexture, {{"Data/manface0.bmp", &texManface0}, {"Data/molemanA.bmp", &texMolemanA},
                                {"Data/moleface.bmp", &texMoleface}, {"Data/molemanAface.bmp", &texMolemanAface},
                                {"Data/molemanB.bmp", &texMolemanB}, {"Data/molemanBface.bmp", &texMolemanBface},
                                {"Data/molemanC.bmp", &texMolemanC}, {"Data/molemanCface.bmp", &texMolemanCface},
                                {"Data/molemanD.bmp", &texMolemanD}, {"Data/molemanDface.bmp", &texMolemanDface},
                                {"Data/molemanE.bmp", &texMolemanE}, {"Data/molemanEface.bmp", &texMolemanEface},
                                {"Data/molemanF.bmp", &texMolemanF}, {"Data/molemanFface.bmp", &texMolemanFface},
                                {"Data/molemanG.bmp", &texMolemanG}, {"Data/molemanGface.bmp", &texMolemanGface},
                                {"Data/molemanH.bmp", &texMolemanH}, {"Data/molemanHface.bmp", &texMolemanHface},
                                {"Data/molemanI.bmp", &texMolemanI}, {"Data/molemanIface.bmp", &texMolemanIface},
                                {"Data/femfaceA.bmp", &texFemfaceA}, {"Data/femfaceAg.bmp", &texFemfaceAg},
                                {"Data/femfaceB.bmp", &texFemfaceB}, {"Data/femfaceBface.bmp", &texFemfaceBface},
                                {"Data/femfaceC.bmp", &texFemfaceC}, {"Data/femfaceCface.bmp", &texFemfaceCface},
                                {"Data/femfaceD.bmp", &texFemfaceD}, {"Data/femfaceDface.bmp", &texFemfaceDface},
                                {"Data/femfaceE.bmp", &texFemfaceE}, {"Data/femfaceEface.bmp", &texFemfaceEface},
                                {"Data/femfaceF.bmp", &texFemfaceF}, {"Data/femfaceFface.bmp", &texFemfaceFface},
                                {"Data/femfaceG.bmp", &texFemfaceG}, {"Data/femfaceGface.bmp", &texFemfaceGface},
                                {"Data/femfaceH.bmp", &texFemfaceH}, {"Data/femfaceHface.bmp", &texFemfaceHface},
                                {"Data/femfaceI.bmp", &texFemfaceI}, {"Data/femfaceIface.bmp", &texFemfaceIface}});
    loadAll(LoadMipmappedTexture, {{"Data/brick.bmp", &texBrick},
                                   {"Data/brickd.bmp", &texBrickd},
                                   {"Data/brickbrwn.bmp", &texBrickbrwn},
                                   {"Data/brickbrwndk.bmp", &texBrickbrwndk}});
    LoadEnvironmentTexture("Data/lake.bmp", &texLake);
    loadAll(LoadClampedTexture, {{"Data/back1A.bmp", &texBack1A},
                                 {"Data/back1B.bmp", &texBack1B},
                                 {"Data/back1C.bmp", &texBack1C},
                                 {"Data/back1D.bmp", &texBack1D},
                                 {"Data/back2A.bmp", &texBack2A},
                                 {"Data/back2B.bmp", &texBack2B},
                                 {"Data/back2C.bmp", &texBack2C},
                                 {"Data/back2D.bmp", &texBack2D}});
    loadAll(LoadBitmapTexture, {{"Data/lightwoods.bmp", &texLightwoods},
                                {"Data/lightwoodsdark.bmp", &texLightwoodsdark},
                                {"Data/lightwoodsmed.bmp", &texLightwoodsmed},
                                {"Data/woodpole.bmp", &texWoodpole}});
    loadAll(LoadTiledTexture, {{"Data/lawnA.bmp", &texLawnA},
                               {"Data/stratum01.bmp", &texStratum01},
                               {"Data/floor01.bmp", &texFloor01},
                               {"Data/floor02.bmp", &texFloor02},
                               {"Data/stratum02.bmp", &texStratum02},
                               {"Data/stratum03.bmp", &texStratum03}});
    LoadEnvironmentTexture("Data/spectex.bmp", &texSpectex);
    loadAll(LoadClampedTexture, {{"Data/shadowinv.bmp", &texShadowinv}, {"Data/shadowinv2.bmp", &texShadowinv2}});

    // The default texture object (name 0) holds this picture.
    if (LoadTargaTexture("Data/temnes.tga", 0, false, GL_RGBA, GL_RGBA8)) {
        // LoadTargaTexture has left object 0 bound, so these settings go to it. No mipmaps were
        // built, so the minifying filter must be one that does not use them.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }

    loadAll(LoadBitmapTexture, {{"Data/StarpartiY.bmp", &texStarpartiY}, {"Data/StarpartiR.bmp", &texStarpartiR}});
    loadAll(LoadMipmappedTexture, {{"Data/ratbrown.bmp", &texRatbrown},
                                   {"Data/ratbrowmpr.bmp", &texRatbrowmpr},
                                   {"Data/eyeball.bmp", &texEyeball},
                                   {"Data/nose.bmp", &texNose},
                                   {"Data/reddark.bmp", &texReddark},
                                   {"Data/redbright.bmp", &texRedbright},
                                   {"Data/bluebright.bmp", &texBluebright},
                                   {"Data/bluedark.bmp", &texBluedark},
                                   {"Data/yellowbright.bmp", &texYellowbright},
                                   {"Data/yellowdark.bmp", &texYellowdark},
                                   {"Data/greenbright.bmp", &texGreenbright},
                                   {"Data/greendark.bmp", &texGreendark},
                                   {"Data/blkdark.bmp", &texBlkdark}});
    // Headerless RGB, so the size has to be given: 256 * 256 * 3 = 196608 bytes. Pure black
    // becomes transparent.
    LoadKeyedRawTexture(&texLightbasel, "Data/lightbasel.raw", 256, 256, KeyColour{0, 0, 0});
    LoadBitmapTexture("Data/lightbaser.bmp", &texLightbaser);
    LoadClampedTexture("Data/smoke.bmp", &texSmoke);
    loadAll(LoadBitmapTexture, {{"Data/greenind.bmp", &texGreenind},
                                {"Data/indicator1.bmp", &texIndicator1},
                                {"Data/indicator2.bmp", &texIndicator2},
                                {"Data/start1.bmp", &texStart1},
                                {"Data/start2.bmp", &texStart2},
                                {"Data/option.bmp", &texOption},
                                {"Data/optionA.bmp", &texOptionA},
                                {"Data/option2.bmp", &texOption2},
                                {"Data/tttitle.bmp", &texTitle},
                                {"Data/battleinfo1.bmp", &texBattleinfo1},
                                {"Data/battleinfo2.bmp", &texBattleinfo2},
                                {"Data/bombad.bmp", &texBombad},
                                {"Data/deelecad.bmp", &texDeelecad},
                                {"Data/foodad.bmp", &texFoodad},
                                {"Data/wormad.bmp", &texWormad},
                                {"Data/dollar.bmp", &texDollar},
                                {"Data/jewery.bmp", &texJewery},
                                {"Data/woodwbevellock.bmp", &texWoodwbevellock},
                                {"Data/woodwbevel.bmp", &texWoodwbevel}});
    return 1;
}

// Two consecutive choices share a skin: 1 and 2 give entry 0, 3 and 4 entry 1, and 35 and 36 entry
// 17. A choice outside 1 to 36 leaves *skin unchanged.
void FaceSkinForChoice(int choice, TextureId* skin) {
    if (skin == nullptr || choice < 1 || choice > 36) return;
    // Holds addresses rather than values, so the id is read at the moment of the call; it is 0 if
    // that picture has not been loaded. The order must stay in step with the numbering of the
    // choices.
    TextureId* const skins[18] = {&texMolemanA, &texFemfaceA, &texMolemanB, &texFemfaceB, &texMolemanC, &texFemfaceC,
                                  &texMolemanD, &texFemfaceD, &texMolemanE, &texFemfaceE, &texMolemanF, &texFemfaceF,
                                  &texMolemanG, &texFemfaceG, &texMolemanH, &texFemfaceH, &texMolemanI, &texFemfaceI};
    *skin = *skins[(choice - 1) / 2];
}
