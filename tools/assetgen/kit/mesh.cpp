/*
 * Builds triangle and quad meshes from parametric shapes and flat outlines, then edits their
 * normals and texture coordinates. Round shapes are profiles swept by Lathe, while extruded and
 * pierced flat shapes get their surfaces from Triangulate, which works on point indices. Corner
 * order decides which way a polygon faces, so the builders and the mirroring step keep winding and
 * stored normals in agreement. Finished parts are copied into the current group of a Mesh, which
 * Use selects beforehand.
 */
#include "kit/mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <tuple>

namespace ag {

namespace {
// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a.
// For (0,0), (1,0), (0,1) it is 1.
double Cross2(V2 o, V2 a, V2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Orders the corners so the geometric normal agrees with `want` and gives them that normal.
Poly Face(std::vector<V3> pts, V3 want, std::vector<V2> uv = {}) {
    Poly p;
    // A polygon has room for four corners, so pts must hold three or four points.
    p.count = int(pts.size());
    if (uv.empty()) uv.assign(pts.size(), V2{});
    V3 g = Cross(pts[1] - pts[0], pts[2] - pts[0]);
    // The cross product of the diagonals still gives a usable normal when a quad is slightly bent
    // or one of its edges has shrunk to a point.
    if (pts.size() == 4) g = Cross(pts[2] - pts[0], pts[3] - pts[1]);
    if (Dot(g, want) < 0) {
        // Points and texture coordinates turn over together, so a corner keeps its own coordinate.
        std::reverse(pts.begin(), pts.end());
        std::reverse(uv.begin(), uv.end());
    }
    V3 n = Normalize(want);
    for (size_t i = 0; i < pts.size(); ++i) p.c[i] = {pts[i], uv[i], n};
    return p;
}
}  // namespace

// Derived from the winding, not from the stored corner normals. A polygon without area gives the
// zero vector.
V3 Poly::FaceNormal() const {
    V3 g = count == 4 ? Cross(c[2].p - c[0].p, c[3].p - c[1].p) : Cross(c[1].p - c[0].p, c[2].p - c[0].p);
    return Normalize(g);
}

Part& Part::Add(const Part& other) {
    polys.insert(polys.end(), other.polys.begin(), other.polys.end());
    return *this;
}

Part& Part::Apply(const Xf& x) {
    // A mirroring transform turns the winding inside out; keep faces pointing outward.
    bool mirror = x.Det() < 0;
    for (Poly& p : polys) {
        for (int i = 0; i < p.count; ++i) {
            p.c[i].p = x.Point(p.c[i].p);
            p.c[i].n = x.Normal(p.c[i].n);
        }
        // Just the used corners are reversed; on a triangle the spare fourth slot must stay last.
        if (mirror) std::reverse(p.c.begin(), p.c.begin() + p.count);
    }
    return *this;
}

Part& Part::Flip() {
    for (Poly& p : polys) {
        std::reverse(p.c.begin(), p.c.begin() + p.count);
        // Winding and normals have to change together, or lighting and facing would disagree.
        for (int i = 0; i < p.count; ++i) p.c[i].n = p.c[i].n * -1.0;
    }
    return *this;
}

Part& Part::FlatNormals() {
    for (Poly& p : polys) {
        V3 n = p.FaceNormal();
        for (int i = 0; i < p.count; ++i) p.c[i].n = n;
    }
    return *this;
}

Part& Part::SmoothNormals(double creaseDeg) {
    // Group corners by rounded position; each corner averages the face normals of its
    // neighbours within the crease angle.
    using Key = std::tuple<long long, long long, long long>;
    // Positions are matched on a grid of 1e-5 units, so 0.123456 and 0.123459 both become 12346
    // and share a smoothed corner. Rounding absorbs the small differences left by sines and
    // cosines.
    auto key = [](V3 p) { return Key{std::llround(p.x * 1e5), std::llround(p.y * 1e5), std::llround(p.z * 1e5)}; };
    std::vector<V3> faceN(polys.size());
    std::map<Key, std::vector<size_t>> at;
    for (size_t i = 0; i < polys.size(); ++i) {
        faceN[i] = polys[i].FaceNormal();
        for (int k = 0; k < polys[i].count; ++k) at[key(polys[i].c[k].p)].push_back(i);
    }
    // Comparing cosines avoids an arc cosine per pair. A limit of 50 degrees becomes about 0.643,
    // and larger dot products mean smaller angles.
    double cosLimit = std::cos(Rad(creaseDeg));
    for (size_t i = 0; i < polys.size(); ++i) {
        for (int k = 0; k < polys[i].count; ++k) {
            V3 sum{};
            // Neighbours are compared with this corner's own face, not with one another, so faces
            // meeting at one point may end up with different normals there. Each neighbour counts
            // equally, whatever its area.
            for (size_t j : at[key(polys[i].c[k].p)])
                if (Dot(faceN[i], faceN[j]) >= cosLimit) sum = sum + faceN[j];
            V3 n = Normalize(sum);
            // Opposing normals can cancel out under a wide crease angle; the face's own normal
            // then takes over.
            polys[i].c[k].n = Length(n) > 0 ? n : faceN[i];
        }
    }
    return *this;
}

Part& Part::TileUv(UvAxis axis, double tile, V2 offset) {
    for (Poly& p : polys) {
        UvAxis a = axis;
        if (a == UvAxis::Box) {
            V3 n = p.FaceNormal();
            double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
            // The dominant axis of the face picks the projection. Ties go to y first and then to
            // x, so a normal of (1, 1, 0) is mapped from above.
            a = (ay >= ax && ay >= az) ? UvAxis::Y : (ax >= az ? UvAxis::X : UvAxis::Z);
        }
        for (int i = 0; i < p.count; ++i) {
            V3 q = p.c[i].p;
            // Seen from above, u grows with +x and v with -z, hence the minus sign for the Y
            // projection.
            V2 t = a == UvAxis::X ? V2{q.z, q.y} : a == UvAxis::Y ? V2{q.x, -q.z} : V2{q.x, q.y};
            // One texture repeat covers `tile` units of space: with tile 2, a coordinate of 3
            // becomes 1.5 before the offset. A tile of zero is not allowed.
            p.c[i].t = {t.x / tile + offset.x, t.y / tile + offset.y};
        }
    }
    return *this;
}

Part& Part::FitUv(UvAxis axis) {
    V3 lo, hi;
    Bounds(lo, hi);
    for (Poly& p : polys)
        for (int i = 0; i < p.count; ++i) {
            V3 q = p.c[i].p;
            // A part that is flat along a mapped direction has no extent to divide by, so its
            // coordinate becomes 0.
            auto f = [](double v, double a, double b) { return b - a > 1e-12 ? (v - a) / (b - a) : 0.0; };
            if (axis == UvAxis::X)
                p.c[i].t = {f(q.z, lo.z, hi.z), f(q.y, lo.y, hi.y)};
            else if (axis == UvAxis::Y)
                p.c[i].t = {f(q.x, lo.x, hi.x), f(-q.z, -hi.z, -lo.z)};
            else
                p.c[i].t = {f(q.x, lo.x, hi.x), f(q.y, lo.y, hi.y)};
        }
    return *this;
}

Part& Part::ConstUv(V2 t) {
    for (Poly& p : polys)
        for (int i = 0; i < p.count; ++i) p.c[i].t = t;
    return *this;
}

Part& Part::ScaleUv(double su, double sv, V2 offset) {
    for (Poly& p : polys)
        for (int i = 0; i < p.count; ++i) p.c[i].t = {p.c[i].t.x * su + offset.x, p.c[i].t.y * sv + offset.y};
    return *this;
}

void Part::Bounds(V3& lo, V3& hi) const {
    // The limits start inverted so the first corner replaces both. An empty part returns them that
    // way, with lo above hi.
    lo = {1e30, 1e30, 1e30};
    hi = {-1e30, -1e30, -1e30};
    for (const Poly& p : polys)
        for (int i = 0; i < p.count; ++i) {
            V3 q = p.c[i].p;
            lo = {std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z)};
            hi = {std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z)};
        }
}

