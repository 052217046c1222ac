// Keyboard and mouse devices. Two roads reach the game: window messages fill
// keyDown (virtual keys) and run the one-shot key actions of game/controls.h;
// the snapshots of physical keys and relative mouse motion are polled here
// once per frame, after the frame is shown, into keyState and mouseState.
#pragma once

#include <cstdint>

#include "game/controls.h"
#include "platform/input.h"

// Device set-up, in this order; each returns success. Polling works with
// whatever exists, so callers may ignore the results.
bool CreateDirectInput();
bool CreateKeyboardDevice();
bool CreateMouseDevice();
// Once per frame, keyboard then mouse. A missing device zeroes its snapshot;
// a failed read keeps the last one.
void PollKeyboard();
void PollMouse();
// At shutdown, in this order.
void ReleaseKeyboardDevice();
void ReleaseMouseDevice();
void ReleaseDirectInput();

// Test seam: replaces the platform snapshots (nullptr restores them).
using KeyboardSnapshotFn = bool (*)(uint8_t out[256]);
using MouseSnapshotFn = bool (*)(MouseStateRecord& out);
void SetInputSnapshotSources(KeyboardSnapshotFn keyboard, MouseSnapshotFn mouse);

// Puts the control values, the devices and the seam back to their start.
void ResetInputState();
