#include "platform/bmp.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {
// Largest picture accepted: keeps a hostile header from asking the decoder
// for gigabytes.
constexpr int64_t kMaxSide = 65535;
constexpr int64_t kMaxPixels = 64LL * 1024 * 1024;

bool SizeIsSane(const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    uint8_t h[26] = {};
    const size_t got = std::fread(h, 1, sizeof h, f);
    std::fclose(f);
    if (got < 22 || h[0] != 'B' || h[1] != 'M') return false;
    auto le32 = [&](int at) {
        return static_cast<int32_t>(static_cast<uint32_t>(h[at]) | (static_cast<uint32_t>(h[at + 1]) << 8) |
                                    (static_cast<uint32_t>(h[at + 2]) << 16) |
                                    (static_cast<uint32_t>(h[at + 3]) << 24));
    };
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
}  // namespace

std::unique_ptr<DecodedImage> LoadBmpImage(const char* path) {
    if (path == nullptr || !SizeIsSane(path)) return nullptr;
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
