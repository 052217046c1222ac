#include "assets/font.h"

#include <GL/gl.h>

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

void BuildFont() {
    fontListBase = glGenLists(256);
    glBindTexture(GL_TEXTURE_2D, texFont);
    for (int i = 0; i < 256; ++i) {
        const float cx = static_cast<float>(i % 16) / 16.0f;
        const float cy = static_cast<float>(i / 16) / 16.0f;
        glNewList(fontListBase + static_cast<GLuint>(i), GL_COMPILE);
        glBegin(GL_QUADS);
        glTexCoord2f(cx, 1.0f - cy - 0.0625f);
        glVertex2i(0, 0);
        glTexCoord2f(cx + 0.0625f, 1.0f - cy - 0.0625f);
        glVertex2i(16, 0);
        glTexCoord2f(cx + 0.0625f, 1.0f - cy);
        glVertex2i(16, 16);
        glTexCoord2f(cx, 1.0f - cy);
        glVertex2i(0, 16);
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
GLuint ListBaseFor(int characterSet) {
    const int s = characterSet > 1 ? 1 : (characterSet < 0 ? 0 : characterSet);
    return fontListBase - 32 + 128 * static_cast<GLuint>(s);
}
}  // namespace

void PrintText(int x, int y, const char* text, int characterSet, int width, int height) {
    if (text == nullptr) return;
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
    glListBase(ListBaseFor(characterSet));
    glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_BYTE, text);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
}

void PrintText3D(const char* text, int characterSet) {
    if (text == nullptr) return;
    glPushMatrix();
    glListBase(ListBaseFor(characterSet));
    glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_BYTE, text);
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
