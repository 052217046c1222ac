#include "scenes/pause_screen.h"

#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "assets/font.h"
#include "core/state.h"
#include "platform/picture_buffer.h"
#include "scenes/hud_whack.h"

namespace {
struct Picture {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
};
Picture gPicture;

constexpr const char* kPausedText = "Paused";

// A pixel-exact frame of reference over the whole window, with every state
// that could tint or hide a flat quad or the pixels turned off.
void BeginWindowSpace(int width, int height) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void EndWindowSpace() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

void DimAndWord(int width, int height) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.0f, 0.0f, 0.0f, 0.45f);
    glBegin(GL_QUADS);
    glVertex2i(0, 0);
    glVertex2i(width, 0);
    glVertex2i(width, height);
    glVertex2i(0, height);
    glEnd();
    // The word in glyphs twice their size, in the middle of the window.
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    const int w = width / 2;
    const int h = height / 2;
    constexpr int kAdvance = 10;
    const int textWidth = kAdvance * 6;
    HudTell(kPausedText);
    PrintText(w / 2 - textWidth / 2, h / 2 - 8, kPausedText, 0, w, h);
}
}  // namespace

namespace {
// The pixels of one colour buffer; empty when it cannot be read or holds
// nothing (a buffer the driver does not keep reads as black).
std::vector<uint8_t> ReadBuffer(GLenum buffer, int width, int height) {
    while (glGetError() != GL_NO_ERROR) {}
    glPushAttrib(GL_PIXEL_MODE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadBuffer(buffer);
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glPopClientAttrib();
    glPopAttrib();
    if (glGetError() != GL_NO_ERROR) return {};
    for (size_t i = 0; i < rgba.size(); i += 4)
        if (rgba[i] | rgba[i + 1] | rgba[i + 2]) return rgba;
    return {};
}
}  // namespace

void CapturePausePicture(bool front) {
    gPicture = Picture{};
    const int width = windowWidth;
    const int height = windowHeight;
    if (width <= 0 || height <= 0) return;
    std::vector<uint8_t> rgba;
    // The picture on screen is in the front buffer where the driver keeps
    // one; many keep the last frame in the back buffer after the swap too.
    // Full screen's picture buffer holds it until the next frame.
    if (front) rgba = ReadBuffer(platform::PictureReadBuffer(true), width, height);
    if (rgba.empty()) rgba = ReadBuffer(platform::PictureReadBuffer(false), width, height);
    if (rgba.empty()) return;
    gPicture.rgba = std::move(rgba);
    gPicture.width = width;
    gPicture.height = height;
}

void ForgetPausePicture() { gPicture = Picture{}; }

bool HasPausePicture() { return !gPicture.rgba.empty(); }

void DrawPauseOverlay() {
    BeginWindowSpace(windowWidth, windowHeight);
    DimAndWord(windowWidth, windowHeight);
    EndWindowSpace();
}

void DrawPausedScreen() {
    BeginWindowSpace(windowWidth, windowHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (HasPausePicture()) {
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        // A window resized while paused shows the picture stretched to it.
        glPixelZoom(static_cast<float>(windowWidth) / static_cast<float>(gPicture.width),
                    static_cast<float>(windowHeight) / static_cast<float>(gPicture.height));
        glRasterPos2i(0, 0);
        glDrawPixels(gPicture.width, gPicture.height, GL_RGBA, GL_UNSIGNED_BYTE, gPicture.rgba.data());
        glPixelZoom(1.0f, 1.0f);
        glPopClientAttrib();
    }
    DimAndWord(windowWidth, windowHeight);
    EndWindowSpace();
}
