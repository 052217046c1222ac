#include "scenes/register.h"

#include "core/screens.h"

void RegisterMenuScreens();  // menu_screens.cpp
void RegisterPlayScreens();  // play_screens.cpp

// A screen missing from the table draws nothing and the main loop goes on.
void RegisterScreens() {
    RegisterMenuScreens();
    RegisterPlayScreens();
}
