// Data/Font.bmp: 16 x 16 cells of 16 pixels, white glyphs on black.
// Rows 0-7 hold the regular set (codes 32-159), rows 8-15 the same codes in bold.
// Each glyph keeps inside the left 10 pixels of its cell because the pen advances 10 units.
#include <cmath>
#include <string>

#include "content/content.h"
#include "kit/text.h"

namespace ag {

namespace {
constexpr int kCell = 16;
constexpr float kSize = 14.f;
constexpr int kBaseline = 12;

void DrawSet(Mask& m, const Font& font, int firstRow) {
    for (int code = 32; code < 127; ++code) {
        int glyph = code - 32;
        int cx = (glyph % 16) * kCell, cy = (firstRow + glyph / 16) * kCell;
        std::string s(1, char(code));
        // Centre the glyph in a 10-pixel box starting one pixel into the cell.
        float w = font.Measure(s, kSize);
        float x = float(cx) + 1.f + (9.f - w) * 0.5f;
        Mask cell(m.w, m.h);
        font.Draw(cell, s, kSize, x, float(cy + kBaseline));
        for (int y = cy; y < cy + kCell; ++y)
            for (int xx = cx; xx < cx + 11; ++xx) m.at(xx, y) = std::max(m.at(xx, y), cell.at(xx, y));
    }
}
}  // namespace

void MakeFont(Output& out) {
    const Fonts& f = SystemFonts();
    Mask m(256, 256);
    DrawSet(m, f.mono, 0);
    DrawSet(m, f.monoBold, 8);
    Image img(256, 256);
    for (size_t i = 0; i < m.v.size(); ++i) {
        float v = std::pow(Clamp01(m.v[i]), 0.8f);
        img.px[i] = {v, v, v};
    }
    SaveBmp(out, "Data/Font.bmp", img);
}

}  // namespace ag
