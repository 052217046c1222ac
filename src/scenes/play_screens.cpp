#include "app/screens.h"

// The whack scenes, the Mole Battle and the versus scenes join the table here.
void RegisterPlayScreens() {}
