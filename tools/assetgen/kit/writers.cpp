/*
 * Turns pictures and sample lists held in memory into complete file images, and saves such images
 * below a root folder. The encoders append to a Bytes buffer from front to back, so the order of
 * the calls is the layout of the file; they touch no disk and share no state. Output writes a
 * finished buffer, remembers its relative path, and keeps failed_ set after one failure, so a
 * caller can save many files and test once at the end. Numbers are little-endian except in PNG,
 * which has its own big-endian helper.
 */
#include "kit/writers.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace ag {

namespace {
// Low byte first whatever the host's byte order; bits above 16 are dropped.
void Put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutTag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
}
}  // namespace

// Clamping first keeps the product within 0..255, so the cast cannot wrap; 0.5 gives 127.5, which
// lround takes to 128.
uint8_t ToByte(float v) { return uint8_t(std::lround(Clamp01(v) * 255.f)); }

Bytes EncodeBmp(const Image& img) {
    // Rounds the row up to a multiple of 4: 5 pixels are 15 bytes, 15 + 3 = 18, and clearing the
    // low two bits gives 16.
    const uint32_t stride = (uint32_t(img.w) * 3 + 3) & ~3u;
    const uint32_t dataSize = stride * uint32_t(img.h);
    Bytes b;
    b.reserve(54 + dataSize);
    b.push_back('B');
    b.push_back('M');
    Put32(b, 54 + dataSize);
    Put32(b, 0);  // reserved
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, uint32_t(img.w));
    Put32(b, uint32_t(img.h));  // positive: bottom-up
    Put16(b, 1);
    Put16(b, 24);
    Put32(b, 0);  // BI_RGB
    Put32(b, dataSize);
    Put32(b, 2835);  // 72 dpi
    Put32(b, 2835);
    Put32(b, 0);
    Put32(b, 0);
    for (int y = img.h - 1; y >= 0; --y) {
        for (int x = 0; x < img.w; ++x) {
            Rgb c = img.at(x, y);
            b.push_back(ToByte(c.b));
            b.push_back(ToByte(c.g));
            b.push_back(ToByte(c.r));
        }
        for (uint32_t p = uint32_t(img.w) * 3; p < stride; ++p) b.push_back(0);
    }
    return b;
}

Bytes EncodeTga32(const Image& img, uint8_t alpha) {
    // The header starts zeroed, so the id length, colour map and origin fields need no writes.
    Bytes b(18, 0);
    b[2] = 2;  // uncompressed true colour
    // Each dimension is split over two bytes, so 65535 is the largest that fits; a width of 300 is
    // stored as 44, 1.
    b[12] = uint8_t(img.w);
    b[13] = uint8_t(img.w >> 8);
    b[14] = uint8_t(img.h);
    b[15] = uint8_t(img.h >> 8);
    b[16] = 32;
    b[17] = 8;  // 8 alpha bits, origin bottom-left
    for (int y = img.h - 1; y >= 0; --y)
        for (int x = 0; x < img.w; ++x) {
            Rgb c = img.at(x, y);
            b.push_back(ToByte(c.b));
            b.push_back(ToByte(c.g));
            b.push_back(ToByte(c.r));
            b.push_back(alpha);
        }
    return b;
}

Bytes EncodeRawRgb(const Image& img) {
    Bytes b;
    b.reserve(size_t(img.w) * img.h * 3);
    for (int y = img.h - 1; y >= 0; --y)
        for (int x = 0; x < img.w; ++x) {
            Rgb c = img.at(x, y);
            b.push_back(ToByte(c.r));
            b.push_back(ToByte(c.g));
            b.push_back(ToByte(c.b));
        }
    return b;
}

Bytes EncodeWav(const std::vector<float>& samples, int rate) {
    const uint32_t dataSize = uint32_t(samples.size()) * 2;
    Bytes b;
    b.reserve(44 + dataSize);
    PutTag(b, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes - 8 = 36, plus the
    // samples.
    Put32(b, 36 + dataSize);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, 1);  // mono
    Put32(b, uint32_t(rate));
    // Bytes per second, at 2 bytes per mono sample: 22050 gives 44100.
    Put32(b, uint32_t(rate) * 2);
    Put16(b, 2);
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, dataSize);
    for (float s : samples) {
        // Without the clamp a loud sample would overflow 16 bits and flip sign. Scaling by 32767
        // keeps both ends symmetric, so -1 becomes -32767.
        float c = s < -1.f ? -1.f : (s > 1.f ? 1.f : s);
        Put16(b, uint16_t(int16_t(std::lround(c * 32767.f))));
    }
    return b;
}

