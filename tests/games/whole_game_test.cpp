// Whole games as a player plays them: the game starts as the entry point
// starts it (data file, window, every asset), then only the clock, key
// messages, the input snapshots and the rand seed drive it through the main
// loop's passes. Nothing the game computes is set by the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/mainloop.h"
#include "app/window.h"
#include "support/case_names.h"
#include "support/garden_player.h"
#include "support/scene_fixture.h"
#include "support/whole_game.h"

namespace {

using scenetest::hud::Shown;

// The flat number printed before "Level" at the top of the garden picture,
// or "" when none is.
std::string FrameRateShown() {
    const auto& t = scenetest::hud::texts;
    const auto level = std::find(t.begin(), t.end(), std::string("Level"));
    if (level == t.begin() || level == t.end()) return {};
    const std::string& before = *(level - 1);
    const bool number = before.size() == 3 && std::all_of(before.begin(), before.end(), ::isdigit);
    return number ? before : std::string();
}

// F1 shows the frame rate over the garden, the rate the game really runs at
// (frames a second of the injected clock), and F1 again hides it.
TEST_F(WholeGame, F1ShowsTheRateTheGardenRunsAt) {
    std::srand(3);
    StartFromIntro(2);
    play::GardenPlayer player(driver_);
    driver_.SetStep(16);
    for (int i = 0; i < 120; ++i) player.Frame();
    EXPECT_EQ(FrameRateShown(), "") << "hidden until F1";
    player.Tap(key::F1);
    for (const uint32_t stepMs : {16u, 25u, 40u}) {
        SCOPED_TRACE(testing::Message() << "a frame every " << stepMs << " ms");
        driver_.SetStep(stepMs);
        // The rate is counted over half-second spans: two seconds settle it.
        for (uint32_t t = 0; t < 2000; t += stepMs) player.Frame();
        const std::string shown = FrameRateShown();
        ASSERT_FALSE(shown.empty());
        EXPECT_NEAR(std::stoi(shown), 1000.0 / stepMs, 2.5) << shown;
    }
    player.Tap(key::F1);
    player.Frame();
    EXPECT_EQ(FrameRateShown(), "") << "F1 again hides it";
}

TEST_F(WholeGame, IdleGardenPlayerLosesByTheTulipsSeesThePointsAndIsBackAtTheIntro) {
    StartFromIntro(2);
    // A slow machine: ten frames a second keeps the test short and puts the
    // span in the game's slowest band.
    driver_.SetStep(100);

    const uint32_t start = driver_.Tick();
    uint32_t lastEaten = MoleInfoEating.tulipsEaten;
    std::vector<uint32_t> biteTicks;
    bool walkedOut = false;
    uint32_t gameOverTick = 0;
    while (GameInfo.gameMode == GameMode::WhackNoBattle && driver_.Tick() - start < 30u * 60u * 1000u) {
        scenetest::hud::texts.clear();
        // The eating mole's idle interval and the points' ten seconds are
        // timers that only the clock ends: long frames until shortly before
        // their end.
        if (gameOverTick != 0)
            driver_.SetStep(driver_.TimerStep(gameOverTick, 10000));
        else if (MoleInfoEating.state == EatingMoleState::Idle)
            driver_.SetStep(driver_.TimerStep(MoleInfoEating.idleSinceTick, MoleInfoEating.visitIntervalMs));
        ASSERT_EQ(driver_.Pass(), PassResult::Continue);
        driver_.SetStep(100);
        walkedOut = walkedOut || MoleInfoEating.state == EatingMoleState::WalkingOut;
        if (MoleInfoEating.tulipsEaten > lastEaten) biteTicks.push_back(driver_.Tick());
        lastEaten = MoleInfoEating.tulipsEaten;
        if (gameOverTick == 0 && Shown("Your Points ")) gameOverTick = driver_.Tick();
        if (gameOverTick != 0 && driver_.Tick() - gameOverTick < 9000) {
            EXPECT_TRUE(Shown("Your Points ")) << "the points stay up for ten seconds";
        }
    }
    EXPECT_TRUE(walkedOut) << "the eating mole walks out to the tulips";
    ASSERT_EQ(biteTicks.size(), 10u) << "one tulip per visit until all are gone";
    for (size_t i = 1; i < biteTicks.size(); ++i) EXPECT_GT(biteTicks[i], biteTicks[i - 1]);
    ASSERT_NE(gameOverTick, 0u) << "the game-over points were shown";
    EXPECT_GE(gameOverTick, biteTicks.back());
    EXPECT_EQ(GameInfo.gameMode, GameMode::Menus) << "back at the intro";
    EXPECT_EQ(MenuState.menuScreen, MenuScreen::Intro);
    const uint32_t back = driver_.Tick();
    EXPECT_GE(back - gameOverTick, 10000u);
    EXPECT_LE(back - gameOverTick, 12000u);

    // The intro keeps drawing and a new game can start.
    driver_.RunFor(1000);
    StartFromIntro(2);
    EXPECT_EQ(MoleInfoEating.tulipsEaten, 0u);
}

// What a stretch of garden play did, in game time.
struct GardenPace {
    int pops = 0;             // both moles leaving their holes
    double moleRiseMs = 0;    // the first mole from leaving its hole to the top
    double moleSinkMs = 0;    // ... and from starting to sink until idle
    double swingDegPerS = 0;  // the hammer on its way down
    double eatingBackMs = 0;  // the eating mole from the tulips back into its hole
};

struct PaceCase {
    const char* name;
    uint32_t level;  // the level played
    int stageType;   // which picks the frame routine
};

void PrintTo(const PaceCase& c, std::ostream* os) {
    *os << c.name << " (level " << c.level << ", stage type " << c.stageType << ")";
}

class GardenFramePace : public WholeGame, public ::testing::WithParamInterface<PaceCase> {
protected:
    static constexpr int kWindowMs = 10000;

