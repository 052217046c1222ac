// The whack scene played pass by pass through the main loop, with the keys,
// the mouse and the clock only: a scripted player wins level 1, misses,
// shocks and the rescue, the shop, the bomb, game over, every stage type,
// the spark burst and the lamps, and what X (back to the intro) leaves to
// the next game.
#include "whack_fixture.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include "app/mainloop.h"
#include "scenes/loading_screens.h"
#include "support/case_names.h"

namespace {

// The view (world) matrix of the last whack picture, read when the camera
// is set up.
float gView[16];
void CaptureView(int lastStep) {
    if (lastStep == 4) glGetFloatv(GL_MODELVIEW_MATRIX, gView);
}

// An eye-space point of the last picture carried back into the world frame
// (the view is a rotation and a translation).
Vec3 WorldOf(const Vec3& eye) {
    const float d[3] = {eye[0] - gView[12], eye[1] - gView[13], eye[2] - gView[14]};
    Vec3 w{};
    for (int c = 0; c < 3; ++c)
        w[static_cast<size_t>(c)] = gView[c * 4] * d[0] + gView[c * 4 + 1] * d[1] + gView[c * 4 + 2] * d[2];
    return w;
}

class WhackPlay : public WhackFixture {
protected:
    // The mole the scripted player goes for: the first one that is up and
    // not yet hit, or -1.
    int Target() const {
        for (int m = 0; m < 2; ++m) {
            const MoleInfoMultiPos& mole = WhackMole(m);
            const size_t hole = static_cast<size_t>(moleHole[static_cast<size_t>(m)]);
            if (mole.state == MoleState::Rising && mole.positions[hole][1] > mole.startPositions[hole][1] + 0.1f)
                return m;
        }
        return -1;
    }

    // One frame of the scripted player: back to the place near the holes
    // when a helper scene has moved the view away, aim at the target, hold
    // the button when the cross is near the hole and the hammer is up, let go
    // otherwise.
    void PlayerFrame() {
        play::Driver::Hold(key::Up.dik, playerState == PlayerState::Playing && Group().playerPos[2] < 1.9f);
        const int m = Target();
        bool press = false;
        if (m >= 0 && swingState != SwingState::Down) {
            const float error = AimStep(m);
            press = error < 0.08f && hammerAngle >= 20.0f;
        }
        play::Driver::MouseButton(0, press);
        Frame();
    }

    // Plays until the level is won (the victory pose), at most `frames`.
    int PlayToWin(int frames = 6000) {
        PassNewGamePeriod();
        WalkTo(2.0f);
        int n = 0;
        for (; n < frames && playerState != PlayerState::LevelWon; ++n) PlayerFrame();
        play::Driver::MouseButton(0, false);
        play::Driver::Hold(key::Up.dik, false);
        return n;
    }

