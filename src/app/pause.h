// Pausing play (the whack scene, the Mole Battle, the versus games): P
// pauses and resumes; losing the focus or minimising the window pauses.
// While paused the game's clock stands still, the scene is not run (its
// last picture stays, with "Paused" over it), the per-frame input routines
// and loading steps wait, and the sound is held. The menus have no clock to
// stop and are never paused; Escape keeps its meaning everywhere.
#pragma once

// The pause's share of a key press (before the key's other actions, while
// keyDown still holds the state before this message). True when the key is
// used up: P, and every play key while paused. M (mute) works everywhere.
bool PauseKeyDown(int virtualKey);
// The pause's share of a key release: true while paused (the release
// reaches the game when play resumes).
bool PauseKeyUp(int virtualKey);
// The window lost the keyboard focus or was minimised.
void PauseForWindow(bool minimised);

bool GamePaused();
// In the dispatch, in place of a screen of play: true when this pass shows
// the paused picture and the screen must not run.
bool DrawPausedFrame();
// In the dispatch, right after a screen ran: a pause asked for by P takes
// the frame just drawn as its picture and starts.
void StartRequestedPause();

// Back to running, with nothing asked for (a fresh program's state).
void ResetPause();
