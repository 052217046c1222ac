/*
 * Keeps a list of open SDL game controllers and polls their sticks, triggers and buttons.
 * StartPads has to succeed first; RefreshPads then updates SDL's state, drops detached pads, opens
 * new ones and reports both kinds of change. ReadPad reports the state as SDL last updated it, so
 * a caller refreshes before reading. Pads are addressed by SDL's instance id, not by list
 * position.
 */
#include "platform/gamepad.h"

#include <SDL.h>

#include <algorithm>

namespace platform {
namespace {

// The list owns the controller handle: it is closed when the pad is found detached or in StopPads.
struct OpenPad {
    int32_t id;
    SDL_GameController* controller;
};
std::vector<OpenPad> gPads;
bool gStarted = false;

bool IsOpen(int32_t id) {
    return std::any_of(gPads.begin(), gPads.end(), [id](const OpenPad& p) { return p.id == id; });
}

SDL_GameController* Find(int32_t id) {
    for (const OpenPad& p : gPads)
        if (p.id == id) return p.controller;
    return nullptr;
}

}  // namespace

bool StartPads() {
    if (gStarted) return true;
    // The game draws only while its window has the focus, and then the pad
    // is meant for it; without a window (offscreen) there is no focus to ask.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // A failure leaves gStarted false, so a later call tries again.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    // The state is read once a frame; events would only fill the queue.
    SDL_GameControllerEventState(SDL_IGNORE);
    SDL_JoystickEventState(SDL_IGNORE);
    gStarted = true;
    return true;
}

std::vector<PadChange> RefreshPads() {
    std::vector<PadChange> changes;
    if (!gStarted) return changes;
    // With events ignored, this is what updates the state and finds pads.
    SDL_GameControllerUpdate();
    // Removals come before the search for new pads, so a pad replugged between two calls is
    // reported as gone and then as added.
    for (auto it = gPads.begin(); it != gPads.end();) {
        if (SDL_GameControllerGetAttached(it->controller)) {
            ++it;
            continue;
        }
        const char* name = SDL_GameControllerName(it->controller);
        // The name is stored before the close, as the string belongs to the controller.
        changes.push_back({false, it->id, name ? name : ""});
        SDL_GameControllerClose(it->controller);
        // erase returns the following entry, so the iterator is not advanced as well.
        it = gPads.erase(it);
    }
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (!SDL_IsGameController(i)) continue;
        // The device index i can shift as pads come and go; the instance id does not, so it is
        // what gets compared and stored. A negative id means SDL found no such device.
        const int32_t id = SDL_JoystickGetDeviceInstanceID(i);
        if (id < 0 || IsOpen(id)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        // A pad that fails to open is not listed, so the next refresh tries it again.
        if (!controller) continue;
        gPads.push_back({id, controller});
        const char* name = SDL_GameControllerName(controller);
        changes.push_back({true, id, name ? name : "unnamed controller"});
    }
    return changes;
}

std::vector<int32_t> PadIds() {
    std::vector<int32_t> ids;
    for (const OpenPad& p : gPads) ids.push_back(p.id);
    return ids;
}

bool ReadPad(int32_t id, PadReading& out) {
    // Cleared first, so a failed read does not leave an earlier reading in out.
    out = PadReading{};
    SDL_GameController* c = Find(id);
    // A pad pulled since the last refresh is still listed, hence the second test.
    if (!c || !SDL_GameControllerGetAttached(c)) return false;
    const auto axis = [c](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(c, a); };
    const auto button = [c](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; };
    out.leftX = axis(SDL_CONTROLLER_AXIS_LEFTX);
    out.leftY = axis(SDL_CONTROLLER_AXIS_LEFTY);
    out.rightX = axis(SDL_CONTROLLER_AXIS_RIGHTX);
    out.rightY = axis(SDL_CONTROLLER_AXIS_RIGHTY);
    out.leftTrigger = axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    out.rightTrigger = axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    out.a = button(SDL_CONTROLLER_BUTTON_A);
    out.b = button(SDL_CONTROLLER_BUTTON_B);
    out.back = button(SDL_CONTROLLER_BUTTON_BACK);
    out.start = button(SDL_CONTROLLER_BUTTON_START);
    out.dpadUp = button(SDL_CONTROLLER_BUTTON_DPAD_UP);
    out.dpadDown = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    out.dpadLeft = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    out.dpadRight = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    return true;
}

void RumblePad(int32_t id, float strength, uint32_t ms) {
    SDL_GameController* c = Find(id);
    if (!c) return;
    // Clamping keeps the product within 16 bits: 0.5 gives 32767 and 2.0 gives 65535. Both motors
    // get the same level.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    SDL_GameControllerRumble(c, level, level, ms);
}

// Controllers are closed before their subsystem quits. Without a successful start the list is
// empty and nothing is shut down.
void StopPads() {
    for (const OpenPad& p : gPads) SDL_GameControllerClose(p.controller);
    gPads.clear();
    if (gStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    gStarted = false;
}

}  // namespace platform
