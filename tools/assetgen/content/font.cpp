// Data/Font.bmp: 16 x 16 cells of 16 pixels, white glyphs on black.
// Rows 0-7 hold the regular set (codes 32-159), rows 8-15 the same codes in bold.
// Each glyph is inked only in columns 2-11 and rows 2-13 of its cell: the pen advances 10 units,
// and the game samples the font with linear filtering, so any ink on a cell's edge would bleed
// into the glyph next to it in the picture (an underscore's bottom rows showed as a bar over
// the "o" below it).
#include <algorithm>
#include <cmath>
#include <string>

#include "content/content.h"
#include "kit/text.h"

namespace ag {

namespace {
constexpr int kCell = 16;
constexpr int kMargin = 2;
constexpr int kInkWidth = 10;  // the pen's advance
constexpr float kSize = 12.f;
constexpr int kBaseline = 11;
// Coverage below this rounds to black in the 8-bit picture.
constexpr float kNoInk = 0.001f;

void DrawSet(Mask& m, const Font& font, int firstRow) {
    for (int code = 32; code < 127; ++code) {
        int glyph = code - 32;
        int cx = (glyph % 16) * kCell, cy = (firstRow + glyph / 16) * kCell;
        std::string s(1, char(code));
        // Drawn on its own with room around it, then moved whole pixels into the cell's inked box:
        // centred across, on the common baseline unless that leaves the box.
        constexpr int kPad = 8;
        Mask g(kCell + 2 * kPad, kCell + 2 * kPad);
        float w = font.Measure(s, kSize);
        font.Draw(g, s, kSize, float(kPad) + (float(kCell) - w) * 0.5f, float(kPad + kBaseline));
        int x0 = g.w, x1 = -1, y0 = g.h, y1 = -1;
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x)
                if (g.at(x, y) > kNoInk) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        if (x1 < 0) continue;
        const int left = kMargin, right = kMargin + kInkWidth - 1;
        const int top = kMargin, bottom = kCell - kMargin - 1;
        int dx = left + (kInkWidth - (x1 - x0 + 1)) / 2 - x0;
        int dy = -kPad;
        if (y0 + dy < top) dy = top - y0;
        if (y1 + dy > bottom) dy = std::max(top - y0, bottom - y1);
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                int gx = x - dx, gy = y - dy;
                if (gx >= 0 && gy >= 0 && gx < g.w && gy < g.h) m.at(cx + x, cy + y) = g.at(gx, gy);
            }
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
