// The shop stand, the arena pieces, the hammer and hand, the items that appear over the moles,
// the lamps and light bars, and the number boxes.
#include <cmath>

#include "content/models.h"

namespace ag {
namespace models {

namespace {
// A sign face toward -z: u grows toward -x so the picture reads from the viewer's side.
Part SignFacingMinusZ(double x0, double x1, double y0, double y1, double z) {
    Part p = Quad({x1, y0, z}, {x0, y0, z}, {x0, y1, z}, {x1, y1, z});
    p.polys[0].c[0].t = {0, 0};
    p.polys[0].c[1].t = {1, 0};
    p.polys[0].c[2].t = {1, 1};
    p.polys[0].c[3].t = {0, 1};
    return p;
}
}  // namespace

ModelFile Seller() {
    // Shop frame: the front faces -z. Buttons sit at y 1.82, z -0.41 on a board whose face is at
    // z -0.33, so the labels at z -0.35 stay in front of it; advertisements above each button.
    Mesh m("seller.mtl");
    m.AddMaterial(Paint("paint", {0.72, 0.16, 0.12}, 0.3, 120));
    m.AddMaterial(Paint("cream", {0.95, 0.9, 0.76}, 0.2, 80));
    m.AddMaterial(Paint("sign", {1, 1, 1}, 0.1, 40));
    const double base = 0.25;  // the mirror plane of the stand
    m.Use("default", "paint");
    Part red;
    red.Add(BevelCuboid({-1.2, base, -0.25}, {1.2, 1.55, 0.45}, 0.03).FitUv(UvAxis::Z));
    red.Add(BevelCuboid({-1.15, 1.62, -0.33}, {1.15, 2.12, -0.12}, 0.02).FitUv(UvAxis::Z));
    // Striped awning: red and cream strips sloping down toward the customer.
    Part cream;
    for (int i = 0; i < 10; ++i) {
        double a = -1.35 + 0.27 * i, b = a + 0.27;
        Part strip = Quad({b, 2.82, -0.62}, {a, 2.82, -0.62}, {a, 3.05, 0.5}, {b, 3.05, 0.5});
        strip.Add(Quad({a, 2.82, -0.62}, {b, 2.82, -0.62}, {b, 2.7, -0.64}, {a, 2.7, -0.64}));  // valance
        strip.Add(Quad({a, 3.05, 0.5}, {b, 3.05, 0.5}, {b, 2.82, -0.62}, {a, 2.82, -0.62}).Translate({0, -0.005, 0}));
        strip.FitUv(UvAxis::Y);
        (i % 2 ? cream : red).Add(strip);
    }
    // Front stripes along the counter.
    red.Add(Cuboid({-1.21, 0.3, -0.27}, {1.21, 0.36, -0.24}).FitUv(UvAxis::Z));
    m.Add(red);
    m.Use("trim", "cream");
    cream.Add(BevelCuboid({-1.28, 1.55, -0.36}, {1.28, 1.62, 0.5}, 0.015).FitUv(UvAxis::Y));
    cream.Add(Cuboid({-1.21, 1.2, -0.27}, {1.21, 1.3, -0.24}).FitUv(UvAxis::Z));
    cream.Add(BevelCuboid({-1.12, 2.16, -0.2}, {1.12, 2.72, -0.1}, 0.02).FitUv(UvAxis::Z));  // sign board
    for (double x : {-1.22, 1.22}) cream.Add(Rod({x, 1.62, 0.35}, {x, 3.04, 0.35}, 0.04, 10).TileUv(UvAxis::Box, 1));
    for (double x : {-1.22, 1.22}) cream.Add(Rod({x, 1.62, -0.5}, {x, 2.82, -0.5}, 0.035, 10).TileUv(UvAxis::Box, 1));
    m.Add(cream);
    // Advertisements in the order the game's texture list gives them, each over its button.
    struct Ad {
        const char* group;
        double x;
    };
    const Ad ads[] = {{"adfood", -0.809}, {"adantistatic", -0.307}, {"adworm", 0.247}, {"adbomb", 0.755}};
    for (const Ad& ad : ads) {
        m.Use(ad.group, "sign");
        m.Add(SignFacingMinusZ(ad.x - 0.235, ad.x + 0.235, 2.2, 2.67, -0.205));
    }
    return Finish(m, "seller", "shop stand");
}

ModelFile SellerButton(bool lit) {
    // A round push button at its position on the board, pushing in toward +z. Its top stays below
    // 1.94 in the shop frame, under the lowest line of the labels above it (from y 1.946): the
    // labels lie behind the plate's front.
    Mesh m(lit ? "sellerbuttonbr.mtl" : "sellerbutton.mtl");
    m.AddMaterial(lit ? Paint("cap", {1.0, 0.92, 0.35}, 0.6, 300) : Paint("cap", {0.8, 0.1, 0.08}, 0.6, 300));
    if (lit) m.AddMaterial(Material{"cap", {1.0, 0.92, 0.35}, {1.0, 0.9, 0.4}, {0.6, 0.6, 0.6}, 300});
    m.AddMaterial(Paint("bezel", {0.75, 0.75, 0.78}, 0.8, 400));
    m.AddMaterial(Paint("plate", {0.15, 0.15, 0.17}, 0.2, 60));
    m.Use("default", "cap");
    Part cap = Lathe({{0, -0.07}, {0.068, -0.066}, {0.09, -0.047}, {0.094, 0.0}}, 20);
    m.Add(cap.RotateX(90).FitUv(UvAxis::Z));
    m.Use("bezel", "bezel");
    m.Add(Torus(0.102, 0.014, 20, 6).RotateX(90).Translate({0, 0, 0.01}).FitUv(UvAxis::Z));
    m.Use("plate", "plate");
    m.Add(BevelCuboid({-0.19, -0.115, 0.02}, {0.19, 0.115, 0.08}, 0.015).FitUv(UvAxis::Z));
    return Finish(m, lit ? "sellerbuttonbr" : "sellerbutton", lit ? "shop button, lit" : "shop button");
}

ModelFile Dollar() {
    // A coin about 0.1 across, centred, its picture on both faces.
    Mesh m("dollar.mtl");
    m.AddMaterial(Paint("gold", {1.0, 0.85, 0.3}, 0.8, 400));
    m.AddMaterial(Paint("goldback", {1.0, 0.85, 0.3}, 0.8, 400));
    const double r = 0.05, t = 0.006;
    Part front = Lathe({{r, 0}, {0, 0}}, 24, false).RotateX(-90).Translate({0, 0, t}).FitUv(UvAxis::Z);
    Part rim = Cylinder(r, r, -t, t, 24, false, false).RotateX(90).ConstUv({0.5, 0.02});
    m.Use("default", "gold");
    m.Add(front);
    m.Add(rim);
    m.Use("back", "goldback");
    Part back = Lathe({{r, 0}, {0, 0}}, 24, false).RotateX(90).Translate({0, 0, -t}).FitUv(UvAxis::Z);
    m.Add(back.ScaleUv(-1, 1, {1, 0}));
    return Finish(m, "dollar", "dollar coin");
}

namespace {
// The hall around the ring is swept around a square: a profile of (distance from the centre,
// height) points runs around all four sides, mitred at the diagonals. The open air lies to the
// left of the profile's direction, so every face looks into the hall.
struct HallEdge {
    V2 from, to;  // (distance, height)
    int group;    // index into the parts the sweep fills
};

// Side k of the square turned a quarter turn at a time, exactly (no rounding in the files).
V3 TurnSide(V3 v, int k) {
    for (int i = 0; i < k; ++i) v = {v.z, v.y, -v.x};
    return v;
}

void SweepSquare(const std::vector<HallEdge>& profile, double tile, std::vector<Part*> parts) {
    double run = 0;
    for (const HallEdge& e : profile) {
        double len = std::hypot(e.to.x - e.from.x, e.to.y - e.from.y);
        for (int k = 0; k < 4; ++k) {
            // On the +x side: (r, y, -r) .. (r, y, r) winds counter-clockwise seen from the left of
            // the profile. Boards run along the side; v climbs with the profile.
            Part q = Quad(TurnSide({e.from.x, e.from.y, -e.from.x}, k), TurnSide({e.from.x, e.from.y, e.from.x}, k),
                          TurnSide({e.to.x, e.to.y, e.to.x}, k), TurnSide({e.to.x, e.to.y, -e.to.x}, k));
            Poly& p = q.polys[0];
            p.c[0].t = {-e.from.x / tile, run / tile};
            p.c[1].t = {e.from.x / tile, run / tile};
            p.c[2].t = {e.to.x / tile, (run + len) / tile};
            p.c[3].t = {-e.to.x / tile, (run + len) / tile};
            parts[size_t(e.group)]->Add(q);
        }
        run += len;
    }
}
}  // namespace

ModelFile Arena() {
    // Ring floor top at -0.002 (world -0.402) over -3.3 .. 3.3; outer ground at -0.645 out to the
    // stands at +-7, so the corner poles and statues at 5 stand on open ground. Around it a hall:
    // tiers of seats, a back wall and an overhanging roof, tall enough that the fight cameras see
    // wood, not the cleared screen, above the ring at every heading.
    Mesh m("arena.mtl");
    m.AddMaterial(Paint("planks", {0.85, 0.7, 0.5}, 0.2, 60));
    m.AddMaterial(Paint("sides", {0.6, 0.45, 0.3}, 0.1, 40));
    m.AddMaterial(Paint("ground", {0.55, 0.42, 0.3}, 0.1, 40));
    m.AddMaterial(Paint("apron", {0.8, 0.62, 0.42}, 0.2, 60));
    const double top = -0.002, ground = -0.645, ring = 3.3, apron = 3.55, outer = 7.0;
    std::vector<V2> ringO = RoundedRect({-ring, -ring}, {ring, ring}, 0.05, 1);
    std::vector<V2> apronO = RoundedRect({-apron, -apron}, {apron, apron}, 0.1, 2);

    // The hall's cross-section. Three tiers climb from the ground's edge (each tier's edges cost
    // fill along the whole screen width, so few and deep); the near view's top edge looks 2.5
    // degrees above level, so from the far corner of the fighters' square it meets the back wall
    // at about 2.1, well under the roof.
    const int tiers = 3;
    const double tread = 0.9, rise = 0.55;
    const double back = outer + tiers * tread, seatTop = ground + tiers * rise;
    const double nosing = 0.06;  // a light edge on each seat, so the tiers read apart
    const double eaves = 3.6, roofEdge = 3.15, fascia = 0.3;
    enum { kSides, kGround, kApron };
    std::vector<HallEdge> profile;
    for (int i = 0; i < tiers; ++i) {
        double r = outer + i * tread, y = ground + i * rise;
        profile.push_back({{r, y}, {r, y + rise - nosing}, kSides});         // riser
        profile.push_back({{r, y + rise - nosing}, {r, y + rise}, kApron});  // nosing
        profile.push_back({{r, y + rise}, {r + tread, y + rise}, kApron});   // seat
    }
    profile.push_back({{back, seatTop}, {back, eaves}, kSides});                 // back wall
    profile.push_back({{back, eaves}, {outer, roofEdge}, kGround});              // roof underside
    profile.push_back({{outer, roofEdge}, {outer, roofEdge + fascia}, kSides});  // roof's front edge
    Part hallSides, hallGround, hallApron;
    SweepSquare(profile, 1.1, {&hallSides, &hallGround, &hallApron});
    // Posts along the back wall, up to the roof: their front and flanks (the rest is never seen).
    const double postDepth = 0.22, postHalf = 0.18;
    const double postTop = eaves - (eaves - roofEdge) * postDepth / (back - outer);
    for (int k = 0; k < 4; ++k)
        for (double t : {-back / 2, 0.0, back / 2}) {
            double r0 = back - postDepth, a = t - postHalf, b = t + postHalf;
            Part post = Quad({r0, seatTop, a}, {r0, seatTop, b}, {r0, postTop, b}, {r0, postTop, a});
            post.Add(Quad({back, seatTop, a}, {r0, seatTop, a}, {r0, postTop, a}, {back, postTop, a}));
            post.Add(Quad({r0, seatTop, b}, {back, seatTop, b}, {back, postTop, b}, {r0, postTop, b}));
            post.TileUv(UvAxis::Box, 1.1);
            for (Poly& p : post.polys)
                for (int i = 0; i < p.count; ++i) {
                    p.c[i].p = TurnSide(p.c[i].p, k);
                    p.c[i].n = TurnSide(p.c[i].n, k);
                }
            hallApron.Add(post);
        }

    m.Use("default", "planks");
    Part floor;
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < 6; ++k) {
            double a = -ring + 2 * ring * i / 6, b = -ring + 2 * ring * (i + 1) / 6;
            double c = -ring + 2 * ring * k / 6, d = -ring + 2 * ring * (k + 1) / 6;
            floor.Add(Quad({a, top, d}, {b, top, d}, {b, top, c}, {a, top, c}));
        }
    m.Add(floor.TileUv(UvAxis::Y, 1.1));
    m.Use("sides", "sides");
    m.Add(Walls(apronO, ground, top - 0.06).ScaleUv(1 / 1.1, 1 / 1.1));
    m.Add(hallSides);
    m.Use("ground", "ground");
    Part g;
    const double steps[] = {-outer, -apron, apron, outer};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) {
            if (i == 1 && k == 1) continue;
            double a = steps[i], b = steps[i + 1], c = steps[k], d = steps[k + 1];
            g.Add(Quad({a, ground, d}, {b, ground, d}, {b, ground, c}, {a, ground, c}));
        }
    m.Add(g.TileUv(UvAxis::Y, 1.6));
    m.Add(hallGround);
    m.Use("apron", "apron");
    Part ap = FlatWithHoles(apronO, {ringO}, top + 0.04);
    ap.Add(Walls(ringO, top, top + 0.04).Flip());
    ap.Add(Walls(apronO, top - 0.06, top + 0.04));
    m.Add(ap.TileUv(UvAxis::Box, 1.1));
    m.Add(hallApron);
    return Finish(m, "arena", "fight ring");
}

