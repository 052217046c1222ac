// File encoders: 24-bit BMP, uncompressed Targa, raw RGB, 16-bit PCM WAVE.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/image.h"

namespace ag {

using Bytes = std::vector<uint8_t>;

uint8_t ToByte(float v);  // clamps 0..1 and rounds

// BITMAPFILEHEADER + 40-byte BITMAPINFOHEADER, BI_RGB, no palette, pixels at 54,
// bottom row first, rows padded to 4 bytes.
Bytes EncodeBmp(const Image& img);
// Targa type 2, no colour map, 32 bits (B, G, R, A) with the given alpha, bottom row first.
Bytes EncodeTga32(const Image& img, uint8_t alpha);
// R, G, B per pixel, no header; the bottom row comes first (the upload order).
Bytes EncodeRawRgb(const Image& img);
// 8-bit RGBA PNG, top row first; alpha from `alpha` (same size as img).
// Filtered per row and compressed with zlib at its best level: the same
// pixels give the same bytes with the same zlib.
Bytes EncodePngRgba(const Image& img, const Mask& alpha);
// Mono 16-bit PCM, RIFF / "fmt " (16 bytes) / "data".
Bytes EncodeWav(const std::vector<float>& samples, int rate);
// Reads back mono 16-bit PCM as EncodeWav writes it; false for anything else.
bool DecodeWav(const Bytes& b, std::vector<float>& samples, int& rate);
// The whole file, or empty when it cannot be read.
Bytes ReadFileBytes(const std::string& path);

// Writes files below a root folder, creating folders on the way.
class Output {
public:
    explicit Output(std::string root) : root_(std::move(root)) {}
    bool Save(const std::string& relPath, const Bytes& data);
    bool SaveText(const std::string& relPath, const std::string& text);
    bool MakeFolder(const std::string& relPath);
    const std::string& Root() const { return root_; }
    const std::vector<std::string>& Written() const { return written_; }
    bool Failed() const { return failed_; }

private:
    std::string root_;
    std::vector<std::string> written_;
    bool failed_ = false;
};

}  // namespace ag
