// The pieces of start-up and shutdown that the window and the main loop
// share: sound and input, the start-up loader, the key actions.
#pragma once

// Starts sound (and its buffers) and then the input devices.
void StartSoundAndInput();
// Releases the keyboard, mouse and input object, then sound.
void ReleaseSoundAndInput();

// Registers the full start-up loader (every texture, model and keyframe set)
// and its teardown.
void InstallStartupLoader();
// Runs the registered asset loader, or the basic start-up (card
// identification, detail defaults, lights and render states) when none is
// registered. Returns success.
bool RunStartupLoader();
// The basic start-up on its own.
bool BasicStartup();

// Key actions of the window procedure (play keys, menu keys, bet keys).
void RunKeyDownActions(int virtualKey);
void RunKeyUpActions(int virtualKey);

// Makes fatal exits give the display and mouse back before the process ends.
void SetFatalExitRestoresDisplay();
