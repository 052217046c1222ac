// The per-frame player controls: the polled snapshots of physical keys and
// relative mouse motion (filled by the shell once per frame, after the frame
// is shown) and the window's key messages turn into the values the scenes
// read, every motion scaled by the frame span t (FrameSpanMs as a float, the
// same value for all routines of one pass).
//
// Also used from src/core/state.h: armStretch, armAtFar, armAtNear, whackYaw,
// rightButtonHeld, playerState.
#pragma once

#include <cstdint>

#include "core/state.h"
#include "platform/input.h"

// Polled snapshots; all zero while a device is missing.
extern uint8_t keyState[256];        // by physical key (KeyCode::dik), 0x80 while held
extern MouseStateRecord mouseState;  // motion since the last poll, buttons

// Per-frame input values.
extern float moveVelocity[2];    // x and z displacement for this frame
extern float playerHeading;      // degrees, -180..180
extern float playerHeadingCopy;  // the second copy; always written with playerHeading
extern float hammerAngle;        // degrees; 40 is raised
extern SwingState swingState;
extern int32_t quickSwingCount;  // restarts before the hammer was back up, at most 3
extern int32_t fpsShown;         // 1 while the scenes print the frame rate

// Writes both heading copies.
void SetPlayerHeading(float degrees);

// Every frame, every mode: arrow keys (physical) into moveVelocity, left
// mouse button into the hammer swing.
void PlayerMoveAndHammer(float t);
// 2-player play: S, W, A, D (physical) into the battle mole's move action.
void MolePlayerKeys();

// Any finite heading into -180..180 degrees (a value within one turn of
// that range is moved exactly as before); a non-finite one becomes 0.
float WrapHeading(float h);

enum class TurnDirection { Left, Right };
// Turns playerHeading. The caller runs it when keyDown of that arrow is set
// outside the menus (left first, then right).
void KeyTurn(TurnDirection direction, float t);

// Versus play and the Mole Battle: mouse x turns playerHeading, then mouse y
// stretches the arm between farLimit and 0.1 (before the common arm-stretch
// adjustment of the main loop, which shares the at-far/at-near latches).
void VersusMouseTurn(float t);
void VersusArmStretch(float t, float farLimit = -1.6f);

// Whack play: mouse x turns whackYaw within -25..25. The factor table
// depends on the stage type.
enum class WhackTurnTable { FirstStages /* stageType 1 or 2 */, OtherStages };
void WhackMouseTurn(float t, WhackTurnTable table);

// One-shot play keys of the window procedure, taking a Windows virtual-key
// code. Run PlayKeyDown first on every key-down message (auto-repeats too),
// before keyDown[vk] is set; PlayKeyUp on key-up before keyDown[vk] is
// cleared. Menu and bet-screen keys are handled elsewhere.
//   Space  throw a bomb (whack play, no bomb in flight, stock left)
//   X      back to the intro (when the game is in a state that allows it)
//   H      the battle mole hits;  G  it guards (key up: guard released)
//   F1     frame rate display on/off
// B (see-through) and Escape are read by the main loop (KeySeen: held, or
// pressed since the last frame).
void PlayKeyDown(int vk);
void PlayKeyUp(int vk);

// Puts every value above back to its start.
void ResetControls();

// Lets the game objects reset the swing state and the heading copies.
void InstallInputHooks();
