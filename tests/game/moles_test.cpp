#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game/moles.h"
#include "game_fixture.h"

namespace {
using Moles = GameFixture;

// Runs updates until the state changes (at most `limit` calls).
int UpdateUntilChange(MoleInfoMultiPos& m, uint32_t span, int slot, int limit = 1000) {
    const MoleState from = m.state;
    int calls = 0;
    while (m.state == from && calls < limit) {
        m.Update(&span, slot);
        ++calls;
    }
    return calls;
}

TEST_F(Moles, ResetRestoresOnlyTheFirstSlots) {
    MoleInfoMultiPos1.SetHolePos(1, 0.73f, 2, 0);
    MoleInfoMultiPos1.SetHolePos(3, 0.73f, 4, 2);
    MoleInfoMultiPos1.positions[0][1] = 1.1f;
    MoleInfoMultiPos1.positions[2][1] = 1.2f;
    MoleInfoMultiPos1.state = MoleState::HitSinking;
    MoleInfoMultiPos1.atTop = 1;
    MoleInfoMultiPos1.pausing = 1;
    MoleInfoMultiPos1.poseKey = 9;
    MoleInfoMultiPos1.Reset();
    EXPECT_FLOAT_EQ(MoleInfoMultiPos1.positions[0][1], 0.73f);
    EXPECT_FLOAT_EQ(MoleInfoMultiPos1.positions[2][1], 1.2f);  // stays raised
    EXPECT_EQ(MoleInfoMultiPos1.state, MoleState::Idle);
    EXPECT_EQ(MoleInfoMultiPos1.atTop, 0);
    EXPECT_EQ(MoleInfoMultiPos1.pausing, 0);
    EXPECT_EQ(MoleInfoMultiPos1.poseKey, 1);
    MoleInfoMultiPos1.resetSlotCount = 3;
    MoleInfoMultiPos1.Reset();
    EXPECT_FLOAT_EQ(MoleInfoMultiPos1.positions[2][1], 0.73f);
}

TEST_F(Moles, PopRiseStayUpSinkIdle) {
    MoleInfoMultiPos& m = MoleInfoMultiPos1;
    m.SetHolePos(0, 0.73f, -2.5f, 1);
    m.Pop();
    // 0.01 per call at f = 100: the 0.5 rise takes about fifty calls.
    const int riseCalls = UpdateUntilChange(m, 100, 1, 55);
    EXPECT_EQ(m.state, MoleState::Rising) << "still up, waiting";
    EXPECT_GE(riseCalls, 50);
    EXPECT_EQ(m.atTop, 1);
    EXPECT_EQ(MoleInfoMultiPos::TopReachedTick, fixtures::FakeClock::Now());
    EXPECT_GE(m.positions[1][1], 0.73f + 0.5f - 1e-4f);
    uint32_t span = 100;
    Advance(700);
    m.Update(&span, 1);
    EXPECT_EQ(m.state, MoleState::Rising);
    Advance(1);
    m.Update(&span, 1);  // goes down and takes its first sink step in the same call
    EXPECT_EQ(m.state, MoleState::Sinking);
    EXPECT_LT(m.positions[1][1], 0.73f + 0.5f);
    UpdateUntilChange(m, 100, 1);
    EXPECT_EQ(m.state, MoleState::Idle);
    EXPECT_EQ(m.atTop, 0);
    EXPECT_LE(m.positions[1][1], 0.73f);
}

TEST_F(Moles, TopReachedTickIsSharedByBothMoles) {
    MoleInfoMultiPos1.Pop();
    MoleInfoMultiPos1.positions[0][1] = 0.5f;  // already at the top
    uint32_t span = 100;
    MoleInfoMultiPos1.Update(&span, 0);
    EXPECT_EQ(MoleInfoMultiPos1.atTop, 1);
    Advance(500);
    MoleInfoMultiPos2.Pop();
    MoleInfoMultiPos2.positions[0][1] = 0.5f;
    MoleInfoMultiPos2.Update(&span, 0);
    Advance(400);  // 900 ms after the first reached the top, 400 after the second
    MoleInfoMultiPos1.Update(&span, 0);
    EXPECT_EQ(MoleInfoMultiPos1.state, MoleState::Rising) << "its up time counts from the later stamp";
    Advance(301);
    MoleInfoMultiPos1.Update(&span, 0);
    EXPECT_EQ(MoleInfoMultiPos1.state, MoleState::Sinking);
}

TEST_F(Moles, SlowFramesRiseOneStepButSinkScaled) {
    MoleInfoMultiPos& m = MoleInfoMultiPos1;
    uint32_t span = 1500;
    m.Pop();
    m.Update(&span, 0);
    EXPECT_FLOAT_EQ(m.positions[0][1], 0.0001f);
    m.state = MoleState::Sinking;
    m.positions[0][1] = 0.6f;
    m.Update(&span, 0);
    EXPECT_FLOAT_EQ(m.positions[0][1], 0.6f - 1500 * 0.0003f);
    // Sinking from the start height goes idle at once.
    m.positions[0][1] = 0.0f;
    m.state = MoleState::Sinking;
    m.atTop = 1;
    m.Update(&span, 0);
    EXPECT_EQ(m.state, MoleState::Idle);
    EXPECT_EQ(m.atTop, 0);
    EXPECT_FLOAT_EQ(m.positions[0][1], 0.0f);
}

TEST_F(Moles, HitMoleSinksSlowlyTwiceAtHalfHeight) {
    MoleInfoMultiPos& m = MoleInfoMultiPos1;
    uint32_t span = 100;  // a slow sink step is 100 * 0.0003 * 0.3 = 0.009
    m.state = MoleState::HitSinking;
    m.positions[0][1] = 0.4f;
    m.Update(&span, 0);
    EXPECT_EQ(m.state, MoleState::HitSinking);
    EXPECT_NEAR(m.positions[0][1], 0.391f, 1e-6f);
    m.positions[0][1] = 0.2f;  // below half height: turns HitLow and sinks twice
    m.Update(&span, 0);
    EXPECT_EQ(m.state, MoleState::HitLow);
    EXPECT_NEAR(m.positions[0][1], 0.182f, 1e-6f);
    UpdateUntilChange(m, 100, 0);
    EXPECT_EQ(m.state, MoleState::Idle);
}

TEST_F(Moles, ChoosePauseAndBadSlots) {
    // A pause when the draw modulo 10 is 8 or 9 (seeds 18 and 19, found
    // once), none below (seeds 2, 1 and 7 give 0, 3 and 7).
    for (const auto& [seed, pause] :
         {std::pair{18u, 1000u}, std::pair{19u, 1000u}, std::pair{2u, 0u}, std::pair{1u, 0u}, std::pair{7u, 0u}}) {
        std::srand(seed);
        MoleInfoMultiPos1.ChoosePause();
        EXPECT_EQ(MoleInfoMultiPos1.pauseMs, pause) << "seed " << seed;
    }
    uint32_t span = 100;
    MoleInfoMultiPos1.Pop();
    MoleInfoMultiPos1.Update(&span, 6);  // outside the six slots: nothing happens
    MoleInfoMultiPos1.Update(&span, -1);
    MoleInfoMultiPos1.SetHolePos(1, 1, 1, 9);
    EXPECT_EQ(MoleInfoMultiPos1.state, MoleState::Rising);
    for (const Vec3& p : MoleInfoMultiPos1.positions) EXPECT_FLOAT_EQ(p[1], 0.0f);
}

TEST_F(Moles, EatingMoleTenVisits) {
    MoleEatingRecord& e = MoleInfoEating;
    e.Restart(-1.7f, 1.25f, -4.55f);
    EXPECT_EQ(e.idleSinceTick, fixtures::FakeClock::Now());
    uint32_t span = 200;
    std::vector<float> farthest;
    for (int visit = 0; visit < 12; ++visit) {
        e.Pop();
        float maxX = e.pos[0];
        std::vector<EatingMoleState> states{e.state};
        for (int i = 0; i < 5000 && e.state != EatingMoleState::Idle; ++i) {
            if (e.state == EatingMoleState::Eating) Advance(701);
            e.Update(&span);
            if (e.state != states.back()) states.push_back(e.state);
            maxX = std::max(maxX, e.pos[0]);
        }
        ASSERT_EQ(states, (std::vector<EatingMoleState>{EatingMoleState::Rising, EatingMoleState::WalkingOut,
                                                        EatingMoleState::Eating, EatingMoleState::WalkingBack,
                                                        EatingMoleState::Sinking, EatingMoleState::Idle}))
            << visit;
        EXPECT_FLOAT_EQ(e.pos[0], -1.7f);
        EXPECT_LE(e.pos[1], 1.25f);
        farthest.push_back(maxX);
    }
    EXPECT_EQ(e.tulipsEaten, 10u);
    EXPECT_NEAR(e.reach, 2.4f, 1e-5f);
    EXPECT_NEAR(farthest[0], -1.4f, 0.021f);   // first visit reaches 0.3
    EXPECT_NEAR(farthest[1], -1.19f, 0.021f);  // then 0.51
    // The reach grows after each visit: the tenth walks 2.19 (past the last
    // tulip at 0.3), every later one the full 2.4.
    EXPECT_NEAR(farthest[9], 0.49f, 0.021f);
    EXPECT_NEAR(farthest[10], 0.7f, 0.021f);
    EXPECT_NEAR(farthest[11], 0.7f, 0.021f);
}

TEST_F(Moles, EatingMoleWaitsAndResets) {
    MoleEatingRecord& e = MoleInfoEating;
    e.Restart(-1.7f, 1.25f, -4.55f);
    e.state = EatingMoleState::WalkingOut;
    e.pos[0] = 0.0f;  // past its reach
    uint32_t span = 100;
    e.Update(&span);
    EXPECT_EQ(e.state, EatingMoleState::Eating);
    EXPECT_EQ(MoleEatingRecord::WalkEndTick, fixtures::FakeClock::Now());
    Advance(700);
    e.Update(&span);
    EXPECT_EQ(e.state, EatingMoleState::Eating);
    Advance(1);
    e.Update(&span);
    EXPECT_EQ(e.state, EatingMoleState::WalkingBack);

    // A full reset leaves the mole as a new program's: nothing eaten, and
    // its walk, wait, sink and visits timed as the first game's.
    e.walkSpeed = 0.5f;
    e.waitMs = 3;
    e.visitIntervalMs = 5;
    e.tulipsEaten = 4;
    e.reach = 1.0f;
    e.ResetFull(-1.7f, 1.25f, -4.55f);
    MoleEatingRecord fresh;
    fresh.SetStartPos(-1.7f, 1.25f, -4.55f);
    EXPECT_EQ(e.tulipsEaten, fresh.tulipsEaten);
    EXPECT_EQ(e.walkSpeed, fresh.walkSpeed);
    EXPECT_EQ(e.sinkSpeed, fresh.sinkSpeed);
    EXPECT_EQ(e.waitMs, fresh.waitMs);
    EXPECT_EQ(e.visitIntervalMs, fresh.visitIntervalMs);
    EXPECT_EQ(e.needIdleStamp, fresh.needIdleStamp);
    EXPECT_EQ(e.idleSinceTick, fresh.idleSinceTick);
    EXPECT_EQ(e.reach, fresh.reach);
    EXPECT_EQ(e.pos, fresh.pos);
    Advance(50);
    e.Idle();
    EXPECT_EQ(e.needIdleStamp, 0);
    EXPECT_EQ(e.idleSinceTick, fixtures::FakeClock::Now());
}

// Tulip i shows eaten from bite 2i + 1 on: the walk that takes that bite
// ends with the mole's snout at the tulip, a little short of its stem.
TEST_F(Moles, EachTulipStandsWhereTheVisitThatEatsItEnds) {
    PlaceTulips();
    MoleEatingRecord& e = MoleInfoEating;
    e.Restart(-1.7f, 1.25f, -4.55f);
    uint32_t span = 200;
    for (size_t visit = 0; visit < 2 * Tulips.size(); ++visit) {
        e.Pop();
        float farthest = e.pos[0];
        for (int i = 0; i < 5000 && e.state != EatingMoleState::Idle; ++i) {
            if (e.state == EatingMoleState::Eating) Advance(701);
            e.Update(&span);
            farthest = std::max(farthest, e.pos[0]);
        }
        if (visit % 2 != 0) continue;
        const TulipInfo& t = Tulips[visit / 2];
        SCOPED_TRACE(testing::Message() << "tulip " << visit / 2);
        EXPECT_GE(t.pos[0] - farthest, 0.0f) << "the mole stops before the stem";
        EXPECT_LE(t.pos[0] - farthest, 0.12f) << "within a snout's length";
        EXPECT_FLOAT_EQ(t.pos[1], e.startPos[1]) << "on the mole's path";
        EXPECT_FLOAT_EQ(t.pos[2], e.startPos[2]);
    }
}

TEST_F(Moles, TulipResetStandsItUpAgain) {
    PlaceTulips();
    Tulips[2].state = 3;
    Tulips[2].poseBlend = 0.5f;
    Tulips[2].Reset();
    EXPECT_EQ(Tulips[2].state, 0);
    EXPECT_FLOAT_EQ(Tulips[2].poseBlend, 0.0f);
}
}  // namespace
