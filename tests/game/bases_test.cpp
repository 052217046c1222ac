/*
 * Checks how the hole bases slide, bounce and turn, and what SetUpBase builds for layouts 1 to 10
 * and for numbers outside them. The fixture sets up the base objects before a test and installs a
 * retexture hook that records its calls. The tests then run updates or SetUpBase and compare the
 * global records, the log lines and the recorded calls with fixed numbers. Calls pile up in the
 * list, so a test that goes through several layouts clears it before counting or indexing.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/bases.h"
#include "game/moles.h"
#include "game/progress.h"
#include "game_fixture.h"

namespace {
struct Retexture {
    LayoutModel model;
    std::array<uint32_t, 4> ids;
    bool recompile;
};
std::vector<Retexture> retextures;

class Bases : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        SetUpBaseObjects();
        retextures.clear();
        Hooks.retextureModel = [](LayoutModel m, const uint32_t* ids, int count, bool recompile) {
            // A failed ASSERT returns from the lambda alone: a call with a wrong count is not
            // recorded, and four ids are not read from a shorter array.
            ASSERT_EQ(count, 4);
            retextures.push_back({m, {ids[0], ids[1], ids[2], ids[3]}, recompile});
        };
        LayoutTextures = LayoutTextureIds{1, 2, 3, 4, 5, 6, 7, 8, 9};
    }
    void TearDown() override {
        LayoutTextures = LayoutTextureIds{};
        GameFixture::TearDown();
    }
};

// The turn comes before the step. At 1000 the step is 0.7 x 2e-5 x 1000 = 0.014, so 0.99 goes back
// to 0.976 in the same update that flips the velocity.
TEST_F(Bases, BounceReversesAndStepsBack) {
    BaseOneHoleInfo1.pos[0] = 0.99f;
    BaseOneHoleInfo1.velocity = 2e-5f;
    const float f = 1000.0f;
    BaseOneHoleInfo1.Update(&f);
    EXPECT_FLOAT_EQ(BaseOneHoleInfo1.velocity, -2e-5f);
    EXPECT_NEAR(BaseOneHoleInfo1.pos[0], 0.976f, 1e-6f);
    EXPECT_NEAR(BaseOneHoleInfo1.holePos[0], 0.976f, 1e-6f);  // offset 0

    // A standing base never bounces, even past the limit.
    BaseTwoHoleInfo1.pos[0] = 1.5f;
    BaseTwoHoleInfo1.velocity = 0.0f;
    BaseTwoHoleInfo1.Update(&f);
    EXPECT_FLOAT_EQ(BaseTwoHoleInfo1.pos[0], 1.5f);
    EXPECT_FLOAT_EQ(BaseTwoHoleInfo1.velocity, 0.0f);

    // The lower limit, on the five-hole base's own area.
    BaseFiveHoleInfo1.SetArea(0.2f, -0.2f, 0.5f, -0.5f);
    // One more step outward, 2e-5 x 100 = 0.002, would reach -0.201, past the limit. Only x turns
    // round; z goes on from 0 to -0.002, so the two axes bounce separately.
    BaseFiveHoleInfo1.pos = {-0.199f, 0.0f, 0.0f};
    const float slow = 100.0f;
    BaseFiveHoleInfo1.Update(&slow);
    EXPECT_FLOAT_EQ(BaseFiveHoleInfo1.velocityX, 2e-5f);
    EXPECT_NEAR(BaseFiveHoleInfo1.pos[0], -0.197f, 1e-6f);
    EXPECT_NEAR(BaseFiveHoleInfo1.pos[2], -0.002f, 1e-6f);
}

// A slide step is v x f x a factor. Below 200 the factor is 1.7 for one to three holes and 1 for
// four and five; from 200 it is 0.7, but still 1 for four holes. From 1200 on, f drops out and the
// step is a flat v, or 0.7v for four holes. At 150 a one-hole base moves 1.7 x 2e-5 x 150 =
// 0.0051.
TEST_F(Bases, SlideBandsPerKind) {
    const float v = 2e-5f;
    struct Row {
        float f;
        float oneTwoThree;
        float four;
        float five;
    };
    const Row rows[] = {{150, 1.7f * v * 150, v * 150, v * 150},
                        {199.5f, 1.7f * v * 199.5f, v * 199.5f, v * 199.5f},
                        {200, 0.7f * v * 200, v * 200, 0.7f * v * 200},
                        {1199, 0.7f * v * 1199, v * 1199, 0.7f * v * 1199},
                        {1200, v, 0.7f * v, v},
                        {1500, v, 0.7f * v, v}};
    for (const Row& r : rows) {
        // Rebuilt for each row, so the bases start at 0 again and a position equals one step.
        ResetGameObjects();
        SetUpBaseObjects();
        BaseOneHoleInfo1.ResetToStart(1);
        BaseTwoHoleInfo1.ResetToStart(1);
        BaseThreeHoleInfo1.ResetToStart(1);
        BaseFourHoleInfo1.ResetToStart(1);
        BaseOneHoleInfo1.Update(&r.f);
        BaseTwoHoleInfo1.Update(&r.f);
        BaseThreeHoleInfo1.Update(&r.f);
        BaseFourHoleInfo1.Update(&r.f);
        BaseFiveHoleInfo1.Update(&r.f);
        EXPECT_NEAR(BaseOneHoleInfo1.pos[0], r.oneTwoThree, 1e-7f) << r.f;
        EXPECT_NEAR(BaseTwoHoleInfo1.pos[0], r.oneTwoThree, 1e-7f) << r.f;
        EXPECT_NEAR(BaseThreeHoleInfo1.pos[0], r.oneTwoThree, 1e-7f) << r.f;
        EXPECT_NEAR(BaseFourHoleInfo1.pos[0], r.four, 1e-7f) << r.f;
        // The five-hole base gets no ResetToStart here and slides towards negative x and z, by the
        // same amount on both.
        EXPECT_NEAR(BaseFiveHoleInfo1.pos[0], -r.five, 1e-7f) << r.f;
        EXPECT_NEAR(BaseFiveHoleInfo1.pos[2], -r.five, 1e-7f) << r.f;
        // Holes that follow the slide.
        EXPECT_NEAR(BaseTwoHoleInfo1.holePos[1][0], 0.345f + r.oneTwoThree, 1e-6f);
        EXPECT_NEAR(BaseThreeHoleInfo1.holePos[0][0], -0.647f + r.oneTwoThree, 1e-6f);
        EXPECT_NEAR(BaseFourHoleInfo1.holePos[3][0], 0.349f + r.four, 1e-6f);
    }
}

TEST_F(Bases, TurningAddsPerStepAndWraps) {
    BaseFiveHoleInfo1.angle = 359.9f;
    const float f = 150.0f;  // one step of 0.002 * 150 = 0.3
    // 359.9 + 0.3 = 360.2 wraps to 0.2: a full turn is taken off and the remainder kept.
    BaseFiveHoleInfo1.UpdateTurning(&f);
    EXPECT_NEAR(BaseFiveHoleInfo1.angle, 0.2f, 1e-4f);

    BaseThreeHoleInfo2.ResetToStart(1);
    const Vec3 holeBefore = BaseThreeHoleInfo2.holePos[0];
    // UpdateTurning slides the base as well as turning it, with the same 1.7 factor: the angle
    // gains 0.51 and x gains 0.0051. Unlike Update, it does not carry the holes along.
    BaseThreeHoleInfo2.UpdateTurning(&f);  // two steps below 200
    EXPECT_NEAR(BaseThreeHoleInfo2.angle, 0.002f * 150 * 1.7f, 1e-5f);
    EXPECT_NEAR(BaseThreeHoleInfo2.pos[0], 2e-5f * 150 * 1.7f, 1e-7f);
    EXPECT_EQ(BaseThreeHoleInfo2.holePos[0], holeBefore);  // turning leaves the holes

    const float slowFrames = 1500.0f;
    BaseThreeHoleInfo2.angle = 0.0f;
    BaseThreeHoleInfo2.UpdateTurning(&slowFrames);
    EXPECT_NEAR(BaseThreeHoleInfo2.angle, 0.002f, 1e-7f);
}

// What SetUpBase(b) should leave behind: five x, y, z mole slots, the backdrop number and the
// floor's texture set. Only 'A' is tested for, so another letter would mean set B.
struct Layout {
    int b;
    std::array<std::array<float, 3>, 5> slots;
    int backdrop;
    char floorSet;
};

TEST_F(Bases, SetUpBaseLayouts) {
    // Some rows differ in little: 1 and 8 share their slots but not the backdrop, as do 6 and 7,
    // while 3 and 9 have the same x and z at heights 1.2 and 0.73. In layout 10 the last two slots
    // repeat the first two.
    const Layout layouts[] = {
        {1,
         {{{0, 0.73f, -2.5f},
           {0.85f, 0.73f, -2.4f},
           {-0.85f, 0.73f, -2.4f},
           {-0.5f, 0.73f, -2.85f},
           {0.5f, 0.73f, -2.85f}}},
         1,
         'A'},
        {2,
         {{{-1.508f, 0.73f, -1.956f},
           {-1.012f, 0.73f, -2.404f},
           {-0.47f, 0.73f, -2.797f},
           {0.081f, 0.73f, -2.386f},
           {0.595f, 0.73f, -1.946f}}},
         2,
         'A'},
        {3,
         {{{-0.327f, 1.2f, 0.621f},
           {0.521f, 1.2f, 0.531f},
           {0.636f, 1.2f, -0.301f},
           {-0.164f, 1.2f, -0.664f},
           {-0.699f, 1.2f, -0.069f}}},
         2,
         'B'},
        {4,
         {{{-0.353f, 0.73f, 0.373f},
           {0.349f, 0.73f, 0.373f},
           {-0.353f, 0.73f, -0.425f},
           {0.349f, 0.73f, -0.425f},
           {0, 0.73f, 0}}},
         1,
         'B'},
        {5,
         {{{-0.301f, 0.73f, 0},
           {0.345f, 0.73f, 0},
           {-0.647f, 0.73f, -0.015f},
           {0.002f, 0.73f, -0.015f},
           {0.652f, 0.73f, -0.015f}}},
         1,
         'B'},
        {6,
         {{{-0.301f, 0.73f, 0},
           {0.345f, 0.73f, 0},
           {-0.007f, 0.73f, 0.224f},
           {-0.364f, 0.73f, -0.424f},
           {0.335f, 0.73f, -0.424f}}},
         2,
         'B'},
        {7,
         {{{-0.301f, 0.73f, 0},
           {0.345f, 0.73f, 0},
           {-0.007f, 0.73f, 0.224f},
           {-0.364f, 0.73f, -0.424f},
           {0.335f, 0.73f, -0.424f}}},
         1,
         'B'},
        {8,
         {{{0, 0.73f, -2.5f},
           {0.85f, 0.73f, -2.4f},
           {-0.85f, 0.73f, -2.4f},
           {-0.5f, 0.73f, -2.85f},
           {0.5f, 0.73f, -2.85f}}},
         2,
         'A'},
        {9,
         {{{-0.327f, 0.73f, 0.621f},
           {0.521f, 0.73f, 0.531f},
           {0.636f, 0.73f, -0.301f},
           {-0.164f, 0.73f, -0.664f},
           {-0.699f, 0.73f, -0.069f}}},
         1,
         'A'},
        {10,
         {{{-0.301f, 0.73f, 0}, {0.345f, 0.73f, 0}, {0, 0.73f, 0}, {-0.301f, 0.73f, 0}, {0.345f, 0.73f, 0}}},
         2,
         'A'},
    };
    const std::array<uint32_t, 4> setA{1, 2, 2, 3}, setB{4, 5, 5, 6};
    for (const Layout& l : layouts) {
        retextures.clear();
        logLines.clear();
        // Start values that SetUpBase has to change: the flag must drop to 0 and the backdrop
        // become 1 or 2, so leftovers from the previous layout cannot pass.
        bgotgameovertime = 1;
        BackdropSet = 0;
        SetUpBase(l.b);
        for (int i = 0; i < 5; ++i)
            for (int k = 0; k < 3; ++k) {
                EXPECT_FLOAT_EQ(MoleInfoMultiPos1.startPositions[i][k], l.slots[i][k]) << l.b << " slot " << i;
                EXPECT_FLOAT_EQ(MoleInfoMultiPos2.positions[i][k], l.slots[i][k]) << l.b << " slot " << i;
            }
        EXPECT_EQ(BackdropSet, l.backdrop) << l.b;
        EXPECT_EQ(bgotgameovertime, 0);
        // ASSERT ends the test here, before an empty list is indexed. The floor is the first model
        // to be retextured; calls for bases follow it.
        ASSERT_FALSE(retextures.empty());
        EXPECT_EQ(retextures[0].model, LayoutModel::SmallFloor01);
        EXPECT_EQ(retextures[0].ids, l.floorSet == 'A' ? setA : setB) << l.b;
        EXPECT_TRUE(retextures[0].recompile);
        EXPECT_EQ(logLines.front(), "SetFrequencyAt finished\n");
        EXPECT_EQ(logLines.back(), "bgotgameovertime = FALSE will be set \n");
        EXPECT_NE(std::find(logLines.begin(), logLines.end(), "MoleInfoMultiPos at " + std::to_string(l.b) + " \n"),
                  logLines.end())
            << l.b;
    }
}

TEST_F(Bases, SetUpBaseMovingBasesAndTextures) {
    SetUpBase(4);
    EXPECT_FLOAT_EQ(BaseFourHoleInfo1.velocity, 2e-5f);
    EXPECT_FLOAT_EQ(BaseOneHoleInfo1.velocity, -2e-5f);
    EXPECT_FLOAT_EQ(BaseOneHoleInfo1.pos[2], -2.0f);
    // The floor, the square base and the one-hole base, in that order.
    ASSERT_EQ(retextures.size(), 3u);
    EXPECT_EQ(retextures[1].model, LayoutModel::SquareBase);
    EXPECT_EQ(retextures[1].ids, (std::array<uint32_t, 4>{0, 7, 8, 8}));
    EXPECT_EQ(retextures[2].model, LayoutModel::OneHoleBase);

    retextures.clear();
    SetUpBase(5);
    EXPECT_FLOAT_EQ(BaseThreeHoleInfo1.velocity, 2e-5f);
    EXPECT_FLOAT_EQ(BaseTwoHoleInfo1.velocity, -2e-5f);
    ASSERT_EQ(retextures.size(), 2u);
    EXPECT_EQ(retextures[1].model, LayoutModel::ThreeHoleBase);
    EXPECT_EQ(retextures[1].ids, (std::array<uint32_t, 4>{0, 7, 9, 9}));

    retextures.clear();
    // A nonzero angle shows which layout resets it: 9 leaves the 40 alone, 8 sets it back to 0.
    BaseFiveHoleInfo1.angle = 40.0f;
    SetUpBase(9);  // keeps the angle, moves the base and its holes
    EXPECT_FLOAT_EQ(BaseFiveHoleInfo1.angle, 40.0f);
    EXPECT_FLOAT_EQ(BaseFiveHoleInfo1.pos[1], -0.445f);
    EXPECT_FLOAT_EQ(BaseFiveHoleInfo1.zMin, -2.8f);
    EXPECT_FLOAT_EQ(BaseFiveHoleInfo1.holeOffsets[1][0], 0.521f);
    // Hole height plus base height: 0.73 - 0.445 = 0.285.
    EXPECT_FLOAT_EQ(BaseFiveHoleInfo1.holeStartPos[1][1], 0.73f - 0.445f);
    // Cleared so that the indexes below count from this call; the angle is reset before the holes
    // are placed.
    logLines.clear();
    SetUpBase(8);
    EXPECT_FLOAT_EQ(BaseFiveHoleInfo1.angle, 0.0f);
    EXPECT_EQ(logLines[1], "BaseFiveHoleInfo1.SetNoAngle at 8 \n");
    EXPECT_EQ(logLines[2], "BaseFiveHoleInfo1.SetHoleStartPos at 8 \n");

    retextures.clear();
    SetUpBase(10);
    EXPECT_FLOAT_EQ(BaseTwoHoleInfo1.pos[2], -1.9f);
    EXPECT_FLOAT_EQ(BaseOneHoleInfo1.pos[2], -2.5f);
    EXPECT_FLOAT_EQ(BaseTwoHoleInfo2.pos[2], -3.1f);
    EXPECT_FLOAT_EQ(BaseTwoHoleInfo1.velocity, -2e-5f);
    EXPECT_FLOAT_EQ(BaseOneHoleInfo1.velocity, 2e-5f);
    EXPECT_FLOAT_EQ(BaseTwoHoleInfo2.velocity, -3e-5f);
    ASSERT_EQ(retextures.size(), 2u);
    EXPECT_EQ(retextures[1].ids, (std::array<uint32_t, 4>{0, 7, 9, 9}));
}

TEST_F(Bases, UnknownLayoutOnlyLogsAndClearsFlag) {
    // Layout 3 gives the state to compare with: its slots and its backdrop 2 have to survive the
    // unknown numbers.
    SetUpBase(3);
    const auto slotsBefore = MoleInfoMultiPos1.startPositions;
    for (int b : {0, 11, -2}) {
        retextures.clear();
        logLines.clear();
        bgotgameovertime = 1;
        SetUpBase(b);
        EXPECT_TRUE(retextures.empty());
        EXPECT_EQ(BackdropSet, 2);
        EXPECT_EQ(bgotgameovertime, 0);
        EXPECT_EQ(MoleInfoMultiPos1.startPositions, slotsBefore);
        EXPECT_EQ(logLines,
                  (std::vector<std::string>{"SetFrequencyAt finished\n", "bgotgameovertime = FALSE will be set \n"}));
    }
}
}  // namespace