Part Quad(V3 a, V3 b, V3 c, V3 d) {
    Part r;
    Poly p;
    p.count = 4;
    // The given order decides the facing: the normal points at a viewer who sees a, b, c, d
    // counter-clockwise. Unlike Face, nothing is reordered here.
    V3 n = Normalize(Cross(c - a, d - b));
    p.c = {Corner{a, {0, 0}, n}, Corner{b, {1, 0}, n}, Corner{c, {1, 1}, n}, Corner{d, {0, 1}, n}};
    r.polys.push_back(p);
    return r;
}

Part Cuboid(V3 lo, V3 hi) {
    Part r;
    V3 c[8];
    // The index bits choose the high side: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is
    // therefore (hi.x, lo.y, hi.z).
    for (int i = 0; i < 8; ++i) c[i] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    r.Add(Quad(c[0], c[4], c[6], c[2]));  // -x
    r.Add(Quad(c[5], c[1], c[3], c[7]));  // +x
    r.Add(Quad(c[0], c[1], c[5], c[4]));  // -y
    r.Add(Quad(c[6], c[7], c[3], c[2]));  // +y
    r.Add(Quad(c[1], c[0], c[2], c[3]));  // -z
    r.Add(Quad(c[4], c[5], c[7], c[6]));  // +z
    return r;
}

