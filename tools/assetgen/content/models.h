// The game's static models: every ".obj" with its material library, built from the mesh kit.
#pragma once

#include <string>
#include <vector>

#include "kit/mesh.h"
#include "kit/writers.h"

namespace ag {

// Writes every model and its library into data/.
void MakeModels(Output& out);

// One generated model: the file texts and what the game needs of them.
struct ModelFile {
    std::string objPath;  // "data/<stem>.obj"
    std::string mtlPath;  // "data/<stem>.mtl"
    std::string obj;
    std::string mtl;
    V3 lo, hi;             // bounds
    size_t triangles = 0;  // quads count as two
};

// Every model in the order the game reads them.
std::vector<ModelFile> BuildModels();

// Where the holes of a base or garden are, in its own frame: the centres (x, z) the moles
// come up through, the opening radius, the lawn height and the group holding the lawn top.
struct HoleLayout {
    std::string objPath;
    std::vector<V2> holes;
    double radius = 0;
    double lawnY = 0;
    std::string lawnGroup;
};
const std::vector<HoleLayout>& HoleLayouts();

namespace models {
// Shared by the model files.
// The models' materials take a little more ambient light than the characters'.
inline constexpr Palette Paint{0.45};
ModelFile Finish(const Mesh& mesh, const std::string& stem, const std::string& title);
// A rod (capped cylinder) from a to b.
Part Rod(V3 a, V3 b, double r, int segs);
// Aligns the y axis with `dir` and moves the origin to `at`.
Xf Orient(V3 at, V3 dir);
// Outline moved outward by d along the averaged edge normals.
std::vector<V2> Offset(const std::vector<V2>& outline, double d);
// Convex hull of the points grown by a radius, with rounded corners (counter-clockwise).
std::vector<V2> RoundedHull(const std::vector<V2>& points, double r, int cornerSegs);

constexpr double kHoleRadius = 0.16;
constexpr double kLawnY = 0.905;
constexpr double kMirrorY = -0.41;  // the floor the bases stand on

// models_garden.cpp: gardens, bases, floors, decoration, screen.
ModelFile MoleBaseTop();
ModelFile SmallFloor();
ModelFile SmallFloor01();
ModelFile SmallFloorOnly();
ModelFile GardenOne(bool detail);  // molebase01a / molebase01adetail
ModelFile MoleBase02();
ModelFile BaseStat02();
ModelFile BaseStat03();
ModelFile MovableBase(int kind);  // 1: 1holebase, 4: squarebase, 2: 2holebaseA, 3: 3holebase,
                                  // 33: trianglebase3, 5: molebase01d
ModelFile BaseSuur2e();
ModelFile Screen();
// models_props.cpp: shop, arena, hand-held things, items, lamps, number boxes.
ModelFile Seller();
ModelFile SellerButton(bool lit);
ModelFile Dollar();
ModelFile Arena();
ModelFile WoodPole();
ModelFile StatueBase();
ModelFile MoleStatue();
ModelFile HammerAndSkin();
ModelFile HammerSmall();
ModelFile HammerHead();
ModelFile CrossSign();
ModelFile HandToPush();
ModelFile Bomb();
ModelFile BombSp();
ModelFile Treasure();
ModelFile LampBase();
ModelFile LampBaseFlat();
ModelFile Ball(const std::string& stem, double r);
ModelFile Lamp(const std::string& stem, int colour, bool bright);  // colour -1: plain chrome
ModelFile LongLight(const std::string& stem, V3 colour);
ModelFile NumberBox(int n);
}  // namespace models

}  // namespace ag
