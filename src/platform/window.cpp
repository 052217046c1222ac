#include "platform/window.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace platform {
namespace {

SDL_Window* gWindow = nullptr;
SDL_GLContext gContext = nullptr;
bool gVideoUp = false;

// Without a request the loop runs free: the motion constants are chosen by
// bands of the measured frame span, so a display-paced loop would change
// play. On request: adaptive vsync where offered, else plain vsync.
void ChooseSwapInterval(bool vsync) {
    if (!vsync) {
        SDL_GL_SetSwapInterval(0);
        return;
    }
    if (SDL_GL_SetSwapInterval(-1) == 0) return;
    if (SDL_GL_SetSwapInterval(1) == 0) return;
    SDL_GL_SetSwapInterval(0);
}

void RequestFramebuffer(int colourBits) {
    // Linux cannot switch a mode's colour depth; "16 bits" is a request on
    // the framebuffer: 5-6-5 colour, 16-bit depth, nothing else.
    const int red = colourBits >= 24 ? 8 : 5;
    const int green = colourBits >= 24 ? 8 : 6;
    const int blue = colourBits >= 24 ? 8 : 5;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_RED_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_GREEN_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_BLUE_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

// A real mode switch only when the display offers the exact size; otherwise
// the window covers the desktop and the game draws at the size it gets
// (switching to a "closest" mode leaves the drawable and the window apart
// on some X servers).
Uint32 FullScreenFlag(int width, int height) {
    const int modes = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < modes; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) == 0 && mode.w == width && mode.h == height) return SDL_WINDOW_FULLSCREEN;
    }
    return SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void RestoreAtExit() { RestoreDisplay(); }

void CrashHandler(int sig) {
    RestoreDisplay();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

}  // namespace

bool InitVideo() {
    if (gVideoUp) return true;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
    // The game reads relative motion; never warp the pointer to emulate it.
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_MODE_WARP, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    gVideoUp = true;
    return true;
}

const char* VideoDriverName() { return gVideoUp ? SDL_GetCurrentVideoDriver() : nullptr; }

const char* LastError() { return SDL_GetError(); }

WindowResult CreateGameWindowAndContext(const WindowRequest& request, int& drawableWidth, int& drawableHeight) {
    if (!InitVideo()) return WindowResult::VideoInitFailed;
    if (request.fullScreen) {
        SDL_DisplayMode desktop;
        if (SDL_GetNumVideoDisplays() < 1 || SDL_GetDesktopDisplayMode(0, &desktop) != 0)
            return WindowResult::FullScreenFailed;
    }
    RequestFramebuffer(request.colourBits);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    int width = request.width;
    int height = request.height;
    if (request.fullScreen) {
        flags |= FullScreenFlag(width, height);
        SDL_DisplayMode desktop;
        // Created at the desktop's size, the window covers the screen even
        // where no window manager applies the full-screen state.
        if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP &&
            SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
            width = desktop.w;
            height = desktop.h;
        }
    }
    gWindow = SDL_CreateWindow(request.title, 0, 0, width, height, flags);
    if (!gWindow && request.fullScreen) {
        // A display that cannot switch mode may still take a desktop-sized
        // full-screen window; the game then uses the size it gets.
        flags = (flags & ~SDL_WINDOW_FULLSCREEN) | SDL_WINDOW_FULLSCREEN_DESKTOP;
        gWindow = SDL_CreateWindow(request.title, 0, 0, request.width, request.height, flags);
    }
    if (!gWindow) return WindowResult::WindowFailed;
    gContext = SDL_GL_CreateContext(gWindow);
    if (!gContext) return WindowResult::ContextFailed;
    if (SDL_GL_MakeCurrent(gWindow, gContext) != 0) return WindowResult::MakeCurrentFailed;
    ChooseSwapInterval(request.vsync);
    if (request.fullScreen) {
        SDL_ShowCursor(SDL_DISABLE);
        SDL_SetRelativeMouseMode(SDL_TRUE);
    }
    SDL_DisableScreenSaver();
    SDL_GL_GetDrawableSize(gWindow, &drawableWidth, &drawableHeight);
    return WindowResult::Ok;
}

