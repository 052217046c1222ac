// Frame pacing. Play frames run free: their motion constants are chosen by
// bands of the measured frame span, so holding them to the display would
// change play. The menus, help pages, bet screen and loading messages have
// no such bands and nothing to gain from more frames than the display
// shows, so without a display-paced swap they sleep to about 60 frames per
// second instead of spinning a core.
#pragma once

#include <chrono>

#include "core/state.h"

enum class FramePace { Free, Capped };

// The pace of the screen the dispatch table picks for this state.
FramePace PaceForScreen(GameMode mode, LoadingStep step, BattlePhase phase);
FramePace PaceForCurrentScreen();

using PaceClock = std::chrono::steady_clock;
inline constexpr PaceClock::duration kCappedFrame = std::chrono::microseconds(16'667);

// One capped frame's wait: until one period after the last capped frame's
// mark, and that becomes the next mark. A frame that already took longer
// waits nothing and starts the count afresh, so a slow frame is not made up
// for by a burst of fast ones.
struct PaceWait {
    PaceClock::duration sleep{};
    PaceClock::time_point mark{};
};
PaceWait CappedFrameWait(PaceClock::time_point lastMark, PaceClock::time_point now, PaceClock::duration period);

class FramePacer {
public:
    // Called once the frame is presented. swapPaced: the swap already waits
    // for the display's refresh.
    void AfterFrame(FramePace pace, bool swapPaced);

private:
    PaceClock::time_point mark_{};
    bool haveMark_ = false;
};
