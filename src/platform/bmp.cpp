#include "platform/bmp.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace platform {

namespace {
// Largest picture accepted: keeps a hostile header from asking the decoder
// for gigabytes.
constexpr int64_t kMaxSide = 65535;
constexpr int64_t kMaxPixels = 64LL * 1024 * 1024;
constexpr int64_t kMaxCompressedPixels = 2048LL * 2048;

uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// The first `got` bytes of the file.
bool SizeIsSane(const uint8_t* h, size_t got) {
    if (got < 22 || h[0] != 'B' || h[1] != 'M') return false;
    auto le32 = [&](int at) { return static_cast<int32_t>(Le32(h + at)); };
    const int32_t headerSize = le32(14);
    int64_t w = 0, h64 = 0;
    if (headerSize == 12) {
        w = h[18] | (h[19] << 8);
        h64 = h[20] | (h[21] << 8);
    } else {
        if (got < 26) return false;
        w = le32(18);
        h64 = le32(22);
    }
    if (w < 0) w = -w;
    if (h64 < 0) h64 = -h64;
    return w <= kMaxSide && h64 <= kMaxSide && w * h64 <= kMaxPixels;
}

// The plain layout every game picture has: 40-byte header, 24 bits,
// uncompressed, bottom-up rows, all pixel data present. Rows are copied
// straight into place (bottom row first, as stored) and B, G, R turned into
// R, G, B: the very bytes the system reader's route (decode, convert, flip)
// gives, without its three full-size copies. Null for any other layout or
// missing pixel data, which go to the system reader.
std::unique_ptr<DecodedImage> DecodePlain24(const uint8_t* b, size_t size) {
    if (size < 54) return nullptr;
    const uint32_t offset = Le32(b + 10);
    const int32_t width = static_cast<int32_t>(Le32(b + 18));
    const int32_t height = static_cast<int32_t>(Le32(b + 22));
    const uint32_t planesAndBits = Le32(b + 26);
    if (Le32(b + 14) != 40 || planesAndBits != (1u | (24u << 16)) || Le32(b + 30) != 0 || Le32(b + 46) != 0 ||
        width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        static_cast<int64_t>(width) * height > kMaxPixels || offset < 54) {
        return nullptr;
    }
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    const size_t stride = (rowBytes + 3) & ~static_cast<size_t>(3);
    if (size < offset + static_cast<uint64_t>(stride) * height) return nullptr;
    auto image = std::make_unique<DecodedImage>();
    image->width = width;
    image->height = height;
    image->rgb.resize(rowBytes * static_cast<size_t>(height));
    uint8_t* rgb = image->rgb.data();
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = b + offset + static_cast<size_t>(y) * stride;
        uint8_t* out = rgb + static_cast<size_t>(y) * rowBytes;
        for (size_t i = 0; i < rowBytes; i += 3) {
            out[i] = row[i + 2];
            out[i + 1] = row[i + 1];
            out[i + 2] = row[i];
        }
    }
    return image;
}

std::unique_ptr<DecodedImage> Fail(std::string* reason, const char* text) {
    if (reason) *reason = text;
    return nullptr;
}
}  // namespace

