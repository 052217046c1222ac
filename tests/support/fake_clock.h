// The game's millisecond tick source, moved only by the test. Routine and
// scene tests share this one; play::Driver keeps the clock together with the
// input snapshots it drives.
#pragma once

#include <cstdint>

#include "core/ticks.h"

namespace fixtures {

class FakeClock {
public:
    // Installs the clock at `start`. The game's clock starts afresh with it:
    // running, with no stopped time.
    static void Install(uint32_t start) {
        now_ = start;
        SetTickSource(&Now);
    }
    // Back to the real clock.
    static void Uninstall() { SetTickSource(nullptr); }

    static uint32_t Now() { return now_; }
    static void Set(uint32_t ms) { now_ = ms; }
    // Unsigned: a step may cross the 32-bit wrap, as the real clock does.
    static void Advance(uint32_t ms) { now_ += ms; }

private:
    static inline uint32_t now_ = 0;
};

}  // namespace fixtures
