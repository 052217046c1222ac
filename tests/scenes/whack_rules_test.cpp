// Hit grading at the ring radii, the carried items, the battle mark, the
// mole-activity regrowth and hit accounting, the second mole's pop retry, and
// what the level and game set-ups clear.
#include <gtest/gtest.h>

#include "app/input.h"
#include "assets/sound.h"
#include "core/state.h"
#include "core/ticks.h"
#include "game/hooks.h"
#include "game/items.h"
#include "game/moles.h"
#include "game/objects.h"
#include "game/progress.h"
#include "scenes/loading_screens.h"
#include "scenes/whack_rules.h"
#include "support/fake_clock.h"

namespace {

class WhackRules : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameHooks();
        ResetGameObjects();
        ResetWhackScene();
        MoleInfoMultiPos1.SetHolePos(0.5f, 0.73f, -2.85f, 4);
        MoleInfoMultiPos2.SetHolePos(0.5f, 0.73f, -2.85f, 4);
        MoleInfoMultiPos1.state = MoleState::Rising;
        MoleInfoMultiPos2.state = MoleState::Rising;
        fixtures::FakeClock::Install(50000);
    }
    void TearDown() override {
        fixtures::FakeClock::Uninstall();
        SetSoundRecorder(nullptr);
        ResetGameHooks();
        ResetGameObjects();
        ResetWhackScene();
        ResetInputState();
        ResetNextLevelWait();
        MenuState = MenuStateRecord{};
        playerState = PlayerState::Playing;
    }
};

TEST_F(WhackRules, HitGradesAtTheRingRadii) {
    const HitRadii r = kPlayHitRadii;  // 0.35, 0.28, 0.245, 0.175
    struct Case {
        float d;
        int chanceBefore;
        int hit, grade, points, chanceAfter;
    };
    const Case cases[] = {
        {0.35f, 0, 0, 0, 0, 0},                           // exactly the hit radius: no hit
        {0.50f, 2, 0, 0, 0, 2},  {0.28f, 0, 1, 3, 3, 0},  // exactly the first ring: outer grade
        {0.30f, 1, 1, 3, 3, 1},  {0.279f, 0, 1, 4, 5, 0}, {0.245f, 0, 1, 4, 5, 0},  // exactly the second ring: still grade 4
        {0.244f, 0, 1, 5, 7, 0}, {0.2f, 3, 1, 5, 7, 3},   {0.175f, 0, 1, 5, 7, 0},  // the centre is "below" its radius
        {0.1f, 0, 1, 6, 10, 1},  {0.0f, 1, 1, 6, 20, 2},  {0.1f, 2, 1, 6, 30, 3},  {0.1f, 3, 1, 6, 40, 3},
        {0.1f, 4, 1, 6, 0, 4},  // the new-game period pays nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "d " << c.d << " chance " << c.chanceBefore);
        MoleInfoMultiPos1.state = MoleState::Rising;
        int grade = 0, score = 100, chance = c.chanceBefore;
        Carried carry = Carried::Nothing;
        float health = 1.0f;
        EXPECT_EQ(ScoreHitFirstMole(4, c.d, r, grade, score, chance, carry, health), c.hit);
        EXPECT_EQ(grade, c.grade);
        EXPECT_EQ(score - 100, c.points);
        EXPECT_EQ(chance, c.chanceAfter);
        EXPECT_EQ(MoleInfoMultiPos1.state, c.hit ? MoleState::HitSinking : MoleState::Rising);
        EXPECT_EQ(MedalInfo1.state, c.grade == 6 ? MedalState::Armed : MedalState::Idle)
            << "a centre hit arms the dollar sign";
        MedalInfo1.state = MedalState::Idle;
    }
}

