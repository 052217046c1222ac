// Per-frame keyboard and mouse snapshots taken from the window system.
// Keys are numbered by the game's own physical-key (scan code) numbering.
#pragma once

#include <cstdint>

#include "core/keys.h"

struct MouseStateRecord {
    int32_t x = 0;                      // positive to the right
    int32_t y = 0;                      // negative when pushed forward
    int32_t wheel = 0;                  // unused
    uint8_t buttons[4] = {0, 0, 0, 0};  // top bit set while held; 0 left, 1 right
};

namespace platform {
// Fills out[256] by physical key, 0x80 while held. False when no keyboard.
bool SnapshotKeyboard(uint8_t out[256]);
// Relative motion since the last call and the buttons. False when no mouse.
bool SnapshotMouse(MouseStateRecord& out);
}  // namespace platform
