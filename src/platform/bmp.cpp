#include "platform/bmp.h"

#include <SDL.h>

#include <cstring>

namespace platform {

std::unique_ptr<DecodedImage> LoadBmpImage(const char* path) {
    if (path == nullptr) return nullptr;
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
