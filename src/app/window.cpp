#include "app/window.h"

#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "app/loop_io.h"
#include "app/pause.h"
#include "app/startup.h"
#include "assets/modeltable.h"
#include "core/content_errors.h"
#include "core/log.h"
#include "core/state.h"
#include "platform/desktop.h"
#include "platform/glstate.h"
#include "platform/messagebox.h"
#include "platform/picture_buffer.h"

bool quitMessagePosted = false;

namespace {
bool gVsyncRequested = false;
// Frames are drawn only while the window has the keyboard focus (and is not
// minimised, which windowActive tells).
bool gWindowFocused = true;

// Every start-up failure is logged and on standard error as well as shown.
void ErrorBox(const char* text) { ReportError(text, "ERROR", BoxIcon::Exclamation); }
void ShutdownBox(const char* text) { ReportError(text, "SHUTDOWN ERROR", BoxIcon::Information); }

// The size the player chose (stored, or --size for this run): full screen
// draws at it whatever the desktop's size.
platform::ScreenSize gChosenSize;
// The fallback is said once per run, not on every size message.
bool gFallbackLogged = false;

// The window's drawable size changed: the 2D overlays read the globals, the
// 3D view follows through the viewport and projection.
void ApplyDrawableSize(int width, int height) {
    const platform::ScreenSize picture = FitPictureToScreen(fullScreen, gChosenSize, {width, height});
    windowWidth = picture.width;
    windowHeight = picture.height;
    ResizeViewport(picture.width, picture.height);
}

// What the log says about the display after it changed.
void LogDisplay(bool full) {
    const platform::ScreenSize size = platform::DrawableSize();
    if (full && platform::PictureBufferActive())
        LogMessage("Full screen %d x %d, drawn at %d x %d\n", size.width, size.height, static_cast<int>(windowWidth),
                   static_cast<int>(windowHeight));
    else
        LogMessage("%s %d x %d\n", full ? "Full screen" : "Window", size.width, size.height);
}

void ToggleFullScreen() {
    const bool full = !platform::IsFullScreen();
    if (!platform::SetFullScreen(full)) {
        LogError("Switching to %s failed: %s\n", full ? "full screen" : "a window", platform::LastError());
        return;
    }
    fullScreen = full;
    KeepDisplayChoice(full);
    const platform::ScreenSize size = platform::DrawableSize();
    ApplyDrawableSize(size.width, size.height);
    LogDisplay(full);
}

// Used only when the display cannot be made full screen: nothing was loaded,
// so no GL resources are deleted.
void SmallTeardown() {
    platform::RestoreDisplay();
    if (platform::HasContext() && !platform::DestroyContext()) ShutdownBox("Release Of DC And RC Failed.");
    platform::DestroyWindow();
    platform::QuitVideo();
    LogMessage("KillGLWindow ended.\n");
}

}  // namespace

void SetVsyncRequested(bool vsync) { gVsyncRequested = vsync; }

void UseDisplay(bool full, platform::ScreenSize chosen, platform::ScreenSize drawable) {
    fullScreen = full;
    gChosenSize = chosen;
    ApplyDrawableSize(drawable.width, drawable.height);
}

platform::ScreenSize FitPictureToScreen(bool full, platform::ScreenSize chosen, platform::ScreenSize drawable) {
    const bool scaled = full && chosen.width > 0 && chosen.height > 0 && drawable.width > 0 && drawable.height > 0 &&
                        !(chosen == drawable);
    if (!scaled) {
        platform::StopPictureBuffer();
        return drawable;
    }
    std::string why;
    if (platform::StartPictureBuffer(chosen.width, chosen.height, why)) return chosen;
    if (!gFallbackLogged) {
        gFallbackLogged = true;
        LogError("No picture buffer for full screen at %d x %d (%s): drawing at the desktop's %d x %d\n", chosen.width,
                 chosen.height, why.c_str(), drawable.width, drawable.height);
    }
    return drawable;
}

