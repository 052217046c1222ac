// The generated models as the game reads them: every file of the model table loads without a
// message, with the groups its texture list needs, and the holes sit where the game's layouts
// put the moles.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "assets/model.h"
#include "content/models.h"
#include "game/bases.h"
#include "game/moles.h"
#include "model_table.h"

namespace fs = std::filesystem;

namespace {

// Reads the models the build generated from its runtime folder, as the game does from its
// working directory.
class GeneratedModels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const char* env = std::getenv("TT_CONTENT_DIR");
        dir_ = env ? fs::path(env) : fs::path(TT_CONTENT_DIR_DEFAULT);
    }
    void SetUp() override {
        ASSERT_TRUE(fs::is_directory(dir_ / "data")) << "no generated content in " << dir_;
        old_ = fs::current_path();
        fs::current_path(dir_);
    }
    void TearDown() override { fs::current_path(old_); }

    static fs::path dir_;
    fs::path old_;
};
fs::path GeneratedModels::dir_;

const ag::HoleLayout& Layout(const std::string& path) {
    for (const auto& l : ag::HoleLayouts())
        if (l.objPath == path) return l;
    static ag::HoleLayout none;
    ADD_FAILURE() << "no hole layout for " << path;
    return none;
}

TEST_F(GeneratedModels, EveryTableModelLoadsQuietlyWithTheGroupsItsTexturesNeed) {
    for (const auto& row : preview::ModelTable()) {
        SCOPED_TRACE(row.path);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        Model* m = ReadModel(row.path);
        std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(said, "");
        EXPECT_GT(m->triangleCount + m->quadCount, 0u);
        EXPECT_GT(m->normalCount, 0u);
        EXPECT_GT(m->texcoordCount, 0u);
        if (!row.textures.empty()) {
            EXPECT_EQ(m->groupCount, row.textures.size());
        }
        // Every group has a material of the library (not the fallback) and some faces.
        for (ModelGroup* g = m->groups; g; g = g->next) {
            SCOPED_TRACE(g->name);
            EXPECT_GT(g->material, 0u);
            EXPECT_GT(g->triangleCount + g->quadCount, 0u);
        }
        // Under a few thousand triangles each keeps the software renderer fast.
        EXPECT_LT(m->triangleCount + 2 * m->quadCount, 4000u);
        FreeModel(m);
    }
}

TEST_F(GeneratedModels, FloorHasTheReflectingGroupAtTheMirrorPlane) {
    Model* m = ReadModel("data/smallfloor01.obj");
    ModelGroup* floor = FindGroup(m, "floor");
    ASSERT_NE(floor, nullptr);
    for (uint32_t q : floor->quads)
        for (int32_t v : m->quads[q].vertex) EXPECT_NEAR(m->vertices[size_t(v) * 3 + 1], -0.41f, 1e-4);
    FreeModel(m);
}

// The generator's hole centres against the offsets the game's bases and layouts use.
TEST(HoleOffsets, MatchTheGameBasesAndLayouts) {
    SetUpBaseObjects();
    auto same = [](const std::string& path, auto offsets, int n) {
        const auto& l = Layout(path);
        ASSERT_EQ(l.holes.size(), size_t(n)) << path;
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(l.holes[size_t(i)].x, offsets[size_t(i)][0], 1e-6) << path << " hole " << i;
            EXPECT_NEAR(l.holes[size_t(i)].y, offsets[size_t(i)][2], 1e-6) << path << " hole " << i;
        }
    };
    same("data/1holebase.obj", std::array<Vec3, 1>{BaseOneHoleInfo1.holeOffset}, 1);
    same("data/squarebase.obj", BaseFourHoleInfo1.holeOffsets, 4);
    same("data/2holebaseA.obj", BaseTwoHoleInfo1.holeOffsets, 2);
    same("data/2holebaseA.obj", BaseTwoHoleInfo2.holeOffsets, 2);
    same("data/3holebase.obj", BaseThreeHoleInfo1.holeOffsets, 3);
    same("data/trianglebase3.obj", BaseThreeHoleInfo2.holeOffsets, 3);
    same("data/molebase01d.obj", BaseFiveHoleInfo1.holeOffsets, 5);
    // Fixed gardens: the layouts' mole slots are world (or turntable) positions.
    const std::pair<int, const char*> fixed[] = {{1, "data/molebasetop.obj"},
                                                 {1, "data/molebase01adetail.obj"},
                                                 {1, "data/molebase01a.obj"},
                                                 {2, "data/basestat02.obj"},
                                                 {3, "data/molebase02.obj"}};
    for (auto [layout, path] : fixed) {
        SetUpBase(layout);
        same(path, MoleInfoMultiPos1.startPositions, 5);
    }
    SetUpBase(9);  // the turntable model as the moving five-hole base
    same("data/molebase02.obj", BaseFiveHoleInfo1.holeOffsets, 5);
}

// The lawn group of every base, read by the game's reader, leaves each hole open and covers
// the ground just outside it, at the lawn height the mole slot (0.175 below) needs.
TEST_F(GeneratedModels, LawnIsOpenExactlyAtTheHoles) {
    for (const auto& l : ag::HoleLayouts()) {
        SCOPED_TRACE(l.objPath);
        Model* m = ReadModel(l.objPath.c_str());
        ModelGroup* lawn = FindGroup(m, l.lawnGroup.c_str());
        ASSERT_NE(lawn, nullptr);
        auto covered = [&](double x, double z) {
            auto P = [&](int32_t v) {
                return std::array<double, 3>{m->vertices[size_t(v) * 3], m->vertices[size_t(v) * 3 + 1],
                                             m->vertices[size_t(v) * 3 + 2]};
            };
            auto inTri = [&](std::array<double, 3> a, std::array<double, 3> b, std::array<double, 3> c) {
                auto cr = [&](std::array<double, 3> p, std::array<double, 3> q) {
                    return (q[0] - p[0]) * (z - p[2]) - (q[2] - p[2]) * (x - p[0]);
                };
                double d1 = cr(a, b), d2 = cr(b, c), d3 = cr(c, a);
                bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
                return !(neg && pos) && std::fabs(a[1] - l.lawnY) < 1e-3;
            };
            for (uint32_t t : lawn->triangles) {
                const auto& tr = m->triangles[t];
                if (inTri(P(tr.vertex[0]), P(tr.vertex[1]), P(tr.vertex[2]))) return true;
            }
            for (uint32_t q : lawn->quads) {
                const auto& qu = m->quads[q];
                if (inTri(P(qu.vertex[0]), P(qu.vertex[1]), P(qu.vertex[2])) ||
                    inTri(P(qu.vertex[0]), P(qu.vertex[2]), P(qu.vertex[3])))
                    return true;
            }
            return false;
        };
        for (const ag::V2& h : l.holes) {
            SCOPED_TRACE(testing::Message() << "hole " << h.x << ", " << h.y);
            EXPECT_FALSE(covered(h.x, h.y));
            EXPECT_FALSE(covered(h.x + l.radius * 0.9, h.y));
            for (int k = 0; k < 8; ++k) {
                double a = k * 0.785398 + 0.2;
                EXPECT_TRUE(covered(h.x + (l.radius + 0.03) * std::cos(a), h.y + (l.radius + 0.03) * std::sin(a)))
                    << "side " << k;
            }
        }
        FreeModel(m);
    }
}

}  // namespace
