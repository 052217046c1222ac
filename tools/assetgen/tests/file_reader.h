// Small independent decoders for the generated formats, written from the format descriptions
// (not from the generator's writers), so the tests can check what a game loader would see.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace agtest {

using Bytes = std::vector<uint8_t>;

// A file that cannot be opened gives an empty buffer, which both decoders below refuse by their
// size checks.
inline Bytes ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

// Low byte first. There is no bounds check, so the caller must know that o + 1 lies inside b.
inline uint32_t U16(const Bytes& b, size_t o) { return uint32_t(b[o]) | uint32_t(b[o + 1]) << 8; }
inline uint32_t U32(const Bytes& b, size_t o) { return U16(b, o) | U16(b, o + 2) << 16; }

// Unless ok is true, error tells the reason, w and h are 0 and rgb is empty.
struct Picture {
    bool ok = false;
    std::string error;
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;  // top row first, 3 bytes per pixel
    // Points at the pixel's R, G and B bytes; x and y must lie inside the picture.
    const uint8_t* at(int x, int y) const { return &rgb[(size_t(y) * w + x) * 3]; }
};

// Uncompressed 24-bit BMP as a DIB loader reads it.
inline Picture DecodeBmp(const Bytes& b) {
    Picture p;
    // The comma expression stores the reason and then returns p with ok still false. The size test
    // comes first so that the header reads below stay inside b.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return p.error = "no BM header", p;
    if (U32(b, 14) != 40) return p.error = "info header is not 40 bytes", p;
    // Read as signed, so a top-down file with its negative height is refused below.
    int32_t w = int32_t(U32(b, 18)), h = int32_t(U32(b, 22));
    if (U16(b, 28) != 24 || U32(b, 30) != 0) return p.error = "not 24-bit BI_RGB", p;
    uint32_t offset = U32(b, 10);
    if (offset != 54) return p.error = "pixels not right after the headers", p;
    if (w <= 0 || h <= 0) return p.error = "bad size", p;
    // Rounds the row's bits up to whole 32-bit words: 5 pixels are 120 bits, (120 + 31) / 32 = 4
    // words, 16 bytes.
    size_t stride = ((size_t(w) * 24 + 31) / 32) * 4;
    if (U32(b, 2) != b.size()) return p.error = "file size field wrong", p;
    uint32_t imageSize = U32(b, 34);
    // BI_RGB allows 0 here; another value must match the padded rows exactly.
    if (imageSize != 0 && imageSize != stride * size_t(h)) return p.error = "image size field wrong", p;
    if (b.size() < offset + stride * size_t(h)) return p.error = "short pixel data", p;
    p.w = w;
    p.h = h;
    p.rgb.resize(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        // With h = 4, y = 0 reads stored row 3, the last in the file.
        const uint8_t* row = &b[offset + stride * size_t(h - 1 - y)];  // bottom-up
        for (int x = 0; x < w; ++x) {
            uint8_t* d = &p.rgb[(size_t(y) * w + x) * 3];
            // Stored as B, G, R, so the outer two bytes change places.
            d[0] = row[x * 3 + 2];
            d[1] = row[x * 3 + 1];
            d[2] = row[x * 3 + 0];
        }
    }
    p.ok = true;
    return p;
}

// The fmt fields are kept as found, without judging them, so that a test can compare each one.
struct Wave {
    bool ok = false;
    std::string error;
    uint32_t format = 0, channels = 0, rate = 0, byteRate = 0, blockAlign = 0, bits = 0;
    std::vector<int16_t> samples;
};

// Walks the RIFF chunks as a wave reader does.
inline Wave DecodeWav(const Bytes& b) {
    Wave w;
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return w.error = "not RIFF/WAVE", w;
    // The RIFF size does not count the first 8 bytes of the file.
    if (U32(b, 4) + 8 != b.size()) return w.error = "RIFF size wrong", w;
    bool fmt = false, data = false;
    for (size_t o = 12; o + 8 <= b.size();) {
        std::string id(b.begin() + long(o), b.begin() + long(o) + 4);
        uint32_t size = U32(b, o + 4);
        if (o + 8 + size > b.size()) return w.error = "chunk overruns file", w;
        if (id == "fmt ") {
            if (size < 16) return w.error = "fmt too small", w;
            w.format = U16(b, o + 8);
            w.channels = U16(b, o + 10);
            w.rate = U32(b, o + 12);
            w.byteRate = U32(b, o + 16);
            w.blockAlign = U16(b, o + 20);
            w.bits = U16(b, o + 22);
            fmt = true;
        } else if (id == "data") {
            // Each "data" chunk appends its samples, wherever "fmt " stands; an odd last byte is
            // ignored.
            for (uint32_t i = 0; i + 1 < size; i += 2) w.samples.push_back(int16_t(U16(b, o + 8 + i)));
            data = true;
        }
        // Skips the pad byte after an odd-sized body, so the next header is read from an even
        // offset.
        o += 8 + size + (size & 1);
    }
    if (!fmt || !data) return w.error = "missing fmt or data", w;
    w.ok = true;
    return w;
}

}  // namespace agtest
