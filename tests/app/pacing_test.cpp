#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "app/pacing.h"
#include "core/ticks.h"

namespace {
using std::chrono::milliseconds;
using G = GameMode;
using L = LoadingStep;
using B = BattlePhase;
}  // namespace

// Which pace each screen the dispatch table can pick keeps, by its row.
TEST(FramePacing, PlayKeepsThePlayPaceAndTheWaitingScreensTheMenus) {
    struct Case {
        const char* screen;
        G mode;
        L step;
        B phase;
        FramePace pace;
    };
    const Case cases[] = {
        {"intro, options, help menu and pages", G::Menus, L::None, B::None, FramePace::Menu},
        {"whack play", G::WhackWithBattle, L::None, B::None, FramePace::Play},
        {"whack play without battle", G::WhackNoBattle, L::None, B::None, FramePace::Play},
        {"bet screen and its help page", G::WhackWithBattle, L::None, B::Betting, FramePace::Menu},
        {"Mole Battle", G::WhackWithBattle, L::None, B::Fighting, FramePace::Play},
        {"next-level message", G::WhackWithBattle, L::NextLevel, B::None, FramePace::Menu},
        {"back-to-intro message", G::WhackNoBattle, L::BackToIntro, B::None, FramePace::Menu},
        {"back-to-intro message over the battle", G::WhackWithBattle, L::BackToIntro, B::Fighting, FramePace::Menu},
        {"1-player versus", G::VersusOnePlayer, L::None, B::None, FramePace::Play},
        {"2-player versus", G::VersusTwoPlayers, L::None, B::None, FramePace::Play},
        // The versus games draw their own frames while a step is pending.
        {"1-player versus, level ending", G::VersusOnePlayer, L::NextLevel, B::None, FramePace::Play},
        {"2-player versus, game ending", G::VersusTwoPlayers, L::BackToIntro, B::None, FramePace::Play},
    };
    for (const Case& c : cases) EXPECT_EQ(PaceForScreen(c.mode, c.step, c.phase), c.pace) << c.screen;
}

TEST(FramePacing, PeriodsOfEachPace) {
    using std::chrono::nanoseconds;
    struct Case {
        FramePace pace;
        int32_t playFps;
        PaceClock::duration period;
    };
    const Case cases[] = {
        {FramePace::Play, 60, nanoseconds(16'666'666)},
        {FramePace::Play, 20, milliseconds(50)},
        {FramePace::Play, 1000, milliseconds(1)},
        {FramePace::Play, 0, PaceClock::duration::zero()},  // unpaced play
        {FramePace::Play, kPacedByDisplay, PaceClock::duration::zero()},
        // The menus keep their own pace whatever play's.
        {FramePace::Menu, 0, kCappedFrame},
        {FramePace::Menu, 1000, kCappedFrame},
        {FramePace::Menu, 20, kCappedFrame},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FramePeriod(c.pace, c.playFps), c.period) << static_cast<int>(c.pace) << " at " << c.playFps;
}

TEST(FramePacing, PacedFramesWaitOutTheRestOfTheirPeriod) {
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

// The pacer itself, on a clock the test moves: paced frames that take no
// time wait out the rest of their period each; unpaced frames and
// display-paced swaps never wait; a change of pace starts a fresh count.
namespace pacerclock {
PaceClock::time_point now{};
std::vector<PaceClock::duration> sleeps;
PaceClock::time_point Now() { return now; }
void Sleep(PaceClock::duration d) {
    sleeps.push_back(d);
    now += d;
}
}  // namespace pacerclock

TEST(FramePacing, PacerSleepsOnlyForPacedFramesWithoutDisplayPacing) {
    struct Case {
        const char* name;
        PaceClock::duration period;
        bool swapPaced;
        milliseconds frameTime;  // each frame's own work
        std::vector<PaceClock::duration> sleeps;
    };
    const auto capped = kCappedFrame;
    const auto zero = PaceClock::duration::zero();
    const Case cases[] = {
        // The first frame only sets the mark; each later one waits its rest.
        {"paced, frames of no time", capped, false, milliseconds(0), {capped, capped, capped}},
        {"paced, frames of 10 ms",
         capped,
         false,
         milliseconds(10),
         {capped - milliseconds(10), capped - milliseconds(10), capped - milliseconds(10)}},
        {"paced, frames slower than the period", capped, false, milliseconds(20), {}},
        {"unpaced", zero, false, milliseconds(0), {}},
        {"the swap waits for the display", capped, true, milliseconds(0), {}},
    };
    for (const Case& c : cases) {
        pacerclock::now = PaceClock::time_point{} + std::chrono::hours(1);
        pacerclock::sleeps.clear();
        FramePacer pacer(&pacerclock::Now, &pacerclock::Sleep);
        for (int i = 0; i < 4; ++i) {
            pacerclock::now += c.frameTime;
            pacer.AfterFrame(c.period, c.swapPaced);
        }
        EXPECT_EQ(pacerclock::sleeps, c.sleeps) << c.name;
    }

    // Play at 20 frames a second after the menus: the new period counts from
    // its first frame, not from the menus' last mark.
    pacerclock::sleeps.clear();
    FramePacer pacer(&pacerclock::Now, &pacerclock::Sleep);
    pacer.AfterFrame(capped, false);
    pacerclock::now += milliseconds(5);
    pacer.AfterFrame(capped, false);
    pacerclock::now += milliseconds(100);
    pacer.AfterFrame(milliseconds(50), false);  // a fresh mark, no wait
    pacerclock::now += milliseconds(30);
    pacer.AfterFrame(milliseconds(50), false);
    const std::vector<PaceClock::duration> expected = {capped - milliseconds(5), milliseconds(20)};
    EXPECT_EQ(pacerclock::sleeps, expected);
}
