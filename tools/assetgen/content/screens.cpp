// Menu, bet and head-up pictures (light on black: the screens blend them additively), the title,
// and the shop's advertisement signs.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/content.h"
#include "kit/text.h"

namespace ag {

namespace {
constexpr int N = 256;
constexpr float kPi = 3.14159265f;
const Rgb kLabel = Hex(0xfff0b0);
const Rgb kGlow = Hex(0x7a3a08);

using Rows = std::vector<std::pair<std::string, float>>;

// Row names right-aligned against the picture's right edge, where the value text begins.
// Each row: name and band centre t measured from the bottom. Every row name of every menu has
// one size, the largest at which the longest of them still fits.
Image RowLabels(const Rows& rows, float size) {
    const Fonts& f = SystemFonts();
    Image img(N, N);
    for (auto& [name, t] : rows) {
        float cy = (1.f - t) * N;
        float base = cy + f.sansCondBold.CapHeight(size) * 0.5f;
        DrawTextShadowed(img, f.sansCondBold, name, size, 248, base, kLabel, kGlow, 2.5f, Align::Right);
    }
    return img;
}

Image Title() {
    const Fonts& f = SystemFonts();
    // Lay the name out in display proportions: the two strips are 0.7 x 0.25 each, 0.62 apart.
    // "Tunnel" lies wholly in the left strip and "thump" wholly right of it, a few pixels from
    // the cut on either side, and every strip keeps black edge columns: the game samples the
    // title with linear filtering and wrapping, so ink on an edge would show on the other edge.
    const float perUnit = N / 0.7f;
    const int cw = int(std::lround(1.32f * perUnit)), ch = int(std::lround(0.25f * perUnit));
    Image canvas(cw, ch);
    Mask text(cw, ch);
    const float inset = 14.f, gap = 3.f;
    const float cut = float(N);  // the left strip's right edge
    float size = std::min(FitSize(f.serifBold, "Tunnel", 90, cut - gap - inset),
                          FitSize(f.serifBold, "thump", 90, float(cw) - cut - gap - inset));
    float base = float(ch) * 0.5f + f.serifBold.CapHeight(size) * 0.5f;
    f.serifBold.Draw(text, "Tunnel", size, cut - gap - f.serifBold.Measure("Tunnel", size), base);
    f.serifBold.Draw(text, "thump", size, cut + gap, base);
    Mask glow = text;
    GaussianBlur(glow, 4.f, false);
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            float g = Clamp01(glow.at(x, y) * 1.8f), t = text.at(x, y);
            Rgb fill = Mix(Hex(0xfff4a0), Hex(0xe07818), float(y) / float(ch));  // sunny top, earthy bottom
            canvas.at(x, y) = Mix(Hex(0x3a8a1a) * g, fill, t);
        }
    Image img(N, N);
    Image left = Resized(Crop(canvas, 0, 0, N, ch), N, N / 4);
    int startRight = int(std::lround(0.62f * perUnit));
    Image right = Resized(Crop(canvas, startRight, 0, cw - startRight, ch), N, N / 4);
    // The strips overlap by 0.08: the right strip leaves that part dark so it is not drawn twice.
    int overlap = N - startRight;
    for (int y = 0; y < right.h; ++y)
        for (int x = 0; x < overlap; ++x) right.at(x, y) = {0, 0, 0};
    for (Image* strip : {&left, &right})
        for (int y = 0; y < strip->h; ++y)
            for (int x : {0, 1, strip->w - 2, strip->w - 1}) strip->at(x, y) = {0, 0, 0};
    Blit(img, left, 0, 0);
    Blit(img, right, 0, int(std::lround((1.f - 0.441f) * N)));
    // A line for the unused middle: the game's subtitle.
    DrawText(img, f.sansBold, "Garden Mole Whacking", 20, N / 2.f, 104, Hex(0x80c060), Align::Centre);
    return img;
}

void Heart(Image& img, float cx, float cy, float s, Rgb c) {
    Sdf h =
        Union(Union(Circle(cx - s * 0.5f, cy - s * 0.2f, s * 0.55f), Circle(cx + s * 0.5f, cy - s * 0.2f, s * 0.55f)),
              Polygon({{cx - s * 1.02f, cy}, {cx + s * 1.02f, cy}, {cx, cy + s * 1.1f}}));
    FillShape(img, h, BoundsOfCircle(cx, cy, s * 1.3f), c);
}

void BombIcon(Image& img, float cx, float cy, float r) {
    ShadeShape(img, Circle(cx, cy, r), BoundsOfCircle(cx, cy, r + 1), [&](float x, float y) {
        return Mix(Hex(0x9090a0), Hex(0x202028),
                   Clamp01(std::hypot(x - cx + r * 0.4f, y - cy + r * 0.4f) / (1.6f * r)));
    });
    FillShape(img, RoundRect(cx + r * 0.3f, cy - r * 1.1f, cx + r * 0.8f, cy - r * 0.6f, 2),
              BoundsOfCircle(cx, cy, r * 1.5f), Hex(0x707078));
    FillShape(img, Segment(cx + r * 0.6f, cy - r * 1.05f, cx + r * 1.1f, cy - r * 1.5f, r * 0.15f),
              BoundsOfCircle(cx, cy, r * 2), Hex(0xc0a070));
    FillShape(img, Star(cx + r * 1.15f, cy - r * 1.55f, r * 0.45f, r * 0.18f, 6), BoundsOfCircle(cx, cy, r * 2.2f),
              Hex(0xffd040));
}

void Bolt(Image& img, float cx, float cy, float s, Rgb c) {
    Sdf b = Polygon({{cx + 0.1f * s, cy - s},
                     {cx - 0.45f * s, cy + 0.1f * s},
                     {cx - 0.05f * s, cy + 0.1f * s},
                     {cx - 0.2f * s, cy + s},
                     {cx + 0.45f * s, cy - 0.15f * s},
                     {cx + 0.05f * s, cy - 0.15f * s},
                     {cx + 0.3f * s, cy - s}});
    FillShape(img, b, BoundsOfCircle(cx, cy, s * 1.1f), c);
}

Image Indicator1() {
    const Fonts& f = SystemFonts();
    Image img(N, N);
    // Health row (t 0.85-0.92) and bomb row (t 0.70-0.77); bars start at s 0.8.
    float yh = (1 - 0.885f) * N, yb = (1 - 0.735f) * N;
    Heart(img, 22, yh - 2, 11, Hex(0xff3850));
    DrawText(img, f.sansCondBold, "Health", 22, 196, yh + 8, kLabel, Align::Right);
    BombIcon(img, 22, yb + 2, 10);
    DrawText(img, f.sansCondBold, "Bombs", 22, 196, yb + 8, kLabel, Align::Right);
    // Below: a hammer, the player's badge.
    FillShape(img, RoundRect(118, 120, 134, 236, 5), {110, 110, 140, 240}, Hex(0xb07a40));
    ShadeShape(img, RoundRect(70, 104, 182, 148, 10), {66, 100, 186, 152},
               [](float, float y) { return Mix(Hex(0xd8dce4), Hex(0x6a7080), Clamp01((y - 104) / 44)); });
    return img;
}

Image Indicator2() {
    const Fonts& f = SystemFonts();
    Image img(N, N);
    float y = (1 - 0.725f) * N;
    Bolt(img, 26, y - 2, 16, Hex(0x70c8ff));
    DrawText(img, f.sansCondBold, "Anti-static", 24, 250, y + 9, kLabel, Align::Right);
    // Below: a shield with a bolt, the protection that power gives.
    Sdf shield = Polygon({{128, 112}, {186, 130}, {180, 190}, {128, 236}, {76, 190}, {70, 130}});
    ShadeShape(img, shield, {66, 108, 190, 240},
               [](float x, float) { return Mix(Hex(0x3a78d8), Hex(0x16326a), Clamp01((x - 70) / 116)); });
    Bolt(img, 128, 172, 40, Hex(0xffe040));
    return img;
}

// Shop posters: a coloured board in a wooden frame, a picture and big lettering.
Image Poster(Rgb top, Rgb bottom) {
    Image img(N, N);
    img.VerticalGradient(Hex(0x8a5a30), Hex(0x5a3a1c));
    Image board(N - 24, N - 24);
    board.VerticalGradient(top, bottom);
    Blit(img, board, 12, 12);
    Mask frame(N, N);
    FillShapeMask(frame, RoundRect(12, 12, N - 12, N - 12, 2), {0, 0, float(N), float(N)});
    GaussianBlur(frame, 3, false);
    ApplyRelief(img, frame, 4, false);
    for (float x : {18.f, float(N) - 18.f})
        for (float y : {18.f, float(N) - 18.f}) FillShape(img, Circle(x, y, 4), BoundsOfCircle(x, y, 5), Hex(0xc8c8c0));
    return img;
}

void Heading(Image& img, const std::string& text, float baseline, Rgb c, float maxSize = 40) {
    const Fonts& f = SystemFonts();
    float size = FitSize(f.sansCondBold, text, maxSize, 216);
    DrawTextShadowed(img, f.sansCondBold, text, size, N / 2.f, baseline, c, Hex(0x101010), 2.f, Align::Centre);
}

void PriceTag(Image& img, const std::string& price) {
    const Fonts& f = SystemFonts();
    FillShape(img, Star(200, 200, 40, 30, 14), BoundsOfCircle(200, 200, 41), Hex(0xe02020));
    DrawText(img, f.sansBold, price, 30, 200, 211, {1, 1, 1}, Align::Centre);
}

Image BombAd() {
    Image img = Poster(Hex(0xffd23a), Hex(0xf08a1a));
    Heading(img, "MOLE BOMB", 56, Hex(0xb01010));
    BombIcon(img, 110, 148, 50);
    PriceTag(img, "$20");
    return img;
}

Image AntiStaticAd() {
    Image img = Poster(Hex(0x4ab0f0), Hex(0x1a4aa0));
    Heading(img, "ANTI-STATIC", 50, {1, 1, 1});
    Heading(img, "POWER", 86, Hex(0xffe040), 30);
    Sdf shield = Polygon({{104, 104}, {160, 120}, {154, 178}, {104, 222}, {54, 178}, {48, 120}});
    FillShape(img, shield, {44, 100, 164, 226}, Hex(0xe8f4ff));
    Bolt(img, 104, 160, 40, Hex(0xf0b800));
    FillShape(img, Segment(60, 210, 150, 112, 9), {50, 100, 160, 220}, Hex(0xe02020));  // "no static"
    PriceTag(img, "$20");
    return img;
}

Image FoodAd() {
    const Fonts& f = SystemFonts();
    Image img = Poster(Hex(0x9ae070), Hex(0x3a9030));
    Heading(img, "FOOD SUPPLY", 56, {1, 1, 1});
    // An apple and a carrot.
    ShadeShape(img, Union(Circle(86, 152, 38), Circle(118, 152, 38)), {44, 110, 160, 194}, [](float x, float y) {
        return Mix(Hex(0xff5a4a), Hex(0xa01010), Clamp01(std::hypot(x - 80, y - 135) / 70));
    });
    FillShape(img, Segment(102, 118, 108, 96, 5), {96, 90, 114, 122}, Hex(0x5a3a1a));
    FillShape(img, Ellipse(124, 104, 14, 7, -0.5f), {106, 94, 142, 114}, Hex(0x40b030));
    FillShape(img, Polygon({{148, 200}, {178, 122}, {196, 130}}), {144, 118, 200, 204}, Hex(0xf08a1a));
    FillShape(img, Ellipse(192, 118, 12, 5, -1.0f), {176, 104, 208, 132}, Hex(0x40b030));
    DrawText(img, f.sansBold, "Health +", 18, 86, 226, Hex(0xffffe0), Align::Centre);
    PriceTag(img, "$7");
    return img;
}

Image WormAd() {
    Image img = Poster(Hex(0xd8d0c0), Hex(0x9a9080));
    Heading(img, "WORMS", 56, Hex(0x6a3a1a));
    // A cheerful pink worm.
    for (int k = 0; k < 14; ++k) {
        float t = float(k) / 13.f;
        float x = 50 + t * 150, y = 150 + std::sin(t * 2.5f * kPi) * 22;
        FillShape(img, Circle(x, y, 16 - t * 3), BoundsOfCircle(x, y, 17), Mix(Hex(0xf09aa8), Hex(0xd86a80), t));
    }
    FillShape(img, Circle(46, 144, 3), BoundsOfCircle(46, 144, 4), Hex(0x1a1010));
    FillShape(img, Circle(58, 144, 3), BoundsOfCircle(58, 144, 4), Hex(0x1a1010));
    // Stamped across: sold out, clear of the frame (the board spans 12 to N - 12).
    const Fonts& f = SystemFonts();
    Mask stamp(N, N);
    const float size = FitSize(f.sansCondBold, "SOLD OUT", 40, float(N) - 2 * 30);
    f.sansCondBold.Draw(stamp, "SOLD OUT", size, (float(N) - f.sansCondBold.Measure("SOLD OUT", size)) * 0.5f, 222);
    Tint(img, stamp, Hex(0xd02020));
    return img;
}
}  // namespace

