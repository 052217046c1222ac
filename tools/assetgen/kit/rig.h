// A small character rig: shapes attached to the bones of a skeleton, posed per keyframe by
// joint angles (with a two-bone reach for arms), and written as keyframe meshes whose
// topology, groups, materials and texture coordinates are the same in every key.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "kit/material.h"
#include "kit/math.h"

namespace ag::rig {

struct Vertex {
    V3 p, n;
    double u = 0, v = 0;
};

// Triangles only, counter-clockwise seen from outside.
struct Shape {
    std::vector<Vertex> verts;
    std::vector<std::array<int, 3>> tris;
    Shape& Add(const Shape& o);
    Shape& Apply(const Xf& x);
    Shape& Move(V3 d) { return Apply(Xf::Translate(d)); }
    // u, v from a front (x-y) projection: centre maps to (u0, v0), one unit to (su, sv).
    Shape& PlanarUv(V3 centre, double su, double sv, double u0 = 0.5, double v0 = 0.5);
    V3 Centroid() const;
};

// Primitives, centred on the origin unless said otherwise, with smooth normals.
Shape Ellipsoid(V3 radii, int segs, int rings);
// A limb hanging from the origin along -y: an ellipsoid of the given length and radii.
Shape Limb(double length, double rx, double rz, int segs = 8, int rings = 6);
// A round limb hanging from the origin along -y: a tube of the given length, radius r0 at the
// origin tapering to r1 at its end, closed by half spheres of those radii (so two such limbs
// meeting at a joint keep it round whatever the bend).
Shape Capsule(double length, double r0, double r1, int segs, int capRings, int bodyRings);
// Cone along +y from its base circle at y 0 (capped) to the tip at y h.
Shape Cone(double r, double h, int segs);
// Disc (short cylinder) facing +z, capped, between z -half and +half.
Shape Disc(double r, double half, int segs);
// Ring in the x-y plane (a torus), facing +z.
Shape Ring(double major, double minor, int segs, int sides);
Shape Box(V3 lo, V3 hi);
// Triangles of `s` whose face normal has dot(n, dir) >= minCos go to `in`, the rest to `out`.
void SplitByNormal(const Shape& s, V3 dir, double minCos, Shape& in, Shape& out);

struct Bone {
    std::string name;
    int parent = -1;
    V3 offset;  // from the parent's joint, in the parent's frame at rest
};

class Skeleton {
public:
    int Add(const std::string& name, const std::string& parent, V3 offset);
    int Find(const std::string& name) const;  // -1 when absent
    const std::vector<Bone>& Bones() const { return bones_; }
    size_t Size() const { return bones_.size(); }

private:
    std::vector<Bone> bones_;
};

// Joint angles (degrees, see Xf::Euler) per bone, plus the root's displacement.
struct Pose {
    std::vector<V3> angles;
    V3 rootMove;
    explicit Pose(size_t bones = 0) : angles(bones) {}
};

// World transform of every bone (parents come before children).
std::vector<Xf> Solve(const Skeleton& skel, const Pose& pose);

// Elbow position of a two-bone chain from `root` reaching for `target` with segment lengths
// a and b, bending toward `bendHint`. Out-of-reach targets straighten the chain toward them.
V3 ReachElbow(V3 root, V3 target, double a, double b, V3 bendHint);

// Replaces the world transforms of a two-bone chain (upper, lower, end bones, each hanging
// along its -y) so the end bone's joint sits on `target`; the chain's root stays put.
void ReachChain(std::vector<Xf>& world, const Skeleton& skel, const std::string& upper, const std::string& lower,
                const std::string& end, V3 target, double a, double b, V3 bendHint);

// A character: named groups (in creation order, "default" first) with one material each,
// and shapes fixed to bones.
class Figure {
public:
    Skeleton skel;
    explicit Figure(std::string library);
    void AddMaterial(const Material& m);
    // Groups after "default", in the order the game's texture list expects.
    int AddGroup(const std::string& name, const std::string& material);
    int Group(const std::string& name) const;
    void Attach(const std::string& bone, const std::string& group, const Shape& shape);

    struct Part {
        int bone;
        int group;
        Shape shape;  // in the bone's frame
    };
    struct GroupDef {
        std::string name;
        std::string material;
    };
    const std::vector<GroupDef>& Groups() const { return groups_; }
    const std::vector<Part>& Parts() const { return parts_; }
    const std::vector<Material>& Materials() const { return materials_; }
    const std::string& Library() const { return library_; }
    size_t VertexCount() const;
    size_t TriangleCount() const;

private:
    std::string library_;
    std::vector<Material> materials_;
    std::vector<GroupDef> groups_;
    std::vector<Part> parts_;
};

// One posed key: every vertex of every part, in part order, and the triangles per group.
struct Posed {
    std::vector<Vertex> verts;
    std::vector<std::vector<std::array<int, 3>>> groupTris;  // 0-based vertex indices
};
Posed PoseFigure(const Figure& f, const std::vector<Xf>& world);

enum class Dialect { Keyframe, Obj };  // q/qn/qt or v/vn/vt
// The text of a keyframe file: material library, vertex records, then groups with faces.
std::string WriteMesh(const Figure& f, const Posed& p, Dialect d, const std::string& comment);
std::string WriteMaterialLibrary(const Figure& f);

// Fixed-point text of a number, never "-0".
std::string Num(double v, int decimals = 5);

}  // namespace ag::rig
