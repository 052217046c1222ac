// The whack scene with the generated content of this build: after the real
// start-up, a game started from the intro is played through main-loop
// passes until the play camera shows a mole at the top, in stage types 1, 3
// and two moving ones. The picture must show what a player sees there: the
// sky of the stage's backdrop above the garden, the tulips in their box, the
// garden's grass, the floor of the stage's set and the head-up texts in
// their places. Each picture is kept as a PPM file in "whack_shots/" for a
// look by eye.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <ostream>
#include <string>

#include "support/case_names.h"
#include "support/picture.h"
#include "support/scene_fixture.h"

namespace {

using picture::Look;
using picture::Region;
using picture::Rgb;

// Colours a player would name.
const Look kDaySky{"day-sky blue", [](Rgb c) { return c.b > 150 && c.b > c.r + 40 && c.b > c.g + 15; }};
const Look kEveningSky{"evening-sky rose", [](Rgb c) { return c.r > 120 && c.r > c.b + 5 && c.r > c.g + 10; }};
const Look kTulipRed{"tulip red", [](Rgb c) { return c.r > 120 && c.r > 2 * c.g && c.r > 2 * c.b; }};
const Look kFenceWhite{"fence white", [](Rgb c) { return c.r > 190 && c.g > 190 && c.b > 190; }};
const Look kGrass{"grass green", [](Rgb c) { return c.g > c.r + 15 && c.g > c.b + 15; }};
const Look kStone{"stone grey", [](Rgb c) {
                      const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
                      return hi - lo < 30 && hi > 50 && hi < 220;
                  }};
const Look kBrick{"brick red", [](Rgb c) { return c.r > c.g + 20 && c.r > c.b + 30; }};
// The flat texts add their cyan to what lies under them, the 3D texts their
// white: either way the glyphs come out near white.
const Look kText{"text white", [](Rgb c) { return c.r > 225 && c.g > 235 && c.b > 235; }};
// An unlit signal lamp: dark glass of its colour with a small highlight,
// darker than the base it sits on (about 370 in r + g + b).
const Look kDarkGlass{"dark lamp glass", [](Rgb c) { return c.r + c.g + c.b < 300; }};
// What is left where nothing was drawn.
const Look kClearColour{"clear-colour black", [](Rgb c) { return c.r == 0 && c.g == 0 && c.b == 0; }};

// Where things stand in the 640 x 480 picture, read off the kept shots.
const Region kSky{"sky above the garden, right of the helper", 480, 0, 640, 60};
const Region kFlowerBox{"tulips in their box behind the garden", 120, 35, 410, 80};
const Region kGardenTops{"garden tops below the wall", 100, 150, 540, 200};
const Region kFloorCorner{"floor in the lower left corner", 0, 425, 80, 480};
const Region kLevelText{"level text at the top", 100, 8, 195, 30};
const Region kMoneyText{"money text above the gauges", 50, 335, 130, 357};
const Region kWhole{"the whole picture", 0, 0, 640, 480};
// The six lamps on the front of the first levels' garden, left to right.
const Region kFrontLamps[] = {
    {"red lamp, left", 112, 195, 128, 211},  {"green lamp, left", 164, 195, 180, 211},
    {"blue lamp, left", 216, 195, 232, 211}, {"yellow lamp, right", 409, 195, 425, 211},
    {"red lamp, right", 459, 195, 475, 211}, {"green lamp, right", 511, 195, 527, 211},
};

struct StageCase {
    const char* name;
    uint32_t levelBefore;  // the stage type follows the level number
    int stage;
    Look sky;         // the stage's backdrop
    Look floor;       // the stage's floor set
    bool frontLamps;  // the garden has its six lamps in the view
};

void PrintTo(const StageCase& c, std::ostream* os) {
    *os << c.name << " (stage type " << c.stage << " after level " << c.levelBefore << ", " << c.sky.name << " sky, "
        << c.floor.name << " floor)";
}

// A garden game as a player starts it, in a 640 x 480 window.
class GardenContent : public ContentFixture<640, 480> {
protected:
    // The intro for a while (the frame timer measures its span), then
    // "Vivi Zidar (no battle)" chosen and started with the keys.
    void StartGardenGame() {
        for (int i = 0; i < 25; ++i) driver.Pass();
        const auto press = [](int vk) {
            play::Driver::KeyDownMessage(vk);
            play::Driver::KeyUpMessage(vk);
        };
        press(key::Down.vk);
        for (int i = 0; i < 4 && MenuState.chosenGameType != 2; ++i) press(key::Right.vk);
        press(key::Up.vk);
        press(key::Return.vk);
        ASSERT_EQ(GameInfo.gameMode, GameMode::WhackNoBattle);
    }
};

class WhackContent : public GardenContent, public ::testing::WithParamInterface<StageCase> {};

TEST_P(WhackContent, ThePlayViewShowsSkyTulipsGrassFloorAndTexts) {
    const StageCase& c = GetParam();
    StartGardenGame();
    std::srand(11);
    // The level is the case's choice, as a level select would set it; the
    // next-level set-up does the rest.
    GameInfo.level = c.levelBefore;
    PrepareNextLevel(EffectiveDifficulty());
    ASSERT_EQ(LevelInfo.stageType, c.stage);
    // Play until the play camera has taken over from the overview and the
    // first mole stands at the top: the arm stretched out a little, the
    // hammer sweeping left and right.
    int frames = 0;
    for (; frames < 400 && (nearView == 0 || MoleInfoMultiPos1.atTop == 0); ++frames) {
        play::Driver::MoveMouse((frames / 20) % 2 == 0 ? 1 : -1, frames < 14 ? -1 : 0);
        scenetest::hud::texts.clear();  // the last frame's texts only
        driver.Pass();
    }
    ASSERT_EQ(nearView, 1) << "the play camera after " << frames << " frames";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const picture::Frame f = picture::Frame::Read(*gl_);
    f.WritePpm(startDir_ / "whack_shots" / (std::string(c.name) + ".ppm"));

    EXPECT_TRUE(picture::Shows(f, kSky, c.sky, 0.6));
    EXPECT_TRUE(picture::Shows(f, kFlowerBox, kFenceWhite, 0.25));
    EXPECT_TRUE(picture::Shows(f, kFlowerBox, kTulipRed, 0.01));
    EXPECT_TRUE(picture::Shows(f, kGardenTops, kGrass, 0.08));
    EXPECT_TRUE(picture::Shows(f, kFloorCorner, c.floor, 0.6));
    // The backdrop is left out only where the reflecting ground paints over
    // it: no row of the picture keeps the clear colour.
    ASSERT_EQ(MenuState.reflectionOn, 1);
    EXPECT_TRUE(picture::ShowsLittle(f, kWhole, kClearColour, 0.001));
    ASSERT_TRUE(Shown("Level"));
    EXPECT_TRUE(picture::Shows(f, kLevelText, kText, 0.08));
    ASSERT_TRUE(Shown("$"));
    EXPECT_TRUE(picture::Shows(f, kMoneyText, kText, 0.02));
    // Each lamp hides the base behind it: none after the first is added
    // onto it by the blending the one before left on.
    if (c.frontLamps) {
        for (const Region& lamp : kFrontLamps) EXPECT_TRUE(picture::Shows(f, lamp, kDarkGlass, 0.8));
    }
}

INSTANTIATE_TEST_SUITE_P(StageTypes, WhackContent,
                         ::testing::Values(StageCase{"FixedBases", 0, 1, kDaySky, kStone, true},
                                           StageCase{"Turntable", 2, 3, kEveningSky, kBrick, false},
                                           StageCase{"MovingBases", 4, 4, kDaySky, kBrick, false},
                                           StageCase{"TurningFiveHoleBase", 8, 9, kDaySky, kStone, false}),
                         cases::ByName());

}  // namespace

