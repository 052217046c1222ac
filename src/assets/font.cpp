#include "assets/font.h"

#include <GL/gl.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "core/content_errors.h"
#include "platform/bmp.h"

TextureId texFont = 0;
uint32_t fontListBase = 0;

bool LoadFontTexture() {
    const char* path = "Data/Font.bmp";
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) {
        NoteUnreadableContent(path, errno);
        return false;
    }
    std::fclose(f);
    std::string reason;
    std::unique_ptr<platform::DecodedImage> image = platform::LoadBmpImage(path, &reason);
    if (!image) {
        NoteUnreadableContent(path, reason);
        return false;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    texFont = name;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, image->width, image->height, 0, GL_RGB, GL_UNSIGNED_BYTE, image->rgb.data());
    return true;
}

namespace {
// One corner of a glyph's quad: texture coordinate, then position.
struct GlyphCorner {
    GLfloat s, t, x, y;
};
using GlyphQuad = std::array<GlyphCorner, 4>;

// The glyphs' quads at the pen's origin, in the corner order of the lists.
std::array<GlyphQuad, 256> gGlyphs{};

// Texts are drawn from this reused buffer of quads, set up once per text
// instead of one list call per glyph. A text longer than the buffer is
// drawn in parts.
constexpr size_t kBatchGlyphs = 128;
std::array<GlyphCorner, kBatchGlyphs * 4> gBatch{};

// Each quad as the two triangles a compiled glyph list draws (corners
// 0 1 3, then 1 2 3): another split, or the quad handed over as a quad,
// interpolates the texture a level differently in some pixels.
constexpr std::array<GLushort, kBatchGlyphs * 6> MakeQuadTriangles() {
    std::array<GLushort, kBatchGlyphs * 6> t{};
    constexpr GLushort kCorner[6] = {0, 1, 3, 1, 2, 3};
    for (size_t q = 0; q < kBatchGlyphs; ++q)
        for (size_t k = 0; k < 6; ++k) t[q * 6 + k] = static_cast<GLushort>(q * 4 + kCorner[k]);
    return t;
}
constexpr std::array<GLushort, kBatchGlyphs* 6> kQuadTriangles = MakeQuadTriangles();

// The glyph the list call for character `c` of set `set` would draw; -1
// where that list is not a glyph of the font (nothing drawn, no advance).
int GlyphIndex(signed char c, int characterSet) {
    const int s = characterSet > 1 ? 1 : (characterSet < 0 ? 0 : characterSet);
    const int g = static_cast<int>(c) - 32 + 128 * s;
    return g >= 0 && g < 256 ? g : -1;
}

// Draws the text at the current modelview origin, each glyph 10 units to
// the right of the one before, as the glyph lists in a row would. With
// `movePen` each glyph is its own draw after the matrix moved by 10 units,
// as a glyph list moves it: under a scaled, turned 3D frame the corners then
// come out bit for bit where the lists put them (a corner offset by 10 units
// under one matrix rounds differently at the edges). On screen axes the
// offsets are exact, and a text is one draw.
void DrawGlyphRun(const char* text, int characterSet, bool movePen) {
    if (fontListBase == 0) return;  // no font built
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, sizeof(GlyphCorner), &gBatch[0].s);
    glVertexPointer(2, GL_FLOAT, sizeof(GlyphCorner), &gBatch[0].x);
    size_t n = 0;
    GLfloat pen = 0.0f;
    const GlyphCorner* last = nullptr;
    const auto flush = [&n, movePen] {
        if (!movePen) {
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT, kQuadTriangles.data());
        } else {
            for (size_t k = 0; k < n; ++k) {
                glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, &kQuadTriangles[k * 6]);
                glTranslated(10.0, 0.0, 0.0);
            }
        }
        n = 0;
    };
    for (const char* p = text; *p != '\0'; ++p) {
        const int g = GlyphIndex(static_cast<signed char>(*p), characterSet);
        if (g < 0) continue;
        const GlyphQuad& quad = gGlyphs[static_cast<size_t>(g)];
        for (size_t k = 0; k < 4; ++k) {
            GlyphCorner c = quad[k];
            c.x += pen;
            gBatch[n * 4 + k] = c;
        }
        last = &quad[3];
        if (!movePen) pen += 10.0f;
        if (++n == kBatchGlyphs) flush();
    }
    if (n > 0) flush();
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // The current texture coordinate as the last glyph list left it.
    if (last != nullptr) glTexCoord2f(last->s, last->t);
}
}  // namespace

void BuildFont() {
    // The lists stay the font's record of its glyphs (and its names for
    // teardown); printing draws the same quads from the table below.
    fontListBase = glGenLists(256);
    glBindTexture(GL_TEXTURE_2D, texFont);
    for (int i = 0; i < 256; ++i) {
        const float cx = static_cast<float>(i % 16) / 16.0f;
        const float cy = static_cast<float>(i / 16) / 16.0f;
        gGlyphs[static_cast<size_t>(i)] = GlyphQuad{{{cx, 1.0f - cy - 0.0625f, 0.0f, 0.0f},
                                                     {cx + 0.0625f, 1.0f - cy - 0.0625f, 16.0f, 0.0f},
                                                     {cx + 0.0625f, 1.0f - cy, 16.0f, 16.0f},
                                                     {cx, 1.0f - cy, 0.0f, 16.0f}}};
        glNewList(fontListBase + static_cast<GLuint>(i), GL_COMPILE);
        glBegin(GL_QUADS);
        for (const GlyphCorner& c : gGlyphs[static_cast<size_t>(i)]) {
            glTexCoord2f(c.s, c.t);
            glVertex2f(c.x, c.y);
        }
        glEnd();
        glTranslated(10.0, 0.0, 0.0);
        glEndList();
    }
}

void KillFont() {
    if (fontListBase != 0) glDeleteLists(fontListBase, 256);
    fontListBase = 0;
}

namespace {
PrintTextObserver gPrintTextObserver = nullptr;
}  // namespace

void SetPrintTextObserver(PrintTextObserver observer) { gPrintTextObserver = observer; }

void PrintText(int x, int y, const char* text, int characterSet, int width, int height) {
    if (text == nullptr) return;
    if (gPrintTextObserver) gPrintTextObserver(x, y, text, width, height);
    glBindTexture(GL_TEXTURE_2D, texFont);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width, 0, height, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslated(x, y, 0);
    DrawGlyphRun(text, characterSet, false);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
}

void PrintText3D(const char* text, int characterSet) {
    if (text == nullptr) return;
    glPushMatrix();
    DrawGlyphRun(text, characterSet, true);
    glPopMatrix();
}

namespace {
char Digit(int d) {
    if (d < 0) return '0';
    if (d > 9) return '9';
    return static_cast<char>('0' + d);
}
}  // namespace

void FormatNumber5(char* buffer, int value) {
    if (buffer == nullptr) return;
    buffer[0] = Digit(value / 10000);
    buffer[1] = Digit((value % 10000) / 1000);
    buffer[2] = Digit((value % 1000) / 100);
    buffer[3] = Digit((value % 100) / 10);
    buffer[4] = Digit(value % 10);
    buffer[5] = '\0';
}

void FormatNumber3(char* buffer, int value) {
    if (buffer == nullptr) return;
    buffer[0] = Digit(value / 100);
    buffer[1] = Digit((value % 100) / 10);
    buffer[2] = Digit(value % 10);
    buffer[3] = '\0';
}
