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
    int width = 800;
    int height = 600;
    int colourBits = 16;
    bool fullScreen = true;
    bool vsync = false;  // wait for the display's refresh; off, the loop runs free
};

// Starts the video subsystem (the window class registration's stand-in).
bool InitVideo();
// The video driver in use after InitVideo, or null.
const char* VideoDriverName();
// SDL's text for the last failure.
const char* LastError();
// Creates the window and its GL context, full screen at the requested size
// with the cursor hidden and the mouse in relative mode. On success the
// drawable size actually obtained is returned.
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
// Presents the back buffer.
void SwapBuffers();
// Installs handlers so a crash or an exit without shutdown still restores
// the display first.
void InstallExitSafety();

// Window-procedure messages.
enum class MessageKind { None, KeyDown, KeyUp, Size, Activate, Close, FocusLost };

struct Message {
    MessageKind kind = MessageKind::None;
    int virtualKey = 0;   // KeyDown / KeyUp: Windows virtual-key code
    bool repeat = false;  // KeyDown from auto-repeat
    int width = 0;        // Size: drawable size
    int height = 0;
    bool minimised = false;  // Activate
};

// Takes the next pending event that maps to a message; false when none is
// left. Unmapped keys and events are consumed and dropped.
bool PollMessage(Message& out);

// The explicit key table: an SDL keycode to a Windows virtual-key code, 0 when
// the key has no entry.
int VirtualKeyFromKeycode(int32_t sdlKeycode);

}  // namespace platform
