#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "assets/model.h"
#include "assets/modeltable.h"
#include "core/geometry.h"
#include "game/bases.h"
#include "game/objects.h"
#include "game/timers.h"
#include "platform/glstate.h"
#include "render/reflect.h"
#include "render/scene_helpers.h"
#include "render/scene_startup.h"
#include "render/smoke.h"
#include "support/gl_context.h"

namespace {

void ExpectVertex(const TexturedVertex& v, float s, float t, float x, float y, float z) {
    EXPECT_NEAR(v.s, s, 1e-6f);
    EXPECT_NEAR(v.t, t, 1e-6f);
    EXPECT_NEAR(v.x, x, 1e-6f);
    EXPECT_NEAR(v.y, y, 1e-6f);
    EXPECT_NEAR(v.z, z, 1e-6f);
}

TEST(ClippedDecal, CutsTheSquareAndItsTexture) {
    // Cut on the right only: x1 = 3.3 becomes 3, s1 = 1 - 0.3 / 1.6.
    auto v = ClippedDecalVertices(0.8f, 2.5f, -0.402f, 0.0f, -3, 3, -3, 3);
    ExpectVertex(v[0], 0.0f, 0.0f, 1.7f, -0.402f, 0.8f);
    ExpectVertex(v[1], 0.8125f, 0.0f, 3.0f, -0.402f, 0.8f);
    ExpectVertex(v[2], 0.8125f, 1.0f, 3.0f, -0.402f, -0.8f);
    ExpectVertex(v[3], 0.0f, 1.0f, 1.7f, -0.402f, -0.8f);

    // Inside: whole square, whole texture.
    v = ClippedDecalVertices(2.5f, 0.0f, -1.045f, 0.0f, -6.5f, 6.5f, -6.5f, 6.5f);
    ExpectVertex(v[0], 0, 0, -2.5f, -1.045f, 2.5f);
    ExpectVertex(v[1], 1, 0, 2.5f, -1.045f, 2.5f);
    ExpectVertex(v[2], 1, 1, 2.5f, -1.045f, -2.5f);
    ExpectVertex(v[3], 0, 1, -2.5f, -1.045f, -2.5f);

    // Cut on all four sides: a quarter off each edge of a 2-unit square.
    v = ClippedDecalVertices(1.0f, 0.0f, 0.0f, 0.0f, -0.5f, 0.5f, -0.5f, 0.5f);
    ExpectVertex(v[0], 0.25f, 0.25f, -0.5f, 0, 0.5f);
    ExpectVertex(v[2], 0.75f, 0.75f, 0.5f, 0, -0.5f);

    // A pool in the corner of the arena: cut at x min and z min.
    v = ClippedDecalVertices(2.5f, -4.8f, -1.045f, -4.8f, -6.5f, 6.5f, -6.5f, 6.5f);
    ExpectVertex(v[3], 0.16f, 1.0f - 0.16f, -6.5f, -1.045f, -6.5f);
    ExpectVertex(v[1], 1.0f, 0.0f, -2.3f, -1.045f, -2.3f);
}

TEST(QuadColumn, ThreeWholeTexturedSquaresOneUnderAnotherWithoutOverlap) {
    for (float half : {0.05f, 0.125f}) {
        SCOPED_TRACE(half);
        const auto v = QuadColumnVertices(half);
        float lastTop = 1e9f;
        for (int q = 0; q < 3; ++q) {
            float xMin = 1e9f, xMax = -1e9f, yMin = 1e9f, yMax = -1e9f, sSum = 0, tSum = 0;
            for (int i = 0; i < 4; ++i) {
                const TexturedVertex& p = v[static_cast<size_t>(4 * q + i)];
                xMin = std::min(xMin, p.x);
                xMax = std::max(xMax, p.x);
                yMin = std::min(yMin, p.y);
                yMax = std::max(yMax, p.y);
                sSum += p.s;
                tSum += p.t;
                EXPECT_EQ(p.z, 0.0f);
            }
            // A square of the asked size around the column's axis, showing
            // the whole picture (each corner of the texture once).
            EXPECT_NEAR(xMax - xMin, 2 * half, 1e-6f);
            EXPECT_NEAR(yMax - yMin, 2 * half, 1e-6f);
            EXPECT_NEAR(xMin + xMax, 0.0f, 1e-6f);
            EXPECT_NEAR(sSum, 2.0f, 1e-6f);
            EXPECT_NEAR(tSum, 2.0f, 1e-6f);
            // Each square lies below the one before it.
            EXPECT_LE(yMax, lastTop);
            lastTop = yMin;
        }
    }
}

// ---- base frames ----

class BaseFrames : public GLSuite {
protected:
    void SetUp() override {
        GLSuite::SetUp();
        // Every base at its own place so the carrying base can be told apart.
        BaseOneHoleInfo1.pos = {1, 0.1f, -1};
        BaseTwoHoleInfo1.pos = {2, 0.2f, -2};
        BaseTwoHoleInfo2.pos = {3, 0.3f, -3};
        BaseThreeHoleInfo1.pos = {4, 0.4f, -4};
        BaseThreeHoleInfo2.pos = {5, 0.5f, -5};
        BaseThreeHoleInfo2.angle = 30.0f;
        BaseFourHoleInfo1.pos = {6, 0.6f, -6};
        BaseFiveHoleInfo1.pos = {7, 0.7f, -7};
        BaseFiveHoleInfo1.angle = 50.0f;
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    void TearDown() override {
        ResetGameObjects();
        glLoadIdentity();
    }
};

TEST_F(BaseFrames, EachStageTypeUsesTheBaseThatCarriesTheHole) {
    struct Case {
        int stage;
        int holes[5];    // expected base x per hole (0: no transform)
        float angle[5];  // expected turn per hole
    };
    const Case cases[] = {
        {4, {6, 6, 6, 6, 1}, {0, 0, 0, 0, 0}},    {5, {2, 2, 4, 4, 4}, {0, 0, 0, 0, 0}},
        {6, {2, 2, 5, 5, 5}, {0, 0, 30, 30, 30}}, {7, {2, 2, 5, 5, 5}, {0, 0, 30, 30, 30}},
        {8, {7, 7, 7, 7, 7}, {0, 0, 0, 0, 0}},    {9, {7, 7, 7, 7, 7}, {50, 50, 50, 50, 50}},
        {10, {2, 2, 1, 3, 3}, {0, 0, 0, 0, 0}},   {1, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {3, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        for (int h = 0; h < 5; ++h) {
            glLoadIdentity();
            EnterBaseFrame(c.stage, h);
            float m[16];
            glGetFloatv(GL_MODELVIEW_MATRIX, m);
            const float x = static_cast<float>(c.holes[h]);
            EXPECT_NEAR(m[12], x, 1e-5f) << "stage " << c.stage << " hole " << h;
            EXPECT_NEAR(m[13], 0.0f, 1e-5f) << "the base's height is not applied";
            EXPECT_NEAR(m[14], -x, 1e-5f);
            const float a = c.angle[h] * kDegToRad;
            EXPECT_NEAR(m[0], std::cos(a), 1e-5f) << "stage " << c.stage << " hole " << h;
            EXPECT_NEAR(m[8], std::sin(a), 1e-5f);
        }
    }
    // Holes outside the five slots get no transform.
    EXPECT_FALSE(BaseFrameFor(4, 5).apply);
    EXPECT_FALSE(BaseFrameFor(9, -1).apply);
}

TEST_F(BaseFrames, FacingTheCameraUndoesTheBaseTurnWhereTheStageTurnsIt) {
    struct Case {
        int stage, hole;
        bool turns;
        float angle;  // for a view yaw of 100
    };
    const Case cases[] = {
        {4, 4, true, -100}, {5, 0, true, -100},  {6, 3, true, -100},  // type 6 keeps the base angle
        {7, 1, true, -100}, {7, 2, true, -130},  {7, 4, true, -130}, {8, 2, true, -100},
        {9, 0, true, -150}, {10, 3, true, -100}, {1, 0, false, 0},   {3, 2, false, 0},
    };
    for (const Case& c : cases) {
        float angle = 0.0f;
        EXPECT_EQ(FaceCameraAngle(100.0f, c.stage, c.hole, angle), c.turns) << c.stage << "/" << c.hole;
        if (c.turns) {
            EXPECT_FLOAT_EQ(angle, c.angle) << c.stage << "/" << c.hole;
        }

        // The GL versions turn by that angle, the back version half round more.
        for (int back = 0; back < 2; ++back) {
            glLoadIdentity();
            if (back)
                FaceCameraBackInBase(100.0f, c.stage, c.hole);
            else
                FaceCameraInBase(100.0f, c.stage, c.hole);
            float m[16];
            glGetFloatv(GL_MODELVIEW_MATRIX, m);
            const float a = c.turns ? (c.angle + 180.0f * back) * kDegToRad : 0.0f;
            EXPECT_NEAR(m[0], std::cos(a), 1e-5f);
            EXPECT_NEAR(m[8], std::sin(a), 1e-5f);
        }
    }
}

// ---- garden of moving bases ----

// Each base list draws one point at height 0.5 above its base; feedback
// mode hands back where the points land.
class Garden : public GLSuite {
protected:
    void SetUp() override {
        GLSuite::SetUp();
        pointList_ = glGenLists(1);
        glNewList(pointList_, GL_COMPILE);
        glBegin(GL_POINTS);
        glVertex3f(0.0f, 0.5f, 0.0f);
        glEnd();
        glEndList();
        for (uint32_t* list : {&listOneHoleBase, &listSquareBase, &listTwoHoleBaseA, &listThreeHoleBase,
                               &listTriangleBase3, &listMoleBase01d, &listMoleBase02}) {
            *list = pointList_;
        }
        bounds_.sphere.centre[2] = 0.0f;
        bounds_.sphere.radius = 1.0f;
        mdlMoleBase01a = &bounds_;
        viewVolume[4] = -0.1f;
        viewVolume[5] = -100.0f;
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-20, 20, -20, 20, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        BaseOneHoleInfo1.pos = {1, 0, -1};
        BaseTwoHoleInfo1.pos = {2, 0, -2};
        BaseTwoHoleInfo2.pos = {3, 0, -3};
        BaseFiveHoleInfo1.pos = {7, 1, -7};
    }
    void TearDown() override {
        mdlMoleBase01a = nullptr;
        for (uint32_t* list : {&listOneHoleBase, &listSquareBase, &listTwoHoleBaseA, &listThreeHoleBase,
                               &listTriangleBase3, &listMoleBase01d, &listMoleBase02}) {
            *list = 0;
        }
        glDeleteLists(pointList_, 1);
        ResetGameObjects();
        glLoadIdentity();
    }

    // Eye-space heights of the points drawn (ortho: window y is linear in eye y).
    std::vector<float> DrawnHeights(int stage, bool reflection, bool* visible) {
        std::vector<GLfloat> buffer(1024);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        *visible = DrawMovingBasesGarden(stage, reflection);
        const GLint used = glRenderMode(GL_RENDER);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        std::vector<float> ys;
        for (GLint i = 0; i + 3 < used;) {
            if (buffer[i] == GL_POINT_TOKEN) {
                const float wy = buffer[i + 2];
                ys.push_back((wy - viewport[1]) / viewport[3] * 40.0f - 20.0f);
                i += 4;
            } else {
                ++i;
            }
        }
        return ys;
    }

    GLuint pointList_ = 0;
    Model bounds_;
};

TEST_F(Garden, MirroredCopiesAndVisibility) {
    bool visible = false;
    glTranslatef(0.0f, 0.0f, -5.0f);

    // Type 10: three bases; the second two-hole base has no mirrored copy.
    // The low mirror's copies (inside the bases) come first.
    std::vector<float> ys = DrawnHeights(10, true, &visible);
    EXPECT_TRUE(visible);
    ASSERT_EQ(ys.size(), 5u);
    // Mirror at -0.1: the point 0.5 up reflects to -0.1 - 0.5.
    EXPECT_NEAR(ys[0], -0.6f, 0.05f);
    EXPECT_NEAR(ys[1], 0.5f, 0.05f);
    EXPECT_NEAR(ys[2], 0.5f, 0.05f);
    EXPECT_NEAR(ys[3], -0.6f, 0.05f);
    EXPECT_NEAR(ys[4], 0.5f, 0.05f);

    // Reflection off: normal copies only.
    EXPECT_EQ(DrawnHeights(10, false, &visible).size(), 3u);

    // Type 8: the base height counts; mirror at -0.82. A copy wholly below
    // its base comes after it (the base hides it), under the depth test
    // with the tie rule turned round, which is put back afterwards.
    for (GLenum func : {GLenum{GL_LESS}, GLenum{GL_LEQUAL}}) {
        glDepthFunc(func);
        ys = DrawnHeights(8, true, &visible);
        ASSERT_EQ(ys.size(), 2u);
        EXPECT_NEAR(ys[0], 1.5f, 0.05f);
        EXPECT_NEAR(ys[1], 1.0f - 0.82f - 0.5f, 0.05f);
        GLint after = 0;
        glGetIntegerv(GL_DEPTH_FUNC, &after);
        EXPECT_EQ(after, static_cast<GLint>(func));
    }
    // Under any other depth test the copy keeps coming first.
    glDepthFunc(GL_ALWAYS);
    ys = DrawnHeights(8, true, &visible);
    ASSERT_EQ(ys.size(), 2u);
    EXPECT_NEAR(ys[0], 1.0f - 0.82f - 0.5f, 0.05f);
    EXPECT_NEAR(ys[1], 1.5f, 0.05f);
    glDepthFunc(GL_LESS);

    // Stage types without moving bases draw nothing.
    EXPECT_TRUE(DrawnHeights(2, true, &visible).empty());

    // Behind the camera: nothing drawn, not visible.
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, 5.0f);
    EXPECT_TRUE(DrawnHeights(10, true, &visible).empty());
    EXPECT_FALSE(visible);
}

// ---- lamps ----

struct LampSeen {
    LampColour colour;
    int k;
    bool lit;
    float x, y, z;
    float turnCos;
};
std::vector<LampSeen> gLamps;

void RecordLamp(LampColour colour, int k, bool lit) {
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    gLamps.push_back({colour, k, lit, m[12], m[13], m[14], m[0]});
}

class Lamps : public GLSuite {
protected:
    void SetUp() override {
        GLSuite::SetUp();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gLamps.clear();
        SetLampObserver(RecordLamp);
    }
    void TearDown() override {
        SetLampObserver(nullptr);
        ImpactFrames.Stop();
        ResetGameObjects();
        glLoadIdentity();
    }
    // Draws between the sphere-map calls, as the scenes do.
    void Draw(void (*lamps)()) {
        gLamps.clear();
        BeginSphereMap();
        lamps();
        EndSphereMap();
    }
};

TEST_F(Lamps, OneLampOfEachGroupLightsPerImpactFrame) {
    for (auto lamps : {DrawStageLamps1, DrawStageLamps2, DrawTurntableLamps, DrawSideColumnLamps}) {
        ImpactFrames.Stop();
        Draw(lamps);
        ASSERT_EQ(gLamps.size(), 6u);
        for (const LampSeen& l : gLamps) EXPECT_FALSE(l.lit);

        ImpactFrames.running = 1;
        for (int frame = 0; frame < 3; ++frame) {
            ImpactFrames.frame = frame;
            Draw(lamps);
            ASSERT_EQ(gLamps.size(), 6u);
            // Two groups of three: exactly one lit in each.
            for (int g = 0; g < 2; ++g) {
                int lit = 0;
                for (int i = 0; i < 3; ++i) lit += gLamps[3 * g + i].lit ? 1 : 0;
                EXPECT_EQ(lit, 1) << "frame " << frame << " group " << g;
            }
        }
    }
}

TEST_F(Lamps, GroupOffsetsAreCumulative) {
    Draw(DrawStageLamps1);
    ASSERT_EQ(gLamps.size(), 6u);
    const float expected[6][3] = {{0.6f, 0.25f, 0.11f},  {0.9f, 0.25f, 0.16f},  {1.2f, 0.25f, 0.21f},
                                  {-0.6f, 0.25f, 0.11f}, {-0.9f, 0.25f, 0.16f}, {-1.2f, 0.25f, 0.21f}};
    const LampColour colours[6] = {LampColour::Yellow, LampColour::Red,   LampColour::Green,
                                   LampColour::Blue,   LampColour::Green, LampColour::Red};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(gLamps[i].x, expected[i][0], 1e-5f) << i;
        EXPECT_NEAR(gLamps[i].y, expected[i][1], 1e-5f) << i;
        EXPECT_NEAR(gLamps[i].z, expected[i][2], 1e-5f) << i;
        EXPECT_EQ(gLamps[i].colour, colours[i]);
        EXPECT_EQ(gLamps[i].k, i % 3);
    }

    // Stage 2: the group start is the sum of two offsets; turned lamps turn
    // only themselves, not the lamps after them.
    Draw(DrawStageLamps2);
    ASSERT_EQ(gLamps.size(), 6u);
    EXPECT_NEAR(gLamps[0].x, 0.034f, 1e-5f);
    EXPECT_NEAR(gLamps[0].z, 2.2f - 1.993f, 1e-5f);
    EXPECT_NEAR(gLamps[0].turnCos, std::cos(30.0f * kDegToRad), 1e-5f);
    EXPECT_NEAR(gLamps[2].x, 0.034f + 0.28f + 0.58f, 1e-5f);
    EXPECT_NEAR(gLamps[2].turnCos, 1.0f, 1e-5f);

    // Side columns sit in eye space whatever the matrix was.
    glTranslatef(5, 5, 5);
    Draw(DrawSideColumnLamps);
    EXPECT_NEAR(gLamps[2].y, 0.46f - 0.6f, 1e-5f);
    EXPECT_NEAR(gLamps[5].y, 0.45f - 0.59f, 1e-5f);
    EXPECT_NEAR(gLamps[5].z, -2.0f, 1e-5f);
}

// ---- sparks ----

void ExpectPathBounds(const SparkStrands& s, bool smooth) {
    EXPECT_EQ(s.y.front(), 0.0f);
    EXPECT_EQ(s.y.back(), 0.0f);
    EXPECT_EQ(s.z.front(), 0.0f);
    EXPECT_EQ(s.z.back(), 0.0f);
    for (int i = 0; i < SparkStrands::kPoints; ++i) {
        EXPECT_LE(std::fabs(s.y[i]), 0.5f);
        EXPECT_LE(std::fabs(s.z[i]), 0.25f);
        if (smooth && i > 0) {
            EXPECT_LE(std::fabs(s.y[i] - s.y[i - 1]), 0.075f + 1e-6f) << i;
            EXPECT_LE(std::fabs(s.z[i] - s.z[i - 1]), 0.075f + 1e-6f) << i;
        }
    }
    for (const auto& strand : s.jitter) {
        for (float j : strand) EXPECT_LE(std::fabs(j), 0.025f + 1e-7f);
    }
}

TEST(Sparks, PathsStayBoundedThroughJitterPasses) {
    std::srand(11);
    SparkStrands s;
    EXPECT_FLOAT_EQ(s.jitter[7][24], -0.025f);
    s.Init();
    ExpectPathBounds(s, false);
    for (int i = 1; i < 24; ++i) {
        EXPECT_GE(s.y[i], -0.25f);
        EXPECT_LT(s.y[i], 0.25f);
    }
    // A path that starts smooth stays smooth on every pass.
    SparkStrands smooth;
    for (int pass = 0; pass < 300; ++pass) {
        smooth.Jitter();
        ExpectPathBounds(smooth, true);
        if (HasFailure()) return;
    }
    // The paths do move.
    float travel = 0.0f;
    for (float v : smooth.y) travel += std::fabs(v);
    EXPECT_GT(travel, 0.0f);
    // From the rough start, passes keep the ends and ranges.
    for (int pass = 0; pass < 50; ++pass) s.Jitter();
    ExpectPathBounds(s, false);
}

TEST(Sparks, StrandsAreThinRibbonsAlongOnePath) {
    SparkStrands s;
    s.y[10] = 0.2f;
    s.z[10] = -0.1f;
    s.jitter[3][10] = 0.02f;
    float lower[3], upper[3];
    s.StrandVertex(3, 10, lower, upper);
    EXPECT_FLOAT_EQ(lower[0], 0.5f + 0.02f - 1.0f);
    EXPECT_FLOAT_EQ(lower[1], 0.02f + 0.2f - 0.01f);
    EXPECT_FLOAT_EQ(upper[1], 0.02f + 0.2f + 0.01f);
    EXPECT_FLOAT_EQ(upper[2], -0.1f);
    s.StrandVertex(0, 24, lower, upper);
    EXPECT_NEAR(lower[0], 0.2f - 0.025f, 1e-6f);
}

class SparkDrawing : public GLSuite {};

TEST_F(SparkDrawing, JitterStartsAfterTheThresholdAndThenRunsEveryCall) {
    Sparks = SparkStrands{};
    std::srand(5);
    InitSparks();
    const auto start = Sparks.y;
    DrawSparks(1000.0f, true);
    EXPECT_EQ(Sparks.y, start) << "no jitter below 1500";
    EXPECT_FLOAT_EQ(Sparks.accumulator, 1000.0f);
    DrawSparks(600.0f, true);
    EXPECT_NE(Sparks.y, start);
    EXPECT_FLOAT_EQ(Sparks.accumulator, 1600.0f - 0.015f);
    auto before = Sparks.jitter;
    DrawSparks(0.0f, false);
    EXPECT_NE(Sparks.jitter, before) << "past the threshold every call jitters";
    // The spin angle stays within one turn.
    for (int i = 0; i < 10; ++i) {
        DrawSparks(200.0f, true);
        EXPECT_GE(Sparks.spin, 0.0f);
        EXPECT_LT(Sparks.spin, 360.0f);
    }
    const float spin = Sparks.spin;
    DrawSparks(200.0f, false);
    EXPECT_EQ(Sparks.spin, spin);
    // The draw state is given back.
    GLint depthFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    EXPECT_EQ(depthFunc, GL_LESS);
    EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
    Sparks = SparkStrands{};
}

TEST_F(SparkDrawing, RenderStartupStepsDoTheirPartOfTheLoad) {
    const LoadTableSteps savedSteps = StartupSteps;
    const GameHooks savedHooks = Hooks;
    InstallRenderStartupSteps();
    ASSERT_NE(StartupSteps.checkPolygonOffset, nullptr);
    polygonOffsetMode = 0;
    StartupSteps.checkPolygonOffset();
    EXPECT_EQ(polygonOffsetMode, 2) << "the context is newer than 1.1";

    texSmoke = 77;
    StartupSteps.createSmokePuffs();
    EXPECT_EQ(SmokePuffs.puffCount, 15);
    EXPECT_EQ(SmokePuffs.texture, 77u);
    EXPECT_FLOAT_EQ(SmokePuffs.driftY, 2.5f);
    texSmoke = 0;

    Sparks = SparkStrands{};
    std::srand(9);
    StartupSteps.initSparks();
    float spread = 0.0f;
    for (float v : Sparks.z) spread += std::fabs(v);
    EXPECT_GT(spread, 0.0f) << "the z path gets its random start too";
    ExpectPathBounds(Sparks, false);
    Sparks = SparkStrands{};
    StartupSteps = savedSteps;
    Hooks = savedHooks;
}

TEST(RandomUpTo, StaysBelowItsLimit) {
    std::srand(3);
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 20000; ++i) {
        const float v = RandomUpTo(0.5f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LT(highest, 0.5f);
    EXPECT_GT(highest, 0.49f);
    EXPECT_LT(lowest, 0.01f);
}

}  // namespace
