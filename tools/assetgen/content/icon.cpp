// The desktop icon: a mole looking out of its hole on a lawn tile, the
// hammer coming down. Drawn in unit coordinates so both sizes share one
// picture.
#include <string>

#include "content/content.h"

namespace ag {
namespace {

void PaintIcon(int size, Image& img, Mask& alpha) {
    img = Image(size, size);
    alpha = Mask(size, size);
    const float s = float(size);
    auto box = [&](float x0, float y0, float x1, float y1) { return Box{x0 * s, y0 * s, x1 * s, y1 * s}; };
    const Box all = box(0, 0, 1, 1);

    const Sdf tile = RoundRect(0.04f * s, 0.04f * s, 0.96f * s, 0.96f * s, 0.16f * s);
    FillShapeMask(alpha, tile, all);
    ShadeShape(img, tile, all, [&](float, float y) { return Mix(Hex(0x7ccf5a), Hex(0x2f7a2a), y / s); });

    // The hole and the mole rising out of it.
    FillShape(img, Ellipse(0.5f * s, 0.74f * s, 0.34f * s, 0.12f * s), all, Hex(0x3b2414));
    const Sdf head = Intersect(Circle(0.5f * s, 0.56f * s, 0.22f * s),
                               RoundRect(0.2f * s, 0.2f * s, 0.8f * s, 0.74f * s, 0.01f * s));
    ShadeShape(img, head, all, [&](float x, float) { return Mix(Hex(0x8a5a3a), Hex(0x5b3a24), x / s); });
    FillShape(img, Ellipse(0.5f * s, 0.62f * s, 0.1f * s, 0.07f * s), all, Hex(0xc79a7a));
    FillShape(img, Circle(0.5f * s, 0.58f * s, 0.035f * s), all, Hex(0xf08aa0));
    for (float ex : {0.42f, 0.58f}) {
        FillShape(img, Circle(ex * s, 0.49f * s, 0.035f * s), all, Hex(0xffffff));
        FillShape(img, Circle(ex * s, 0.495f * s, 0.018f * s), all, Hex(0x101010));
    }

    // The hammer over the mole's head.
    FillShape(img, Segment(0.86f * s, 0.46f * s, 0.58f * s, 0.16f * s, 0.035f * s), all, Hex(0xb07a3c));
    const Sdf hammerHead = Polygon(
        {{0.46f * s, 0.16f * s}, {0.62f * s, 0.02f * s + 0.06f * s}, {0.72f * s, 0.2f * s}, {0.56f * s, 0.3f * s}});
    ShadeShape(img, hammerHead, all, [&](float, float y) { return Mix(Hex(0xd8dde4), Hex(0x6a7078), y / (0.3f * s)); });
}

// 32 bits per pixel (B, G, R, A) behind a 40-byte header, bottom row first:
// a picture SDL reads with its alpha, for the window's icon.
Bytes EncodeBmp32(const Image& img, const Mask& alpha) {
    const uint32_t pixels = uint32_t(img.w) * uint32_t(img.h) * 4;
    Bytes b;
    auto put16 = [&](uint32_t v) { b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)}); };
    auto put32 = [&](uint32_t v) { b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}); };
    put16(0x4D42);
    put32(54 + pixels);
    put32(0);
    put32(54);
    put32(40);
    put32(uint32_t(img.w));
    put32(uint32_t(img.h));
    put16(1);
    put16(32);
    put32(0);  // BI_RGB
    put32(pixels);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    for (int y = img.h - 1; y >= 0; --y) {
        for (int x = 0; x < img.w; ++x) {
            const Rgb c = img.at(x, y);
            b.insert(b.end(), {ToByte(c.b), ToByte(c.g), ToByte(c.r), ToByte(alpha.at(x, y))});
        }
    }
    return b;
}

}  // namespace

// The hicolor theme's usual sizes (the build's list, TT_ICON_SIZES, is the
// same), each painted at its own size, and the window's icon.
void MakeIcons(Output& out) {
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        Image img;
        Mask alpha;
        PaintIcon(size, img, alpha);
        out.Save("tunnelthump-" + std::to_string(size) + ".png", EncodePngRgba(img, alpha));
        if (size == 64) out.Save("tunnelthump.bmp", EncodeBmp32(img, alpha));
    }
}

}  // namespace ag
