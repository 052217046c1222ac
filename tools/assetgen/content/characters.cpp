// The character sets, the tulip, and writing them out.
#include "content/characters.h"

#include <cstdio>

namespace ag {
namespace chars {

using namespace rig;

namespace {

// A tulip about 0.42 tall standing on its origin: a stem in two bones, two leaves and a cup of
// six petals. Being eaten, it bends toward the mole coming from -x and loses three petals.
Figure BuildTulip() {
    Figure f("tulipframe.mtl");
    f.AddMaterial(FigurePaint("stemgreen", {0.25, 0.6, 0.18}, 0.1, 100));
    f.AddMaterial(FigurePaint("leafgreen", {0.3, 0.68, 0.22}, 0.2, 200));
    f.AddMaterial(FigurePaint("petalred", {0.92, 0.12, 0.16}, 0.4, 400));
    f.AddMaterial(FigurePaint("heart", {0.98, 0.85, 0.2}, 0.2, 200));
    f.AddGroup("stem", "stemgreen");
    f.AddGroup("leaves", "leafgreen");
    f.AddGroup("petals", "petalred");
    f.AddGroup("heart", "heart");
    Skeleton& k = f.skel;
    // Each offset is relative to the parent bone: the bloom stands at 0.16 + 0.15 = 0.31, and a
    // petal reaching about 0.115 above it gives the height of 0.42.
    k.Add("root", "", {});
    k.Add("stem1", "root", {0, 0, 0});
    k.Add("stem2", "stem1", {0, 0.16, 0});
    k.Add("bloom", "stem2", {0, 0.15, 0});
    for (int i = 0; i < 6; ++i) k.Add("petal" + std::to_string(i), "bloom", {});
    f.Attach("stem1", "stem", Limb(0.17, 0.009, 0.009, 6, 4).Apply(Xf::Translate({0, 0.165, 0})));
    f.Attach("stem2", "stem", Limb(0.16, 0.008, 0.008, 6, 4).Apply(Xf::Translate({0, 0.155, 0})));
    for (int side : {1, -1}) {
        Shape leaf = Ellipsoid({0.03, 0.11, 0.008}, 8, 6).Move({0, 0.1, 0});
        leaf.Apply(Xf::RotY(side > 0 ? 30 : 210) * Xf::RotZ(side * -22.0));
        f.Attach("stem1", "leaves", leaf);
    }
    // Two rings of three petals: the even ones stand at 0, 120 and 240 degrees, the odd ones at
    // 90, 210 and 330 and 0.006 further out. Each petal has its own bone, so PoseTulip can change
    // one without the rest.
    for (int i = 0; i < 6; ++i) {
        Shape petal = Ellipsoid({0.035, 0.06, 0.01}, 8, 6).Move({0, 0.055, 0.03});
        double ring = i % 2 == 0 ? 0.0 : 0.006;
        petal.Apply(Xf::RotY(60.0 * i + 30 * (i % 2)) * Xf::Translate({0, 0, ring}) * Xf::RotX(-12));
        f.Attach("petal" + std::to_string(i), "petals", petal);
    }
    f.Attach("bloom", "heart", Ellipsoid({0.02, 0.03, 0.02}, 8, 5).Move({0, 0.03, 0}));
    return f;
}

// Gives one transform per bone, indexed as in the skeleton. The bends add up along the chain: 16,
// 22 and 20 degrees about z tip the bloom by about 58. The bone names must match those BuildTulip
// adds.
std::vector<Xf> PoseTulip(const Figure& f, bool eaten) {
    Pose p(f.skel.Size());
    if (eaten) {
        p.angles[size_t(f.skel.Find("stem1"))] = {0, 0, 16};
        p.angles[size_t(f.skel.Find("stem2"))] = {8, 0, 22};
        p.angles[size_t(f.skel.Find("bloom"))] = {0, 0, 20};
    }
    std::vector<Xf> w = Solve(f.skel, p);
    if (eaten)
        for (int i : {1, 2, 3}) {  // bitten away: shrunk into the heart
            // The scale goes on after Solve, at the right of the bone's transform, so the petal
            // shrinks about its own bone and nothing else moves. It is shrunk rather than left
            // out, which keeps the triangles of both keys the same.
            Xf& x = w[size_t(f.skel.Find("petal" + std::to_string(i)))];
            x = x * Xf::Scale({0.15, 0.15, 0.15});
        }
    return w;
}

}  // namespace

CharacterSet BuildTulipSet() {
    CharacterSet set;
    set.name = "tulipframe";
    set.dialect = Dialect::Obj;
    set.figure = BuildTulip();
    // Key 0 is the upright tulip and key 1 the eaten one, both posed from the same figure.
    for (int key = 0; key < 2; ++key) {
        KeyFile kf;
        kf.path = "data/tulipframe0" + std::to_string(key) + ".obj";
        kf.mesh = PoseFigure(set.figure, PoseTulip(set.figure, key == 1));
        set.files.push_back(std::move(kf));
    }
    return set;
}

std::vector<CharacterSet> BuildCharacterSets() {
    std::vector<CharacterSet> sets;
    sets.push_back(BuildMoleFrameSet());
    sets.push_back(BuildMolemanSet());
    sets.push_back(BuildTulipSet());
    sets.push_back(BuildHelperSet(false));
    sets.push_back(BuildHelperSet(true));
    sets.push_back(BuildBattleSet());
    return sets;
}

bool WriteCharacterSet(Output& out, const CharacterSet& set) {
    bool ok = out.SaveText("data/" + set.figure.Library(), WriteMaterialLibrary(set.figure));
    for (const auto& kf : set.files) {
        // "data/tulipframe00.obj" becomes "tulipframe00.obj". A path without a slash is kept
        // whole, because npos + 1 wraps to 0.
        std::string name = kf.path.substr(kf.path.find('/') + 1);
        std::string comment = name + ": " + std::to_string(kf.mesh.verts.size()) + " vertices, " +
                              std::to_string(set.figure.TriangleCount()) + " triangles";
        // The write stands before "&& ok" so that it still runs after an earlier failure: one bad
        // file does not keep the others from being written.
        ok = out.SaveText(kf.path, WriteMesh(set.figure, kf.mesh, set.dialect, comment)) && ok;
    }
    return ok;
}

}  // namespace chars

void MakeCharacters(Output& out) {
    for (const auto& set : chars::BuildCharacterSets()) chars::WriteCharacterSet(out, set);
}

}  // namespace ag
