// Text from a TrueType font through FreeType, as coverage masks.
#pragma once

#include <memory>
#include <string>

#include "kit/image.h"

namespace ag {

enum class Align { Left, Centre, Right };

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    bool Load(const std::string& path);
    bool Loaded() const;

    // Renders `text` with the baseline at y = `baseline` and the pen starting at x.
    // xScale widens the glyphs (pictures that are shown squeezed).
    void Draw(Mask& m, const std::string& text, float pixelSize, float x, float baseline, float xScale = 1.f) const;
    float Measure(const std::string& text, float pixelSize, float xScale = 1.f) const;
    // Ascent of capitals in pixels at the given size.
    float CapHeight(float pixelSize) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Paints text of colour c into the image; returns the text width.
float DrawText(Image& img, const Font& font, const std::string& text, float size, float x, float baseline, Rgb c,
               Align align = Align::Left, float xScale = 1.f);
// Text with a soft dark shadow / glow behind it (signs, labels).
float DrawTextShadowed(Image& img, const Font& font, const std::string& text, float size, float x, float baseline,
                       Rgb c, Rgb shadow, float blur, Align align = Align::Left, float xScale = 1.f);
// Largest size (at most maxSize) at which the text fits within width.
float FitSize(const Font& font, const std::string& text, float maxSize, float width, float xScale = 1.f);

// The fonts the pictures use, loaded once from the system font folder.
struct Fonts {
    Font sans, sansBold, sansCondBold, serifBold, mono, monoBold;
};
const Fonts& SystemFonts();  // exits with a message when a font is missing

}  // namespace ag