    // Jumps to the level after level L: the level number is set as a level
    // select would set it, and the next-level set-up does the rest (the
    // stage type follows the level number).
    static void PlayLevelAfter(uint32_t L) {
        GameInfo.level = L;
        PrepareNextLevel(EffectiveDifficulty());
    }
};

class WhackPlayHard : public WhackPlay {
protected:
    int Difficulty() const override { return 2; }
};

TEST_F(WhackPlay, ScriptedPlayerWinsLevelOneAndTheNextLevelIsSetUp) {
    PassNewGamePeriod();
    ASSERT_EQ(nearView, 1);
    EXPECT_FLOAT_EQ(viewPitch, 20.0f);
    EXPECT_FLOAT_EQ(whackRadii.hit, 0.35f);

    const int frames = PlayToWin();
    ASSERT_EQ(playerState, PlayerState::LevelWon)
        << "activity left " << MoleActivity << " after " << frames << " frames";
    bool sawWin = Shown("You Win!");
    EXPECT_EQ(MoleActivity, 0);
    EXPECT_GT(CountPlays(2), 0) << "centre hits ring the gong";
    const int misses = CountPlays(0);
    EXPECT_LT(misses, CountPlays(1) + CountPlays(2)) << "aimed swings mostly hit";
    EXPECT_NEAR(PlayerInfo.health, 1.0f - 0.01f * static_cast<float>(misses), 1e-4f) << "each miss costs 0.01";

    // Victory pose, then the tally with its running total.
    const int moneyBefore = PlayerInfo.money;
    bool sawTally = false;
    int tallyTotal = 0;
    for (int i = 0; i < 400 && playerState != PlayerState::MedalWalk; ++i) {
        Frame();
        sawWin = sawWin || Shown("You Win!");
        sawTally = sawTally || (playerState == PlayerState::Tally && Shown("You earned $"));
        tallyTotal = std::max(tallyTotal, TallyInfo.total);
        if (playerState == PlayerState::Tally && TallyInfo.fresh == 0) {
            EXPECT_FLOAT_EQ(viewPitch, 10.0f);
        }
    }
    EXPECT_TRUE(sawWin);
    ASSERT_EQ(playerState, PlayerState::MedalWalk) << "the tally ends in the medal walk";
    EXPECT_TRUE(sawTally);
    EXPECT_FLOAT_EQ(viewPitch, 20.0f) << "the tally gives the pitch back";
    EXPECT_EQ(tallyTotal, 25) << "five tulips standing: $5 each";
    EXPECT_GE(PlayerInfo.money, moneyBefore + 25);

    // The helper walks out with the time-bonus medal.
    bool sawMedal = false;
    for (int i = 0; i < 1000 && playerState == PlayerState::MedalWalk; ++i) {
        Frame();
        sawMedal = sawMedal || Shown("Excellent!  Medal Value $");
    }
    EXPECT_TRUE(sawMedal);
    ASSERT_EQ(playerState, PlayerState::LevelDone);
    EXPECT_EQ(LevelInfo.loadingStep, LoadingStep::NextLevel);
    EXPECT_GT(PlayerInfo.money, moneyBefore + 25) << "the time bonus is paid";

    // The main loop shows the next-level message and then sets up level 2.
    const uint32_t ended = driver.Tick();
    for (int i = 0; i < 300 && LevelInfo.loadingStep == LoadingStep::NextLevel; ++i) Frame();
    EXPECT_EQ(LevelInfo.loadingStep, LoadingStep::None);
    EXPECT_GT(driver.Tick() - ended, 2000u);
    EXPECT_EQ(GameInfo.level, 2u);
    EXPECT_EQ(playerState, PlayerState::Playing);
    EXPECT_EQ(MoleActivity, LevelInfo.activityStart);
    Frame();
    EXPECT_TRUE(Shown("Mole Activity:"));
}

TEST_F(WhackPlay, AMissCostsOneHundredthOfHealthOncePerSwing) {
    PassNewGamePeriod();
    // The arm drawn in: the cross sign is nowhere near a hole.
    for (int i = 0; i < 5; ++i) {
        play::Driver::MoveMouse(0, 3);
        Frame();
    }
    ASSERT_FLOAT_EQ(armStretch, 0.1f);
    ASSERT_EQ(swingState, SwingState::Rest) << "the hammer is at rest";
    play::Driver::MouseButton(0, true);  // a click
    Frame();
    play::Driver::MouseButton(0, false);
    int frames = 0;
    for (; frames < 8 && swingState != SwingState::Back; ++frames) Frame();
    EXPECT_EQ(swingState, SwingState::Back);
    EXPECT_NEAR(PlayerInfo.health, 0.99f, 1e-6f);
    EXPECT_EQ(CountPlays(0), 1);
    EXPECT_EQ(CountPlays(1) + CountPlays(2), 0);
    for (int i = 0; i < 10; ++i) Frame();  // the hammer comes back up
    EXPECT_NEAR(PlayerInfo.health, 0.99f, 1e-6f);
    EXPECT_TRUE(Group().hintFlag);
}

// Hard: one mole, two pops in ten electric from the first level.
TEST_F(WhackPlayHard, AnElectricMoleShocksAndTheHelperCures) {
    PassNewGamePeriod();
    WalkTo(2.0f);
    ASSERT_FLOAT_EQ(PlayerInfo.antiStatic, 0.33f) << "a new game's anti-static power";
    int frames = 0;
    for (; frames < 6000 && playerState != PlayerState::Shocked; ++frames) Frame();
    ASSERT_EQ(playerState, PlayerState::Shocked) << "distance " << Group().moleDistance[0];
    EXPECT_NEAR(PlayerInfo.health, 1.0f - 0.34f, 1e-5f);
    EXPECT_EQ(HelperInfo.state, HelperState::CurePickUp) << "the rescue starts";
    EXPECT_EQ(electricMole[0], 1);
    Frame();
    EXPECT_TRUE(std::any_of(sounds.calls.begin(), sounds.calls.end(), [](const SoundRecorder::Call& c) {
        return c.kind == SoundRecorder::Kind::Play && c.slot == 13 && c.value == 1;
    })) << "the numb sound loops";

    for (int i = 0; i < 2000 && playerState == PlayerState::Shocked; ++i) Frame();
    EXPECT_EQ(playerState, PlayerState::Playing);
    EXPECT_NEAR(PlayerInfo.health, 1.0f, 1e-5f);
    EXPECT_EQ(PlayerInfo.antiStatic, 0.0f) << "0.33 - 0.333 is below 0.01";
    EXPECT_EQ(HelperInfo.state, HelperState::Idle);
}

TEST_F(WhackPlayHard, WithoutAntiStaticTheShockWearsOffAfterFifteenSeconds) {
    PassNewGamePeriod();
    WalkTo(2.0f);
    // The first shock uses up the anti-static power of a new game.
    for (int i = 0; i < 6000 && playerState != PlayerState::Shocked; ++i) Frame();
    ASSERT_EQ(playerState, PlayerState::Shocked);
    for (int i = 0; i < 2000 && playerState == PlayerState::Shocked; ++i) Frame();
    ASSERT_EQ(playerState, PlayerState::Playing);
    ASSERT_EQ(PlayerInfo.antiStatic, 0.0f);
    WalkTo(2.0f);  // back from where the rescue scene left the view

    for (int i = 0; i < 6000 && playerState != PlayerState::Shocked; ++i) Frame();
    ASSERT_EQ(playerState, PlayerState::Shocked);
    const uint32_t shocked = driver.Tick();
    Frame();
    EXPECT_EQ(needAntiStatic, 1);
    EXPECT_EQ(HelperInfo.state, HelperState::Idle) << "no helper without anti-static power";
    EXPECT_TRUE(Shown("You need to buy"));
    EXPECT_TRUE(Shown("Anti-static power"));
    while (playerState == PlayerState::Shocked && driver.Tick() - shocked < 20000) TimerFrame(shocked, 15000);
    EXPECT_EQ(playerState, PlayerState::Playing);
    EXPECT_GT(driver.Tick() - shocked, 15000u);
    EXPECT_LT(driver.Tick() - shocked, 15000u + 3 * kFrameMs);
}

TEST_F(WhackPlay, TheShopBuysOncePerPress) {
    PassNewGamePeriod();
    // Turn round with the left arrow key, then walk back to the shop.
    play::Driver::KeyDownMessage(key::Left.vk);
    for (int i = 0; i < 200 && playerHeading >= 0.0f && playerHeading < 170.0f; ++i) Frame();
    play::Driver::KeyUpMessage(key::Left.vk);
    ASSERT_GT(playerHeading, 135.0f);
    play::Driver::Hold(key::Up.dik, true);
    for (int i = 0; i < 100 && Group().playerPos[2] > -0.8f; ++i) Frame();
    play::Driver::Hold(key::Up.dik, false);
    Frame();
    Frame();
    ASSERT_EQ(ShopInView, 1);
    EXPECT_FLOAT_EQ(armStretch, -1.76f) << "the pushing hand reaches out";

    // Small steps until the cross sign is on the button: the reach counts
    // the height too, so only a narrow spot brings a button within it. The
    // steps are those of a fast machine (500 frames a second).
    const auto pointAt = [this](int button) {
        driver.SetStep(2);
        for (int i = 0; i < 3000 && ShopInfo.pressedButton != button; ++i) {
            const Vec3& b = ShopInfo.buttonPos[static_cast<size_t>(button)];
            const float ex = b[0] - crossPos[0];
            const float ez = b[2] - crossPos[2];
            // Facing the shop: a step right moves the picture left, a step
            // forward brings the shop nearer.
            play::Driver::Hold(key::Right.dik, ex > 0.005f);
            play::Driver::Hold(key::Left.dik, ex < -0.005f);
            play::Driver::Hold(key::Up.dik, ez < -0.005f);
            play::Driver::Hold(key::Down.dik, ez > 0.005f);
            Frame();
        }
        for (int key : {key::Right.dik, key::Left.dik, key::Up.dik, key::Down.dik}) play::Driver::Hold(key, false);
        driver.SetStep(kFrameMs);
        Frame();
        return ShopInfo.pressedButton == button;
    };

    ASSERT_EQ(PlayerInfo.money, 50);
    ASSERT_FLOAT_EQ(PlayerInfo.bombStock, 0.1f);
    ASSERT_TRUE(pointAt(0));
    EXPECT_TRUE(Shown("30% of moles will die"));
    // A click: the button goes in and out and one bomb is bought.
    play::Driver::MouseButton(0, true);
    Frame();
    Frame();
    play::Driver::MouseButton(0, false);
    for (int i = 0; i < 100; ++i) Frame();
    EXPECT_EQ(ShopInfo.state, ShopState::Idle);
    EXPECT_EQ(PlayerInfo.money, 50 - 20);
    EXPECT_NEAR(PlayerInfo.bombStock, 0.2f, 1e-6f);
    EXPECT_EQ(CountPlays(10), 1);

    // "Not Available" moves and sells nothing.
    ASSERT_TRUE(pointAt(1));
    play::Driver::MouseButton(0, true);
    Frame();
    play::Driver::MouseButton(0, false);
    bool moved = false;
    for (int i = 0; i < 100; ++i) {
        Frame();
        moved = moved || ShopInfo.pressDepth > 0.0f;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(PlayerInfo.money, 30);

    // Held down for a long time, then let go: still one bomb for one press.
    ASSERT_TRUE(pointAt(0));
    play::Driver::MouseButton(0, true);
    for (int i = 0; i < 200; ++i) Frame();
    play::Driver::MouseButton(0, false);
    for (int i = 0; i < 100; ++i) Frame();
    EXPECT_EQ(PlayerInfo.money, 10);
    EXPECT_NEAR(PlayerInfo.bombStock, 0.3f, 1e-6f);
    EXPECT_EQ(CountPlays(10), 2);
    EXPECT_EQ(PlayerInfo.health, 1.0f) << "presses in the shop are no misses";
}

TEST_F(WhackPlay, TheBombRemovesAThirdAndHidesTheMoles) {
    PassNewGamePeriod();
    ASSERT_FLOAT_EQ(PlayerInfo.bombStock, 0.1f) << "a new game's one bomb";
    Press(key::Space.vk);
    EXPECT_EQ(BombInfo.state, BombState::FirstFlight);
    EXPECT_FLOAT_EQ(PlayerInfo.bombStock, 0.0f);
    bool sawFlight = false;
    for (int i = 0; i < 400 && BombInfo.state != BombState::Blast; ++i) {
        Frame();
        sawFlight = sawFlight || Shown("Mole Bomb!");
    }
    EXPECT_TRUE(sawFlight);
    ASSERT_EQ(BombInfo.state, BombState::Blast);
    const int before = MoleActivity;
    Frame();
    EXPECT_EQ(MoleActivity, before - before / 3);
    EXPECT_TRUE(Shown("Activity Reduced"));
    EXPECT_TRUE(std::any_of(sounds.calls.begin(), sounds.calls.end(), [](const SoundRecorder::Call& c) {
        return c.kind == SoundRecorder::Kind::Play && c.slot == 9;
    }));
    // During the blast a swing neither hits nor costs.
    const float health = PlayerInfo.health;
    const int missSounds = CountPlays(0);
    play::Driver::MouseButton(0, true);
    Frame();
    play::Driver::MouseButton(0, false);
    bool swungDown = false;
    for (int i = 0; i < 8 && swingState != SwingState::Back; ++i) {
        swungDown = swungDown || (swingState == SwingState::Down && hammerAngle < 0.0f);
        Frame();
    }
    EXPECT_TRUE(swungDown);
    EXPECT_EQ(BombInfo.state, BombState::Blast) << "the swing came down during the blast";
    EXPECT_EQ(PlayerInfo.health, health);
    EXPECT_EQ(CountPlays(0), missSounds);
    EXPECT_NE(MoleInfoMultiPos1.state, MoleState::HitSinking);
    EXPECT_NE(MoleInfoMultiPos2.state, MoleState::HitSinking);
}

enum class GameOverCause { AllTulipsEaten, HealthGone };

struct GameOverCase {
    const char* name;
    GameOverCause cause;
};

void PrintTo(const GameOverCase& c, std::ostream* os) {
    *os << c.name
        << (c.cause == GameOverCause::AllTulipsEaten ? " (the eating mole ate the last tulip)"
                                                     : " (the player's health ran out)");
}

class WhackGameOver : public WhackPlay, public ::testing::WithParamInterface<GameOverCase> {
protected:
    // Plays on until the game-over moment is taken, at most `frames`.
    void PlayUntilGameOver(GameOverCause cause, int frames) {
        if (cause == GameOverCause::AllTulipsEaten) {
            // Nobody plays: the eating mole comes out after each idle wait.
            driver.SetStep(100);
            for (int i = 0; i < frames && bgotgameovertime == 0; ++i) Frame();
            driver.SetStep(kFrameMs);
            return;
        }
        // Swing after swing with the arm drawn in: every swing misses.
        play::Driver::MouseButton(0, true);
        for (int i = 0; i < frames && bgotgameovertime == 0; ++i) {
            play::Driver::MoveMouse(0, 3);
            Frame();
        }
        play::Driver::MouseButton(0, false);
    }
};

TEST_P(WhackGameOver, PointsShowForTenSecondsThenTheHighScoreIsWritten) {
    const GameOverCase c = GetParam();
    // The data file of an earlier run holds a high score of 120, read as
    // the start-up reads it.
    SettingsBlock earlier = Settings;
    earlier.highScores[2] = 120;
    ASSERT_TRUE(WriteGameDataFile(earlier, kGameDataPath));
    LoadGameData(GameInfo.highScores);
    ASSERT_EQ(GameInfo.highScores[2], 120);
    const auto written = std::filesystem::last_write_time(kGameDataPath);

    PlayUntilGameOver(c.cause, 5000);
    ASSERT_EQ(bgotgameovertime, 1);
    if (c.cause == GameOverCause::AllTulipsEaten) {
        EXPECT_EQ(MoleInfoEating.tulipsEaten, 10u);
        EXPECT_EQ(PlayerInfo.health, 1.0f);
    } else {
        EXPECT_LT(MoleInfoEating.tulipsEaten, 10u);
        EXPECT_EQ(PlayerInfo.health, 0.0f) << "below a tenth is nothing";
        EXPECT_GT(CountPlays(0), 80);
    }
    EXPECT_EQ(GameInfo.markTick, driver.Tick()) << "the moment is taken in the frame it happens";
    EXPECT_EQ(GameInfo.gamePoints, PlayerInfo.money + 100 * static_cast<int>(GameInfo.level));
    EXPECT_EQ(GameInfo.gamePoints, 150) << "$50 and level 1";
    Frame();
    EXPECT_TRUE(Shown("Game Over"));
    EXPECT_TRUE(Shown("Your Points "));
    EXPECT_TRUE(Shown("You Got Highest Score! "));
    EXPECT_EQ(std::filesystem::last_write_time(kGameDataPath), written);

    // Ten seconds of clock after the moment, the game returns to the intro.
    driver.Wait(GameInfo.markTick + 10000 - kFrameMs - driver.Tick());
    Frame();
    EXPECT_EQ(GameInfo.gameMode, GameMode::WhackNoBattle) << "still at ten seconds";
    Frame();
    EXPECT_EQ(GameInfo.gameMode, GameMode::Menus) << "back to the intro";
    EXPECT_EQ(LevelInfo.loadingStep, LoadingStep::None);
    EXPECT_EQ(bgotgameovertime, 0);
    EXPECT_EQ(GameInfo.highScores[2], 150);
    EXPECT_EQ(GameInfo.gamePoints, 0);
    ASSERT_TRUE(std::filesystem::exists(kGameDataPath));
    EXPECT_EQ(std::filesystem::file_size(kGameDataPath), 312u);
    SettingsBlock stored;
    std::ifstream(kGameDataPath, std::ios::binary).read(reinterpret_cast<char*>(&stored), sizeof stored);
    EXPECT_EQ(stored.highScores[2], 150);
}

INSTANTIATE_TEST_SUITE_P(Causes, WhackGameOver,
                         ::testing::Values(GameOverCase{"AllTulipsEaten", GameOverCause::AllTulipsEaten},
                                           GameOverCase{"HealthGone", GameOverCause::HealthGone}),
                         cases::ByName());

// The level before each stage type: the stage type follows the level number.
constexpr uint32_t kLevelBeforeStage[11] = {0, 0, 6, 2, 4, 12, 14, 16, 10, 8, 18};

TEST_F(WhackPlay, EveryStageTypeIsPlayedForAWhile) {
    for (int stage = 1; stage <= 10; ++stage) {
        SCOPED_TRACE(stage);
        PlayLevelAfter(kLevelBeforeStage[stage]);
        ASSERT_EQ(LevelInfo.stageType, stage);
        MenuState.reflectionOn = stage % 2;
        const float baseX = BaseTwoHoleInfo1.pos[0] + BaseFiveHoleInfo1.pos[0] + BaseFourHoleInfo1.pos[0];
        int popsSeen = 0;
        MoleState lastState = MoleInfoMultiPos1.state;
        while (glGetError() != GL_NO_ERROR) {}
        for (int i = 0; i < 300; ++i) {
            // The hammer sweeps left and right, one swing every 60 frames.
            play::Driver::MoveMouse((i / 15) % 2 == 0 ? 2 : -2, 0);
            play::Driver::MouseButton(0, i % 60 == 0);
            ASSERT_EQ(driver.Pass(), PassResult::Continue);
            if (MoleInfoMultiPos1.state == MoleState::Rising && lastState == MoleState::Idle) ++popsSeen;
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
    }
    EXPECT_EQ(GameInfo.gameMode, GameMode::WhackNoBattle) << "the game went on through all stage types";
}

struct SparkCase {
    const char* name;
    uint32_t levelBefore;
    int stage;
};

void PrintTo(const SparkCase& c, std::ostream* os) {
    *os << c.name << " (stage type " << c.stage << " after level " << c.levelBefore << ")";
}

class WhackSparkBurst : public WhackPlay, public ::testing::WithParamInterface<SparkCase> {
protected:
    int Difficulty() const override { return 0; }  // few electric moles in the way
};

// A hit on a mole that carries the shock charge: the burst starts where the
// mole was drawn, in the frame the burst is drawn in (the world), lowered by
// what the mole has sunk since.
TEST_P(WhackSparkBurst, StartsWhereTheFirstMoleIs) {
    const SparkCase c = GetParam();
    PassNewGamePeriod();
    WalkTo(2.0f);
    PlayLevelAfter(c.levelBefore);
    ASSERT_EQ(LevelInfo.stageType, c.stage);
    ASSERT_GT(LevelInfo.shockCarryChance, 0);
    SetWhackStepObserver(&CaptureView);

    Vec3 drawn{};
    float drawnY = 0.0f;
    for (int i = 0; i < 8000 && SparkBurstInfo.state != SparkBurstState::Started; ++i) {
        PlayerFrame();
        drawn = WorldOf(Group().moleEye[0]);
        drawnY = MoleInfoMultiPos1.positions[static_cast<size_t>(moleHole[0])][1];
    }
    play::Driver::MouseButton(0, false);
    play::Driver::Hold(key::Up.dik, false);
    ASSERT_EQ(SparkBurstInfo.state, SparkBurstState::Started) << "no shock charge was hit";
    EXPECT_EQ(MoleCarry(), Carried::Nothing) << "the burst takes the charge";
    Frame();
    ASSERT_EQ(SparkBurstInfo.state, SparkBurstState::Flying);
    const float sunk = MoleInfoMultiPos1.positions[static_cast<size_t>(moleHole[0])][1] - drawnY;
    const Vec3 expected{drawn[0], drawn[1] + sunk, drawn[2]};
    for (const Vec3& p : SparkBurstInfo.positions) {
        EXPECT_NEAR(p[0], expected[0], 1e-4f);
        EXPECT_NEAR(p[1], expected[1], 1e-4f);
        EXPECT_NEAR(p[2], expected[2], 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(StageTypes, WhackSparkBurst,
                         ::testing::Values(SparkCase{"FixedBases", 20, 1}, SparkCase{"Turntable", 22, 3},
                                           SparkCase{"MovingBases", 24, 4}, SparkCase{"TurningFiveHoleBase", 28, 9}),
                         cases::ByName());

// Whether sphere-map generation was on when each unlit lamp was drawn.
std::vector<bool> gUnlitLampSphereMapped;
void RecordLamp(LampColour, int, bool lit) {
    if (!lit) gUnlitLampSphereMapped.push_back(glIsEnabled(GL_TEXTURE_GEN_S) && glIsEnabled(GL_TEXTURE_GEN_T));
}

TEST_F(WhackPlay, EveryUnlitLampIsSphereMapped) {
    SetLampObserver(&RecordLamp);
    for (int stage : {1, 2, 3}) {
        SCOPED_TRACE(stage);
        PlayLevelAfter(kLevelBeforeStage[stage]);
        ASSERT_EQ(LevelInfo.stageType, stage);
        gUnlitLampSphereMapped.clear();
        Frame();
        ASSERT_GT(gUnlitLampSphereMapped.size(), 2u);
        for (size_t i = 0; i < gUnlitLampSphereMapped.size(); ++i)
            EXPECT_TRUE(gUnlitLampSphereMapped[i]) << "lamp " << i + 1;
    }
}

// X during the new-game overview, then a new game from the intro: the new
// game has its whole overview, in the overview's pitch and radii.
TEST_F(WhackPlay, XDuringTheOverviewLeavesTheNextGameItsWholeOverview) {
    // The overview lasts until the game time (the frame spans the frames
    // ran with) passes 10000.
    const auto overview = [this] {
        uint32_t time = 0, last = 0;
        for (int i = 0; i < 200 && nearView == 0; ++i) {
            last = FrameSpanMs;
            time += last;
            Frame();
            if (i == 0) {
                EXPECT_TRUE(Shown("New Game"));
            }
        }
        EXPECT_EQ(nearView, 1);
        EXPECT_GT(time, 10000u);
        EXPECT_LE(time - last, 10000u);
    };
    {
        SCOPED_TRACE("first game");
        overview();
    }
    ASSERT_EQ(chanceLevel, 4) << "still the new-game period";
    Frame();
    BackToIntro();
    ASSERT_EQ(GameInfo.gameMode, GameMode::Menus);
    EXPECT_FLOAT_EQ(viewPitch, 35.0f);
    EXPECT_FLOAT_EQ(whackRadii.hit, kStartHitRadii.hit);
    EXPECT_FLOAT_EQ(whackRadii.ring1, kStartHitRadii.ring1);
    EXPECT_FLOAT_EQ(whackRadii.ring2, kStartHitRadii.ring2);
    EXPECT_FLOAT_EQ(whackRadii.centre, kStartHitRadii.centre);
    Frame();
    StartFromIntro();
    {
        SCOPED_TRACE("next game");
        overview();
    }
}

// X while the next-level message shows: the next game's first level change
// still shows its message for two seconds.
TEST_F(WhackPlay, XDuringTheNextLevelMessageLeavesTheNextGameItsWholeMessage) {
    PlayToWin();
    ASSERT_EQ(playerState, PlayerState::LevelWon);
    for (int i = 0; i < 1500 && LevelInfo.loadingStep != LoadingStep::NextLevel; ++i) Frame();
    ASSERT_EQ(LevelInfo.loadingStep, LoadingStep::NextLevel);
    Frame();
    ASSERT_EQ(LevelInfo.loadingStep, LoadingStep::NextLevel) << "the message shows";
    BackToIntro();
    ASSERT_EQ(GameInfo.gameMode, GameMode::Menus);
    ASSERT_EQ(GameInfo.level, 0u);
    Frame();
    StartFromIntro();

    PlayToWin();
    ASSERT_EQ(playerState, PlayerState::LevelWon);
    ASSERT_EQ(GameInfo.level, 1u);
    for (int i = 0; i < 1500 && GameInfo.level == 1 && LevelInfo.loadingStep != LoadingStep::NextLevel; ++i) Frame();
    const uint32_t ended = driver.Tick();
    for (int i = 0; i < 300 && LevelInfo.loadingStep == LoadingStep::NextLevel; ++i) Frame();
    EXPECT_EQ(GameInfo.level, 2u);
    EXPECT_GT(driver.Tick() - ended, 2000u);
}

// An electric mole up when X is pressed: the next game starts without its
// hum.
TEST_F(WhackPlayHard, AnElectricMoleOfTheLastGameDoesNotHumInTheNext) {
    for (int i = 0; i < 6000 && !(electricMole[0] == 1 && MoleInfoMultiPos1.state != MoleState::Idle &&
                                  HelperInfo.state == HelperState::Idle);
         ++i)
        Frame();
    ASSERT_EQ(electricMole[0], 1);
    Frame();
    ASSERT_TRUE(sounds.playing[11]) << "it hums";
    BackToIntro();
    ASSERT_EQ(GameInfo.gameMode, GameMode::Menus);
    EXPECT_FALSE(sounds.playing[11]);
    Frame();
    StartFromIntro();
    Frame();
    EXPECT_EQ(MoleInfoMultiPos1.state, MoleState::Idle) << "the new game's mole has not popped";
    EXPECT_EQ(electricMole[0], 0);
    EXPECT_FALSE(sounds.playing[11]);
}

}  // namespace
