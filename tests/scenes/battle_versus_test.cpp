// The human-versus-mole games: the two-player game's delayed punch, played,
// and the one-player ladder's bout end on its routine for the levels play
// does not reach. Whole games with their ends: tests/games.
#include "battle_fixture.h"

#include "scenes/loading_screens.h"
#include "support/case_names.h"
#include "support/fake_clock.h"

namespace {

// The ladder's bout end on its own, for the levels that a played test does
// not reach: the level step with its text and the snap turn from level 10.
struct LevelCase {
    const char* name;
    uint32_t from;
    int snap;  // the fighter's snap turn in the new level
    const char* text;
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name << " (won at level " << c.from << ": text \"" << c.text << "\", snap turn " << c.snap << ")";
}

class VersusLevelUp : public ::testing::TestWithParam<LevelCase> {
protected:
    void SetUp() override {
        fixtures::FakeClock::Install(700000);
        ResetGameObjects();
        ResetFightScenes();
        SetUpFighterKeyPoints();
    }
    void TearDown() override {
        fixtures::FakeClock::Uninstall();
        ResetGameObjects();
        ResetFightScenes();
        ResetInputState();
    }
};

TEST_P(VersusLevelUp, AWonBoutStartsTheNextLevelFiveSecondsLater) {
    const LevelCase& c = GetParam();
    GameInfo.level = c.from;
    BattleInfo.state = BoutState::PlayerWon;
    BattleInfo.hits1 = 2;
    BattleInfo.hits2 = 5;
    FightRoutineState r;
    r.arenaPos = {1.0f, 0.0f, -1.0f};
    SetPlayerHeading(30.0f);
    MoleFighterInfo.pos = {1.5f, -0.45f, 2.0f};
    chanceLevel = 0;
    OnePlayerBoutEnd(r);  // the five seconds start
    fixtures::FakeClock::Advance(5000);
    OnePlayerBoutEnd(r);
    ASSERT_EQ(BattleInfo.state, BoutState::PlayerWon) << "exactly five seconds: still waiting";
    fixtures::FakeClock::Advance(1);
    OnePlayerBoutEnd(r);
    ASSERT_EQ(BattleInfo.state, BoutState::Fighting);
    EXPECT_EQ(GameInfo.level, c.from + 1);
    EXPECT_STREQ(levelText, c.text);
    EXPECT_EQ(MoleFighterInfo.snapTurn, c.snap);
    EXPECT_EQ(BattleInfo.hits1, 0);
    EXPECT_EQ(BattleInfo.hits2, 0);
    EXPECT_EQ(MoleFighterInfo.skillFrozen, 1) << "the next skill comes two seconds later";
    EXPECT_FLOAT_EQ(MoleFighterInfo.pos[0], MoleFighterInfo.startPos[0]);
    EXPECT_FLOAT_EQ(MoleFighterInfo.pos[2], MoleFighterInfo.startPos[2]);
    EXPECT_FLOAT_EQ(playerHeading, 0.0f);
    EXPECT_FLOAT_EQ(r.arenaPos[0], 0.0f);
    EXPECT_FLOAT_EQ(r.arenaPos[2], 0.0f);
    EXPECT_EQ(chanceLevel, 4) << "the new round's first step";
}

INSTANTIATE_TEST_SUITE_P(Levels, VersusLevelUp,
                         ::testing::Values(LevelCase{"ToLevel2", 1, 0, "002"}, LevelCase{"ToLevel9", 8, 0, "009"},
                                           LevelCase{"ToLevel10SnapsItsTurns", 9, 1, "010"}),
                         cases::ByName());

class TwoPlayerPunch : public BattleFixture {};

TEST_F(TwoPlayerPunch, CountsAfterThreeHundredMillisecondsOnTargetUnlessTheMoleGuards) {
    StartFromIntro(4);
    boxer.defend = false;
    // A punch on target starts the 300 ms test; the mole's player guards (G)
    // at once: that try is gone.
    const uint32_t start = driver.Tick();
    BoxUntilAPunchIsTimed(60000);
    ASSERT_EQ(MoleFighterRecord::HitLatch, 1);
    ReleaseAll();
    play::Driver::KeyDownMessage(key::G.vk);
    Pass();
    EXPECT_EQ(MoleFighterRecord::HitLatch, 0);
    RunFor(400);
    play::Driver::KeyUpMessage(key::G.vk);
    RunFor(200);
    EXPECT_EQ(BattleInfo.hits2, 0);

    // The next try counts 300 ms after its first frame on target.
    while (MoleFighterRecord::HitLatch == 0 && driver.Tick() - start < 120000) {
        BoxStep();
        Pass();
    }
    ASSERT_EQ(MoleFighterRecord::HitLatch, 1);
    ASSERT_EQ(BattleInfo.hits2, 0);
    const uint32_t tryStart = driver.Tick();
    while (BattleInfo.hits2 == 0 && driver.Tick() - tryStart < 1000) {
        BoxStep();
        Pass();
    }
    EXPECT_EQ(BattleInfo.hits2, 1);
    EXPECT_GE(driver.Tick() - tryStart, 300u);
    EXPECT_LE(driver.Tick() - tryStart, 300u + kFrameMs);
}

}  // namespace
