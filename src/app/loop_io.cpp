/*
 * Each call tests one unowned channel pointer: with none installed, messages come from the window
 * and pads, frame ends go unreported and pacing stays on.
 */
#include "app/loop_io.h"

#include "app/pad_input.h"

namespace {
LoopChannel* gChannel = nullptr;
}  // namespace

void SetLoopChannel(LoopChannel* channel) { gChannel = channel; }
LoopChannel* CurrentLoopChannel() { return gChannel; }

bool PollLoopMessage(platform::Message& out) {
    return gChannel ? gChannel->PollMessage(out) : LivePollMessage(out);
}

void LoopFrameDone() {
    if (gChannel) gChannel->FrameDone();
}

bool LoopPacedByWallClock() { return !gChannel || gChannel->PacedByWallClock(); }
