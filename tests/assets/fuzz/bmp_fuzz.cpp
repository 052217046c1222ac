// Fuzz entry for both BMP decoders, from memory: the platform one every
// texture loader uses and the game's own one of the emboss set.
// Run-length pictures larger than the game's largest texture (256 x 256)
// skip the platform one: a few bytes can declare up to the decoder's limit of 2048 x
// 2048, and the system reader then spends the run zero-filling and
// converting megabytes that the same loops decode at any size.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "assets/textures.h"
#include "platform/bmp.h"

namespace {
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

bool IsLargeRunLength(const uint8_t* data, size_t size) {
    uint8_t header[54] = {};  // as the decoder reads it: missing bytes are zero
    std::memcpy(header, data, std::min(size, sizeof header));
    if (Le32(header + 14) == 12) return false;
    const uint32_t compression = Le32(header + 30);
    if (compression != 1 && compression != 2) return false;
    const int64_t width = std::llabs(static_cast<int32_t>(Le32(header + 18)));
    const int64_t height = std::llabs(static_cast<int32_t>(Le32(header + 22)));
    return width * height > 256 * 256;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BitmapImage image;
    if (image.Decode(data, size)) {
        const size_t expected = static_cast<size_t>(image.Width()) * image.Height() * 3;
        if (image.Rgb().size() != expected) __builtin_trap();
    }
    if (IsLargeRunLength(data, size)) return 0;
    std::string reason;
    const auto decoded = platform::DecodeBmpImage(data, size, &reason);
    if (decoded) {
        if (decoded->width <= 0 || decoded->height <= 0 ||
            decoded->rgb.size() != static_cast<size_t>(decoded->width) * decoded->height * 3) {
            __builtin_trap();
        }
    } else if (reason.empty()) {
        __builtin_trap();  // every failure says why
    }
    return 0;
}
