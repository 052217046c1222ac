// Textures of the garden, the arena and the effects: tiles (lawn, bricks, strata, floors, wood),
// backdrop panoramas, fur, lamp colours, sphere maps, shadows, stars and smoke.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/content.h"
#include "kit/text.h"

namespace ag {

namespace {
constexpr float kPi = 3.14159265f;

// The result also lies between 0 and 1 for negative input: -0.25 - (-1) gives 0.75. Strata depends
// on this where its wobble pushes a row above the top edge.
float Fract(float v) { return v - std::floor(v); }

// One random factor scales all three channels, so brightness varies while the hue holds: an amount
// of 0.12 gives factors from 0.88 to 1.12. The result is not clamped. The draw advances the
// caller's rng, so adding or moving a call changes what is drawn after it.
Rgb Jitter(Rgb c, Rng& rng, float amount) {
    float k = 1.f + rng.Range(-amount, amount);
    return {c.r * k, c.g * k, c.b * k};
}

// ---------- tiles ----------

Image Bricks(uint32_t seed, Rgb brick, Rgb mortar, int rows, int cols, float variation) {
    // The same brick shapes go into the colour picture and into a height mask, which is turned
    // into light and shade at the end. With 8 rows and 4 columns a cell is 64 by 32 pixels and the
    // brick in it 61 by 29, leaving 3 pixels of mortar.
    const int n = 256;
    Image img(n, n, mortar);
    Mask height(n, n, 0.f);
    Rng rng(seed);
    float bh = float(n) / float(rows), bw = float(n) / float(cols);
    const float gap = 3.f;
    for (int r = 0; r < rows; ++r) {
        // Odd rows shift by half a brick. With 64-pixel cells the last brick then runs from 225.5
        // to 286.5, so the picture repeats sideways only if the part past 256 comes back at the
        // left. The row count has to be even for the bond to continue from the bottom row to the
        // top one.
        float off = (r % 2) ? bw * 0.5f : 0.f;
        for (int c = 0; c < cols; ++c) {
            float x0 = off + float(c) * bw + gap * 0.5f, y0 = float(r) * bh + gap * 0.5f;
            // Two variations stack: up to `variation` of a fixed brown is mixed in, then the
            // brightness shifts by up to 12 %.
            Rgb col = Jitter(Mix(brick, Hex(0x7a4a3a), rng.Range(0.f, variation)), rng, 0.12f);
            Sdf s = RoundRect(x0, y0, x0 + bw - gap, y0 + bh - gap, 2.5f);
            Box b{x0, y0, x0 + bw - gap, y0 + bh - gap};
            FillShape(img, s, b, col, 1.f, true);
            FillShapeMask(height, s, b, 1.f, true);
        }
    }
    // The blur turns the hard step between brick and mortar into a slope, which gives the relief a
    // bevel to shade. It has to run before the grain is added below, or it would smooth the grain
    // away too.
    GaussianBlur(height, 1.2f, true);
    Mask grain = FbmField(n, n, seed + 5, 16, 16, 5);
    Mask spots = FbmField(n, n, seed + 9, 32, 32, 3);
    for (size_t i = 0; i < img.px.size(); ++i) {
        img.px[i] = img.px[i] * (0.78f + 0.4f * grain.v[i]);
        // The height test keeps pits off the mortar and the blurred brick edges. It reads the
        // height before the next line adds grain, which would otherwise blur the 0.9 limit.
        if (spots.v[i] > 0.68f && height.v[i] > 0.9f) img.px[i] = img.px[i] * 0.8f;  // pits
        // Subtracting 0.5 centres the grain, so it roughens the surface both ways, by at most
        // 0.125 for noise between 0 and 1, and leaves the mean brick height about where it was.
        height.v[i] += (grain.v[i] - 0.5f) * 0.25f;
    }
    ApplyRelief(img, height, 3.f, true);
    return img;
}

// Layers go from back to front: a mottled ground colour, thousands of overlapping blades, then the
// plants on top. The seeds are fixed, so each call paints the same lawn.
Image Lawn() {
    const int n = 256;
    Image img(n, n);
    Mask base = FbmField(n, n, 301, 8, 8, 5);
    Mask patches = FbmField(n, n, 302, 4, 4, 3);
    for (size_t i = 0; i < img.px.size(); ++i) {
        Rgb c = Mix(Hex(0x2f5e1c), Hex(0x4f8a2a), base.v[i]);
        // Patch noise below 0.55 leaves the ground alone; from 0.8 upwards the yellowish green
        // reaches its full share of one half.
        c = Mix(c, Hex(0x6d8f2e), SmoothStep(0.55f, 0.8f, patches.v[i]) * 0.5f);
        img.px[i] = c;
    }
    Rng rng(303);
    for (int i = 0; i < 5200; ++i) {
        float x = rng.Range(0, n), y = rng.Range(0, n);
        // Rows count downwards, so -pi/2 points up the picture. The extra 0.6 radians lets a blade
        // lean about 34 degrees to either side.
        float len = rng.Range(5, 12), ang = -kPi / 2 + rng.Range(-0.6f, 0.6f);
        float ex = x + std::cos(ang) * len, ey = y + std::sin(ang) * len;
        Rgb c = Mix(Hex(0x2a5218), Hex(0x8cc04a), rng.Uniform());
        // A blade may lean left or right, so the box takes the minimum and maximum of both ends.
        // Its margin of 2 pixels is more than the largest stroke width of 1.6.
        FillShape(img, Segment(x, y, ex, ey, rng.Range(0.9f, 1.6f)),
                  {std::min(x, ex) - 2, std::min(y, ey) - 2, std::max(x, ex) + 2, std::max(y, ey) + 2}, c, 0.8f, true);
    }
    // A few clover leaves and daisies.
    for (int i = 0; i < 14; ++i) {
        float x = rng.Range(0, n), y = rng.Range(0, n);
        // The first nine plants are clovers and the other five daisies.
        if (i < 9) {
            for (int k = 0; k < 3; ++k) {
                // Leaves start 120 degrees apart, but each gets its own extra turn of up to one
                // radian, so no two clovers are spaced quite alike.
                float a = float(k) * 2.f * kPi / 3.f + rng.Range(0, 1);
                FillShape(img, Circle(x + 2.5f * std::cos(a), y + 2.5f * std::sin(a), 2.4f), BoundsOfCircle(x, y, 6),
                          Hex(0x3e7d2b), 0.9f, true);
            }
        } else {
            for (int k = 0; k < 7; ++k) {
                float a = float(k) * 2.f * kPi / 7.f;
                // The angle is passed on as the ellipse's rotation, which points each petal away
                // from the centre. A petal ends 2.4 + 1.8 = 4.2 pixels out, inside the box radius
                // of 5.
                FillShape(img, Ellipse(x + 2.4f * std::cos(a), y + 2.4f * std::sin(a), 1.8f, 0.9f, a),
                          BoundsOfCircle(x, y, 5), Hex(0xf4f4ec), 1.f, true);
            }
            // Painted after the petals because they begin 0.6 pixels from the centre; the
            // 1.3-pixel disc covers their inner ends.
            FillShape(img, Circle(x, y, 1.3f), BoundsOfCircle(x, y, 2), Hex(0xf0c020), 1.f, true);
        }
    }
    return img;
}

// One soil layer, listed from top to bottom. The thickness is a share and not a pixel count:
// Strata stretches the sum over the whole height, so 40 out of 144 becomes about 71 of 256 rows.
struct Band {
    float thickness;
    Rgb colour;
    float stones;  // stone density
};

// Paints wavy layers first and scatters stones second, using a per-pixel record of the layer to
// decide where stones may lie. The list needs at least one band, since bands[k] is read even when
// the search loop never runs.
Image Strata(uint32_t seed, const std::vector<Band>& bands) {
    const int n = 256;
    float total = 0;
    for (auto& b : bands) total += b.thickness;
    Image img(n, n);
    Mask wob = FbmField(n, n, seed, 4, 4, 4);
    Mask grit = FbmField(n, n, seed + 1, 32, 32, 4);
    // Remembers which band each pixel got, wobble included, so the stones follow the wavy borders
    // instead of straight ones.
    std::vector<int> bandAt(size_t(n) * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Noise shifts the row by up to 13 pixels either way, and Fract wraps it round so the
            // layers repeat vertically. With a total of 144, row 0 and noise 0.25 give -6.5 / 256,
            // which wraps to 0.975 and lands at 140.3, in the last band.
            float v = Fract((float(y) + (wob.at(x, y) - 0.5f) * 26.f) / float(n)) * total;
            // Walks down the bands until v falls inside one. For thicknesses 40, 28, 18 and v =
            // 70, acc goes 0, 40, 68 and k stops at 2. The test on k + 1 keeps k at the last band
            // even if rounding brings v up to the total.
            size_t k = 0;
            float acc = 0;
            while (k + 1 < bands.size() && v > acc + bands[k].thickness) acc += bands[k++].thickness;
            // Distance to the nearer border, in thickness units like v. The 1.5 limit below is
            // therefore about 2.7 pixels when the bands sum to 144, and a different total changes
            // the seam width.
            float edge = std::min(v - acc, acc + bands[k].thickness - v);
            Rgb c = bands[k].colour * (0.8f + 0.4f * grit.at(x, y));
            if (edge < 1.5f) c = c * 0.8f;  // darker seam between layers
            img.at(x, y) = c;
            bandAt[size_t(y) * n + x] = int(k);
        }
    Rng rng(seed + 2);
    for (int i = 0; i < 260; ++i) {
        float x = rng.Range(0, n), y = rng.Range(0, n);
        // The truncated centre must lie within 0 to 255 on both axes to index the table.
        int k = bandAt[size_t(int(y)) * n + int(x)];
        // The density is the chance that a try is kept: 0.3 keeps about three in ten and 1.0 keeps
        // each one. A rejected try makes no further draws, so changing one density also moves the
        // stones that follow.
        if (rng.Uniform() > bands[size_t(k)].stones) continue;
        float rx = rng.Range(2, 7), ry = rx * rng.Range(0.5f, 0.85f);
        Rgb c = Mix(Hex(0x8a8378), Hex(0xc9bfae), rng.Uniform());
        Sdf s = Ellipse(x, y, rx, ry, rng.Range(-0.4f, 0.4f));
        // A half-opaque dark copy, shifted right and down, goes under the stone as its shadow and
        // so must be painted first. The box grows by 3 because the shift adds about 1.8 pixels of
        // reach.
        FillShape(img, Ellipse(x + 1, y + 1.5f, rx, ry), BoundsOfCircle(x, y, rx + 3), Hex(0x1e140c), 0.5f, true);
        // Brightness falls from upper left to lower right, in line with the shadow. Level with the
        // centre it is 1.1 at the left edge, 0.925 in the middle and 0.75 at the right.
        ShadeShape(
            img, s, BoundsOfCircle(x, y, rx + 2),
            [=](float px, float py) { return c * (1.1f - 0.35f * ((px - x) / rx + (py - y) / ry + 1.f) * 0.5f); }, 1.f,
            true);
    }
    return img;
}

// Works like Bricks, with colour and height drawn together, but on an unshifted square grid. Four
// slabs per side give 64-pixel cells holding 60-pixel slabs, so neighbours are 4 pixels apart. A
// count of 1 makes a single slab with a joint round it.
Image Flagstones(uint32_t seed, Rgb stone, Rgb joint, int count) {
    const int n = 256;
    Image img(n, n, joint);
    Mask height(n, n);
    Rng rng(seed);
    float cell = float(n) / float(count);
    for (int j = 0; j < count; ++j)
        for (int i = 0; i < count; ++i) {
            float x0 = float(i) * cell + 2, y0 = float(j) * cell + 2;
            Rgb c = Jitter(stone, rng, 0.1f);
            Sdf s = RoundRect(x0, y0, x0 + cell - 4, y0 + cell - 4, 4.f);
            Box b{x0, y0, x0 + cell - 4, y0 + cell - 4};
            FillShape(img, s, b, c, 1.f, true);
            FillShapeMask(height, s, b, 1.f, true);
        }
    GaussianBlur(height, 1.5f, true);
    Mask grain = FbmField(n, n, seed + 3, 8, 8, 6);
    Mask veins = FbmField(n, n, seed + 4, 6, 6, 4);
    for (size_t i = 0; i < img.px.size(); ++i) {
        img.px[i] = img.px[i] * (0.8f + 0.35f * grain.v[i]);
        // Traces thin lines where the noise crosses 0.5. The value is 1 on the crossing and
        // reaches 0 only a thirtieth away from it, so noise of 0.51 gives 0.7 and darkens the
        // stone by 10.5 %.
        float vein = 1.f - std::fabs(veins.v[i] - 0.5f) * 30.f;
        if (vein > 0) img.px[i] = img.px[i] * (1.f - 0.15f * vein);
        height.v[i] += grain.v[i] * 0.3f;
    }
    ApplyRelief(img, height, 2.5f, true);
    return img;
}

// Lays a 4 by 4 grid of tiles, each with its own blend of two clay colours, then sets the diamonds
// over the grid crossings. Colour and height get the same shapes, and the relief comes last.
Image Terracotta(uint32_t seed) {
    const int n = 256;
    Image img(n, n, Hex(0x5a4a3c));
    Mask height(n, n);
    Rng rng(seed);
    // Square tiles with small dark inserts at the corners.
    const int count = 4;
    float cell = float(n) / count;
    for (int j = 0; j < count; ++j)
        for (int i = 0; i < count; ++i) {
            float x0 = float(i) * cell + 2, y0 = float(j) * cell + 2;
            Rgb c = Jitter(Mix(Hex(0xa0522d), Hex(0xc07040), rng.Uniform()), rng, 0.08f);
            Sdf s = Subtract(RoundRect(x0, y0, x0 + cell - 4, y0 + cell - 4, 3.f),
                             Union(Circle(x0 - 2, y0 - 2, 11), Circle(x0 + cell - 2, y0 - 2, 11)));
            Box b{x0, y0, x0 + cell - 4, y0 + cell - 4};
            FillShape(img, s, b, c, 1.f, true);
            FillShapeMask(height, s, b, 1.f, true);
        }
    // The inserts need a loop of their own after the tiles, because a diamond reaches into the
    // tiles around its crossing and a later tile would paint over it. Those in row or column 0 are
    // centred on the picture's edge.
    for (int j = 0; j < count; ++j)
        for (int i = 0; i < count; ++i) {
            float cx = float(i) * cell, cy = float(j) * cell;
            Sdf d = Polygon({{cx, cy - 8}, {cx + 8, cy}, {cx, cy + 8}, {cx - 8, cy}});
            // The diamond's tips lie 8 pixels from the crossing, so a box radius of 9 leaves a
            // pixel for the soft edge.
            FillShape(img, d, BoundsOfCircle(cx, cy, 9), Hex(0x2c3e50), 1.f, true);
            FillShapeMask(height, d, BoundsOfCircle(cx, cy, 9), 0.9f, true);
        }
    GaussianBlur(height, 1.2f, true);
    Mask grain = FbmField(n, n, seed + 1, 16, 16, 5);
    MultiplyBy(img, grain, 0.8f, 1.15f);
    ApplyRelief(img, height, 2.5f, true);
    return img;
}

// Wood grain along x (boards lie horizontally); `boards` planks over the height.
Image Wood(uint32_t seed, Rgb light, Rgb dark, int boards, float ringScale, bool vertical) {
    const int n = 256;
    Image img(n, n);
    Mask warp = FbmField(n, n, seed, 2, 8, 4);
    Mask fine = FbmField(n, n, seed + 1, 2, 64, 3);
    Rng rng(seed + 2);
    // Each board gets its own ring offset and tone, so neighbouring planks look cut from different
    // wood. The count must be at least 1, as it sizes these tables and divides the height below.
    std::vector<float> boardShift(static_cast<size_t>(boards), 0.f), boardTone(static_cast<size_t>(boards), 0.f);
    for (int b = 0; b < boards; ++b) {
        boardShift[size_t(b)] = rng.Range(0, 10);
        boardTone[size_t(b)] = rng.Range(-0.08f, 0.08f);
    }
    float bh = float(n) / float(boards);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // From here u runs along the boards and v across them, so the board arithmetic is the
            // same for both orientations.
            int u = vertical ? y : x, v = vertical ? x : y;
            // The minimum keeps the index inside the tables should the division round up at the
            // far edge. With four boards, v = 200 gives board 3 and leaves 8 pixels across it.
            int b = std::min(boards - 1, int(float(v) / bh));
            float across = float(v) - float(b) * bh;
            float w = warp.at(vertical ? x : u, vertical ? u : v);
            // A sawtooth across the board makes the rings: ringScale is their number per board,
            // and the warp noise bends them by up to three ring widths. Only the fraction of
            // boardShift has an effect, because whole turns vanish in Fract.
            float rings = Fract((across / bh) * ringScale + w * 3.f + boardShift[size_t(b)]);
            float streak = fine.at(vertical ? x : u, vertical ? u : v);
            // Each ring darkens smoothly and then jumps back to light where the sawtooth restarts,
            // which gives it one soft and one sharp side. The fine streaks supply the other 30 %.
            float t = SmoothStep(0.3f, 0.9f, rings) * 0.7f + streak * 0.3f;
            Rgb c = Mix(light, dark, t) * (1.f + boardTone[size_t(b)]);
            float edge = std::min(across, bh - across);
            if (boards > 1 && edge < 1.5f) c = c * 0.55f;
            img.at(x, y) = c;
        }
    return img;
}

// The wood is taken by value and the changed copy returned. A raised inner rectangle, blurred by
// half the inset, becomes a slope as broad as the frame allows: an inset of 14 blurs by 7. The
// dark border follows the relief, so it is not shaded by it.
Image BevelPanel(Image wood, int inset) {
    Mask h(wood.w, wood.h);
    FillShapeMask(h, RoundRect(float(inset), float(inset), float(wood.w - inset), float(wood.h - inset), 4),
                  {0, 0, float(wood.w), float(wood.h)});
    GaussianBlur(h, float(inset) * 0.5f, false);
    ApplyRelief(wood, h, 6.f, false);
    // Dark edge lines frame the panel like a box board.
    for (int y = 0; y < wood.h; ++y)
        for (int x = 0; x < wood.w; ++x)
            if (x < 2 || y < 2 || x >= wood.w - 2 || y >= wood.h - 2) wood.at(x, y) = wood.at(x, y) * 0.5f;
    return wood;
}

// Stretched noise lays down hair running along y, broader clumps vary its tone, and separate
// strokes on top give single hairs. It uses seed to seed + 2, and HsvBands carries on from seed +
// 3.
Image Fur(uint32_t seed, Rgb dark, Rgb light, int n) {
    Image img(n, n);
    Mask strands = FbmField(n, n, seed, 48, 6, 4, 0.55f);
    Mask clumps = FbmField(n, n, seed + 1, 6, 6, 4);
    for (size_t i = 0; i < img.px.size(); ++i) {
        // Raises the contrast around the middle: 0.5 stays 0.5, while noise below about 0.08 or
        // above 0.92 is cut off at 0 or 1.
        float t = Clamp01(strands.v[i] * 1.2f - 0.1f) * 0.7f + clumps.v[i] * 0.3f;
        img.px[i] = Mix(dark, light, t);
    }
    Rng rng(seed + 2);
    // The number of strokes grows with the side and not the area: 1536 for 256 pixels. A larger
    // texture would therefore look sparser unless this is scaled as well.
    for (int i = 0; i < n * 6; ++i) {
        float x = rng.Range(0, float(n)), y = rng.Range(0, float(n));
        float len = rng.Range(6, 14);
        // These hairs hang down, with y growing downwards, and lean by no more than 0.25 radians.
        // That is why the box below leaves a single pixel above the start point but the full
        // length under it.
        float a = kPi / 2 + rng.Range(-0.25f, 0.25f);
        // Both stroke colours lie outside the range from dark to light used underneath, so the
        // hairs stand out even where the base is at its limit.
        Rgb c = rng.Uniform() < 0.5f ? dark * 0.7f : light * 1.15f;
        FillShape(img, Segment(x, y, x + std::cos(a) * len, y + std::sin(a) * len, 0.8f),
                  {x - len, y - 1, x + len, y + len + 1}, c, 0.35f, true);
    }
    return img;
}

Image HsvBands(int n, uint32_t seed) {
    // Chance-level fur: glittering rainbow bands that repeat over the height (scrolls in v).
    Image fur = Fur(seed, Hex(0x301040), Hex(0xb070d0), n);
    Image img(n, n);
    for (int y = 0; y < n; ++y) {
        float h = float(y) / float(n);
        // Three cosines about a third of a turn apart run through one full period over the height,
        // so the last row leads back into the first. At h = 0 red is 1 while green and blue are
        // both near 0.26.
        Rgb rainbow{0.5f + 0.5f * std::cos(2 * kPi * (h + 0.0f)), 0.5f + 0.5f * std::cos(2 * kPi * (h + 0.33f)),
                    0.5f + 0.5f * std::cos(2 * kPi * (h + 0.67f))};
        // The rainbow is scaled by the fur's brightness, which keeps the hairs visible inside the
        // coloured bands.
        for (int x = 0; x < n; ++x) img.at(x, y) = fur.at(x, y) * 0.6f + rainbow * (Luma(fur.at(x, y)) * 0.9f);
    }
    Rng rng(seed + 3);
    for (int i = 0; i < 70; ++i) {
        float x = rng.Range(0, float(n)), y = rng.Range(0, float(n));
        FillShape(img, Star(x, y, 4.5f, 1.2f, 4), BoundsOfCircle(x, y, 6), Hex(0xfffbe0), 0.9f, true);
    }
    return img;
}

// Lights a square as if it were a small glowing or unlit lamp, with the highlight up and left of
// the middle, at 35 % across and 30 % down.
Image LampColour(Rgb c, bool bright) {
    const int n = 64;
    Image img(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (float(x) + 0.5f) / n - 0.35f, dy = (float(y) + 0.5f) / n - 0.3f;
            float d = std::sqrt(dx * dx + dy * dy);
            // A lit lamp runs from 1.6 at the highlight down towards 1.0, an unlit one from 1.1
            // towards 0.6. The smaller exponent spreads the unlit sheen wider.
            float k = bright ? 1.0f + 0.6f * std::exp(-d * d * 18.f) : 0.6f + 0.5f * std::exp(-d * d * 10.f);
            Rgb p = c * k;
            // A narrow white core is added to lit lamps only. Since it is added and not
            // multiplied, a pure red lamp also turns paler there. Values can go above 1 at this
            // point.
            if (bright) p = p + Rgb{1, 1, 1} * (0.35f * std::exp(-d * d * 60.f));
            img.at(x, y) = p;
        }
    return img;
}

// ---------- sphere maps ----------

Rgb GardenEnvironment(float dx, float dy, float dz) {
    // Scales the direction to unit length, because the tests on dy and the sun's dot product below
    // need it. A zero vector would divide by zero.
    float len = std::sqrt(dx * dx + dy * dy + dz * dz);
    dx /= len;
    dy /= len;
    dz /= len;
    float az = std::atan2(dx, -dz);
    if (dy > 0) {
        // The power of 0.6 brings the deep blue down towards the horizon: at dy = 0.3 the blend is
        // already 0.49.
        Rgb sky = Mix(Hex(0xcfe6f7), Hex(0x3d7cc9), std::pow(dy, 0.6f));
        float cloud = Fbm(az * 2.f + 10.f, dy * 6.f, 501, 4);
        // Clouds fade with height through the factor 1 - dy and are gone straight overhead.
        sky = Mix(sky, Hex(0xffffff), SmoothStep(0.55f, 0.75f, cloud) * (1 - dy));
        // The constants form a direction of almost unit length, so this is the cosine of the angle
        // to the sun. The power of 60 keeps the disc small: 10 degrees away it is down to about
        // 0.4.
        float sun = std::max(0.f, dx * -0.4f + dy * 0.8f + dz * -0.45f);
        sky = sky + Rgb{1, 0.95f, 0.8f} * std::pow(sun, 60.f);
        float hill = 0.08f + 0.07f * Fbm(az * 1.5f + 3.f, 0.5f, 502, 3);
        // Hills replace the sky after clouds and sun are added, so neither shows through them.
        // Inside the branch dy / hill is between 0 and 1 and lightens the hill towards its crest.
        if (dy < hill) sky = Mix(Hex(0x2e5e2a), Hex(0x3f7a34), dy / hill);
        return sky;
    }
    float grass = Fbm(dx * 8.f, dz * 8.f, 503, 3);
    // Grass is darkest at the horizon, at 0.6, and reaches full brightness once dy falls to a
    // third below it.
    return Mix(Hex(0x3a6b22), Hex(0x5f9a36), grass) * (0.6f + 0.4f * std::min(1.f, -dy * 3.f));
}

// For each pixel inside the circle, finds the normal of a ball seen from the front and asks env
// what is seen in the mirrored direction. Pixels outside the circle keep the outside colour.
Image SphereMap(int n, const std::function<Rgb(float, float, float)>& env, Rgb outside) {
    Image img(n, n, outside);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Maps pixel centres to -1..1, with t turned over because row 0 is the top of the
            // ball.
            float s = (float(x) + 0.5f) / float(n) * 2 - 1, t = 1 - (float(y) + 0.5f) / float(n) * 2;
            float rr = s * s + t * t;
            // Skips the corners; beyond the circle the square root below would get a negative
            // number.
            if (rr >= 1.f) continue;
            // In the middle nz is 1 and the ball mirrors straight back along +z. At a radius of
            // about 0.71 the reflected z is 0, and further out the reflection points away behind
            // the ball.
            float nz = std::sqrt(1 - rr);
            // Reflect the view ray (0, 0, -1) about the normal (s, t, nz).
            Rgb c = env(2 * nz * s, 2 * nz * t, 2 * nz * nz - 1);
            // The edges are passed high first so that the weight falls outwards. The last 4 % of
            // the radius blends into the outside colour, which avoids a jagged rim.
            float edge = SmoothStep(1.f, 0.96f, std::sqrt(rr));
            img.at(x, y) = Mix(outside, c, edge);
        }
    return img;
}

