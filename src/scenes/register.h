// Fills the screen table (core/screens.h) with the scenes' screens, loading
// steps and key actions. The entry point calls it once before the window opens.
#pragma once

void RegisterScreens();
