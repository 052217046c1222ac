#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "assets/font.h"
#include "support/gl_context.h"
#include "support/picture_files.h"
#include "support/temp_dir.h"

namespace {

TEST(NumberText, FixedWidthWithClampedDigits) {
    struct Case {
        int value;
        const char* five;
        const char* three;
    };
    const std::vector<Case> cases = {
        {42, "00042", "042"},   {123456, "93456", "956"}, {-7, "00000", "000"},    {5, "00005", "005"},
        {1234, "01234", "934"}, {0, "00000", "000"},      {99999, "99999", "999"},
    };
    for (const Case& c : cases) {
        char five[6];
        char three[4];
        FormatNumber5(five, c.value);
        FormatNumber3(three, c.value);
        EXPECT_STREQ(five, c.five) << c.value;
        EXPECT_STREQ(three, c.three) << c.value;
    }
}

class FontGL : public GLSuite {
protected:
    // One unit per pixel, origin at the bottom left, no depth test.
    void PixelSpace() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, Gl().Width(), 0, Gl().Height(), -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
    }

    // A 256 x 256 font: glyph 1 ('!' in set 0) white, glyph 129 ('!' in
    // set 1) red, everything else black. Cells are 16 pixels; row 0 of the
    // grid is the top of the picture.
    void SetUp() override {
        GLSuite::SetUp();
        dir_.WriteBytes("Data/Font.bmp", fixtures::Bmp24(256, 256, [](int x, int y) {
                            const int col = x / 16, row = 15 - y / 16;
                            const int glyph = row * 16 + col;
                            if (glyph == 1) return std::array<uint8_t, 3>{255, 255, 255};
                            if (glyph == 129) return std::array<uint8_t, 3>{255, 0, 0};
                            return std::array<uint8_t, 3>{0, 0, 0};
                        }));
        fixtures::ScopedChdir cd(dir_.Path());
        ASSERT_TRUE(LoadFontTexture());
        BuildFont();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        // Nearest sampling keeps the glyph edges exact for the checks.
        glBindTexture(GL_TEXTURE_2D, texFont);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    void TearDown() override { KillFont(); }

    fixtures::TempDir dir_;
};

TEST_F(FontGL, PrintTextPlacesGlyphsInScreenUnits) {
    PrintText(20, 30, "A!", 0, Gl().Width(), Gl().Height());
    // "A" is a black glyph, "!" starts 10 units to the right.
    EXPECT_EQ(Gl().ReadPixel(25, 38).r, 0);
    const auto lit = Gl().ReadPixel(35, 38);
    EXPECT_EQ(lit.r, 255);
    EXPECT_EQ(lit.g, 255);
    EXPECT_EQ(Gl().ReadPixel(45, 38).r, 255);  // the 16-unit glyph reaches x 46
    EXPECT_EQ(Gl().ReadPixel(48, 38).r, 0);
    EXPECT_EQ(Gl().ReadPixel(35, 28).r, 0);  // below the baseline
    EXPECT_EQ(Gl().ReadPixel(35, 47).r, 0);  // above the 16-unit square
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));

    // Set 2 prints set 1's glyphs.
    glClear(GL_COLOR_BUFFER_BIT);
    PrintText(20, 30, "!", 2, Gl().Width(), Gl().Height());
    const auto red = Gl().ReadPixel(28, 38);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.g, 0);
}

TEST_F(FontGL, TextIn3DAdvancesTenUnitsPerCharacter) {
    PixelSpace();
    PrintText3D("!!", 0);
    // Two glyphs cover x 0..26.
    EXPECT_EQ(Gl().ReadPixel(1, 8).r, 255);
    EXPECT_EQ(Gl().ReadPixel(25, 8).r, 255);
    EXPECT_EQ(Gl().ReadPixel(27, 8).r, 0);
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_EQ(m[12], 0.0f);  // the pen's moves do not leak
}

