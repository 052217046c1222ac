// The generated font as the flat screens print it: a glyph's square shows
// nothing of the cells around it in the font picture.
#include <gtest/gtest.h>

#include "assets/font.h"
#include "game/timers.h"
#include "scenes/screen_common.h"
#include "support/picture.h"
#include "support/scene_fixture.h"

namespace {

using picture::Look;
using picture::Region;
using picture::Rgb;

const Look kLit{"lit", [](Rgb c) { return c.r + c.g + c.b > 30; }};

class TextContent : public ContentFixture<256, 256> {};

// The "_" glyph's cell lies right above the "o" glyph's in the font
// picture; with linear filtering its ink used to show as a bar over every
// lowercase "o". Printed four times its size at the lower left corner, the
// "o" covers the window's pixels 0..63 across and 192..255 down.
TEST_F(TextContent, NoBarAboveALowercaseO) {
    BeginFlatFrame();
    PrintText(0, 0, "o", 0, 64, 64);
    EndFlatFrame();
    const picture::Frame f = picture::Frame::Read(*gl_);
    f.WritePpm(startDir_ / "text_shots" / "o.ppm");
    EXPECT_TRUE(picture::ShowsLittle(f, Region{"the top rows of the o's square", 0, 192, 64, 198}, kLit, 0.0));
    EXPECT_TRUE(picture::Shows(f, Region{"the o's ring, left side", 8, 216, 24, 236}, kLit, 0.2));
}

class TitleContent : public ContentFixture<1024, 768> {};

// The title at rest on the intro, in a window where the title picture is
// magnified about twice: its left strip starts 0.8 left of the middle, half
// a unit behind the screen plane, which puts the strip's left edge at about
// x 222 of 1024 between y 113 and 202. The edge shows black (no line of the
// far edge's ink wrapping round), the "T" starts right of it.
TEST_F(TitleContent, TheTitlesLeftEdgeIsBlackAndItsFirstLetterWhole) {
    for (int i = 0; i < 30; ++i) driver.Pass();
    ASSERT_EQ(MenuState.menuScreen, MenuScreen::Intro);
    ASSERT_EQ(TitleSlideInfo.active, 0) << "the title is at rest";
    const picture::Frame f = picture::Frame::Read(*gl_);
    f.WritePpm(startDir_ / "text_shots" / "intro.ppm");
    EXPECT_TRUE(picture::ShowsLittle(f, Region{"the title's left edge", 219, 113, 226, 203}, kLit, 0.0));
    EXPECT_TRUE(picture::Shows(f, Region{"the title's T", 226, 125, 320, 195}, kLit, 0.2));
}

class OptionsContent : public ContentFixture<640, 480> {};

// The options screen's sound rows are labelled like every other row: the
// glowing picture letters in the labels' column, not plain text. The
// labels' pictures lie half a unit in front of the eye, the Volume row at
// about y 352 of 480 and the Hum row at about y 390, right-aligned to x 259.
TEST_F(OptionsContent, TheSoundRowsHaveGlowingLabelsLikeTheOtherRows) {
    static const Look kGlow{"label glow", [](Rgb c) { return c.r > 80 && c.r > c.g + 25 && c.g > c.b + 15; }};
    for (int i = 0; i < 30; ++i) driver.Pass();
    for (int i = 0; i < 4; ++i) {
        play::Driver::KeyDownMessage(key::Down.vk);
        play::Driver::KeyUpMessage(key::Down.vk);
    }
    play::Driver::KeyDownMessage(key::Return.vk);
    play::Driver::KeyUpMessage(key::Return.vk);
    for (int i = 0; i < 5; ++i) driver.Pass();
    ASSERT_EQ(MenuState.menuScreen, MenuScreen::Options);
    const picture::Frame f = picture::Frame::Read(*gl_);
    f.WritePpm(startDir_ / "text_shots" / "options.ppm");
    EXPECT_TRUE(picture::Shows(f, Region{"the Mouse Speed row's label", 150, 236, 262, 254}, kGlow, 0.05));
    EXPECT_TRUE(picture::Shows(f, Region{"the Volume row's label", 180, 343, 262, 361}, kGlow, 0.05));
    EXPECT_TRUE(picture::Shows(f, Region{"the Hum row's label", 220, 381, 262, 399}, kGlow, 0.05));
}

}  // namespace
