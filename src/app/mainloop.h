// The entry point's body: start-up, the main loop and shutdown.
#pragma once

#include "core/cmdline.h"
#include "platform/window.h"

// Returns the process exit status: 0 after a normal end, 1 when start-up failed.
// The command line's display choices apply to this run only.
int RunGame(const CommandLine& commandLine = {});

// Start-up up to (not including) window creation: reads the data file, picks
// the window size and completes the stored settings. A stored size outside
// 320 x 240 to 16384 x 16384 gives 800 x 600, logged, and is corrected in
// the settings for the next save.
void ReadSettingsAndPickWindowSize();
// The options' resolution choice a stored size reads as: 0 to 2 for
// 640 x 480, 800 x 600 and 1024 x 768, 3 for the desktop's own size (when
// known), else `current` unchanged.
int ResolutionChoiceFor(int width, int height, platform::ScreenSize desktop, int current);
inline constexpr int kSmallestWidth = 320;
inline constexpr int kSmallestHeight = 240;
inline constexpr int kLargestSide = 16384;
bool StoredSizeInRange(int width, int height);
// For a window: a stored size larger than the desktop gives 800 x 600 in the
// same way. A size given for this run only is left alone, and so is any
// size when the desktop's is unknown (0).
void FitStoredSizeToDesktop(int desktopWidth, int desktopHeight);

enum class PassResult { Continue, Break };
// One pass: dispatch one pending message, or draw one frame and run the
// after-frame sequence.
PassResult MainLoopPass();
// The dispatch table and its exit checks; Break when the loop must end.
PassResult DrawOneScreen();
// Everything after the swap: polling, loading steps, input routines.
void AfterFrame();
// The B see-through toggle and the common arm-stretch adjustment.
void SeeThroughToggle();
void CommonArmStretch(int mouseDy, float frameSpan);
// Releases input, sound and the window in the shutdown order.
void Shutdown();