ModelFile WoodPole() {
    Mesh m("woodpole.mtl");
    m.AddMaterial(Paint("wood", {0.7, 0.5, 0.32}, 0.2, 60));
    m.Use("default", "wood");
    const double foot = -1.1;
    Part p = Lathe({{0.16, foot},
                    {0.16, foot + 0.25},
                    {0.12, foot + 0.3},
                    {0.11, 2.3},
                    {0.15, 2.36},
                    {0.15, 2.46},
                    {0.1, 2.5},
                    {0.12, 2.6},
                    {0.08, 2.72},
                    {0, 2.78}},
                   8);
    p.ScaleUv(2, (2.78 - foot) / 0.7);
    m.Add(p);
    // Rope rings where the ring ropes were tied.
    for (double y : {0.5, 0.9, 1.3}) m.Add(Torus(0.125, 0.02, 8, 4).Translate({0, y, 0}).ConstUv({0.2, 0.1}));
    return Finish(m, "woodpole", "corner pole");
}

ModelFile StatueBase() {
    Mesh m("statuebase.mtl");
    m.AddMaterial(Paint("wood", {0.75, 0.58, 0.4}, 0.2, 60));
    m.AddMaterial(Paint("woodtop", {0.8, 0.62, 0.44}, 0.3, 80));
    m.Use("default", "wood");
    m.Add(BevelCuboid({-0.4, -1.1, -0.4}, {0.4, 0.3, 0.4}, 0.05));
    m.Add(BevelCuboid({-0.48, -1.1, -0.48}, {0.48, -0.75, 0.48}, 0.04));
    m.Use("top", "woodtop");
    m.Add(BevelCuboid({-0.48, 0.3, -0.48}, {0.48, 0.42, 0.48}, 0.04));
    return Finish(m, "statuebase", "statue pedestal");
}

