#include "core/state.h"

#include <cstring>

#include "core/ticks.h"

MenuStateRecord MenuState;
uint8_t keyDown[256] = {};
uint8_t keyPressed[256] = {};

void ClearKeyPresses() { std::memset(keyPressed, 0, sizeof keyPressed); }
bool windowActive = true;
uint32_t FrameSpanMs = 8;
uint32_t framesPerSecond = 0;
int32_t windowWidth = 800;
int32_t windowHeight = 600;
bool fullScreen = true;

float armStretch = 0.0f;
bool armAtFar = false;
bool armAtNear = false;
float whackYaw = 0.0f;
int32_t rightButtonHeld = 0;
PlayerState playerState = PlayerState::Playing;
bool seeThroughOn = false;

namespace {
bool gTimerStarted = false;
uint32_t gTimerCount = 0;
uint32_t gTimerLast = 0;
uint32_t gTimerAccum = 0;
bool gTimedThisFrame = false;
// A frame went by that no screen timed (a message, the bet screen, a menu).
bool gUntimedGap = false;
}  // namespace

bool FrameTimer(uint32_t& fps, uint32_t& spanMs, uint32_t periodMs) {
    gTimedThisFrame = true;
    if (!gTimerStarted) {
        gTimerStarted = true;
        gUntimedGap = false;
        gTimerLast = GetTickCount();
        ++gTimerCount;
    } else if (gUntimedGap) {
        // The untimed screens may have shown for seconds: measuring across
        // them would scale the next eleven frames' motion by the whole wait.
        // This frame starts a fresh count; the span keeps its last value.
        gUntimedGap = false;
        gTimerLast = GetTickCount();
        gTimerCount = 0;
    } else {
        ++gTimerCount;
    }
    if (gTimerCount > 10) {
        const uint32_t now = GetTickCount();
        const uint32_t elapsed = now - gTimerLast;
        spanMs = elapsed;
        gTimerAccum += elapsed;
        // Eleven frames within one tick: keep the last rate, never divide by 0.
        if (elapsed > 0) fps = static_cast<uint32_t>(static_cast<double>(gTimerCount) / (elapsed * 0.001));
        gTimerLast = now;
        gTimerCount = 0;
    }
    if (gTimerAccum > periodMs) {
        gTimerAccum = 0;
        return true;
    }
    return false;
}

void FrameShown() {
    if (!gTimedThisFrame) gUntimedGap = true;
    gTimedThisFrame = false;
}

void ResetFrameTimer() {
    gTimedThisFrame = false;
    gUntimedGap = false;
    gTimerStarted = false;
    gTimerCount = 0;
    gTimerLast = 0;
    gTimerAccum = 0;
    FrameSpanMs = 8;
    framesPerSecond = 0;
}
