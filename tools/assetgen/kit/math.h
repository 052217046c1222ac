// The vector and transform kit of the mesh kit (static models) and the rig (characters): 2D and
// 3D points of doubles and affine transforms, y up, angles in degrees.
#pragma once

namespace ag {

constexpr double kPi = 3.14159265358979323846;
inline double Rad(double deg) { return deg * kPi / 180.0; }

struct V2 {
    double x = 0, y = 0;
};

struct V3 {
    double x = 0, y = 0, z = 0;
};

inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Cross(V3 a, V3 b);
double Length(V3 a);
V3 Normalize(V3 a);  // zero stays zero
V3 Lerp(V3 a, V3 b, double t);

// Affine transform: p' = m p + t.
struct Xf {
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    V3 t;
    static Xf Translate(V3 d);
    static Xf Scale(V3 s);
    static Xf RotX(double deg);
    static Xf RotY(double deg);
    static Xf RotZ(double deg);
    // Joint rotation from angles in degrees: about y (turn), then x (bend), then z (sway).
    static Xf Euler(V3 deg);
    // A frame at `origin` whose +y runs along `axis`, with +z as close to `zHint` as allowed.
    static Xf Aim(V3 origin, V3 axis, V3 zHint);
    // The frame whose x, y and z axes are the given vectors and whose origin is `origin`.
    static Xf Frame(V3 x, V3 y, V3 z, V3 origin);
    Xf operator*(const Xf& o) const;  // this after o
    V3 Point(V3 p) const;
    // Normals: the inverse transpose, renormalised; a mirroring transform still turns them outward.
    V3 Normal(V3 n) const;
    // Determinant of the linear part; below zero the transform mirrors (windings turn over).
    double Det() const;
};

}  // namespace ag
