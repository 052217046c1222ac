// Minimal PNG writer (stored deflate blocks): enough for review pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// rgb: 3 bytes per pixel, top row first.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);