// ---------- effects ----------

// A shadow darkens what lies under it by its colour: the centre stays at 70 %, so the ground
// still shows through the middle of the shadow instead of going black.
Image Blob(int n, float radius, float power) {
    Image img(n, n);
    RadialGradient(img, float(n) / 2, float(n) / 2, float(n) * radius, {0.7f, 0.7f, 0.7f}, {0, 0, 0}, power);
    // Forces the outermost pixels to exact black, which means no darkening. If the texture is
    // clamped at its edge, a remaining tint there would be dragged out into streaks.
    for (int i = 0; i < n; ++i) {
        img.at(i, 0) = img.at(i, n - 1) = img.at(0, i) = img.at(n - 1, i) = {0, 0, 0};
    }
    return img;
}

// A round puff with a ragged outline on black, so that adding it to the scene leaves its
// surroundings unchanged.
Image Smoke() {
    const int n = 128;
    Image img(n, n);
    Mask puff = FbmField(n, n, 601, 4, 4, 5);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (float(x) + 0.5f) / n - 0.5f, dy = (float(y) + 0.5f) / n - 0.5f;
            float d = std::sqrt(dx * dx + dy * dy) * 2;
            // The same noise sets how far the puff reaches: the value hits 0 at d = 1.25 where the
            // noise is 0 and at 0.71 where it is 1. The middle of a side is d = 1, so thin spots
            // may touch the border, which the last loop blackens.
            float v = Clamp01(1.f - d * (0.8f + 0.6f * puff.at(x, y)));
            // The factor can reach 1.2, hence the second clamp when the colour is set.
            v = std::pow(v, 1.3f) * (0.6f + 0.6f * puff.at(x, y));
            // Dust, not steam: fifteen puffs are added onto the sky, and a light puff burnt out to
            // white there. The centre comes to about 80.
            img.at(x, y) = Rgb{0.36f, 0.32f, 0.26f} * Clamp01(v);
        }
    for (int i = 0; i < n; ++i) img.at(i, 0) = img.at(i, n - 1) = img.at(0, i) = img.at(n - 1, i) = {0, 0, 0};
    return img;
}

