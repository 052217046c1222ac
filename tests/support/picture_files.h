// Picture files built byte by byte for the readers' tests: BMP and Targa,
// well formed or broken on purpose.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

inline void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
inline void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A BMP file: headers, optional palette (B, G, R, 0 per entry) and the given
// pixel rows (already padded, bottom row first). imageSize 0 lets readers
// compute it.
inline std::vector<uint8_t> BmpBytes(int32_t width, int32_t height, int bits, const std::vector<uint8_t>& palette,
                                     const std::vector<uint8_t>& pixels, uint32_t coloursUsed = 0,
                                     uint32_t imageSize = 0) {
    std::vector<uint8_t> b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<uint32_t>(54 + palette.size() + pixels.size()));
    Put32(b, 10, static_cast<uint32_t>(54 + palette.size()));
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<uint32_t>(width));
    Put32(b, 22, static_cast<uint32_t>(height));
    Put16(b, 26, 1);
    Put16(b, 28, static_cast<uint32_t>(bits));
    Put32(b, 34, imageSize);
    Put32(b, 46, coloursUsed);
    b.insert(b.end(), palette.begin(), palette.end());
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

// A 24-bit BMP whose pixel (x, y) (y = 0 at the bottom) has colour f(x, y).
template <typename F>
std::vector<uint8_t> Bmp24(int32_t width, int32_t height, F colourAt) {
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    std::vector<uint8_t> pixels(stride * static_cast<size_t>(height), 0);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const auto c = colourAt(x, y);  // {r, g, b}
            uint8_t* p = &pixels[static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3];
            p[0] = c[2];
            p[1] = c[1];
            p[2] = c[0];
        }
    }
    return BmpBytes(width, height, 24, {}, pixels);
}

inline std::vector<uint8_t> SolidBmp(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b) {
    return Bmp24(width, height, [&](int, int) { return std::array<uint8_t, 3>{r, g, b}; });
}

// An uncompressed true-colour Targa; pixels are B, G, R(, A) in file order.
inline std::vector<uint8_t> TgaBytes(int width, int height, int bits, const std::vector<uint8_t>& pixels,
                                     const std::string& id = "") {
    std::vector<uint8_t> b(18, 0);
    b[0] = static_cast<uint8_t>(id.size());
    b[2] = 2;
    Put16(b, 12, static_cast<uint32_t>(width));
    Put16(b, 14, static_cast<uint32_t>(height));
    b[16] = static_cast<uint8_t>(bits);
    b.insert(b.end(), id.begin(), id.end());
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

}  // namespace fixtures
