/*
 * Builds jointed figures and writes them as model text. The shape functions return indexed
 * triangle lists, wound counter-clockwise seen from outside, and Attach hangs a copy on a named
 * bone and group, so both have to be added first. For each pose, Solve gives one world frame per
 * bone, ReachChain can then replace the frames of a three-bone chain, PoseFigure carries the
 * vertices through those frames and WriteMesh prints the result.
 */
#include "kit/rig.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ag::rig {

// ---- shapes ----

Shape& Shape::Add(const Shape& o) {
    // Taken before the insert: the incoming indices count from 0 and must be shifted past the
    // vertices already here. Added to 10 vertices, triangle 0 1 2 becomes 10 11 12.
    int base = int(verts.size());
    verts.insert(verts.end(), o.verts.begin(), o.verts.end());
    for (auto t : o.tris) tris.push_back({t[0] + base, t[1] + base, t[2] + base});
    return *this;
}

Shape& Shape::Apply(const Xf& x) {
    for (auto& v : verts) {
        v.p = x.Point(v.p);
        v.n = x.Normal(v.n);
    }
    if (x.Det() < 0)
        for (auto& t : tris) std::swap(t[1], t[2]);  // a mirror keeps the outside outside
    return *this;
}

// Projects along z, with centre landing on (u0, v0). With su 0.5 and u0 0.5, a point 1 unit right
// of centre gets u = 1; values outside 0..1 are not clamped.
Shape& Shape::PlanarUv(V3 centre, double su, double sv, double u0, double v0) {
    for (auto& v : verts) {
        v.u = u0 + (v.p.x - centre.x) * su;
        v.v = v0 + (v.p.y - centre.y) * sv;
    }
    return *this;
}

V3 Shape::Centroid() const {
    V3 c;
    if (verts.empty()) return c;
    for (const auto& v : verts) c = c + v.p;
    return c * (1.0 / double(verts.size()));
}

Shape Ellipsoid(V3 r, int segs, int rings) {
    Shape s;
    // Rows from the top pole (row 0) to the bottom pole (row rings); one seam column repeats.
    for (int i = 0; i <= rings; ++i) {
        double th = kPi * i / rings;
        for (int j = 0; j <= segs; ++j) {
            double ph = 2 * kPi * j / segs;
            V3 unit{std::sin(th) * std::sin(ph), std::cos(th), std::sin(th) * std::cos(ph)};
            Vertex v;
            v.p = {unit.x * r.x, unit.y * r.y, unit.z * r.z};
            // Dividing by the radii gives the true surface normal; on a stretched ellipsoid it
            // differs from the direction out of the centre. No radius may be zero.
            v.n = Normalize({unit.x / r.x, unit.y / r.y, unit.z / r.z});
            v.u = double(j) / segs;
            v.v = 1.0 - double(i) / rings;
            s.verts.push_back(v);
        }
    }
    // Each row holds segs + 1 vertices, since the seam column is stored twice to let u reach 1.
    // With 8 segments, row 2 column 3 is vertex 2 * 9 + 3 = 21.
    auto at = [&](int i, int j) { return i * (segs + 1) + j; };
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segs; ++j) {
            int a = at(i, j), b = at(i, j + 1), c = at(i + 1, j), d = at(i + 1, j + 1);
            // The pole rows collapse one triangle of each quad.
            if (i == 0)
                s.tris.push_back({a, c, d});
            else if (i == rings - 1)
                s.tris.push_back({a, c, b});
            else {
                s.tris.push_back({a, c, b});
                s.tris.push_back({b, c, d});
            }
        }
    return s;
}

// Lowered by half its length so that it hangs from the origin: a length of 2 spans y 0 down to -2,
// and a bone turns it about its top end.
Shape Limb(double length, double rx, double rz, int segs, int rings) {
    return Ellipsoid({rx, length * 0.5, rz}, segs, rings).Move({0, -length * 0.5, 0});
}

