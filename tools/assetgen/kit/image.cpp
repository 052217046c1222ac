/*
 * Paints and filters floating-point colour images and single-value masks in memory. Shapes are
 * functions giving the signed distance to an edge, negative inside; they can be combined freely,
 * and one shared pixel loop turns the distance into soft-edged coverage for the fill and shade
 * calls. Noise is computed from a hash of grid positions, so equal seeds give equal textures, and
 * fields can be made to tile. The remaining functions blur, light, blend, copy and resize finished
 * images. Pixel centres lie at half coordinates throughout, and colours are not clamped to 1 while
 * they are being worked on.
 */
#include "kit/image.h"

#include <algorithm>
#include <cmath>

namespace ag {

namespace {
constexpr float kPi = 3.14159265358979f;

int Wrap(int v, int n) {
    // The remainder takes the sign of v, so -1 with n 256 gives -1 and must be moved up to 255. n
    // must be above zero.
    int r = v % n;
    return r < 0 ? r + n : r;
}
float Len(float x, float y) { return std::sqrt(x * x + y * y); }
}  // namespace

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
// Reads 0xRRGGBB and ignores the top byte: 0xFF8000 gives 1, 0.502 and 0.
Rgb Hex(uint32_t c) { return {float((c >> 16) & 255) / 255.f, float((c >> 8) & 255) / 255.f, float(c & 255) / 255.f}; }
float Luma(Rgb c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// The ramp is flat at both ends: from 0 to 0.1, an x of 0.025 gives t = 0.25 and a result of
// 0.156. The two edges must differ, as their difference is the divisor.
float SmoothStep(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

float Mask::Wrapped(int x, int y) const { return at(Wrap(x, w), Wrap(y, h)); }

// The width is widened before the product, so a large image can't overflow int.
Image::Image(int width, int height, Rgb fill) : w(width), h(height), px(size_t(width) * height, fill) {}

Rgb Image::Wrapped(int x, int y) const { return at(Wrap(x, w), Wrap(y, h)); }

Rgb Image::Bilinear(float x, float y, bool wrap) const {
    // Moves from pixel-centre coordinates to indices, so (0.5, 0.5) returns pixel (0, 0) unmixed
    // and x = 1 is halfway between the first two columns. Floor, unlike a plain cast, also keeps
    // the fraction right left of the first centre.
    x -= 0.5f;
    y -= 0.5f;
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto get = [&](int xx, int yy) {
        if (wrap) return Wrapped(xx, yy);
        return at(std::clamp(xx, 0, w - 1), std::clamp(yy, 0, h - 1));
    };
    Rgb top = Mix(get(x0, y0), get(x0 + 1, y0), fx);
    Rgb bot = Mix(get(x0, y0 + 1), get(x0 + 1, y0 + 1), fx);
    return Mix(top, bot, fy);
}

void Image::Fill(Rgb c) { std::fill(px.begin(), px.end(), c); }

void Image::VerticalGradient(Rgb top, Rgb bottom) {
    for (int y = 0; y < h; ++y) {
        // Dividing by h - 1 makes the first and last rows exactly the two given colours. A single
        // row takes the top colour, avoiding a division by zero.
        Rgb c = Mix(top, bottom, h > 1 ? float(y) / float(h - 1) : 0.f);
        for (int x = 0; x < w; ++x) at(x, y) = c;
    }
}

void Image::HorizontalGradient(Rgb left, Rgb right) {
    for (int x = 0; x < w; ++x) {
        Rgb c = Mix(left, right, w > 1 ? float(x) / float(w - 1) : 0.f);
        for (int y = 0; y < h; ++y) at(x, y) = c;
    }
}

// Without wrap, a pixel outside the image is skipped, so callers may draw over the border
// unchecked. The amount a is used as given; callers clamp it where needed.
void Image::Blend(int x, int y, Rgb c, float a, bool wrap) {
    if (wrap) {
        x = Wrap(x, w);
        y = Wrap(y, h);
    } else if (x < 0 || y < 0 || x >= w || y >= h) {
        return;
    }
    Rgb& p = at(x, y);
    p = Mix(p, c, a);
}

void Image::Add(int x, int y, Rgb c, float a, bool wrap) {
    if (wrap) {
        x = Wrap(x, w);
        y = Wrap(y, h);
    } else if (x < 0 || y < 0 || x >= w || y >= h) {
        return;
    }
    // The sum may rise above 1, which lets several lights build up before any later scaling.
    at(x, y) = at(x, y) + c * a;
}

namespace {
// Calls paint for every pixel the shape touches. The box must hold the whole shape, since nothing
// outside it is tested beyond a margin of one pixel for the soft edge. With wrap the box isn't cut
// to the image, so parts past one side land on the opposite one; a box larger than the image would
// visit some pixels twice.
template <typename Paint>
void ForShape(int w, int h, const Sdf& shape, Box b, bool wrap, Paint paint) {
    int x0 = int(std::floor(b.x0)) - 1, x1 = int(std::ceil(b.x1)) + 1;
    int y0 = int(std::floor(b.y0)) - 1, y1 = int(std::ceil(b.y1)) + 1;
    if (!wrap) {
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, w - 1);
        y1 = std::min(y1, h - 1);
    }
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            // A pixel centre on the edge is half covered. One 0.2 outside gets 0.3, and from half
            // a pixel inside or outside the cover is full or none. This relies on distances being
            // in pixels.
            float cov = Clamp01(0.5f - shape(fx, fy));
            if (cov <= 0.f) continue;
            // The pixel index is wrapped but fx and fy are not, so a shading function sees an
            // unbroken shape across the tile's border.
            paint(wrap ? Wrap(x, w) : x, wrap ? Wrap(y, h) : y, cov, fx, fy);
        }
    }
}
}  // namespace

