// Frame pacing. Play frames are held to a steady pace, 60 a second unless
// the command line chose another: the motion constants are chosen by bands
// of the measured frame span, tuned for about 35 to 110 frames a second, and
// far above that range the same input moves the player less and less. The
// menus, help pages, bet screen and loading messages have no such bands and
// nothing to gain from more frames than a display shows, so they keep about
// 60 a second whatever the play pace. A swap that already waits for the
// display's refresh is never slowed further.
#pragma once

#include <chrono>
#include <cstdint>

#include "core/state.h"

enum class FramePace { Menu, Play };

// Which pace the screen the dispatch table picks for this state keeps.
FramePace PaceForScreen(GameMode mode, LoadingStep step, BattlePhase phase);
FramePace PaceForCurrentScreen();

using PaceClock = std::chrono::steady_clock;
inline constexpr PaceClock::duration kCappedFrame = std::chrono::microseconds(16'667);
// The slowest and fastest play paces a player may choose (0 is none).
inline constexpr int32_t kSlowestPlayPace = 20;
inline constexpr int32_t kFastestPlayPace = 1000;

// One frame's period at this pace; zero when frames are not held back (play
// with a pace of 0, or the display's refresh pacing the swap).
PaceClock::duration FramePeriod(FramePace pace, int32_t playFps);

// One paced frame's wait: until one period after the last frame's mark,
// and that becomes the next mark. A frame that already took longer waits
// nothing and starts the count afresh, so a slow frame is not made up for by
// a burst of fast ones.
struct PaceWait {
    PaceClock::duration sleep{};
    PaceClock::time_point mark{};
};
PaceWait CappedFrameWait(PaceClock::time_point lastMark, PaceClock::time_point now, PaceClock::duration period);

class FramePacer {
public:
    // The clock it reads and the wait it takes: the real ones unless a test
    // gives its own.
    using NowFn = PaceClock::time_point (*)();
    using SleepFn = void (*)(PaceClock::duration);
    static void SleepFor(PaceClock::duration d);
    explicit FramePacer(NowFn now = &PaceClock::now, SleepFn sleep = &SleepFor) : now_(now), sleep_(sleep) {}

    // Called once the frame is presented, with its period (zero: no wait).
    // swapPaced: the swap already waits for the display's refresh.
    void AfterFrame(PaceClock::duration period, bool swapPaced);

private:
    NowFn now_;
    SleepFn sleep_;
    PaceClock::time_point mark_{};
    PaceClock::duration period_{};
    bool haveMark_ = false;
};