// The tube runs from y 0 (radius r0) to -length (radius r1) and the caps extend it to r0 and
// -length - r1. bodyRings is a divisor and must be at least 1.
Shape Capsule(double length, double r0, double r1, int segs, int capRings, int bodyRings) {
    // The profile from the top pole to the bottom one (height, radius, the normal's height and
    // outward share), revolved about y. The caps' rims are the tube's end rows.
    struct Row {
        double y, r, ny, nr;
    };
    std::vector<Row> rows;
    // With r0 2, r1 1 and length 1 the tilt is 45 degrees and the normal's height about -0.71;
    // equal radii give level normals.
    const double tilt = std::atan2(r0 - r1, length);  // the tapered side looks a little down
    // Stops one step short of the rim, as the tube's first row already sits there; the lower cap
    // starts at 1 for the same reason. With capRings 3 and bodyRings 4 that makes 3 + 5 + 3 = 11
    // rows.
    for (int i = 0; i < capRings; ++i) {
        double th = 0.5 * kPi * i / capRings;
        rows.push_back({r0 * std::cos(th), r0 * std::sin(th), std::cos(th), std::sin(th)});
    }
    for (int i = 0; i <= bodyRings; ++i) {
        double f = double(i) / bodyRings;
        rows.push_back({-length * f, r0 + (r1 - r0) * f, -std::sin(tilt), std::cos(tilt)});
    }
    for (int i = 1; i <= capRings; ++i) {
        double th = 0.5 * kPi + 0.5 * kPi * i / capRings;
        rows.push_back({-length + r1 * std::cos(th), r1 * std::sin(th), std::cos(th), std::sin(th)});
    }
    Shape s;
    const int n = int(rows.size());
    for (const Row& row : rows)
        for (int j = 0; j <= segs; ++j) {
            double ph = 2 * kPi * j / segs;
            Vertex v;
            v.p = {row.r * std::sin(ph), row.y, row.r * std::cos(ph)};
            v.n = Normalize({row.nr * std::sin(ph), row.ny, row.nr * std::cos(ph)});
            v.u = double(j) / segs;
            v.v = 1.0 - double(&row - rows.data()) / (n - 1);
            s.verts.push_back(v);
        }
    auto at = [&](int i, int j) { return i * (segs + 1) + j; };
    for (int i = 0; i + 1 < n; ++i)
        for (int j = 0; j < segs; ++j) {
            int a = at(i, j), b = at(i, j + 1), c = at(i + 1, j), d = at(i + 1, j + 1);
            // The pole rows collapse one triangle of each quad.
            if (i == 0)
                s.tris.push_back({a, c, d});
            else if (i == n - 2)
                s.tris.push_back({a, c, b});
            else {
                s.tris.push_back({a, c, b});
                s.tris.push_back({b, c, d});
            }
        }
    return s;
}

Shape Cone(double r, double h, int segs) {
    Shape s;
    double slope = r / h;
    for (int j = 0; j < segs; ++j) {
        double a0 = 2 * kPi * j / segs, a1 = 2 * kPi * (j + 1) / segs, am = (a0 + a1) / 2;
        Vertex tip, p0, p1;
        tip.p = {0, h, 0};
        p0.p = {r * std::sin(a0), 0, r * std::cos(a0)};
        p1.p = {r * std::sin(a1), 0, r * std::cos(a1)};
        p0.n = Normalize({std::sin(a0), slope, std::cos(a0)});
        p1.n = Normalize({std::sin(a1), slope, std::cos(a1)});
        // Each side triangle has its own tip vertex, because no single normal fits the apex; this
        // one faces the middle of its segment.
        tip.n = Normalize({std::sin(am), slope, std::cos(am)});
        p0.u = double(j) / segs, p1.u = double(j + 1) / segs, tip.u = (p0.u + p1.u) / 2, tip.v = 1;
        int b = int(s.verts.size());
        s.verts.insert(s.verts.end(), {p0, p1, tip});
        s.tris.push_back({b, b + 1, b + 2});
    }
    Vertex c;
    c.n = {0, -1, 0};
    c.u = c.v = 0.5;
    int cb = int(s.verts.size());
    s.verts.push_back(c);
    for (int j = 0; j <= segs; ++j) {
        double a = 2 * kPi * j / segs;
        Vertex v;
        v.p = {r * std::sin(a), 0, r * std::cos(a)};
        v.n = {0, -1, 0};
        v.u = 0.5 + 0.5 * std::sin(a), v.v = 0.5 + 0.5 * std::cos(a);
        s.verts.push_back(v);
    }
    for (int j = 0; j < segs; ++j) s.tris.push_back({cb, cb + 2 + j, cb + 1 + j});
    return s;
}