void FillShape(Image& img, const Sdf& shape, Box b, Rgb c, float alpha, bool wrap) {
    ForShape(img.w, img.h, shape, b, wrap,
             [&](int x, int y, float cov, float, float) { img.at(x, y) = Mix(img.at(x, y), c, cov * alpha); });
}

void FillShapeMask(Mask& m, const Sdf& shape, Box b, float value, bool wrap) {
    // The mask moves towards value in proportion to the cover, so a value of 0 erases with the
    // same soft edge.
    ForShape(m.w, m.h, shape, b, wrap,
             [&](int x, int y, float cov, float, float) { m.at(x, y) = m.at(x, y) + (value - m.at(x, y)) * cov; });
}

void ShadeShape(Image& img, const Sdf& shape, Box b, const std::function<Rgb(float, float)>& colour, float alpha,
                bool wrap) {
    ForShape(img.w, img.h, shape, b, wrap, [&](int x, int y, float cov, float fx, float fy) {
        img.at(x, y) = Mix(img.at(x, y), colour(fx, fy), cov * alpha);
    });
}

Sdf Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return Len(x - cx, y - cy) - r; };
}

Sdf Ellipse(float cx, float cy, float rx, float ry, float angle) {
    float cs = std::cos(angle), sn = std::sin(angle);
    return [=](float x, float y) {
        float dx = x - cx, dy = y - cy;
        // Turns the point into the ellipse's own axes, so the rest can treat it as unrotated.
        float u = dx * cs + dy * sn, v = -dx * sn + dy * cs;
        // Scaled-circle approximation, corrected by the gradient length: good near the edge.
        float k = Len(u / rx, v / ry);
        float g = Len(u / (rx * rx), v / (ry * ry));
        // Near the centre the gradient vanishes and the division below would fail, so the depth
        // there is given as the shorter radius. Elsewhere, with rx 10 and a point 11 along that
        // axis, k is 1.1 and g 0.11, giving the exact distance of 1.
        if (g < 1e-6f) return -std::min(rx, ry);
        return k * (k - 1.f) / g;
    };
}

Sdf RoundRect(float x0, float y0, float x1, float y1, float r) {
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    // The box is shrunk by r and its distance then reduced by r, which rounds the corners. For 20
    // by 10 with r 3 the halves are 7 and 2, and a point on the right side gets 3 - 3 = 0. r
    // should be at most half the shorter side.
    float hx = (x1 - x0) * 0.5f - r, hy = (y1 - y0) * 0.5f - r;
    return [=](float x, float y) {
        float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
        float outside = Len(std::max(qx, 0.f), std::max(qy, 0.f));
        return outside + std::min(std::max(qx, qy), 0.f) - r;
    };
}

Sdf Segment(float ax, float ay, float bx, float by, float thickness) {
    return [=](float x, float y) {
        float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        float dd = dx * dx + dy * dy;
        // Clamping t to the ends gives the line round caps. When both ends coincide, t is 0 and a
        // dot of the given thickness remains.
        float t = dd > 0 ? Clamp01((px * dx + py * dy) / dd) : 0.f;
        return Len(px - dx * t, py - dy * t) - thickness * 0.5f;
    };
}

