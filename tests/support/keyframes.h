// Tiny keyframe meshes for the animation tests: two groups of one triangle
// each, with positions and normals chosen per key.
#pragma once

#include <sstream>
#include <string>

namespace fixtures {

struct KeyShape {
    float shiftA = 0.0f;    // added to x of every vertex of group "a"
    float shiftB = 0.0f;    // added to x of every vertex of group "b"
    float normalBz = 1.0f;  // z of the normal group "b" uses
};

inline std::string KeyframeText(const KeyShape& k, const char* vertexWord = "q") {
    std::ostringstream s;
    const std::string v = vertexWord;
    s << v << " " << k.shiftA << " 0 0\n" << v << " " << 1 + k.shiftA << " 0 0\n" << v << " " << k.shiftA << " 1 0\n";
    s << v << " " << k.shiftB << " 0 1\n" << v << " " << 1 + k.shiftB << " 0 1\n" << v << " " << k.shiftB << " 1 1\n";
    s << v << "n 0 0 1\n" << v << "n 0 1 " << k.normalBz << "\n";
    s << v << "t 0 0\n" << v << "t 1 0\n" << v << "t 0 1\n";
    s << "g a\nf 1/1/1 2/2/1 3/3/1\n";
    s << "g b\nf 4/1/2 5/2/2 6/3/2\n";
    return s.str();
}

}  // namespace fixtures