// The glyph lists stay the font's record of what each glyph draws: a text
// must give their picture bit for bit, under any transform, and leave the
// same current texture coordinate. The turned, scaled cases below are ones
// where one draw of glyphs offset by 10 units under one matrix, or the
// quads split into the other pair of triangles, comes out a level off in
// a pixel.
TEST_F(FontGL, TextIn3DDrawsExactlyWhatTheGlyphListsDraw) {
    struct Case {
        const char* name;
        const char* text;
        int set;
        float x;
        float angle;  // about z, then a tilt about x
        float scale;
    };
    const Case cases[] = {
        {"flat", "!A!!", 0, -0.93f, 0.0f, 1.0f},
        {"second set, turned", "!x!", 1, -0.93f, 17.0f, 0.9f},
        {"set above 1 reads as 1, scaled", "!!", 5, -0.93f, -8.0f, 0.37f},
        {"long text, tilted", "! ! ! ! ! ! ! ! ! ! ! ! ! ! !", 0, -0.93f, 31.0f, 0.23f},
        {"long text, nearly flat", "! ! ! ! ! ! ! ! ! ! ! ! ! ! !", 0, -0.9478f, -1.0f, 0.4496f},
        {"long text, turned back", "! ! ! ! ! ! ! ! ! ! ! ! ! ! !", 0, -0.9082f, -19.0f, 0.5324f},
        {"long text, turned back less", "! ! ! ! ! ! ! ! ! ! ! ! ! ! !", 0, -0.8961f, -12.0f, 0.6727f},
        {"long text, steep", "! ! ! ! ! ! ! ! ! ! ! ! ! ! !", 0, -0.9335f, -30.0f, 0.1345f},
    };
    glBindTexture(GL_TEXTURE_2D, texFont);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1.0, 1.0, -1.0, 1.0, 1.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto draw = [&c](bool lists) {
            glClear(GL_COLOR_BUFFER_BIT);
            glTexCoord2f(0.5f, 0.5f);
            glLoadIdentity();
            glTranslatef(c.x, -0.2f, -2.0f);
            glRotatef(c.angle, 0.0f, 0.0f, 1.0f);
            glRotatef(c.angle * 0.5f, 1.0f, 0.0f, 0.0f);
            glScalef(c.scale * 0.01f, c.scale * 0.01f, c.scale * 0.01f);
            if (lists) {
                glPushMatrix();
                glListBase(fontListBase - 32 + 128 * static_cast<GLuint>(c.set > 1 ? 1 : c.set));
                glCallLists(static_cast<GLsizei>(std::strlen(c.text)), GL_BYTE, c.text);
                glPopMatrix();
            } else {
                PrintText3D(c.text, c.set);
            }
            std::array<GLfloat, 4> texcoord{};
            glGetFloatv(GL_CURRENT_TEXTURE_COORDS, texcoord.data());
            return std::make_pair(Gl().ReadPixels(), texcoord);
        };
        const auto [listPicture, listTexcoord] = draw(true);
        const auto [textPicture, textTexcoord] = draw(false);
        EXPECT_TRUE(listPicture == textPicture);
        EXPECT_EQ(listTexcoord, textTexcoord);
        // Not a blank picture compared with a blank one.
        EXPECT_NE(std::count(textPicture.begin(), textPicture.end(), 0), static_cast<long>(textPicture.size()));
        GLfloat m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        EXPECT_FLOAT_EQ(m[12], c.x);  // the pen's moves do not leak
    }
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Screen texts are one draw per text; on screen axes at whole-pixel pens
// they too give the lists' picture bit for bit, also in the halved and
// doubled spaces the head-up display and the screen notice print into.
TEST_F(FontGL, ScreenTextDrawsExactlyWhatTheGlyphListsDraw) {
    struct Case {
        int x, y, width, height;
        const char* text;
    };
    const Case cases[] = {
        {3, 40, 128, 128, "!A! !!"},
        {-7, 3, 64, 64, "! ! ! !"},         // half-size space, off the left edge
        {16, 200, 256, 256, "!!x!!! ! !"},  // double-size space
        {1, 50, 1024, 768, "! !! !"},       // a window-sized space squeezed
    };
    glBindTexture(GL_TEXTURE_2D, texFont);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, c.width, 0, c.height, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslated(c.x, c.y, 0);
        glDisable(GL_DEPTH_TEST);  // as PrintText draws
        glListBase(fontListBase - 32);
        glCallLists(static_cast<GLsizei>(std::strlen(c.text)), GL_BYTE, c.text);
        const std::vector<uint8_t> lists = Gl().ReadPixels();
        glClear(GL_COLOR_BUFFER_BIT);
        glLoadIdentity();
        PrintText(c.x, c.y, c.text, 0, c.width, c.height);
        const std::vector<uint8_t> text = Gl().ReadPixels();
        EXPECT_TRUE(lists == text);
        EXPECT_NE(std::count(text.begin(), text.end(), 0), static_cast<long>(text.size()));
    }
}

// A character with no glyph in its set (below the blank of set 0) draws
// nothing and does not move the pen, as a call of a list that is not one of
// the font's does nothing; it never draws another list.
TEST_F(FontGL, CharactersWithoutAGlyphAreSkipped) {
    PixelSpace();
    // A list of another part of the program that a stray character would
    // reach: a white square over the whole window.
    const GLuint other = fontListBase - 20;
    glNewList(other, GL_COMPILE);
    glRectf(0.0f, 0.0f, 128.0f, 128.0f);
    glEndList();
    glClear(GL_COLOR_BUFFER_BIT);
    PrintText3D("\x0c!\x01", 0);
    EXPECT_EQ(Gl().ReadPixel(5, 8).r, 255);  // "!" at the pen's start
    EXPECT_EQ(Gl().ReadPixel(20, 8).r, 0);
    EXPECT_EQ(Gl().ReadPixel(100, 100).r, 0);  // nothing else drawn
    glDeleteLists(other, 1);
}

TEST(FontFile, MissingFontFails) {
    fixtures::TempDir dir;
    fixtures::ScopedChdir cd(dir.Path());
    EXPECT_FALSE(LoadFontTexture());
}

}  // namespace