std::unique_ptr<DecodedImage> DecodeBmpImage(const uint8_t* bytes, size_t size, std::string* reason) {
    if (bytes == nullptr || size < 22 || bytes[0] != 'B' || bytes[1] != 'M') return Fail(reason, "not a BMP picture");
    if (!SizeIsSane(bytes, std::min<size_t>(size, 54)))
        return Fail(reason, "BMP header cut short or picture too large");
    if (std::unique_ptr<DecodedImage> plain = DecodePlain24(bytes, size)) return plain;
    // Uncompressed rows that the file cannot hold would fail the system
    // reader's read anyway, but only after it allocated the whole picture.
    // A run-length picture can declare any size in a few bytes (the rest
    // stays black), and the system reader allocates and converts all of it:
    // such pictures are limited to a size no texture of the game comes near.
    // The header as the system reader sees it: fields past the end of a
    // short file read as zero.
    uint8_t header[54] = {};
    std::memcpy(header, bytes, std::min(size, sizeof header));
    const uint32_t headerSize = Le32(header + 14);
    if (headerSize == 12) {
        // The old 12-byte header: 16-bit sizes, always uncompressed.
        const uint64_t width = header[18] | (header[19] << 8);
        const uint64_t rows = header[20] | (header[21] << 8);
        const uint64_t bits = header[24] | (header[25] << 8);
        if (((width * bits + 31) / 32) * 4 * rows > size) return Fail(reason, "BMP pixel data cut short");
    } else {
        const int64_t width = static_cast<int32_t>(Le32(header + 18));
        const int64_t height = static_cast<int32_t>(Le32(header + 22));
        const uint64_t pixels =
            static_cast<uint64_t>(width < 0 ? -width : width) * static_cast<uint64_t>(height < 0 ? -height : height);
        const uint32_t bits = header[28] | (header[29] << 8);
        const uint32_t compression = Le32(header + 30);
        const uint64_t stride = ((static_cast<uint64_t>(width < 0 ? -width : width) * bits + 31) / 32) * 4;
        const uint64_t rows = static_cast<uint64_t>(height < 0 ? -height : height);
        const bool runLength = compression == 1 || compression == 2;
        // Any layout but run-length reads whole rows (or is refused).
        if (!runLength && stride * rows > size) return Fail(reason, "BMP pixel data cut short");
        if (runLength && pixels > static_cast<uint64_t>(kMaxCompressedPixels)) {
            return Fail(reason, "compressed picture too large");
        }
    }

    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(std::min<size_t>(size, INT32_MAX)));
    SDL_Surface* loaded = rw ? SDL_LoadBMP_RW(rw, 1) : nullptr;
    if (loaded == nullptr) {
        if (reason) *reason = std::string("bad BMP picture (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (rgb == nullptr) return Fail(reason, "BMP picture in a layout that cannot be converted");

    auto image = std::make_unique<DecodedImage>();
    image->width = rgb->w;
    image->height = rgb->h;
    const size_t rowBytes = static_cast<size_t>(rgb->w) * 3;
    image->rgb.reserve(rowBytes * static_cast<size_t>(rgb->h));  // every byte is written below: no zero-fill
    if (SDL_MUSTLOCK(rgb)) SDL_LockSurface(rgb);
    const auto* pixels = static_cast<const uint8_t*>(rgb->pixels);
    // SDL surfaces are top-down with padded rows; the loaders want bottom-up
    // rows without padding.
    for (int y = 0; y < rgb->h; ++y) {
        const uint8_t* src = pixels + static_cast<size_t>(rgb->h - 1 - y) * rgb->pitch;
        image->rgb.insert(image->rgb.end(), src, src + rowBytes);
    }
    if (SDL_MUSTLOCK(rgb)) SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    return image;
}

std::unique_ptr<DecodedImage> LoadBmpImage(const char* path, std::string* reason) {
    if (path == nullptr) return Fail(reason, "no file name");
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) {
        if (reason) *reason = std::strerror(errno);
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    struct stat info {};
    if (fstat(fileno(f), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(f);
        return Fail(reason, "not a regular file");
    }
    // No picture the decoder accepts is larger than this (largest side and
    // pixel count at 32 bits, a full palette and generous headers).
    constexpr uint64_t kMaxFile = static_cast<uint64_t>(kMaxPixels) * 4 + (1u << 20);
    if (static_cast<uint64_t>(info.st_size) > kMaxFile) {
        std::fclose(f);
        return Fail(reason, "picture too large");
    }
    bytes.resize(static_cast<size_t>(info.st_size));
    const size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), f);
    const bool readError = std::ferror(f) != 0;
    const int error = errno;
    std::fclose(f);
    if (readError) {
        if (reason) *reason = std::strerror(error);
        return nullptr;
    }
    bytes.resize(got);
    return DecodeBmpImage(bytes.data(), bytes.size(), reason);
}

}  // namespace platform