void ShowAndFocus() {
    if (!gWindow) return;
    SDL_ShowWindow(gWindow);
    SDL_RaiseWindow(gWindow);
    SDL_SetWindowInputFocus(gWindow);
    SDL_PumpEvents();
}

bool HasContext() { return gContext != nullptr; }
bool HasWindow() { return gWindow != nullptr; }

bool DestroyContext() {
    if (!gContext) return true;
    bool ok = SDL_GL_MakeCurrent(gWindow, nullptr) == 0;
    SDL_GL_DeleteContext(gContext);
    gContext = nullptr;
    return ok;
}

bool DestroyWindow() {
    if (!gWindow) return true;
    SDL_DestroyWindow(gWindow);
    gWindow = nullptr;
    return true;
}

void QuitVideo() {
    if (!gVideoUp) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    gVideoUp = false;
}

void RestoreDisplay() {
    if (!gVideoUp) return;
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_ShowCursor(SDL_ENABLE);
    if (gWindow) {
        SDL_SetWindowGrab(gWindow, SDL_FALSE);
        SDL_SetWindowFullscreen(gWindow, 0);
    }
}

void SwapBuffers() {
    if (gWindow) SDL_GL_SwapWindow(gWindow);
}

void InstallExitSafety() {
    std::atexit(RestoreAtExit);
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, CrashHandler);
}

int VirtualKeyFromKeycode(int32_t key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return 0x70 + (key - SDLK_F1);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 0x61 + (key - SDLK_KP_1);
    switch (key) {
    case SDLK_BACKSPACE:
        return 0x08;
    case SDLK_TAB:
        return 0x09;
    case SDLK_RETURN:
        return 0x0D;
    case SDLK_KP_ENTER:
        return 0x0D;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return 0x10;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return 0x11;
    case SDLK_LALT:
    case SDLK_RALT:
        return 0x12;
    case SDLK_PAUSE:
        return 0x13;
    case SDLK_CAPSLOCK:
        return 0x14;
    case SDLK_ESCAPE:
        return 0x1B;
    case SDLK_SPACE:
        return 0x20;
    case SDLK_PAGEUP:
        return 0x21;
    case SDLK_PAGEDOWN:
        return 0x22;
    case SDLK_END:
        return 0x23;
    case SDLK_HOME:
        return 0x24;
    case SDLK_LEFT:
        return 0x25;
    case SDLK_UP:
        return 0x26;
    case SDLK_RIGHT:
        return 0x27;
    case SDLK_DOWN:
        return 0x28;
    case SDLK_INSERT:
        return 0x2D;
    case SDLK_DELETE:
        return 0x2E;
    case SDLK_KP_0:
        return 0x60;
    case SDLK_KP_MULTIPLY:
        return 0x6A;
    case SDLK_KP_PLUS:
        return 0x6B;
    case SDLK_KP_MINUS:
        return 0x6D;
    case SDLK_KP_PERIOD:
        return 0x6E;
    case SDLK_KP_DIVIDE:
        return 0x6F;
    default:
        return 0;
    }
}

bool PollMessage(Message& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        out = Message{};
        switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int vk = VirtualKeyFromKeycode(e.key.keysym.sym);
            if (vk == 0) continue;
            out.kind = e.type == SDL_KEYDOWN ? MessageKind::KeyDown : MessageKind::KeyUp;
            out.virtualKey = vk;
            out.repeat = e.key.repeat != 0;
            return true;
        }
        case SDL_QUIT:
            out.kind = MessageKind::Close;
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: {
                int w = e.window.data1, h = e.window.data2;
                if (gWindow) SDL_GL_GetDrawableSize(gWindow, &w, &h);
                out.kind = MessageKind::Size;
                out.width = w;
                out.height = h;
                return true;
            }
            case SDL_WINDOWEVENT_MINIMIZED:
                out.kind = MessageKind::Activate;
                out.minimised = true;
                return true;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                out.kind = MessageKind::FocusLost;
                return true;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                out.kind = MessageKind::Activate;
                out.minimised = false;
                return true;
            default:
                continue;
            }
        default:
            continue;
        }
    }
    return false;
}

}  // namespace platform