bool CreateGameWindow(const char* title, int width, int height, int bits, bool fullScreenFlag) {
    fullScreen = fullScreenFlag;
    quitMessagePosted = false;
    gFallbackLogged = false;
    if (!platform::InitVideo()) {
        ErrorBox("Failed To Register The Window Class.");
        return false;
    }
    platform::InstallExitSafety();
    SetFatalExitRestoresDisplay();

    platform::WindowRequest request;
    request.title = title;
    request.width = width;
    request.height = height;
    request.colourBits = bits;
    request.fullScreen = fullScreenFlag;
    request.vsync = gVsyncRequested;
    int drawableWidth = width;
    int drawableHeight = height;
    switch (platform::CreateGameWindowAndContext(request, drawableWidth, drawableHeight)) {
    case platform::WindowResult::Ok:
        break;
    case platform::WindowResult::VideoInitFailed:
        ErrorBox("Failed To Register The Window Class.");
        return false;
    case platform::WindowResult::FullScreenFailed: {
        const char* text = "Desktop color must be 16 bit.\n Please change desktop coler to be 16 bit";
        LogMessage("%s\n", text);
        SmallTeardown();
        if (platform::ShowMessageBox(text, "Vivi Zidar", BoxIcon::Error) == BoxResult::Failed)
            platform::ShowMessageBox("Program Will Now Close.", "ERROR", BoxIcon::Exclamation);
        return false;
    }
    case platform::WindowResult::WindowFailed:
        KillGLWindow();
        ErrorBox("Window Creation Error.");
        return false;
    case platform::WindowResult::ContextFailed:
        KillGLWindow();
        ErrorBox("Can't Create A GL Rendering Context.");
        return false;
    case platform::WindowResult::MakeCurrentFailed:
        KillGLWindow();
        ErrorBox("Can't Activate The GL Rendering Context.");
        return false;
    }

    platform::SetWindowIcon("tunnelthump.bmp");  // from the content folder; none without it
    platform::ShowAndFocus();
    gWindowFocused = true;
    // A window draws at the size it got; full screen at the chosen size,
    // scaled to the desktop.
    UseDisplay(fullScreenFlag, {width, height}, {drawableWidth, drawableHeight});
    if (fullScreenFlag) LogDisplay(true);

    StartSoundAndInput();

    if (!RunStartupLoader()) {
        ReleaseSoundAndInput();
        KillGLWindow();
        // Name what is missing: the log and the box (or standard error) say
        // which files and why, not only that loading failed.
        std::string text = "Loading the game failed.\n";
        text += UnreadableContentSummary();
        text += "See ";
        text += gLog.FileName()[0] ? gLog.FileName() : "ZOrizoro.wri";
        text += " for details.";
        ErrorBox(text.c_str());
        return false;
    }
    return true;
}

void KillGLWindow() {
    if (platform::HasContext()) {
        glDeleteLists(1, 1000);
        GLuint names[500];
        for (GLuint i = 0; i < 500; ++i) names[i] = i;
        glDeleteTextures(500, names);
        glDeleteLists(1, 1000);
        FreeLoadedAssets();
        platform::StopPictureBuffer();
    }
    platform::RestoreDisplay();
    if (platform::HasContext() && !platform::DestroyContext()) ShutdownBox("Release Of DC And RC Failed.");
    if (platform::HasWindow() && !platform::DestroyWindow()) ShutdownBox("Could Not Release hWnd.");
    platform::QuitVideo();
    LogMessage("KillGLWindow ended.\n");
}

// The window system's news about the window itself (size, minimising,
// focus, the full-screen switch) is all handled here.
void WindowProc(const platform::Message& m) {
    switch (m.kind) {
    case platform::MessageKind::Size: {
        // Full screen the screen keeps its size; a size message that differs
        // from it names the picture's (a replay hands the recorded one so).
        const platform::ScreenSize screen = platform::DrawableSize();
        if (fullScreen && screen.width > 0 && !(screen == platform::ScreenSize{m.width, m.height})) {
            gChosenSize = {m.width, m.height};
            ApplyDrawableSize(screen.width, screen.height);
        } else {
            ApplyDrawableSize(m.width, m.height);
        }
        break;
    }
    case platform::MessageKind::Activate:
        windowActive = !m.minimised;
        if (m.minimised) PauseForWindow(true);
        break;
    case platform::MessageKind::Focus:
        gWindowFocused = m.focused;
        if (!m.focused) PauseForWindow(false);
        break;
    case platform::MessageKind::ToggleFullScreen:
        ToggleFullScreen();
        break;
    case platform::MessageKind::PadDetached:
        PauseForWindow(false);  // as losing the focus: the player lost the means to play
        break;
    case platform::MessageKind::Close:
        quitMessagePosted = true;
        break;
    case platform::MessageKind::KeyDown:
        if (m.virtualKey > 0 && m.virtualKey < 256) {
            RunKeyDownActions(m.virtualKey);
            keyDown[m.virtualKey] = 1;
            keyPressed[m.virtualKey] = 1;
        }
        break;
    case platform::MessageKind::KeyUp:
        if (m.virtualKey > 0 && m.virtualKey < 256) {
            RunKeyUpActions(m.virtualKey);
            keyDown[m.virtualKey] = 0;
        }
        break;
    case platform::MessageKind::None:
        break;
    }
}

bool WindowWantsFrames() { return windowActive && gWindowFocused; }

void WaitForWindowEvent() {
    // Long enough to cost nothing, short enough that a lost event cannot
    // stall the loop for long.
    constexpr int kWaitMs = 250;
    // A recording or its replay must see every message through its own
    // channel; the loop polls that on its next pass.
    if (CurrentLoopChannel() != nullptr) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return;
    }
    platform::Message message;
    if (platform::WaitMessage(message, kWaitMs)) WindowProc(message);
}