namespace {

// The shop as a player walks up to it: each button's label, both lines, lit
// over the dark board, not hidden by the buttons below them.
class ShopContent : public GardenContent {};

TEST_F(ShopContent, BothLinesOfEveryLabelShowAboveTheButtons) {
    StartGardenGame();
    if (HasFatalFailure()) return;
    std::srand(11);
    for (int i = 0; i < 400 && (chanceLevel == 4 || nearView == 0); ++i) driver.Pass();
    // Turn round with the left arrow key, then walk back to the shop.
    play::Driver::KeyDownMessage(key::Left.vk);
    for (int i = 0; i < 200 && playerHeading >= 0.0f && playerHeading < 178.0f; ++i) driver.Pass();
    play::Driver::KeyUpMessage(key::Left.vk);
    play::Driver::Hold(key::Up.dik, true);
    for (int i = 0; i < 100 && Garden().playerPos[2] > -0.8f; ++i) driver.Pass();
    play::Driver::Hold(key::Up.dik, false);
    driver.Pass();
    ASSERT_EQ(ShopInView, 1);
    const picture::Frame f = picture::Frame::Read(*gl_);
    f.WritePpm(startDir_ / "whack_shots" / "Shop.ppm");
    // Where the lines stand in the 640 x 480 picture, read off the kept shot.
    const Region kFirstLines[] = {{"\"Mole Bomb\"", 88, 106, 164, 120},
                                  {"\"Not Available\"", 208, 108, 298, 120},
                                  {"\"Anti-static\"", 350, 108, 426, 120},
                                  {"\"Food Supply\"", 476, 108, 552, 120}};
    const Region kSecondLines[] = {{"\"$20\" under \"Mole Bomb\"", 110, 121, 142, 134},
                                   {"\"$\" under \"Not Available\"", 246, 121, 260, 133},
                                   {"\" Power $20\" under \"Anti-static\"", 362, 121, 426, 133},
                                   {"\" $7\" under \"Food Supply\"", 504, 121, 524, 133}};
    // With each glyph's square hiding the left of the next glyph the first
    // lines kept about two thirds of their white (4.3 to 5.1 % of a region
    // against 5.7 to 8.2 %); a second line behind the button housings
    // showed none (3 to 7 % now).
    double firstLines = 0.0;
    for (const Region& r : kFirstLines) firstLines += f.Share(r, kText) / std::size(kFirstLines);
    EXPECT_GT(firstLines, 0.06) << "white in the first lines, on average";
    for (const Region& r : kSecondLines) EXPECT_TRUE(picture::Shows(f, r, kText, 0.02));
}

}  // namespace
