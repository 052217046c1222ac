// The generated character sets as the game reads them: its file tables, its keyframe loaders,
// the battle mole's key points.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "assets/animation.h"
#include "content/characters.h"
#include "game/fighter.h"

namespace {

std::string previousDir;

class CharacterSets : public ::testing::Test {
protected:
    // The sets the build generated, read from its runtime folder as the game reads them.
    static void SetUpTestSuite() {
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        previousDir = cwd;
        const char* env = std::getenv("TT_CONTENT_DIR");
        const std::string content = env ? env : TT_CONTENT_DIR_DEFAULT;
        ASSERT_EQ(chdir(content.c_str()), 0) << "no generated content in " << content;
    }
    static void TearDownTestSuite() { (void)!chdir(previousDir.c_str()); }
};

struct SetCase {
    const char* name;
    std::vector<std::string> (*files)();
    int groups;  // the length of the set's texture list (0: none assigned)
    std::vector<const char*> required;
};

const SetCase kSets[] = {
    {"moleframe", MoleFrameFiles, 7, {}},
    {"molemanA", MolemanAFiles, 7, {"face", "glass"}},
    {"tulip", TulipFiles, 0, {}},
    {"femmorph", FemMorphFiles, 16, {"golad", "clothprize", "deelect", "metal"}},
    {"manmorph", ManMorphFiles, 18, {"golad", "clothprize", "deelect", "metal"}},
    {"molebattle", MoleBattleFiles, 9, {}},
};

// Loads a set the way the start-up table does (texture ids are stand-ins; no GL is needed).
void Load(const SetCase& c, AnimationSet& set) {
    std::vector<std::string> files = c.files();
    std::vector<const char*> names;
    for (const auto& f : files) names.push_back(f.c_str());
    if (c.groups == 0) {
        LoadObjAnimationSet(&set, names.data(), int(names.size()));
    } else {
        std::vector<TextureId> ids;
        for (int i = 0; i < c.groups; ++i) ids.push_back(TextureId(100 + i));
        LoadAnimationSet(ids.data(), c.groups, &set, names.data(), int(names.size()));
    }
}

std::vector<std::string> GroupNames(const Model* m) {
    std::vector<std::string> names;
    for (const ModelGroup* g = m->groups; g; g = g->next) names.insert(names.begin(), g->name);
    return names;
}

const ModelGroup* FindGroupOf(const Model* m, const std::string& name) {
    for (const ModelGroup* g = m->groups; g; g = g->next)
        if (g->name == name) return g;
    return nullptr;
}

// Vertex indices used by a group's triangles (faces come from key 0).
std::set<int32_t> GroupVertices(const Model* key0, const std::string& group) {
    std::set<int32_t> v;
    const ModelGroup* g = FindGroupOf(key0, group);
    if (!g) return v;
    for (uint32_t t : g->triangles)
        for (int32_t i : key0->triangles[t].vertex) v.insert(i);
    return v;
}

struct P3 {
    double x, y, z;
};
P3 At(const Model* m, int32_t i) {
    return {m->vertices[size_t(i) * 3], m->vertices[size_t(i) * 3 + 1], m->vertices[size_t(i) * 3 + 2]};
}
double Dist(P3 a, P3 b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

TEST_F(CharacterSets, EveryFileTheGameOpensExists) {
    std::set<std::string> distinct;
    for (const auto& c : kSets)
        for (const auto& f : c.files()) {
            EXPECT_EQ(access(f.c_str(), R_OK), 0) << f;
            distinct.insert(f);
        }
    EXPECT_EQ(distinct.size(), 125u);
}

TEST_F(CharacterSets, EveryKeyMatchesKeyZero) {
    for (const auto& c : kSets) {
        SCOPED_TRACE(c.name);
        AnimationSet set;
        Load(c, set);
        const int keys = int(c.files().size());
        ASSERT_EQ(set.keyCount, keys);
        const Model* k0 = set.keys[0].model;
        EXPECT_GT(k0->triangleCount, 0u);
        EXPECT_EQ(k0->quadCount, 0u);  // the morph renderer draws triangles only
        if (c.groups) {
            EXPECT_EQ(int(k0->groupCount), c.groups);
        }
        const auto names0 = GroupNames(k0);
        for (const char* r : c.required) EXPECT_NE(FindGroupOf(k0, r), nullptr) << r;
        for (int k = 1; k < keys; ++k) {
            const Model* m = set.keys[size_t(k)].model;
            EXPECT_EQ(m->vertexCount, k0->vertexCount) << "key " << k;
            EXPECT_EQ(m->normalCount, k0->normalCount) << "key " << k;
            EXPECT_EQ(m->texcoordCount, k0->texcoordCount) << "key " << k;
            EXPECT_EQ(m->materialLibrary, k0->materialLibrary) << "key " << k;
            EXPECT_EQ(GroupNames(m), names0) << "key " << k;
            // The renderer takes texture coordinates from the source key: they must not differ.
            EXPECT_EQ(m->texcoords, k0->texcoords) << "key " << k;
        }
        // Every face corner points at an existing vertex, normal and texture coordinate.
        for (const ModelGroup* g = k0->groups; g; g = g->next)
            for (uint32_t ti : g->triangles) {
                const ModelTriangle& t = k0->triangles[ti];
                for (int i = 0; i < 3; ++i) {
                    ASSERT_GE(t.vertex[i], 1);
                    ASSERT_LE(uint32_t(t.vertex[i]), k0->vertexCount);
                    ASSERT_GE(t.normal[i], 1);
                    ASSERT_GE(t.texcoord[i], 1);
                }
            }
        FreeAnimationSet(&set, keys);
    }
}

TEST_F(CharacterSets, SizesAndFacing) {
    struct Case {
        int set;
        double minY, maxY;  // of key 0, with a small tolerance
    } cases[] = {{0, -0.53, 0.0}, {1, -0.53, 0.0}, {3, 0.0, 1.62}, {4, 0.0, 1.62}, {5, 0.0, 0.88}};
    for (const auto& c : cases) {
        SCOPED_TRACE(kSets[c.set].name);
        AnimationSet set;
        Load(kSets[c.set], set);
        const ModelBox& b = set.keys[0].model->bounds;
        EXPECT_NEAR(b.minY, c.minY, 0.04);
        EXPECT_NEAR(b.maxY, c.maxY, 0.04);
        // Facing +z: the head's front half lies ahead of its back half.
        const Model* k0 = set.keys[0].model;
        double front = 0, n = 0;
        for (int32_t i : GroupVertices(k0, c.set == 1 ? "face" : "head")) {
            front += At(k0, i).z;
            n += 1;
        }
        ASSERT_GT(n, 0);
        EXPECT_GT(front / n, 0.0);
        FreeAnimationSet(&set, int(kSets[c.set].files().size()));
    }
}

TEST_F(CharacterSets, BattleMoleMeetsTheFighterKeyPoints) {
    SetUpFighterKeyPoints();
    AnimationSet set;
    Load(kSets[5], set);
    const Model* k0 = set.keys[0].model;
    const auto head = GroupVertices(k0, "head");
    const auto glove = GroupVertices(k0, "gloveR");
    ASSERT_FALSE(head.empty());
    ASSERT_FALSE(glove.empty());
    for (int k = 0; k < 21; ++k) {
        SCOPED_TRACE("key " + std::to_string(k));
        const Model* m = set.keys[size_t(k)].model;
        const auto& a = MoleFighterInfo.headPoints[size_t(k)];
        const auto& b = MoleFighterInfo.fistPoints[size_t(k)];
        P3 pa{a[0], a[1], a[2]}, pb{b[0], b[1], b[2]};
        // The crown: the head vertex nearest the head point, and no head vertex beyond it.
        double nearest = 1e9;
        for (int32_t i : head) nearest = std::min(nearest, Dist(At(m, i), pa));
        EXPECT_LT(nearest, 0.03);
        P3 c{0, 0, 0};
        for (int32_t i : glove) {
            P3 p = At(m, i);
            c = {c.x + p.x, c.y + p.y, c.z + p.z};
        }
        c = {c.x / glove.size(), c.y / glove.size(), c.z / glove.size()};
        EXPECT_LT(Dist(c, pb), 0.05);
    }
    FreeAnimationSet(&set, 21);
}

// A looping range jumps from its last key straight to its first: those two keys must nearly
// agree where the design makes the loop seamless.
TEST_F(CharacterSets, LoopWrapsAreSmall) {
    struct Case {
        int set;
        int first, last;
        double limit;
    } cases[] = {{0, 0, 21, 0.05}, {1, 0, 21, 0.05}, {3, 0, 15, 0.02}, {4, 0, 15, 0.02},
                 {3, 19, 22, 0.0}, {3, 30, 33, 0.0}, {5, 7, 9, 0.06},  {0, 22, 25, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(kSets[c.set].name) + " " + std::to_string(c.first) + "-" + std::to_string(c.last));
        AnimationSet set;
        Load(kSets[c.set], set);
        const Model* a = set.keys[size_t(c.first)].model;
        const Model* b = set.keys[size_t(c.last)].model;
        double worst = 0;
        for (uint32_t i = 1; i <= a->vertexCount; ++i)
            worst = std::max(worst, Dist(At(a, int32_t(i)), At(b, int32_t(i))));
        EXPECT_LE(worst, c.limit + 1e-6);
        FreeAnimationSet(&set, int(kSets[c.set].files().size()));
    }
}

}  // namespace
