// Platform BMP decoding: any BMP the system reader accepts, returned as
// tightly packed 24-bit RGB rows, bottom row first (the layout the texture
// loaders upload directly).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct DecodedImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3 bytes, R G B, bottom row first
};

// Null when the file cannot be read or decoded; `reason`, when given, then
// says why in a few words.
std::unique_ptr<DecodedImage> LoadBmpImage(const char* path, std::string* reason = nullptr);
// The same decoding from the file's bytes in memory.
std::unique_ptr<DecodedImage> DecodeBmpImage(const uint8_t* bytes, size_t size, std::string* reason = nullptr);

}  // namespace platform
