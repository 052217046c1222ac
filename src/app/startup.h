// The pieces of start-up and shutdown that the window and the main loop
// share: sound and input, the start-up loader, the key actions.
#pragma once

#include "platform/messagebox.h"

// Starts sound (and its buffers) and then the input devices.
void StartSoundAndInput();
// Releases the keyboard, mouse and input object, then sound.
void ReleaseSoundAndInput();

// Loads every texture, model and keyframe set (with the card identification,
// lights and render states in their place). Returns success.
bool RunStartupLoader();

// Key actions of the window procedure (pause and mute, play keys, menu
// keys, bet keys).
void RunKeyDownActions(int virtualKey);
void RunKeyUpActions(int virtualKey);

// An error the player must see: logged, on standard error (once) and in a
// box where one can be shown.
void ReportError(const char* text, const char* caption, BoxIcon icon = BoxIcon::Error);

// Keeps full screen or a window (Alt+Enter's choice) in the data file for
// the next start.
void KeepDisplayChoice(bool full);

// Makes fatal exits give the display and mouse back before the process ends.
void SetFatalExitRestoresDisplay();

// Keeps memory the frame frees in the heap for the next frame instead of
// handing it back to the system: the GL driver allocates and frees large
// blocks in every draw, and returning them made every frame fault fresh
// pages in again. Called first thing in main.
void KeepFreedMemoryForReuse();
