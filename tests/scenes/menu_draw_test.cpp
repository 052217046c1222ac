// What the flat screens put on the screen: the textured squares, the frame
// set-up, where the cursor marks and pictures land, which texts show.
#include "menu_fixture.h"

#include <cstring>

#include "assets/font.h"
#include "assets/textures.h"
#include "game/timers.h"
#include "platform/cardid.h"
#include "scenes/help_pages.h"
#include "scenes/menu_screens.h"
#include "scenes/screen_common.h"

namespace {

// Draws the intro, options and help screens and their textured squares offscreen, then reads
// pixels back at points worked out from eye-space positions. The drawing tests first set the
// globals a screen reads, such as MenuState, GameInfo, a texture name or the hand-driven clock,
// then call the draw function and look at the colour where an item should land. SetUp supplies
// solid white, red and green textures, so the colour of a pixel tells which texture was drawn
// there. The slogan and the hardware advice are checked by the strings their functions return,
// without drawing.
class FlatScreens : public MenuFixture {
protected:
    void SetUp() override {
        // The base runs first because it resets the game state and sets the viewport; the values
        // set below have to come after that reset.
        MenuFixture::SetUp();
        ResetTextureIds();
        InitLights();
        SetRenderStates();
        SetDefaultDrawState();
        glDisable(GL_LIGHTING);  // plain texture colours for the pixel checks
        // With lighting off the texture is multiplied by the current colour, so white lets a red
        // texture read back as pure red.
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        white = SolidTexture(255, 255, 255);
        red = SolidTexture(255, 0, 0);
        green = SolidTexture(0, 255, 0);
        // A white font: every glyph becomes a solid 16 x 16 square.
        texFont = white;
        BuildFont();
        vendorId = VendorNvidia;  // no hardware advice on the intro
        rendererId = RendererOther;
    }
    void TearDown() override {
        KillFont();
        // The texture globals are cleared before the names are deleted, so none of them still
        // holds a name that GL may hand out again.
        texFont = 0;
        ResetTextureIds();
        GLuint names[3] = {white, red, green};
        glDeleteTextures(3, names);
        vendorId = VendorOther;
        MenuFixture::TearDown();
    }
    // Pixel of an eye-space point.
    static platform::OffscreenGL::Pixel At(float x, float y, float z) {
        // Example: (0.1, 0.05, -0.5) projects to 0.362 of the half width and 0.241 of the half
        // height, which is pixel (272, 186) of 400 x 300, counted from the lower left.
        int px = 0;
        int py = 0;
        Project(x, y, z, px, py);
        return gl_->ReadPixel(px, py);
    }
    // Looks at a square of 2 * radius + 1 pixels a side, so radius 1 covers 3 x 3. That leaves
    // room for rounding when a point inside a small glyph is projected.
    static bool AnyLitAround(float x, float y, float z, int radius) {
        int px = 0;
        int py = 0;
        Project(x, y, z, px, py);
        return AnyLit(px - radius, py - radius, px + radius, py + radius);
    }
    // The other two channels must be low as well, so white text or a blend with another colour
    // counts as neither green nor red.
    static bool Green(const platform::OffscreenGL::Pixel& p) { return p.g > 200 && p.r < 60 && p.b < 60; }
    static bool Red(const platform::OffscreenGL::Pixel& p) { return p.r > 200 && p.g < 60 && p.b < 60; }

