// Mesh building for the static models: parts made of triangles and quads whose corners carry
// a position, a texture coordinate and a normal, placed into named groups with one material
// each (the game's reader keeps one material per group).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "kit/material.h"
#include "kit/math.h"

namespace ag {

struct Corner {
    V3 p;
    V2 t;
    V3 n;
};

// A triangle (count 3) or a quad (count 4), counter-clockwise seen from the front.
struct Poly {
    std::array<Corner, 4> c{};
    int count = 3;
    V3 FaceNormal() const;
};

// How a part's texture coordinates are laid out.
enum class UvAxis { X, Y, Z, Box };

class Part {
public:
    std::vector<Poly> polys;

    Part& Add(const Part& other);
    Part& Apply(const Xf& x);
    Part& Translate(V3 d) { return Apply(Xf::Translate(d)); }
    Part& Scale(V3 s) { return Apply(Xf::Scale(s)); }
    Part& RotateX(double deg) { return Apply(Xf::RotX(deg)); }
    Part& RotateY(double deg) { return Apply(Xf::RotY(deg)); }
    Part& RotateZ(double deg) { return Apply(Xf::RotZ(deg)); }
    Part& Flip();  // reverses winding and normals (inside surfaces)
    Part& FlatNormals();
    // Averages the normals of corners at the same position whose faces differ by less than
    // creaseDeg; sharper edges stay hard.
    Part& SmoothNormals(double creaseDeg = 60);
    // Texture coordinates from positions in world units: u, v = position / tile (+ offset).
    // X projects onto (z, y), Y onto (x, -z), Z onto (x, y); Box picks per face by its normal.
    Part& TileUv(UvAxis axis, double tile, V2 offset = {});
    // 0..1 over the part's extent on the plane of the axis (panels and signs).
    Part& FitUv(UvAxis axis);
    // Every corner gets the same coordinate (a plain patch of a picture).
    Part& ConstUv(V2 t);
    Part& ScaleUv(double su, double sv, V2 offset = {});
    bool Empty() const { return polys.empty(); }
    void Bounds(V3& lo, V3& hi) const;
};

// Primitives. Unless said otherwise they are centred on the origin, y up, with flat or smooth
// normals as suits them and 0..1 texture coordinates.
Part Quad(V3 a, V3 b, V3 c, V3 d);  // counter-clockwise
Part Cuboid(V3 lo, V3 hi);
Part BevelCuboid(V3 lo, V3 hi, double bevel);
// Lathe of a profile of (radius, y) points turned about the y axis; segs around. Faces point
// outward when the profile runs bottom to top. Radius 0 points close the surface.
Part Lathe(const std::vector<V2>& profile, int segs, bool smooth = true);
// Frustum about the y axis from y0 (radius r0) to y1 (radius r1), with optional caps.
Part Cylinder(double r0, double r1, double y0, double y1, int segs, bool capBottom = true, bool capTop = true,
              bool smooth = true);
Part Cone(double r, double y0, double y1, int segs);
Part Ellipsoid(V3 radii, int segs, int rings);
Part Sphere(double r, int segs, int rings);
Part Torus(double major, double minor, int segs, int sides);  // ring in the x-z plane
// A 2D outline (counter-clockwise, x-y) extruded from z0 to z1 with both caps.
Part Extrude(const std::vector<V2>& outline, double z0, double z1, bool smoothSides = false);
// A flat cap of an outline with holes in the x-z plane at height y, facing +y. The outline
// runs counter-clockwise seen from above (x right, z toward the viewer); holes any way round.
Part FlatWithHoles(const std::vector<V2>& outline, const std::vector<std::vector<V2>>& holes, double y);
// Vertical walls standing on an x-z outline between y0 and y1, facing outward.
Part Walls(const std::vector<V2>& outline, double y0, double y1);

// Outline helpers (x-z or x-y, counter-clockwise).
std::vector<V2> CircleOutline(V2 centre, double r, int segs);
std::vector<V2> RoundedRect(V2 lo, V2 hi, double radius, int cornerSegs);
// A closed band of half-width w around an open polyline, with round ends.
std::vector<V2> Band(const std::vector<V2>& line, double w, int endSegs);
double SignedArea(const std::vector<V2>& outline);
// Triangles (index triples into outline followed by the holes' points in order) covering the
// outline minus the holes; empty when the input cannot be triangulated.
std::vector<std::array<int, 3>> Triangulate(const std::vector<V2>& outline, const std::vector<std::vector<V2>>& holes);

class Mesh {
public:
    struct Group {
        std::string name;
        std::string material;
        std::vector<Poly> polys;
    };

    // The group "default" exists from the start, so faces added before any other group go there.
    explicit Mesh(std::string libraryName);
    void AddMaterial(const Material& m);
    // Selects (creating when new) the group that later parts go to, with its material.
    void Use(const std::string& group, const std::string& material);
    void Add(const Part& part);

    const std::string& Library() const { return library_; }
    const std::vector<Group>& Groups() const { return groups_; }
    const std::vector<Material>& Materials() const { return materials_; }
    void Bounds(V3& lo, V3& hi) const;
    size_t TriangleCount() const;  // quads count as two

private:
    std::string library_;
    std::vector<Group> groups_;
    std::vector<Material> materials_;
    size_t current_ = 0;
};

}  // namespace ag