// Builds a sparkle on black in three layers: a round glow, the rays, and the star itself, which
// covers the point where the rays cross.
Image StarPicture(Rgb core, Rgb glow) {
    const int n = 128;
    Image img(n, n);
    float c = n / 2.f;
    RadialGradient(img, c, c, n * 0.42f, glow * 0.55f, {0, 0, 0}, 0.6f);
    // Soft rays.
    for (int k = 0; k < 4; ++k) {
        float a = float(k) * kPi / 4;
        FillShape(img,
                  Segment(c - std::cos(a) * 40, c - std::sin(a) * 40, c + std::cos(a) * 40, c + std::sin(a) * 40, 2.f),
                  BoundsOfCircle(c, c, 42), glow, 0.35f);
    }
    // The distance is divided by the outer radius of 26, so the star goes from near white in the
    // middle to the full core colour just before its tips.
    ShadeShape(img, Star(c, c, 26, 11, 5), BoundsOfCircle(c, c, 27), [&](float x, float y) {
        float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / 26.f;
        return Mix(Rgb{1, 1, 0.95f}, core, SmoothStep(0.05f, 0.9f, d));
    });
    for (int i = 0; i < n; ++i) img.at(i, 0) = img.at(i, n - 1) = img.at(0, i) = img.at(n - 1, i) = {0, 0, 0};
    return img;
}

