// Mole portraits for the face choice: nine mole men and nine mole women, each plain and with
// glasses, plus the plain mole. Drawn on black (black leaves the model's face unchanged), with
// bold shapes so each one is recognisable when shown small.
#include <cmath>
#include <string>

#include "content/content.h"

namespace ag {

namespace {
// Coordinates below are mostly plain pixel numbers for a 256 square canvas, with x 128 as the
// mirror line, so changing N alone would not scale the drawings.
constexpr int N = 256;
constexpr float kPi = 3.14159265f;

enum class Hat {
    None,
    Miner,
    FlatCap,
    Bowler,
    Headband,
    TopHat,
    BaseballCap,
    StrawHat,
    Bandana,
    Beanie,
    Bow,
    Daisy,
    Curls,
    Scarf,
    Tiara,
    Buns,
    SunHat,
    AliceBand,
    Fringe
};
// Lipstick is painted by Head as part of the mouth; the other values except None are drawn by
// ChinDetail.
enum class Chin { None, Moustache, Stubble, Curly, Goatee, Beard, Sideburns, Lipstick };

// One portrait as data. The single accent colour is shared: it can tint the hat or its trim, the
// chin hair, the brows and the lips of the same face, so changing it for one of them changes the
// others too. The seed feeds the fur pattern, and also the stubble and freckles.
struct FaceRecipe {
    Rgb fur;
    Hat hat;
    Chin chin;
    Rgb accent;
    bool female;
    uint32_t seed;
};

// The full canvas as a paint area, for shapes whose own extent isn't worth working out.
Box All() { return {0, 0, float(N), float(N)}; }

// Paints the bare face from back to front, each part covering the ones before it: fur, muzzle,
// whiskers, snout, mouth, eyes. The later steps in Portrait paint over this and depend on its
// fixed positions.
void Head(Image& img, const FaceRecipe& f) {
    const float cx = 128, cy = 136;
    Mask fur = FbmField(N, N, f.seed, 24, 6, 4, 0.55f);
    ShadeShape(img, Ellipse(cx, cy, 96, 104), All(), [&](float x, float y) {
        // Light comes from the upper left: the factor is 1.15 at (100, 90) and falls evenly to
        // 0.70 at 150 pixels away and beyond. At 75 pixels it is 0.925.
        float light = 1.15f - 0.45f * Clamp01((std::hypot(x - 100, y - 90)) / 150.f);
        // A noise value of 0.5 leaves the light unchanged, since 0.8 + 0.4 * 0.5 is 1. The head
        // spans x 32 to 224 and y 32 to 240, which keeps the lookup inside the N by N field.
        return f.fur * (light * (0.8f + 0.4f * fur.at(int(x), int(y))));
    });
    // Lighter muzzle and cheeks.
    Rgb muzzle = Mix(f.fur, Hex(0xe8d4c0), 0.45f);
    FillShape(img, Ellipse(cx, 172, 58, 44), All(), muzzle);
    // Whiskers.
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 3; ++k) {
            // Each side's whiskers start at y 168, 176 and 184 and end at 154, 174 and 194, so
            // they fan out away from the nose.
            float y0 = 168 + float(k) * 8;
            FillShape(img, Segment(cx + float(side) * 30, y0, cx + float(side) * 92, y0 - 14 + float(k) * 12, 2.f),
                      All(), Hex(0xf0ece4), 0.85f);
        }
    // Snout and nose.
    ShadeShape(img, Ellipse(cx, 152, 26, 19), All(), [&](float x, float y) {
        // The pink darkens with distance from a point up and left of the snout's centre, matching
        // the light on the fur, and is fully dark at 34 pixels.
        return Mix(Hex(0xffb8c8), Hex(0xc05070), Clamp01(std::hypot(x - 118, y - 144) / 34.f));
    });
    FillShape(img, Ellipse(cx - 9, 156, 4.5f, 6, 0.3f), All(), Hex(0x501424));
    FillShape(img, Ellipse(cx + 9, 156, 4.5f, 6, -0.3f), All(), Hex(0x501424));
    FillShape(img, Ellipse(cx - 8, 143, 8, 4), All(), {1, 1, 1}, 0.6f);
    // Mouth: a friendly smile under the muzzle.
    Sdf smile = Intersect(Ring(cx, 172, 22, 4), [](float, float y) { return 182.f - y; });
    // A shape function is negative inside its shape, so 182 - y keeps only the part of the ring
    // below y 182: a shallow arc whose lowest point is near y 194.
    FillShape(img, smile, All(), f.chin == Chin::Lipstick ? f.accent : Hex(0x3a1a14));
    if (f.chin == Chin::Lipstick) FillShape(img, Ellipse(cx, 196, 14, 6), All(), f.accent);
    // Small bead eyes.
    for (int side = -1; side <= 1; side += 2) {
        // The eyes sit at x 90 and 166, y 112. Glasses repeats these numbers for its lenses, so
        // move both together.
        float ex = cx + float(side) * 38, ey = 112;
        FillShape(img, Circle(ex, ey, 11), All(), Hex(0x0a0606));
        // The glint is shifted left on both eyes rather than mirrored, so both seem lit from the
        // same side.
        FillShape(img, Circle(ex - 3, ey - 4, 3.5f), All(), {1, 1, 1});
        if (f.female)
            for (int k = 0; k < 3; ++k) {
                // y grows downwards, so -pi/2 points straight up. The lashes lean outwards from
                // there by 0.5, 0.85 and 1.2 radians, and side mirrors them. They start 10 pixels
                // from the centre, inside the eye's radius of 11, so no gap shows.
                float a = -kPi / 2 + float(side) * (0.5f + 0.35f * float(k));
                FillShape(img,
                          Segment(ex + std::cos(a) * 10, ey + std::sin(a) * 10, ex + std::cos(a) * 19,
                                  ey + std::sin(a) * 19, 3.f),
                          All(), Hex(0x0a0606));
            }
    }
}

// The ends mirror each other about x 128, with the inner ends 4 pixels higher. Portrait calls this
// for most men, Extras for the two with a cloth round the forehead.
void Brows(Image& img, Rgb c, float thick) {
    FillShape(img, Segment(70, 88, 104, 84, thick), All(), c);
    FillShape(img, Segment(152, 84, 186, 88, thick), All(), c);
}

// Adds the facial hair over the finished head, in the accent colour. None and Lipstick fall
// through to the default and add nothing.
void ChinDetail(Image& img, const FaceRecipe& f) {
    Rgb hair = f.accent;
    switch (f.chin) {
    case Chin::Moustache:
        FillShape(img, Union(Ellipse(112, 172, 20, 8, 0.25f), Ellipse(144, 172, 20, 8, -0.25f)), All(), hair);
        break;
    case Chin::Curly:
        FillShape(img, Union(Ellipse(112, 172, 18, 7, 0.2f), Ellipse(144, 172, 18, 7, -0.2f)), All(), hair);
        FillShape(img, Ring(90, 166, 7, 4), All(), hair);
        FillShape(img, Ring(166, 166, 7, 4), All(), hair);
        break;
    case Chin::Stubble: {
        // Seeding from the recipe puts the stubble in the same places in the plain picture and the
        // one with glasses.
        Rng rng(f.seed);
        for (int i = 0; i < 260; ++i) {
            // Angles between 0 and pi have a positive sine, which is downwards here, so the dots
            // stay on the lower half of the face. Angle pi/2 with r 60 lands at (128, 213), the
            // lowest a dot can go.
            float a = rng.Range(0.15f, kPi - 0.15f), r = rng.Range(44, 60);
            float x = 128 + std::cos(a) * r * 1.1f, y = 168 + std::sin(a) * r * 0.75f;
            // The paint area is a little larger than the dot, 2 against 1.3, to leave room for its
            // soft edge without going over the whole canvas 260 times.
            FillShape(img, Circle(x, y, 1.3f), BoundsOfCircle(x, y, 2), hair, 0.8f);
        }
        break;
    }
    case Chin::Goatee:
        FillShape(img, Polygon({{116, 192}, {140, 192}, {128, 226}}), All(), hair);
        FillShape(img, Union(Ellipse(114, 172, 15, 5, 0.2f), Ellipse(142, 172, 15, 5, -0.2f)), All(), hair);
        break;
    case Chin::Beard:
        // The beard reaches x 58 to 198 and y 140 to 240, inside the paint area given here. A
        // larger beard needs a larger area too, or it will be cut off straight.
        FillShape(img, Subtract(Ellipse(128, 190, 70, 50), Ellipse(128, 168, 24, 14)), {40, 130, 216, 246}, hair);
        // Slightly darker than the beard, or the moustache would vanish into it.
        FillShape(img, Union(Ellipse(110, 172, 20, 8, 0.2f), Ellipse(146, 172, 20, 8, -0.2f)), All(), hair * 0.85f);
        break;
    case Chin::Sideburns:
        FillShape(img, RoundRect(36, 100, 54, 170, 8), All(), hair);
        FillShape(img, RoundRect(202, 100, 220, 170, 8), All(), hair);
        break;
    default:
        break;
    }
}

// Most crowns are an ellipse cut by y minus a number, which is negative, and so kept, above that
// line. A brim or band drawn afterwards usually hides the straight cut, so the two heights must
// move together. For the miner's helmet the cut is at y 74 and the band covers 66 to 80.
void HatDetail(Image& img, const FaceRecipe& f) {
    Rgb a = f.accent;
    switch (f.hat) {
    case Hat::Miner:
        FillShape(img, Intersect(Ellipse(128, 70, 96, 62), [](float, float y) { return y - 74.f; }), All(),
                  Hex(0xf2c418));
        FillShape(img, RoundRect(24, 66, 232, 80, 6), All(), Hex(0xd8a810));
        FillShape(img, Circle(128, 44, 16), All(), Hex(0xc8ccd0));
        FillShape(img, Circle(128, 44, 11), All(), Hex(0xfffbd0));
        break;
    case Hat::FlatCap:
        FillShape(img, Intersect(Ellipse(124, 66, 100, 44), [](float, float y) { return y - 78.f; }), All(), a);
        FillShape(img, Ellipse(150, 78, 70, 12, -0.05f), All(), a * 0.8f);
        break;
    case Hat::Bowler:
        FillShape(img, Intersect(Ellipse(128, 62, 66, 52), [](float, float y) { return y - 70.f; }), All(), a);
        FillShape(img, Ellipse(128, 70, 104, 12), All(), a * 0.9f);
        FillShape(img, RoundRect(62, 54, 194, 64, 3), All(), Hex(0x8a1a1a));
        break;
    case Hat::Headband:
        // The ellipse is the head's grown by one pixel, so the band follows the skull and covers
        // its edge. The second function keeps y 56 to 76.
        FillShape(img, Intersect(Ellipse(128, 136, 97, 105), [](float, float y) { return std::fabs(y - 66.f) - 10.f; }),
                  All(), a);
        break;
    case Hat::TopHat:
        FillShape(img, RoundRect(76, 0, 180, 62, 4), All(), a);
        FillShape(img, RoundRect(76, 44, 180, 56, 0), All(), Hex(0x6a2a8a));
        FillShape(img, Ellipse(128, 64, 96, 11), All(), a * 0.9f);
        break;
    case Hat::BaseballCap:
        FillShape(img, Intersect(Ellipse(128, 76, 92, 56), [](float, float y) { return y - 76.f; }), All(), a);
        FillShape(img, Ellipse(168, 76, 62, 12, 0.08f), All(), a * 0.75f);
        FillShape(img, Circle(128, 24, 6), All(), a * 0.7f);
        break;
    case Hat::StrawHat:
        // The brim goes first here, unlike the bowler's, so that the crown stands in front of its
        // far side. The ribbon then covers the join's upper edge.
        FillShape(img, Ellipse(128, 66, 124, 22), All(), Hex(0xe0c070));
        FillShape(img, Intersect(Ellipse(128, 56, 62, 44), [](float, float y) { return y - 62.f; }), All(),
                  Hex(0xd8b460));
        FillShape(img, RoundRect(68, 50, 188, 60, 2), All(), a);
        break;
    case Hat::Bandana:
        FillShape(img, Intersect(Ellipse(128, 126, 98, 100), [](float, float y) { return y - 76.f; }), All(), a);
        // The dots alternate between y 56 and 64, giving a zigzag from x 60 to 196.
        for (int i = 0; i < 9; ++i)
            FillShape(img, Circle(60 + float(i) * 17, 56 + float((i % 2) * 8), 3), All(), {1, 1, 1});
        FillShape(img, Polygon({{210, 70}, {246, 56}, {240, 88}}), All(), a);
        break;
    case Hat::Beanie:
        FillShape(img, Intersect(Ellipse(128, 84, 96, 74), [](float, float y) { return y - 70.f; }), All(), a);
        FillShape(img, RoundRect(32, 58, 224, 76, 8), All(), a * 0.8f);
        // The bobble's top would be at y -4, so the picture's upper edge crops it slightly.
        FillShape(img, Circle(128, 10, 14), All(), Hex(0xf4f0e8));
        break;
    case Hat::Bow:
        FillShape(img, Polygon({{128, 40}, {84, 16}, {84, 64}}), All(), a);
        FillShape(img, Polygon({{128, 40}, {172, 16}, {172, 64}}), All(), a);
        FillShape(img, Circle(128, 40, 12), All(), a * 0.8f);
        break;
    case Hat::Daisy:
        // Eight petals, 45 degrees apart. Passing the same angle as the ellipse's tilt makes each
        // long axis point away from the centre; the yellow disc then hides the inner ends.
        for (int k = 0; k < 8; ++k) {
            float ang = float(k) * kPi / 4;
            FillShape(img, Ellipse(186 + std::cos(ang) * 16, 60 + std::sin(ang) * 16, 12, 6, ang), All(), {1, 1, 1});
        }
        FillShape(img, Circle(186, 60, 10), All(), Hex(0xf0c020));
        break;
    case Hat::Curls:
        // Curls are 18 pixels apart with a radius of 18, so they overlap. Disc and ring are drawn
        // together for each curl, which lets the next one cover part of the ring before it, like
        // scales.
        for (int k = 0; k < 9; ++k) {
            float x = 56 + float(k) * 18;
            FillShape(img, Circle(x, 44 + float(k % 2) * 8, 18), All(), a);
            FillShape(img, Ring(x, 44 + float(k % 2) * 8, 9, 3), All(), a * 0.7f);
        }
        break;
    case Hat::Scarf: {
        Sdf scarf = Intersect(Ellipse(128, 120, 104, 108), [](float, float y) { return y - 80.f; });
        FillShape(img, scarf, All(), a);
        for (int y = 20; y < 80; y += 18)
            for (int x = 40; x < 220; x += 20) {
                // Every other row is shifted by half a column: rows 20 and 56 move right by 10,
                // rows 38 and 74 do not.
                float px = float(x + (y / 18 % 2) * 10), py = float(y);
                // The shape function doubles as a test here: only dots whose centre is more than
                // about 3 pixels inside the scarf are drawn, so none hangs loose beyond its edge.
                if (scarf(px, py) < -3) FillShape(img, Circle(px, py, 4), BoundsOfCircle(px, py, 5), {1, 1, 1});
            }
        FillShape(img, Polygon({{40, 150}, {20, 236}, {62, 230}}), All(), a);
        FillShape(img, Polygon({{216, 150}, {236, 236}, {194, 230}}), All(), a);
        break;
    }
    case Hat::Tiara:
        FillShape(
            img,
            Polygon({{72, 50}, {90, 22}, {108, 44}, {128, 6}, {148, 44}, {166, 22}, {184, 50}, {170, 58}, {86, 58}}),
            All(), Hex(0xe8d060));
        FillShape(img, Circle(128, 30, 7), All(), a);
        FillShape(img, Circle(92, 40, 4), All(), a);
        FillShape(img, Circle(164, 40, 4), All(), a);
        break;
    case Hat::Buns:
        FillShape(img, Circle(52, 44, 30), All(), a);
        FillShape(img, Circle(204, 44, 30), All(), a);
        FillShape(img, Ring(52, 44, 18, 3), All(), a * 0.75f);
        FillShape(img, Ring(204, 44, 18, 3), All(), a * 0.75f);
        break;
    case Hat::SunHat:
        // The brim is 128 pixels to each side of the centre, so it fills the picture's whole
        // width.
        FillShape(img, Ellipse(128, 58, 128, 26, -0.08f), All(), Hex(0xf0e0b8));
        FillShape(img, Intersect(Ellipse(128, 50, 60, 40), [](float, float y) { return y - 56.f; }), All(),
                  Hex(0xe8d4a8));
        FillShape(img, RoundRect(70, 42, 186, 54, 3), All(), a);
        FillShape(img, Circle(176, 46, 9), All(), a * 1.2f);
        break;
    case Hat::AliceBand:
        FillShape(img, Intersect(Ring(128, 136, 96, 12), [](float, float y) { return y - 96.f; }), All(), a);
        break;
    case Hat::Fringe:
        FillShape(img, Intersect(Ellipse(128, 120, 100, 100), [](float, float y) { return y - 84.f; }), All(), a);
        // Each lock is 28 wide at a spacing of 27 and starts at y 70, above the cut at 84, so no
        // gaps open between locks or under the hair.
        for (int k = 0; k < 6; ++k) {
            float x = 60 + float(k) * 27;
            FillShape(img, Polygon({{x - 14, 70}, {x + 14, 70}, {x + 4, 98}}), All(), a);
        }
        break;
    default:
        break;
    }
}

// The extras are chosen by the hat alone, not by the female flag, so giving a hat to another
// recipe brings its extras along.
void Extras(Image& img, const FaceRecipe& f) {
    // Earrings / pearls / freckles give some women a second cue.
    if (f.hat == Hat::Curls || f.hat == Hat::Fringe) {
        // At this height the head's outline is near x 34 and 222, so the earrings sit on its edge.
        FillShape(img, Circle(34, 160, 9), All(), Hex(0xf0c030));
        FillShape(img, Circle(222, 160, 9), All(), Hex(0xf0c030));
    }
    if (f.hat == Hat::Tiara)
        for (int k = 0; k < 9; ++k) {
            // The pearls form a shallow arch: the end ones are at y 236 and the middle one, k 4,
            // is at (128, 228).
            float x = 72 + float(k) * 14, y = 236 - std::sin(float(k) / 8.f * kPi) * 8;
            FillShape(img, Circle(x, y, 6), BoundsOfCircle(x, y, 7), Hex(0xf6f2ec));
        }
    if (f.hat == Hat::AliceBand) {
        // The offset gives the freckles a seed different from the fur's while keeping them
        // repeatable.
        Rng rng(f.seed + 7);
        for (int i = 0; i < 12; ++i) {
            // Odd and even turns alternate between the cheeks, six freckles on each.
            float x = (i % 2 ? 168 : 88) + rng.Range(-14, 14), y = 140 + rng.Range(-8, 10);
            FillShape(img, Circle(x, y, 2.2f), BoundsOfCircle(x, y, 3), Hex(0x8a4a2a));
        }
    }
    // The accent is the cloth's colour on these two, so their brows are made from darkened fur
    // instead.
    if (f.hat == Hat::Headband || f.hat == Hat::Bandana) Brows(img, f.fur * 0.4f, 7);
}

// Must come after the eyes are drawn: the lenses are only a quarter opaque and tint what is
// already there.
void Glasses(Image& img, Rgb frame) {
    for (float ex : {90.f, 166.f}) {
        FillShape(img, Circle(ex, 112, 24), All(), Hex(0xa8d8f0), 0.25f);
        FillShape(img, Ring(ex, 112, 24, 6), All(), frame);
    }
    // The bridge and side pieces start exactly on the lens circles: 90 + 24 is 114, 166 - 24 is
    // 142, and the outer ones start at 66 and 190.
    FillShape(img, Segment(114, 108, 142, 108, 5), All(), frame);
    FillShape(img, Segment(66, 106, 34, 98, 5), All(), frame);
    FillShape(img, Segment(190, 106, 222, 98, 5), All(), frame);
    FillShape(img, Ellipse(80, 102, 7, 4, -0.6f), All(), {1, 1, 1}, 0.7f);
    FillShape(img, Ellipse(156, 102, 7, 4, -0.6f), All(), {1, 1, 1}, 0.7f);
}

// Builds a portrait in layers, and the order matters: chin hair needs the face under it, hats
// cover the brows and forehead, and glasses go on top of everything. The frame colour is ignored
// when glasses is false.
Image Portrait(const FaceRecipe& f, bool glasses, Rgb frame) {
    Image img(N, N);
    Head(img, f);
    ChinDetail(img, f);
    // Headband and Bandana are left out because Extras gives them brows in another colour; without
    // this test they would get two pairs.
    if (!f.female && f.hat != Hat::Headband && f.hat != Hat::Bandana) Brows(img, f.accent * 0.8f, 4);
    HatDetail(img, f);
    Extras(img, f);
    if (glasses) Glasses(img, frame);
    return img;
}
}  // namespace