// Walks the chunks and returns at the first "data" that follows a valid "fmt ", skipping unknown
// ones. On false, samples is untouched, but rate may already be set.
bool DecodeWav(const Bytes& b, std::vector<float>& samples, int& rate) {
    const auto u16 = [&b](size_t o) { return uint32_t(b[o]) | uint32_t(b[o + 1]) << 8; };
    const auto u32 = [&](size_t o) { return u16(o) | u16(o + 2) << 16; };
    const auto tag = [&b](size_t o, const char* t) { return std::equal(t, t + 4, b.begin() + long(o)); };
    if (b.size() < 12 || !tag(0, "RIFF") || !tag(8, "WAVE")) return false;
    bool fmt = false;
    for (size_t o = 12; o + 8 <= b.size();) {
        const uint32_t size = u32(o + 4);
        // Must come before the body is read: u16 and u32 do no bounds checks of their own.
        if (o + 8 + size > b.size()) return false;
        if (tag(o, "fmt ")) {
            if (size < 16 || u16(o + 8) != 1 || u16(o + 10) != 1 || u16(o + 22) != 16) return false;
            rate = int(u32(o + 12));
            fmt = true;
        } else if (tag(o, "data") && fmt) {
            samples.clear();
            // Stops before an odd last byte, and divides by the factor EncodeWav multiplied by.
            for (uint32_t i = 0; i + 1 < size; i += 2) samples.push_back(float(int16_t(u16(o + 8 + i))) / 32767.f);
            return true;
        }
        // Chunks start at even offsets, so an odd body has a pad byte its size does not count:
        // size 5 advances 8 + 5 + 1 = 14.
        o += 8 + size + (size & 1);
    }
    return false;
}

Bytes ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A folder that already exists counts as success. Folders are not added to written_, which lists
// saved files.
bool Output::MakeFolder(const std::string& rel) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(root_) / rel, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot create %s/%s\n", root_.c_str(), rel.c_str());
        failed_ = true;
        return false;
    }
    return true;
}

namespace {
// Passing an earlier result as crc continues that checksum, because the inversion on entry undoes
// the one on exit.
uint32_t Crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBe32(Bytes& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

void PngChunk(Bytes& out, const char* type, const Bytes& body) {
    PutBe32(out, uint32_t(body.size()));
    // The checksum covers type and body but not the length, so the two are joined first.
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBe32(out, Crc32(typed.data(), typed.size()));
}
}  // namespace

Bytes EncodePngRgba(const Image& img, const Mask& alpha) {
    // Each row with the filter that leaves the smallest sum of absolute
    // differences (the usual heuristic), then deflate at its best level.
    const size_t stride = size_t(img.w) * 4;
    // prev starts as zeros because PNG predicts the first row from an all-zero row above it.
    std::vector<uint8_t> prev(stride, 0), row(stride), best, trial(stride);
    Bytes raw;
    raw.reserve(size_t(img.h) * (stride + 1));
    for (int y = 0; y < img.h; ++y) {
        for (int x = 0; x < img.w; ++x) {
            const Rgb c = img.at(x, y);
            uint8_t* p = &row[size_t(x) * 4];
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            p[3] = ToByte(alpha.at(x, y));
        }
        uint64_t bestCost = UINT64_MAX;
        uint8_t bestFilter = 0;
        for (uint8_t filter = 0; filter < 5; ++filter) {
            uint64_t cost = 0;
            for (size_t i = 0; i < stride; ++i) {
                // a, b and c are the same channel of the left, upper and upper-left pixels, hence
                // the step of 4; beyond the left edge they count as 0.
                const int a = i >= 4 ? row[i - 4] : 0;
                const int b = prev[i];
                const int c = i >= 4 ? prev[i - 4] : 0;
                int predictor = 0;
                switch (filter) {
                case 1: predictor = a; break;
                case 2: predictor = b; break;
                case 3: predictor = (a + b) / 2; break;
                case 4: {
                    // Paeth: takes the neighbour nearest to a + b - c. With a = 10, b = 20, c =
                    // 12, p is 18, the distances are 8, 2 and 6, and b wins.
                    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    predictor = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                    break;
                }
                default: break;
                }
                // The difference wraps modulo 256, as the decoder's addition does: 3 - 5 is stored
                // as 254 and, read as signed, costs 2.
                trial[i] = uint8_t(row[i] - predictor);
                cost += uint64_t(std::abs(int(int8_t(trial[i]))));
            }
            // The strict comparison gives ties to the lower filter number, which keeps the output
            // reproducible.
            if (cost < bestCost) {
                bestCost = cost;
                bestFilter = filter;
                best = trial;
            }
        }
        raw.push_back(bestFilter);
        raw.insert(raw.end(), best.begin(), best.end());
        // The unfiltered row is kept, since a decoder predicts from restored bytes.
        prev = row;
    }
    uLongf zSize = compressBound(uLong(raw.size()));
    Bytes z(zSize);
    if (compress2(z.data(), &zSize, raw.data(), uLong(raw.size()), Z_BEST_COMPRESSION) != Z_OK) return {};
    // compress2 has replaced the upper bound in zSize with the real length.
    z.resize(zSize);

    Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    PutBe32(header, uint32_t(img.w));
    PutBe32(header, uint32_t(img.h));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter method, no interlace
    PngChunk(out, "IHDR", header);
    PngChunk(out, "IDAT", z);
    PngChunk(out, "IEND", {});
    return out;
}

bool Output::Save(const std::string& rel, const Bytes& data) {
    auto path = std::filesystem::path(root_) / rel;
    std::error_code ec;
    // ec is not examined: if the folder is missing, the open fails and the test of f below reports
    // it.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    if (!f) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
        failed_ = true;
        return false;
    }
    written_.push_back(rel);
    return true;
}

bool Output::SaveText(const std::string& rel, const std::string& text) {
    return Save(rel, Bytes(text.begin(), text.end()));
}

}  // namespace ag