// A coin in the x-y plane, 2 * half thick along z. The rim has its own vertices, because sharing
// those of the flat faces would give it their z normals.
Shape Disc(double r, double half, int segs) {
    Shape s;
    for (int side = 0; side < 2; ++side) {
        double z = side == 0 ? half : -half;
        Vertex c;
        c.p = {0, 0, z};
        c.n = {0, 0, side == 0 ? 1.0 : -1.0};
        c.u = c.v = 0.5;
        int cb = int(s.verts.size());
        s.verts.push_back(c);
        for (int j = 0; j <= segs; ++j) {
            double a = 2 * kPi * j / segs;
            Vertex v = c;
            v.p = {r * std::cos(a), r * std::sin(a), z};
            v.u = 0.5 + 0.5 * std::cos(a), v.v = 0.5 + 0.5 * std::sin(a);
            s.verts.push_back(v);
        }
        for (int j = 0; j < segs; ++j) {
            if (side == 0)
                s.tris.push_back({cb, cb + 1 + j, cb + 2 + j});
            else
                s.tris.push_back({cb, cb + 2 + j, cb + 1 + j});
        }
    }
    int rb = int(s.verts.size());
    for (int j = 0; j <= segs; ++j) {
        double a = 2 * kPi * j / segs;
        for (double z : {half, -half}) {
            Vertex v;
            v.p = {r * std::cos(a), r * std::sin(a), z};
            v.n = {std::cos(a), std::sin(a), 0};
            v.u = double(j) / segs, v.v = z > 0 ? 1 : 0;
            s.verts.push_back(v);
        }
    }
    for (int j = 0; j < segs; ++j) {
        int a = rb + 2 * j, b = a + 1, c = a + 2, d = a + 3;
        s.tris.push_back({a, b, c});
        s.tris.push_back({c, b, d});
    }
    return s;
}

Shape Ring(double major, double minor, int segs, int sides) {
    Shape s;
    for (int i = 0; i <= segs; ++i) {
        double a = 2 * kPi * i / segs;
        V3 dir{std::cos(a), std::sin(a), 0};
        for (int j = 0; j <= sides; ++j) {
            double b = 2 * kPi * j / sides;
            // Points straight outward at b = 0 and along +z a quarter turn on. With major 3 and
            // minor 1 the outermost point lies 4 from the centre and the innermost 2.
            V3 n = dir * std::cos(b) + V3{0, 0, std::sin(b)};
            Vertex v;
            v.p = dir * major + n * minor;
            v.n = n;
            v.u = double(i) / segs, v.v = double(j) / sides;
            s.verts.push_back(v);
        }
    }
    auto at = [&](int i, int j) { return i * (sides + 1) + j; };
    for (int i = 0; i < segs; ++i)
        for (int j = 0; j < sides; ++j) {
            int a = at(i, j), b = at(i + 1, j), c = at(i, j + 1), d = at(i + 1, j + 1);
            s.tris.push_back({a, b, c});
            s.tris.push_back({c, b, d});
        }
    return s;
}

Shape Box(V3 lo, V3 hi) {
    Shape s;
    // du cross dv has to point along n, or the face is wound backwards. Faces share no corners,
    // which keeps the edges hard and gives each face the full 0..1 texture.
    auto face = [&](V3 o, V3 du, V3 dv, V3 n) {
        int b = int(s.verts.size());
        V3 ps[4] = {o, o + du, o + du + dv, o + dv};
        double uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            Vertex v;
            v.p = ps[k];
            v.n = n;
            v.u = uv[k][0], v.v = uv[k][1];
            s.verts.push_back(v);
        }
        s.tris.push_back({b, b + 1, b + 2});
        s.tris.push_back({b, b + 2, b + 3});
    };
    V3 d = hi - lo;
    face({lo.x, lo.y, hi.z}, {d.x, 0, 0}, {0, d.y, 0}, {0, 0, 1});
    face({hi.x, lo.y, lo.z}, {-d.x, 0, 0}, {0, d.y, 0}, {0, 0, -1});
    face({hi.x, lo.y, hi.z}, {0, 0, -d.z}, {0, d.y, 0}, {1, 0, 0});
    face({lo.x, lo.y, lo.z}, {0, 0, d.z}, {0, d.y, 0}, {-1, 0, 0});
    face({lo.x, hi.y, hi.z}, {d.x, 0, 0}, {0, 0, -d.z}, {0, 1, 0});
    face({lo.x, lo.y, lo.z}, {d.x, 0, 0}, {0, 0, d.z}, {0, -1, 0});
    return s;
}

