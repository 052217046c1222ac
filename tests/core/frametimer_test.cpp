#include <gtest/gtest.h>

#include "core/state.h"
#include "core/ticks.h"
#include "support/fake_clock.h"

namespace {
using fixtures::FakeClock;

class FrameTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        FakeClock::Install(0);
        ResetFrameTimer();
    }
    void TearDown() override { FakeClock::Uninstall(); }
};
}  // namespace

TEST_F(FrameTimerTest, MeasuresEveryEleventhCallAndTicksPastThePeriod) {
    FakeClock::Set(0xFFFFFF00u);  // across the 32-bit wrap
    uint32_t fps = 0, span = 8;
    int ticksFired = 0;
    for (int call = 1; call <= 11; ++call) {
        if (FrameTimer(fps, span, 500)) ++ticksFired;
        if (call < 11) {
            EXPECT_EQ(span, 8u) << call;
            FakeClock::Advance(20);
        }
    }
    EXPECT_EQ(span, 200u);  // ten steps of 20 ms, across the wrap
    EXPECT_EQ(fps, 55u);    // 11 frames / 0.2 s
    EXPECT_EQ(ticksFired, 0);

    // Two more measurements push the accumulated span past 500 once.
    for (int round = 0; round < 2; ++round) {
        for (int call = 0; call < 11; ++call) {
            FakeClock::Advance(20);
            if (FrameTimer(fps, span, 500)) ++ticksFired;
        }
    }
    EXPECT_EQ(ticksFired, 1);
}

TEST_F(FrameTimerTest, ZeroElapsedKeepsTheLastRate) {
    FakeClock::Set(1000);
    uint32_t fps = 42, span = 8;
    for (int call = 0; call < 11; ++call) FrameTimer(fps, span, 500);
    EXPECT_EQ(fps, 42u);
    EXPECT_EQ(span, 0u);
}

TEST_F(FrameTimerTest, StoppedClockTimeNeverReachesTheSpanOrTheGame) {
    FakeClock::Set(0xFFFFF000u);  // the stop straddles the 32-bit wrap
    uint32_t fps = 0, span = 8;
    for (int call = 0; call < 6; ++call) {
        FrameTimer(fps, span, 500);
        FakeClock::Advance(20);
    }
    const uint32_t stoppedAt = GetTickCount();
    StopGameClock();
    StopGameClock();  // a second stop changes nothing
    FakeClock::Advance(10000);
    EXPECT_EQ(GetTickCount(), stoppedAt);
    EXPECT_EQ(RealTickCount(), FakeClock::Now());
    StartGameClock();
    EXPECT_EQ(GetTickCount(), stoppedAt) << "the game's clock goes on from where it stood";
    for (int call = 0; call < 5; ++call) {
        FrameTimer(fps, span, 500);
        FakeClock::Advance(20);
    }
    EXPECT_EQ(span, 200u) << "eleven frames of 20 ms, not 10 s more";
    EXPECT_EQ(GetTickCount() - stoppedAt, 100u);

    // A second stop adds to the first; a new source starts afresh.
    StopGameClock();
    FakeClock::Advance(3000);
    StartGameClock();
    EXPECT_EQ(GetTickCount() - stoppedAt, 100u);
    FakeClock::Install(FakeClock::Now());
    EXPECT_FALSE(GameClockStopped());
    EXPECT_EQ(GetTickCount(), FakeClock::Now());
}

TEST_F(FrameTimerTest, FramesNoScreenTimedAreLeftOutOfTheNextSpan) {
    FakeClock::Set(5000);
    uint32_t fps = 0, span = 8;
    // Timed frames of 20 ms, each shown, half-way into a count.
    for (int frame = 0; frame < 16; ++frame) {
        FrameTimer(fps, span, 500);
        FrameShown();
        FakeClock::Advance(20);
    }
    ASSERT_EQ(span, 200u);
    // Five seconds of frames that nothing times (a message, the bet screen).
    for (int frame = 0; frame < 250; ++frame) {
        FrameShown();
        FakeClock::Advance(20);
    }
    // Back in timed play: the old span holds until eleven new frames are
    // measured, counted from the first of them.
    for (int frame = 1; frame <= 11; ++frame) {
        FrameTimer(fps, span, 500);
        EXPECT_EQ(span, 200u) << frame;
        FrameShown();
        FakeClock::Advance(20);
    }
    FrameTimer(fps, span, 500);
    EXPECT_EQ(span, 220u) << "eleven frames of 20 ms";
    EXPECT_EQ(fps, 50u);
}