// ---------- helper costume and props ----------

Image Fabric(uint32_t seed, Rgb base, int n, float weave) {
    Image img(n, n);
    Mask folds = FbmField(n, n, seed, 4, 4, 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float tw = ((x + y) % 4 < 2) ? 1.f : 0.f;  // twill diagonal
            // The threads differ from the mean by half of `weave` either way, so 0.12 gives plus
            // or minus 6 %. The diagonal repeats every 4 pixels, so n has to be a multiple of 4
            // for the pattern to meet at the edges.
            float k = 0.75f + 0.45f * folds.at(x, y) + (tw - 0.5f) * weave;
            img.at(x, y) = base * k;
        }
    return img;
}

// Works on a copy of the cloth and sets a gold diamond in each cell with a dot at the cell
// corners. The cell size must be positive or the loops never end, and must divide both sides for
// the pattern to tile: 32 on 256 gives 8 by 8 motifs.
Image Brocade(Image img, Rgb gold, float cell) {
    for (float y = 0; y < float(img.h); y += cell)
        for (float x = 0; x < float(img.w); x += cell) {
            float cx = x + cell / 2, cy = y + cell / 2;
            Sdf d = Polygon(
                {{cx, cy - cell * 0.35f}, {cx + cell * 0.2f, cy}, {cx, cy + cell * 0.35f}, {cx - cell * 0.2f, cy}});
            FillShape(img, Subtract(d, Circle(cx, cy, cell * 0.08f)), BoundsOfCircle(cx, cy, cell / 2), gold, 0.85f,
                      true);
            // The box is a fixed 3 pixels while the dot grows with the cell, so cells larger than
            // 60 would cut it off.
            FillShape(img, Circle(x, y, cell * 0.05f), BoundsOfCircle(x, y, 3), gold, 0.85f, true);
        }
    return img;
}

Image Checks(Rgb base, Rgb line, int n, int count) {
    Image img = Fabric(771, base, n, 0.05f);
    float cell = float(n) / float(count);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float fx = std::fmod(float(x), cell), fy = std::fmod(float(y), cell);
            // Each stripe direction contributes half, so a single stripe is half line colour and a
            // crossing is full. With 32-pixel cells the limit is 5.76, which makes stripes 6
            // pixels wide.
            float a = (fx < cell * 0.18f ? 0.5f : 0.f) + (fy < cell * 0.18f ? 0.5f : 0.f);
            img.at(x, y) = Mix(img.at(x, y), line, a);
        }
    return img;
}

