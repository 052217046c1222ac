// Pausing whack play through the main loop's passes: the clock, key and
// window messages and the input snapshots are all the test gives; the pause
// must leave no trace in anything the game computes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/pause.h"
#include "assets/sound.h"
#include "core/ticks.h"
#include "game/controls.h"
#include "game/moles.h"
#include "game/timers.h"
#include "scenes/whack_fixture.h"

namespace {

// Drives a started garden game through frames and checks that the pause stops it and lets it go on
// unchanged. The main check takes named snapshots of the game state and compares them exactly:
// before against after a long pause, and a paused run against a straight one. Two clocks matter
// here: GetTickCount() gives game time, which must stand still, while driver.Tick() goes on and
// measures how long the pause lasts. The other tests pause by losing focus or minimising, end a
// paused game, and try to pause in the menus.
constexpr int kP = 'P';

// Everything of the garden game that moves or waits, by name.
struct GameTrace {
    std::vector<std::pair<std::string, double>> values;
    void Add(const char* name, double v) { values.emplace_back(name, v); }
    // Adds one entry per component, such as "player[2]", so a failure names the axis that moved.
    // The temporary name lives until Add() returns, and by then values holds its own string.
    void AddVec(const char* name, const Vec3& v) {
        for (int i = 0; i < 3; ++i) Add((std::string(name) + "[" + std::to_string(i) + "]").c_str(), v[i]);
    }
};

// GoogleTest calls this when an EXPECT_EQ on two traces fails.
void PrintTo(const GameTrace& t, std::ostream* os) {
    for (const auto& [name, v] : t.values) *os << "\n  " << name << " = " << v;
}

// Compares names and values in order and without tolerance, so a float that drifts in its last bit
// fails too. Both traces must therefore come from the same Trace() code.
bool operator==(const GameTrace& a, const GameTrace& b) { return a.values == b.values; }

class Pause : public WhackFixture {
protected:
    GameTrace Trace() const {
        GameTrace t;
        t.Add("game clock", GetTickCount());
        t.Add("FrameSpanMs", FrameSpanMs);
        t.Add("framesPerSecond", framesPerSecond);
        t.Add("level stepTick", GameInfo.stepTick);
        t.Add("level tenSeconds", GameInfo.tenSeconds);
        t.Add("markTick", GameInfo.markTick);
        t.Add("WaitArmed", GameInfoRecord::WaitArmed);
        t.Add("MoleActivity", MoleActivity);
        t.Add("TopReachedTick", MoleInfoMultiPos::TopReachedTick);
        // Both moles add the same names; only the order tells them apart, the first mole's entries
        // coming first.
        for (const MoleInfoMultiPos* m : {&MoleInfoMultiPos1, &MoleInfoMultiPos2}) {
            t.Add("mole state", static_cast<int>(m->state));
            t.Add("mole atTop", m->atTop);
            t.Add("mole pausing", m->pausing);
            t.Add("mole pauseStartTick", m->pauseStartTick);
            t.Add("mole poseBlend", m->poseBlend);
            for (const Vec3& p : m->positions) t.AddVec("mole position", p);
        }
        t.Add("eating mole state", static_cast<int>(MoleInfoEating.state));
        t.AddVec("eating mole pos", MoleInfoEating.pos);
        t.Add("eating mole idleSinceTick", MoleInfoEating.idleSinceTick);
        t.Add("tulips eaten", MoleInfoEating.tulipsEaten);
        const WhackRoutineState& g = Group();
        t.AddVec("player", g.playerPos);
        t.Add("chanceTimer", g.chanceTimer);
        t.Add("cheerTimer", g.cheerTimer);
        t.Add("gardenTurn", g.gardenTurn);
        t.Add("wobble 0", g.wobble[0]);
        t.Add("turnAngle 0", g.turnAngle[0]);
        t.Add("playerHeading", playerHeading);
        t.Add("hammerAngle", hammerAngle);
        t.Add("swingState", static_cast<int>(swingState));
        t.Add("armStretch", armStretch);
        t.Add("whackYaw", whackYaw);
        t.Add("hit frame", HitFrames.frame);
        t.Add("hit stepTick", HitFrames.stepTick);
        t.Add("blink markTick", BlinkTimer1.markTick);
        t.Add("delay 2 markTick", DelayTimer2.markTick);
        t.Add("FpsAverage", FpsAverage.value);
        t.Add("chanceLevel", chanceLevel);
        // Only the number of calls is compared, which is enough to catch a sound started during
        // the pause.
        t.Add("sound calls", static_cast<double>(sounds.calls.size()));
        return t;
    }

    static void Key(int vk) {
        play::Driver::KeyDownMessage(vk);
        play::Driver::KeyUpMessage(vk);
    }

