// screenshot_png IN.bmp OUT.png: the replayed game's 24-bit BMP picture as a
// PNG, the form the metainfo's screenshot is published in.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "png.h"

namespace {
// Reads four bytes, lowest first: 54, 0, 0, 0 gives 54. The caller must make sure that at + 3 lies
// inside b.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: screenshot_png IN.bmp OUT.png\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<uint8_t> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The size test comes first so that the header bytes can be indexed; 54 is the 14-byte file
    // header plus the 40-byte info header. An input that cannot be opened leaves b empty and ends
    // here too.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || b[28] != 24) {
        std::fprintf(stderr, "screenshot_png: %s is not a 24-bit BMP\n", argv[1]);
        return 1;
    }
    const uint32_t offset = Le32(b, 10);
    const int w = int(Le32(b, 18)), h = int(Le32(b, 22));
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes up 16.
    const size_t row = (size_t(w) * 3 + 3) & ~size_t(3);
    if (w <= 0 || h <= 0 || b.size() < offset + row * size_t(h)) {
        std::fprintf(stderr, "screenshot_png: %s is cut short\n", argv[1]);
        return 1;
    }
    std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = &b[offset + row * size_t(h - 1 - y)];  // bottom row first in the file
        for (int x = 0; x < w; ++x) {
            uint8_t* dst = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
            // BMP stores blue, green, red; the output wants red first.
            dst[0] = src[x * 3 + 2];
            dst[1] = src[x * 3 + 1];
            dst[2] = src[x * 3];
        }
    }
    return preview::WritePng(argv[2], w, h, rgb) ? 0 : 1;
}
