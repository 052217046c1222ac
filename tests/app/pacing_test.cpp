#include <gtest/gtest.h>

#include <chrono>

#include "app/pacing.h"

namespace {
using std::chrono::milliseconds;
using G = GameMode;
using L = LoadingStep;
using B = BattlePhase;
}  // namespace

// Which screens sleep: every screen the dispatch table can pick, by its row.
TEST(FramePacing, OnlyTheWaitingScreensAreCapped) {
    struct Case {
        const char* screen;
        G mode;
        L step;
        B phase;
        FramePace pace;
    };
    const Case cases[] = {
        {"intro, options, help menu and pages", G::Menus, L::None, B::None, FramePace::Capped},
        {"whack play", G::WhackWithBattle, L::None, B::None, FramePace::Free},
        {"whack play without battle", G::WhackNoBattle, L::None, B::None, FramePace::Free},
        {"bet screen and its help page", G::WhackWithBattle, L::None, B::Betting, FramePace::Capped},
        {"Mole Battle", G::WhackWithBattle, L::None, B::Fighting, FramePace::Free},
        {"next-level message", G::WhackWithBattle, L::NextLevel, B::None, FramePace::Capped},
        {"back-to-intro message", G::WhackNoBattle, L::BackToIntro, B::None, FramePace::Capped},
        {"back-to-intro message over the battle", G::WhackWithBattle, L::BackToIntro, B::Fighting, FramePace::Capped},
        {"1-player versus", G::VersusOnePlayer, L::None, B::None, FramePace::Free},
        {"2-player versus", G::VersusTwoPlayers, L::None, B::None, FramePace::Free},
        // The versus games draw their own frames while a step is pending.
        {"1-player versus, level ending", G::VersusOnePlayer, L::NextLevel, B::None, FramePace::Free},
        {"2-player versus, game ending", G::VersusTwoPlayers, L::BackToIntro, B::None, FramePace::Free},
    };
    for (const Case& c : cases) EXPECT_EQ(PaceForScreen(c.mode, c.step, c.phase), c.pace) << c.screen;
}

TEST(FramePacing, CappedFramesWaitOutTheRestOfTheirPeriod) {
    const PaceClock::time_point t0{};
    const auto period = milliseconds(16);
    struct Case {
        milliseconds now;  // after the last mark
        milliseconds sleep;
        milliseconds mark;
    };
    const Case cases[] = {
        {milliseconds(0), milliseconds(16), milliseconds(16)},  // a frame that took nothing
        {milliseconds(5), milliseconds(11), milliseconds(16)},
        {milliseconds(16), milliseconds(0), milliseconds(16)},  // exactly on time
        // A slow frame waits nothing and restarts the count from now: no
        // burst of short frames to catch up.
        {milliseconds(40), milliseconds(0), milliseconds(40)},
    };
    for (const Case& c : cases) {
        const PaceWait w = CappedFrameWait(t0, t0 + c.now, period);
        EXPECT_EQ(w.sleep, c.sleep) << c.now.count();
        EXPECT_EQ(w.mark, t0 + c.mark) << c.now.count();
    }
}

// The pacer itself, on the real clock: capped frames that take no time come
// out about a period apart; free frames and display-paced swaps never wait.
TEST(FramePacing, PacerSleepsOnlyForCappedFramesWithoutDisplayPacing) {
    const auto run = [](FramePace pace, bool swapPaced) {
        FramePacer pacer;
        const auto start = PaceClock::now();
        for (int i = 0; i < 7; ++i) pacer.AfterFrame(pace, swapPaced);
        return PaceClock::now() - start;
    };
    EXPECT_GE(run(FramePace::Capped, false), 6 * kCappedFrame);
    // Far below the capped run even on a busy machine.
    EXPECT_LT(run(FramePace::Free, false), 3 * kCappedFrame);
    EXPECT_LT(run(FramePace::Capped, true), 3 * kCappedFrame);
}
