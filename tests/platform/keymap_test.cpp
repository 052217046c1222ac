#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/window.h"

TEST(KeyMap, KeycodesBecomeVirtualKeys) {
    struct Case {
        SDL_Keycode key;
        int vk;
    };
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
    ASSERT_TRUE(platform::PollMessage(m));
    EXPECT_EQ(m.kind, platform::MessageKind::Close);
    EXPECT_FALSE(platform::PollMessage(m));
    platform::QuitVideo();
    SDL_Quit();
}