ModelFile MoleStatue() {
    // A golden mole standing on the pedestal top (y 0.42), facing +z, fists raised.
    Mesh m("molestatue.mtl");
    m.AddMaterial(Paint("gold", {0.95, 0.78, 0.3}, 0.9, 500));
    m.Use("default", "gold");
    const double y0 = 0.42;
    Part s;
    s.Add(Ellipsoid({0.3, 0.42, 0.26}, 14, 10).Translate({0, y0 + 0.5, 0}));
    s.Add(Sphere(0.22, 14, 10).Translate({0, y0 + 1.02, 0.02}));
    s.Add(Ellipsoid({0.08, 0.07, 0.14}, 10, 6).Translate({0, y0 + 0.98, 0.22}));
    s.Add(Sphere(0.035, 8, 5).Translate({0, y0 + 0.99, 0.36}));
    for (double sx : {-1.0, 1.0}) {
        s.Add(Ellipsoid({0.07, 0.05, 0.03}, 8, 5).Translate({sx * 0.15, y0 + 1.2, 0}));                        // ear
        s.Add(Ellipsoid({0.07, 0.22, 0.07}, 8, 6).RotateZ(sx * -30).Translate({sx * 0.36, y0 + 0.86, 0.05}));  // arm
        s.Add(Sphere(0.085, 8, 6).Translate({sx * 0.45, y0 + 1.05, 0.07}));                                    // fist
        s.Add(Ellipsoid({0.12, 0.06, 0.18}, 8, 5).Translate({sx * 0.14, y0 + 0.06, 0.06}));                    // foot
        s.Add(Sphere(0.03, 6, 4).Translate({sx * 0.08, y0 + 1.08, 0.19}));                                     // eye
    }
    m.Add(s.TileUv(UvAxis::Box, 0.6));
    return Finish(m, "molestatue", "golden mole statue");
}

