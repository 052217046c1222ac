#include "platform/window.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "platform/libraries.h"
#include "platform/picture_buffer.h"

namespace platform {
namespace {

SDL_Window* gWindow = nullptr;
SDL_GLContext gContext = nullptr;
bool gVideoUp = false;
bool gFullScreen = false;
// The window's size and place before it went full screen.
SDL_Rect gWindowed{0, 0, 800, 600};
// The key code of an Alt+Enter whose release is still to be swallowed.
SDL_Keycode gToggleKeyHeld = SDLK_UNKNOWN;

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

int WindowDisplay() {
    const int display = gWindow ? SDL_GetWindowDisplayIndex(gWindow) : 0;
    return display < 0 ? 0 : display;
}

// Full screen is for play: the cursor hidden and the mouse relative. In a
// window the pointer stays the desktop's.
void CaptureMouse(bool capture) {
    SDL_ShowCursor(capture ? SDL_DISABLE : SDL_ENABLE);
    SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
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

ScreenSize DesktopSize() {
    SDL_DisplayMode desktop;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetNumVideoDisplays() < 1 ||
        SDL_GetDesktopDisplayMode(0, &desktop) != 0)
        return {};
    return {desktop.w, desktop.h};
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
    // Resizable in a window; it also lets window managers that insist on it
    // apply the full-screen state.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
    int width = request.width;
    int height = request.height;
    gWindowed = SDL_Rect{0, 0, request.width, request.height};
    if (request.fullScreen) {
        // The monitor keeps its mode: the game's picture is scaled to it
        // instead. Created at the desktop's size, the window covers the
        // screen even where no window manager applies the full-screen state.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
            width = desktop.w;
            height = desktop.h;
        }
    }
    gWindow = SDL_CreateWindow(request.title, 0, 0, width, height, flags);
    if (!gWindow) return WindowResult::WindowFailed;
    gContext = SDL_GL_CreateContext(gWindow);
    if (!gContext) return WindowResult::ContextFailed;
    if (SDL_GL_MakeCurrent(gWindow, gContext) != 0) return WindowResult::MakeCurrentFailed;
    KeepLoadedLibraries();  // the GL driver is loaded by now
    ChooseSwapInterval(request.vsync);
    gFullScreen = request.fullScreen;
    if (request.fullScreen) CaptureMouse(true);
    // A player resizing the window by hand gets no smaller than this.
    SDL_SetWindowMinimumSize(gWindow, 320, 240);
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
    gFullScreen = false;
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
    PresentPicture();
    if (gWindow) SDL_GL_SwapWindow(gWindow);
}

bool SwapWaitsForRefresh() { return gContext != nullptr && SDL_GL_GetSwapInterval() != 0; }

bool SetFullScreen(bool on) {
    if (!gWindow) return false;
    if (on == gFullScreen) return true;
    if (on) {
        SDL_GetWindowPosition(gWindow, &gWindowed.x, &gWindowed.y);
        SDL_GetWindowSize(gWindow, &gWindowed.w, &gWindowed.h);
        // Where no window manager applies the full-screen state the window
        // has to cover the desktop by itself.
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(WindowDisplay(), &bounds) == 0) {
            SDL_SetWindowPosition(gWindow, bounds.x, bounds.y);
            SDL_SetWindowSize(gWindow, bounds.w, bounds.h);
        }
        if (SDL_SetWindowFullscreen(gWindow, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            SDL_SetWindowSize(gWindow, gWindowed.w, gWindowed.h);
            SDL_SetWindowPosition(gWindow, gWindowed.x, gWindowed.y);
            return false;
        }
    } else {
        if (SDL_SetWindowFullscreen(gWindow, 0) != 0) return false;
        SDL_SetWindowSize(gWindow, gWindowed.w, gWindowed.h);
        SDL_SetWindowPosition(gWindow, gWindowed.x, gWindowed.y);
    }
    gFullScreen = on;
    CaptureMouse(on);
    return true;
}

bool IsFullScreen() { return gWindow != nullptr && gFullScreen; }

ScreenSize DrawableSize() {
    ScreenSize size;
    if (gWindow) SDL_GL_GetDrawableSize(gWindow, &size.width, &size.height);
    return size;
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

namespace {

bool IsEnterKey(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }

// One event as a window-procedure message; false for the events the game
// does not read.
bool Translate(const SDL_Event& e, Message& out) {
    out = Message{};
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Keycode key = e.key.keysym.sym;
        if (e.type == SDL_KEYDOWN && IsEnterKey(key) && (e.key.keysym.mod & KMOD_ALT) != 0) {
            if (e.key.repeat != 0) return false;
            gToggleKeyHeld = key;
            out.kind = MessageKind::ToggleFullScreen;
            return true;
        }
        if (key == gToggleKeyHeld) {
            if (e.type == SDL_KEYUP) {
                gToggleKeyHeld = SDLK_UNKNOWN;
                return false;
            }
            if (e.key.repeat != 0) return false;  // still held after Alt went up
            gToggleKeyHeld = SDLK_UNKNOWN;        // a fresh press: the release went elsewhere
        }
        const int vk = VirtualKeyFromKeycode(key);
        if (vk == 0) return false;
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
            // The drawable's size now, not the event's: a full-screen switch
            // sends several, and only the last size holds.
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
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            out.kind = MessageKind::Activate;
            out.minimised = false;
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out.kind = MessageKind::Focus;
            out.focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

}  // namespace

bool PollMessage(Message& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (Translate(e, out)) return true;
    return false;
}

bool WaitMessage(Message& out, int timeoutMs) {
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(timeoutMs > 0 ? timeoutMs : 0);
    for (;;) {
        const Uint64 now = SDL_GetTicks64();
        if (now >= end) return false;
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, static_cast<int>(end - now)) == 0) return false;
        if (Translate(e, out)) return true;
    }
}

}  // namespace platform
