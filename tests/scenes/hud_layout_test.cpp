// The flat texts of the head-up display (frame rate, level, both sides'
// labels) never overlap or leave the picture, in windows from 320 x 240 to
// full HD: the fights and the garden played from the intro, each frame a
// main-loop pass, the texts' boxes taken from where the font puts them.
#include <cstring>
#include <string>
#include <vector>

#include "assets/font.h"
#include "battle_fixture.h"

namespace {

// A text's box in window pixels: 16 x 16 glyphs, the pen advancing 10.
struct Box {
    std::string text;
    double x0, y0, x1, y1;
};
std::vector<Box> gBoxes;

void Record(int x, int y, const char* text, int width, int height) {
    const size_t n = std::strlen(text);
    if (n == 0 || width <= 0 || height <= 0) return;
    const double sx = static_cast<double>(windowWidth) / width, sy = static_cast<double>(windowHeight) / height;
    gBoxes.push_back({text, x * sx, y * sy, (x + 10.0 * (n - 1) + 16) * sx, (y + 16) * sy});
}

bool Overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

class HudLayout : public BattleFixture {
protected:
    void TearDown() override {
        SetPrintTextObserver(nullptr);
        BattleFixture::TearDown();
    }

    // A fresh program in a window of this size, the game type started from
    // the intro with the frame rate shown (F1); the boxes of its last frame.
    std::vector<Box> Frame(int w, int h, int gameType) {
        CloseWindow();
        OpenFreshWindow("tt_hud", 2000000, w, h);
        scenetest::PlaceStartupObjects();
        StartFromIntro(gameType);
        Tap(key::F1.vk);
        RunFor(1000);
        SetPrintTextObserver(&Record);
        gBoxes.clear();
        Pass();
        SetPrintTextObserver(nullptr);
        return gBoxes;
    }
};

TEST_F(HudLayout, FlatTextsKeepApartAndInsideAtEveryWindowSize) {
    const int sizes[][2] = {{320, 240}, {400, 300},  {480, 360},  {512, 384},  {640, 480},
                            {800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}};
    for (const int gameType : {3, 2}) {
        for (const auto& s : sizes) {
            SCOPED_TRACE(testing::Message() << s[0] << "x" << s[1] << ", game type " << gameType);
            const std::vector<Box> boxes = Frame(s[0], s[1], gameType);
            ASSERT_GE(boxes.size(), gameType == 3 ? 5u : 3u) << "frame rate, level and (fights) both labels";
            for (size_t i = 0; i < boxes.size(); ++i) {
                const Box& a = boxes[i];
                EXPECT_GE(a.x0, 0.0) << a.text;
                EXPECT_LE(a.x1, s[0]) << a.text;
                EXPECT_LE(a.y1, s[1]) << a.text;
                for (size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(Overlap(a, boxes[j])) << "\"" << a.text << "\" and \"" << boxes[j].text << "\"";
            }
        }
    }
}

}  // namespace
