// The intro (main menu), options and help menu screens and their keys.
#pragma once

#include <cstdint>

// Face skin the scenes bind on the mole man's "face" group, from the face
// choice; and the mole kind (chosenFace AND 3).
extern uint32_t moleSkinTexture;
extern int moleKind;

int DrawIntroScreen();
int DrawOptionsScreen();
int DrawHelpMenu();

// Key-down action of the menu screens (acts only while gameMode is Menus).
void MenuKeyDown(int virtualKey);

// The texture shown for a face choice (0..36); 0 for other values.
uint32_t FacePictureForChoice(int choice);
// The hardware advice lines the intro shows now (both null when none).
struct AdviceLines {
    const char* first = nullptr;
    const char* second = nullptr;
    bool threeDfx = false;
};
AdviceLines CurrentHardwareAdvice();
// The slogan the intro shows for a title position and slogan index (null: none).
const char* SloganFor(float titleX, int sloganIndex);
extern int sloganIndex;

// Fills the screen table with the menu, help, bet and loading screens.
void RegisterMenuScreens();
