/*
 * Translates one controller reading into inputs the game already understands. PadButtonHeld turns
 * sticks and triggers into yes-or-no controls, the two key functions name the key a control stands
 * for in a given seat, and AddPadToMouse folds the right stick and the triggers into the mouse
 * record. Nothing is kept between calls, so telling a new press from a held one is up to the
 * caller.
 */
#include "game/pad_mapping.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/keys.h"

namespace {

constexpr int kStickArrow = 16384;   // half way
constexpr int kTrigger = 32767 / 3;  // a third of the travel
constexpr int kDeadZone = 8000;      // about a quarter: worn sticks rest off centre

}  // namespace

bool PadButtonHeld(const platform::PadReading& pad, PadButton button) {
    switch (button) {
    case PadButton::Up:
        return pad.dpadUp || pad.leftY <= -kStickArrow;
    case PadButton::Down:
        return pad.dpadDown || pad.leftY >= kStickArrow;
    case PadButton::Left:
        return pad.dpadLeft || pad.leftX <= -kStickArrow;
    case PadButton::Right:
        return pad.dpadRight || pad.leftX >= kStickArrow;
    case PadButton::A:
        return pad.a;
    case PadButton::B:
        return pad.b;
    case PadButton::Start:
        return pad.start;
    case PadButton::Back:
        return pad.back;
    case PadButton::LeftTrigger:
        return pad.leftTrigger >= kTrigger;
    case PadButton::RightTrigger:
        return pad.rightTrigger >= kTrigger;
    // Count is the number of controls, not a control, so it is never held.
    case PadButton::Count:
        break;
    }
    return false;
}

int PadButtonKey(PadButton button, PadSeat seat, PadScreen screen) {
    constexpr int kPause = 'P';
    if (seat == PadSeat::Mole) {
        // The mole's keys: H hits, G guards; the moves are held keys only.
        switch (button) {
        case PadButton::A:
        case PadButton::RightTrigger:
            return key::H.vk;
        case PadButton::B:
        case PadButton::LeftTrigger:
            return key::G.vk;
        case PadButton::Start:
            return kPause;
        // Back ends here along with the directions: the second pad cannot send Escape.
        default:
            return 0;
        }
    }
    const bool menu = screen == PadScreen::Menu;
    switch (button) {
    case PadButton::Up:
        return key::Up.vk;
    case PadButton::Down:
        return key::Down.vk;
    case PadButton::Left:
        return key::Left.vk;
    case PadButton::Right:
        return key::Right.vk;
    case PadButton::A:
        return menu ? key::Return.vk : key::Space.vk;
    case PadButton::B:
        return menu ? key::Escape.vk : key::X.vk;
    case PadButton::Start:
        return kPause;
    case PadButton::Back:
        return key::Escape.vk;
    default:
        return 0;  // the triggers are mouse buttons
    }
}

int PadButtonPhysicalKey(PadButton button, PadSeat seat) {
    // The mole faces the player: W takes it away (up the screen), S nearer.
    const bool mole = seat == PadSeat::Mole;
    switch (button) {
    case PadButton::Up:
        return mole ? key::W.dik : key::Up.dik;
    case PadButton::Down:
        return mole ? key::S.dik : key::Down.dik;
    case PadButton::Left:
        return mole ? key::A.dik : key::Left.dik;
    case PadButton::Right:
        return mole ? key::D.dik : key::Right.dik;
    default:
        return 0;
    }
}

int PadMouseCounts(int16_t deflection) {
    // Held as int because the size of -32768 is 32768, which int16_t cannot store.
    const int d = deflection;
    const int size = std::abs(d);
    if (size <= kDeadZone) return 0;
    // There are 24768 steps beyond the dead zone. A deflection of 20384 gives 12384 / 24768 = 0.5
    // and so 3 counts; -32768 gives the full 6, negated at the end.
    const float beyond = static_cast<float>(size - kDeadZone) / static_cast<float>(32768 - kDeadZone);
    // Just past the dead zone already moves by one count.
    const int counts = std::max(1, static_cast<int>(std::lround(beyond * kPadMaxCounts)));
    return d < 0 ? -counts : counts;
}

void AddPadToMouse(const platform::PadReading& pad, MouseStateRecord& mouse) {
    mouse.x += PadMouseCounts(pad.rightX);
    mouse.y += PadMouseCounts(pad.rightY);
    // Buttons are only set here, never cleared, so a press made on the mouse itself survives a
    // released trigger. The caller must pass a record refreshed for the frame, or old trigger
    // presses would stay down.
    if (PadButtonHeld(pad, PadButton::RightTrigger)) mouse.buttons[0] = 0x80;
    if (PadButtonHeld(pad, PadButton::LeftTrigger)) mouse.buttons[1] = 0x80;
}
