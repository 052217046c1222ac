// The game window with its OpenGL context, and the window system's events
// translated into the messages the game's window procedure understands.
#pragma once

#include <cstdint>

namespace platform {

enum class WindowResult {
    Ok,
    VideoInitFailed,    // the window system could not be reached
    FullScreenFailed,   // the display cannot be made full screen
    WindowFailed,       // window creation failed
    ContextFailed,      // no GL rendering context
    MakeCurrentFailed,  // the context could not be made current
};

struct WindowRequest {
    const char* title = "";
    int width = 800;  // the window's size; full screen covers the desktop whatever it is
    int height = 600;
    int colourBits = 16;
    bool fullScreen = true;
    bool vsync = false;  // wait for the display's refresh; off, the loop runs free
};

struct ScreenSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// Starts the video subsystem (the window class registration's stand-in).
bool InitVideo();
// The desktop's size on the first display once the video subsystem is up;
// 0 x 0 when unknown.
ScreenSize DesktopSize();
// The video driver in use after InitVideo, or null.
const char* VideoDriverName();
// SDL's text for the last failure.
const char* LastError();
// Creates the window and its GL context; full screen covers the desktop
// without a mode switch, with the cursor hidden and the mouse in relative
// mode. On success the drawable size actually obtained is returned.
WindowResult CreateGameWindowAndContext(const WindowRequest& request, int& drawableWidth, int& drawableHeight);
// Shows the window and gives it the keyboard focus.
void ShowAndFocus();
bool HasContext();
bool HasWindow();
// Makes no context current and deletes it. False when either step failed.
bool DestroyContext();
bool DestroyWindow();
void QuitVideo();
// Leaves full screen, shows the cursor and releases the mouse. Safe to call
// at any time, more than once, and from a fatal exit.
void RestoreDisplay();
// Presents the back buffer; with a picture buffer in use, the picture is
// first shown scaled on it (picture_buffer.h).
void SwapBuffers();
// Whether presenting waits for the display's refresh (a swap interval other
// than 0 is in force).
bool SwapWaitsForRefresh();

// Switches between full screen and a window at run time. The window comes
// back at the size and place it had before full screen; full screen covers
// the desktop. The cursor is hidden and the mouse relative only in full
// screen. False when the window system refused;
// the window then stays as it was.
bool SetFullScreen(bool on);
bool IsFullScreen();
// The drawable's size now.
ScreenSize DrawableSize();
// Installs handlers so a crash or an exit without shutdown still restores
// the display first.
void InstallExitSafety();

// Window-procedure messages. ToggleFullScreen is Alt+Enter: its Enter press
// and release are not passed on as keys. PadDetached comes from the game
// controllers, not the window system: a pad was let go of.
enum class MessageKind { None, KeyDown, KeyUp, Size, Activate, Focus, ToggleFullScreen, Close, PadDetached };

struct Message {
    MessageKind kind = MessageKind::None;
    int virtualKey = 0;   // KeyDown / KeyUp: Windows virtual-key code
    bool repeat = false;  // KeyDown from auto-repeat
    int width = 0;        // Size: drawable size
    int height = 0;
    bool minimised = false;  // Activate
    bool focused = false;    // Focus: the window has the keyboard focus
};

// Takes the next pending event that maps to a message; false when none is
// left. Unmapped keys and events are consumed and dropped.
bool PollMessage(Message& out);
// Sleeps until an event that maps to a message arrives (true) or the time is
// up (false); the process uses no CPU meanwhile.
bool WaitMessage(Message& out, int timeoutMs);

// The explicit key table: an SDL keycode to a Windows virtual-key code, 0 when
// the key has no entry.
int VirtualKeyFromKeycode(int32_t sdlKeycode);

}  // namespace platform
