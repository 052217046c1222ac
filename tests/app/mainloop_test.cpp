/*
 * Drives the main loop's parts one at a time through shared globals: screen dispatch, arm
 * movement, startup window size, see-through toggle, viewport and window messages. Dispatch is
 * observed through fake screens that record their name and return a chosen result, while the
 * startup tests write a settings file into a scratch folder and read it back. Because settings,
 * key states and the screen table outlive a test, each one sets what it depends on first, and many
 * put it back afterwards. Tests that touch OpenGL state run on a fixture that supplies a context.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/mainloop.h"
#include "app/window.h"
#include "core/gamedata.h"
#include "core/log.h"
#include "core/screens.h"
#include "core/state.h"
#include "game/progress.h"
#include "platform/glstate.h"
#include "support/gl_context.h"
#include "support/play_driver.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {
// Name of the last fake screen run; it stays empty if a pass calls none, which is how the rows
// without a screen are checked.
std::string gCalled;
// What every fake returns: 1 keeps the program going, 0 asks it to end.
int gReturn = 1;

// Turns the name into both a function and, through #name, the string it records, so the table's
// expected text is exactly the function's name.
#define FAKE_SCREEN(name) \
    int name() {          \
        gCalled = #name;  \
        return gReturn;   \
    }
FAKE_SCREEN(backToIntro)
FAKE_SCREEN(nextLevel)
FAKE_SCREEN(intro)
FAKE_SCREEN(options)
FAKE_SCREEN(helpMenu)
FAKE_SCREEN(help1)
FAKE_SCREEN(help2)
FAKE_SCREEN(help3)
FAKE_SCREEN(help4)
FAKE_SCREEN(bet)
FAKE_SCREEN(battle)
FAKE_SCREEN(fixed)
FAKE_SCREEN(turntable)
FAKE_SCREEN(moving)
FAKE_SCREEN(versus1)
FAKE_SCREEN(versus2)

class Dispatch : public ::testing::Test {
protected:
    // Each slot gets a different fake, so a wrong choice shows by name. The game records are
    // cleared as well, because dispatch reads mode, loading step, phase, stage and menu from them.
    void SetUp() override {
        Screens = ScreenTable{};
        Screens.backToIntroScreen = backToIntro;
        Screens.nextLevelScreen = nextLevel;
        Screens.introScreen = intro;
        Screens.optionsScreen = options;
        Screens.helpMenu = helpMenu;
        Screens.helpPages[0] = help1;
        Screens.helpPages[1] = help2;
        Screens.helpPages[2] = help3;
        Screens.helpPages[3] = help4;
        Screens.betScreen = bet;
        Screens.moleBattle = battle;
        Screens.whackFixedBases = fixed;
        Screens.whackTurntable = turntable;
        Screens.whackMovingBases = moving;
        Screens.versusOnePlayer = versus1;
        Screens.versusTwoPlayers = versus2;
        GameInfo = GameInfoRecord{};
        LevelInfo = LevelInfoRecord{};
        MenuState = MenuStateRecord{};
        std::memset(keyDown, 0, sizeof keyDown);
        windowActive = true;
        gCalled.clear();
        gReturn = 1;
    }
    void TearDown() override {
        Screens = ScreenTable{};
        std::memset(keyDown, 0, sizeof keyDown);
        windowActive = true;
    }
};
}  // namespace

TEST_F(Dispatch, FirstMatchingRowChoosesTheScreenAndItsExitChecks) {
    using M = GameMode;
    using L = LoadingStep;
    using P = BattlePhase;
    using S = MenuScreen;
    // Numbers outside the known values, cast in on purpose. An unknown mode or menu screen draws
    // nothing and ends nothing, while an unknown phase falls through to the stage's whack screen.
    constexpr M kUnknownMode = static_cast<M>(5);
    constexpr P kUnknownPhase = static_cast<P>(3);
    constexpr S kUnknownMenu = static_cast<S>(7);
    struct Case {
        M mode;
        L loading;
        P phase;
        int stage;
        S menu;
        const char* screen;
        bool escapeEnds;
        bool quitEnds;
    };
    // Several rows match more than one condition, to pin the order. The first has a loading step,
    // a fight, stage 3 and a help page all set, and loading wins; the third has a help page and
    // betting, and the help page wins. With no phase active, stages 1 and 2 give the fixed bases,
    // 3 the turntable, 4 and 10 the moving bases.
    const Case cases[] = {
        {M::WhackWithBattle, L::BackToIntro, P::Fighting, 3, S::HelpPage1, "backToIntro", false, false},
        {M::WhackNoBattle, L::NextLevel, P::Betting, 1, S::Intro, "nextLevel", false, false},
        {M::WhackWithBattle, L::None, P::Betting, 1, S::HelpPage1, "help1", true, true},
        {M::WhackWithBattle, L::None, P::Betting, 1, S::Intro, "bet", true, true},
        {M::WhackNoBattle, L::None, P::Fighting, 5, S::Intro, "battle", true, false},
        {M::WhackWithBattle, L::None, P::None, 1, S::Intro, "fixed", true, false},
        {M::WhackNoBattle, L::None, P::None, 2, S::Intro, "fixed", true, false},
        {M::WhackWithBattle, L::None, P::None, 3, S::Intro, "turntable", true, false},
        {M::WhackWithBattle, L::None, P::None, 4, S::Intro, "moving", true, false},
        {M::WhackNoBattle, L::None, kUnknownPhase, 10, S::Intro, "moving", true, false},  // an unknown phase plays on
        {M::VersusOnePlayer, L::None, P::None, 1, S::Intro, "versus1", true, false},
        // Loading screens only in the whack games.
        {M::VersusOnePlayer, L::BackToIntro, P::None, 1, S::Intro, "versus1", true, false},
        {M::VersusTwoPlayers, L::None, P::None, 1, S::Intro, "versus2", false, false},
        {M::Menus, L::None, P::None, 1, S::Intro, "intro", true, true},
        {M::Menus, L::None, P::None, 1, S::Options, "options", true, true},
        {M::Menus, L::None, P::None, 1, S::HelpMenu, "helpMenu", true, true},
        {M::Menus, L::None, P::None, 1, S::HelpPage2, "help2", true, true},
        {M::Menus, L::None, P::None, 1, S::HelpPage4, "help4", true, true},
        {M::Menus, L::None, P::None, 1, kUnknownMenu, "", false, false},
        {kUnknownMode, L::None, P::None, 1, S::Intro, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " loading "
                                        << static_cast<int>(c.loading) << " phase " << static_cast<int>(c.phase)
                                        << " stage " << c.stage << " menu " << static_cast<int>(c.menu));
        GameInfo.gameMode = c.mode;
        LevelInfo.loadingStep = c.loading;
        LevelInfo.battlePhase = c.phase;
        LevelInfo.stageType = c.stage;
        MenuState.menuScreen = c.menu;

        // Cleared for each row, or a row that should draw nothing would still show the screen of
        // the row before.
        gCalled.clear();
        EXPECT_EQ(DrawOneScreen(), PassResult::Continue);
        EXPECT_EQ(gCalled, c.screen);

        // Escape and the quit request are raised one at a time and lowered again, so each Break
        // can be put down to one cause. Betting obeys both, a fight only Escape, and a loading
        // screen neither.
        keyDown[key::Escape.vk] = 1;
        EXPECT_EQ(DrawOneScreen() == PassResult::Break, c.escapeEnds);
        keyDown[key::Escape.vk] = 0;

        MenuState.quitRequested = 1;
        EXPECT_EQ(DrawOneScreen() == PassResult::Break, c.quitEnds);
        MenuState.quitRequested = 0;
    }
}

TEST_F(Dispatch, InactiveWindowDrawsNothingButStillChecksEscape) {
    // The fakes still return 1 and no screen runs, so the Break further down can come only from
    // Escape, whose check must not depend on the window being active.
    windowActive = false;
    EXPECT_EQ(DrawOneScreen(), PassResult::Continue);
    EXPECT_EQ(gCalled, "");
    keyDown[key::Escape.vk] = 1;
    EXPECT_EQ(DrawOneScreen(), PassResult::Break);
}

// Two-player play and the next-level screen are used because neither Escape nor a quit request
// ends them; the Break has to come from the screen's own 0.
TEST_F(Dispatch, ZeroFromAScreenEndsTheProgram) {
    gReturn = 0;
    GameInfo.gameMode = GameMode::VersusTwoPlayers;
    EXPECT_EQ(DrawOneScreen(), PassResult::Break);
    GameInfo.gameMode = GameMode::WhackWithBattle;
    LevelInfo.loadingStep = LoadingStep::NextLevel;
    EXPECT_EQ(DrawOneScreen(), PassResult::Break);
}

TEST(ArmStretch, StopsAtItsLimitsAndLatches) {
    Settings = SettingsBlock{};
    // The step sizes expected below hold for a sensitivity of 1.
    Settings.mouseSensitivity = 1.0f;
    armStretch = 0.0f;
    armAtFar = armAtNear = false;
    // Forward: 100 ms frames at factor 0.001 step 0.1 each.
    for (int i = 0; i < 40; ++i) CommonArmStretch(-5, 100.0f);
    EXPECT_NEAR(armStretch, -2.2f, 1e-4);
    EXPECT_TRUE(armAtFar);
    CommonArmStretch(-5, 100.0f);
    EXPECT_NEAR(armStretch, -2.2f, 1e-4);  // latched: no creeping past the limit
    // Back: the first step clears the far latch.
    CommonArmStretch(5, 100.0f);
    EXPECT_FALSE(armAtFar);
    EXPECT_NEAR(armStretch, -2.1f, 1e-4);
    // From -2.1 to the near limit of 0.1 is again about 22 steps; the surplus calls test the stop
    // and the latch at this end.
    for (int i = 0; i < 40; ++i) CommonArmStretch(5, 100.0f);
    EXPECT_NEAR(armStretch, 0.1f, 1e-4);
    EXPECT_TRUE(armAtNear);
    // No motion, no change.
    CommonArmStretch(0, 100.0f);
    EXPECT_NEAR(armStretch, 0.1f, 1e-4);

    struct Band {
        float span;
        float step;
    };
    // The factor depends on the frame span: 150 ms still moves 0.001 per ms (0.15), 200 ms moves
    // 0.0004 (0.08) and 300 ms moves 0.00035 (0.105). A longer frame can therefore move the arm
    // less than a shorter one.
    for (const Band b : {Band{150.0f, 0.15f}, Band{200.0f, 0.08f}, Band{300.0f, 0.105f}}) {
        // Starting at -1, well inside -2.2 to 0.1, keeps either limit from cutting the step short.
        armStretch = -1.0f;
        armAtFar = armAtNear = false;
        CommonArmStretch(-1, b.span);
        EXPECT_NEAR(armStretch, -1.0f - b.step, 1e-5) << b.span;
    }
    armStretch = 0.0f;
    armAtFar = armAtNear = false;
}

namespace {
// A scratch working folder with "data/" for the game data file.
class WorkDir : public fixtures::WorkDir {
public:
    // The base is constructed first, so the relative path lands in the scratch folder. The
    // subfolder has to exist before StoreSize runs, since opening a file stream creates no
    // folders.
    WorkDir() : fixtures::WorkDir("tt_app") { fs::create_directory("data"); }
};

// Writes the block's raw bytes as the game data file, replacing any earlier one. Call it with a
// WorkDir alive, as the path is relative to the working folder.
void StoreSize(int w, int h) {
    SettingsBlock block;
    block.windowWidth = w;
    block.windowHeight = h;
    block.sensitivityMarker = 1;
    block.mouseSensitivity = 1.0f;
    block.difficultyMarker = 1;
    block.difficulty = 1;
    std::ofstream(kGameDataPath, std::ios::binary).write(reinterpret_cast<const char*>(&block), sizeof block);
}
}  // namespace

TEST(StartupSettings, WindowSizeAndResolutionIndex) {
    struct Case {
        int w, h;
        int expectW, expectH, expectIndex;
    };
    // A zero in either dimension replaces both: 0 x 600 and 800 x 0 open at 800 x 600 with index
    // 1. 1280 x 1024 is used as stored but matches none of the three indexed sizes, so the index
    // keeps the 0 it was reset to.
    const Case cases[] = {
        {640, 480, 640, 480, 0},   {800, 600, 800, 600, 1},
        {1024, 768, 1024, 768, 2}, {1280, 1024, 1280, 1024, 0},  // any other size leaves the index as it was
        {0, 600, 800, 600, 1},     {800, 0, 800, 600, 1},
    };
    SetDebugOutputEnabled(false);
    for (const Case& c : cases) {
        // Made inside the loop, so every row reads only the file it stored itself.
        WorkDir dir;
        Settings = SettingsBlock{};
        GameInfo = GameInfoRecord{};
        MenuState = MenuStateRecord{};
        StoreSize(c.w, c.h);
        ReadSettingsAndPickWindowSize();
        EXPECT_EQ(windowWidth, c.expectW) << c.w << "x" << c.h;
        EXPECT_EQ(windowHeight, c.expectH) << c.w << "x" << c.h;
        EXPECT_EQ(MenuState.resolutionIndex, c.expectIndex) << c.w << "x" << c.h;
        // For 0 x 600 the window gets 800 while the setting keeps its 0; only sizes that are set
        // but unusable are corrected in the settings too.
        EXPECT_EQ(Settings.windowWidth, c.w);  // the stored size stays as read
    }
    SetDebugOutputEnabled(true);
    Settings = SettingsBlock{};
    MenuState = MenuStateRecord{};
}

TEST(StartupSettings, TheDesktopsOwnSizeReadsAsTheDesktopChoice) {
    struct Case {
        int w, h;
        platform::ScreenSize desktop;
        int want;
    };
    // The last argument of the call, 1, is the choice already in force, and comes back when
    // nothing matches. The three fixed sizes are tried before the desktop's, so 1024 x 768 on a
    // desktop of that size gives 2 and not 3. An unknown desktop of 0 x 0 must not match a stored
    // 0 x 0.
    const Case cases[] = {
        {1920, 1080, {1920, 1080}, 3},
        {1366, 768, {1366, 768}, 3},
        {1024, 768, {1024, 768}, 2},  // one of the three sizes keeps its own choice
        {640, 480, {640, 480}, 0},
        {1920, 1080, {2560, 1440}, 1},  // another desktop: as it was
        {1920, 1080, {}, 1},            // the desktop unknown
        {0, 0, {}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolutionChoiceFor(c.w, c.h, c.desktop, 1), c.want)
            << c.w << "x" << c.h << " on " << c.desktop.width << "x" << c.desktop.height;
}

// Stored sizes no window can have (a damaged or foreign data file) open
// 800 x 600, say so in the log, and are what the next save corrects.
TEST(StartupSettings, UnusableStoredSizesFallBackTo800x600) {
    struct Case {
        int w, h;
        bool windowed;  // on a 1920 x 1080 desktop
        bool fallsBack;
    };
    // Widths from 320 and heights from 240 are accepted, up to 16384, with rows just inside and
    // just outside the bounds. A window must also fit the desktop: 1920 wide passes on a 1920
    // desktop, 1921 falls back.
    const Case cases[] = {
        {-396319181, 172475602, false, true},
        {100000, 100000, false, true},
        {319, 240, false, true},
        {320, 239, true, true},
        {16385, 768, false, true},
        {320, 240, true, false},       // the smallest
        {16384, 16384, false, false},  // the largest, full screen
        {16384, 16384, true, true},    // ... in a window larger than the desktop
        {1920, 1080, true, false},
        {1921, 1080, true, true},
        {1280, 1024, false, false},
    };
    std::string log;
    // The lambda holds a reference to the local log, so the observer has to be removed before the
    // test returns.
    SetLogObserver([&log](const std::string& line) { log += line; });
    SetDebugOutputEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.windowed ? " in a window" : " full screen"));
        WorkDir dir;
        Settings = SettingsBlock{};
        GameInfo = GameInfoRecord{};
        MenuState = MenuStateRecord{};
        log.clear();
        StoreSize(c.w, c.h);
        ReadSettingsAndPickWindowSize();
        // Runs after the read because it judges the size the read has accepted. 16384 x 16384
        // passes the first check and falls back only here, and only in a window.
        if (c.windowed) FitStoredSizeToDesktop(1920, 1080);
        const int expectW = c.fallsBack ? 800 : c.w, expectH = c.fallsBack ? 600 : c.h;
        EXPECT_EQ(windowWidth, expectW);
        EXPECT_EQ(windowHeight, expectH);
        EXPECT_EQ(Settings.windowWidth, expectW) << "the next save writes the size in use";
        EXPECT_EQ(Settings.windowHeight, expectH);
        EXPECT_EQ(log.find("800 X 600 instead") != std::string::npos, c.fallsBack) << log;
        // The index is checked only after a fallback, where 800 x 600 makes it 1; for accepted
        // sizes it depends on the size.
        if (c.fallsBack) {
            EXPECT_EQ(MenuState.resolutionIndex, 1);
        }
    }
    SetDebugOutputEnabled(true);
    SetLogObserver(nullptr);
    Settings = SettingsBlock{};
    MenuState = MenuStateRecord{};
}

TEST(StartupSettings, NoFileGives800x600AndWritesTheCompletedFile) {
    WorkDir dir;
    Settings = SettingsBlock{};
    GameInfo = GameInfoRecord{};
    MenuState = MenuStateRecord{};
    SetDebugOutputEnabled(false);
    // Nothing was stored in this fresh folder, so the file measured below can only have been
    // written by this call.
    ReadSettingsAndPickWindowSize();
    SetDebugOutputEnabled(true);
    EXPECT_EQ(windowWidth, 800);
    EXPECT_EQ(windowHeight, 600);
    EXPECT_EQ(MenuState.resolutionIndex, 1);
    EXPECT_EQ(fs::file_size(kGameDataPath), 312u);
    Settings = SettingsBlock{};
    MenuState = MenuStateRecord{};
}

class WithGL : public GLSuiteOf<64, 48> {};

TEST_F(WithGL, SeeThroughTogglesOncePerPress) {
    // The flag and the two OpenGL states are set to agree first, because the toggle changes them
    // together: on means blending without depth test, off the reverse.
    seeThroughOn = false;
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    keyDown[key::B.vk] = 1;
    for (int frame = 0; frame < 5; ++frame) SeeThroughToggle();  // held for five frames
    EXPECT_TRUE(seeThroughOn);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    keyDown[key::B.vk] = 0;
    // The toggle has to see the key up once before another press counts; without this call the
    // second press would look like the first one still held.
    SeeThroughToggle();
    keyDown[key::B.vk] = 1;
    SeeThroughToggle();
    EXPECT_FALSE(seeThroughOn);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    keyDown[key::B.vk] = 0;
    SeeThroughToggle();
}

// Window messages arrive between frames: a press and its release can both
// come before the next frame draws.
TEST_F(WithGL, AKeyTappedBetweenTwoFramesIsSeenByTheNextFrameOnce) {
    play::Driver driver;
    driver.Install(1000, 20);
    // With an empty table no screen of its own can end a pass, which leaves Escape as the cause of
    // the Break below.
    Screens = ScreenTable{};
    GameInfo = GameInfoRecord{};
    LevelInfo = LevelInfoRecord{};
    MenuState = MenuStateRecord{};
    std::memset(keyDown, 0, sizeof keyDown);
    seeThroughOn = false;

    // Escape on the intro ends the program, however short the tap.
    GameInfo.gameMode = GameMode::Menus;
    MenuState.menuScreen = MenuScreen::Intro;
    // Down and up both arrive before the pass, so the key is no longer held when the frame looks;
    // the frame has to learn of the tap from something that outlasts the release.
    play::Driver::KeyDownMessage(key::Escape.vk);
    play::Driver::KeyUpMessage(key::Escape.vk);
    EXPECT_EQ(driver.Pass(), PassResult::Break);
    // A frame that saw the tap (2-player play ignores Escape) uses it up.
    GameInfo.gameMode = GameMode::VersusTwoPlayers;
    play::Driver::KeyDownMessage(key::Escape.vk);
    play::Driver::KeyUpMessage(key::Escape.vk);
    EXPECT_EQ(driver.Pass(), PassResult::Continue);
    GameInfo.gameMode = GameMode::Menus;
    // Back in the menus, where Escape does end the program, Continue proves that the tap was spent
    // on the two-player frame and not saved up.
    EXPECT_EQ(driver.Pass(), PassResult::Continue);

    // B: each tap toggles once.
    GameInfo.gameMode = GameMode::VersusOnePlayer;
    for (const bool expected : {true, false}) {
        play::Driver::KeyDownMessage(key::B.vk);
        play::Driver::KeyUpMessage(key::B.vk);
        driver.Pass();
        EXPECT_EQ(seeThroughOn, expected);
        // A second pass without new messages must leave the state alone, or one tap would toggle
        // twice.
        driver.Pass();
        EXPECT_EQ(seeThroughOn, expected);
    }

    // Left: a tap turns for one frame; a held key every frame, as before.
    SetPlayerHeading(0);
    driver.RunFor(300);  // a settled frame span
    play::Driver::KeyDownMessage(key::Left.vk);
    play::Driver::KeyUpMessage(key::Left.vk);
    driver.Pass();
    const float afterTap = playerHeading;
    EXPECT_GT(afterTap, 0.0f);
    driver.Pass();
    // Compared for exact equality: the frame after the tap must not turn at all, not merely turn
    // less.
    EXPECT_EQ(playerHeading, afterTap);
    play::Driver::KeyDownMessage(key::Left.vk);
    for (int frame = 0; frame < 3; ++frame) {
        const float before = playerHeading;
        driver.Pass();
        EXPECT_GT(playerHeading, before) << "held, frame " << frame;
    }
    // The earlier frames have already acted on this press, so its release must not count as a
    // fresh tap and add one more turn.
    play::Driver::KeyUpMessage(key::Left.vk);
    const float released = playerHeading;
    driver.Pass();
    EXPECT_EQ(playerHeading, released);

    // The driver is taken out and the input, flag and OpenGL state are put back, so later tests do
    // not start with see-through on or a key still down.
    driver.Uninstall();
    ResetInputState();
    seeThroughOn = false;
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

TEST_F(WithGL, ResizeViewportGuardsZeroHeightAndSavesTheProjection) {
    SetDebugOutputEnabled(false);
    // A height of 0 would make the aspect ratio divide by zero, so it is raised to 1 and the
    // viewport shows that 1.
    ResizeViewport(64, 0);
    EXPECT_EQ(viewportRect[2], 64);
    EXPECT_EQ(viewportRect[3], 1);
    ResizeViewport(64, 48);
    EXPECT_EQ(viewportRect[3], 48);
    // 45 degrees vertical: m[5] = cot(22.5 degrees); aspect 4:3 gives m[0] = m[5] * 3/4.
    const double f = 1.0 / std::tan(22.5 * M_PI / 180.0);
    // In numbers, m[5] is about 2.414 and m[0] about 1.811 at 64 x 48.
    EXPECT_NEAR(projectionMatrix[5], f, 1e-6);
    EXPECT_NEAR(projectionMatrix[0], f * 48.0 / 64.0, 1e-6);
    EXPECT_FLOAT_EQ(viewVolume[4], -0.1f);
    EXPECT_FLOAT_EQ(viewVolume[5], -100.0f);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    // Resizing has to switch to the projection matrix and back; left there, later model transforms
    // would multiply into the projection.
    EXPECT_EQ(mode, GL_MODELVIEW);
    SetDebugOutputEnabled(true);
}

namespace {
int gMenuKeys = 0;
int gLastMenuKey = 0;
// Keeps the count and the last key apart, so the test can tell a repeated call from one made with
// the wrong key.
void CountMenuKey(int key) {
    ++gMenuKeys;
    gLastMenuKey = key;
}
}  // namespace

TEST(WindowProcedure, KeysActivationAndClose) {
    Screens = ScreenTable{};
    Screens.menuKeyDown = CountMenuKey;
    std::memset(keyDown, 0, sizeof keyDown);
    gMenuKeys = 0;
    platform::Message m;
    m.kind = platform::MessageKind::KeyDown;
    m.virtualKey = key::Down.vk;
    WindowProc(m);
    // The action runs for both messages, but keyDown stays at 1: it records that the key is held,
    // not how often it was reported.
    m.repeat = true;  // auto-repeat runs the action again
    WindowProc(m);
    EXPECT_EQ(gMenuKeys, 2);
    EXPECT_EQ(gLastMenuKey, key::Down.vk);
    EXPECT_EQ(keyDown[key::Down.vk], 1);
    m.kind = platform::MessageKind::KeyUp;
    WindowProc(m);
    EXPECT_EQ(keyDown[key::Down.vk], 0);

    // A fresh message keeps the key code and repeat flag from leaking into the activation
    // messages.
    m = platform::Message{};
    m.kind = platform::MessageKind::Activate;
    m.minimised = true;
    WindowProc(m);
    EXPECT_FALSE(windowActive);
    m.minimised = false;  // focus changes alone keep the window active
    WindowProc(m);
    EXPECT_TRUE(windowActive);

    // Cleared beforehand so that the Close message alone can set it, and again afterwards because
    // the flag is global and would look like a pending quit to later code.
    quitMessagePosted = false;
    m.kind = platform::MessageKind::Close;
    WindowProc(m);
    EXPECT_TRUE(quitMessagePosted);
    quitMessagePosted = false;
    Screens = ScreenTable{};
}