namespace {
// The hammer: striking barrel centred at (0, -0.5, -2.42), the fist point of the fights.
const V3 kHead{0, -0.5, -2.42};
}  // namespace

ModelFile HammerHead() {
    Mesh m("hammerhead01.mtl");
    m.AddMaterial(Paint("barrel", {0.78, 0.12, 0.08}, 0.5, 200));
    m.AddMaterial(Paint("bands", {0.8, 0.8, 0.85}, 0.9, 500));
    m.AddMaterial(Paint("faces", {0.2, 0.2, 0.22}, 0.3, 80));
    m.Use("default", "barrel");
    m.Add(Lathe({{0.11, -0.17}, {0.13, -0.12}, {0.135, 0}, {0.13, 0.12}, {0.11, 0.17}}, 16)
              .Translate(kHead)
              .TileUv(UvAxis::Box, 0.3));
    m.Use("bands", "bands");
    for (double y : {-0.17, 0.17})
        m.Add(Torus(0.115, 0.02, 16, 5).Translate(kHead + V3{0, y, 0}).TileUv(UvAxis::Box, 0.3));
    m.Use("faces", "faces");
    m.Add(Cylinder(0.11, 0.1, -0.2, -0.17, 16, true, false).Translate(kHead).TileUv(UvAxis::Box, 0.3));
    m.Add(Cylinder(0.1, 0.11, 0.17, 0.2, 16, false, true).Translate(kHead).TileUv(UvAxis::Box, 0.3));
    return Finish(m, "hammerhead01", "hammer head");
}