void MakeScreenPictures(Output& out) {
    Image ind(64, 64);
    ind.VerticalGradient(Hex(0x9aff7a), Hex(0x30d030));
    SaveBmp(out, "Data/greenind.bmp", ind);
    SaveBmp(out, "Data/indicator1.bmp", Indicator1());
    SaveBmp(out, "Data/indicator2.bmp", Indicator2());
    // The options screen's rows after Back (the sound settings and the pads'
    // rumble) are in option2.bmp.
    const std::pair<const char*, Rows> labels[] = {
        {"Data/start1.bmp", {{"Start Game", 0.885f}, {"Game Type", 0.665f}, {"Mole Face", 0.435f}, {"Helper", 0.215f}}},
        {"Data/start2.bmp", {{"Options", 0.92f}, {"Help", 0.70f}, {"Exit", 0.45f}}},
        {"Data/option.bmp", {{"Reflection", 0.815f}, {"Resolution", 0.485f}, {"Hide Helper", 0.155f}}},
        {"Data/optionA.bmp", {{"Mouse Speed", 0.815f}, {"Difficulty", 0.485f}, {"Back", 0.155f}}},
        {"Data/option2.bmp", {{"Volume", 0.815f}, {"Hum", 0.485f}, {"Pad Rumble", 0.155f}}},
        {"Data/battleinfo1.bmp", {{"Your Bet", 0.535f}}},
        {"Data/battleinfo2.bmp", {{"Controls", 0.875f}, {"Fight!", 0.545f}, {"Skip Battle", 0.215f}}},
    };
    float size = 44;
    for (const auto& [path, rows] : labels)
        for (const auto& row : rows) size = std::min(size, FitSize(SystemFonts().sansCondBold, row.first, 44, 236));
    for (const auto& [path, rows] : labels) SaveBmp(out, path, RowLabels(rows, size));
    SaveBmp(out, "Data/tttitle.bmp", Title());
    SaveBmp(out, "Data/bombad.bmp", BombAd());
    SaveBmp(out, "Data/deelecad.bmp", AntiStaticAd());
    SaveBmp(out, "Data/foodad.bmp", FoodAd());
    SaveBmp(out, "Data/wormad.bmp", WormAd());
}

}  // namespace ag
