/*
 * Turns a Mesh into model text and its material library. WriteObj makes one pass over the groups,
 * building the face text while three tables collect the distinct positions, texture coordinates
 * and normals; the tables are printed first and the faces appended last. Sharing is decided on the
 * formatted text, so corners that round to the same digits use one entry.
 */
#include "kit/objwriter.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace ag {

// Zeros are stripped only after a decimal point, so 10 with no decimals stays 10. With four
// decimals, -0.00001 prints as -0.0000, shrinks to -0 and ends as 0.
std::string FormatNumber(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s(buf);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

namespace {
// Numbers in first-use order, each distinct text once.
class Table {
public:
    int Index(const std::string& text) {
        auto it = ids_.find(text);
        if (it != ids_.end()) return it->second;
        lines_.push_back(text);
        // Taken after the push, so numbering starts at 1, as face records in this format require.
        int id = int(lines_.size());
        ids_.emplace(text, id);
        return id;
    }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::map<std::string, int> ids_;
    std::vector<std::string> lines_;
};

std::string Triple(V3 v, int d) {
    return FormatNumber(v.x, d) + " " + FormatNumber(v.y, d) + " " + FormatNumber(v.z, d);
}
}  // namespace

std::string WriteObj(const Mesh& mesh, const std::string& title) {
    Table pos, tex, nrm;
    std::string faces;
    const auto& groups = mesh.Groups();
    for (size_t g = 0; g < groups.size(); ++g) {
        if (g > 0) faces += "g " + groups[g].name + "\n";
        if (!groups[g].material.empty()) faces += "usemtl " + groups[g].material + "\n";
        for (const Poly& p : groups[g].polys) {
            std::string line = "f";
            for (int i = 0; i < p.count; ++i) {
                const Corner& c = p.c[size_t(i)];
                int vi = pos.Index(Triple(c.p, 4));
                int ti = tex.Index(FormatNumber(c.t.x, 4) + " " + FormatNumber(c.t.y, 4));
                // Normalized before rounding, so normals that differ only in length share an
                // entry.
                int ni = nrm.Index(Triple(Normalize(c.n), 3));
                line += " " + std::to_string(vi) + "/" + std::to_string(ti) + "/" + std::to_string(ni);
            }
            faces += line + "\n";
        }
    }
    std::string out = "# " + title + "\n";
    out += "mtllib " + mesh.Library() + "\n";
    for (const auto& l : pos.Lines()) out += "v " + l + "\n";
    for (const auto& l : tex.Lines()) out += "vt " + l + "\n";
    for (const auto& l : nrm.Lines()) out += "vn " + l + "\n";
    return out + faces;
}

std::string WriteMtl(const Mesh& mesh) { return WriteMaterials(mesh.Library(), mesh.Materials(), FormatNumber); }

}  // namespace ag
