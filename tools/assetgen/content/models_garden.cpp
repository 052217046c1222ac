// Gardens, mole bases, the courtyard floor, the flower trough and the score screen.
#include <algorithm>
#include <cmath>

#include "content/models.h"

namespace ag {
namespace models {

namespace {

constexpr double kLawnTile = 0.7;    // world units per repeat of the lawn picture
constexpr double kStrataTile = 1.3;  // the strata picture spans one base height
constexpr double kBrickTile = 0.6;
constexpr double kFloorTile = 1.0;

// The hole positions the game's layouts use (x, z in the model's own frame).
const std::vector<V2> kRing = {{0, -2.5}, {0.85, -2.4}, {-0.85, -2.4}, {-0.5, -2.85}, {0.5, -2.85}};
const std::vector<V2> kArc = {{-1.508, -1.956}, {-1.012, -2.404}, {-0.47, -2.797}, {0.081, -2.386}, {0.595, -1.946}};
const std::vector<V2> kTurntable = {
    {-0.327, 0.621}, {0.521, 0.531}, {0.636, -0.301}, {-0.164, -0.664}, {-0.699, -0.069}};
const std::vector<V2> kOne = {{0, 0}};
const std::vector<V2> kFour = {{-0.353, 0.373}, {0.349, 0.373}, {-0.353, -0.425}, {0.349, -0.425}};
const std::vector<V2> kTwo = {{-0.301, 0}, {0.345, 0}};
const std::vector<V2> kThree = {{-0.647, -0.015}, {0.002, -0.015}, {0.652, -0.015}};
const std::vector<V2> kTriangle = {{-0.007, 0.224}, {-0.364, -0.424}, {0.335, -0.424}};
const std::vector<V2> kRow = {{-1.2, -2.6}, {-0.6, -2.6}, {0, -2.6}, {0.6, -2.6}, {1.2, -2.6}};
constexpr double kTurnLawnY = 1.375;  // the turntable's lawn sits 0.175 above its slots at 1.2

std::vector<std::vector<V2>> HoleRings(const std::vector<V2>& holes, double r) {
    std::vector<std::vector<V2>> rings;
    for (V2 h : holes) rings.push_back(CircleOutline(h, r, 16));
    return rings;
}

// The inside of each hole: a soil tube with a dark bottom, and a raised earth lip.
Part HoleInsides(const std::vector<V2>& holes, double r, double lawnY) {
    Part p;
    for (V2 h : holes) {
        Part tube = Cylinder(r, r, lawnY - 0.38, lawnY + 0.002, 16, false, false).Flip();
        p.Add(tube.Translate({h.x, 0, h.y}));
        p.Add(FlatWithHoles(CircleOutline({0, 0}, r, 16), {}, lawnY - 0.38).Translate({h.x, 0, h.y}));
    }
    return p.TileUv(UvAxis::Box, 0.5);
}

Part HoleLips(const std::vector<V2>& holes, double r, double lawnY) {
    Part p;
    for (V2 h : holes) p.Add(Torus(r + 0.012, 0.016, 16, 5).Translate({h.x, lawnY + 0.004, h.y}));
    return p.TileUv(UvAxis::Box, 0.5);
}

Part Lawn(const std::vector<V2>& outline, const std::vector<V2>& holes, double r, double y) {
    return FlatWithHoles(outline, HoleRings(holes, r), y).TileUv(UvAxis::Y, kLawnTile);
}

// Strata walls: u runs round the outline in world units, v spans the wall height once.
Part StrataWalls(const std::vector<V2>& outline, double y0, double y1) {
    Part w = Walls(outline, y0, y1);
    return w.ScaleUv(1.0 / kStrataTile, 1.0 / (y1 - y0), {0, -y0 / (y1 - y0)});
}

// Splits faces by their facing: front and back (mostly along z) or left and right.
void SplitByFacing(const Part& p, Part& alongZ, Part& alongX) {
    for (const Poly& q : p.polys) {
        V3 n = q.FaceNormal();
        (std::fabs(n.z) >= std::fabs(n.x) ? alongZ : alongX).polys.push_back(q);
    }
}

// A stepped plinth ring at the foot of a base, standing on the floor.
Part Plinth(const std::vector<V2>& outline, double y0, double h, double out) {
    std::vector<V2> wide = Offset(outline, out);
    Part p = Walls(wide, y0, y0 + h);
    p.Add(FlatWithHoles(wide, {outline}, y0 + h));
    return p.TileUv(UvAxis::Box, 0.5);
}

// A stone coping band just outside a lawn edge.
Part Coping(const std::vector<V2>& outline, double lawnY, double out) {
    std::vector<V2> wide = Offset(outline, out);
    Part p = FlatWithHoles(wide, {outline}, lawnY + 0.015);
    p.Add(Walls(wide, lawnY - 0.06, lawnY + 0.015));
    p.Add(FlatWithHoles(wide, {outline}, lawnY - 0.06).Flip());
    p.Add(Walls(outline, lawnY - 0.002, lawnY + 0.015));
    return p.TileUv(UvAxis::Box, 0.5);
}

// Mortar joints of stone courses on a wall, a hair proud of it: a ring every `course` from y0 up
// to y1 and, on a straight front face at z = frontZ between x0 and x1, upright joints staggered
// from course to course (none when x0 >= x1).
Part Courses(const std::vector<V2>& outline, double y0, double y1, double course, double frontZ, double x0, double x1) {
    Part p;
    const std::vector<V2> proud = Offset(outline, 0.004);
    for (double y = y0 + course; y < y1 - 0.05; y += course) p.Add(Walls(proud, y - 0.006, y + 0.006));
    int row = 0;
    for (double y = y0; y < y1 - 0.05; y += course, ++row) {
        const double top = std::min(y + course, y1), z = frontZ + 0.004;
        for (double x = x0 + (row % 2 ? 0.18 : 0.36); x < x1 - 0.1; x += 0.36)
            p.Add(Quad({x - 0.006, y, z}, {x + 0.006, y, z}, {x + 0.006, top, z}, {x - 0.006, top, z}));
    }
    return p.TileUv(UvAxis::Box, 0.5);
}

// A moulded band standing out of a wall between y0 and y1, with its top and bottom faces.
Part Trim(const std::vector<V2>& outline, double y0, double y1, double out) {
    const std::vector<V2> wide = Offset(outline, out);
    Part p = Walls(wide, y0, y1);
    p.Add(FlatWithHoles(wide, {outline}, y1));
    p.Add(FlatWithHoles(wide, {outline}, y0).Flip());
    return p.TileUv(UvAxis::Box, 0.5);
}

std::vector<V2> GardenOutline() { return RoundedRect({-1.45, -3.3}, {1.45, -2.2}, 0.12, 3); }

}  // namespace

ModelFile MoleBaseTop() {
    // The textured lawn of the first garden, 0.005 above the untextured garden's own lawn.
    Mesh m("molebasetop.mtl");
    m.AddMaterial(Paint("grass", {0.35, 0.62, 0.25}, 0.05, 20));
    m.AddMaterial(Paint("tuft", {0.3, 0.55, 0.2}, 0.05, 20));
    m.Use("default", "grass");
    m.Add(Lawn(GardenOutline(), kRing, kHoleRadius, kLawnY));
    // A few tufts of longer grass away from the holes.
    m.Use("tufts", "tuft");
    const V2 tufts[] = {{-1.25, -2.45}, {-1.2, -3.1}, {1.22, -3.05}, {1.28, -2.5},
                        {0.02, -3.1},   {-0.2, -2.3}, {0.3, -2.35}};
    Part t;
    for (V2 p : tufts)
        for (int k = 0; k < 3; ++k)
            t.Add(Cone(0.035, 0, 0.09 - 0.015 * k, 5)
                      .RotateZ(14 * (k - 1))
                      .Translate({p.x + 0.04 * (k - 1), kLawnY, p.y + 0.02 * k}));
    m.Add(t.TileUv(UvAxis::Box, kLawnTile));
    return Finish(m, "molebasetop", "lawn top of the first garden");
}

ModelFile GardenOne(bool detail) {
    const char* stem = detail ? "molebase01adetail" : "molebase01a";
    Mesh m(std::string(stem) + ".mtl");
    // Drawn without textures: the walls read as laid stone by their courses and joints, a moulded
    // band under the coping and a dark plinth, in a warm sandstone rather than a flat beige.
    m.AddMaterial(Paint("stone", {0.55, 0.45, 0.34}, 0.1, 40));
    m.AddMaterial(Paint("coping", {0.78, 0.74, 0.66}, 0.2, 60));
    m.AddMaterial(Paint("hole", {0.16, 0.1, 0.06}, 0.0, 10));
    m.AddMaterial(Paint("earth", {0.42, 0.28, 0.16}, 0.05, 20));
    m.AddMaterial(Paint("plinth", {0.3, 0.27, 0.24}, 0.1, 40));
    m.AddMaterial(Paint("grass", {0.32, 0.58, 0.22}, 0.05, 20));
    std::vector<V2> o = GardenOutline();
    const double wallFoot = kMirrorY + 0.1, wallTop = kLawnY - 0.06;
    m.Use("default", "stone");
    m.Add(Walls(o, wallFoot, wallTop).ScaleUv(1 / 0.5, 1 / 0.5));
    m.Use("coping", "coping");
    m.Add(Coping(o, kLawnY, 0.05));
    m.Add(Trim(o, wallTop - 0.1, wallTop - 0.06, 0.02));
    m.Use("holes", "hole");
    m.Add(HoleInsides(kRing, kHoleRadius, kLawnY));
    m.Add(Courses(o, wallFoot, wallTop - 0.1, 0.19, -2.2, -1.33, 1.33));
    m.Use("lips", "earth");
    m.Add(HoleLips(kRing, kHoleRadius, kLawnY));
    m.Use("plinth", "plinth");
    m.Add(Plinth(o, kMirrorY, 0.1, 0.04));
    m.Use("lawn", "grass");
    m.Add(Lawn(o, kRing, kHoleRadius, kLawnY - 0.005));
    return Finish(m, stem, detail ? "first garden, drawn" : "first garden, for the view test");
}

ModelFile BaseStat02() {
    Mesh m("basestat02.mtl");
    // Stone courses and a moulded band as in the first garden, in a cooler grey stone.
    m.AddMaterial(Paint("stone", {0.5, 0.46, 0.4}, 0.1, 40));
    m.AddMaterial(Paint("grass", {0.32, 0.58, 0.22}, 0.05, 20));
    m.AddMaterial(Paint("coping", {0.78, 0.74, 0.66}, 0.2, 60));
    m.AddMaterial(Paint("hole", {0.16, 0.1, 0.06}, 0.0, 10));
    std::vector<V2> o = Band(kArc, 0.3, 8);
    const double wallTop = kLawnY - 0.06;
    m.Use("default", "stone");
    m.Add(Walls(o, kMirrorY, kLawnY - 0.06).ScaleUv(2, 2));
    m.Add(Plinth(o, kMirrorY, 0.1, 0.04));
    m.Use("lawn", "grass");
    m.Add(Lawn(o, kArc, kHoleRadius, kLawnY));
    m.Use("coping", "coping");
    m.Add(Coping(o, kLawnY, 0.05));
    m.Add(Trim(o, wallTop - 0.1, wallTop - 0.06, 0.02));
    m.Use("holes", "hole");
    m.Add(HoleInsides(kArc, kHoleRadius, kLawnY));
    m.Add(HoleLips(kArc, kHoleRadius, kLawnY));
    m.Add(Courses(o, kMirrorY + 0.1, wallTop - 0.1, 0.19, 0, 0, 0));
    return Finish(m, "basestat02", "second garden: holes on an arc");
}

ModelFile BaseStat03() {
    Mesh m("basestat03.mtl");
    m.AddMaterial(Paint("stone", {0.6, 0.5, 0.42}, 0.1, 40));
    m.AddMaterial(Paint("coping", {0.78, 0.74, 0.66}, 0.2, 60));
    m.AddMaterial(Paint("grass", {0.32, 0.58, 0.22}, 0.05, 20));
    m.AddMaterial(Paint("hole", {0.16, 0.1, 0.06}, 0.0, 10));
    std::vector<V2> o = Band(kRow, 0.32, 8);
    m.Use("default", "stone");
    m.Add(Walls(o, kMirrorY, kLawnY - 0.06).ScaleUv(2, 2));
    m.Use("coping", "coping");
    m.Add(Coping(o, kLawnY, 0.05));
    m.Add(Plinth(o, kMirrorY, 0.1, 0.04));
    m.Use("lawn", "grass");
    m.Add(Lawn(o, kRow, kHoleRadius, kLawnY));
    m.Use("holes", "hole");
    m.Add(HoleInsides(kRow, kHoleRadius, kLawnY));
    m.Add(HoleLips(kRow, kHoleRadius, kLawnY));
    return Finish(m, "basestat03", "third garden: five holes in a row");
}

ModelFile MoleBase02() {
    // The turntable drum: slots on a ring at y 1.2, lawn 0.175 above them.
    Mesh m("molebase02.mtl");
    m.AddMaterial(Paint("drum", {0.5, 0.36, 0.24}, 0.2, 60));
    m.AddMaterial(Paint("grass", {0.32, 0.58, 0.22}, 0.05, 20));
    m.AddMaterial(Paint("brass", {0.85, 0.66, 0.3}, 0.8, 300));
    const double r = 0.97;  // the lamps on the ring at 1.03 sit against it
    std::vector<V2> o = CircleOutline({0, 0}, r, 32);
    m.Use("default", "drum");
    m.Add(Cylinder(r, r, 0.12, kTurnLawnY, 32, false, false).ScaleUv(4, 1));
    m.Add(HoleInsides(kTurntable, kHoleRadius, kTurnLawnY));
    m.Add(HoleLips(kTurntable, kHoleRadius, kTurnLawnY));
    m.Use("lawn", "grass");
    m.Add(Lawn(o, kTurntable, kHoleRadius, kTurnLawnY));
    m.Use("rim", "brass");
    m.Add(Torus(r, 0.035, 32, 6).Translate({0, kTurnLawnY, 0}));
    m.Add(Torus(r + 0.005, 0.025, 32, 6).Translate({0, 0.5, 0}));
    m.Add(Cylinder(1.05, 1.0, 0.0, 0.12, 32, true, true));
    return Finish(m, "molebase02", "turntable garden");
}

ModelFile MovableBase(int kind) {
    struct BaseShape {
        const char* stem;
        const std::vector<V2>* holes;
        std::vector<V2> outline;
        bool strataFirst;  // the sides come first in the texture list, then the body
    };
    BaseShape s{};
    switch (kind) {
    case 1:
        s = {"1holebase", &kOne, RoundedRect({-0.3, -0.3}, {0.3, 0.3}, 0.12, 3), false};
        break;
    case 4:
        s = {"squarebase", &kFour, RoundedRect({-0.68, -0.76}, {0.68, 0.71}, 0.15, 3), false};
        break;
    case 2:
        s = {"2holebaseA", &kTwo, Band(kTwo, 0.3, 10), true};
        break;
    case 3:
        s = {"3holebase", &kThree, Band(kThree, 0.3, 10), false};
        break;
    case 33:
        s = {"trianglebase3", &kTriangle, RoundedHull(kTriangle, 0.32, 5), true};
        break;
    default:
        s = {"molebase01d", &kRing, RoundedHull(kRing, 0.33, 4), true};
        break;
    }
    Mesh m(std::string(s.stem) + ".mtl");
    m.AddMaterial(Paint("body", {0.45, 0.32, 0.2}, 0.05, 20));
    m.AddMaterial(Paint("grass", {0.32, 0.58, 0.22}, 0.05, 20));
    m.AddMaterial(Paint("strata", {0.62, 0.48, 0.32}, 0.05, 20));
    const double top = kLawnY - 0.03;
    Part sides = StrataWalls(s.outline, kMirrorY + 0.08, top);
    // The lawn's rounded edge joins the strata below it.
    sides.Add(StrataWalls(s.outline, top, kLawnY));
    Part front, flank;
    SplitByFacing(sides, front, flank);
    Part body = HoleInsides(*s.holes, kHoleRadius, kLawnY);
    body.Add(HoleLips(*s.holes, kHoleRadius, kLawnY));
    body.Add(Plinth(s.outline, kMirrorY, 0.08, 0.035));
    Part lawn = Lawn(s.outline, *s.holes, kHoleRadius, kLawnY);
    if (s.strataFirst) {
        m.Use("default", "strata");
        m.Add(front);
        m.Use("body", "body");
        m.Add(body);
        m.Use("lawn", "grass");
        m.Add(lawn);
        m.Use("flanks", "strata");
        m.Add(flank);
    } else {
        m.Use("default", "body");
        m.Add(body);
        m.Use("lawn", "grass");
        m.Add(lawn);
        m.Use("fronts", "strata");
        m.Add(front);
        m.Use("flanks", "strata");
        m.Add(flank);
    }
    return Finish(m, s.stem, "movable mole base");
}

ModelFile SmallFloor() {
    Mesh m("smallfloor.mtl");
    m.AddMaterial(Paint("floor", {0.5, 0.45, 0.4}, 0.1, 40));
    m.Use("default", "floor");
    m.Add(FlatWithHoles(RoundedRect({-6, -6}, {6, 6}, 0.5, 2), {}, 0).TileUv(UvAxis::Y, kFloorTile));
    return Finish(m, "smallfloor", "floor under the arena");
}

namespace {
std::vector<V2> CourtOutline() { return RoundedRect({-4.6, -6.2}, {4.6, 4.4}, 0.4, 3); }
Part FloorGrid(double y) {
    // A grid, so the lit and blended floor has enough vertices on a per-vertex renderer.
    Part p;
    const double x0 = -4.6, x1 = 4.6, z0 = -6.2, z1 = 4.4;
    const int nx = 8, nz = 9;
    for (int i = 0; i < nx; ++i)
        for (int k = 0; k < nz; ++k) {
            double a = x0 + (x1 - x0) * i / nx, b = x0 + (x1 - x0) * (i + 1) / nx;
            double c = z0 + (z1 - z0) * k / nz, d = z0 + (z1 - z0) * (k + 1) / nz;
            p.Add(Quad({a, y, d}, {b, y, d}, {b, y, c}, {a, y, c}));
        }
    return p.TileUv(UvAxis::Y, kFloorTile);
}
}  // namespace

ModelFile SmallFloor01() {
    // The courtyard: a low brick wall round a reflecting tiled floor at the bases' mirror plane.
    Mesh m("smallfloor01.mtl");
    m.AddMaterial(Paint("brick", {0.7, 0.42, 0.32}, 0.05, 20));
    m.AddMaterial(Paint("brickcap", {0.55, 0.35, 0.28}, 0.05, 20));
    m.AddMaterial(Paint("floor", {0.75, 0.72, 0.68}, 0.4, 200));
    std::vector<V2> in = CourtOutline();
    std::vector<V2> out = Offset(in, 0.3);
    const double top = kMirrorY + 0.65;
    m.Use("default", "brick");
    m.Add(Walls(in, kMirrorY, top).Flip().ScaleUv(1 / kBrickTile, 1 / kBrickTile));
    m.Use("cap", "brickcap");
    m.Add(FlatWithHoles(Offset(out, 0.03), {Offset(in, -0.03)}, top + 0.06).TileUv(UvAxis::Y, kBrickTile));
    m.Add(Walls(Offset(out, 0.03), top, top + 0.06).ScaleUv(1 / kBrickTile, 1 / kBrickTile));
    m.Add(Walls(Offset(in, -0.03), top, top + 0.06).Flip().ScaleUv(1 / kBrickTile, 1 / kBrickTile));
    m.Add(FlatWithHoles(Offset(out, 0.03), {Offset(in, -0.03)}, top).Flip().TileUv(UvAxis::Y, kBrickTile));
    m.Use("outer", "brickcap");
    m.Add(Walls(out, kMirrorY - 0.3, top).ScaleUv(1 / kBrickTile, 1 / kBrickTile));
    m.Use("floor", "floor");
    m.Add(FloorGrid(kMirrorY));
    return Finish(m, "smallfloor01", "courtyard floor and wall");
}

ModelFile SmallFloorOnly() {
    Mesh m("smallflooronly.mtl");
    m.AddMaterial(Paint("ground", {0.18, 0.17, 0.2}, 0.1, 40));
    m.Use("default", "ground");
    m.Add(FloorGrid(kMirrorY));
    return Finish(m, "smallflooronly", "ground under the reflections");
}

ModelFile BaseSuur2e() {
    // The flower trough behind the garden, drawn at (0, 1.5, -4.5): its soil at world y 1.25
    // under the tulips (x -1.3 .. 0.3, z -4.55) and the eating mole's walk (x -1.7 ..). Its front
    // stays behind z -4.3 so the meters drawn there show in front of it.
    Mesh m("basesuur2e.mtl");
    m.AddMaterial(Paint("wood", {0.55, 0.36, 0.2}, 0.1, 40));
    m.AddMaterial(Paint("soil", {0.28, 0.18, 0.1}, 0.0, 10));
    m.AddMaterial(Paint("legs", {0.35, 0.22, 0.12}, 0.1, 40));
    m.AddMaterial(Paint("fence", {0.92, 0.92, 0.88}, 0.2, 60));
    const double x0 = -2.05, x1 = 0.95, zf = 0.12, zb = -0.42;
    m.Use("default", "wood");
    Part trough;
    trough.Add(BevelCuboid({x0, -0.62, zf - 0.06}, {x1, -0.2, zf}, 0.015));  // front board
    trough.Add(BevelCuboid({x0, -0.62, zb}, {x1, -0.2, zb + 0.06}, 0.015));  // back board
    trough.Add(BevelCuboid({x0, -0.62, zb}, {x0 + 0.06, -0.2, zf}, 0.015));  // ends
    trough.Add(BevelCuboid({x1 - 0.06, -0.62, zb}, {x1, -0.2, zf}, 0.015));
    trough.Add(Cuboid({x0, -0.64, zb}, {x1, -0.6, zf}));
    m.Add(trough.TileUv(UvAxis::Box, 0.6));
    m.Use("soil", "soil");
    m.Add(Cuboid({x0 + 0.06, -0.6, zb + 0.06}, {x1 - 0.06, -0.25, zf - 0.06}).TileUv(UvAxis::Box, 0.5));
    m.Use("legs", "legs");
    Part legs;
    const double floorY = kMirrorY - 1.5;
    for (double x : {x0 + 0.1, (x0 + x1) / 2, x1 - 0.1})
        for (double z : {zf - 0.1, zb + 0.1})
            legs.Add(BevelCuboid({x - 0.05, floorY, z - 0.05}, {x + 0.05, -0.62, z + 0.05}, 0.01));
    m.Add(legs.TileUv(UvAxis::Box, 0.5));
    m.Use("fence", "fence");
    Part fence;
    for (int i = 0; i <= 20; ++i) {
        double x = x0 + 0.05 + (x1 - x0 - 0.1) * i / 20.0;
        Part picket = Extrude({{-0.03, 0}, {0.03, 0}, {0.03, 0.38}, {0, 0.42}, {-0.03, 0.38}}, -0.012, 0.012);
        fence.Add(picket.Translate({x, -0.25, zb - 0.03}));
    }
    fence.Add(Cuboid({x0, -0.1, zb - 0.06}, {x1, -0.06, zb - 0.042}));
    fence.Add(Cuboid({x0, 0.06, zb - 0.06}, {x1, 0.1, zb - 0.042}));
    m.Add(fence.TileUv(UvAxis::Box, 0.5));
    return Finish(m, "basesuur2e", "flower trough with picket fence");
}

ModelFile Screen() {
    // The score screen on the garden front, origin on the wall face at mid height; it stands on
    // two feet down to the floor.
    Mesh m("screen.mtl");
    m.AddMaterial(Paint("frame", {0.22, 0.22, 0.26}, 0.5, 200));
    m.AddMaterial(Paint("glass", {0.05, 0.16, 0.2}, 0.9, 600));
    m.AddMaterial(Paint("glow", {0.3, 0.95, 0.55}, 0.3, 100));
    m.AddMaterial(Paint("stand", {0.35, 0.35, 0.38}, 0.4, 120));
    m.Use("default", "frame");
    m.Add(BevelCuboid({-0.4, -0.3, 0.0}, {0.4, 0.2, 0.07}, 0.02).FitUv(UvAxis::Z));
    m.Use("glass", "glass");
    m.Add(Quad({-0.36, -0.26, 0.071}, {0.36, -0.26, 0.071}, {0.36, 0.16, 0.071}, {-0.36, 0.16, 0.071}));
    m.Use("glow", "glow");
    // Bar-graph rows, like a running score display.
    const double widths[] = {0.5, 0.34, 0.58, 0.22};
    Part bars;
    for (int i = 0; i < 4; ++i) {
        double y = 0.09 - 0.09 * i;
        bars.Add(Quad({-0.31, y, 0.073}, {-0.31 + widths[i], y, 0.073}, {-0.31 + widths[i], y + 0.045, 0.073},
                      {-0.31, y + 0.045, 0.073}));
    }
    m.Add(bars);
    m.Use("stand", "stand");
    const double floorY = kMirrorY - 0.5;
    Part stand;
    for (double x : {-0.3, 0.3}) {
        stand.Add(Rod({x, floorY, 0.05}, {x, -0.3, 0.05}, 0.025, 8));
        stand.Add(BevelCuboid({x - 0.08, floorY, -0.02}, {x + 0.08, floorY + 0.04, 0.14}, 0.01));
    }
    m.Add(stand.TileUv(UvAxis::Box, 0.5));
    return Finish(m, "screen", "score screen");
}

}  // namespace models

const std::vector<HoleLayout>& HoleLayouts() {
    using namespace models;
    static const std::vector<HoleLayout> layouts = {
        {"data/molebasetop.obj", kRing, kHoleRadius, kLawnY, "default"},
        {"data/molebase01adetail.obj", kRing, kHoleRadius, kLawnY - 0.005, "lawn"},
        {"data/molebase01a.obj", kRing, kHoleRadius, kLawnY - 0.005, "lawn"},
        {"data/basestat02.obj", kArc, kHoleRadius, kLawnY, "lawn"},
        {"data/basestat03.obj", kRow, kHoleRadius, kLawnY, "lawn"},
        {"data/molebase02.obj", kTurntable, kHoleRadius, kTurnLawnY, "lawn"},
        {"data/1holebase.obj", kOne, kHoleRadius, kLawnY, "lawn"},
        {"data/squarebase.obj", kFour, kHoleRadius, kLawnY, "lawn"},
        {"data/2holebaseA.obj", kTwo, kHoleRadius, kLawnY, "lawn"},
        {"data/3holebase.obj", kThree, kHoleRadius, kLawnY, "lawn"},
        {"data/trianglebase3.obj", kTriangle, kHoleRadius, kLawnY, "lawn"},
        {"data/molebase01d.obj", kRing, kHoleRadius, kLawnY, "lawn"},
    };
    return layouts;
}

}  // namespace ag