// The outline closes itself, as the first edge joins the last point to the first. The points are
// copied into the function, so it may outlive the caller's list. With no points the distance stays
// huge and nothing is painted.
Sdf Polygon(std::vector<std::pair<float, float>> pts) {
    return [pts](float x, float y) {
        float d = 1e30f;
        bool inside = false;
        size_t n = pts.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            auto [xi, yi] = pts[i];
            auto [xj, yj] = pts[j];
            float ex = xj - xi, ey = yj - yi, wx = x - xi, wy = y - yi;
            float ee = ex * ex + ey * ey;
            float t = ee > 0 ? Clamp01((wx * ex + wy * ey) / ee) : 0.f;
            d = std::min(d, Len(wx - ex * t, wy - ey * t));
            // Each edge crossed to the right of the point flips inside, so areas overlapped twice
            // count as outside. Comparing with > on both ends counts a shared corner once and
            // passes over level edges, whose yj - yi would be a zero divisor.
            if (((yi > y) != (yj > y)) && (x < (xj - xi) * (y - yi) / (yj - yi) + xi)) inside = !inside;
        }
        return inside ? -d : d;
    };
}

Sdf Star(float cx, float cy, float outer, float inner, int points, float rotation) {
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < points * 2; ++i) {
        // The quarter turn back puts the first tip straight up, since y grows downward. Five
        // points make ten corners, 36 degrees apart, outer and inner in turn.
        float a = rotation - kPi / 2 + float(i) * kPi / float(points);
        float r = (i % 2 == 0) ? outer : inner;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return Polygon(std::move(pts));
}

// r is the middle of the band: r 10 and thickness 4 cover radii from 8 to 12.
Sdf Ring(float cx, float cy, float r, float thickness) {
    return [=](float x, float y) { return std::fabs(Len(x - cx, y - cy) - r) - thickness * 0.5f; };
}

