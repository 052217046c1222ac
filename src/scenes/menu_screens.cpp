#include "app/screens.h"

// Intro, options, help, bet and loading screens join the table here.
void RegisterMenuScreens() {}