Part BevelCuboid(V3 lo, V3 hi, double b) {
    // Built as the hull of three inset boxes: faces, edge chamfers and corner triangles.
    Part r;
    // The bevel must stay below half the shortest side, or the inset limits would pass each other.
    V3 il{lo.x + b, lo.y + b, lo.z + b}, ih{hi.x - b, hi.y - b, hi.z - b};
    auto P = [&](int sx, int sy, int sz, int ax) {
        // Corner point of the inset box at signs (sx, sy, sz), pushed out along axis ax.
        V3 p{sx > 0 ? ih.x : il.x, sy > 0 ? ih.y : il.y, sz > 0 ? ih.z : il.z};
        if (ax == 0) p.x = sx > 0 ? hi.x : lo.x;
        if (ax == 1) p.y = sy > 0 ? hi.y : lo.y;
        if (ax == 2) p.z = sz > 0 ? hi.z : lo.z;
        return p;
    };
    for (int ax = 0; ax < 3; ++ax)
        for (int s : {-1, 1}) {
            int u = (ax + 1) % 3, v = (ax + 2) % 3;
            std::vector<V3> pts;
            for (auto [su, sv] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
                int sg[3];
                sg[ax] = s;
                sg[u] = su;
                sg[v] = sv;
                pts.push_back(P(sg[0], sg[1], sg[2], ax));
            }
            V3 n{};
            (ax == 0 ? n.x : ax == 1 ? n.y : n.z) = s;
            r.polys.push_back(Face(pts, n, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
        }
    // Edge chamfers: along axis e, at signs of the two other axes.
    for (int e = 0; e < 3; ++e) {
        int a = (e + 1) % 3, c = (e + 2) % 3;
        for (int sa : {-1, 1})
            for (int sc : {-1, 1}) {
                std::vector<V3> pts;
                for (int se : {-1, 1})
                    for (int which : {0, 1}) {
                        int sg[3];
                        sg[e] = se;
                        sg[a] = sa;
                        sg[c] = sc;
                        pts.push_back(P(sg[0], sg[1], sg[2], which == 0 ? a : c));
                    }
                // The loops deliver the two ends in parallel order; swapping the last pair makes
                // the corners run around the strip instead of crossing like a bow tie.
                std::swap(pts[2], pts[3]);
                // The bevel is equally deep on both axes, so the diagonal of the two signs is the
                // exact chamfer direction. Face brings it to unit length.
                V3 n{};
                (a == 0 ? n.x : a == 1 ? n.y : n.z) = sa;
                (c == 0 ? n.x : c == 1 ? n.y : n.z) = sc;
                r.polys.push_back(Face(pts, n, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
            }
    }
    for (int sx : {-1, 1})
        for (int sy : {-1, 1})
            for (int sz : {-1, 1}) {
                std::vector<V3> pts{P(sx, sy, sz, 0), P(sx, sy, sz, 1), P(sx, sy, sz, 2)};
                r.polys.push_back(Face(pts, V3{double(sx), double(sy), double(sz)}, {{0, 0}, {1, 0}, {0, 1}}));
            }
    return r;
}

// Sweeps a profile of (radius, height) points around the y axis. The direction of the profile
// decides the facing: upward gives an outward surface, downward an inward one.
Part Lathe(const std::vector<V2>& prof, int segs, bool smooth) {
    Part r;
    size_t n = prof.size();
    if (n < 2) return r;
    // Per segment 2D normal (outward for a bottom-to-top profile).
    std::vector<V2> segN(n - 1);
    std::vector<double> len(n, 0.0);
    for (size_t i = 0; i + 1 < n; ++i) {
        double dr = prof[i + 1].x - prof[i].x, dy = prof[i + 1].y - prof[i].y;
        double l = std::hypot(dr, dy);
        // The profile direction is turned a quarter clockwise: straight up (0, 1) becomes (1, 0),
        // away from the axis, and outward (1, 0) becomes (0, -1), downward. A repeated point has
        // no direction and gets a plain outward normal.
        segN[i] = l > 0 ? V2{dy / l, -dr / l} : V2{1, 0};
        len[i + 1] = len[i] + l;
    }
    // Texture v follows the distance along the profile, so uneven point spacing does not stretch
    // the picture. The fallback of 1 avoids dividing by zero when the points coincide.
    double total = len[n - 1] > 0 ? len[n - 1] : 1;
    // Normal at point i for segment s: averaged with the neighbour when the bend is gentle.
    auto pointN = [&](size_t i, size_t s) {
        V2 a = segN[s];
        if (!smooth) return a;
        // With s = 0 at the start point this wraps around, so the end test below must return
        // before `other` is used as an index.
        size_t other = (i == s) ? s - 1 : s + 1;
        if ((i == s && s == 0) || (i != s && s + 1 >= n - 1)) return a;
        V2 b = segN[other];
        // Bends sharper than 50 degrees keep separate normals on their two sides and show as an
        // edge.
        if (a.x * b.x + a.y * b.y < std::cos(Rad(50))) return a;
        double l = std::hypot(a.x + b.x, a.y + b.y);
        return l > 0 ? V2{(a.x + b.x) / l, (a.y + b.y) / l} : a;
    };
    for (size_t s = 0; s + 1 < n; ++s) {
        V2 n0 = pointN(s, s), n1 = pointN(s + 1, s);
        for (int j = 0; j < segs; ++j) {
            double a0 = 2 * kPi * j / segs, a1 = 2 * kPi * (j + 1) / segs;
            auto pt = [&](size_t i, double a) {
                // Angle 0 lies on +z and 90 degrees on +x. With four segments, the second one
                // starts at +x.
                return V3{prof[i].x * std::sin(a), prof[i].y, prof[i].x * std::cos(a)};
            };
            auto nm = [&](V2 pn, double a) { return V3{pn.x * std::sin(a), pn.y, pn.x * std::cos(a)}; };
            double u0 = double(j) / segs, u1 = double(j + 1) / segs, v0 = len[s] / total, v1 = len[s + 1] / total;
            Corner c00{pt(s, a0), {u0, v0}, nm(n0, a0)}, c01{pt(s, a1), {u1, v0}, nm(n0, a1)};
            Corner c10{pt(s + 1, a0), {u0, v1}, nm(n1, a0)}, c11{pt(s + 1, a1), {u1, v1}, nm(n1, a1)};
            Poly p;
            // A step that runs along the axis sweeps no surface.
            if (prof[s].x <= 1e-9 && prof[s + 1].x <= 1e-9) continue;
            if (prof[s].x <= 1e-9) {
                // At the axis the quad shrinks to a triangle, and its tip takes the middle u. With
                // 8 segments, slice 2 spans 0.25 to 0.375, so the tip gets 0.3125.
                c00.t.x = (u0 + u1) / 2;
                p.count = 3;
                p.c = {c00, c11, c10, {}};
            } else if (prof[s + 1].x <= 1e-9) {
                c10.t.x = (u0 + u1) / 2;
                p.count = 3;
                p.c = {c00, c01, c10, {}};
            } else {
                p.count = 4;
                p.c = {c00, c01, c11, c10};
            }
            // Counter-clockwise from outside: angle grows from +z toward +x, so flip when needed.
            V3 want = Normalize(p.c[0].n + p.c[1].n + p.c[2].n);
            // The profile normals are the reference here, which is why an inward profile also gets
            // inward winding.
            if (Dot(p.FaceNormal(), want) < 0) std::reverse(p.c.begin(), p.c.begin() + p.count);
            r.polys.push_back(p);
        }
    }
    return r;
}

Part Cylinder(double r0, double r1, double y0, double y1, int segs, bool capBottom, bool capTop, bool smooth) {
    Part r = Lathe({{r0, y0}, {r1, y1}}, segs, smooth);
    // Even without smoothing, Lathe's normals follow the angle around the axis and would look
    // round, so facets need one normal per polygon.
    if (!smooth) r.FlatNormals();
    // The bottom cap's profile runs outward to face down, the top one runs inward to face up. Caps
    // are separate polygons with flat normals, which keeps the rim sharp, and a radius of zero
    // needs none.
    if (capBottom && r0 > 0) r.Add(Lathe({{0, y0}, {r0, y0}}, segs, false).FitUv(UvAxis::Y));
    if (capTop && r1 > 0) r.Add(Lathe({{r1, y1}, {0, y1}}, segs, false).FitUv(UvAxis::Y));
    return r;
}

// The zero top radius makes Lathe close the side with triangles that meet at the tip.
Part Cone(double rad, double y0, double y1, int segs) { return Cylinder(rad, 0, y0, y1, segs, true, false); }

Part Ellipsoid(V3 radii, int segs, int rings) {
    std::vector<V2> prof;
    for (int i = 0; i <= rings; ++i) {
        double a = -kPi / 2 + kPi * i / rings;
        // The cosine at the poles is not exactly zero in floating point; forcing it puts the pole
        // corners on one common point.
        prof.push_back({i == 0 || i == rings ? 0.0 : std::cos(a), std::sin(a)});
    }
    Part r = Lathe(prof, segs, true);
    // Exact sphere normals before scaling.
    for (Poly& p : r.polys)
        for (int i = 0; i < p.count; ++i) p.c[i].n = Normalize(p.c[i].p);
    return r.Scale(radii);
}

Part Sphere(double rad, int segs, int rings) { return Ellipsoid({rad, rad, rad}, segs, rings); }

Part Torus(double major, double minor, int segs, int sides) {
    std::vector<V2> prof;
    // The last point repeats the first, which closes the tube and lets v run the full 0 to 1.
    for (int i = 0; i <= sides; ++i) {
        double a = -kPi / 2 + 2 * kPi * i / sides;
        prof.push_back({major + minor * std::cos(a), minor * std::sin(a)});
    }
    // The closed profile starts at the bottom and runs outward first, so faces point away
    // from the tube's centre line.
    Part r = Lathe(prof, segs, false);
    for (Poly& p : r.polys)
        for (int i = 0; i < p.count; ++i) {
            V3 q = p.c[i].p;
            double rl = std::hypot(q.x, q.z);
            // The nearest point on the tube's centre circle. With major 3, a corner at (4, 0, 0)
            // has its centre at (3, 0, 0) and so the normal (1, 0, 0). The minor radius must be
            // smaller than the major one to keep rl above zero.
            V3 centre{q.x / rl * major, 0, q.z / rl * major};
            p.c[i].n = Normalize(q - centre);
        }
    // The normals have just been replaced, so the winding is checked against the new ones.
    for (Poly& p : r.polys)
        if (Dot(p.FaceNormal(), p.c[0].n) < 0) std::reverse(p.c.begin(), p.c.begin() + p.count);
    return r;
}

// The shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. The
// last point joins back to the first, so it need not be repeated.
double SignedArea(const std::vector<V2>& o) {
    double a = 0;
    for (size_t i = 0; i < o.size(); ++i) {
        const V2& p = o[i];
        const V2& q = o[(i + 1) % o.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

namespace {
bool SegmentsCross(V2 a, V2 b, V2 c, V2 d) {
    // Each segment must have the other's ends strictly on opposite sides. Touching at an end or
    // overlapping along one line does not count, which lets a bridge start and finish on polygon
    // corners.
    double d1 = Cross2(a, b, c), d2 = Cross2(a, b, d), d3 = Cross2(c, d, a), d4 = Cross2(c, d, b);
    return ((d1 > 1e-12 && d2 < -1e-12) || (d1 < -1e-12 && d2 > 1e-12)) &&
           ((d3 > 1e-12 && d4 < -1e-12) || (d3 < -1e-12 && d4 > 1e-12));
}
bool Same(V2 a, V2 b) { return std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9; }
}  // namespace

// Cuts each hole open into the outline through a bridge, then clips ears from the single ring that
// results. The indices count the outline's points first and then the holes' points in the given
// order. An empty result means that no bridge or no ear could be found.
std::vector<std::array<int, 3>> Triangulate(const std::vector<V2>& outline, const std::vector<std::vector<V2>>& holes) {
    std::vector<V2> pts(outline);
    std::vector<int> poly(outline.size());
    std::iota(poly.begin(), poly.end(), 0);
    // The index list is reversed, not the points, so results still refer to the caller's order.
    if (SignedArea(outline) < 0) std::reverse(poly.begin(), poly.end());
    // Hole rings, clockwise, as indices into pts.
    std::vector<std::vector<int>> rings;
    for (const auto& h : holes) {
        std::vector<int> ring;
        for (const V2& p : h) {
            ring.push_back(int(pts.size()));
            pts.push_back(p);
        }
        if (SignedArea(h) > 0) std::reverse(ring.begin(), ring.end());
        rings.push_back(ring);
    }
    // Bridge holes in order of their rightmost point, rightmost first.
    std::vector<size_t> order(rings.size());
    std::iota(order.begin(), order.end(), 0);
    auto maxX = [&](size_t r) {
        double m = -1e30;
        for (int i : rings[r]) m = std::max(m, pts[size_t(i)].x);
        return m;
    };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return maxX(a) > maxX(b); });
    for (size_t oi = 0; oi < order.size(); ++oi) {
        const std::vector<int>& ring = rings[order[oi]];
        size_t m = 0;
        for (size_t i = 1; i < ring.size(); ++i)
            if (pts[size_t(ring[i])].x > pts[size_t(ring[m])].x) m = i;
        V2 M = pts[size_t(ring[m])];
        std::vector<size_t> cand(poly.size());
        std::iota(cand.begin(), cand.end(), 0);
        auto dist = [&](size_t i) {
            V2 p = pts[size_t(poly[i])];
            return std::hypot(p.x - M.x, p.y - M.y);
        };
        // Trying near corners first gives the shortest permitted bridge, and the stable sort
        // settles equal distances by ring order.
        std::stable_sort(cand.begin(), cand.end(), [&](size_t a, size_t b) { return dist(a) < dist(b); });
        size_t chosen = poly.size();
        for (size_t ci : cand) {
            V2 P = pts[size_t(poly[ci])];
            bool ok = true;
            for (size_t e = 0; e < poly.size() && ok; ++e) {
                V2 a = pts[size_t(poly[e])], b = pts[size_t(poly[(e + 1) % poly.size()])];
                if (SegmentsCross(M, P, a, b)) ok = false;
            }
            // Rings from this position on are not merged yet and need their own test; earlier ones
            // are already part of poly.
            for (size_t oj = oi; oj < order.size() && ok; ++oj) {
                const auto& rg = rings[order[oj]];
                for (size_t e = 0; e < rg.size() && ok; ++e)
                    if (SegmentsCross(M, P, pts[size_t(rg[e])], pts[size_t(rg[(e + 1) % rg.size()])])) ok = false;
            }
            // Nor pass through another corner, nor start off into the hole it comes from.
            for (size_t k = 0; k < pts.size() && ok; ++k) {
                V2 q = pts[k];
                if (Same(q, M) || Same(q, P)) continue;
                double along = (q.x - M.x) * (P.x - M.x) + (q.y - M.y) * (P.y - M.y);
                double len2 = (P.x - M.x) * (P.x - M.x) + (P.y - M.y) * (P.y - M.y);
                if (std::fabs(Cross2(M, P, q)) <= 1e-12 && along > 0 && along < len2) ok = false;
            }
            if (ok) {
                // A point a ten-thousandth of the way along the bridge is tested against the hole
                // by counting edges to its right: an odd count means inside. The y comparison also
                // rules out horizontal edges, and with them a division by zero.
                V2 q{M.x + (P.x - M.x) * 1e-4, M.y + (P.y - M.y) * 1e-4};
                bool inside = false;
                for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
                    V2 a = pts[size_t(ring[i])], b = pts[size_t(ring[j])];
                    if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x)
                        inside = !inside;
                }
                if (inside) ok = false;
            }
            // The bridge must leave P into the polygon's inside.
            if (ok) {
                // An earlier bridge can leave the same point in poly twice. The neighbours of this
                // very entry tell which of the two wedges the new bridge would enter.
                V2 prev = pts[size_t(poly[(ci + poly.size() - 1) % poly.size()])];
                V2 next = pts[size_t(poly[(ci + 1) % poly.size()])];
                bool convex = Cross2(prev, P, next) >= 0;
                double s1 = Cross2(prev, P, M), s2 = Cross2(P, next, M);
                // At a convex corner M must lie left of both edges; at a reflex one, left of
                // either is enough.
                bool inside = convex ? (s1 >= 0 && s2 >= 0) : (s1 >= 0 || s2 >= 0);
                if (!inside) ok = false;
            }
            if (ok) {
                chosen = ci;
                break;
            }
        }
        if (chosen == poly.size()) return {};
        std::vector<int> merged(poly.begin(), poly.begin() + long(chosen) + 1);
        // The ring is walked once around and back to its start, then the bridge corner is
        // repeated. Outline 0 1 2 3 with ring 4 5 6, m = 1 and chosen = 2 becomes 0 1 2 5 6 4 5 2
        // 3.
        for (size_t k = 0; k <= ring.size(); ++k) merged.push_back(ring[(m + k) % ring.size()]);
        merged.push_back(poly[chosen]);
        merged.insert(merged.end(), poly.begin() + long(chosen) + 1, poly.end());
        poly = merged;
    }
    // Ear clipping.
    std::vector<std::array<int, 3>> tris;
    size_t guard = 0;
    while (poly.size() > 3 && guard++ < 100000) {
        bool clipped = false;
        size_t n = poly.size();
        for (size_t i = 0; i < n; ++i) {
            int ia = poly[(i + n - 1) % n], ib = poly[i], ic = poly[(i + 1) % n];
            V2 a = pts[size_t(ia)], b = pts[size_t(ib)], c = pts[size_t(ic)];
            double cr = Cross2(a, b, c);
            if (std::fabs(cr) < 1e-14) {
                poly.erase(poly.begin() + long(i));  // collinear or a spike: no area to cover
                clipped = true;
                break;
            }
            // In a counter-clockwise ring a right turn is a reflex corner, whose triangle would
            // lie outside.
            if (cr < 0) continue;
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                V2 p = pts[size_t(poly[k])];
                // Bridges leave duplicate points, and a copy of one of the triangle's own corners
                // must not block the ear.
                if (Same(p, a) || Same(p, b) || Same(p, c)) continue;
                double e1 = Cross2(a, b, p), e2 = Cross2(b, c, p), e3 = Cross2(c, a, p);
                if (e1 > 1e-12 && e2 > 1e-12 && e3 > 1e-12) empty = false;  // strictly inside
                // On the new diagonal itself the cut would pass through that point.
                double along = (p.x - c.x) * (a.x - c.x) + (p.y - c.y) * (a.y - c.y);
                double len2 = (a.x - c.x) * (a.x - c.x) + (a.y - c.y) * (a.y - c.y);
                if (std::fabs(e3) <= 1e-12 && along > 0 && along < len2) empty = false;
            }
            if (!empty) continue;
            tris.push_back({ia, ib, ic});
            poly.erase(poly.begin() + long(i));
            clipped = true;
            // The ring has changed, so the search restarts with a fresh size and neighbours.
            break;
        }
        if (!clipped) {
            // A full round without an ear discards the triangles found so far, so callers get no
            // partial cover.
            return {};
        }
    }
    if (poly.size() == 3 && Cross2(pts[size_t(poly[0])], pts[size_t(poly[1])], pts[size_t(poly[2])]) > 1e-14)
        tris.push_back({poly[0], poly[1], poly[2]});
    return tris;
}

Part Extrude(const std::vector<V2>& outline, double z0, double z1, bool smoothSides) {
    Part r;
    std::vector<V2> o = outline;
    // The side normals below assume a counter-clockwise outline.
    if (SignedArea(o) < 0) std::reverse(o.begin(), o.end());
    V2 lo{1e30, 1e30}, hi{-1e30, -1e30};
    for (V2 p : o) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    auto uv = [&](V2 p) {
        return V2{(p.x - lo.x) / std::max(1e-9, hi.x - lo.x), (p.y - lo.y) / std::max(1e-9, hi.y - lo.y)};
    };
    // Both caps share one triangulation, and Face reverses the triangles that would look the wrong
    // way. If nothing could be triangulated, the sides are still built.
    for (auto t : Triangulate(o, {})) {
        V2 a = o[size_t(t[0])], b = o[size_t(t[1])], c = o[size_t(t[2])];
        r.polys.push_back(Face({{a.x, a.y, z1}, {b.x, b.y, z1}, {c.x, c.y, z1}}, {0, 0, 1}, {uv(a), uv(b), uv(c)}));
        r.polys.push_back(Face({{a.x, a.y, z0}, {b.x, b.y, z0}, {c.x, c.y, z0}}, {0, 0, -1}, {uv(a), uv(b), uv(c)}));
    }
    double run = 0;
    Part sides;
    for (size_t i = 0; i < o.size(); ++i) {
        V2 a = o[i], b = o[(i + 1) % o.size()];
        double l = std::hypot(b.x - a.x, b.y - a.y);
        // Repeated points make an edge without direction; skipping it avoids a division by zero.
        if (l < 1e-12) continue;
        // For a counter-clockwise edge the outside is on its right: from (0,0) to (1,0) the normal
        // is (0, -1).
        V3 n{(b.y - a.y) / l, -(b.x - a.x) / l, 0};
        sides.polys.push_back(Face({{a.x, a.y, z0}, {b.x, b.y, z0}, {b.x, b.y, z1}, {a.x, a.y, z1}}, n,
                                   {{run, 0}, {run + l, 0}, {run + l, 1}, {run, 1}}));
        run += l;
    }
    // Smoothing happens before the caps join in, so they cannot affect the rim normals.
    if (smoothSides) sides.SmoothNormals(50);
    return r.Add(sides);
}

Part FlatWithHoles(const std::vector<V2>& outline, const std::vector<std::vector<V2>>& holes, double y) {
    Part r;
    std::vector<V2> pts(outline);
    // This must match the numbering of Triangulate: outline first, then the holes in order.
    for (const auto& h : holes) pts.insert(pts.end(), h.begin(), h.end());
    for (auto t : Triangulate(outline, holes)) {
        std::vector<V3> q;
        std::vector<V2> uv;
        for (int i : t) {
            V2 p = pts[size_t(i)];
            q.push_back({p.x, y, p.y});
            uv.push_back({p.x, -p.y});
        }
        // In the (x, z) plane a counter-clockwise triangle faces down, so Face has to reverse it
        // to look up.
        r.polys.push_back(Face(q, {0, 1, 0}, uv));
    }
    return r;
}

Part Walls(const std::vector<V2>& outline, double y0, double y1) {
    Part r;
    // The sign adapts the normals to either outline direction, so the texture still runs in the
    // order the caller gave. Both texture axes are in units of space here, whereas Extrude runs v
    // from 0 to 1.
    double sgn = SignedArea(outline) > 0 ? 1.0 : -1.0;
    double run = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        V2 a = outline[i], b = outline[(i + 1) % outline.size()];
        double l = std::hypot(b.x - a.x, b.y - a.y);
        if (l < 1e-12) continue;
        // Outline coordinates are (x, z): outward of a counter-clockwise edge is (dz, -dx).
        V3 n{sgn * (b.y - a.y) / l, 0, -sgn * (b.x - a.x) / l};
        r.polys.push_back(Face({{a.x, y0, a.y}, {b.x, y0, b.y}, {b.x, y1, b.y}, {a.x, y1, a.y}}, n,
                               {{run, y0}, {run + l, y0}, {run + l, y1}, {run, y1}}));
        run += l;
    }
    return r;
}

std::vector<V2> CircleOutline(V2 c, double rad, int segs) {
    std::vector<V2> o;
    for (int i = 0; i < segs; ++i) {
        // Counter-clockwise from the +x side, stopping one step short of the start, since outline
        // users close the ring themselves.
        double a = 2 * kPi * i / segs;
        o.push_back({c.x + rad * std::cos(a), c.y + rad * std::sin(a)});
    }
    return o;
}

std::vector<V2> RoundedRect(V2 lo, V2 hi, double rad, int cs) {
    std::vector<V2> o;
    V2 centres[4] = {
        {hi.x - rad, lo.y + rad}, {hi.x - rad, hi.y - rad}, {lo.x + rad, hi.y - rad}, {lo.x + rad, lo.y + rad}};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= cs; ++i) {
            // Corner k sweeps a quarter turn from -90 + 90 k degrees, beginning at the lower
            // right. The angle is divided by cs, which must be at least 1.
            double a = -kPi / 2 + kPi / 2 * k + kPi / 2 * i / cs;
            V2 p{centres[k].x + rad * std::cos(a), centres[k].y + rad * std::sin(a)};
            // With a radius of zero an arc falls onto one point, and a plain rectangle of four
            // points remains.
            if (o.empty() || !Same(o.back(), p)) o.push_back(p);
        }
    return o;
}

