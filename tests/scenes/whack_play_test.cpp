// The whack scene played frame by frame: a scripted player wins level 1,
// misses, shocks and the rescue, the shop, the bomb, game over, and every
// stage type.
#include "whack_fixture.h"

#include <filesystem>

#include "app/mainloop.h"
#include "scenes/loading_screens.h"

namespace {

class WhackPlay : public WhackFixture {
protected:
    // The mole the scripted player goes for: the first one that is up and
    // not yet hit, or -1.
    int Target() const {
        for (int m = 0; m < 2; ++m) {
            const MoleInfoMultiPos& mole = WhackMole(m);
            if (mole.state == 0 && mole.positions[static_cast<size_t>(moleHole[static_cast<size_t>(m)])][1] >
                                       mole.startPositions[static_cast<size_t>(moleHole[static_cast<size_t>(m)])][1] + 0.1f)
                return m;
        }
        return -1;
    }

    // One frame of the scripted player: aim at the target, swing when the
    // cross is near the centre, let go of the button otherwise.
    void PlayerFrame() {
        const int m = Target();
        mouseState.buttons[0] = 0;
        if (m >= 0 && swingState != 1) {
            const float error = AimStep(m);
            if (error < 0.04f && hammerAngle >= 20.0f) mouseState.buttons[0] = 0x80;
        }
        Frame(true);
    }
};

TEST_F(WhackPlay, ScriptedPlayerWinsLevelOneAndTheNextLevelIsSetUp) {
    PassNewGamePeriod();
    ASSERT_EQ(nearView, 1);
    EXPECT_FLOAT_EQ(viewPitch, 20.0f);
    EXPECT_FLOAT_EQ(whackRadii.hit, 0.35f);
    WalkTo(2.0f);

    bool sawWin = false;
    int frames = 0;
    for (; frames < 6000 && playerState != 6; ++frames) {
        PlayerFrame();
        sawWin = sawWin || Shown("You Win!");
    }
    ASSERT_EQ(playerState, 6) << "activity left " << MoleActivity << " after " << frames << " frames";
    EXPECT_EQ(MoleActivity, 0);
    EXPECT_GT(CountPlays(2), 0) << "centre hits ring the gong";
    const int misses = CountPlays(0);
    EXPECT_LT(misses, CountPlays(1) + CountPlays(2)) << "aimed swings mostly hit";
    EXPECT_NEAR(PlayerInfo.health, 1.0f - 0.01f * static_cast<float>(misses), 1e-4f) << "each miss costs 0.01";

    // Victory pose, then the tally with its running total.
    const int moneyBefore = PlayerInfo.money;
    bool sawTally = false;
    int tallyTotal = 0;
    for (int i = 0; i < 400 && playerState != 2; ++i) {
        Frame();
        sawWin = sawWin || Shown("You Win!");
        sawTally = sawTally || (playerState == 5 && Shown("You earned $"));
        tallyTotal = std::max(tallyTotal, TallyInfo.total);
        if (playerState == 5 && TallyInfo.fresh == 0) {
            EXPECT_FLOAT_EQ(viewPitch, 10.0f);
        }
    }
    EXPECT_TRUE(sawWin);
    ASSERT_EQ(playerState, 2) << "the tally ends in the medal walk";
    EXPECT_TRUE(sawTally);
    EXPECT_FLOAT_EQ(viewPitch, 20.0f) << "the tally gives the pitch back";
    EXPECT_EQ(tallyTotal, 25) << "five tulips standing: $5 each";
    EXPECT_GE(PlayerInfo.money, moneyBefore + 25);

    // The helper walks out with the time-bonus medal.
    bool sawMedal = false;
    for (int i = 0; i < 1000 && playerState == 2; ++i) {
        Frame();
        sawMedal = sawMedal || Shown("Excellent!  Medal Value $");
    }
    EXPECT_TRUE(sawMedal);
    ASSERT_EQ(playerState, 3);
    EXPECT_EQ(LevelInfo.loadingStep, 2);
    EXPECT_GT(PlayerInfo.money, moneyBefore + 25) << "the time bonus is paid";

    // The main loop's next-level step sets up level 2.
    for (int i = 0; i < 200 && LevelInfo.loadingStep == 2; ++i) {
        whackclock::now += 100;
        LevelInfo.loadingStep = Screens.nextLevelStep(2);
    }
    EXPECT_EQ(LevelInfo.loadingStep, 0);
    EXPECT_EQ(GameInfo.level, 2u);
    EXPECT_EQ(playerState, 0);
    EXPECT_EQ(MoleActivity, LevelInfo.activityStart);
    Frame();
    EXPECT_TRUE(Shown("Mole Activity:"));
}

TEST_F(WhackPlay, AMissCostsOneHundredthOfHealthOncePerSwing) {
    PassNewGamePeriod();
    MoleInfoMultiPos1.Reset();
    MoleInfoMultiPos1.pausing = 1;  // keep it down: a long pause
    MoleInfoMultiPos1.pauseMs = 1000000;
    MoleInfoMultiPos1.pauseStartTick = whackclock::now;
    hammerAngle = 40.0f;
    swingState = 0;
    mouseState.buttons[0] = 0x80;  // press and hold
    int frames = 0;
    for (; frames < 8 && swingState != 2; ++frames) {
        Frame(true);
        mouseState.buttons[0] = 0;
    }
    EXPECT_EQ(swingState, 2);
    EXPECT_NEAR(PlayerInfo.health, 0.99f, 1e-6f);
    EXPECT_EQ(CountPlays(0), 1);
    for (int i = 0; i < 10; ++i) Frame(true);  // the hammer comes back up
    EXPECT_NEAR(PlayerInfo.health, 0.99f, 1e-6f);
    EXPECT_TRUE(Group().hintFlag);
}

TEST_F(WhackPlay, AnElectricMoleShocksAndTheHelperCures) {
    PassNewGamePeriod();
    WalkTo(2.0f);
    LevelInfo.electricChance = 10;  // every pop is electric
    LevelInfo.moleCount = 1;
    PlayerInfo.antiStatic = 0.33f;
    int frames = 0;
    for (; frames < 600 && playerState != 1; ++frames) Frame();
    ASSERT_EQ(playerState, 1) << "distance " << Group().moleDistance[0];
    EXPECT_NEAR(PlayerInfo.health, 1.0f - 0.34f, 1e-5f);
    EXPECT_EQ(HelperInfo.state, 3) << "the rescue starts";
    EXPECT_EQ(electricMole[0], 1);
    Frame();
    EXPECT_TRUE(std::any_of(sounds.calls.begin(), sounds.calls.end(), [](const SoundRecorder::Call& c) {
        return c.kind == SoundRecorder::Kind::Play && c.slot == 13 && c.value == 1;
    })) << "the numb sound loops";

    LevelInfo.electricChance = 0;
    for (int i = 0; i < 2000 && playerState == 1; ++i) Frame();
    EXPECT_EQ(playerState, 0);
    EXPECT_NEAR(PlayerInfo.health, 1.0f, 1e-5f);
    EXPECT_EQ(PlayerInfo.antiStatic, 0.0f) << "0.33 - 0.333 is below 0.01";
    EXPECT_EQ(HelperInfo.state, 0);
}

TEST_F(WhackPlay, WithoutAntiStaticTheShockWearsOffAfterFifteenSeconds) {
    PassNewGamePeriod();
    WalkTo(2.0f);
    LevelInfo.electricChance = 10;
    LevelInfo.moleCount = 1;
    PlayerInfo.antiStatic = 0.0f;
    PlayerInfo.money = 10;  // cannot afford the cure: no low-health lines either way
    for (int i = 0; i < 600 && playerState != 1; ++i) Frame();
    ASSERT_EQ(playerState, 1);
    const uint32_t shocked = whackclock::now;
    LevelInfo.electricChance = 0;
    Frame();
    EXPECT_EQ(needAntiStatic, 1);
    EXPECT_TRUE(Shown("You need to buy"));
    EXPECT_TRUE(Shown("Anti-static power"));
    while (playerState == 1 && whackclock::now - shocked < 20000) Frame();
    EXPECT_EQ(playerState, 0);
    EXPECT_GT(whackclock::now - shocked, 15000u);
    EXPECT_LT(whackclock::now - shocked, 15000u + 3 * kFrameMs);
}

TEST_F(WhackPlay, TheShopBuysOncePerPress) {
    PassNewGamePeriod();
    SetPlayerHeading(180.0f);
    for (int i = 0; i < 100 && Group().playerPos[2] > -0.8f; ++i) {
        moveVelocity[0] = 0.0f;
        moveVelocity[1] = -0.03f;
        Frame();
    }
    moveVelocity[1] = 0.0f;
    Frame();
    ASSERT_EQ(ShopInView, 1);
    EXPECT_FLOAT_EQ(armStretch, -1.76f) << "the pushing hand reaches out";

    PlayerInfo.money = 50;
    PlayerInfo.health = 0.5f;
    ShopInfo.pressedButton = 3;  // the cross sign is on "Food Supply"
    Frame();
    EXPECT_TRUE(Shown("Food to increase health"));
    // A click: the button goes in and out and one item is bought.
    mouseState.buttons[0] = 0x80;
    Frame();
    Frame();
    mouseState.buttons[0] = 0;
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(ShopInfo.state, 0);
    EXPECT_EQ(PlayerInfo.money, 50 - 7);
    EXPECT_FLOAT_EQ(PlayerInfo.health, 0.75f);
    EXPECT_EQ(CountPlays(10), 1);

    // "Not Available" moves and sells nothing.
    ShopInfo.pressedButton = 1;
    mouseState.buttons[0] = 0x80;
    Frame();
    mouseState.buttons[0] = 0;
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(PlayerInfo.money, 43);

    // Held down for a long time, then let go: still one item for one press.
    ShopInfo.pressedButton = 3;
    mouseState.buttons[0] = 0x80;
    for (int i = 0; i < 200; ++i) Frame();
    mouseState.buttons[0] = 0;
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(PlayerInfo.money, 36);
    EXPECT_EQ(CountPlays(10), 2);
}

TEST_F(WhackPlay, TheBombRemovesAThirdAndHidesTheMoles) {
    PassNewGamePeriod();
    MoleActivity = 90;
    PlayerInfo.bombStock = 0.1f;
    BombInfo.Throw(PlayerInfo.bombStock);
    bool sawFlight = false;
    for (int i = 0; i < 400 && BombInfo.state != 4; ++i) {
        Frame();
        sawFlight = sawFlight || Shown("Mole Bomb!");
    }
    EXPECT_TRUE(sawFlight);
    ASSERT_EQ(BombInfo.state, 4);
    Frame();
    EXPECT_EQ(MoleActivity, 60);
    EXPECT_TRUE(Shown("Activity Reduced"));
    EXPECT_TRUE(std::any_of(sounds.calls.begin(), sounds.calls.end(), [](const SoundRecorder::Call& c) {
        return c.kind == SoundRecorder::Kind::Play && c.slot == 9;
    }));
    // During the blast a swing neither hits nor costs.
    MoleInfoMultiPos1.state = 0;
    swingState = 1;
    hammerAngle = -5.0f;
    const float health = PlayerInfo.health;
    Frame();
    EXPECT_EQ(PlayerInfo.health, health);
    EXPECT_NE(MoleInfoMultiPos1.state, 3);
}

struct GameOverCase {
    const char* name;
    uint32_t bites;
    float health;
};

class WhackGameOver : public WhackPlay, public ::testing::WithParamInterface<GameOverCase> {};

TEST_P(WhackGameOver, PointsShowForTenSecondsThenTheHighScoreIsWritten) {
    const GameOverCase c = GetParam();
    GameInfo.highScores[2] = 120;
    PlayerInfo.money = 80;
    MoleInfoEating.tulipsEaten = c.bites;
    PlayerInfo.health = c.health;
    Frame();
    EXPECT_EQ(bgotgameovertime, 1);
    if (c.health < 0.1f) {
        EXPECT_EQ(PlayerInfo.health, 0.0f);
    }
    EXPECT_EQ(GameInfo.gamePoints, 80 + 100 * static_cast<int>(GameInfo.level));
    Frame();
    EXPECT_TRUE(Shown("Game Over"));
    EXPECT_TRUE(Shown("Your Points "));
    EXPECT_TRUE(Shown("You Got Highest Score! "));
    EXPECT_FALSE(std::filesystem::exists(kGameDataPath));

    whackclock::now += 9900;
    Frame();
    EXPECT_EQ(LevelInfo.loadingStep, 0);
    whackclock::now += 200;
    Frame();
    EXPECT_EQ(LevelInfo.loadingStep, 1) << "back to the intro";
    EXPECT_EQ(bgotgameovertime, 0);
    EXPECT_EQ(GameInfo.highScores[2], 180);
    EXPECT_EQ(GameInfo.gamePoints, 0);
    ASSERT_TRUE(std::filesystem::exists(kGameDataPath));
    EXPECT_EQ(std::filesystem::file_size(kGameDataPath), 312u);
}

INSTANTIATE_TEST_SUITE_P(Causes, WhackGameOver,
                         ::testing::Values(GameOverCase{"AllTulipsEaten", 10, 1.0f},
                                           GameOverCase{"HealthBelowATenth", 3, 0.09f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WhackPlay, EveryStageTypeIsPlayedForAWhile) {
    for (int stage = 1; stage <= 10; ++stage) {
        SCOPED_TRACE(stage);
        SetUpBase(stage);
        LevelInfo.stageType = stage;
        LevelInfo.moleCount = 2;
        LevelInfo.secondMoleChance = 10;
        LevelInfo.electricChance = 2;
        MoleActivity = 500;
        MenuState.reflectionOn = stage % 2;
        PlayerInfo.health = 1.0f;
        const float baseX = BaseTwoHoleInfo1.pos[0] + BaseFiveHoleInfo1.pos[0] + BaseFourHoleInfo1.pos[0];
        int popsSeen = 0;
        int lastState = MoleInfoMultiPos1.state;
        while (glGetError() != GL_NO_ERROR) {
        }
        for (int i = 0; i < 300; ++i) {
            whackYaw = 20.0f * std::sin(static_cast<float>(i) * 0.05f);
            hammerAngle = 40.0f;
            swingState = i % 30 == 0 ? 1 : 2;
            ASSERT_EQ(DrawOneScreen(), PassResult::Continue);
            whackclock::now += kFrameMs;
            FrameSpanMs = 11 * kFrameMs;
            if (MoleInfoMultiPos1.state == 0 && lastState == 2) ++popsSeen;
            lastState = MoleInfoMultiPos1.state;
        }
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_GT(popsSeen, 0);
        EXPECT_GE(MoleActivity, 0);
        EXPECT_LE(MoleActivity, 999);
        EXPECT_TRUE(std::isfinite(crossPos[2]));
        if (stage >= 4 && stage != 8) {
            EXPECT_NE(BaseTwoHoleInfo1.pos[0] + BaseFiveHoleInfo1.pos[0] + BaseFourHoleInfo1.pos[0], baseX)
                << "the bases move";
        }
        // Each group keeps its own frame values.
        if (stage >= 4) {
            EXPECT_EQ(GroupOf(WhackVariant::Fixed).gardenTurn, 0.0f);
        }
        if (stage == 3) {
            EXPECT_GT(GroupOf(WhackVariant::Turntable).gardenTurn, 0.0f);
        }
        if (playerState == 1) playerState = 0;
    }
}

}  // namespace
