// Float RGB pictures and the drawing a texture painter needs.
// Row 0 is the top row as seen upright; the writers flip for bottom-up formats.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace ag {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Rgb operator*(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
Rgb Mix(Rgb a, Rgb b, float t);
Rgb Hex(uint32_t rrggbb);
float Luma(Rgb c);
float Clamp01(float v);
float SmoothStep(float e0, float e1, float x);

// Grey-scale coverage / height field, same orientation as Image.
struct Mask {
    int w = 0, h = 0;
    std::vector<float> v;
    Mask() = default;
    Mask(int width, int height, float fill = 0.f) : w(width), h(height), v(size_t(width) * height, fill) {}
    float& at(int x, int y) { return v[size_t(y) * w + x]; }
    float at(int x, int y) const { return v[size_t(y) * w + x]; }
    float Wrapped(int x, int y) const;
};

class Image {
public:
    Image() = default;
    Image(int width, int height, Rgb fill = {});
    int w = 0, h = 0;
    std::vector<Rgb> px;

    Rgb& at(int x, int y) { return px[size_t(y) * w + x]; }
    Rgb at(int x, int y) const { return px[size_t(y) * w + x]; }
    Rgb Wrapped(int x, int y) const;
    Rgb Bilinear(float x, float y, bool wrap) const;  // pixel-centre coordinates

    void Fill(Rgb c);
    void VerticalGradient(Rgb top, Rgb bottom);
    void HorizontalGradient(Rgb left, Rgb right);
    // Blends colour c over pixel (x, y) with alpha a; out-of-range pixels are ignored unless wrap.
    void Blend(int x, int y, Rgb c, float a, bool wrap = false);
    void Add(int x, int y, Rgb c, float a, bool wrap = false);
};

// Signed distance in pixels (negative inside) evaluated at pixel centres.
using Sdf = std::function<float(float x, float y)>;

struct Box {
    float x0, y0, x1, y1;
};

// Paints the shape antialiased. `wrap` repeats it across the edges (for tiles).
void FillShape(Image& img, const Sdf& shape, Box bounds, Rgb c, float alpha = 1.f, bool wrap = false);
void FillShapeMask(Mask& m, const Sdf& shape, Box bounds, float value = 1.f, bool wrap = false);
// Paints with a colour chosen per pixel (for shaded shapes).
void ShadeShape(Image& img, const Sdf& shape, Box bounds, const std::function<Rgb(float x, float y)>& colour,
                float alpha = 1.f, bool wrap = false);

// Distance functions.
Sdf Circle(float cx, float cy, float r);
Sdf Ellipse(float cx, float cy, float rx, float ry, float angle = 0.f);
Sdf RoundRect(float x0, float y0, float x1, float y1, float radius);
Sdf Segment(float ax, float ay, float bx, float by, float thickness);
Sdf Polygon(std::vector<std::pair<float, float>> pts);
Sdf Star(float cx, float cy, float outer, float inner, int points, float rotation = 0.f);
Sdf Ring(float cx, float cy, float r, float thickness);
Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
Box BoundsOfCircle(float cx, float cy, float r);

// Radial gradient centred at (cx, cy): inner at distance 0, outer at radius and beyond.
void RadialGradient(Image& img, float cx, float cy, float radius, Rgb inner, Rgb outer, float power = 1.f);

// Periodic noise: coordinates in lattice cells, periods in cells (0 = not periodic).
float ValueNoise(float x, float y, uint32_t seed, int periodX = 0, int periodY = 0);
float GradientNoise(float x, float y, uint32_t seed, int periodX = 0, int periodY = 0);  // about -1..1
// Fractal sum; each octave doubles frequency and period. Result about 0..1.
float Fbm(float x, float y, uint32_t seed, int octaves, int periodX = 0, int periodY = 0, float gain = 0.5f,
          bool gradient = true);
// A whole tileable fBm field of the given size (base period in cells over the picture).
Mask FbmField(int w, int h, uint32_t seed, int cellsX, int cellsY, int octaves, float gain = 0.5f);

void GaussianBlur(Image& img, float sigma, bool wrap);
void GaussianBlur(Mask& m, float sigma, bool wrap);
Mask Normalised(const Mask& m);

// Tile repair: cross-fades the picture with a half-shifted copy so the borders meet.
void MakeSeamless(Image& img, float border = 0.25f);

// Compositing.
void Blit(Image& dst, const Image& src, int x, int y);
void BlitMasked(Image& dst, const Image& src, const Mask& alpha, int x, int y);
void Tint(Image& img, const Mask& m, Rgb c, float strength = 1.f);  // blend c by mask
void AddLight(Image& img, const Mask& m, Rgb c);                    // additive by mask
void MultiplyBy(Image& img, const Mask& m, float lo, float hi);     // scale by lo..hi
// Lambert shading of a height field (embossed look), light from top-left.
void ApplyRelief(Image& img, const Mask& height, float strength, bool wrap);
Image Downsample(const Image& img, int factor);
Image Resized(const Image& img, int w, int h);
Image Crop(const Image& img, int x, int y, int w, int h);

// Simple deterministic generator; fixed seeds keep the output byte-identical.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint32_t Next();
    float Uniform() { return float(Next() >> 8) * (1.f / 16777216.f); }
    float Range(float a, float b) { return a + (b - a) * Uniform(); }
    int Int(int n) { return int(Next() % uint32_t(n)); }

private:
    uint64_t s_;
};

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed);

}  // namespace ag