// Sorts by the triangle's geometric normal, not its vertex normals; a minCos of 0.5 takes
// triangles within 60 degrees of dir. Results are appended with corners copied per triangle, and
// neither output may be s itself, which is being read.
void SplitByNormal(const Shape& s, V3 dir, double minCos, Shape& in, Shape& out) {
    V3 d = Normalize(dir);
    for (auto t : s.tris) {
        V3 a = s.verts[t[0]].p, b = s.verts[t[1]].p, c = s.verts[t[2]].p;
        V3 n = Normalize(Cross(b - a, c - a));
        Shape& dst = Dot(n, d) >= minCos ? in : out;
        int base = int(dst.verts.size());
        for (int k = 0; k < 3; ++k) dst.verts.push_back(s.verts[t[k]]);
        dst.tris.push_back({base, base + 1, base + 2});
    }
}

// ---- skeleton ----

int Skeleton::Add(const std::string& name, const std::string& parent, V3 offset) {
    Bone b;
    b.name = name;
    // Only bones added earlier can be found, so a parent's index is lower than its child's. An
    // unknown name gives -1, the same as a root.
    b.parent = parent.empty() ? -1 : Find(parent);
    b.offset = offset;
    bones_.push_back(b);
    return int(bones_.size()) - 1;
}

int Skeleton::Find(const std::string& name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return int(i);
    return -1;
}

// One forward pass is enough because parents come before their children. Each bone turns about its
// own joint, bones past the end of pose.angles get no rotation, and rootMove shifts every root.
std::vector<Xf> Solve(const Skeleton& skel, const Pose& pose) {
    std::vector<Xf> world(skel.Size());
    for (size_t i = 0; i < skel.Size(); ++i) {
        const Bone& b = skel.Bones()[i];
        V3 ang = i < pose.angles.size() ? pose.angles[i] : V3{};
        Xf local = Xf::Translate(b.offset) * Xf::Euler(ang);
        world[i] = b.parent < 0 ? Xf::Translate(pose.rootMove) * local : world[size_t(b.parent)] * local;
    }
    return world;
}

// Finds the middle joint of a two-part limb, bent toward bendHint. A target at or beyond a + b
// leaves the limb straight.
V3 ReachElbow(V3 root, V3 target, double a, double b, V3 bendHint) {
    V3 d = target - root;
    double dist = Length(d);
    V3 dir = dist > 1e-9 ? d * (1.0 / dist) : V3{0, -1, 0};
    if (dist >= a + b) return root + dir * a;
    // Nearer than |a - b| the two lengths cannot meet, so the distance is raised to that; the tiny
    // extra keeps the division below away from zero when a equals b.
    dist = std::max(dist, std::fabs(a - b) + 1e-6);
    // Law of cosines: the elbow's distance along the reach and off it.
    double along = (a * a - b * b + dist * dist) / (2 * dist);
    // With a = b = 5 and a distance of 6, along is 3 and off is 4. The max keeps rounding from
    // sending a negative value to the root.
    double off = std::sqrt(std::max(0.0, a * a - along * along));
    V3 side = bendHint - dir * Dot(bendHint, dir);
    // A hint parallel to the reach has no sideways part, so down is used, or -z when the reach is
    // near vertical. The next line removes whatever still runs along dir.
    if (Length(side) < 1e-9) side = std::fabs(dir.y) < 0.9 ? V3{0, -1, 0} : V3{0, 0, -1};
    side = Normalize(side - dir * Dot(side, dir));
    return root + dir * along + side * off;
}

// Call after Solve, since the start point is read from world. Rewrites only the three named
// entries; other bones, those below end included, keep their frames. An unknown bone name leaves
// everything unchanged.
void ReachChain(std::vector<Xf>& world, const Skeleton& skel, const std::string& upper, const std::string& lower,
                const std::string& end, V3 target, double a, double b, V3 bendHint) {
    int iu = skel.Find(upper), il = skel.Find(lower), ie = skel.Find(end);
    if (iu < 0 || il < 0 || ie < 0) return;
    V3 root = world[size_t(iu)].t;
    V3 elbow = ReachElbow(root, target, a, b, bendHint);
    V3 tip = Length(target - root) > a + b ? root + Normalize(target - root) * (a + b) : target;
    V3 front = bendHint * -1.0;
    // The direction passed runs from the far joint back to the near one, matching limbs that hang
    // toward -y. The end bone takes the lower one's direction.
    world[size_t(iu)] = Xf::Aim(root, root - elbow, front);
    world[size_t(il)] = Xf::Aim(elbow, elbow - tip, front);
    world[size_t(ie)] = Xf::Aim(tip, elbow - tip, front);
}

