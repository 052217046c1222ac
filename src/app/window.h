// The game window with its GL context, its teardown and the window procedure.
#pragma once

#include "platform/glstate.h"
#include "platform/window.h"

bool CreateGameWindow(const char* title, int width, int height, int bits, bool fullScreenFlag);
void KillGLWindow();
// Whether the window waits for the display's refresh (--vsync); off by default.
void SetVsyncRequested(bool vsync);

// The picture's size for a drawable of `drawable` pixels: in a window the
// drawable's own; full screen the chosen size, drawn into a picture buffer
// that each swap shows scaled to the screen with its shape kept. Without a
// picture buffer (no framebuffer objects) full screen draws at the
// drawable's size and the log says why, once.
platform::ScreenSize FitPictureToScreen(bool full, platform::ScreenSize chosen, platform::ScreenSize drawable);
// The window as made: full screen or not, the size chosen for it and the
// drawable it got. Sets the picture's size, the window-size globals and the
// viewport from them.
void UseDisplay(bool full, platform::ScreenSize chosen, platform::ScreenSize drawable);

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
