// The entry point's body: start-up, the main loop and shutdown.
#pragma once

#include "core/cmdline.h"

// Returns the process exit status: 0 after a normal end, 1 when start-up failed.
// The command line's display choices apply to this run only.
int RunGame(const CommandLine& commandLine = {});

// Start-up up to (not including) window creation: reads the data file, picks
// the window size and completes the stored settings.
void ReadSettingsAndPickWindowSize();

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
