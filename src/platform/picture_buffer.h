// Full screen at the chosen size: the game draws its picture (the scene and
// its 2D layer) at the size the player chose into a framebuffer object, and
// each swap shows it scaled to the screen with its shape kept, filtered,
// with black bars where the screen is wider (or taller) than the picture.
// The monitor keeps the desktop's own mode.
//
// TT_NO_FRAMEBUFFER_OBJECT=1 in the environment makes the driver's
// framebuffer objects count as missing, so the fallback (drawing at the
// desktop's size) can be tried on any machine.
#pragma once

#include <string>

namespace platform {

// Where a picture shows on the screen, in screen pixels from the lower-left
// corner (GL's window coordinates).
struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// The largest rectangle of the picture's shape that fits the screen,
// centred: bars at the sides on a wider screen, above and below on a taller
// one. Empty for an empty screen or picture.
PictureRect FitPicture(int screenWidth, int screenHeight, int pictureWidth, int pictureHeight);

// Why the current GL context cannot draw into a picture buffer; empty when
// it can.
std::string PictureBufferUnavailable();

// Makes (or keeps, at an unchanged size) the picture buffer and draws into
// it from now on, cleared to black. False, with the reason in `why`, when
// the context offers no framebuffer objects or the buffer is incomplete;
// drawing then goes to the window as before.
bool StartPictureBuffer(int width, int height, std::string& why);
// Deletes the picture buffer and draws into the window again. Call it while
// the context is still current.
void StopPictureBuffer();
bool PictureBufferActive();

// Shows the picture on the current window's back buffer, scaled and
// centred with black bars, ready for the swap; the picture buffer stays
// bound for drawing and holds the picture until the next frame is drawn.
// Nothing without a picture buffer.
void PresentPicture();

// The colour buffer to read the game's picture from: the one just drawn
// (`shown` false) or the one on screen (`shown` true). The window's back or
// front buffer, or the picture buffer's own, which holds both.
unsigned PictureReadBuffer(bool shown);
// The colour buffer the game draws into.
unsigned PictureDrawBuffer();

}  // namespace platform
