/*
 * Lays out and rasterises text with FreeType, then tints it into images. Drawing goes through a
 * coverage mask the size of the image: the start position is found from the measured width, the
 * glyphs are written into the mask, and the mask is painted in a colour. Size and transform are
 * state on the FreeType face, so the measuring and drawing methods set them again on each call,
 * even though they are const. One Font must therefore not be used from two threads at once, and it
 * must be loaded before it measures or draws.
 */
#include "kit/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <cstdlib>

#ifndef AG_FONT_DIR
// Used unless the build defines its own folder. It has no trailing slash, because SystemFonts adds
// one.
#define AG_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace ag {

struct Font::Impl {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
};

Font::Font() : impl_(std::make_unique<Impl>()) {}

// The face belongs to the library, so it is released first. Either handle may still be null if
// Load was never called or failed.
Font::~Font() {
    if (impl_->face) FT_Done_Face(impl_->face);
    if (impl_->lib) FT_Done_FreeType(impl_->lib);
}

bool Font::Load(const std::string& path) {
    // The library is created on the first call and kept for later ones, even if opening the face
    // fails.
    if (!impl_->lib && FT_Init_FreeType(&impl_->lib) != 0) return false;
    return FT_New_Face(impl_->lib, path.c_str(), 0, &impl_->face) == 0;
}

bool Font::Loaded() const { return impl_->face != nullptr; }

namespace {
void SetSize(FT_Face face, float size, float xScale) {
    // 26.6 fixed point sizes; the transform widens glyphs without changing their height.
    FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(size * 64.f)), 72, 72);
    // 16.16 fixed point, where 0x10000 is 1. At 72 dpi a point equals a pixel, so size 12.5 above
    // becomes 800 units of 1/64 pixel.
    FT_Matrix m{FT_Fixed(std::lround(xScale * 65536.f)), 0, 0, 0x10000};
    FT_Set_Transform(face, &m, nullptr);
}
}  // namespace

float Font::Measure(const std::string& text, float size, float xScale) const {
    FT_Face face = impl_->face;
    SetSize(face, size, xScale);
    float pen = 0;
    FT_UInt prev = 0;
    // Each byte is looked up as one character code, so codes above 255 can't be reached.
    for (unsigned char ch : text) {
        FT_UInt gi = FT_Get_Char_Index(face, ch);
        if (prev && gi && FT_HAS_KERNING(face)) {
            FT_Vector k;
            FT_Get_Kerning(face, prev, gi, FT_KERNING_DEFAULT, &k);
            // Kerning comes back without the face's transform and needs xScale here. The glyph
            // advance below has already been transformed, so scaling it again would count the
            // widening twice.
            pen += float(k.x) / 64.f * xScale;
        }
        if (FT_Load_Glyph(face, gi, FT_LOAD_DEFAULT) == 0) pen += float(face->glyph->advance.x) / 64.f;
        prev = gi;
    }
    return pen;
}

float Font::CapHeight(float size) const {
    FT_Face face = impl_->face;
    SetSize(face, size, 1.f);
    // Falls back to a typical cap height when the glyph can't be loaded.
    if (FT_Load_Char(face, 'H', FT_LOAD_DEFAULT) != 0) return size * 0.7f;
    return float(face->glyph->metrics.horiBearingY) / 64.f;
}