ModelFile HammerAndSkin() {
    // Handle from the barrel back toward the pivot, gripped by a gloved hand and sleeve; drawn
    // additively, so the colours are kept bright enough to read.
    Mesh m("hammerandskin01.mtl");
    m.AddMaterial(Paint("handle", {0.75, 0.55, 0.3}, 0.3, 80));
    m.AddMaterial(Paint("skin", {0.9, 0.68, 0.52}, 0.2, 60));
    m.AddMaterial(Paint("sleeve", {0.25, 0.35, 0.6}, 0.1, 40));
    V3 grip{0.0, -0.2, -1.15};
    m.Use("default", "handle");
    m.Add(Rod(kHead, grip + V3{0, 0.02, 0.15}, 0.028, 10).TileUv(UvAxis::Box, 0.3));
    m.Use("skin", "skin");
    Part hand = Ellipsoid({0.07, 0.065, 0.1}, 10, 7).Translate(grip);
    hand.Add(Ellipsoid({0.035, 0.03, 0.05}, 8, 5).Translate(grip + V3{-0.06, 0.03, -0.02}));  // thumb
    m.Add(hand.TileUv(UvAxis::Box, 0.3));
    m.Use("sleeve", "sleeve");
    m.Add(Cylinder(0.085, 0.1, 0, 0.9, 12, true, false)
              .Apply(Orient(grip + V3{0, 0.03, 0.08}, {0.1, 0.35, 1}))
              .TileUv(UvAxis::Box, 0.3));
    return Finish(m, "hammerandskin01", "hammer handle and arm");
}

ModelFile HammerSmall() {
    // The battle mark: a small upright hammer sign, origin at its foot, facing +z.
    Mesh m("hammersmall2.mtl");
    m.AddMaterial(Paint("handle", {0.85, 0.65, 0.35}, 0.3, 80));
    m.AddMaterial(Paint("head", {0.9, 0.15, 0.1}, 0.6, 300));
    m.Use("default", "handle");
    m.Add(Rod({0, 0, 0}, {0, 0.2, 0}, 0.014, 8).TileUv(UvAxis::Box, 0.2));
    m.Use("head", "head");
    m.Add(Lathe({{0, -0.07}, {0.035, -0.07}, {0.04, -0.06}, {0.04, 0.06}, {0.035, 0.07}, {0, 0.07}}, 12)
              .RotateZ(90)
              .Translate({0, 0.22, 0})
              .TileUv(UvAxis::Box, 0.2));
    return Finish(m, "hammersmall2", "battle mark");
}

ModelFile CrossSign() {
    // Aiming cross lying flat in the x-z plane.
    Mesh m("cross.mtl");
    m.AddMaterial(Paint("red", {1.0, 0.15, 0.1}, 0.3, 80));
    m.Use("default", "red");
    Part p = Torus(0.09, 0.008, 24, 4);
    for (int k = 0; k < 4; ++k) p.Add(Cuboid({0.035, -0.006, -0.008}, {0.13, 0.006, 0.008}).RotateY(90 * k));
    p.Add(Cylinder(0.012, 0.012, -0.006, 0.006, 8));
    m.Add(p.TileUv(UvAxis::Y, 0.2));
    return Finish(m, "cross", "aiming cross");
}

