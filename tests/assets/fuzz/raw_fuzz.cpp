// Fuzz entry for the keyed RAW conversion: two bytes give the size (up to
// 64 by 64: larger sizes only make longer zeroed buffers), three the key
// colour, the rest is the file.
#include <cstdint>
#include <vector>

#include "assets/textures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    const size_t width = (data[0] & 63u) + 1u, height = (data[1] & 63u) + 1u;
    const KeyColour key{data[2], data[3], data[4]};
    const std::vector<uint8_t> rgba = KeyRawPixels(data + 5, size - 5, width * height, key);
    if (rgba.size() != width * height * 4) __builtin_trap();
    return 0;
}
