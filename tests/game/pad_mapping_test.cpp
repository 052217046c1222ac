// The pad's controls as the keyboard's and the mouse's values: one row per
// control, deflection and place, with what the game then reads.
#include <gtest/gtest.h>

#include <string>

#include "core/keys.h"
#include "game/pad_mapping.h"
#include "support/case_names.h"

namespace {

using platform::PadReading;

// A new value needs a case in Deflect too: the switch has no default, so an unlisted control would
// leave the reading at rest.
enum class Control {
    LeftX,
    LeftY,
    RightX,
    RightY,
    LeftTrigger,
    RightTrigger,
    A,
    B,
    Start,
    Back,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight
};

// Starts from a default PadReading and sets a single field, so whatever is then read comes from
// that one control. Stick and trigger values must fit int16_t (-32768 to 32767); a button counts
// any nonzero value as pressed.
PadReading Deflect(Control c, int value) {
    PadReading r;
    const auto v = static_cast<int16_t>(value);
    switch (c) {
    case Control::LeftX:
        r.leftX = v;
        break;
    case Control::LeftY:
        r.leftY = v;
        break;
    case Control::RightX:
        r.rightX = v;
        break;
    case Control::RightY:
        r.rightY = v;
        break;
    case Control::LeftTrigger:
        r.leftTrigger = v;
        break;
    case Control::RightTrigger:
        r.rightTrigger = v;
        break;
    case Control::A:
        r.a = value != 0;
        break;
    case Control::B:
        r.b = value != 0;
        break;
    case Control::Start:
        r.start = value != 0;
        break;
    case Control::Back:
        r.back = value != 0;
        break;
    case Control::DpadUp:
        r.dpadUp = value != 0;
        break;
    case Control::DpadDown:
        r.dpadDown = value != 0;
        break;
    case Control::DpadLeft:
        r.dpadLeft = value != 0;
        break;
    case Control::DpadRight:
        r.dpadRight = value != 0;
        break;
    }
    return r;
}

// The rows of kCases fill these fields by position, so a field added or moved here changes what
// their values mean.
struct Case {
    const char* name;
    Control control;
    int deflection;
    PadSeat seat;
    PadScreen screen;
    int keyMessage;  // virtual key of the press message, 0 for none
    int heldKey;     // physical key held in the snapshot, 0 for none
    int mouseX, mouseY;
    bool leftButton, rightButton;
};

// What the game sees of one reading: the key messages pressed, the held
// physical keys, the mouse.
struct Seen {
    int keyMessage = 0;
    int heldKey = 0;
    MouseStateRecord mouse;
};

// Asks about each button in turn and gathers the press message, the held key and the mouse change.
// A stick or trigger that acts as a key comes through the same loop, since PadButtonHeld answers
// for it as well.
Seen See(const PadReading& r, PadSeat seat, PadScreen screen) {
    Seen s;
    for (int b = 0; b < kPadButtonCount; ++b) {
        const auto button = static_cast<PadButton>(b);
        if (!PadButtonHeld(r, button)) continue;
        if (const int vk = PadButtonKey(button, seat, screen)) {
            // Without this check a control that sends two messages would go unnoticed, as the
            // later key overwrites the earlier one.
            EXPECT_EQ(s.keyMessage, 0) << "one control, one key";
            s.keyMessage = vk;
        }
        // Takes no screen: the D-pad holds the arrows in menus as in play. Buttons that only send
        // a message give 0 here, so Space leaves heldKey at 0.
        if (const int dik = PadButtonPhysicalKey(button, seat)) s.heldKey = dik;
    }
    // AddPadToMouse is not told the seat, so the caller has to keep the mole's pad away from the
    // mouse.
    if (seat == PadSeat::Player) AddPadToMouse(r, s.mouse);
    return s;
}

constexpr auto P = PadSeat::Player;
constexpr auto M = PadSeat::Mole;
constexpr auto Play = PadScreen::Play;
constexpr auto Menu = PadScreen::Menu;

// Values on either side pin each threshold: -16384 on the left stick gives the arrow and -16383
// does not; 8000 on the right stick gives no count and 8001 gives one. A trigger at 12000 lies
// above a third of 32767 (about 10922), and 10000 below it.
const Case kCases[] = {
    // Left stick: the arrows past half way, held and as messages.
    {"LeftStickRestIsNothing", Control::LeftX, 0, P, Play, 0, 0, 0, 0, false, false},
    {"LeftStickQuarterLeftIsNothing", Control::LeftX, -8000, P, Play, 0, 0, 0, 0, false, false},
    {"LeftStickHalfLeftIsLeftArrow", Control::LeftX, -16384, P, Play, key::Left.vk, key::Left.dik, 0, 0, false, false},
    {"LeftStickFullRightIsRightArrow", Control::LeftX, 32767, P, Play, key::Right.vk, key::Right.dik, 0, 0, false,
     false},
    {"LeftStickJustShortOfHalfUpIsNothing", Control::LeftY, -16383, P, Play, 0, 0, 0, 0, false, false},
    {"LeftStickFullUpIsUpArrow", Control::LeftY, -32768, P, Play, key::Up.vk, key::Up.dik, 0, 0, false, false},
    {"LeftStickDownIsDownArrow", Control::LeftY, 20000, P, Play, key::Down.vk, key::Down.dik, 0, 0, false, false},
    // D-pad: the arrows, in play and in the menus.
    {"DpadUpInMenuIsUpArrow", Control::DpadUp, 1, P, Menu, key::Up.vk, key::Up.dik, 0, 0, false, false},
    {"DpadDownInMenuIsDownArrow", Control::DpadDown, 1, P, Menu, key::Down.vk, key::Down.dik, 0, 0, false, false},
    {"DpadLeftInPlayIsLeftArrow", Control::DpadLeft, 1, P, Play, key::Left.vk, key::Left.dik, 0, 0, false, false},
    {"DpadRightInPlayIsRightArrow", Control::DpadRight, 1, P, Play, key::Right.vk, key::Right.dik, 0, 0, false, false},
    // Right stick: mouse counts proportional past the dead zone; up is
    // forward (negative), as the mouse pushed away.
    {"RightStickInDeadZoneIsStill", Control::RightX, 8000, P, Play, 0, 0, 0, 0, false, false},
    {"RightStickJustPastDeadZoneIsOneCount", Control::RightX, 8001, P, Play, 0, 0, 1, 0, false, false},
    {"RightStickHalfRightIsTwoCounts", Control::RightX, 16384, P, Play, 0, 0, 2, 0, false, false},
    {"RightStickFullRightIsMostCounts", Control::RightX, 32767, P, Play, 0, 0, kPadMaxCounts, 0, false, false},
    {"RightStickFullLeftIsMostCountsLeft", Control::RightX, -32768, P, Play, 0, 0, -kPadMaxCounts, 0, false, false},
    {"RightStickThreeQuartersUpIsForward", Control::RightY, -24576, P, Play, 0, 0, 0, -4, false, false},
    {"RightStickDeadZoneDownIsStill", Control::RightY, -7999, P, Play, 0, 0, 0, 0, false, false},
    // Triggers: the mouse buttons past a third.
    {"RightTriggerPastAThirdSwings", Control::RightTrigger, 12000, P, Play, 0, 0, 0, 0, true, false},
    {"RightTriggerBrushedIsNothing", Control::RightTrigger, 10000, P, Play, 0, 0, 0, 0, false, false},
    {"LeftTriggerFullGuards", Control::LeftTrigger, 32767, P, Play, 0, 0, 0, 0, false, true},
    // Face buttons: keys by place.
    {"AInPlayIsSpace", Control::A, 1, P, Play, key::Space.vk, 0, 0, 0, false, false},
    {"AInMenuIsReturn", Control::A, 1, P, Menu, key::Return.vk, 0, 0, 0, false, false},
    {"BInPlayIsX", Control::B, 1, P, Play, key::X.vk, 0, 0, 0, false, false},
    {"BInMenuIsEscape", Control::B, 1, P, Menu, key::Escape.vk, 0, 0, 0, false, false},
    {"StartIsPause", Control::Start, 1, P, Play, 'P', 0, 0, 0, false, false},
    {"BackIsEscape", Control::Back, 1, P, Play, key::Escape.vk, 0, 0, 0, false, false},
    // The mole's pad: the mole's keys, no mouse, no arrows.
    {"MoleStickUpIsW", Control::LeftY, -32768, M, Play, 0, key::W.dik, 0, 0, false, false},
    {"MoleDpadDownIsS", Control::DpadDown, 1, M, Play, 0, key::S.dik, 0, 0, false, false},
    {"MoleStickLeftIsA", Control::LeftX, -20000, M, Play, 0, key::A.dik, 0, 0, false, false},
    {"MoleDpadRightIsD", Control::DpadRight, 1, M, Play, 0, key::D.dik, 0, 0, false, false},
    {"MoleAHits", Control::A, 1, M, Play, key::H.vk, 0, 0, 0, false, false},
    {"MoleRightTriggerHits", Control::RightTrigger, 32767, M, Play, key::H.vk, 0, 0, 0, false, false},
    {"MoleBGuards", Control::B, 1, M, Play, key::G.vk, 0, 0, 0, false, false},
    {"MoleLeftTriggerGuards", Control::LeftTrigger, 32767, M, Play, key::G.vk, 0, 0, 0, false, false},
    {"MoleRightStickIsNothing", Control::RightX, 32767, M, Play, 0, 0, 0, 0, false, false},
    {"MoleBackIsNothing", Control::Back, 1, M, Play, 0, 0, 0, 0, false, false},
};

class PadMapping : public testing::TestWithParam<Case> {};

// Compares every part of what was seen, not only the one the row is about, so a control that leaks
// into another channel fails: the right trigger must press the left mouse button and still send no
// key.
TEST_P(PadMapping, ControlGivesTheKeyboardAndMouseValue) {
    const Case& c = GetParam();
    const Seen s = See(Deflect(c.control, c.deflection), c.seat, c.screen);
    EXPECT_EQ(s.keyMessage, c.keyMessage);
    EXPECT_EQ(s.heldKey, c.heldKey);
    EXPECT_EQ(s.mouse.x, c.mouseX);
    EXPECT_EQ(s.mouse.y, c.mouseY);
    // Compares the whole byte: held is exactly 0x80, not just nonzero.
    EXPECT_EQ(s.mouse.buttons[0], c.leftButton ? 0x80 : 0);
    EXPECT_EQ(s.mouse.buttons[1], c.rightButton ? 0x80 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, PadMapping, testing::ValuesIn(kCases), cases::ByName{});

// Walks up in steps of 512 from 0 to 32256. As last starts at 0, the counts may neither fall nor
// be negative.
TEST(PadMappingCounts, GrowWithDeflectionAndAreSymmetric) {
    int last = 0;
    for (int d = 0; d <= 32767; d += 512) {
        const int n = PadMouseCounts(static_cast<int16_t>(d));
        EXPECT_GE(n, last) << d;
        // At d = 0 this also forces a count of 0. The loop does not reach -32768, which has no
        // positive int16_t partner; a table row covers it.
        EXPECT_EQ(PadMouseCounts(static_cast<int16_t>(-d)), -n) << d;
        last = n;
    }
    // The last sample is 32256, short of 32767, so the top count must be reached before the
    // stick's end.
    EXPECT_EQ(last, kPadMaxCounts) << "near full deflection";
}

}  // namespace