ModelFile HandToPush() {
    // A hand reaching along -z, index fingertip at (0.1, -0.32, -2.6).
    Mesh m("handtopush.mtl");
    m.AddMaterial(Paint("skin", {0.9, 0.68, 0.52}, 0.2, 60));
    m.AddMaterial(Paint("sleeve", {0.25, 0.35, 0.6}, 0.1, 40));
    V3 tip{0.1, -0.32, -2.6};
    V3 palm = tip + V3{0.0, 0.03, 0.24};
    m.Use("default", "skin");
    Part h = Ellipsoid({0.075, 0.045, 0.09}, 10, 7).Translate(palm);
    h.Add(Rod(palm + V3{0, 0.01, -0.06}, tip + V3{0, 0, 0.02}, 0.02, 8));  // index finger
    h.Add(Sphere(0.02, 8, 5).Translate(tip + V3{0, 0, 0.02}));
    for (int f = 0; f < 3; ++f)  // curled fingers
        h.Add(Sphere(0.024, 8, 5).Translate(palm + V3{0.045 - 0.03 * f, -0.03, -0.08}));
    h.Add(Ellipsoid({0.02, 0.018, 0.045}, 8, 5).Translate(palm + V3{-0.07, 0.0, -0.04}));  // thumb
    m.Add(h.TileUv(UvAxis::Box, 0.3));
    m.Use("sleeve", "sleeve");
    m.Add(Cylinder(0.07, 0.095, 0, 1.0, 12, true, false)
              .Apply(Orient(palm + V3{0, 0.01, 0.08}, {-0.05, 0.25, 1}))
              .TileUv(UvAxis::Box, 0.3));
    return Finish(m, "handtopush", "pushing hand");
}

ModelFile Bomb() {
    Mesh m("bomb.mtl");
    m.AddMaterial(Paint("iron", {0.12, 0.12, 0.14}, 0.8, 400));
    m.AddMaterial(Paint("cap", {0.6, 0.6, 0.62}, 0.8, 300));
    m.AddMaterial(Paint("fuse", {0.75, 0.6, 0.35}, 0.1, 20));
    m.AddMaterial(Paint("spark", {1.0, 0.7, 0.15}, 0.1, 20));
    m.Use("default", "iron");
    m.Add(Sphere(0.1, 14, 10).TileUv(UvAxis::Box, 0.2));
    m.Use("cap", "cap");
    m.Add(Cylinder(0.035, 0.035, 0.085, 0.12, 10).TileUv(UvAxis::Box, 0.2));
    m.Use("fuse", "fuse");
    m.Add(Rod({0, 0.115, 0}, {0.02, 0.16, 0.01}, 0.008, 6).TileUv(UvAxis::Box, 0.2));
    m.Add(Rod({0.02, 0.16, 0.01}, {0.05, 0.18, 0.02}, 0.008, 6).TileUv(UvAxis::Box, 0.2));
    m.Use("spark", "spark");
    m.Add(Sphere(0.016, 6, 4).Translate({0.05, 0.18, 0.02}).TileUv(UvAxis::Box, 0.2));
    return Finish(m, "bomb", "mole bomb");
}

ModelFile BombSp() {
    // The shock charge: a spiked ball, centred.
    Mesh m("bombsp.mtl");
    m.AddMaterial(Paint("core", {0.5, 0.7, 1.0}, 0.9, 500));
    m.AddMaterial(Paint("spikes", {0.9, 0.95, 1.0}, 0.9, 500));
    m.Use("default", "core");
    m.Add(Sphere(0.055, 12, 8));
    m.Use("spikes", "spikes");
    const V3 dirs[] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},   {0, -1, 0}, {0, 0, 1},   {0, 0, -1},  {1, 1, 1},
                       {-1, 1, 1}, {1, -1, 1}, {-1, -1, 1}, {1, 1, -1}, {-1, 1, -1}, {1, -1, -1}, {-1, -1, -1}};
    Part sp;
    for (V3 d : dirs) sp.Add(Cone(0.018, 0.045, 0.085, 6).Apply(Orient({0, 0, 0}, d)));
    m.Add(sp.TileUv(UvAxis::Box, 0.2));
    return Finish(m, "bombsp", "shock charge");
}

