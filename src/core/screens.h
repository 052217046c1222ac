// The screen functions, loading steps and key actions the main loop and the
// window procedure call. The scenes register theirs (scenes/register.h) and
// the entry point calls that before the window opens; an empty entry means
// that screen draws nothing.
#pragma once

struct ScreenTable {
    using Screen = int (*)();
    // Message screens of the whack games.
    Screen backToIntroScreen = nullptr;
    Screen nextLevelScreen = nullptr;
    // Menus: intro, options, help menu, help pages 1..4.
    Screen introScreen = nullptr;
    Screen optionsScreen = nullptr;
    Screen helpMenu = nullptr;
    Screen helpPages[4] = {nullptr, nullptr, nullptr, nullptr};
    Screen betScreen = nullptr;
    Screen moleBattle = nullptr;
    Screen whackFixedBases = nullptr;
    Screen whackTurntable = nullptr;
    Screen whackMovingBases = nullptr;
    Screen versusOnePlayer = nullptr;
    Screen versusTwoPlayers = nullptr;

    // Loading steps: the result becomes the new loading step.
    int (*backToIntroStep)() = nullptr;
    int (*nextLevelStep)(int seconds) = nullptr;

    // Key actions run by the window procedure before keyDown is set.
    void (*menuKeyDown)(int virtualKey) = nullptr;
    void (*betKeyDown)(int virtualKey) = nullptr;
};

extern ScreenTable Screens;
