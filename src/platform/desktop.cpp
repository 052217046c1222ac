#include "platform/desktop.h"

#include <SDL.h>

#include <cstdlib>

namespace platform {

void SetDesktopId(const char* id) {
    // SDL reads these from the environment when its video starts.
    setenv("SDL_VIDEO_X11_WMCLASS", id, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", id, 0);
}

bool SetWindowIcon(const char* bmpFile) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window) return false;
    SDL_Surface* icon = SDL_LoadBMP(bmpFile);
    if (!icon) return false;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
    return true;
}

}  // namespace platform