Image Hair() {
    const int n = 256;
    Image img(n, n);
    Mask strands = FbmField(n, n, 801, 64, 2, 4, 0.6f);
    Mask waves = FbmField(n, n, 802, 4, 4, 3);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float s = strands.at(x, y);
            // Two glossy bands over the height, bent by the waves. The bell curve is 1 in the
            // middle of a band and about 0.002 at both ends, so the jump in Fract does not show.
            float shine = std::exp(-std::pow((Fract(float(y) / n * 2 + waves.at(x, y)) - 0.5f) * 5.f, 2.f));
            Rgb c = Mix(Hex(0x3b2214), Hex(0x8a5a33), s);
            // The shine is multiplied by the strand value, so it catches on light strands and
            // leaves the gaps between them dark.
            img.at(x, y) = c + Rgb{0.25f, 0.18f, 0.1f} * (shine * s);
        }
    return img;
}

Image Skin() {
    const int n = 128;
    Image img(n, n, Hex(0xe8b99a));
    Mask m = FbmField(n, n, 811, 8, 8, 4);
    MultiplyBy(img, m, 0.92f, 1.06f);
    return img;
}

Image GoldMedal() {
    const int n = 128;
    Image img(n, n);
    img.VerticalGradient(Hex(0xe8c350), Hex(0x9c7418));
    float c = n / 2.f;
    ShadeShape(img, Circle(c, c, 56), BoundsOfCircle(c, c, 57), [&](float x, float y) {
        float k = ((x - c) + (y - c)) / 112.f;
        return Mix(Hex(0xfff0a0), Hex(0xb08020), 0.5f + k);
    });
    FillShape(img, Ring(c, c, 48, 3), BoundsOfCircle(c, c, 51), Hex(0x8a6010));
    ShadeShape(img, Star(c, c, 34, 14, 5), BoundsOfCircle(c, c, 35), [&](float x, float y) {
        // The sign of the y term is opposite to the one for the disc, so the star is shaded along
        // the other diagonal and stands out from the gold behind it.
        float k = ((x - c) - (y - c)) / 68.f;
        return Mix(Hex(0xfff6c0), Hex(0xc09030), 0.5f + k);
    });
    return img;
}

Image MetalPlate() {
    const int n = 128;
    Image img(n, n);
    // Noise with one cell along x and 64 along y stretches into the horizontal lines of brushed
    // metal.
    Mask brush = FbmField(n, n, 821, 1, 64, 3);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) img.at(x, y) = Mix(Hex(0x7d8690), Hex(0xc4ccd4), brush.at(x, y));
    Mask h(n, n);
    FillShapeMask(h, RoundRect(6, 6, n - 6, n - 6, 6), {0, 0, float(n), float(n)});
    // The rivets get a height of 1.6 against 1 for the plate, so they still rise above it after
    // the blur. They are added before it and so come out rounded.
    for (float px : {14.f, float(n) - 14.f})
        for (float py : {14.f, float(n) - 14.f}) FillShapeMask(h, Circle(px, py, 5), BoundsOfCircle(px, py, 6), 1.6f);
    GaussianBlur(h, 1.5f, false);
    ApplyRelief(img, h, 5.f, false);
    // A lightning bolt: the anti-static cure.
    Sdf bolt = Polygon({{70, 24}, {44, 68}, {62, 68}, {52, 104}, {86, 56}, {68, 56}, {80, 24}});
    // Painted after the relief, so the bolt stays an even yellow instead of taking the shading of
    // the plate.
    FillShape(img, bolt, {40, 20, 90, 108}, Hex(0xf5d400));
    return img;
}

Image Jewels() {
    const int n = 128;
    Image img(n, n);
    img.VerticalGradient(Hex(0x3a0f2a), Hex(0x1a0614));
    Rng rng(831);
    const uint32_t cols[] = {0xe0203a, 0x20b050, 0x2a60e0, 0xf0c020, 0xa030d0, 0xf8f8ff};
    for (int i = 0; i < 40; ++i) {
        float x = rng.Range(0, n), y = rng.Range(0, n), r = rng.Range(6, 13);
        // The argument has to match the number of entries in cols.
        Rgb c = Hex(cols[rng.Int(6)]);
        ShadeShape(
            img,
            Polygon({{x, y - r},
                     {x + r * 0.9f, y - r * 0.3f},
                     {x + r * 0.6f, y + r * 0.8f},
                     {x - r * 0.6f, y + r * 0.8f},
                     {x - r * 0.9f, y - r * 0.3f}}),
            BoundsOfCircle(x, y, r + 1),
            [=](float px, float py) {
                // A sawtooth along a slanted direction makes bright bands with sharp breaks that
                // read as facets. They repeat about every 5.6 pixels across, with brightness from
                // 0.6 to 1.3.
                float f = Fract((px - x) * 0.18f + (py - y) * 0.11f);
                return c * (0.6f + 0.7f * f);
            },
            1.f, true);
        FillShape(img, Circle(x - r * 0.3f, y - r * 0.35f, r * 0.18f), BoundsOfCircle(x, y, r), {1, 1, 1}, 0.9f, true);
    }
    // A gold chain across the pile.
    for (int k = 0; k < 18; ++k) {
        // Dividing by 17 makes the 18 links span both ends, x = 0 and x = 128. The sine is 0 at
        // either end, so the chain joins up when the texture repeats. Links are 7.5 pixels apart
        // sideways.
        float t = float(k) / 17.f;
        float x = t * n, y = n * 0.5f + std::sin(t * 2 * kPi) * 30.f;
        FillShape(img, Ring(x, y, 4, 2), BoundsOfCircle(x, y, 6), Hex(0xe8b830), 1.f, true);
    }
    return img;
}

Image Dollar() {
    const int n = 128;
    const Fonts& f = SystemFonts();
    Image img(n, n);
    img.VerticalGradient(Hex(0xf2d060), Hex(0xa87a18));
    float c = n / 2.f;
    ShadeShape(img, Circle(c, c, 58), BoundsOfCircle(c, c, 59), [&](float x, float y) {
        return Mix(Hex(0xfff2a8), Hex(0xc09028), Clamp01(((x + y) / n) - 0.5f + 0.5f));
    });
    FillShape(img, Ring(c, c, 52, 3), BoundsOfCircle(c, c, 55), Hex(0x8a6410));
    DrawTextShadowed(img, f.serifBold, "$", 92, c, c + 32, Hex(0x2f7d32), Hex(0x6a4a08), 2.f, Align::Centre);
    return img;
}

// Shapes a bevelled plate on a pure black background that serves as the transparent key, then adds
// the socket, four bolts and a green strip. The `right` flag only chooses where the strip goes.
Image LampPlate(bool right) {
    const int n = 256;
    Image img(n, n);
    Mask h(n, n);
    Sdf plate = RoundRect(20, 20, n - 20, n - 20, 30);
    Image body(n, n);
    body.VerticalGradient(Hex(0x5a6a80), Hex(0x26303e));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The shape is called directly as a signed distance, negative inside. That gives an
            // all-or-nothing outline and also provides the depth for the bevel on the next lines.
            float d = plate(float(x) + 0.5f, float(y) + 0.5f);
            if (d > 0) continue;  // hard edge: nearest-filtered black key
            // The height climbs over the first 14 pixels from the edge and is level further in, so
            // no blur is needed: 7 pixels in, it is one half.
            h.at(x, y) = SmoothStep(0, 14, -d);
            img.at(x, y) = body.at(x, y);
        }
    ApplyRelief(img, h, 8.f, false);
    // Socket ring where the lamp sits and four bolts.
    FillShape(img, Ring(128, 128, 62, 10), BoundsOfCircle(128, 128, 70), Hex(0x9aa8b8));
    FillShape(img, Circle(128, 128, 54), BoundsOfCircle(128, 128, 55), Hex(0x141a22));
    // The strip sits at x = 44 when right is true and at x = 212 otherwise, in the column of two
    // bolts and between them.
    float bx = right ? 44.f : float(n) - 44.f;
    for (float y : {44.f, float(n) - 44.f})
        for (float x : {44.f, float(n) - 44.f}) {
            FillShape(img, Circle(x, y, 9), BoundsOfCircle(x, y, 10), Hex(0xb8c4d0));
            FillShape(img, Segment(x - 5, y, x + 5, y, 2), BoundsOfCircle(x, y, 6), Hex(0x505a66));
        }
    FillShape(img, RoundRect(bx - 6, 110, bx + 6, 146, 3), {bx - 7, 109, bx + 7, 147}, Hex(0x40e060));
    // Keep the plate off pure black so only the background is keyed out.
    for (auto& p : img.px)
        if (p.r + p.g + p.b > 0) p = {std::max(p.r, 2 / 255.f), std::max(p.g, 2 / 255.f), std::max(p.b, 2 / 255.f)};
    return img;
}

