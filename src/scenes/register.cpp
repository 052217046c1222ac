#include "app/screens.h"

// Each screen joins the table here as it is written; a missing entry draws
// nothing and the main loop goes on.
void RegisterScreens() {}
