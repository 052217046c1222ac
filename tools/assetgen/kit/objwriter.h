// Text model writer: positions, texture coordinates and normals (shared entries written once,
// in first-use order), faces with v/vt/vn corners per group, and the material library.
#pragma once

#include <string>

#include "kit/mesh.h"

namespace ag {

// The ".obj" text; `title` goes into the leading comment.
std::string WriteObj(const Mesh& mesh, const std::string& title);
// The ".mtl" text: newmtl, Kd, Ka, Ks and Ns per material (no other records).
std::string WriteMtl(const Mesh& mesh);
// Fixed-point number without trailing zeros and without "-0".
std::string FormatNumber(double v, int decimals = 4);

}  // namespace ag