// ---------- backdrop panoramas ----------

float Ridge(float x, uint32_t seed, float base, float amp, float scale) {
    // Returns the row of the skyline at x. Rows count down, so the noise is subtracted to lift the
    // crest above `base`. The second noise coordinate is constant, which makes the line depend on
    // x alone.
    return base - amp * Fbm(x / scale, 0.5f, seed, 5);
}

void Tree(Image& img, float x, float ground, float size, Rgb leaf, Rgb trunk, uint32_t seed) {
    // `ground` is the row of the tree's foot. The crown is centred 1.05 sizes above it and can end
    // almost 1.8 sizes up, so `size` is less than the full height. The trunk goes first so that
    // the leaves cover its top.
    FillShape(img, RoundRect(x - size * 0.08f, ground - size * 0.9f, x + size * 0.08f, ground, 2),
              {x - size, ground - size, x + size, ground}, trunk);
    // The crown has its own generator, so its nine blobs use up none of the caller's random
    // numbers.
    Rng rng(seed);
    for (int i = 0; i < 9; ++i) {
        float a = rng.Range(0, 2 * kPi), r = rng.Range(0, size * 0.35f);
        float cx = x + std::cos(a) * r, cy = ground - size * 1.05f + std::sin(a) * r * 0.8f;
        float rad = size * rng.Range(0.3f, 0.45f);
        ShadeShape(img, Circle(cx, cy, rad), BoundsOfCircle(cx, cy, rad + 1), [&](float px, float py) {
            // Each blob is lit from the upper left, from 1.1 down to 0.7, with 0.9 at its centre.
            // The clamp holds those limits.
            float k = 1.1f - 0.4f * Clamp01(((px - cx) + (py - cy)) / (2 * rad) + 0.5f);
            return leaf * k;
        });
    }
}

// Three triangles widen towards the ground over a short trunk, 4 pixels across, that shows beneath
// them.
void Pine(Image& img, float x, float ground, float size, Rgb leaf) {
    FillShape(img, RoundRect(x - 2, ground - size * 0.3f, x + 2, ground, 1), {x - 3, ground - size, x + 3, ground},
              Hex(0x3a2616));
    for (int k = 0; k < 3; ++k) {
        // Tier tops lie at 1, 0.78 and 0.56 of the size and their bases at 0.45, 0.30 and 0.15.
        // Each tier thus starts inside the one above it, and being drawn later and lighter, it
        // stays distinct.
        float top = ground - size * (1.f - 0.22f * float(k)), bot = ground - size * (0.45f - 0.15f * float(k));
        float half = size * (0.18f + 0.08f * float(k));
        FillShape(img, Polygon({{x, top}, {x + half, bot}, {x - half, bot}}), {x - half, top, x + half, bot},
                  leaf * (0.85f + 0.1f * float(k)));
    }
}

// Paints back to front: sky, clouds, hills, trees, lawn, then fence or hedge, each layer covering
// the last, so the order of the blocks matters. Set 1 is a day scene; another value gives the
// evening one. The width is four 256-pixel panels, which MakePictures cuts apart.
Image Panorama(int set) {
    const int W = 1024, H = 256;
    Image img(W, H);
    Rng rng(900 + uint32_t(set));
    const float horizon = 150;  // t ~ 0.41
    if (set == 1) {
        img.VerticalGradient(Hex(0x3f7fd0), Hex(0xcfe8f8));
    } else {
        for (int y = 0; y < H; ++y) {
            // t is 1 at the horizon, and the warmest tone comes at 0.6, which is row 90. It
            // exceeds 1 further down, where hills and lawn are painted later.
            float t = float(y) / horizon;
            Rgb c = t < 0.6f ? Mix(Hex(0x4a5fa8), Hex(0xe89a6a), t / 0.6f)
                             : Mix(Hex(0xe89a6a), Hex(0xf8d890), (t - 0.6f) / 0.4f);
            for (int x = 0; x < W; ++x) img.at(x, y) = c;
        }
        // Low evening sun over panel C.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                float dx = float(x) - 560, dy = float(y) - 120;
                float d = std::sqrt(dx * dx + dy * dy);
                // The glow is half strength at the sun and drops to about 0.18 at 60 pixels. It is
                // added before the clouds and hills, which can then cover it.
                img.at(x, y) = img.at(x, y) + Rgb{1.f, 0.8f, 0.5f} * (0.5f * std::exp(-d / 60.f));
            }
        FillShape(img, Circle(560, 120, 18), BoundsOfCircle(560, 120, 19), Hex(0xfff4d0));
    }
    // Clouds.
    for (int y = 0; y < int(horizon); ++y)
        for (int x = 0; x < W; ++x) {
            float c = Fbm(float(x) / 90.f, float(y) / 30.f, 910 + uint32_t(set), 5);
            // Clouds thin out towards the horizon. The loop stops there, so the factor never turns
            // negative.
            float a = SmoothStep(0.55f, 0.72f, c) * (1.f - float(y) / horizon) * 0.9f;
            Rgb cc = set == 1 ? Rgb{1, 1, 1} : Hex(0xf8c8b0);
            img.at(x, y) = Mix(img.at(x, y), cc, a);
        }
    // Far hills, near hills.
    Rgb far = set == 1 ? Hex(0x7f9fb8) : Hex(0x8a6a8a);
    Rgb mid = set == 1 ? Hex(0x4f8a3c) : Hex(0x4a5a38);
    Rgb near = set == 1 ? Hex(0x3e7a2e) : Hex(0x3a4a26);
    for (int x = 0; x < W; ++x) {
        float f = Ridge(float(x), 920 + uint32_t(set), horizon - 6, 55, 160);
        float m = Ridge(float(x), 930 + uint32_t(set), horizon + 12, 40, 110);
        for (int y = 0; y < H; ++y) {
            // The far hills let 15 % of the sky through, which reads as haze. The near hills on
            // the next line are opaque and replace them wherever both apply.
            if (float(y) > f) img.at(x, y) = Mix(far, img.at(x, y), 0.15f);
            if (float(y) > m) img.at(x, y) = mid * (0.85f + 0.2f * Fbm(float(x) / 20.f, float(y) / 20.f, 940, 3));
        }
    }
    // Tree line.
    for (int i = 0; i < 46; ++i) {
        // Trees stand about 22 pixels apart and shift by up to 8, so the row looks irregular but
        // stays in order from left to right.
        float x = float(i) * (W / 46.f) + rng.Range(-8, 8);
        float ground = horizon + 24 + rng.Range(-6, 6);
        float size = rng.Range(20, 50);
        if (rng.Uniform() < 0.22f) continue;  // gaps let the hills show through
        if (set == 1) {
            Tree(img, x, ground, size, Mix(Hex(0x2e6b2a), Hex(0x4c8c34), rng.Uniform()), Hex(0x4a3220),
                 950 + uint32_t(i));
        } else if (rng.Uniform() < 0.6f) {
            Pine(img, x, ground, size * 1.4f, Mix(Hex(0x1e3a22), Hex(0x2f5030), rng.Uniform()));
        } else {
            Tree(img, x, ground, size, Mix(Hex(0x5a6a2a), Hex(0x8a7a30), rng.Uniform()), Hex(0x3a2616),
                 960 + uint32_t(i));
        }
    }
    // Near lawn with stripes, then a fence (set 1) or a hedge with flowers (set 2).
    const float lawnTop = horizon + 26;
    // The lawn starts at row 176 and is painted after the trees, so it hides the foot of any tree
    // that stands lower than that.
    for (int y = int(lawnTop); y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Adding 0.6 of the row slants the mowing stripes. They are 48 pixels wide along x,
            // and alternate ones are 8 % darker.
            float stripe = (int((float(x) + float(y) * 0.6f) / 48.f) % 2) ? 1.f : 0.92f;
            float g = Fbm(float(x) / 14.f, float(y) / 6.f, 970 + uint32_t(set), 3);
            // The last factor brightens the grass towards the viewer, by about 26 % in the bottom
            // row.
            img.at(x, y) = near * (stripe * (0.85f + 0.3f * g)) * (1.f + (float(y) - lawnTop) / 300.f);
        }
    if (set == 1) {
        const float top = lawnTop + 4, bot = lawnTop + 40;
        FillShape(img, RoundRect(0, top + 8, W, top + 13, 1), {0, top, float(W), top + 14}, Hex(0xd8cbb0));
        FillShape(img, RoundRect(0, top + 24, W, top + 29, 1), {0, top, float(W), top + 30}, Hex(0xd8cbb0));
        // The pickets follow the two rails and so stand in front of them. Each is 8 pixels wide in
        // a step of 22, leaving gaps of 14.
        for (float x = 6; x < W; x += 22) {
            FillShape(img, Polygon({{x, top + 4}, {x + 4, top}, {x + 8, top + 4}, {x + 8, bot}, {x, bot}}),
                      {x - 1, top - 1, x + 9, bot + 1}, Hex(0xf0e8d8));
            FillShape(img, Segment(x + 7, top + 4, x + 7, bot, 1.2f), {x, top, x + 9, bot}, Hex(0xb0a48c));
        }
    } else {
        const float top = lawnTop + 2;
        // Starts and ends 10 pixels outside the picture so the hedge has no gap at either side.
        // The radius is at least the step of 9, so neighbouring circles overlap.
        for (float x = -10; x < W + 10; x += 9) {
            float r = rng.Range(9, 14);
            FillShape(img, Circle(x, top + 14, r), BoundsOfCircle(x, top + 14, r + 1),
                      Mix(Hex(0x1f4a1c), Hex(0x336a26), rng.Uniform()));
        }
        const uint32_t flowers[] = {0xe04060, 0xf0d040, 0xf8f0f0, 0xb060e0};
        for (int i = 0; i < 160; ++i) {
            float x = rng.Range(0, W), y = rng.Range(top + 2, top + 26);
            FillShape(img, Circle(x, y, 1.8f), BoundsOfCircle(x, y, 3), Hex(flowers[rng.Int(4)]));
        }
    }
    return img;
}

}  // namespace

