// The picture of paused play: the frame the player last saw, held still,
// dimmed, with "Paused" over it.
#pragma once

// Keeps the picture now in the back buffer (a frame drawn but not yet
// shown), or with `front` the picture now on screen.
void CapturePausePicture(bool front);
// No picture: the paused screen is dark under its word.
void ForgetPausePicture();
bool HasPausePicture();
// Over the frame just drawn: dims it and writes the word.
void DrawPauseOverlay();
// A whole paused frame: the kept picture, dimmed, with the word.
void DrawPausedScreen();
