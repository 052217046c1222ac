// The character sets as written: reproducible, one topology per set, modest sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "content/characters.h"

namespace {

std::string FacesAndUvs(const std::string& text) {
    // Everything a set must share between keys: groups, materials, faces, texture coordinates.
    std::string kept, line;
    for (size_t i = 0; i < text.size();) {
        size_t e = text.find('\n', i);
        line = text.substr(i, e - i);
        i = e + 1;
        if (line.rfind("q ", 0) == 0 || line.rfind("qn ", 0) == 0 || line.rfind("v ", 0) == 0 ||
            line.rfind("vn ", 0) == 0 || line[0] == '#')
            continue;
        kept += line + "\n";
    }
    return kept;
}

TEST(Characters, OutputIsByteIdenticalFromRunToRun) {
    auto a = ag::chars::BuildCharacterSets();
    auto b = ag::chars::BuildCharacterSets();
    ASSERT_EQ(a.size(), b.size());
    for (size_t s = 0; s < a.size(); ++s) {
        ASSERT_EQ(a[s].files.size(), b[s].files.size());
        for (size_t k = 0; k < a[s].files.size(); ++k)
            EXPECT_EQ(WriteMesh(a[s].figure, a[s].files[k].mesh, a[s].dialect, "x"),
                      WriteMesh(b[s].figure, b[s].files[k].mesh, b[s].dialect, "x"))
                << a[s].files[k].path;
    }
}

TEST(Characters, EveryKeyOfASetSharesFacesGroupsAndUvs) {
    std::set<std::string> paths;
    for (const auto& set : ag::chars::BuildCharacterSets()) {
        SCOPED_TRACE(set.name);
        ASSERT_FALSE(set.files.empty());
        const std::string first = FacesAndUvs(WriteMesh(set.figure, set.files[0].mesh, set.dialect, "x"));
        for (const auto& kf : set.files) {
            EXPECT_TRUE(paths.insert(kf.path).second) << kf.path;
            EXPECT_EQ(kf.mesh.verts.size(), set.files[0].mesh.verts.size()) << kf.path;
            EXPECT_EQ(FacesAndUvs(WriteMesh(set.figure, kf.mesh, set.dialect, "x")), first) << kf.path;
        }
        // The software renderer draws every character each frame: keep them light.
        EXPECT_LT(set.figure.TriangleCount(), 4000u);
    }
    EXPECT_EQ(paths.size(), 125u);
}

TEST(Characters, PosesDiffer) {
    // Each distinct file is its own pose; two equal files would make a segment stand still.
    for (const auto& set : ag::chars::BuildCharacterSets()) {
        std::set<std::string> texts;
        for (const auto& kf : set.files) texts.insert(WriteMesh(set.figure, kf.mesh, set.dialect, ""));
        EXPECT_EQ(texts.size(), set.files.size()) << set.name;
    }
}

// The fighting mole as its opponent sees it in every key a fight shows: the guarding glove
// before the chest, under the eyes, and the guarding arm folded at the side, well off the floor.
TEST(Characters, TheBattleMolesGuardLeavesItsFaceInViewAndItsArmOffTheFloor) {
    const ag::chars::CharacterSet set = ag::chars::BuildBattleSet();
    const ag::rig::Figure& f = set.figure;
    // The posed vertices come group by group, each group's parts in their order.
    std::vector<int> owner;  // the bone of each posed vertex
    std::vector<int> group;
    for (size_t g = 0; g < f.Groups().size(); ++g)
        for (const auto& part : f.Parts())
            if (part.group == int(g))
                for (size_t i = 0; i < part.shape.verts.size(); ++i) {
                    owner.push_back(part.bone);
                    group.push_back(int(g));
                }
    const int eyes = f.Group("eyes"), glove = f.Group("gloveL");
    const int upper = f.skel.Find("armL"), fore = f.skel.Find("foreL");
    ASSERT_GE(eyes, 0);
    ASSERT_GE(glove, 0);
    for (int key : {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 14, 15, 16, 17, 18, 19, 20}) {
        SCOPED_TRACE("key " + std::to_string(key));
        const auto& verts = set.files[size_t(key)].mesh.verts;
        ASSERT_EQ(verts.size(), owner.size());
        double eyesLow = 1e9, gloveHigh = -1e9, armLow = 1e9;
        for (size_t i = 0; i < verts.size(); ++i) {
            const double y = verts[i].p.y;
            if (group[i] == eyes) eyesLow = std::min(eyesLow, y);
            if (group[i] == glove) gloveHigh = std::max(gloveHigh, y);
            if (owner[i] == upper || owner[i] == fore) armLow = std::min(armLow, y);
        }
        EXPECT_LT(gloveHigh, eyesLow);
        EXPECT_GT(armLow, 0.15);  // the feet reach up to about 0.1
    }
}

}  // namespace