// Writes the whole texture set, one painter per picture with fixed seeds and colours. Most
// pictures do not depend on each other; exceptions are the panorama panels, the two chest sides
// and the emboss pair, which share a source.
void MakePictures(Output& out) {
    // Helper costume.
    SaveBmp(out, "Data/brownhair.bmp", Hair());
    // This and the other costume and plate files ending in .raw go through SaveBmp just like the
    // .bmp ones. Data/lightbasel.raw is the one written with EncodeRawRgb.
    SaveBmp(out, "Data/redsuit.raw", Fabric(701, Hex(0xb01820), 256, 0.12f));
    SaveBmp(out, "Data/femskin.bmp", Skin());
    SaveBmp(out, "Data/prince2.raw", Brocade(Fabric(711, Hex(0x243c8c), 256, 0.1f), Hex(0xe0b840), 32));
    SaveBmp(out, "Data/lung.bmp", Checks(Hex(0xe8eef4), Hex(0x6f8fc0), 256, 8));
    SaveBmp(out, "Data/legs.bmp", Fabric(721, Hex(0x34486a), 256, 0.18f));
    SaveBmp(out, "Data/medalgold.bmp", GoldMedal());
    SaveBmp(out, "Data/mechpl.raw", MetalPlate());

    // Walls and floors.
    SaveBmp(out, "Data/brick.bmp", Bricks(101, Hex(0xa8432c), Hex(0xb8ad9c), 8, 4, 0.3f));
    SaveBmp(out, "Data/brickd.bmp", Bricks(102, Hex(0x6e2a1e), Hex(0x7a7266), 8, 4, 0.3f));
    SaveBmp(out, "Data/brickbrwn.bmp", Bricks(103, Hex(0x8a5a34), Hex(0xc0b49c), 8, 4, 0.2f));
    SaveBmp(out, "Data/brickbrwndk.bmp", Bricks(104, Hex(0x5a3820), Hex(0x7a6e5c), 8, 4, 0.2f));
    // The outside colour equals the dark grass tone in GardenEnvironment, so the ball's rim fades
    // into a colour that already occurs in the map.
    SaveBmp(out, "Data/lake.bmp", SphereMap(256, GardenEnvironment, Hex(0x3a6b22)));
    for (int set = 1; set <= 2; ++set) {
        // One wide picture is painted and then cut, so hills, clouds and fence run on across the
        // panel borders. Panel i takes columns i * 256 to i * 256 + 255.
        Image pano = Panorama(set);
        const char* panel = "ABCD";
        for (int i = 0; i < 4; ++i)
            SaveBmp(out, "Data/back" + std::to_string(set) + panel[i] + ".bmp", Crop(pano, i * 256, 0, 256, 256));
    }
    SaveBmp(out, "Data/lightwoods.bmp", Wood(201, Hex(0xe2c08a), Hex(0xb08850), 4, 3.f, false));
    SaveBmp(out, "Data/lightwoodsdark.bmp", Wood(202, Hex(0x9a6a3a), Hex(0x5e3a1c), 4, 3.f, false));
    SaveBmp(out, "Data/lightwoodsmed.bmp", Wood(203, Hex(0xc89a60), Hex(0x8a5e30), 4, 3.f, false));
    // One board means no seam lines, and the last argument turns the rings to run up the pole.
    SaveBmp(out, "Data/woodpole.bmp", Wood(204, Hex(0xa07040), Hex(0x5a3a1c), 1, 5.f, true));
    SaveBmp(out, "Data/lawnA.bmp", Lawn());
    SaveBmp(out, "Data/stratum01.bmp",
            Strata(401, {{40, Hex(0x5a3a20), 0.3f},
                         {28, Hex(0x8a6238), 0.6f},
                         {18, Hex(0x3c2816), 0.1f},
                         {34, Hex(0xa0784a), 0.8f},
                         {24, Hex(0x6a4a2c), 0.3f}}));
    SaveBmp(out, "Data/floor01.bmp", Flagstones(501, Hex(0x9c968a), Hex(0x3c3832), 4));
    SaveBmp(out, "Data/floor02.bmp", Terracotta(502));
    SaveBmp(out, "Data/stratum02.bmp",
            Strata(402, {{30, Hex(0x8c4a2a), 0.2f},
                         {22, Hex(0x6e6a64), 0.9f},
                         {36, Hex(0xb06a3a), 0.3f},
                         {16, Hex(0x4a3020), 0.1f},
                         {26, Hex(0x9a8a70), 0.7f}}));
    SaveBmp(out, "Data/stratum03.bmp",
            Strata(403, {{24, Hex(0x3a2a1e), 0.4f},
                         {30, Hex(0x4e4a44), 1.0f},
                         {20, Hex(0x2a2018), 0.2f},
                         {36, Hex(0x5c4630), 0.6f}}));
    SaveBmp(out, "Data/spectex.bmp",
            SphereMap(128,
                      [](float x, float y, float z) {
                          // The highlight's direction has almost unit length. Directions facing
                          // away must be cut to 0, because the even powers below would turn
                          // negative values positive and light the opposite side too.
                          float d = std::max(0.f, x * -0.45f + y * 0.7f + z * 0.55f);
                          // A tight spot plus a faint wide sheen at a quarter of its strength.
                          float v = std::pow(d, 30.f) + 0.25f * std::pow(d, 4.f);
                          return Rgb{v, v, v * 0.95f};
                      },
                      {0, 0, 0}));
    SaveBmp(out, "Data/shadowinv.bmp", Blob(128, 0.48f, 1.6f));
    SaveBmp(out, "Data/shadowinv2.bmp", Blob(128, 0.49f, 0.9f));
    // Texture name 0: plain white with alpha 0, so decal draws show the material colour.
    out.Save("Data/temnes.tga", EncodeTga32(Image(64, 64, {1, 1, 1}), 0));
    SaveBmp(out, "Data/StarpartiY.bmp", StarPicture(Hex(0xffc400), Hex(0xffe070)));
    SaveBmp(out, "Data/StarpartiR.bmp", StarPicture(Hex(0xe01810), Hex(0xff6040)));
    SaveBmp(out, "Data/ratbrown.bmp", Fur(601, Hex(0x2a1d16), Hex(0x6e5646), 256));
    SaveBmp(out, "Data/ratbrowmpr.bmp", HsvBands(256, 611));

    // Eye: a glossy dark bead with a bright catch-light.
    Image eye(128, 128, Hex(0xeeeae4));
    ShadeShape(eye, Circle(64, 64, 46), BoundsOfCircle(64, 64, 47), [](float x, float y) {
        return Mix(Hex(0x4a2a18), Hex(0x120806), Clamp01(std::hypot(x - 64, y - 64) / 46));
    });
    FillShape(eye, Circle(64, 64, 22), BoundsOfCircle(64, 64, 23), Hex(0x050505));
    // The catch-light lies about 21 pixels from the centre, across the rim of the 22-pixel pupil,
    // so it has to be drawn after both dark discs.
    FillShape(eye, Circle(50, 48, 10), BoundsOfCircle(50, 48, 11), {1, 1, 1});
    FillShape(eye, Circle(78, 80, 4), BoundsOfCircle(78, 80, 5), {1, 1, 1}, 0.6f);
    SaveBmp(out, "Data/eyeball.bmp", eye);
    // Nose: moist pink with two nostrils.
    Image nose(128, 128);
    RadialGradient(nose, 52, 48, 90, Hex(0xf8a8b8), Hex(0xb85068), 1.2f);
    Mask bumps = FbmField(128, 128, 621, 16, 16, 3);
    MultiplyBy(nose, bumps, 0.9f, 1.08f);
    FillShape(nose, Ellipse(44, 72, 9, 13, 0.3f), BoundsOfCircle(44, 72, 14), Hex(0x4a1420));
    // Mirrors the first nostril about x = 64, with the tilt reversed.
    FillShape(nose, Ellipse(84, 72, 9, 13, -0.3f), BoundsOfCircle(84, 72, 14), Hex(0x4a1420));
    FillShape(nose, Ellipse(50, 36, 14, 7, -0.2f), BoundsOfCircle(50, 36, 15), {1, 1, 1}, 0.45f);
    SaveBmp(out, "Data/nose.bmp", nose);

    SaveBmp(out, "Data/reddark.bmp", LampColour(Hex(0x6a0e0a), false));
    SaveBmp(out, "Data/redbright.bmp", LampColour(Hex(0xff3020), true));
    SaveBmp(out, "Data/bluebright.bmp", LampColour(Hex(0x3070ff), true));
    SaveBmp(out, "Data/bluedark.bmp", LampColour(Hex(0x0c1c66), false));
    SaveBmp(out, "Data/yellowbright.bmp", LampColour(Hex(0xffd020), true));
    SaveBmp(out, "Data/yellowdark.bmp", LampColour(Hex(0x6a5008), false));
    // The hit meter: a glowing bar, greener on the left, brighter towards the full end.
    Image meter(256, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x) {
            // Brightest at 45 % of the height, like a rounded tube: v is 1 there and falls to
            // about 0.28 at the top and 0.12 at the bottom.
            float v = 1.f - std::fabs((float(y) + 0.5f) / 64.f - 0.45f) * 1.6f;
            Rgb c = Mix(Hex(0x10a020), Hex(0xc0ff40), float(x) / 255.f) * (0.45f + 0.75f * v);
            // Darkens columns 31, 63 and so on up to 255, which divides the bar into eight
            // segments.
            if (x % 32 == 31) c = c * 0.55f;  // segment marks
            meter.at(x, y) = c;
        }
    SaveBmp(out, "Data/greenbright.bmp", meter);
    SaveBmp(out, "Data/greendark.bmp", LampColour(Hex(0x0a4a12), false));
    SaveBmp(out, "Data/blkdark.bmp", LampColour(Hex(0x161618), false));
    out.Save("Data/lightbasel.raw", EncodeRawRgb(LampPlate(false)));
    SaveBmp(out, "Data/lightbaser.bmp", LampPlate(true));
    SaveBmp(out, "Data/smoke.bmp", Smoke());

    // Treasure chest, dollar medal.
    SaveBmp(out, "Data/dollar.bmp", Dollar());
    SaveBmp(out, "Data/jewery.bmp", Jewels());
    Image chest = BevelPanel(Wood(231, Hex(0xb07a40), Hex(0x6a4220), 2, 3.f, false), 14);
    // Copied before the lock is drawn, so the plain chest picture stays unchanged and both sides
    // show the same boards.
    Image lock = chest;
    FillShape(lock, RoundRect(88, 70, 168, 186, 10), {86, 68, 170, 188}, Hex(0x8a6a20));
    // The divisor 172 is the lock's width of 68 plus its height of 104, so the gradient runs
    // exactly from the upper left corner to the lower right one.
    ShadeShape(lock, RoundRect(94, 76, 162, 180, 8), {92, 74, 164, 182},
               [](float x, float y) { return Mix(Hex(0xf0d060), Hex(0xa07818), Clamp01((x - 94 + y - 76) / 172)); });
    FillShape(lock, Union(Circle(128, 118, 11), Polygon({{122, 122}, {134, 122}, {138, 152}, {118, 152}})),
              {110, 100, 146, 156}, Hex(0x1a1208));
    for (float x : {100.f, 156.f})
        for (float y : {88.f, 168.f}) FillShape(lock, Circle(x, y, 4), BoundsOfCircle(x, y, 5), Hex(0x6a5010));
    SaveBmp(out, "Data/woodwbevellock.bmp", lock);
    SaveBmp(out, "Data/woodwbevel.bmp", chest);

    // The emboss pair: a carved stone tile and its height map, the same size.
    Mask relief(128, 128);
    // The heights are layered: a slab at 0.5, then the star at 1 and the ring at 0.9 on top of it.
    FillShapeMask(relief, RoundRect(8, 8, 120, 120, 10), {0, 0, 128, 128}, 0.5f);
    FillShapeMask(relief, Star(64, 64, 40, 17, 5), BoundsOfCircle(64, 64, 41), 1.f);
    FillShapeMask(relief, Ring(64, 64, 50, 4), BoundsOfCircle(64, 64, 53), 0.9f);
    // Blurred before either use, so the height picture and the shading carved into the stone come
    // from the same slopes.
    GaussianBlur(relief, 1.5f, false);
    Image bump(128, 128);
    for (size_t i = 0; i < relief.v.size(); ++i) bump.px[i] = {relief.v[i], relief.v[i], relief.v[i]};
    Image base = Flagstones(511, Hex(0xb0a68e), Hex(0x605848), 1);
    // Flagstones returns 256 by 256. It is reduced first so that the relief below lines up with it
    // pixel by pixel.
    base = Resized(base, 128, 128);
    ApplyRelief(base, relief, 6.f, false);
    SaveBmp(out, "Data/basetex.bmp", base);
    SaveBmp(out, "Data/bump.bmp", bump);
}

}  // namespace ag
