// Fuzz entry for the game's own BMP reader and the platform BMP decoding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "assets/textures.h"
#include "platform/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BitmapImage image;
    if (image.Decode(data, size)) {
        const size_t expected = static_cast<size_t>(image.Width()) * image.Height() * 3;
        if (image.Rgb().size() != expected) __builtin_trap();
    }
    static const std::string path = [] {
        char pattern[] = "/tmp/tt_fuzz_bmp_XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp") + "/p.bmp";
    }();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return 0;
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
    auto decoded = platform::LoadBmpImage(path.c_str());
    if (decoded && decoded->rgb.size() != static_cast<size_t>(decoded->width) * decoded->height * 3) {
        __builtin_trap();
    }
    return 0;
}
