/*
 * Checks the game's frame sequencers, blink timer, running average and title slide by moving time
 * forward in exact steps and reading their public fields. The clock-driven tests step time with
 * Advance between calls, so each threshold can be probed one millisecond to either side.
 * ImpactFrames, FpsAverage and TitleSlideInfo are used directly rather than built here, while the
 * other objects are local to a test.
 */
#include <vector>

#include "game/timers.h"
#include "game_fixture.h"

namespace {
using Timers = GameFixture;

TEST_F(Timers, UpdateOnceRunsThroughTheFramesThenStops) {
    struct Case {
        int frames;
        int last;
        int finalFrame;
    };
    // The run ends at the smaller of last and frames - 1: 7 frames with last 3 stop after frame 3,
    // and 3 frames with last 9 stop after frame 2.
    for (const Case c : {Case{7, 6, 6}, Case{3, 9, 2}, Case{7, 3, 3}}) {
        FrameSequencer seq(c.frames, 0);
        seq.Start();
        std::vector<int> shown{seq.frame};
        // The cap of 40 ends the loop even if the sequencer never reaches -1; the comparison below
        // then fails instead of hanging.
        for (int i = 0; i < 40 && seq.frame != -1; ++i) {
            Advance(50);  // exactly 50 ms is not enough for a step
            seq.UpdateOnce(c.last);
            ASSERT_EQ(seq.frame, shown.back()) << "stepped after only 50 ms";
            Advance(1);
            seq.UpdateOnce(c.last);
            shown.push_back(seq.frame);
        }
        std::vector<int> expected;
        for (int f = 0; f <= c.finalFrame; ++f) expected.push_back(f);
        expected.push_back(-1);
        EXPECT_EQ(shown, expected) << c.frames << " frames, last " << c.last;
        EXPECT_EQ(seq.loops, 1);
    }
}

TEST_F(Timers, UpdateLoopingWrapsAndCountsLoopsStopClears) {
    ImpactFrames.Start();
    EXPECT_EQ(ImpactFrames.running, 1);
    std::vector<int> shown;
    for (int i = 0; i < 6; ++i) {
        Advance(51);
        ImpactFrames.UpdateLooping();
        shown.push_back(ImpactFrames.frame);
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1, 2, 0}));
    EXPECT_EQ(ImpactFrames.loops, 2);
    // The elapsed time runs on across steps and wraps: six steps of 51 ms give 306.
    EXPECT_EQ(ImpactFrames.elapsedMs, 6u * 51u);
    ImpactFrames.Stop();
    EXPECT_EQ(ImpactFrames.running, 0);
    EXPECT_EQ(ImpactFrames.frame, -1);
    EXPECT_EQ(ImpactFrames.loops, 0);
}

TEST_F(Timers, BlinkFlipsAfterPeriodPlusOneCall) {
    BlinkTimer t;
    std::vector<uint32_t> flips;
    int last = t.Blink(500);  // stamps
    for (int i = 0; i < 200; ++i) {
        Advance(10);
        const int v = t.Blink(500);
        if (v != last) flips.push_back(fixtures::FakeClock::Now());
        last = v;
    }
    // With the stamp at 0, the 2000 ms of calls hold flips at 510, 1030 and 1550, just enough for
    // two gaps to compare.
    ASSERT_GE(flips.size(), 3u);
    // More than 500 ms after the stamp (510 at this call rate), plus the
    // call that re-stamps: a flip every 520 ms.
    for (size_t i = 1; i < flips.size(); ++i) EXPECT_EQ(flips[i] - flips[i - 1], 520u);
}

TEST_F(Timers, ElapsedFiresOncePerPeriodAndResetRestarts) {
    BlinkTimer t;
    EXPECT_EQ(t.Elapsed(1000), 0);  // stamps
    Advance(1000);
    EXPECT_EQ(t.Elapsed(1000), 0);
    Advance(1);
    EXPECT_EQ(t.Elapsed(1000), 1);
    EXPECT_EQ(t.on, 1);
    EXPECT_EQ(t.Elapsed(1000), 0);  // re-stamps
    EXPECT_EQ(t.on, 0);
    Advance(1001);
    EXPECT_EQ(t.Elapsed(1000), 1);
    t.Reset();
    EXPECT_EQ(t.on, 0);
    // Far more than a period passes, so a stamp surviving Reset would make the next call fire.
    Advance(5000);
    EXPECT_EQ(t.Elapsed(1000), 0);  // a reset timer starts over
}

TEST_F(Timers, RunningAverageTruncatesAndStopsAtWindow) {
    FpsAverage.AddSample(60);
    FpsAverage.AddSample(61);
    // The mean of 60 and 61 is 60.5, cut to 60.
    EXPECT_EQ(FpsAverage.value, 60u);
    FpsAverage.Reset();
    EXPECT_EQ(FpsAverage.value, 0u);
    EXPECT_EQ(FpsAverage.count, 1u);
    // The count restarts at 1, so 29 samples fill the window of 30.
    for (int i = 0; i < 29; ++i) FpsAverage.AddSample(100);
    EXPECT_EQ(FpsAverage.count, 30u);
    FpsAverage.AddSample(0);  // ignored from the window on
    EXPECT_EQ(FpsAverage.value, 100u);
}

TEST_F(Timers, TitleSlidesOutWrapsAndRests) {
    uint32_t span = 1200;
    TitleSlideInfo.active = 1;
    TitleSlideInfo.Update(&span);
    EXPECT_FLOAT_EQ(TitleSlideInfo.x, -0.8f);  // too slow a frame: no move
    span = 1000;
    // Both loops share this budget of 1000 updates, so a slide that never wraps or never rests
    // still ends the test.
    int guard = 0;
    while (TitleSlideInfo.wrapped == 0 && guard++ < 1000) TitleSlideInfo.Update(&span);
    EXPECT_FLOAT_EQ(TitleSlideInfo.x, 4.0f);
    while (TitleSlideInfo.active == 1 && guard++ < 1000) TitleSlideInfo.Update(&span);
    EXPECT_EQ(TitleSlideInfo.active, 0);
    EXPECT_EQ(TitleSlideInfo.wrapped, 0);
    EXPECT_FLOAT_EQ(TitleSlideInfo.x, -0.8f);
    TitleSlideInfo.Update(&span);  // inactive: stays put
    EXPECT_FLOAT_EQ(TitleSlideInfo.x, -0.8f);
}
}  // namespace
