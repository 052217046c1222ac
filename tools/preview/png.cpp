/*
 * Builds a whole PNG in memory and writes it to disk in one go: pixel rows are prefixed with a
 * filter byte, deflated by zlib as one stream, and wrapped in length-and-checksum chunks.
 */
#include "png.h"

#include <zlib.h>

#include <cstdio>

namespace preview {

namespace {
// Most significant byte first, as PNG requires: 0x01020304 is appended as 1, 2, 3, 4.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
}
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Put32(out, uint32_t(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    // The checksum covers type and data but not the length, hence the separate body.
    Put32(out, uint32_t(crc32(0, body.data(), uInt(body.size()))));
}
}  // namespace

bool WritePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb) {
    std::vector<uint8_t> raw;
    raw.reserve(size_t(h) * (size_t(w) * 3 + 1));
    for (int y = 0; y < h; ++y) {
        // Filter type 0: the row's bytes follow unchanged.
        raw.push_back(0);
        raw.insert(raw.end(), rgb.begin() + long(size_t(y) * w * 3), rgb.begin() + long(size_t(y + 1) * w * 3));
    }
    uLongf zsize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> z(zsize);
    if (compress2(z.data(), &zsize, raw.data(), uLong(raw.size()), 6) != Z_OK) return false;
    z.resize(zsize);
    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    std::vector<uint8_t> ihdr;
    Put32(ihdr, uint32_t(w));
    Put32(ihdr, uint32_t(h));
    // Eight bits per channel, colour type RGB, no interlacing.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    Chunk(out, "IHDR", ihdr);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // Closing comes first so that the file is closed even after a short write.
    return std::fclose(f) == 0 && ok;
}

}  // namespace preview
