/*
 * Implements the vector helpers and affine transforms. Builders start from the identity and fill
 * in the entries they need, and a product lets its right-hand factor reach a point first. Aim
 * works out axes and leaves the matrix to Frame; points take the translation, normals do not.
 */
#include "kit/math.h"

#include <cmath>

namespace ag {

V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Length(V3 a) { return std::sqrt(Dot(a, a)); }
V3 Normalize(V3 a) {
    double l = Length(a);
    return l > 1e-12 ? a * (1.0 / l) : V3{};
}
V3 Lerp(V3 a, V3 b, double t) { return a + (b - a) * t; }

Xf Xf::Translate(V3 d) {
    Xf x;
    x.t = d;
    return x;
}

Xf Xf::Scale(V3 s) {
    Xf x;
    x.m[0][0] = s.x;
    x.m[1][1] = s.y;
    x.m[2][2] = s.z;
    return x;
}

namespace {
// A turn by `deg` about the axis that is neither a nor b, taking axis a toward axis b.
Xf Turn(int a, int b, double deg) {
    Xf x;
    double c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
    x.m[a][a] = c;
    // At 90 degrees c is 0 and s is 1, so RotY, which is Turn(2, 0), carries +z onto +x.
    x.m[a][b] = -s;
    x.m[b][a] = s;
    x.m[b][b] = c;
    return x;
}
}  // namespace

Xf Xf::RotX(double deg) { return Turn(1, 2, deg); }
Xf Xf::RotY(double deg) { return Turn(2, 0, deg); }
Xf Xf::RotZ(double deg) { return Turn(0, 1, deg); }

// The rightmost factor acts on a point first: z, then x, then y.
Xf Xf::Euler(V3 deg) { return RotY(deg.y) * RotX(deg.x) * RotZ(deg.z); }

Xf Xf::Aim(V3 origin, V3 axis, V3 zHint) {
    V3 y = Normalize(axis);
    if (Length(y) == 0) y = {0, 1, 0};
    V3 z = zHint - y * Dot(zHint, y);
    // A hint parallel to the axis projects to nothing, so a world axis well away from y replaces
    // it.
    if (Length(z) < 1e-6) {
        V3 alt = std::fabs(y.x) < 0.9 ? V3{1, 0, 0} : V3{0, 0, 1};
        z = alt - y * Dot(alt, y);
    }
    z = Normalize(z);
    return Frame(Cross(y, z), y, z, origin);
}

Xf Xf::Frame(V3 x, V3 y, V3 z, V3 origin) {
    Xf r;
    r.m[0][0] = x.x, r.m[1][0] = x.y, r.m[2][0] = x.z;
    r.m[0][1] = y.x, r.m[1][1] = y.y, r.m[2][1] = y.z;
    r.m[0][2] = z.x, r.m[1][2] = z.y, r.m[2][2] = z.z;
    r.t = origin;
    return r;
}

Xf Xf::operator*(const Xf& o) const {
    Xf r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    // The inner offset passes through this matrix too: m (o.m p + o.t) + t.
    r.t = Point(o.t);
    return r;
}

V3 Xf::Point(V3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x, m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y,
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z};
}

V3 Xf::Normal(V3 n) const {
    // The cofactor matrix is the inverse transpose times the determinant; its sign is kept so
    // mirrored transforms still turn normals outward.
    double c[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Cyclic indices already carry the alternating cofactor signs.
            int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            c[i][j] = m[i1][j1] * m[i2][j2] - m[i1][j2] * m[i2][j1];
        }
    double det = m[0][0] * c[0][0] + m[0][1] * c[0][1] + m[0][2] * c[0][2];
    V3 r{c[0][0] * n.x + c[0][1] * n.y + c[0][2] * n.z, c[1][0] * n.x + c[1][1] * n.y + c[1][2] * n.z,
         c[2][0] * n.x + c[2][1] * n.y + c[2][2] * n.z};
    // Scale(-1, 1, 1) has diagonal cofactors 1, -1, -1 and det -1; the flip is what turns +x into
    // -x.
    return Normalize(det < 0 ? r * -1.0 : r);
}

double Xf::Det() const {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

}  // namespace ag
