// The game controllers as the game's input. A press sends the key message
// its key would (taken after the window's own messages, before a frame is
// drawn); what a pad holds is added to the polled keyboard and mouse
// snapshots. The screens only ever see keys and the mouse.
//
// Every pad plays the player, except in two-player play, where the second
// pad attached steers the mole. A pad let go of mid-play pauses the game as
// the window losing the focus does.
#pragma once

#include <cstdint>

#include "platform/input.h"
#include "platform/window.h"

bool StartPadInput();
void StopPadInput();

// The next message of the pads: presses and releases, and a pad detached.
// When none is queued, the pads are read afresh first.
bool PollPadMessage(platform::Message& out);
// What the pads hold, added to a snapshot.
void AddPadsToKeyboard(uint8_t keys[256]);
void AddPadsToMouse(MouseStateRecord& mouse);

// The window system's input with the pads' added: the real thing a
// recording records, so a replay needs no pad.
bool LivePollMessage(platform::Message& out);
bool LiveKeyboard(uint8_t out[256]);
bool LiveMouse(MouseStateRecord& out);

// Puts the presses, the queue and the rumble setting's reader back to their
// start; attached pads stay open.
void ResetPadInput();
