/*
 * Fills materials from a palette's shared ambient factor and prints a list of them as library
 * text, with digits left to the caller's formatter.
 */
#include "kit/material.h"

namespace ag {

Material Palette::operator()(const std::string& name, V3 kd, double specular, double ns) const {
    Material m;
    m.name = name;
    m.kd = kd;
    m.ka = kd * ambient;
    m.ks = {specular, specular, specular};
    m.ns = ns;
    return m;
}

std::string WriteMaterials(const std::string& library, const std::vector<Material>& materials,
                           std::string (*number)(double, int)) {
    auto rgb = [&](V3 c) { return number(c.x, 3) + " " + number(c.y, 3) + " " + number(c.z, 3); };
    std::string s = "# materials of " + library + "\n";
    for (const Material& m : materials) {
        // The name line opens a record, so it must precede the colour lines that belong to it.
        s += "newmtl " + m.name + "\n";
        s += "Kd " + rgb(m.kd) + "\n";
        s += "Ka " + rgb(m.ka) + "\n";
        s += "Ks " + rgb(m.ks) + "\n";
        s += "Ns " + number(m.ns, 1) + "\n";
    }
    return s;
}

}  // namespace ag