void Font::Draw(Mask& m, const std::string& text, float size, float x, float baseline, float xScale) const {
    FT_Face face = impl_->face;
    SetSize(face, size, xScale);
    float pen = x;
    FT_UInt prev = 0;
    for (unsigned char ch : text) {
        FT_UInt gi = FT_Get_Char_Index(face, ch);
        if (prev && gi && FT_HAS_KERNING(face)) {
            FT_Vector k;
            FT_Get_Kerning(face, prev, gi, FT_KERNING_DEFAULT, &k);
            pen += float(k.x) / 64.f * xScale;
        }
        prev = gi;
        // Sub-pixel pen positions through the transform's delta keep spacing even.
        float whole = std::floor(pen);
        FT_Matrix mat{FT_Fixed(std::lround(xScale * 65536.f)), 0, 0, 0x10000};
        // The fraction of the pen position shifts the outline before it is rendered, and the whole
        // part places the bitmap: pen 10.25 gives pixel 10 and a delta of 16/64.
        FT_Vector delta{FT_Pos(std::lround((pen - whole) * 64.f)), 0};
        FT_Set_Transform(face, &mat, &delta);
        if (FT_Load_Glyph(face, gi, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING) != 0) continue;
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) continue;
        const FT_Bitmap& bm = face->glyph->bitmap;
        int ox = int(whole) + face->glyph->bitmap_left;
        // bitmap_top counts upwards from the baseline while image rows count downwards: baseline
        // 20 and top 9 put the first row at 11.
        int oy = int(std::lround(baseline)) - face->glyph->bitmap_top;
        for (unsigned r = 0; r < bm.rows; ++r)
            for (unsigned c = 0; c < bm.width; ++c) {
                int px = ox + int(c), py = oy + int(r);
                // Glyphs may hang over any edge of the mask; pixels outside are dropped.
                if (px < 0 || py < 0 || px >= m.w || py >= m.h) continue;
                float v = float(bm.buffer[r * unsigned(bm.pitch) + c]) / 255.f;
                // Taking the maximum, not the sum, keeps overlapping neighbours from exceeding
                // full coverage.
                m.at(px, py) = std::max(m.at(px, py), v);
            }
        pen += float(face->glyph->advance.x) / 64.f;
    }
}

namespace {
// Turns the anchor x into the pen start: with x = 100 and a width of 40, centred text starts at 80
// and right-aligned text at 60. Left alignment needs no measuring.
float StartX(const Font& f, const std::string& t, float size, float x, Align a, float xs) {
    if (a == Align::Left) return x;
    float w = f.Measure(t, size, xs);
    return a == Align::Centre ? x - w * 0.5f : x - w;
}
}  // namespace

float DrawText(Image& img, const Font& font, const std::string& text, float size, float x, float baseline, Rgb c,
               Align align, float xScale) {
    Mask m(img.w, img.h);
    font.Draw(m, text, size, StartX(font, text, size, x, align, xScale), baseline, xScale);
    Tint(img, m, c);
    return font.Measure(text, size, xScale);
}

float DrawTextShadowed(Image& img, const Font& font, const std::string& text, float size, float x, float baseline,
                       Rgb c, Rgb shadow, float blur, Align align, float xScale) {
    Mask m(img.w, img.h);
    float sx = StartX(font, text, size, x, align, xScale);
    font.Draw(m, text, size, sx, baseline, xScale);
    // The blur works on a copy, so the letters themselves stay sharp.
    Mask s = m;
    GaussianBlur(s, blur, false);
    // Blurring thins the coverage, so it is boosted again: from 0.4 upwards the shadow is solid,
    // and Clamp01 holds it at 1.
    for (float& v : s.v) v = Clamp01(v * 2.5f);
    // The shadow goes in first so that the text lies on top of it.
    Tint(img, s, shadow);
    Tint(img, m, c);
    return font.Measure(text, size, xScale);
}

// Steps down by half a pixel until the text fits, but gives up once the size is 4 or less, so the
// result can still be too wide.
float FitSize(const Font& font, const std::string& text, float maxSize, float width, float xScale) {
    float size = maxSize;
    while (size > 4 && font.Measure(text, size, xScale) > width) size -= 0.5f;
    return size;
}

const Fonts& SystemFonts() {
    // The initialiser runs once, on the first call. The object is never deleted, so references to
    // it stay valid until the program ends.
    static Fonts* fonts = [] {
        auto* f = new Fonts;
        const std::string dir = AG_FONT_DIR;
        std::pair<Font*, const char*> list[] = {{&f->sans, "DejaVuSans.ttf"},
                                                {&f->sansBold, "DejaVuSans-Bold.ttf"},
                                                {&f->sansCondBold, "DejaVuSansCondensed-Bold.ttf"},
                                                {&f->serifBold, "DejaVuSerif-Bold.ttf"},
                                                {&f->mono, "DejaVuSansMono.ttf"},
                                                {&f->monoBold, "DejaVuSansMono-Bold.ttf"}};
        for (auto& [font, name] : list)
            if (!font->Load(dir + "/" + name)) {
                std::fprintf(stderr, "assetgen: cannot load font %s/%s (install fonts-dejavu-core)\n", dir.c_str(),
                             name);
                std::exit(1);
            }
        return f;
    }();
    return *fonts;
}

}  // namespace ag
