// Screen state and frame timing shared by every subsystem: the values the
// main loop dispatches on, the menu choices and the frame span that scales
// every per-frame motion.
#pragma once

#include <cstdint>

#include "core/keys.h"

struct MenuStateRecord {
    int32_t menuCursor = 0;
    int32_t chosenGameType = 1;   // 1..4
    int32_t chosenFace = 0;       // 0..36
    int32_t helperIsMan = 0;      // 0 woman, 1 man
    int32_t resolutionIndex = 0;  // 0 = 640x480, 1 = 800x600, 2 = 1024x768
    int32_t menuScreen = 0;       // 0 intro, 1 options, 2 help menu, 3..6 help pages
    int32_t reflectionOn = 1;
    int32_t drawFlag2 = 1;        // always 1; read with reflectionOn by the whack scene
    int32_t helperInvisible = 1;
    int32_t quitRequested = 0;
    int32_t maxGameType = 4;
    int32_t maxFace = 36;
};
extern MenuStateRecord MenuState;

// Indexed by virtual-key code (KeyCode::vk); 1 while the key is held (messages).
extern uint8_t keyDown[256];
extern bool windowActive;

// Milliseconds the last eleven frames took, refreshed every eleventh frame.
extern uint32_t FrameSpanMs;
extern uint32_t framesPerSecond;

// Window size in pixels: the drawable size actually obtained.
extern int32_t windowWidth;
extern int32_t windowHeight;
extern bool fullScreen;

// Returns true once each time the accumulated span exceeds periodMs.
bool FrameTimer(uint32_t& fps, uint32_t& spanMs, uint32_t periodMs);
// Clears FrameTimer's shared counter, last tick and accumulator, and puts
// the span and the rate back to their start values (tests).
void ResetFrameTimer();

// Values the after-frame sequence shares with the scenes and input routines.
extern float armStretch;      // offset along the view axis; more negative reaches further
extern bool armAtFar;
extern bool armAtNear;
extern float whackYaw;
extern int32_t rightButtonHeld;
extern int32_t playerState;   // whack scene's player state; 1 = shocked
extern bool seeThroughOn;
