// How the desktop knows the game's window: the id that ties it to the
// desktop file (its class) and its icon.
#pragma once

namespace platform {
// The window class; given before the window is made. A class set in the
// environment (SDL_VIDEO_X11_WMCLASS, SDL_VIDEO_WAYLAND_WMCLASS) wins.
void SetDesktopId(const char* id);
// The window's icon from a BMP with alpha; false (and no icon) when the file
// cannot be read or there is no window.
bool SetWindowIcon(const char* bmpFile);
}  // namespace platform
