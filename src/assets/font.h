// The bitmap font: a 16 x 16 glyph picture with one display list per glyph;
// texts are drawn as one batch of the same quads per text.
#pragma once

#include <cstdint>

#include "assets/textures.h"

extern TextureId texFont;
extern uint32_t fontListBase;

bool LoadFontTexture();
void BuildFont();
void KillFont();
// Prints text with its lower-left corner at (x, y) in a width x height
// screen space whose origin is the window's lower-left corner.
void PrintText(int x, int y, const char* text, int characterSet, int width, int height);
// Sees every PrintText call, for tests of the layout (nullptr: none).
using PrintTextObserver = void (*)(int x, int y, const char* text, int width, int height);
void SetPrintTextObserver(PrintTextObserver observer);
// Prints text at the current modelview origin: each glyph a 16 x 16 square,
// the pen advancing 10 units per character.
void PrintText3D(const char* text, int characterSet);

// Fixed-width digit strings with leading zeros; buffer must hold 6 / 4 bytes.
void FormatNumber5(char* buffer, int value);
void FormatNumber3(char* buffer, int value);
