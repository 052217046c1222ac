/*
 * Checks the path from SDL input to the program's own messages: first the keycode to virtual key
 * mapping alone, then events pushed on SDL's queue and read back through PollMessage and
 * WaitMessage. The queue tests start SDL before InitVideo and close in the reverse order. Messages
 * come out in the order of their events, and an event that makes no message is skipped within the
 * poll. A last PollMessage that returns false therefore shows that no extra message was made.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/window.h"

TEST(KeyMap, KeycodesBecomeVirtualKeys) {
    struct Case {
        SDL_Keycode key;
        int vk;
    };
    // SDL letter keycodes are lower-case ASCII, while the virtual keys are upper-case. Passed
    // through unchanged, SDLK_a would be 0x61, which lies in the keypad range 0x60 to 0x69 used
    // further down. Both Enter keys share 0x0D, so later code cannot tell them apart.
    const Case cases[] = {
        {SDLK_LEFT, 0x25},
        {SDLK_UP, 0x26},
        {SDLK_RIGHT, 0x27},
        {SDLK_DOWN, 0x28},
        {SDLK_RETURN, 0x0D},
        {SDLK_KP_ENTER, 0x0D},
        {SDLK_ESCAPE, 0x1B},
        {SDLK_SPACE, 0x20},
        {SDLK_F1, 0x70},
        {SDLK_F12, 0x7B},
        {SDLK_a, 'A'},
        {SDLK_x, 'X'},
        {SDLK_z, 'Z'},
        {SDLK_b, 'B'},
        {SDLK_0, '0'},
        {SDLK_9, '9'},
        {SDLK_KP_0, 0x60},
        {SDLK_KP_9, 0x69},
        // Keys without an entry are dropped, never used as raw indices.
        {SDLK_MENU, 0},
        {SDLK_AUDIONEXT, 0},
        {SDLK_CARET, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::VirtualKeyFromKeycode(c.key), c.vk) << c.key;
}

TEST(KeyMap, EventsBecomeMessagesWithRepeat) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    ASSERT_TRUE(platform::InitVideo());
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_DOWN;
    e.key.repeat = 1;
    // SDL copies the event into its queue, so the same variable can be altered and pushed again.
    SDL_PushEvent(&e);
    e.key.keysym.sym = SDLK_MENU;  // unmapped: consumed and dropped
    SDL_PushEvent(&e);
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);

    platform::Message m;
    ASSERT_TRUE(platform::PollMessage(m));
    EXPECT_EQ(m.kind, platform::MessageKind::KeyDown);
    EXPECT_EQ(m.virtualKey, 0x28);
    EXPECT_TRUE(m.repeat);
    // The unmapped key lies between the two messages. This poll must pass over it and return Close
    // in the same call, since a false here would look like an empty queue.
    ASSERT_TRUE(platform::PollMessage(m));
    EXPECT_EQ(m.kind, platform::MessageKind::Close);
    EXPECT_FALSE(platform::PollMessage(m));
    platform::QuitVideo();
    SDL_Quit();
}

namespace {
// The modifier state is set by hand because pushing an event does not change SDL's own keyboard
// state.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint16 mod, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}
SDL_Event WindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}
}  // namespace

// Alt+Enter switches full screen: the menus must never see that Enter, or
// the intro's first row would start a game, and its release, a repeat while
// still held, and a later plain Enter must come out right.
TEST(KeyMap, AltEnterIsTheFullScreenSwitchNotAKey) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    ASSERT_TRUE(platform::InitVideo());
    // Ten events make six messages. After Alt goes up, the held Enter still repeats with
    // KMOD_NONE, so the modifiers alone cannot show that it belongs to the switch: the press has
    // to be remembered until its release. The keypad Enter with the right Alt covers the other key
    // of each pair.
    SDL_Event events[] = {
        KeyEvent(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT),
        KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT),
        KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, 1),  // auto-repeat: no second switch
        KeyEvent(SDL_KEYUP, SDLK_LALT, KMOD_NONE),
        KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE, 1),  // still held after Alt went up
        KeyEvent(SDL_KEYUP, SDLK_RETURN, KMOD_NONE),
        KeyEvent(SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_RALT),
        KeyEvent(SDL_KEYUP, SDLK_KP_ENTER, KMOD_RALT),
        KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE),
        KeyEvent(SDL_KEYUP, SDLK_RETURN, KMOD_NONE),
    };
    for (SDL_Event& e : events) SDL_PushEvent(&e);

    using K = platform::MessageKind;
    struct Expected {
        K kind;
        int vk;
    };
    const Expected expected[] = {
        {K::KeyDown, 0x12},       {K::ToggleFullScreen, 0}, {K::KeyUp, 0x12},
        {K::ToggleFullScreen, 0}, {K::KeyDown, 0x0D},       {K::KeyUp, 0x0D},
    };
    // One message object is reused for all polls. The switch comes right after a message with key
    // 0x12 and must still report 0, so a key left from the previous message would show.
    platform::Message m;
    for (const Expected& x : expected) {
        ASSERT_TRUE(platform::PollMessage(m));
        EXPECT_EQ(m.kind, x.kind);
        EXPECT_EQ(m.virtualKey, x.vk);
    }
    EXPECT_FALSE(platform::PollMessage(m));
    platform::QuitVideo();
    SDL_Quit();
}

TEST(KeyMap, FocusAndMinimisingBecomeMessages) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    ASSERT_TRUE(platform::InitVideo());
    // Losing and gaining focus enclose minimising and restoring, so the two kinds of message and
    // both values of each flag are seen in turn.
    SDL_Event events[] = {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
                          WindowEvent(SDL_WINDOWEVENT_RESTORED), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)};
    for (SDL_Event& e : events) SDL_PushEvent(&e);
    platform::Message m;
    ASSERT_TRUE(platform::PollMessage(m));
    EXPECT_EQ(m.kind, platform::MessageKind::Focus);
    EXPECT_FALSE(m.focused);
    ASSERT_TRUE(platform::PollMessage(m));
    EXPECT_EQ(m.kind, platform::MessageKind::Activate);
    EXPECT_TRUE(m.minimised);
    ASSERT_TRUE(platform::PollMessage(m));
    EXPECT_EQ(m.kind, platform::MessageKind::Activate);
    EXPECT_FALSE(m.minimised);
    ASSERT_TRUE(platform::PollMessage(m));
    EXPECT_EQ(m.kind, platform::MessageKind::Focus);
    EXPECT_TRUE(m.focused);

    // Waiting hands over a pending message, and gives up when none comes:
    // an event that makes no message (an unmapped key) does not end it.
    SDL_PushEvent(&events[0]);
    // The focus event is already queued, so this should return at once and not use up its limit.
    EXPECT_TRUE(platform::WaitMessage(m, 1000));
    EXPECT_EQ(m.kind, platform::MessageKind::Focus);
    SDL_Event unmapped = KeyEvent(SDL_KEYDOWN, SDLK_MENU, KMOD_NONE);
    SDL_PushEvent(&unmapped);
    // The key event wakes the wait but yields no message, so waiting must go on until the limit
    // runs out and then return false.
    EXPECT_FALSE(platform::WaitMessage(m, 100));
    EXPECT_FALSE(platform::PollMessage(m)) << "the unmapped key was taken and dropped";
    platform::QuitVideo();
    SDL_Quit();
}
