// Fuzz entry for both BMP decoders, from memory: the platform one every
// texture loader uses and the game's own one of the emboss set.
#include <cstdint>
#include <string>

#include "assets/textures.h"
#include "platform/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BitmapImage image;
    if (image.Decode(data, size)) {
        const size_t expected = static_cast<size_t>(image.Width()) * image.Height() * 3;
        if (image.Rgb().size() != expected) __builtin_trap();
    }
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
