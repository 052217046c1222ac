// Drawing pieces shared by the flat 2D screens (menus, help, bet, loading
// messages) and the scenes' head-up displays.
#pragma once

#include <cstdint>

// One textured quad in the plane z = -0.5 of the current modelview; the
// matrix is left unchanged. fraction 1 draws the whole picture, smaller
// fractions a bar cut from its left part.
void DrawGaugeBar(uint32_t texture, float width, float height, float fraction);
// One textured quad showing the horizontal band t0..t1 of the picture.
void DrawTextureStrip(uint32_t texture, float width, float height, float t0, float t1);

// Start of every flat screen: clear, identity modelview, texturing on,
// additive blending, no depth test.
void BeginFlatFrame();
// End of a flat screen: blending off, depth test on.
void EndFlatFrame();

// Prints text in the bitmap font with the modelview placed at (x, y, z) and
// scaled uniformly; the text starts at (textX, textY) in the scaled units.
// The current matrix is restored afterwards.
void PrintScaled(float x, float y, float z, float scale, float textX, float textY, const char* text,
                 int characterSet = 0);
// Prints text at (textX, textY) of the current (already scaled) frame.
void PrintAtPen(float textX, float textY, const char* text, int characterSet = 0);

// Draws the pending screen notice (if any) along the window's top edge over
// whatever the frame holds, leaving the GL state as it found it.
void DrawScreenNotice(uint32_t nowMs);