    // Plays the chosen level at one frame every `stepMs`, clicking once at
    // its start, the player otherwise idle; then waits for the eating mole
    // and times its visit at the same rate.
    GardenPace Play(uint32_t stepMs) {
        std::srand(23);
        StartFromIntro(2);
        // The level is reached by play: the scripted player wins the ones
        // before it, and lets go as it starts.
        driver_.SetStep(20);
        play::GardenPlayer player(driver_);
        for (int i = 0; i < 60000 && !(GameInfo.level == GetParam().level && playerState == PlayerState::Playing &&
                                       LevelInfo.loadingStep == LoadingStep::None);
             ++i)
            player.Frame();
        player.LetGoOfEverything();
        EXPECT_EQ(GameInfo.level, GetParam().level);
        EXPECT_EQ(LevelInfo.stageType, GetParam().stageType);
        // The span is measured over eleven frames at a time, so it has
        // forgotten the old rate within twenty-two.
        driver_.SetStep(stepMs);
        driver_.RunFor(23 * stepMs);

        GardenPace pace;
        const uint32_t start = driver_.Tick();
        MoleState last[2] = {MoleInfoMultiPos1.state, MoleInfoMultiPos2.state};
        uint32_t riseStart = 0, sinkStart = 0;
        double riseSum = 0, sinkSum = 0;
        int rises = 0, sinks = 0;
        uint32_t swingTick = 0;
        float swingAngle = 0.0f;
        while (driver_.Tick() - start < static_cast<uint32_t>(kWindowMs)) {
            scenetest::hud::texts.clear();
            const bool click = driver_.Tick() - start < 3 * stepMs;
            play::Driver::MouseButton(0, click);
            EXPECT_EQ(driver_.Pass(), PassResult::Continue);
            if (swingState == SwingState::Down && hammerAngle >= 0.0f) {
                if (swingTick == 0) {
                    swingTick = driver_.Tick();
                    swingAngle = hammerAngle;
                } else if (driver_.Tick() > swingTick) {
                    pace.swingDegPerS = (swingAngle - hammerAngle) * 1000.0 / (driver_.Tick() - swingTick);
                }
            }
            const MoleState now[2] = {MoleInfoMultiPos1.state, MoleInfoMultiPos2.state};
            for (int m = 0; m < 2; ++m)
                if (last[m] == MoleState::Idle && now[m] == MoleState::Rising) ++pace.pops;
            if (last[0] == MoleState::Idle && now[0] == MoleState::Rising) riseStart = driver_.Tick();
            if (riseStart != 0 && MoleInfoMultiPos1.atTop) {
                riseSum += driver_.Tick() - riseStart;
                ++rises;
                riseStart = 0;
            }
            if (last[0] == MoleState::Rising && now[0] == MoleState::Sinking) sinkStart = driver_.Tick();
            if (sinkStart != 0 && now[0] == MoleState::Idle) {
                sinkSum += driver_.Tick() - sinkStart;
                ++sinks;
                sinkStart = 0;
            }
            last[0] = now[0];
            last[1] = now[1];
        }
        pace.moleRiseMs = rises ? riseSum / rises : 0;
        pace.moleSinkMs = sinks ? sinkSum / sinks : 0;

        // The eating mole's first visit comes after its idle interval,
        // whatever the frame rate: wait for it with long frames (longer
        // still while the interval is far from its end), switch to the rate
        // tried as it starts walking, and time its way back from the tulips,
        // by when the span has long settled.
        driver_.SetStep(50);
        for (int i = 0; i < 2000 && MoleInfoEating.state != EatingMoleState::WalkingOut; ++i) {
            if (MoleInfoEating.state == EatingMoleState::Idle)
                driver_.SetStep(driver_.TimerStep(MoleInfoEating.idleSinceTick, MoleInfoEating.visitIntervalMs));
            driver_.Pass();
            driver_.SetStep(50);
        }
        driver_.SetStep(stepMs);
        for (int i = 0; i < 5000 && MoleInfoEating.state != EatingMoleState::WalkingBack; ++i) driver_.Pass();
        EXPECT_EQ(MoleInfoEating.state, EatingMoleState::WalkingBack) << "it walks out, eats and turns back";
        const uint32_t back = driver_.Tick();
        for (int i = 0; i < 5000 && MoleInfoEating.state != EatingMoleState::Idle; ++i) driver_.Pass();
        pace.eatingBackMs = driver_.Tick() - back;

        // Back to the intro for the next rate.
        play::Driver::MouseButton(0, false);
        driver_.Tap(key::X.vk);
        driver_.RunFor(500);
        EXPECT_EQ(GameInfo.gameMode, GameMode::Menus);
        return pace;
    }
};

TEST_P(GardenFramePace, GameSpeedDoesNotDependOnTheFrameRate) {
    // 20, about 60 and 200 frames a second; the menus before each game draw
    // at yet another rate, as on a real machine.
    const uint32_t steps[3] = {50, 16, 5};
    GardenPace pace[3];
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "one frame every " << steps[i] << " ms");
        driver_.SetStep(8);
        driver_.RunFor(500);
        pace[i] = Play(steps[i]);
        RecordProperty(
            "pace_" + std::to_string(steps[i]),
            testing::PrintToString(std::vector<double>{double(pace[i].pops), pace[i].moleRiseMs, pace[i].moleSinkMs,
                                                       pace[i].swingDegPerS, pace[i].eatingBackMs}));
        EXPECT_GT(pace[i].pops, 5);
        EXPECT_GT(pace[i].moleRiseMs, 0.0);
        EXPECT_GT(pace[i].moleSinkMs, 0.0);
        EXPECT_GT(pace[i].swingDegPerS, 0.0);
    }
    // Motion is scaled by the span, so it takes the same game time at any
    // rate, give or take the frame on which each change is seen (one frame
    // of either run per change). A pop cycle has four changes seen on frame
    // boundaries (pause end, top, up time, idle), which long frames stretch;
    // the count over the window may differ by that plus one.
    const GardenPace& ref = pace[1];
    for (int i : {0, 2}) {
        SCOPED_TRACE(testing::Message() << "one frame every " << steps[i] << " ms against 16 ms");
        const double frame = steps[i] + steps[1];
        EXPECT_NEAR(pace[i].moleRiseMs, ref.moleRiseMs, 2 * frame);
        EXPECT_NEAR(pace[i].moleSinkMs, ref.moleSinkMs, 2 * frame);
        // Its walk also overshoots the turning point by up to a frame's step.
        EXPECT_NEAR(pace[i].eatingBackMs, ref.eatingBackMs, 3 * frame);
        // Which mole draws which pause depends on the order in which their
        // changes are seen, which the frame boundaries decide: the counts
        // are alike, not equal.
        EXPECT_NEAR(pace[i].pops, ref.pops, std::max(3.0, ref.pops / 3.0));
    }
    // The hammer's constants halve on slow machines (a span of 250 ms or
    // more: 20 frames a second), so there it swings at half the speed; the
    // two faster rates swing alike. The span is a whole number of
    // milliseconds over eleven frames, hence the few per cent.
    EXPECT_NEAR(pace[2].swingDegPerS, ref.swingDegPerS, 0.05 * ref.swingDegPerS);
    EXPECT_NEAR(pace[0].swingDegPerS, 0.5 * ref.swingDegPerS, 0.05 * ref.swingDegPerS);
}

INSTANTIATE_TEST_SUITE_P(StageTypes, GardenFramePace,
                         ::testing::Values(PaceCase{"FixedBases", 2, 1}, PaceCase{"Turntable", 3, 3},
                                           PaceCase{"MovingBases", 5, 4}),
                         cases::ByName());

}  // namespace