Sdf Union(Sdf a, Sdf b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
// Negating b swaps its inside and outside, so the maximum keeps what is in a but not in b. As with
// the other combinations, the sign is right everywhere, but distances away from the edge can come
// out too small.
Sdf Subtract(Sdf a, Sdf b) {
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
Sdf Intersect(Sdf a, Sdf b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
Box BoundsOfCircle(float cx, float cy, float r) { return {cx - r, cy - r, cx + r, cy + r}; }

void RadialGradient(Image& img, float cx, float cy, float radius, Rgb inner, Rgb outer, float power) {
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            float d = Clamp01(Len(float(x) + 0.5f - cx, float(y) + 0.5f - cy) / radius);
            // A power above 1 widens the inner colour: halfway out, a power of 2 mixes in only a
            // quarter of the outer one. The radius and power must be above zero.
            img.at(x, y) = Mix(inner, outer, std::pow(d, power));
        }
}

// Unsigned arithmetic wraps by definition, so the result is the same on every platform, also for
// negative grid positions cast to uint32_t.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

uint32_t Rng::Next() {
    // This is the SplitMix64 scheme: the state only steps by a constant and the mixing is done on
    // a copy, so any seed works, zero included.
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return uint32_t((z ^ (z >> 31)) >> 16);
}

namespace {
// Slope and curvature are both zero at 0 and 1, so neighbouring noise cells meet without visible
// creases.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
// A period of zero or less switches tiling off.
int Lattice(int i, int period) { return period > 0 ? Wrap(i, period) : i; }
}  // namespace

float ValueNoise(float x, float y, uint32_t seed, int px, int py) {
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = Fade(x - float(x0)), fy = Fade(y - float(y0));
    auto v = [&](int i, int j) {
        // Dropping 8 bits leaves 24, which a float holds exactly, so the value lies from 0 up to
        // but not including 1.
        return float(Hash(uint32_t(Lattice(i, px)), uint32_t(Lattice(j, py)), seed) >> 8) * (1.f / 16777216.f);
    };
    float a = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * fx;
    float b = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * fx;
    return a + (b - a) * fy;
}

float GradientNoise(float x, float y, uint32_t seed, int px, int py) {
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float rx = x - float(x0), ry = y - float(y0);
    auto g = [&](int i, int j, float dx, float dy) {
        uint32_t hsh = Hash(uint32_t(Lattice(i, px)), uint32_t(Lattice(j, py)), seed);
        // The low 16 bits of the hash choose a direction around the full circle. The noise is zero
        // at every grid point, since the offset there is zero.
        float a = float(hsh & 0xFFFF) * (2.f * kPi / 65536.f);
        return std::cos(a) * dx + std::sin(a) * dy;
    };
    float fx = Fade(rx), fy = Fade(ry);
    float a = g(x0, y0, rx, ry) + (g(x0 + 1, y0, rx - 1, ry) - g(x0, y0, rx, ry)) * fx;
    float b = g(x0, y0 + 1, rx, ry - 1) + (g(x0 + 1, y0 + 1, rx - 1, ry - 1) - g(x0, y0 + 1, rx, ry - 1)) * fx;
    // Before scaling, the noise stays within about 0.707 either way; the factor of root 2
    // stretches that to about -1 to 1, which Fbm maps to 0 to 1.
    return (a + (b - a) * fy) * 1.41421356f;
}

float Fbm(float x, float y, uint32_t seed, int octaves, int px, int py, float gain, bool gradient) {
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave gets its own seed; otherwise the layers would be scaled copies of one
        // pattern, lined up at the origin.
        uint32_t s = seed + uint32_t(o) * 7919u;
        float n = gradient ? GradientNoise(x, y, s, px, py) * 0.5f + 0.5f : ValueNoise(x, y, s, px, py);
        sum += n * amp;
        norm += amp;
        amp *= gain;
        x *= 2;
        y *= 2;
        // The periods double along with the coordinates, so every octave still tiles over the same
        // area.
        px *= 2;
        py *= 2;
    }
    // Dividing by the summed weights keeps the result within 0 to 1 for any gain that isn't
    // negative: three octaves at 0.5 add up to 1.75. At least one octave is needed.
    return sum / norm;
}

Mask FbmField(int w, int h, uint32_t seed, int cellsX, int cellsY, int octaves, float gain) {
    // The whole width spans cellsX cells, which is also the period, so the field tiles. At 256
    // pixels and 8 cells, the first octave's cells are 32 pixels wide and the next one's 16.
    Mask m(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            m.at(x, y) = Fbm((float(x) + 0.5f) * float(cellsX) / float(w), (float(y) + 0.5f) * float(cellsY) / float(h),
                             seed, octaves, cellsX, cellsY, gain);
    return m;
}

namespace {
std::vector<float> Kernel(float sigma) {
    // Three sigmas each side hold nearly all the weight: sigma 2 gives r = 6 and 13 weights. Sigma
    // must be above zero, as the middle weight would otherwise be 0 / 0.
    int r = std::max(1, int(std::ceil(sigma * 3)));
    std::vector<float> k(size_t(2 * r + 1));
    float sum = 0;
    for (int i = -r; i <= r; ++i) {
        k[size_t(i + r)] = std::exp(-float(i * i) / (2 * sigma * sigma));
        sum += k[size_t(i + r)];
    }
    // Weights that sum to 1 leave the overall brightness unchanged.
    for (float& v : k) v /= sum;
    return k;
}

template <typename T>
void BlurPlane(std::vector<T>& data, int w, int h, float sigma, bool wrap) {
    auto k = Kernel(sigma);
    int r = int(k.size() / 2);
    // A Gaussian splits into a pass along the rows and one down the columns, 26 reads a pixel
    // instead of 169 at sigma 2. The first pass needs its own buffer, because its neighbours still
    // read the unblurred values.
    std::vector<T> tmp(data.size());
    auto idx = [&](int i, int n) { return wrap ? Wrap(i, n) : std::clamp(i, 0, n - 1); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            T acc{};
            for (int i = -r; i <= r; ++i) acc = acc + data[size_t(y) * w + idx(x + i, w)] * k[size_t(i + r)];
            tmp[size_t(y) * w + x] = acc;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            T acc{};
            for (int i = -r; i <= r; ++i) acc = acc + tmp[size_t(idx(y + i, h)) * w + x] * k[size_t(i + r)];
            data[size_t(y) * w + x] = acc;
        }
}
}  // namespace

void GaussianBlur(Image& img, float sigma, bool wrap) { BlurPlane(img.px, img.w, img.h, sigma, wrap); }
void GaussianBlur(Mask& m, float sigma, bool wrap) { BlurPlane(m.v, m.w, m.h, sigma, wrap); }

Mask Normalised(const Mask& m) {
    auto [lo, hi] = std::minmax_element(m.v.begin(), m.v.end());
    Mask out = m;
    float span = *hi - *lo;
    // The limits point into the source mask, so writing the copy doesn't disturb them. A flat mask
    // becomes all zero; an empty one has no limits to read and must not be passed.
    for (float& v : out.v) v = span > 0 ? (v - *lo) / span : 0.f;
    return out;
}

void MakeSeamless(Image& img, float border) {
    Image shifted = img;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) shifted.at(x, y) = img.Wrapped(x + img.w / 2, y + img.h / 2);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            float u = (float(x) + 0.5f) / float(img.w), v = (float(y) + 0.5f) / float(img.h);
            float du = std::min(u, 1 - u), dv = std::min(v, 1 - v);
            // The nearer edge decides: 0 at the border takes the moved copy, 1 keeps the original.
            // The border is a fraction of the size, so 0.1 on 256 pixels blends over about 26.
            float t = std::min(SmoothStep(0, border, du), SmoothStep(0, border, dv));
            img.at(x, y) = Mix(shifted.at(x, y), img.at(x, y), t);
        }
}

