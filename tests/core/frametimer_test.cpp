#include <gtest/gtest.h>

#include "core/state.h"
#include "core/ticks.h"

namespace {
uint32_t gNow = 0;
uint32_t FakeNow() { return gNow; }

class FrameTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetTickSource(FakeNow);
        ResetFrameTimer();
    }
    void TearDown() override { SetTickSource(nullptr); }
};
}  // namespace

TEST_F(FrameTimerTest, MeasuresEveryEleventhCallAndTicksPastThePeriod) {
    gNow = 0xFFFFFF00u;  // across the 32-bit wrap
    uint32_t fps = 0, span = 8;
    int ticksFired = 0;
    for (int call = 1; call <= 11; ++call) {
        if (FrameTimer(fps, span, 500)) ++ticksFired;
        if (call < 11) {
            EXPECT_EQ(span, 8u) << call;
            gNow += 20;
        }
    }
    EXPECT_EQ(span, 200u);  // ten steps of 20 ms, across the wrap
    EXPECT_EQ(fps, 55u);    // 11 frames / 0.2 s
    EXPECT_EQ(ticksFired, 0);

    // Two more measurements push the accumulated span past 500 once.
    for (int round = 0; round < 2; ++round) {
        for (int call = 0; call < 11; ++call) {
            gNow += 20;
            if (FrameTimer(fps, span, 500)) ++ticksFired;
        }
    }
    EXPECT_EQ(ticksFired, 1);
}

TEST_F(FrameTimerTest, ZeroElapsedKeepsTheLastRate) {
    gNow = 1000;
    uint32_t fps = 42, span = 8;
    for (int call = 0; call < 11; ++call) FrameTimer(fps, span, 500);
    EXPECT_EQ(fps, 42u);
    EXPECT_EQ(span, 0u);
}

TEST_F(FrameTimerTest, StoppedClockTimeNeverReachesTheSpanOrTheGame) {
    gNow = 0xFFFFF000u;  // the stop straddles the 32-bit wrap
    uint32_t fps = 0, span = 8;
    for (int call = 0; call < 6; ++call) {
        FrameTimer(fps, span, 500);
        gNow += 20;
    }
    const uint32_t stoppedAt = GetTickCount();
    StopGameClock();
    StopGameClock();  // a second stop changes nothing
    gNow += 10000;
    EXPECT_EQ(GetTickCount(), stoppedAt);
    EXPECT_EQ(RealTickCount(), gNow);
    StartGameClock();
    EXPECT_EQ(GetTickCount(), stoppedAt) << "the game's clock goes on from where it stood";
    for (int call = 0; call < 5; ++call) {
        FrameTimer(fps, span, 500);
        gNow += 20;
    }
    EXPECT_EQ(span, 200u) << "eleven frames of 20 ms, not 10 s more";
    EXPECT_EQ(GetTickCount() - stoppedAt, 100u);

    // A second stop adds to the first; a new source starts afresh.
    StopGameClock();
    gNow += 3000;
    StartGameClock();
    EXPECT_EQ(GetTickCount() - stoppedAt, 100u);
    SetTickSource(FakeNow);
    EXPECT_FALSE(GameClockStopped());
    EXPECT_EQ(GetTickCount(), gNow);
}

TEST_F(FrameTimerTest, FramesNoScreenTimedAreLeftOutOfTheNextSpan) {
    gNow = 5000;
    uint32_t fps = 0, span = 8;
    // Timed frames of 20 ms, each shown, half-way into a count.
    for (int frame = 0; frame < 16; ++frame) {
        FrameTimer(fps, span, 500);
        FrameShown();
        gNow += 20;
    }
    ASSERT_EQ(span, 200u);
    // Five seconds of frames that nothing times (a message, the bet screen).
    for (int frame = 0; frame < 250; ++frame) {
        FrameShown();
        gNow += 20;
    }
    // Back in timed play: the old span holds until eleven new frames are
    // measured, counted from the first of them.
    for (int frame = 1; frame <= 11; ++frame) {
        FrameTimer(fps, span, 500);
        EXPECT_EQ(span, 200u) << frame;
        FrameShown();
        gNow += 20;
    }
    FrameTimer(fps, span, 500);
    EXPECT_EQ(span, 220u) << "eleven frames of 20 ms";
    EXPECT_EQ(fps, 50u);
}
