/*
 * Immediate-mode OpenGL helpers for flat pictures and text. The quads and prints draw with
 * whatever matrix and blending the caller has set, so on a flat screen BeginFlatFrame comes before
 * them and EndFlatFrame after. The notice differs: it sets up its own texturing, blending and
 * colour and pops them again.
 */
#include "scenes/screen_common.h"

#include <GL/gl.h>

#include <string>

#include "assets/font.h"
#include "core/notice.h"
#include "core/overlay.h"
#include "core/state.h"
#include "render/draw_state.h"

void DrawGaugeBar(uint32_t texture, float width, float height, float fraction) {
    glBindTexture(GL_TEXTURE_2D, texture);
    // The width and the texture coordinate shrink by the same fraction, so the picture is cut and
    // not squeezed: width 200 at fraction 0.25 gives a bar 50 wide showing the left quarter.
    const float w = width * fraction;
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(0.0f, 0.0f, -0.5f);
    glTexCoord2f(fraction, 0.0f);
    glVertex3f(w, 0.0f, -0.5f);
    glTexCoord2f(fraction, 1.0f);
    glVertex3f(w, height, -0.5f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(0.0f, height, -0.5f);
    glEnd();
}

void DrawTextureStrip(uint32_t texture, float width, float height, float t0, float t1) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, t0);
    glVertex3f(0.0f, 0.0f, -0.5f);
    glTexCoord2f(1.0f, t0);
    glVertex3f(width, 0.0f, -0.5f);
    glTexCoord2f(1.0f, t1);
    glVertex3f(width, height, -0.5f);
    glTexCoord2f(0.0f, t1);
    glVertex3f(0.0f, height, -0.5f);
    glEnd();
}

void BeginFlatFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    ResetDrawState();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    // Black parts of a picture leave the background as it is and white parts replace it, so
    // pictures on black need no alpha channel.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
    glDisable(GL_DEPTH_TEST);
}

void EndFlatFrame() {
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

void PrintAtPen(float textX, float textY, const char* text, int characterSet) {
    glPushMatrix();
    glTranslatef(textX, textY, 0.0f);
    PrintText3D(text, characterSet);
    glPopMatrix();
}

void PrintScaled(float x, float y, float z, float scale, float textX, float textY, const char* text, int characterSet) {
    glPushMatrix();
    glTranslatef(x, y, z);
    glScalef(scale, scale, scale);
    // Printed inside the scaling, so the text offset shrinks too: at scale 0.5 a textX of 10 moves
    // the text 5 units.
    PrintAtPen(textX, textY, text, characterSet);
    glPopMatrix();
}

void DrawScreenNotice(uint32_t nowMs) {
    const std::string& text = ScreenNoticeAt(nowMs);
    if (text.empty()) return;
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
    glColor3f(1.0f, 1.0f, 0.3f);
    // Printed into a space twice the window's size: half-size glyphs, so a
    // long path still fits across a 640-pixel window.
    const OverlaySpace space = CurrentOverlaySpace();
    const int w = space.width * 2;
    const int h = space.height * 2;
    PrintText(16, h - 40, text.c_str(), 0, w, h);
    glPopAttrib();
}
