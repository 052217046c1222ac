// The human-versus-mole games: the one-player ladder with its game over,
// high score and save, the level steps with the snap turn, and the
// two-player game's win counts and its delayed punch.
#include "battle_fixture.h"

#include <fstream>

#include "scenes/loading_screens.h"

namespace {

int32_t StoredScore(int index) {
    std::ifstream in("data/gstq.bmp", std::ios::binary);
    int32_t v = -1;
    in.seekg(4 * index);
    in.read(reinterpret_cast<char*>(&v), sizeof v);
    return in ? v : -1;
}

struct GameOverCase {
    const char* name;
    int32_t stored;     // highScores[3] before the game
    int32_t expected;   // after it
    bool recordShown;
};

class VersusGameOver : public BattleFixture, public ::testing::WithParamInterface<GameOverCase> {};

TEST_P(VersusGameOver, MoleWinsTheFirstBoutPointsShowTenSecondsThenSavedAndBackToIntro) {
    const GameOverCase& c = GetParam();
    GameInfo.highScores[3] = c.stored;
    StartVersus(3);
    TameFighter();
    Frame();
    BattleInfo.hits1 = 4;
    MolePunchFrame(6);
    ASSERT_EQ(BattleInfo.state, 2);
    MoleFighterInfo.state = 4;
    Frame();
    ASSERT_EQ(bgotgameovertime, 1);
    EXPECT_EQ(GameInfo.gamePoints, 100) << "level 1 x 100";
    EXPECT_STREQ(versusPointsText, "00100");
    Frame();
    EXPECT_TRUE(Shown("Your Points "));
    EXPECT_TRUE(Shown("Mole Wins"));
    EXPECT_EQ(Shown("You Got Highest Score! "), c.recordShown);
    const uint32_t mark = GameInfo.markTick;
    while (LevelInfo.loadingStep == 0 && battleclock::now - mark < 12000) {
        Frame();
        if (LevelInfo.loadingStep == 0) {
            ASSERT_FALSE(std::filesystem::exists("data/gstq.bmp"));
        }
    }
    EXPECT_EQ(LevelInfo.loadingStep, 1);
    EXPECT_GT(battleclock::now - mark, 10000u);
    EXPECT_EQ(bgotgameovertime, 0);
    EXPECT_EQ(GameInfo.gamePoints, 0);
    EXPECT_EQ(GameInfo.highScores[3], c.expected);
    EXPECT_EQ(StoredScore(3), c.expected) << "written also when no record was set";
}

INSTANTIATE_TEST_SUITE_P(Scores, VersusGameOver,
                         ::testing::Values(GameOverCase{"NewRecord", 0, 100, true},
                                           GameOverCase{"RecordStays", 150, 150, false},
                                           GameOverCase{"EqualIsNoRecord", 100, 100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LevelCase {
    uint32_t from;
    int snap;
    const char* text;
};

class VersusLevelUp : public BattleFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(VersusLevelUp, WonBoutStartsTheNextLevelFiveSecondsLater) {
    const LevelCase& c = GetParam();
    StartVersus(3);
    GameInfo.level = c.from;
    TameFighter();
    Frame();
    BattleInfo.hits2 = 4;
    PunchFrame();
    ASSERT_EQ(BattleInfo.state, 3);
    const uint32_t won = battleclock::now;
    MoleFighterInfo.pos[0] = 1.0f;
    while (BattleInfo.state == 3 && battleclock::now - won < 8000) {
        // The fight goes on, but no point counts meanwhile.
        if (battleclock::now - won < 4000) {
            MolePunchFrame(6);
        } else {
            MoleFighterInfo.state = 4;
            Frame();
        }
        ASSERT_EQ(BattleInfo.hits1, 0);
    }
    ASSERT_EQ(BattleInfo.state, 1);
    EXPECT_GT(battleclock::now - won, 5000u);
    EXPECT_EQ(GameInfo.level, c.from + 1);
    EXPECT_EQ(MoleFighterInfo.snapTurn, c.snap);
    EXPECT_EQ(BattleInfo.hits1, 0);
    EXPECT_EQ(BattleInfo.hits2, 0);
    EXPECT_EQ(MoleFighterInfo.skillFrozen, 1) << "the next skill comes two seconds later";
    EXPECT_FLOAT_EQ(MoleFighterInfo.pos[0], MoleFighterInfo.startPos[0]) << "ResetPose";
    EXPECT_FLOAT_EQ(playerHeading, 0.0f);
    EXPECT_STREQ(levelText, c.text);
    EXPECT_EQ(LevelInfo.loadingStep, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, VersusLevelUp,
                         ::testing::Values(LevelCase{1, 0, "002"}, LevelCase{8, 0, "009"},
                                           LevelCase{9, 1, "010"}));

struct WinCountCase {
    const char* name;
    bool humanWins;
};

class TwoPlayerEnd : public BattleFixture, public ::testing::WithParamInterface<WinCountCase> {};

TEST_P(TwoPlayerEnd, WinnerCountsExactlyOneAndTheGameReturnsToTheIntro) {
    const WinCountCase& c = GetParam();
    GameInfo.highScores[4] = 3;
    GameInfo.highScores[5] = 7;
    StartVersus(4);
    TameFighter();
    Frame();
    EXPECT_EQ(nearView, 1) << "the overview lasts one frame";
    if (c.humanWins) {
        BattleInfo.hits2 = 4;
        for (int i = 0; i < 30 && BattleInfo.state == 1; ++i) PunchFrame();  // held past 300 ms
    } else {
        BattleInfo.hits1 = 4;
        MolePunchFrame(6);
    }
    ASSERT_EQ(BattleInfo.state, c.humanWins ? 3 : 2);
    swingState = 0;
    const uint32_t end = battleclock::now;
    bool countsShown = false;
    while (LevelInfo.loadingStep == 0 && battleclock::now - end < 8000) {
        Frame();
        countsShown = countsShown || (Shown("human win: ") && Shown("mole win:  "));
        ASSERT_EQ(GameInfo.highScores[4], c.humanWins ? 4 : 3);
        ASSERT_EQ(GameInfo.highScores[5], c.humanWins ? 7 : 8);
    }
    EXPECT_EQ(LevelInfo.loadingStep, 1);
    EXPECT_GT(battleclock::now - end, 5000u);
    EXPECT_TRUE(countsShown);
    EXPECT_STREQ(highScoreTexts[c.humanWins ? 4 : 5].data(), c.humanWins ? "00004" : "00008");
    EXPECT_FALSE(std::filesystem::exists("data/gstq.bmp")) << "win counts are not saved";
}

INSTANTIATE_TEST_SUITE_P(Sides, TwoPlayerEnd,
                         ::testing::Values(WinCountCase{"Human", true}, WinCountCase{"Mole", false}),
                         [](const auto& info) { return std::string(info.param.name); });

class TwoPlayerPunch : public BattleFixture {};

TEST_F(TwoPlayerPunch, CountsAfterThreeHundredMillisecondsOnTargetUnlessTheMoleGuards) {
    StartVersus(4);
    TameFighter();
    Frame();
    // On target, but the mole guards in between: that try is gone.
    for (int i = 0; i < 5; ++i) PunchFrame();
    MoleFighterInfo.state = 9;
    PunchFrame();
    MoleFighterInfo.state = 4;
    // A new try starts with the next frame on target.
    int frames = 0;
    for (; frames < 10; ++frames) PunchFrame();
    EXPECT_EQ(BattleInfo.hits2, 0) << frames * kFrameMs << " ms into the new try";
    for (; frames < 40 && BattleInfo.hits2 == 0; ++frames) PunchFrame();
    EXPECT_EQ(BattleInfo.hits2, 1);
    const uint32_t held = static_cast<uint32_t>(frames - 1) * kFrameMs;  // from the first frame of the try
    EXPECT_GE(held, 300u);
    EXPECT_LE(held, 300u + kFrameMs);
}

}  // namespace
