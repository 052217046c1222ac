#include "platform/bmp.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

namespace platform {

namespace {
// Largest picture accepted: keeps a hostile header from asking the decoder
// for gigabytes.
constexpr int64_t kMaxSide = 65535;
constexpr int64_t kMaxPixels = 64LL * 1024 * 1024;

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
// uncompressed, bottom-up rows, all pixel data present. Rows are read
// straight into place (bottom row first, as stored) and B, G, R turned into
// R, G, B: the very bytes the system reader's route (decode, convert, flip)
// gives, without its three full-size copies. Null for any other layout or
// a short read, which go to the system reader.
std::unique_ptr<DecodedImage> ReadPlain24(std::FILE* f, const uint8_t* b, size_t got) {
    if (got < 54) return nullptr;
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
    struct stat info {};
    if (fstat(fileno(f), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<uint64_t>(info.st_size) < offset + static_cast<uint64_t>(stride) * height ||
        std::fseek(f, static_cast<long>(offset), SEEK_SET) != 0) {
        return nullptr;
    }
    auto image = std::make_unique<DecodedImage>();
    image->width = width;
    image->height = height;
    image->rgb.resize(rowBytes * static_cast<size_t>(height));
    uint8_t* rgb = image->rgb.data();
    if (stride == rowBytes) {
        if (std::fread(rgb, 1, image->rgb.size(), f) != image->rgb.size()) return nullptr;
    } else {
        uint8_t pad[3];
        for (int32_t y = 0; y < height; ++y) {
            if (std::fread(rgb + static_cast<size_t>(y) * rowBytes, 1, rowBytes, f) != rowBytes ||
                (y + 1 < height && std::fread(pad, 1, stride - rowBytes, f) != stride - rowBytes)) {
                return nullptr;
            }
        }
    }
    for (size_t i = 0; i < image->rgb.size(); i += 3) std::swap(rgb[i], rgb[i + 2]);
    return image;
}
}  // namespace

std::unique_ptr<DecodedImage> LoadBmpImage(const char* path) {
    if (path == nullptr) return nullptr;
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return nullptr;
    uint8_t header[54] = {};
    const size_t got = std::fread(header, 1, sizeof header, f);
    std::unique_ptr<DecodedImage> plain;
    const bool sane = SizeIsSane(header, got);
    if (sane) plain = ReadPlain24(f, header, got);
    std::fclose(f);
    if (!sane) return nullptr;
    if (plain) return plain;

    SDL_Surface* loaded = SDL_LoadBMP(path);
    if (loaded == nullptr) return nullptr;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (rgb == nullptr) return nullptr;

    auto image = std::make_unique<DecodedImage>();
    image->width = rgb->w;
    image->height = rgb->h;
    const size_t rowBytes = static_cast<size_t>(rgb->w) * 3;
    image->rgb.resize(rowBytes * static_cast<size_t>(rgb->h));
    if (SDL_MUSTLOCK(rgb)) SDL_LockSurface(rgb);
    const auto* pixels = static_cast<const uint8_t*>(rgb->pixels);
    // SDL surfaces are top-down with padded rows; the loaders want bottom-up
    // rows without padding.
    for (int y = 0; y < rgb->h; ++y) {
        const uint8_t* src = pixels + static_cast<size_t>(rgb->h - 1 - y) * rgb->pitch;
        std::memcpy(image->rgb.data() + rowBytes * static_cast<size_t>(y), src, rowBytes);
    }
    if (SDL_MUSTLOCK(rgb)) SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    return image;
}

}  // namespace platform