std::vector<V2> Band(const std::vector<V2>& line, double w, int endSegs) {
    size_t n = line.size();
    std::vector<V2> left, right;
    auto dir = [&](size_t i) {
        V2 d{line[i + 1].x - line[i].x, line[i + 1].y - line[i].y};
        double l = std::hypot(d.x, d.y);
        // The line needs at least two points, and neighbouring points must differ, because the
        // length divides here.
        return V2{d.x / l, d.y / l};
    };
    for (size_t i = 0; i < n; ++i) {
        V2 t;
        double scale = 1;
        if (i == 0)
            t = dir(0);
        else if (i == n - 1)
            t = dir(n - 2);
        else {
            V2 a = dir(i - 1), b = dir(i);
            t = {a.x + b.x, a.y + b.y};
            double l = std::hypot(t.x, t.y);
            t = {t.x / l, t.y / l};
            // The dot product is the cosine of half the turn, so this lengthening keeps the band's
            // width through a bend. A right angle gives 1 / 0.707 = 1.414; the limit of 0.5 caps
            // sharper spikes at twice the half width w.
            scale = 1.0 / std::max(0.5, a.x * t.x + a.y * t.y);  // mitre
        }
        V2 nrm{-t.y, t.x};
        left.push_back({line[i].x + nrm.x * w * scale, line[i].y + nrm.y * w * scale});
        right.push_back({line[i].x - nrm.x * w * scale, line[i].y - nrm.y * w * scale});
    }
    std::vector<V2> o(right);
    // Round cap at the end: from the right side around to the left side.
    V2 te = dir(n - 2);
    double ae = std::atan2(-te.x, te.y);  // angle of the right normal (t.y, -t.x)
    // Both end angles are left out because the side points already stand there. One segment
    // therefore gives a straight end.
    for (int i = 1; i < endSegs; ++i) {
        double a = ae + kPi * i / endSegs;
        o.push_back({line[n - 1].x + w * std::cos(a), line[n - 1].y + w * std::sin(a)});
    }
    // The left side is walked backwards so the outline continues around the band instead of
    // crossing it.
    for (size_t i = n; i-- > 0;) o.push_back(left[i]);
    V2 ts = dir(0);
    double as = std::atan2(ts.x, -ts.y);  // angle of the left normal (-t.y, t.x)
    for (int i = 1; i < endSegs; ++i) {
        double a = as + kPi * i / endSegs;
        o.push_back({line[0].x + w * std::cos(a), line[0].y + w * std::sin(a)});
    }
    if (SignedArea(o) < 0) std::reverse(o.begin(), o.end());
    return o;
}