ModelFile Treasure() {
    // A small open chest, origin under its middle; the lock faces +z. Each panel carries the
    // whole bevelled-wood picture; the jewels heap above the rim.
    Mesh m("treasure.mtl");
    m.AddMaterial(Paint("wood", {0.7, 0.5, 0.3}, 0.2, 60));
    const double x = 0.12, h = 0.12, z = 0.08;
    m.Use("default", "wood");
    m.Add(Quad({-x, 0, z}, {-x, 0, -z}, {x, 0, -z}, {x, 0, z}).FitUv(UvAxis::Y));    // bottom
    m.Add(Quad({-x, 0, -z}, {-x, 0, z}, {-x, h, z}, {-x, h, -z}).FitUv(UvAxis::X));  // left
    m.Add(Quad({x, 0, z}, {x, 0, -z}, {x, h, -z}, {x, h, z}).FitUv(UvAxis::X).ScaleUv(-1, 1, {1, 0}));
    m.Use("back", "wood");
    m.Add(Quad({x, 0, -z}, {-x, 0, -z}, {-x, h, -z}, {x, h, -z}).FitUv(UvAxis::Z).ScaleUv(-1, 1, {1, 0}));
    m.Use("rim", "wood");
    m.Add(FlatWithHoles(RoundedRect({-x - 0.01, -z - 0.01}, {x + 0.01, z + 0.01}, 0.005, 1),
                        {RoundedRect({-x + 0.012, -z + 0.012}, {x - 0.012, z - 0.012}, 0.004, 1)}, h)
              .FitUv(UvAxis::Y));
    m.Use("inside", "wood");
    m.Add(Cuboid({-x + 0.012, 0.01, -z + 0.012}, {x - 0.012, h, z - 0.012}).Flip().FitUv(UvAxis::Z));
    m.Use("front", "wood");
    m.Add(Quad({-x, 0, z}, {x, 0, z}, {x, h, z}, {-x, h, z}).FitUv(UvAxis::Z));
    m.Use("lid", "wood");
    // Half-round lid opened back on its hinge at the top of the back wall.
    Part lid = Cylinder(z + 0.01, z + 0.01, -x - 0.01, x + 0.01, 12, true, true, true);
    Part half;
    for (const Poly& p : lid.polys) {
        bool keep = true;
        for (int i = 0; i < p.count; ++i)
            if (p.c[size_t(i)].p.z < -1e-9) keep = false;
        if (keep) half.polys.push_back(p);
    }
    half.RotateZ(-90).RotateX(90).FitUv(UvAxis::X);
    // Now the lid's flat side faces -y at its hinge edge; swing it back and up.
    half.RotateX(-105).Translate({0, h, -z});
    m.Add(half);
    m.Use("jewels", "wood");
    Part j = Ellipsoid({x - 0.015, 0.05, z - 0.015}, 12, 6).Translate({0, h - 0.01, 0});
    const V3 gems[] = {
        {-0.06, h + 0.035, 0.02}, {0.04, h + 0.04, -0.01}, {0.0, h + 0.05, 0.03}, {0.07, h + 0.025, 0.04}};
    for (V3 g : gems) j.Add(Sphere(0.018, 6, 4).Translate(g));
    m.Add(j.TileUv(UvAxis::Y, 0.12));
    return Finish(m, "treasure", "treasure chest");
}

ModelFile LampBase() {
    Mesh m("lampbase.mtl");
    m.AddMaterial(Paint("metal", {0.55, 0.55, 0.6}, 0.8, 300));
    m.AddMaterial(Paint("rubber", {0.12, 0.12, 0.12}, 0.2, 40));
    m.Use("default", "metal");
    m.Add(Cylinder(0.11, 0.1, -0.14, -0.11, 16).RotateX(90).FitUv(UvAxis::Z));
    m.Use("gasket", "rubber");
    m.Add(Torus(0.095, 0.01, 16, 4).RotateX(90).Translate({0, 0, -0.105}).FitUv(UvAxis::Z));
    return Finish(m, "lampbase", "lamp socket");
}

ModelFile LampBaseFlat() {
    Mesh m("lampbaseflat.mtl");
    m.AddMaterial(Paint("plate", {1, 1, 1}, 0.2, 60));
    m.Use("default", "plate");
    m.Add(Quad({-0.125, -0.125, 0}, {0.125, -0.125, 0}, {0.125, 0.125, 0}, {-0.125, 0.125, 0}));
    return Finish(m, "lampbaseflat", "lamp plate");
}

ModelFile Ball(const std::string& stem, double r) {
    Mesh m(stem + ".mtl");
    m.AddMaterial(Paint("chrome", {0.85, 0.85, 0.9}, 1.0, 800));
    m.Use("default", "chrome");
    m.Add(Sphere(r, 18, 12));
    return Finish(m, stem, "mirror ball");
}