TEST_F(WhackRules, CarriedItemsGoOffOnAnyHitAndAreConsumed) {
    const HitRadii r = kPlayHitRadii;
    int grade = 0, score = 0, chance = 0;
    float health = 0.8f;

    MoleCarry() = Carried::ShockCharge;  // the shock charge
    EXPECT_EQ(ScoreHitFirstMole(4, 0.3f, r, grade, score, chance, MoleCarry(), health), 1);
    EXPECT_FLOAT_EQ(health, 0.4f);
    EXPECT_EQ(MoleCarry(), Carried::Nothing);
    EXPECT_EQ(SparkBurstInfo.state, SparkBurstState::Started);
    EXPECT_EQ(SparkBurstInfo.popupMessage, 2);

    health = 0.01f;  // a tiny health does not linger at a half
    MoleCarry() = Carried::ShockCharge;
    MoleInfoMultiPos1.state = MoleState::Rising;
    ScoreHitFirstMole(4, 0.3f, r, grade, score, chance, MoleCarry(), health);
    EXPECT_EQ(health, 0.0f);

    const int money = PlayerInfo.money;
    MoleCarry() = Carried::Treasure;  // the treasure
    MoleInfoMultiPos1.state = MoleState::Rising;
    ScoreHitFirstMole(4, 0.3f, r, grade, score, chance, MoleCarry(), health);
    EXPECT_EQ(PlayerInfo.money, money + PlayerInfo.treasureValue);
    EXPECT_EQ(MoleCarry(), Carried::Nothing);
    EXPECT_EQ(SparkBurstInfo.popupMessage, 4);

    MoleCarry() = Carried::Treasure;  // a miss leaves the load on the mole
    MoleInfoMultiPos1.state = MoleState::Rising;
    ScoreHitFirstMole(4, 0.9f, r, grade, score, chance, MoleCarry(), health);
    EXPECT_EQ(MoleCarry(), Carried::Treasure);
}

TEST_F(WhackRules, AMarkedSecondMoleLeadsToTheBetScreenOnlyInBattleMode) {
    const HitRadii r = kPlayHitRadii;
    int grade = 0, score = 0, chance = 0, mark = 1;
    GameInfo.gameMode = GameMode::WhackWithBattle;
    EXPECT_EQ(ScoreHitSecondMoleBattle(4, 0.9f, r, grade, score, chance, mark), 0);
    EXPECT_EQ(LevelInfo.battlePhase, BattlePhase::None);
    EXPECT_EQ(mark, 1);

    EXPECT_EQ(ScoreHitSecondMoleBattle(4, 0.3f, r, grade, score, chance, mark), 1);
    EXPECT_EQ(mark, 0);
    EXPECT_EQ(LevelInfo.battlePhase, BattlePhase::Betting) << "the bet screen follows";
    EXPECT_EQ(MoleInfoMultiPos2.state, MoleState::HitSinking);

    LevelInfo.battlePhase = BattlePhase::None;
    MoleInfoMultiPos2.state = MoleState::Rising;
    EXPECT_EQ(ScoreHitSecondMole(4, 0.3f, r, grade, score, chance), 1);
    EXPECT_EQ(LevelInfo.battlePhase, BattlePhase::None);
}

TEST_F(WhackRules, RegrowthOfOnePeriod) {
    const int cases[][2] = {{0, 10},    {40, 50},   {49, 59},   {50, 60},   {140, 168}, {149, 178}, {150, 180},
                            {151, 177}, {549, 594}, {550, 604}, {600, 655}, {950, 999}, {998, 999}, {999, 999}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(RegrowActivity(c[0]), c[1]);
        // Through the accounting: the timer must pass the period first.
        ActivityAccount account;
        int a = c[0];
        int taken = 0;
        EXPECT_EQ(MoleActivityStep(account, a, 70000, 0, taken), 0);
        EXPECT_EQ(a, c[0]);
        EXPECT_EQ(MoleActivityStep(account, a, 1, 0, taken), 1);
        EXPECT_EQ(a, c[1]);
        EXPECT_EQ(account.timer, 0u);
    }
}

TEST_F(WhackRules, EachHitLowersTheActivityOnceByItsPoints) {
    ActivityAccount account;
    int activity = 100;
    int taken = 30;
    // No new points: nothing changes.
    EXPECT_EQ(MoleActivityStep(account, activity, 10, 30, taken), 0);
    EXPECT_EQ(activity, 100);
    // A hit worth 7: lowered once, however many frames follow.
    EXPECT_EQ(MoleActivityStep(account, activity, 10, 37, taken), 1);
    EXPECT_EQ(activity, 93);
    EXPECT_EQ(MoleActivityStep(account, activity, 10, 37, taken), 0);
    EXPECT_EQ(activity, 93);
    // Both moles in one picture: both hits' points at once.
    EXPECT_EQ(MoleActivityStep(account, activity, 10, 77, taken), 1);
    EXPECT_EQ(activity, 53);
    // Never below zero.
    EXPECT_EQ(MoleActivityStep(account, activity, 10, 177, taken), 1);
    EXPECT_EQ(activity, 0);
    // A new game's total starts again from nothing: no points come off.
    activity = 100;
    EXPECT_EQ(MoleActivityStep(account, activity, 10, 0, taken), 0);
    EXPECT_EQ(MoleActivityStep(account, activity, 10, 5, taken), 1);
    EXPECT_EQ(activity, 95);
}