// Writes 38 pictures: the plain mole, one extra man, and four for each of the nine letters.
void MakeFaces(Output& out) {
    const std::string letters = "ABCDEFGHI";
    // The position in the list decides the letter in the file name, so reordering the rows changes
    // which face the game shows for a given name.
    const FaceRecipe men[9] = {
        {Hex(0x5a4232), Hat::Miner, Chin::Moustache, Hex(0x2a1a10), false, 1001},
        {Hex(0x6a6a6a), Hat::FlatCap, Chin::Stubble, Hex(0x6e6252), false, 1002},
        {Hex(0x3a2a22), Hat::Bowler, Chin::Curly, Hex(0x1a1a1a), false, 1003},
        {Hex(0x8a5a32), Hat::Headband, Chin::None, Hex(0xd02020), false, 1004},
        {Hex(0x2a2a30), Hat::TopHat, Chin::Goatee, Hex(0x181818), false, 1005},
        {Hex(0x7a4a2a), Hat::BaseballCap, Chin::Moustache, Hex(0x1f4fa8), false, 1006},
        {Hex(0x8a8478), Hat::StrawHat, Chin::Beard, Hex(0xd8d4cc), false, 1007},
        {Hex(0x4a3424), Hat::Bandana, Chin::Sideburns, Hex(0x2a8a3a), false, 1008},
        {Hex(0xa06a3a), Hat::Beanie, Chin::Moustache, Hex(0xe07020), false, 1009},
    };
    const FaceRecipe women[9] = {
        {Hex(0x6a4a36), Hat::Bow, Chin::Lipstick, Hex(0xe0203a), true, 2001},
        {Hex(0x8a6a52), Hat::Daisy, Chin::Lipstick, Hex(0xf06a9a), true, 2002},
        {Hex(0x4a3a30), Hat::Curls, Chin::Lipstick, Hex(0xc8702a), true, 2003},
        {Hex(0x7a5a40), Hat::Scarf, Chin::Lipstick, Hex(0x3a6ad0), true, 2004},
        {Hex(0x5a5060), Hat::Tiara, Chin::Lipstick, Hex(0xd02060), true, 2005},
        {Hex(0xa07850), Hat::Buns, Chin::Lipstick, Hex(0x6a3a1e), true, 2006},
        {Hex(0x8a5a3a), Hat::SunHat, Chin::Lipstick, Hex(0xd84070), true, 2007},
        {Hex(0x5e4434), Hat::AliceBand, Chin::Lipstick, Hex(0xf0c020), true, 2008},
        {Hex(0x3a3030), Hat::Fringe, Chin::Lipstick, Hex(0x8a2a6a), true, 2009},
    };
    // Men read this list forwards and women backwards, so a man and a woman of the same letter get
    // different frames, except at the middle letter E, where both use entry 4.
    const Rgb frames[9] = {Hex(0x202020), Hex(0x8a5a20), Hex(0xc0c0c8), Hex(0x1a3a8a), Hex(0xd0a020),
                           Hex(0x8a1a1a), Hex(0x404040), Hex(0x2a6a2a), Hex(0xb040a0)};

    FaceRecipe plain{Hex(0x4e3a2c), Hat::None, Chin::None, Hex(0), false, 1000};
    SaveBmp(out, "Data/moleface.bmp", Portrait(plain, false, {}));
    FaceRecipe old{Hex(0x6a5a4a), Hat::Bowler, Chin::Beard, Hex(0xe8e4dc), false, 1010};
    // This man is saved with glasses only; there is no plain picture of him.
    SaveBmp(out, "Data/manface0.bmp", Portrait(old, true, Hex(0x303030)));
    for (int i = 0; i < 9; ++i) {
        std::string l(1, letters[size_t(i)]);
        SaveBmp(out, "Data/moleman" + l + ".bmp", Portrait(men[i], false, {}));
        SaveBmp(out, "Data/moleman" + l + "face.bmp", Portrait(men[i], true, frames[i]));
        SaveBmp(out, "Data/femface" + l + ".bmp", Portrait(women[i], false, {}));
        // The first woman's file breaks the pattern: hers is femfaceAg.bmp, while the next is
        // femfaceBface.bmp. The game opens these exact names.
        SaveBmp(out, "Data/femface" + l + (i == 0 ? "g" : "face") + ".bmp", Portrait(women[i], true, frames[8 - i]));
    }
}

}  // namespace ag
