#include "app/screenshot.h"

#include <GL/gl.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/state.h"
#include "platform/picture_buffer.h"

namespace {
struct Request {
    uint32_t frame = 0;  // 0: none
    std::string file;
};

Request ReadRequest() {
    Request r;
    const char* value = std::getenv("TT_REPLAY_SCREENSHOT");
    if (!value) return r;
    const std::string text = value;
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon + 1 >= text.size()) return r;
    r.frame = static_cast<uint32_t>(std::strtoul(text.substr(0, colon).c_str(), nullptr, 10));
    r.file = text.substr(colon + 1);
    return r;
}

// Little-endian fields of the 54-byte header.
void Put(std::array<uint8_t, 54>& header, size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) header[at + size_t(i)] = uint8_t(value >> (8 * i));
}

bool WriteShownPicture(const std::string& file) {
    const int w = windowWidth, h = windowHeight;
    if (w <= 0 || h <= 0) return false;
    const uint32_t row = (uint32_t(w) * 3 + 3) & ~3u;
    // Rows come bottom first, blue-green-red, padded to four bytes: a BMP's
    // own order.
    std::vector<uint8_t> pixels(size_t(row) * uint32_t(h));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // The frame was just swapped to the front. Full screen keeps it in the
    // picture buffer at the chosen size: the shot is the game's own picture,
    // the same on every desktop, without the bars or the scaling.
    glReadBuffer(platform::PictureReadBuffer(true));
    glReadPixels(0, 0, w, h, GL_BGR, GL_UNSIGNED_BYTE, pixels.data());
    glReadBuffer(platform::PictureReadBuffer(false));
    std::array<uint8_t, 54> header{};
    Put(header, 0, 0x4D42, 2);
    Put(header, 2, 54 + uint32_t(pixels.size()), 4);
    Put(header, 10, 54, 4);
    Put(header, 14, 40, 4);
    Put(header, 18, uint32_t(w), 4);
    Put(header, 22, uint32_t(h), 4);
    Put(header, 26, 1, 2);
    Put(header, 28, 24, 2);
    Put(header, 34, uint32_t(pixels.size()), 4);
    Put(header, 38, 2835, 4);
    Put(header, 42, 2835, 4);
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(header.data(), 1, header.size(), f) == header.size() &&
                    std::fwrite(pixels.data(), 1, pixels.size(), f) == pixels.size();
    return std::fclose(f) == 0 && ok;
}
}  // namespace

void ReplayFrameShown(uint32_t frame) {
    static const Request request = ReadRequest();
    if (request.frame == 0 || frame != request.frame) return;
    if (!WriteShownPicture(request.file)) LogError("Can't write the screenshot %s\n", request.file.c_str());
}