    // A player swinging at the moles now and then while walking in.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            play::Driver::MouseButton(0, i % 40 < 3);
            play::Driver::Hold(key::Up.dik, i % 100 < 10);
            Frame();
        }
        play::Driver::MouseButton(0, false);
        play::Driver::Hold(key::Up.dik, false);
    }

    // The whole script: play, optionally 10 s paused (with the player
    // pressing keys and moving the mouse meanwhile), play on. What the game
    // holds at the end.
    GameTrace Script(bool pause) {
        PassNewGamePeriod();
        Play(150);
        if (pause) {
            Key(kP);
            Frame();  // the next frame is the paused picture
            EXPECT_TRUE(GamePaused());
            EXPECT_TRUE(Shown("Paused"));
            const GameTrace atPause = Trace();
            const uint32_t gameNow = GetTickCount();
            const uint32_t realStart = driver.Tick();
            Key(key::Space.vk);  // a bomb would fly
            int passes = 0, withoutWord = 0, clockMoved = 0, soundOn = 0;
            // The loop has to run on the driver's clock: the game clock is expected to stand still
            // and would never end it.
            while (driver.Tick() - realStart < 10000) {
                play::Driver::Hold(key::Up.dik, passes % 50 < 25);
                play::Driver::MouseButton(0, passes % 30 < 5);
                // The arguments run from -3 to 3 and from -2 to 2, so each sums to zero over its
                // cycle of 7 or 5 passes.
                play::Driver::MoveMouse(passes % 7 - 3, passes % 5 - 2);
                Frame();
                ++passes;
                // Bad passes are counted and checked once after the loop, so a fault gives one
                // message with a total, not one for every pass. Frame() clears the recorded texts
                // first, so the word must be printed anew in each pass.
                withoutWord += Shown("Paused") ? 0 : 1;
                clockMoved += GetTickCount() != gameNow ? 1 : 0;
                soundOn += CurrentSoundOutput().held ? 0 : 1;
            }
            EXPECT_EQ(withoutWord, 0) << "passes without \"Paused\" of " << passes;
            EXPECT_EQ(clockMoved, 0) << "passes where the game clock had moved, of " << passes;
            EXPECT_EQ(soundOn, 0) << "passes with the sound going on, of " << passes;
            play::Driver::Hold(key::Up.dik, false);
            play::Driver::MouseButton(0, false);
            Frame();  // the last paused pass polls the released input
            EXPECT_EQ(Trace(), atPause) << "nothing moved or waited in 10 s of pause";
            Key(kP);
            EXPECT_FALSE(GamePaused());
            EXPECT_FALSE(CurrentSoundOutput().held);
        } else {
            // Stands for the one frame that follows the pause key in the other run. The traces
            // hold the game clock, so the runs can only match if they cover the same game time.
            Frame();
        }
        Play(300);
        return Trace();
    }
};

TEST_F(Pause, TenPausedSecondsLeaveNoTraceInTheGame) {
    const GameTrace paused = Script(true);
    // The same game again, straight through.
    TearDown();
    // The trace counts recorded sound calls, so the second run must start with an empty recorder.
    // SetUp() then seeds the random numbers with the same value as before, which lets both games
    // unfold alike.
    sounds = SoundRecorder{};
    SetUp();
    const GameTrace straight = Script(false);
    EXPECT_EQ(paused, straight);
}

// Both rounds use the same game, so the second also shows that a resumed game can be paused again.
TEST_F(Pause, FocusLossAndMinimisingPauseAtOnceAndPResumes) {
    PassNewGamePeriod();
    Play(30);
    for (const bool minimise : {false, true}) {
        SCOPED_TRACE(minimise ? "minimised" : "focus lost");
        const uint32_t gameNow = GetTickCount();
        const Vec3 mole = MoleInfoMultiPos1.positions[0];
        platform::Message m;
        m.kind = minimise ? platform::MessageKind::Activate : platform::MessageKind::Focus;
        m.minimised = minimise;
        m.focused = false;
        WindowProc(m);
        EXPECT_TRUE(GamePaused());
        driver.RunFor(5000);
        EXPECT_EQ(GetTickCount(), gameNow) << "the time away never counts";
        EXPECT_EQ(MoleInfoMultiPos1.positions[0], mole);
        if (minimise) {
            EXPECT_FALSE(Shown("Paused")) << "a minimised window draws nothing";
            platform::Message restored;
            restored.kind = platform::MessageKind::Activate;
            WindowProc(restored);
            // The word can only be seen after a new frame, since texts are recorded while drawing.
            Frame();
            EXPECT_TRUE(Shown("Paused"));
            EXPECT_TRUE(GamePaused()) << "coming back does not resume by itself";
        }
        Key(kP);
        Play(20);
        EXPECT_FALSE(GamePaused());
        // For the sum to come out, each of the 20 frames after the key must count one full step,
        // and neither the time away nor the frame drawn after restoring may add to it.
        EXPECT_EQ(GetTickCount() - gameNow, 20 * driver.Step()) << "the clock goes on from where it stood";
    }
}

TEST_F(Pause, EscapeStillEndsAPausedGame) {
    PassNewGamePeriod();
    Key(kP);
    Frame();
    ASSERT_TRUE(GamePaused());
    play::Driver::KeyDownMessage(key::Escape.vk);
    // Calls the driver directly because Frame() drops the pass result, which is what tells that
    // the main loop ends.
    EXPECT_EQ(driver.Pass(), PassResult::Break);
    play::Driver::KeyUpMessage(key::Escape.vk);
}

TEST_F(Pause, MenusAreNeverPaused) {
    BackToIntro();
    ASSERT_EQ(GameInfo.gameMode, GameMode::Menus);
    Key(kP);
    Frame();
    platform::Message lost;
    lost.kind = platform::MessageKind::Focus;
    lost.focused = false;
    WindowProc(lost);
    // Read after both the key and the focus loss, so a clock stopped by either would show a
    // difference of 0 instead of one step.
    const uint32_t before = GetTickCount();
    Frame();
    EXPECT_FALSE(GamePaused());
    EXPECT_FALSE(Shown("Paused"));
    EXPECT_EQ(GetTickCount() - before, driver.Step()) << "the menus' clock runs";
}

}  // namespace