ModelFile Lamp(const std::string& stem, int colour, bool bright) {
    // A signal lamp for a wall: socket at the back, dome toward +z, about 0.2 across.
    const V3 colours[] = {{1.0, 0.85, 0.1}, {1.0, 0.12, 0.08}, {0.15, 0.95, 0.2}, {0.2, 0.45, 1.0}};
    V3 kd = colour < 0 ? V3{0.85, 0.85, 0.9} : colours[colour];
    if (!bright && colour >= 0) kd = kd * 0.45;
    Mesh m(stem + ".mtl");
    m.AddMaterial(Paint("collar", bright ? V3{0.5, 0.5, 0.5} : V3{0.6, 0.6, 0.65}, 0.9, 500));
    m.AddMaterial(Paint("dome", kd, 0.9, 600));
    m.Use("default", "collar");
    m.Add(Lathe({{0, -0.11}, {0.1, -0.11}, {0.1, -0.06}, {0.095, -0.045}, {0.082, -0.045}}, 16)
              .RotateX(90)
              .ScaleUv(1, 1));
    m.Use("dome", "dome");
    std::vector<V2> prof;
    for (int i = 0; i <= 6; ++i) {
        double a = 3.14159265358979323846 / 2 * i / 6;
        prof.push_back({0.082 * std::cos(a), -0.045 + 0.1 * std::sin(a)});
    }
    prof.back().x = 0;
    m.Add(Lathe(prof, 16).RotateX(90).FitUv(UvAxis::Z));
    return Finish(m, stem, bright ? "lit signal lamp" : "signal lamp");
}

ModelFile LongLight(const std::string& stem, V3 colour) {
    // A light bar from its origin along +x, 0.7 long at scale 1.
    Mesh m(stem + ".mtl");
    m.AddMaterial(Paint("light", colour, 0.5, 200));
    m.Use("default", "light");
    std::vector<V2> prof{{0, 0}};
    for (int i = 1; i < 4; ++i) {
        double a = 3.14159265358979323846 / 2 * i / 4;
        prof.push_back({0.03 * std::sin(a), 0.03 - 0.03 * std::cos(a)});
    }
    prof.push_back({0.03, 0.03});
    prof.push_back({0.03, 0.67});
    for (int i = 1; i < 4; ++i) {
        double a = 3.14159265358979323846 / 2 * i / 4;
        prof.push_back({0.03 * std::cos(a), 0.67 + 0.03 * std::sin(a)});
    }
    prof.push_back({0, 0.7});
    m.Add(Lathe(prof, 10).RotateZ(-90));
    return Finish(m, stem, "light bar");
}

ModelFile NumberBox(int n) {
    // A blue cube 0.2 across with the numeral in raised light bars on its +z face. It sits 0.08 below
    // its origin: the fights draw it at the top of the view, 0.3 in front of the eye and scaled by
    // 0.2, where a cube around the origin reached past the view's top edge.
    const V3 down{0, -0.08, 0};
    std::string stem = "boxblue" + std::to_string(n);
    Mesh m(stem + ".mtl");
    m.AddMaterial(Paint("blue", {0.12, 0.3, 0.85}, 0.6, 300));
    m.AddMaterial(Paint("numeral", {1.0, 0.95, 0.7}, 0.4, 100));
    m.Use("default", "blue");
    m.Add(BevelCuboid({-0.1, -0.1, -0.1}, {0.1, 0.1, 0.1}, 0.018).Translate(down));
    m.Use("numeral", "numeral");
    // Segments of a numeral in a 0.1 x 0.15 cell: a top, b top right, c bottom right, d bottom,
    // e bottom left, f top left, g middle.
    const double w = 0.048, hh = 0.07, t = 0.016, z0 = 0.098, z1 = 0.112;
    auto bar = [&](double xa, double ya, double xb, double yb) {
        return BevelCuboid({std::min(xa, xb) - t, std::min(ya, yb) - t, z0},
                           {std::max(xa, xb) + t, std::max(ya, yb) + t, z1}, 0.004);
    };
    Part d;
    auto seg = [&](char s) {
        switch (s) {
        case 'a':
            d.Add(bar(-w, hh, w, hh));
            break;
        case 'b':
            d.Add(bar(w, 0, w, hh));
            break;
        case 'c':
            d.Add(bar(w, -hh, w, 0));
            break;
        case 'd':
            d.Add(bar(-w, -hh, w, -hh));
            break;
        case 'e':
            d.Add(bar(-w, -hh, -w, 0));
            break;
        case 'f':
            d.Add(bar(-w, 0, -w, hh));
            break;
        case 'g':
            d.Add(bar(-w, 0, w, 0));
            break;
        default:
            break;
        }
    };
    const char* segs[] = {"", "", "abged", "abgcd", "fgbc", "afgcd"};
    if (n == 1) {
        d.Add(bar(0.01, -hh, 0.01, hh));
        d.Add(BevelCuboid({-0.035, hh - 0.035, z0}, {0.0, hh - 0.012, z1}, 0.004).RotateZ(0));  // flag
        d.Add(bar(-0.025, -hh, 0.045, -hh));                                                    // foot
    } else {
        for (const char* s = segs[n]; *s; ++s) seg(*s);
    }
    m.Add(d.Translate(down).FitUv(UvAxis::Z));
    return Finish(m, stem, "number box " + std::to_string(n));
}

}  // namespace models
}  // namespace ag
