// Surface materials of the models and the characters, and the material library text both write.
#pragma once

#include <string>
#include <vector>

#include "kit/math.h"

namespace ag {

struct Material {
    std::string name;
    V3 kd{0.8, 0.8, 0.8};
    V3 ka{0.2, 0.2, 0.2};
    V3 ks{0, 0, 0};
    double ns = 100;  // file range 0..1000
};

// The one material builder: a family of materials (the models, the figures, the moles) shares
// how much ambient light it takes; each material of it has its own diffuse colour and a grey
// highlight of the given strength (`specular`) and sharpness (`ns`).
struct Palette {
    double ambient;  // ka = kd * ambient
    Material operator()(const std::string& name, V3 kd, double specular, double ns) const;
};

// The ".mtl" text: a comment naming `library`, then newmtl, Kd, Ka, Ks and Ns per material (no
// other records), every number written by `number(value, decimals)`.
std::string WriteMaterials(const std::string& library, const std::vector<Material>& materials,
                           std::string (*number)(double, int));

}  // namespace ag
