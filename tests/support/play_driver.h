// Drives the game as a player and a clock would, nothing else: the tick
// source, the keyboard and mouse snapshots, key messages through the window
// procedure, and main-loop passes (the dispatched screen, then the
// after-frame sequence). Everything the game computes from these (the frame
// span, the frame rate, positions, states, counts) is left to the game.
#pragma once

#include <cstdint>
#include <cstring>

#include "app/input.h"
#include "app/mainloop.h"
#include "app/window.h"
#include "core/state.h"
#include "core/ticks.h"
#include "platform/input.h"
#include "platform/window.h"

namespace play {

struct InputState {
    uint32_t now = 0;
    uint8_t keys[256] = {};    // physical keys, 0x80 while held
    MouseStateRecord mouse{};  // motion gathered since the last poll, buttons
};
inline InputState input;

inline uint32_t Now() { return input.now; }
inline bool Keyboard(uint8_t out[256]) {
    std::memcpy(out, input.keys, 256);
    return true;
}
inline bool Mouse(MouseStateRecord& out) {
    out = input.mouse;
    // Motion is relative: a poll takes what was gathered since the last one.
    input.mouse.x = 0;
    input.mouse.y = 0;
    input.mouse.wheel = 0;
    return true;
}

class Driver {
public:
    // Installs the clock at `startTick` and the input sources.
    void Install(uint32_t startTick, uint32_t stepMs) {
        input = InputState{};
        input.now = startTick;
        step_ = stepMs;
        SetTickSource(&Now);
        SetInputSnapshotSources(&Keyboard, &Mouse);
    }
    void Uninstall() {
        SetTickSource(nullptr);
        SetInputSnapshotSources(nullptr, nullptr);
        input = InputState{};
    }

    // Milliseconds the clock moves per pass: the frame time of the machine
    // being imitated.
    void SetStep(uint32_t ms) { step_ = ms; }
    uint32_t Step() const { return step_; }
    // The step of one pass of a wait that only the game's clock ends (a
    // timer running `ms` from `from`): long frames, a slow machine's, until
    // shortly before the end, then the usual step, so the end is seen at the
    // usual rate with the frame span (eleven frames) settled again. The
    // first pass after `from` keeps the usual step: a game may start its
    // timer only in that pass.
    uint32_t TimerStep(uint32_t from, uint32_t ms) const {
        constexpr uint32_t kLongFrameMs = 250;
        constexpr uint32_t kSettleMs = 1500;
        const uint32_t elapsed = input.now - from;
        return elapsed != 0 && elapsed + kLongFrameMs + kSettleMs < ms ? kLongFrameMs : step_;
    }
    uint32_t Tick() const { return input.now; }
    void Wait(uint32_t ms) { input.now += ms; }

    // A key press or release as the window system reports it (virtual key).
    static void KeyDownMessage(int vk) {
        platform::Message m;
        m.kind = platform::MessageKind::KeyDown;
        m.virtualKey = vk;
        WindowProc(m);
    }
    static void KeyUpMessage(int vk) {
        platform::Message m;
        m.kind = platform::MessageKind::KeyUp;
        m.virtualKey = vk;
        WindowProc(m);
    }
    // A physical key held or released in the polled snapshot.
    static void Hold(int dik, bool held) { input.keys[dik & 0xFF] = held ? 0x80 : 0; }
    static void MoveMouse(int dx, int dy) {
        input.mouse.x += dx;
        input.mouse.y += dy;
    }
    static void MouseButton(int button, bool held) { input.mouse.buttons[button & 3] = held ? 0x80 : 0; }

    // One pass of the main loop that draws: the clock moves by one step, the
    // dispatch table draws one screen, then the after-frame sequence runs.
    // Break when the loop would end.
    PassResult Pass() {
        input.now += step_;
        if (DrawOneScreen() == PassResult::Break) return PassResult::Break;
        AfterFrame();
        return PassResult::Continue;
    }
    // Passes until `ms` of clock time went by or the loop ends; the number
    // of passes run.
    int RunFor(uint32_t ms) {
        const uint32_t end = input.now + ms;
        int n = 0;
        while (static_cast<int32_t>(end - input.now) > 0) {
            ++n;
            if (Pass() == PassResult::Break) break;
        }
        return n;
    }
    // A key held over several frames, as a player presses it.
    void Tap(int vk, int frames = 3) {
        KeyDownMessage(vk);
        for (int i = 0; i < frames; ++i) Pass();
        KeyUpMessage(vk);
        Pass();
    }

private:
    uint32_t step_ = 20;
};

}  // namespace play
