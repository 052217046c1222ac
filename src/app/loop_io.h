// Where the outside world enters the main loop: its window messages, and the
// end of each drawn frame. Normally the window system's messages pass
// straight through; an installed channel (a recording, its replay, a soak
// run) sees or supplies them instead. The clock, the input snapshots and the
// sound device's answers have their own seams (core/ticks.h, app/input.h,
// assets/sound.h), which a channel installs as it needs them.
#pragma once

#include "platform/window.h"

class LoopChannel {
public:
    virtual ~LoopChannel() = default;
    // The loop's next message; false when none is pending and a frame is due.
    virtual bool PollMessage(platform::Message& out) = 0;
    // A frame was drawn and its after-frame sequence has run.
    virtual void FrameDone() {}
    // False when the channel supplies the clock itself: sleeping to pace the
    // menus would then only waste the wall-clock time of a replay.
    virtual bool PacedByWallClock() const { return true; }
};

// nullptr puts the window system back.
void SetLoopChannel(LoopChannel* channel);
LoopChannel* CurrentLoopChannel();

// What the main loop calls.
bool PollLoopMessage(platform::Message& out);
void LoopFrameDone();
bool LoopPacedByWallClock();
