// Every screen looks the same whatever was drawn before it. For each screen
// a fresh offscreen window gets the real start-up loader; the screen is
// reached by play and its picture kept. Then, in that same window, each
// screen of the list is played for a while and the game restarts (game
// state as a fresh process has it, the same seed and clock; the GL context
// keeps whatever the last screen left in it), and the screen is reached
// again the same way. Its picture must not change after any screen, and
// differ from the fresh program's only by the little game state a first
// game has. Pictures that differ are kept as PPM files in "history_shots/".
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "scenes/battle_fixture.h"
#include "support/case_names.h"
#include "support/picture.h"

namespace {

enum class Screen {
    Intro,
    Options,
    HelpPage,
    GardenFixed,
    GardenTurntable,
    GardenMoving,
    BetScreen,
    MoleBattle,
    VersusLadder,
    VersusTwoPlayers,
    Pause,
};

struct ScreenCase {
    const char* name;
    Screen screen;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

constexpr ScreenCase kScreens[] = {
    {"Intro", Screen::Intro},
    {"Options", Screen::Options},
    {"HelpPage", Screen::HelpPage},
    {"GardenFixed", Screen::GardenFixed},
    {"GardenTurntable", Screen::GardenTurntable},
    {"GardenMoving", Screen::GardenMoving},
    {"BetScreen", Screen::BetScreen},
    {"MoleBattle", Screen::MoleBattle},
    {"VersusLadder", Screen::VersusLadder},
    {"VersusTwoPlayers", Screen::VersusTwoPlayers},
    {"Pause", Screen::Pause},
};

class History : public BattleFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    static constexpr int kW = 160;
    static constexpr int kH = 120;
    static constexpr uint32_t kStartTick = 4000000;
    static constexpr unsigned kSeed = 21;

    // A window of its own per case: the first picture is the one a freshly
    // started program draws.
    static void SetUpTestSuite() {}
    static void TearDownTestSuite() {}
    void SetUp() override {
        LoadContent(kW, kH);
        if (!loaded_) GTEST_SKIP() << failure_;
    }
    void TearDown() override {
        if (open_) CloseWindow();
        open_ = false;
        FreeContent();
    }

    // The program started again in the same window.
    void Restart() {
        if (open_) CloseWindow();
        OpenFreshWindow("tt_history", kStartTick, kW, kH, 1, false);
        open_ = true;
        MenuState.helperInvisible = 0;
        scenetest::PlaceStartupObjects();
        std::srand(kSeed);
    }

    void Passes(int n) {
        for (int i = 0; i < n; ++i) Pass();
    }

    // The intro's row `row` (0 start, 4 options, 5 help), Enter.
    void IntroRow(int row) {
        Passes(30);
        for (int i = 0; i < row; ++i) Tap(key::Down.vk);
        Tap(key::Return.vk);
    }

    // A garden game of "Vivi Zidar (no battle)" on the level after
    // `levelBefore` (the stage type follows the level), played a while with
    // the hammer sweeping.
    void Garden(uint32_t levelBefore, int frames) {
        StartFromIntro(2);
        if (levelBefore != 0) {
            // As a level select would set it; the next-level set-up does the rest.
            GameInfo.level = levelBefore;
            PrepareNextLevel(EffectiveDifficulty());
        }
        for (int i = 0; i < frames; ++i) {
            play::Driver::MoveMouse((i / 20) % 2 == 0 ? 1 : -1, i < 14 ? -1 : 0);
            Pass();
        }
    }

    // A garden game with battles on a later level, played by the scripted
    // whack player until a marked mole brings up the bet screen.
    void ToBetScreen() {
        StartFromIntro(1);
        GameInfo.level = 8;
        PrepareNextLevel(EffectiveDifficulty());
        PlayUntilBetScreen(300000);
        Passes(10);
    }

    void Reach(Screen s) {
        switch (s) {
        case Screen::Intro:
            Passes(40);
            break;
        case Screen::Options:
            IntroRow(4);
            Passes(10);
            break;
        case Screen::HelpPage:
            IntroRow(5);
            Tap(key::Return.vk);
            Passes(10);
            break;
        case Screen::GardenFixed:
            Garden(0, 120);
            break;
        case Screen::GardenTurntable:
            Garden(2, 120);
            break;
        case Screen::GardenMoving:
            Garden(4, 120);
            break;
        case Screen::BetScreen:
            ToBetScreen();
            break;
        case Screen::MoleBattle:
            ToBetScreen();
            Tap(key::Down.vk);
            Tap(key::Down.vk);
            Tap(key::Return.vk);
            ASSERT_EQ(LevelInfo.battlePhase, BattlePhase::Fighting);
            Passes(50);
            break;
        case Screen::VersusLadder:
            StartFromIntro(3);
            Passes(50);
            break;
        case Screen::VersusTwoPlayers:
            StartFromIntro(4);
            Passes(50);
            break;
        case Screen::Pause:
            Garden(0, 80);
            play::Driver::KeyDownMessage('P');
            play::Driver::KeyUpMessage('P');
            Passes(5);
            break;
        }
    }

    bool open_ = false;
};

// Pixels whose colour differs by more than a rounding step.
int Differing(const picture::Frame& a, const picture::Frame& b) {
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const picture::Rgb p = a.At(x, y), q = b.At(x, y);
            if (std::abs(p.r - q.r) > 2 || std::abs(p.g - q.g) > 2 || std::abs(p.b - q.b) > 2) ++n;
        }
    return n;
}

TEST_P(History, TheScreenLooksTheSameAfterEveryOther) {
    const ScreenCase& target = GetParam();
    Restart();
    Reach(target.screen);
    if (HasFatalFailure()) return;
    const picture::Frame fresh = picture::Frame::Read(*gl_);
    const std::filesystem::path shots = startDir_ / "history_shots";
    fresh.WritePpm(shots / (std::string(target.name) + "_fresh.ppm"));
    // After every other screen the picture is the same to the pixel. Against
    // the freshly started program's picture a little is allowed: the first
    // game of a process still differs in game state the fresh-process reset
    // does not reach (a mole's pose, the bet screen's texts: 4 to 354 pixels,
    // the same after every screen, menus included), where the GL state left
    // by a fight turned 12655 pixels of the garden.
    std::optional<picture::Frame> second;
    for (const ScreenCase& before : kScreens) {
        SCOPED_TRACE(std::string(target.name) + " after " + before.name);
        Restart();
        Reach(before.screen);
        if (HasFatalFailure()) return;
        Restart();
        Reach(target.screen);
        if (HasFatalFailure()) return;
        const picture::Frame after = picture::Frame::Read(*gl_);
        if (!second) {
            second = after;
            EXPECT_LE(Differing(fresh, after), kW * kH / 50) << "pixels differ from the fresh program's picture";
            continue;
        }
        const int differing = Differing(*second, after);
        EXPECT_EQ(differing, 0) << "pixels of " << kW * kH << " differ from the picture after " << kScreens[0].name;
        if (differing != 0) after.WritePpm(shots / (std::string(target.name) + "_after_" + before.name + ".ppm"));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, History, ::testing::ValuesIn(kScreens), cases::ByName());

}  // namespace
