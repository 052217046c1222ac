// A game controller for in-process tests: SDL's virtual joystick, attached
// as a controller with SDL's default layout for virtual pads (buttons and
// axes in the controller API's own order). The game finds it as it would a
// real pad plugged in; the test only moves its controls.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace play {

class VirtualPad {
public:
    VirtualPad() = default;
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    ~VirtualPad() { Detach(); }

    // Plugs the pad in with every control at rest. False when SDL refused.
    bool Attach(const char* name) {
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
        subsystem_ = true;
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = name;
        desc.userdata = this;
        desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
            auto* pad = static_cast<VirtualPad*>(self);
            if (low != 0 || high != 0) ++pad->rumbles;
            return 0;
        };
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) return false;
        joystick_ = SDL_JoystickOpen(index);
        if (!joystick_) return false;
        id_ = SDL_JoystickInstanceID(joystick_);
        // A trigger's raw axis rests at its low end.
        Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
        Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
        return true;
    }

    // Pulls the pad out.
    void Detach() {
        if (joystick_) {
            SDL_JoystickClose(joystick_);
            joystick_ = nullptr;
            for (int i = 0; i < SDL_NumJoysticks(); ++i)
                if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
        }
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        subsystem_ = false;
    }

    void Button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
    // Sticks -32768..32767; triggers 0 (rest) .. 32767 (full), as the
    // controller API reports them.
    void Axis(SDL_GameControllerAxis a, int value) {
        if (a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) value = value * 2 - 32768;
        SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(value));
    }

    // Every control let go of: sticks centred, triggers and buttons up.
    void Rest() {
        for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) Axis(static_cast<SDL_GameControllerAxis>(a), 0);
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) Button(static_cast<SDL_GameControllerButton>(b), false);
    }

    int rumbles = 0;  // pulses the game asked for

private:
    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID id_ = -1;
    bool subsystem_ = false;
};

}  // namespace play