// A group named "default" without a material exists from the start; naming it in Use can supply
// one later.
Mesh::Mesh(std::string libraryName) : library_(std::move(libraryName)) { groups_.push_back({"default", "", {}}); }

void Mesh::AddMaterial(const Material& m) {
    for (Material& old : materials_)
        if (old.name == m.name) {
            // A repeated name replaces the material in place, which keeps the list order and
            // avoids two records under one name.
            old = m;
            return;
        }
    materials_.push_back(m);
}

void Mesh::Use(const std::string& group, const std::string& material) {
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == group) {
            current_ = i;
            // A reopened group keeps the material it got first; a different one passed later is
            // ignored.
            if (groups_[i].material.empty()) groups_[i].material = material;
            return;
        }
    groups_.push_back({group, material, {}});
    current_ = groups_.size() - 1;
}

// Polygons are copied, so the part can be changed and added again afterwards.
void Mesh::Add(const Part& part) {
    auto& g = groups_[current_].polys;
    g.insert(g.end(), part.polys.begin(), part.polys.end());
}

// As with a part, a mesh without polygons returns lo above hi.
void Mesh::Bounds(V3& lo, V3& hi) const {
    Part all;
    for (const Group& g : groups_) all.polys.insert(all.polys.end(), g.polys.begin(), g.polys.end());
    all.Bounds(lo, hi);
}

size_t Mesh::TriangleCount() const {
    size_t n = 0;
    for (const Group& g : groups_)
        for (const Poly& p : g.polys) n += p.count == 4 ? 2 : 1;
    return n;
}

}  // namespace ag
