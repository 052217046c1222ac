// Game controllers through SDL's controller API and its mapping database,
// attached and detached at any time. The state is read on request; no
// controller events go through the event queue.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// One pad's controls, as the controller API names them. Sticks run from
// -32768 to 32767 (negative left and up), triggers from 0 to 32767.
struct PadReading {
    int16_t leftX = 0, leftY = 0, rightX = 0, rightY = 0;
    int16_t leftTrigger = 0, rightTrigger = 0;
    bool a = false, b = false, back = false, start = false;
    bool dpadUp = false, dpadDown = false, dpadLeft = false, dpadRight = false;
};

struct PadChange {
    bool attached = false;  // false: detached
    int32_t id = 0;         // stays the pad's for as long as it is attached
    std::string name;
};

// Starts the controller subsystem. False when it cannot be started; every
// other call then finds no pads.
bool StartPads();
// Opens newly attached pads and closes detached ones, in the order found;
// returns what changed. Reads the pads' latest state.
std::vector<PadChange> RefreshPads();
// The open pads' ids, in the order they were attached.
std::vector<int32_t> PadIds();
// False when the pad is not (or no longer) attached.
bool ReadPad(int32_t id, PadReading& out);
// A pulse of both motors at `strength` (0..1) for `ms`; nothing where the
// pad has no motors.
void RumblePad(int32_t id, float strength, uint32_t ms);
// Closes every pad and the subsystem.
void StopPads();

}  // namespace platform
