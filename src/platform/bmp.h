// Platform BMP decoding: any BMP the system reader accepts, returned as
// tightly packed 24-bit RGB rows, bottom row first (the layout the texture
// loaders upload directly).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

struct DecodedImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3 bytes, R G B, bottom row first
};

// Null when the file cannot be read or decoded.
std::unique_ptr<DecodedImage> LoadBmpImage(const char* path);

}  // namespace platform