// ---- figures ----

Figure::Figure(std::string library) : library_(std::move(library)) { groups_.push_back({"default", ""}); }

void Figure::AddMaterial(const Material& m) { materials_.push_back(m); }

int Figure::AddGroup(const std::string& name, const std::string& material) {
    groups_.push_back({name, material});
    return int(groups_.size()) - 1;
}

int Figure::Group(const std::string& name) const {
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return int(i);
    return -1;
}

// The shape stays in the bone's own space until PoseFigure moves it. A name that is not found is
// reported on stderr and the part is dropped.
void Figure::Attach(const std::string& bone, const std::string& group, const Shape& shape) {
    Part p;
    p.bone = skel.Find(bone);
    p.group = Group(group);
    if (p.bone < 0 || p.group < 0) {
        std::fprintf(stderr, "rig: unknown bone \"%s\" or group \"%s\"\n", bone.c_str(), group.c_str());
        return;
    }
    p.shape = shape;
    parts_.push_back(std::move(p));
}

size_t Figure::VertexCount() const {
    size_t n = 0;
    for (const auto& p : parts_) n += p.shape.verts.size();
    return n;
}

size_t Figure::TriangleCount() const {
    size_t n = 0;
    for (const auto& p : parts_) n += p.shape.tris.size();
    return n;
}

Posed PoseFigure(const Figure& f, const std::vector<Xf>& world) {
    Posed out;
    out.groupTris.resize(f.Groups().size());
    // Vertices go in group order so a file reads group by group; the order is the same in
    // every key because it depends only on the figure.
    for (size_t g = 0; g < f.Groups().size(); ++g)
        for (const auto& part : f.Parts()) {
            if (part.group != int(g)) continue;
            const Xf& x = world[size_t(part.bone)];
            int base = int(out.verts.size());
            for (Vertex v : part.shape.verts) {
                v.p = x.Point(v.p);
                v.n = x.Normal(v.n);
                out.verts.push_back(v);
            }
            for (auto t : part.shape.tris) out.groupTris[g].push_back({t[0] + base, t[1] + base, t[2] + base});
        }
    return out;
}

// Keeps trailing zeros, unlike FormatNumber. The minus goes only when all digits are zero:
// -0.00001 at four decimals becomes 0.0000, while -0.5000 keeps its sign.
std::string Num(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

// Every vertex is written without merging, even where values repeat, so the numbering stays the
// same across all poses of one figure.
std::string WriteMesh(const Figure& f, const Posed& p, Dialect d, const std::string& comment) {
    const char* vk = d == Dialect::Keyframe ? "q" : "v";
    std::string s;
    s.reserve(p.verts.size() * 96);
    s += "# " + comment + "\n";
    s += "mtllib " + f.Library() + "\n";
    for (const auto& v : p.verts) s += std::string(vk) + " " + Num(v.p.x) + " " + Num(v.p.y) + " " + Num(v.p.z) + "\n";
    for (const auto& v : p.verts)
        s += std::string(vk) + "n " + Num(v.n.x, 4) + " " + Num(v.n.y, 4) + " " + Num(v.n.z, 4) + "\n";
    for (const auto& v : p.verts) s += std::string(vk) + "t " + Num(v.u, 4) + " " + Num(v.v, 4) + "\n";
    for (size_t g = 1; g < f.Groups().size(); ++g) {
        s += "g " + f.Groups()[g].name + "\n";
        s += "usemtl " + f.Groups()[g].material + "\n";
        for (auto t : p.groupTris[g]) {
            s += "f";
            for (int k = 0; k < 3; ++k) {
                // One number serves all three lists because they are written in the same vertex
                // order; the format counts from 1.
                std::string i = std::to_string(t[k] + 1);
                s += " " + i + "/" + i + "/" + i;
            }
            s += "\n";
        }
    }
    return s;
}

// Passing Num gives the material numbers the same style as the mesh text.
std::string WriteMaterialLibrary(const Figure& f) { return WriteMaterials(f.Library(), f.Materials(), Num); }

}  // namespace ag::rig
