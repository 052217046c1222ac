// Fuzz entry for the Targa decoder: the first byte picks the GL format.
#include <GL/gl.h>

#include <cstdint>
#include <string>

#include "assets/textures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const GLenum kFormats[] = {
        GL_RGBA, GL_RGB, GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA, GL_LUMINANCE, GL_LUMINANCE_ALPHA, GL_BGR};
    // The remainder keeps the index inside the table for any byte: with nine formats, byte 9 picks
    // GL_RGBA again.
    const GLenum format = kFormats[data[0] % (sizeof kFormats / sizeof kFormats[0])];
    TargaImage image;
    std::string error;
    if (DecodeTarga(data + 1, size - 1, format, image, error)) {
        // The first factor is widened to size_t so that the whole product is computed in that
        // width, with no narrower overflow.
        const size_t expected = static_cast<size_t>(image.width) * image.height * static_cast<size_t>(image.components);
        if (image.pixels.size() != expected) __builtin_trap();
    }
    return 0;
}