void Blit(Image& dst, const Image& src, int ox, int oy) {
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            int dx = ox + x, dy = oy + y;
            // Each pixel is checked, so negative or oversized offsets simply cut the picture off.
            if (dx >= 0 && dy >= 0 && dx < dst.w && dy < dst.h) dst.at(dx, dy) = src.at(x, y);
        }
}

// The mask is read at the source's coordinates, so it must be at least as large as src.
void BlitMasked(Image& dst, const Image& src, const Mask& alpha, int ox, int oy) {
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) dst.Blend(ox + x, oy + y, src.at(x, y), Clamp01(alpha.at(x, y)));
}

void Tint(Image& img, const Mask& m, Rgb c, float strength) {
    // Image and mask are walked by one index, here and in the next two functions, so both must
    // have the same size.
    for (size_t i = 0; i < img.px.size(); ++i) img.px[i] = Mix(img.px[i], c, Clamp01(m.v[i] * strength));
}

void AddLight(Image& img, const Mask& m, Rgb c) {
    for (size_t i = 0; i < img.px.size(); ++i) img.px[i] = img.px[i] + c * m.v[i];
}

void MultiplyBy(Image& img, const Mask& m, float lo, float hi) {
    // A mask value of 0 scales by lo and 1 by hi, with a straight line between.
    for (size_t i = 0; i < img.px.size(); ++i) img.px[i] = img.px[i] * (lo + (hi - lo) * m.v[i]);
}

void ApplyRelief(Image& img, const Mask& hgt, float strength, bool wrap) {
    auto get = [&](int x, int y) {
        if (wrap) return hgt.Wrapped(x, y);
        return hgt.at(std::clamp(x, 0, hgt.w - 1), std::clamp(y, 0, hgt.h - 1));
    };
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            float dx = (get(x + 1, y) - get(x - 1, y)) * strength;
            float dy = (get(x, y + 1) - get(x, y - 1)) * strength;
            // Normal (-dx, -dy, 1); light from the upper left, toward the viewer.
            float nl = (dx * 0.577f + dy * 0.577f + 0.577f) / std::sqrt(dx * dx + dy * dy + 1.f);
            // Dividing by 0.577 makes flat ground exactly 1, so it keeps its colour. A rise to the
            // right of dx = 1 faces the light and gets about 1.27; dx = -1 gets the floor of 0.35.
            float shade = 0.35f + 0.65f * Clamp01(nl) / 0.577f;
            img.at(x, y) = img.at(x, y) * shade;
        }
}

Image Downsample(const Image& img, int f) {
    // The division drops the remainder, so 130 pixels at f 4 give 32, and the last two columns are
    // not used.
    Image out(img.w / f, img.h / f);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            Rgb acc{};
            for (int j = 0; j < f; ++j)
                for (int i = 0; i < f; ++i) acc = acc + img.at(x * f + i, y * f + j);
            out.at(x, y) = acc * (1.f / float(f * f));
        }
    return out;
}

Image Resized(const Image& img, int w, int h) {
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.at(x, y) = img.Bilinear((float(x) + 0.5f) * float(img.w) / float(w),
                                        (float(y) + 0.5f) * float(img.h) / float(h), false);
    return out;
}

// Unlike Blit, this does no clipping, so the rectangle must lie wholly inside img.
Image Crop(const Image& img, int ox, int oy, int w, int h) {
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.at(x, y) = img.at(ox + x, oy + y);
    return out;
}

}  // namespace ag
