// The game window with its GL context, its teardown and the window procedure.
#pragma once

#include "platform/glstate.h"
#include "platform/window.h"

bool CreateGameWindow(const char* title, int width, int height, int bits, bool fullScreenFlag);
void KillGLWindow();
// Whether the window waits for the display's refresh (--vsync); off by default.
void SetVsyncRequested(bool vsync);

// The window procedure: one translated message.
void WindowProc(const platform::Message& message);
// Whether the loop draws: the window is neither minimised nor without the
// keyboard focus.
bool WindowWantsFrames();
// While it does not: sleeps until the window system has news (at most a
// quarter second) and hands it to the window procedure.
void WaitForWindowEvent();
// Set by a close message; the main loop ends on it.
extern bool quitMessagePosted;
