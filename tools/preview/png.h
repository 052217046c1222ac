// Minimal RGB PNG writer for the preview sheets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace preview {

// rgb: width*height*3 bytes, top row first.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace preview
