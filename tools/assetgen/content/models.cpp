/*
 * Builds the game's 3D models and saves each as a geometry file and a material file. BuildModels
 * runs a table of builder functions and collects their results in memory; MakeModels then writes
 * them out, so nothing reaches the disk until every model has been built. The helpers in the
 * models namespace place parts, shape flat outlines and pack a finished mesh with its bounds and
 * triangle count.
 */
#include "content/models.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "kit/objwriter.h"

namespace ag {

namespace models {

// The material file is named after the mesh's library, not the stem, so the two names in a pair
// can differ.
ModelFile Finish(const Mesh& mesh, const std::string& stem, const std::string& title) {
    ModelFile f;
    f.objPath = "data/" + stem + ".obj";
    f.mtlPath = "data/" + mesh.Library();
    f.obj = WriteObj(mesh, title);
    f.mtl = WriteMtl(mesh);
    mesh.Bounds(f.lo, f.hi);
    f.triangles = mesh.TriangleCount();
    return f;
}

// Gives a frame at the point whose y axis runs along dir. The length of dir doesn't matter, but it
// must not be zero.
Xf Orient(V3 at, V3 dir) {
    V3 y = Normalize(dir);
    // The helper must not be nearly parallel to y, or the cross product shrinks towards zero. For
    // dir (0, 5, 0) the x axis is taken instead.
    V3 helper = std::fabs(y.y) < 0.9 ? V3{0, 1, 0} : V3{1, 0, 0};
    V3 x = Normalize(Cross(helper, y));
    return Xf::Frame(x, y, Cross(x, y), at);
}

// The cylinder is made along y from 0 to the rod's length, then turned and moved onto a. The two
// ends must differ.
Part Rod(V3 a, V3 b, double r, int segs) { return Cylinder(r, r, 0, Length(b - a), segs).Apply(Orient(a, b - a)); }

// Moves a closed outline outwards by d, or inwards when d is negative. The sign of the area makes
// it work for either winding. Neighbouring points must not coincide, since edge lengths are
// divided by.
std::vector<V2> Offset(const std::vector<V2>& o, double d) {
    size_t n = o.size();
    double sgn = SignedArea(o) > 0 ? 1.0 : -1.0;
    std::vector<V2> r;
    for (size_t i = 0; i < n; ++i) {
        V2 p = o[(i + n - 1) % n], c = o[i], q = o[(i + 1) % n];
        auto nrm = [&](V2 a, V2 b) {
            double l = std::hypot(b.x - a.x, b.y - a.y);
            return V2{sgn * (b.y - a.y) / l, -sgn * (b.x - a.x) / l};
        };
        V2 n1 = nrm(p, c), n2 = nrm(c, q);
        V2 m{n1.x + n2.x, n1.y + n2.y};
        double l = std::hypot(m.x, m.y);
        m = {m.x / l, m.y / l};
        // A corner moves further than d so that its edges move by exactly d: at a right angle the
        // divisor is 0.707 and the step 1.41 d. The floor of 0.3 limits sharp corners to 3.33 d.
        double k = d / std::max(0.3, m.x * n1.x + m.y * n1.y);
        r.push_back({c.x + m.x * k, c.y + m.y * k});
    }
    return r;
}

// Finds the convex hull of the points, then pushes it out by r with round corners. It needs at
// least one point and cs of 1 or more; two distinct points give a capsule.
std::vector<V2> RoundedHull(const std::vector<V2>& points, double r, int cs) {
    std::vector<V2> p(points);
    std::sort(p.begin(), p.end(), [](V2 a, V2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](V2 o, V2 a, V2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<V2> h;
    // One pass builds the lower chain from left to right, the other the upper chain over the
    // reversed points. The start index keeps the second pass from removing points of the first.
    for (int pass = 0; pass < 2; ++pass) {
        size_t start = h.size();
        for (V2 q : p) {
            while (h.size() >= start + 2 && cross(h[h.size() - 2], h.back(), q) <= 0) h.pop_back();
            h.push_back(q);
        }
        // The last point of each chain begins the other one, so it is dropped to avoid a
        // duplicate.
        h.pop_back();
        std::reverse(p.begin(), p.end());
    }
    // h is counter-clockwise; arc round every corner between the neighbouring edge normals.
    std::vector<V2> o;
    size_t n = h.size();
    for (size_t i = 0; i < n; ++i) {
        V2 a = h[(i + n - 1) % n], c = h[i], b = h[(i + 1) % n];
        double a0 = std::atan2(-(c.x - a.x), c.y - a.y);  // outward normal (dy, -dx) of edge a-c
        double a1 = std::atan2(-(b.x - c.x), b.y - c.y);
        a0 = std::atan2(std::sin(a0), std::cos(a0));
        // normal (dy, -dx) has angle atan2(-dx, dy)
        while (a1 < a0) a1 += 2 * 3.14159265358979323846;
        // Both ends of the arc are included, so each corner gives cs + 1 points: a square with cs
        // 4 yields 20. The straight sides appear by joining one arc to the next.
        for (int k = 0; k <= cs; ++k) {
            double t = a0 + (a1 - a0) * k / cs;
            o.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
        }
    }
    return o;
}

}  // namespace models

std::vector<ModelFile> BuildModels() {
    using namespace models;
    // Builders that take arguments are wrapped in lambdas so all entries share one signature. The
    // order here is the order of saving.
    std::vector<std::function<ModelFile()>> table = {
        MoleBaseTop,
        Seller,
        [] { return SellerButton(false); },
        [] { return SellerButton(true); },
        Dollar,
        SmallFloor,
        Arena,
        WoodPole,
        StatueBase,
        MoleStatue,
        SmallFloor01,
        SmallFloorOnly,
        HammerAndSkin,
        HammerSmall,
        HammerHead,
        CrossSign,
        HandToPush,
        Bomb,
        BombSp,
        Treasure,
        [] { return GardenOne(false); },
        [] { return GardenOne(true); },
        MoleBase02,
        BaseStat02,
        BaseStat03,
        [] { return MovableBase(1); },
        [] { return MovableBase(4); },
        [] { return MovableBase(2); },
        [] { return MovableBase(3); },
        [] { return MovableBase(33); },
        [] { return MovableBase(5); },
        LampBase,
        LampBaseFlat,
        [] { return Ball("ball", 0.25); },
        BaseSuur2e,
        [] { return Lamp("lamp", -1, false); },
        [] { return Lamp("lampg", 2, false); },
        [] { return Lamp("lampgbright", 2, true); },
        [] { return Lamp("lampr", 1, false); },
        [] { return Lamp("lamprbright", 1, true); },
        [] { return Ball("ballsmall", 0.1); },
        [] { return Lamp("lampy", 0, false); },
        [] { return Lamp("lampybright", 0, true); },
        [] { return Lamp("lampb", 3, false); },
        [] { return Lamp("lampbbright", 3, true); },
        [] {
            return LongLight("longrlight", {1.0, 0.12, 0.08});
        },
        [] {
            return LongLight("longglight", {0.15, 1.0, 0.2});
        },
        Screen,
    };
    std::vector<ModelFile> out;
    for (auto& make : table) out.push_back(make());
    for (int n = 1; n <= 5; ++n) out.push_back(NumberBox(n));
    return out;
}

// Creates the folder itself, so it also works without GenerateAll, which checks for failed writes
// at the end.
void MakeModels(Output& out) {
    out.MakeFolder("data");
    for (const ModelFile& f : BuildModels()) {
        out.SaveText(f.objPath, f.obj);
        out.SaveText(f.mtlPath, f.mtl);
    }
}

}  // namespace ag
