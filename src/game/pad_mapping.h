// What a game controller's controls mean: the same key messages, held keys
// and mouse values the keyboard and mouse give, so no screen needs to know
// where its input came from.
#pragma once

#include <cstdint>

#include "platform/gamepad.h"
#include "platform/input.h"

// The pad's digital controls. The arrows are the d-pad or the left stick
// pushed past half way; the triggers count past a third of their travel.
enum class PadButton { Up, Down, Left, Right, A, B, Start, Back, LeftTrigger, RightTrigger, Count };
constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);

// Whose pad: the player's, or in two-player play the second pad, which
// steers the mole.
enum class PadSeat { Player, Mole };
// Menus (and the bet screen) take A and B as Return and Escape; play takes
// them as Space (bomb) and X (leave).
enum class PadScreen { Menu, Play };

bool PadButtonHeld(const platform::PadReading& pad, PadButton button);

// The virtual key a press of `button` sends as a key message, 0 for none.
int PadButtonKey(PadButton button, PadSeat seat, PadScreen screen);
// The physical key it holds in the polled keyboard snapshot, 0 for none.
int PadButtonPhysicalKey(PadButton button, PadSeat seat);

// Right stick deflection (-32768..32767) as mouse counts per frame: none
// inside the dead zone, then proportional to the deflection beyond it, up
// to kPadMaxCounts. The game applies the mouse sensitivity to these counts
// as to the mouse's own.
constexpr int kPadMaxCounts = 6;
int PadMouseCounts(int16_t deflection);

// The player's pad as the mouse: right stick motion, right trigger the left
// button (swing), left trigger the right button (guard). Adds to `mouse`.
void AddPadToMouse(const platform::PadReading& pad, MouseStateRecord& mouse);
