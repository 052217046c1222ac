#include "app/input.h"

#include <cstring>

#include "core/state.h"

namespace {

bool gDirectInput = false;
bool gKeyboard = false;
bool gMouse = false;
KeyboardSnapshotFn gKeyboardSource = nullptr;
MouseSnapshotFn gMouseSource = nullptr;

bool TakeKeyboard(uint8_t out[256]) { return gKeyboardSource ? gKeyboardSource(out) : platform::SnapshotKeyboard(out); }
bool TakeMouse(MouseStateRecord& out) { return gMouseSource ? gMouseSource(out) : platform::SnapshotMouse(out); }

}  // namespace

bool CreateDirectInput() {
    gDirectInput = true;
    return true;
}

bool CreateKeyboardDevice() {
    uint8_t probe[256];
    gKeyboard = gDirectInput && TakeKeyboard(probe);
    return gKeyboard;
}

bool CreateMouseDevice() {
    // The probe also drops any motion gathered before play starts.
    MouseStateRecord probe;
    gMouse = gDirectInput && TakeMouse(probe);
    return gMouse;
}

void PollKeyboard() {
    if (!gKeyboard) {
        std::memset(keyState, 0, sizeof keyState);
        return;
    }
    uint8_t snapshot[256];
    if (TakeKeyboard(snapshot)) std::memcpy(keyState, snapshot, sizeof keyState);
}

void PollMouse() {
    if (!gMouse) {
        mouseState = MouseStateRecord{};
        return;
    }
    MouseStateRecord snapshot;
    if (TakeMouse(snapshot)) mouseState = snapshot;
}

void ReleaseKeyboardDevice() { gKeyboard = false; }
void ReleaseMouseDevice() { gMouse = false; }
void ReleaseDirectInput() { gDirectInput = false; }

void SetInputSnapshotSources(KeyboardSnapshotFn keyboard, MouseSnapshotFn mouse) {
    gKeyboardSource = keyboard;
    gMouseSource = mouse;
}

void ResetInputState() {
    ResetControls();
    ClearKeyPresses();
    gDirectInput = gKeyboard = gMouse = false;
    gKeyboardSource = nullptr;
    gMouseSource = nullptr;
}
