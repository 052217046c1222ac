/*
 * Checks the mesh kit's shapes by measuring them instead of comparing stored vertices, and its
 * text writers against exact expected output. Closed shapes go through three helpers that look at
 * edge pairing, normals and signed volume, which together catch gaps, flipped faces and wrong
 * sizes. Triangulation is judged by winding, area and hole avoidance. The writer tests fix the
 * order of records and the number format, so a deliberate format change has to update the strings
 * here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "kit/mesh.h"
#include "kit/objwriter.h"

namespace {

using namespace ag;

// Signed volume of a closed surface (positive when its faces point outward).
double Volume(const Part& p) {
    // Fans each polygon from its first corner and adds the signed tetrahedron each triangle forms
    // with the origin. On a closed surface the parts outside the solid cancel, so the shape may
    // sit anywhere.
    double v = 0;
    for (const Poly& q : p.polys)
        for (int i = 1; i + 1 < q.count; ++i) v += Dot(q.c[0].p, Cross(q.c[size_t(i)].p, q.c[size_t(i) + 1].p)) / 6;
    return v;
}

// Every directed edge must be matched by the same edge run the other way: the surface is
// closed and consistently wound.
int UnmatchedEdges(const Part& p) {
    using Key = std::tuple<long, long, long>;
    // Positions are rounded to a grid of 1e-4, so corners that reach the same point through
    // different arithmetic still match. Details finer than that would merge.
    auto key = [](V3 a) { return Key{std::lround(a.x * 1e4), std::lround(a.y * 1e4), std::lround(a.z * 1e4)}; };
    std::map<std::pair<Key, Key>, int> edges;
    for (const Poly& q : p.polys)
        for (int i = 0; i < q.count; ++i) {
            Key a = key(q.c[size_t(i)].p), b = key(q.c[size_t((i + 1) % q.count)].p);
            // An edge whose ends coincide, as where a face narrows to a point, has no partner to
            // look for.
            if (a == b) continue;
            edges[{a, b}] += 1;
        }
    int bad = 0;
    for (const auto& [e, n] : edges) {
        auto it = edges.find({e.second, e.first});
        // Counts are compared, not mere presence, so an edge used by several faces passes as long
        // as it runs equally often in both directions.
        if (it == edges.end() || it->second != n) ++bad;
    }
    return bad;
}

// Corner normals lean the way the face is wound.
bool NormalsAgree(const Part& p) {
    for (const Poly& q : p.polys) {
        V3 f = q.FaceNormal();
        if (Length(f) == 0) return false;  // degenerate faces are faults too
        // A normal exactly perpendicular to the face fails as well, since it gives a dot product
        // of zero.
        for (int i = 0; i < q.count; ++i)
            if (Dot(f, q.c[size_t(i)].n) <= 0) return false;
    }
    return true;
}

TEST(Mesh, ClosedPrimitivesAreWatertightOutwardAndHaveTheirVolume) {
    const double pi = 3.14159265358979;
    struct Case {
        const char* name;
        Part part;
        double volume, tolerance;
    };
    // The L is a 2 by 1 foot plus a 1 by 2 upright, area 4, and it is extruded over a depth of 1.
    std::vector<V2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    // Flat-sided shapes get a tolerance of 1e-9, while faceted curves only approximate their
    // formulas and get 0.01 or 0.02. The ellipsoid's radii multiply to 1, so it shares the
    // sphere's volume. The lathe is a cylinder of height 1 under a cone frustum of height 1 with
    // radii 1 and 0.5.
    Case cases[] = {
        {"cuboid", Cuboid({-0.5, 0, -1}, {0.5, 2, 2}), 6, 1e-9},
        // The chamfers take about 5.4 % off the unit cube.
        {"bevelled", BevelCuboid({0, 0, 0}, {1, 1, 1}, 0.1), 0.946, 0.005},
        {"cylinder", Cylinder(1, 1, 0, 1, 64), pi, 0.01},
        {"cone", Cone(1, 0, 3, 64), pi, 0.01},
        {"sphere", Sphere(1, 48, 32), 4 * pi / 3, 0.02},
        {"ellipsoid", Ellipsoid({1, 2, 0.5}, 48, 32), 4 * pi / 3, 0.02},
        {"torus", Torus(2, 0.5, 64, 24), 2 * pi * pi * 2 * 0.25, 0.02},
        {"extruded L", Extrude(ell, -0.5, 0.5), 4, 1e-9},
        {"mirrored cuboid", Cuboid({0, 0, 0}, {1, 1, 1}).Scale({-1, 1, 1}), 1, 1e-9},
        {"lathe", Lathe({{0, 0}, {1, 0}, {1, 1}, {0.5, 2}, {0, 2}}, 48), pi * (1 + (1 + 0.5 + 0.25) / 3), 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UnmatchedEdges(c.part), 0);
        EXPECT_TRUE(NormalsAgree(c.part));
        // Dividing by the expected volume makes the tolerance relative. A shape turned inside out
        // gives a ratio near -1 and fails too.
        EXPECT_NEAR(Volume(c.part) / c.volume, 1.0, c.tolerance);
    }
}

TEST(Mesh, TriangulationCoversTheOutlineMinusItsHoles) {
    struct Case {
        const char* name;
        std::vector<V2> outline;
        std::vector<std::vector<V2>> holes;
        double area;
    };
    std::vector<V2> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    // The same square in reverse order: the input winding may vary, but the triangles must still
    // come out counter-clockwise.
    std::vector<V2> clockwise(square.rbegin(), square.rend());
    // A regular polygon of n sides and radius r has area n r² sin(2π/n) / 2, which gives the two
    // 16-sided holes. An area of -1 asks for the expected value to be worked out from the outlines
    // below.
    Case cases[] = {
        {"concave", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, {}, 5},
        {"clockwise outline", clockwise, {}, 16},
        {"one hole", square, {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}}, 15},
        {"holes side by side",
         square,
         {CircleOutline({1, 2}, 0.5, 16), CircleOutline({3, 2}, 0.5, 16)},
         16 - 2 * 16 * 0.5 * 0.25 * std::sin(2 * 3.14159265358979 / 16)},
        {"hole in a band", Band({{0, 0}, {2, 0}, {3, 1}}, 0.5, 8), {CircleOutline({2, 0}, 0.3, 12)}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Triangle indices count through the outline first and then through each hole in turn, so
        // the points must be joined in that same order.
        std::vector<V2> pts(c.outline);
        for (const auto& h : c.holes) pts.insert(pts.end(), h.begin(), h.end());
        auto tris = Triangulate(c.outline, c.holes);
        ASSERT_FALSE(tris.empty());
        double area = 0;
        for (auto t : tris) {
            V2 a = pts[size_t(t[0])], b = pts[size_t(t[1])], d = pts[size_t(t[2])];
            // The cross product is twice the triangle's signed area, hence the halving when it is
            // summed.
            double cr = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
            EXPECT_GT(cr, 0);  // counter-clockwise, none folded over
            area += cr / 2;
            // No triangle lies inside a hole.
            V2 centre{(a.x + b.x + d.x) / 3, (a.y + b.y + d.y) / 3};
            // Total area alone would miss a hole that was filled while an equal area elsewhere was
            // left out. The centre is tested by the even-odd rule: each hole edge crossed to its
            // right flips the state. Horizontal edges fail the first condition, so the division
            // never meets a zero height.
            for (const auto& h : c.holes) {
                bool inside = false;
                for (size_t i = 0, j = h.size() - 1; i < h.size(); j = i++)
                    if ((h[i].y > centre.y) != (h[j].y > centre.y) &&
                        centre.x < (h[j].x - h[i].x) * (centre.y - h[i].y) / (h[j].y - h[i].y) + h[i].x)
                        inside = !inside;
                EXPECT_FALSE(inside);
            }
        }
        double expected = c.area;
        if (expected < 0) {
            // Absolute values are taken because outlines and holes may be wound either way.
            expected = std::fabs(SignedArea(c.outline));
            for (const auto& h : c.holes) expected -= std::fabs(SignedArea(h));
        }
        EXPECT_NEAR(area, expected, 1e-9);
    }
}

TEST(Mesh, TilingAndFittedTextureCoordinates) {
    Part p = Quad({0, 0, 0}, {2, 0, 0}, {2, 0, -3}, {0, 0, -3});
    p.TileUv(UvAxis::Y, 0.5);  // world units: 2 and 3 units give 4 and 6 repeats
    EXPECT_DOUBLE_EQ(p.polys[0].c[2].t.x, 4);
    EXPECT_DOUBLE_EQ(p.polys[0].c[2].t.y, 6);
    // Fitting replaces the tiled coordinates with ones that span the part from 0 to 1, whatever
    // its size.
    p.FitUv(UvAxis::Y);
    EXPECT_DOUBLE_EQ(p.polys[0].c[0].t.x, 0);
    EXPECT_DOUBLE_EQ(p.polys[0].c[2].t.x, 1);
    EXPECT_DOUBLE_EQ(p.polys[0].c[2].t.y, 1);
}

TEST(ObjWriter, SharesEntriesWritesGroupsAndMaterialsInOrder) {
    // The two quads meet along an edge, so eight corners need only six positions, and the second
    // face starts with the reused 4 and 3. Their texture corners are shared entirely, and each
    // quad has one normal. The default group is written without a g line.
    Mesh m("thing.mtl");
    m.AddMaterial({"red", {1, 0, 0}, {0.5, 0, 0}, {0.2, 0.2, 0.2}, 250});
    m.AddMaterial({"blue", {0, 0, 1}, {0, 0, 0.5}, {0, 0, 0}, 10});
    m.Use("default", "red");
    m.Add(Quad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}));
    m.Use("top", "blue");
    m.Add(Quad({0, 1, 0}, {1, 1, 0}, {1, 1, -1}, {0, 1, -1}));
    EXPECT_EQ(WriteObj(m, "thing"),
              "# thing\nmtllib thing.mtl\n"
              "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 1 1 -1\nv 0 1 -1\n"
              "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
              "vn 0 0 1\nvn 0 1 0\n"
              "usemtl red\nf 1/1/1 2/2/1 3/3/1 4/4/1\n"
              "g top\nusemtl blue\nf 4/1/2 3/2/2 5/3/2 6/4/2\n");
    std::string mtl = WriteMtl(m);
    EXPECT_EQ(mtl,
              "# materials of thing.mtl\n"
              "newmtl red\nKd 1 0 0\nKa 0.5 0 0\nKs 0.2 0.2 0.2\nNs 250\n"
              "newmtl blue\nKd 0 0 1\nKa 0 0 0.5\nKs 0 0 0\nNs 10\n");
}

TEST(ObjWriter, NumbersAreShortAndNeverNegativeZero) {
    // Values round to four decimals and lose trailing zeros. -0.00001 rounds to zero and must drop
    // its sign as well.
    const std::pair<double, const char*> cases[] = {{0.5, "0.5"},        {2, "2"},       {-0.00001, "0"},
                                                    {1.23456, "1.2346"}, {-3.1, "-3.1"}, {0.00004, "0"}};
    for (auto [v, text] : cases) EXPECT_EQ(FormatNumber(v), text) << v;
}

}  // namespace
