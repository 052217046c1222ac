// Full screen at a chosen size on a wider screen: a fight played from the
// intro at 1024 x 768 on a 1920 x 1080 screen shows black bars at the sides,
// the picture lit between them, and the scene and its head-up display where
// the same game in a 1024 x 768 window has them, scaled.
#include <algorithm>
#include <cstdlib>

#include "app/mainloop.h"
#include "app/window.h"
#include "platform/picture_buffer.h"
#include "support/picture.h"
#include "support/scene_fixture.h"

namespace {

using picture::Look;
using picture::Region;
using picture::Rgb;

constexpr int kScreenW = 1920;
constexpr int kScreenH = 1080;
constexpr int kPictureW = 1024;
constexpr int kPictureH = 768;

// Where a look's pixels lie within a region (top-left origin).
struct Spread {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    long count = 0;
};

Spread SpreadOf(const picture::Frame& f, const Region& r, const Look& look) {
    Spread s;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            if (look.test(f.At(x, y))) {
                s.x0 = std::min(s.x0, x);
                s.y0 = std::min(s.y0, y);
                s.x1 = std::max(s.x1, x + 1);
                s.y1 = std::max(s.y1, y + 1);
                ++s.count;
            }
    return s;
}

const Look kBlack{"black", [](Rgb c) { return c.r + c.g + c.b <= 6; }};
const Look kLit{"lit", [](Rgb c) { return c.r + c.g + c.b > 30; }};
// The scene: the mole's blue glove; the head-up display: its cyan texts
// (frame rate, level, both sides' labels).
const Look kGloveBlue{"glove blue", [](Rgb c) { return c.b > c.r + 60 && c.b > c.g + 30; }};
const Look kTextCyan{"text cyan", [](Rgb c) { return c.g > 200 && c.b > 200 && c.r < 200; }};

class FullScreen : public ContentFixture<kScreenW, kScreenH> {
protected:
    void TearDown() override {
        UseDisplay(false, {}, {kScreenW, kScreenH});
        ContentFixture::TearDown();
    }

    // A fresh program whose window is full screen at the chosen 1024 x 768
    // on this 1920 x 1080 screen, or a 1024 x 768 window; a 1-player fight
    // started from the intro and played a second with the frame rate shown.
    // The screen as it shows the last frame.
    picture::Frame Play(bool full) {
        CloseWindow();
        OpenFreshWindow("tt_full", 2000000, kScreenW, kScreenH);
        scenetest::PlaceStartupObjects();
        std::srand(5);
        // What the screen held before: bright, so bars left uncleared show.
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        UseDisplay(full, {kPictureW, kPictureH},
                   full ? platform::ScreenSize{kScreenW, kScreenH} : platform::ScreenSize{kPictureW, kPictureH});
        EXPECT_EQ(platform::PictureBufferActive(), full);
        EXPECT_EQ(windowWidth, kPictureW);
        EXPECT_EQ(windowHeight, kPictureH);
        StartFromIntro(3);
        Tap(key::F1.vk);
        RunFor(1000);
        Pass();
        // Back to drawing in the window: its buffer holds what was shown.
        UseDisplay(false, {}, {kScreenW, kScreenH});
        return picture::Frame::Read(*gl_);
    }
};

TEST_F(FullScreen, FightShowsBetweenBlackBarsWithItsHeadUpDisplayScaledInPlace) {
    // The window's picture is the lower-left 1024 x 768 of the buffer.
    const picture::Frame window = Play(false);
    const picture::Frame screen = Play(true);
    window.WritePpm(startDir_ / "full_screen_shots" / "window_1024x768.ppm");
    screen.WritePpm(startDir_ / "full_screen_shots" / "full_1920x1080.ppm");

    const Region left{"left bar", 0, 0, 240, kScreenH};
    const Region right{"right bar", 1680, 0, kScreenW, kScreenH};
    const Region shown{"the 4:3 picture", 240, 0, 1680, kScreenH};
    EXPECT_TRUE(picture::Shows(screen, left, kBlack, 1.0));
    EXPECT_TRUE(picture::Shows(screen, right, kBlack, 1.0));
    EXPECT_TRUE(picture::Shows(screen, shown, kLit, 0.9));

    // The same scene and head-up display items in both: where the window
    // shows them, scaled by 1080 / 768 and moved past the left bar.
    const Region inWindow{"the window's picture", 0, kScreenH - kPictureH, kPictureW, kScreenH};
    constexpr double kScale = static_cast<double>(kScreenH) / kPictureH;
    for (const Look& look : {kGloveBlue, kTextCyan}) {
        SCOPED_TRACE(look.name);
        const Spread w = SpreadOf(window, inWindow, look);
        const Spread s = SpreadOf(screen, shown, look);
        ASSERT_GT(w.count, 100) << "the window shows it";
        ASSERT_GT(s.count, 100) << "full screen shows it";
        const int top = kScreenH - kPictureH;
        EXPECT_NEAR(s.x0, 240 + w.x0 * kScale, 4.0);
        EXPECT_NEAR(s.x1, 240 + w.x1 * kScale, 4.0);
        EXPECT_NEAR(s.y0, (w.y0 - top) * kScale, 4.0);
        EXPECT_NEAR(s.y1, (w.y1 - top) * kScale, 4.0);
        EXPECT_NEAR(static_cast<double>(s.count) / static_cast<double>(w.count), kScale * kScale, 0.5);
    }
}

}  // namespace