TEST_F(WhackRules, AWonLevelsLateHitsDoNotComeOffTheNextLevel) {
    WhackRoutineState g;
    MoleActivity = 4;
    hitScore = 30;
    hitScoreTaken = 30;
    hitScore = 37;  // the final hit
    ActivityStep(g);
    EXPECT_EQ(MoleActivity, 0);
    hitScore = 47;  // a mole still up is hit while the level is won
    ActivityStep(g);
    MoleActivity = 300;  // the next level starts
    ActivityStep(g);
    EXPECT_EQ(MoleActivity, 300);
}

// A shock in the frame between the level's final hit and its points coming
// off (a one-frame window that play rarely meets): the helper sets out with
// anti-static power, the level is won, and the medal walk must still come.
TEST_F(WhackRules, AHelperOnItsWayWithACureStillWalksOutWithTheMedal) {
    WhackRoutineState g;
    FrameSpanMs = 176;
    PlayerInfo.antiStatic = 0.33f;
    playerState = PlayerState::Shocked;
    HelperInfo.state = HelperState::CurePickUp;
    MoleActivity = 0;
    PlayerStateStep(g);
    EXPECT_EQ(playerState, PlayerState::LevelWon);
    EXPECT_EQ(HelperInfo.state, HelperState::Idle);
    // The medal walk is the helper's next walk out.
    playerState = PlayerState::MedalWalk;
    PlayerStateStep(g);
    EXPECT_EQ(HelperInfo.state, HelperState::MedalWalk);
}

TEST_F(WhackRules, ASecondMoleThatStaysInItsHoleNeitherCutsTheSwingNorHums) {
    WhackRoutineState g;
    SoundRecorder sounds;
    SetSoundRecorder(&sounds);
    LevelInfo.moleCount = 2;
    LevelInfo.electricChance = 10;  // every roll is electric
    MoleInfoMultiPos2.state = MoleState::Idle;
    const auto retry = [&g] {
        PopMole(1, g);                       // the pause begins
        fixtures::FakeClock::Advance(1001);  // and is over
        PopMole(1, g);
    };

    LevelInfo.secondMoleChance = 0;  // it stays
    swingState = SwingState::Down;
    retry();
    EXPECT_EQ(MoleInfoMultiPos2.state, MoleState::Idle);
    EXPECT_EQ(swingState, SwingState::Down) << "the swing goes on";
    EXPECT_EQ(electricMole[1], 0);
    ElectricHum();
    EXPECT_FALSE(sounds.playing[12]);

    LevelInfo.secondMoleChance = 10;  // it pops
    retry();
    EXPECT_EQ(MoleInfoMultiPos2.state, MoleState::Rising);
    EXPECT_EQ(swingState, SwingState::Back) << "the electric mole cuts the swing";
    EXPECT_EQ(electricMole[1], 1);
    ElectricHum();
    EXPECT_TRUE(sounds.playing[12]);
}

TEST_F(WhackRules, LevelAndGameSetUpsClearTheLastOnesMarksLoadsAndMedals) {
    InstallWhackHooks();
    const auto leaveBehind = [] {
        electricMole = {1, 1};
        MoleCarry() = Carried::ShockCharge;
        MedalInfo1.state = MedalState::Armed;
        MedalInfo2.state = MedalState::Shown;
        MedalInfo1.flying = 1;
        MedalInfo2.flying = 1;
        for (WhackRoutineState& g : WhackGroups) g.dollarSpin = {300.0f, 100.0f};
    };
    const auto expectCleared = [] {
        EXPECT_EQ(electricMole[0], 0);
        EXPECT_EQ(electricMole[1], 0);
        EXPECT_EQ(MoleCarry(), Carried::Nothing);
        EXPECT_EQ(MedalInfo1.state, MedalState::Idle);
        EXPECT_EQ(MedalInfo2.state, MedalState::Idle);
        EXPECT_EQ(MedalInfo1.flying, 0);
        EXPECT_EQ(MedalInfo2.flying, 0);
        for (const WhackRoutineState& g : WhackGroups) {
            EXPECT_EQ(g.dollarSpin[0], 0.0f);
            EXPECT_EQ(g.dollarSpin[1], 0.0f);
        }
    };
    {
        SCOPED_TRACE("next level");
        leaveBehind();
        GameInfo.level = 4;
        PrepareNextLevel(1);
        expectCleared();
    }
    {
        SCOPED_TRACE("new game");
        leaveBehind();
        for (WhackRoutineState& g : WhackGroups) g.chanceTimer = 15000;
        MenuState.chosenGameType = 2;
        StartGameFromIntro();
        expectCleared();
        for (const WhackRoutineState& g : WhackGroups) EXPECT_EQ(g.chanceTimer, 0u) << "a new chance period";
    }
}

}  // namespace