    uint32_t white = 0, red = 0, green = 0;
};

TEST_F(FlatScreens, GaugeBarCutsTheLeftPartOfThePicture) {
    // Left half red, right half green: a half bar shows only the red half,
    // stretched over its own width.
    GLuint split = 0;
    glGenTextures(1, &split);
    glBindTexture(GL_TEXTURE_2D, split);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const uint8_t pixels[2 * 2 * 3] = {255, 0, 0, 0, 255, 0, 255, 0, 0, 0, 255, 0};
    // The rows are 6 bytes long with no padding, which needs an unpack alignment of 1;
    // SolidTexture sets it during SetUp.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);

    BeginFlatFrame();
    glDisable(GL_BLEND);
    DrawGaugeBar(split, 0.2f, 0.1f, 0.5f);
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // The bar must leave the x translation of the modelview matrix at 0, or whatever is drawn next
    // would be shifted.
    EXPECT_FLOAT_EQ(m[12], 0.0f);
    EXPECT_TRUE(Red(At(0.01f, 0.05f, -0.5f)));
    // Half of the 0.2 width ends at x 0.1. Red at 0.09 shows that the bar is filled up to there,
    // and the dark pixel at 0.12 shows that it stops.
    EXPECT_TRUE(Red(At(0.09f, 0.05f, -0.5f)));
    EXPECT_FALSE(Lit(At(0.12f, 0.05f, -0.5f)));
    BeginFlatFrame();
    glDisable(GL_BLEND);
    DrawGaugeBar(split, 0.2f, 0.1f, 1.0f);
    EXPECT_TRUE(Red(At(0.05f, 0.05f, -0.5f)));
    EXPECT_TRUE(Green(At(0.15f, 0.05f, -0.5f)));
    glDeleteTextures(1, &split);
}

TEST_F(FlatScreens, TextureStripShowsOneBandOfThePicture) {
    // Bottom row red, top row green.
    GLuint bands = 0;
    glGenTextures(1, &bands);
    glBindTexture(GL_TEXTURE_2D, bands);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const uint8_t pixels[2 * 2 * 3] = {255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255, 0};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    for (const bool top : {true, false}) {
        BeginFlatFrame();
        glDisable(GL_BLEND);
        // The bands stay inside one half of the picture: 0.55 to 0.95 lies in the green upper row,
        // 0.05 to 0.45 in the red lower one. Reading near both edges of the strip shows that no
        // part of the other row slips in.
        DrawTextureStrip(bands, 0.2f, 0.1f, top ? 0.55f : 0.05f, top ? 0.95f : 0.45f);
        for (float y : {0.01f, 0.09f}) {
            const auto p = At(0.1f, y, -0.5f);
            EXPECT_TRUE(top ? Green(p) : Red(p)) << top << " " << y;
        }
    }
    glDeleteTextures(1, &bands);
}

TEST_F(FlatScreens, EveryScreenClearsAndLeavesBlendingOffAndDepthOn) {
    using Screen = int (*)();
    for (Screen screen : {DrawIntroScreen, DrawOptionsScreen, DrawHelpMenu, DrawHelpPage1, DrawHelpPage2, DrawHelpPage3,
                          DrawHelpPage4}) {
        // The buffer starts out white and blending starts out on, so a screen that skips its own
        // clear or leaves blending alone is caught. The clear colour goes back to black before the
        // screen is drawn.
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glEnable(GL_BLEND);
        EXPECT_EQ(screen(), 1);
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_FALSE(Lit(gl_->ReadPixel(kWidth - 2, 1)));  // the corners stay black
        EXPECT_FALSE(Lit(gl_->ReadPixel(1, kHeight - 2)));
    }
}

TEST_F(FlatScreens, CursorMarkFollowsTheRowOnEachMenu) {
    // The cursor mark is recognised by its texture: this one is green, while the text around it is
    // white.
    texGreenind = green;
    struct Screen {
        int (*draw)();
        int rows;
        float firstY, lastY, shift;
    };
    // The intro draws everything below the title 0.05 lower.
    for (const Screen s :
         {Screen{DrawIntroScreen, 7, 0.085f, -0.052f, -0.05f}, Screen{DrawOptionsScreen, 8, 0.098f, -0.133f, 0.0f},
          Screen{DrawHelpMenu, 6, 0.085f, -0.035f, 0.0f}}) {
        for (int row : {0, s.rows - 1}) {
            MenuState.menuCursor = row;
            s.draw();
            // The 0.0035 moves the sample from the mark's edge to its inside. For row 0 of the
            // intro this gives 0.085 - 0.05 + 0.0035 = 0.0385.
            const float y = (row == 0 ? s.firstY : s.lastY) + s.shift + 0.0035f;
            EXPECT_TRUE(Green(At(-0.167f, y, -0.5f))) << s.rows << " row " << row;
            // The place of the other tested row must not be green, which shows that the mark moved
            // and was not drawn at both rows.
            const float otherY = (row == 0 ? s.lastY : s.firstY) + s.shift + 0.0035f;
            EXPECT_FALSE(Green(At(-0.167f, otherY, -0.5f))) << s.rows << " row " << row;
        }
    }
}

TEST_F(FlatScreens, IntroFaceIsThePlainMoleFaceForTheVersusGames) {
    texMoleface = red;
    texMolemanA = green;
    MenuState.chosenFace = 1;
    // Face square: (-0.16, -0.09) to (-0.01, 0.06) at z -2.56 after the shifts.
    for (int type = 1; type <= 4; ++type) {
        MenuState.chosenGameType = type;
        DrawIntroScreen();
        // This is the centre of the face square. Types 1 and 2 show the chosen face 1, which is
        // texMolemanA and green here; types 3 and 4 ignore the choice and show texMoleface.
        const auto p = At(-0.085f, -0.015f, -2.56f);
        EXPECT_TRUE(type >= 3 ? Red(p) : Green(p)) << type;
    }
}

TEST_F(FlatScreens, IntroPrintsAScoreOnlyWhenItIsNotZero) {
    // Digits follow the 32-character label of type 1 at scaled x 304..354.
    const float digitsX = -0.16f + 0.003f * 330.0f;
    const float digitsY = 0.3f - 0.16f - 0.05f + 0.003f * -10.0f;
    GameInfo.highScores[1] = 0;
    DrawIntroScreen();
    EXPECT_TRUE(AnyLitAround(-0.16f + 0.003f * 100.0f, digitsY, -2.06f, 1));  // the label shows
    EXPECT_FALSE(AnyLitAround(digitsX, digitsY, -2.06f, 1));
    GameInfo.highScores[1] = 42;
    DrawIntroScreen();
    EXPECT_TRUE(AnyLitAround(digitsX, digitsY, -2.06f, 1));
}

TEST_F(FlatScreens, IntroHelperLineForcesTheOnlyInstalledHelper) {
    struct Case {
        int woman, man, chosen, expected;
    };
    // Drawing itself corrects helperIsMan: a lone woman gives 0 and a lone man gives 1. With both
    // or neither installed the choice stays as it was.
    for (const Case c : {Case{1, 0, 1, 0}, Case{0, 1, 0, 1}, Case{1, 1, 1, 1}, Case{1, 1, 0, 0}, Case{0, 0, 1, 1}}) {
        GameInfo.womanHelperInstalled = c.woman;
        GameInfo.manHelperInstalled = c.man;
        MenuState.helperIsMan = c.chosen;
        DrawIntroScreen();
        EXPECT_EQ(MenuState.helperIsMan, c.expected) << c.woman << c.man << c.chosen;
        // Helper line at scaled (-16, -80): nothing there without helpers.
        const float y = 0.3f - 0.16f - 0.05f + 0.003f * -72.0f;
        EXPECT_EQ(AnyLitAround(-0.16f + 0.003f * 20.0f, y, -2.06f, 1), c.woman || c.man);
    }
}

TEST_F(FlatScreens, NewControlBlinksOnlyOverTheBetScreen) {
    const float x = 0.6f + 0.0025f * 20.0f;
    const float y = -0.05f + 0.0025f * 8.0f;
    LevelInfo.battlePhase = BattlePhase::None;
    DrawHelpPage1();
    EXPECT_FALSE(AnyLitAround(x, y, -2.06f, 1));
    LevelInfo.battlePhase = BattlePhase::Betting;
    // A fresh timer makes the first frame show the text, so the result does not depend on blinks
    // from earlier draws.
    BlinkTimer1 = BlinkTimer{};
    DrawHelpPage1();
    EXPECT_TRUE(AnyLitAround(x, y, -2.06f, 1));
    fixtures::FakeClock::Advance(1001);  // the blink turns off
    DrawHelpPage1();
    EXPECT_FALSE(AnyLitAround(x, y, -2.06f, 1));
}

TEST_F(FlatScreens, TitleSlidesEveryTenSecondsAndFlipsTheSlogan) {
    TitleSlideInfo = TitleSlideRecord{};
    DelayTimer1 = BlinkTimer{};
    sloganIndex = 1;
    // The slide is checked within a single frame, so the frame span is set to 100 ms here and put
    // back to 8 at the end.
    FrameSpanMs = 100;
    DrawIntroScreen();  // arms the delay
    fixtures::FakeClock::Advance(10000);
    DrawIntroScreen();
    // The wait has to be exceeded: at exactly 10000 ms the title still rests at x -0.8, and one
    // millisecond later it moves left and sloganIndex goes from 1 to 0.
    EXPECT_EQ(TitleSlideInfo.active, 0);
    EXPECT_FLOAT_EQ(TitleSlideInfo.x, -0.8f);
    fixtures::FakeClock::Advance(1);
    DrawIntroScreen();
    EXPECT_EQ(TitleSlideInfo.active, 1);
    EXPECT_EQ(sloganIndex, 0);
    EXPECT_LT(TitleSlideInfo.x, -0.8f);
    // While it moves no new slide starts and the slogan stays.
    fixtures::FakeClock::Advance(20000);
    DrawIntroScreen();
    EXPECT_EQ(sloganIndex, 0);
    FrameSpanMs = 8;
    TitleSlideInfo = TitleSlideRecord{};
}

// A slogan shows only with the title far to one side, and nullptr means no text. On the left only
// index 0 has one; on the right both have, but at 1.9 index 1 still gives none.
TEST_F(FlatScreens, SloganByTitlePositionAndIndex) {
    EXPECT_STREQ(SloganFor(-3.0f, 0), "Whack a mole at the garden and in the battle in 3D!");
    EXPECT_EQ(SloganFor(-3.0f, 1), nullptr);
    EXPECT_STREQ(SloganFor(2.0f, 0), "You can change mole face to solve your frustration!");
    EXPECT_STREQ(SloganFor(2.0f, 1), "Enjoy Both Vivi Zidar Game and Fighting Game!");
    EXPECT_EQ(SloganFor(-0.8f, 0), nullptr);
    EXPECT_EQ(SloganFor(1.9f, 1), nullptr);
}

TEST_F(FlatScreens, HardwareAdviceByCardSettingsAndFrameRate) {
    struct Case {
        int vendor, renderer, reflection, helperInvisible, resolution;
        uint32_t fps;
        const char* first;  // nullptr: no advice
    };
    const char* kThreeDfx = "3Dfx board detected. Please adjust gamma setting to 1.0";
    const char* kIntel = "For smooth game play with Intel740/810 video chip, please go to option,";
    const char* kSlow = "For smoother game play, please go to option, and disable reflection,";
    // The 3Dfx and Intel rows get their advice even at 100 frames per second. The general advice
    // depends on speed: with the same settings 50 gives none and 49 gives it. At 10 the TNT and
    // Radeon rows still get none, and the Rage 128 gets it or not depending on its settings.
    const Case cases[] = {
        {Vendor3Dfx, RendererVoodoo3, 0, 1, 0, 100, kThreeDfx},
        {VendorIntel, RendererIntel740, 1, 1, 0, 100, kIntel},
        {VendorIntel, RendererIntel81X, 0, 1, 1, 100, kIntel},
        {VendorReal3D, RendererStarfighter, 0, 1, 0, 10, nullptr},  // already the lightest settings
        {VendorNvidia, RendererTnt, 1, 0, 2, 10, nullptr},
        {VendorAti, RendererRadeon, 1, 0, 2, 10, nullptr},
        {VendorAti, RendererRage128, 0, 1, 2, 10, nullptr},
        {VendorOther, RendererOther, 1, 0, 1, 50, nullptr},
        {VendorOther, RendererOther, 1, 0, 1, 49, kSlow},
        {VendorAti, RendererRage128, 0, 0, 1, 10, kSlow},
    };
    for (const Case& c : cases) {
        vendorId = c.vendor;
        rendererId = c.renderer;
        MenuState.reflectionOn = c.reflection;
        MenuState.helperInvisible = c.helperInvisible;
        MenuState.resolutionIndex = c.resolution;
        FpsAverage.value = c.fps;
        const AdviceLines advice = CurrentHardwareAdvice();
        if (c.first == nullptr) {
            EXPECT_EQ(advice.first, nullptr) << c.vendor << " " << c.renderer;
        } else {
            ASSERT_NE(advice.first, nullptr) << c.vendor << " " << c.renderer;
            EXPECT_STREQ(advice.first, c.first);
            EXPECT_NE(advice.second, nullptr);
        }
    }
    // The frame rate average is a global, so the last row's value of 10 is cleared here.
    FpsAverage = RunningAverage{};
}

}  // namespace
