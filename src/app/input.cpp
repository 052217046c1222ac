/*
 * Keeps one flag per input device and copies polled snapshots into the shared keyState and
 * mouseState. A keyboard or mouse counts as present only if CreateDirectInput ran first and a
 * trial read succeeded. Every read goes through TakeKeyboard or TakeMouse, which prefer an
 * installed source over the live platform.
 */
#include "app/input.h"

#include <cstring>

#include "app/pad_input.h"
#include "core/state.h"

namespace {

bool gDirectInput = false;
bool gKeyboard = false;
bool gMouse = false;
KeyboardSnapshotFn gKeyboardSource = nullptr;
MouseSnapshotFn gMouseSource = nullptr;

bool TakeKeyboard(uint8_t out[256]) { return gKeyboardSource ? gKeyboardSource(out) : LiveKeyboard(out); }
bool TakeMouse(MouseStateRecord& out) { return gMouseSource ? gMouseSource(out) : LiveMouse(out); }

}  // namespace

bool CreateDirectInput() {
    gDirectInput = true;
    // The pads are an addition: the game runs the same without them.
    StartPadInput();
    return true;
}

bool CreateKeyboardDevice() {
    uint8_t probe[256];
    // The probe's contents are thrown away; only the success of the read matters.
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
    // Reading into a local first means a failed read cannot leave keyState half overwritten.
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
void ReleaseDirectInput() {
    StopPadInput();
    gDirectInput = false;
}

void SetInputSnapshotSources(KeyboardSnapshotFn keyboard, MouseSnapshotFn mouse) {
    gKeyboardSource = keyboard;
    gMouseSource = mouse;
}

// Also drops the installed snapshot sources, so a test must set them again after a reset.
void ResetInputState() {
    ResetControls();
    ClearKeyPresses();
    gDirectInput = gKeyboard = gMouse = false;
    gKeyboardSource = nullptr;
    gMouseSource = nullptr;
    ResetPadInput();
}
