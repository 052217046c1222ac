#include "app/mainloop.h"

#include <GL/gl.h>

#include "app/input.h"
#include "app/loop_io.h"
#include "app/pacing.h"
#include "app/pause.h"
#include "app/startup.h"
#include "app/window.h"
#include "core/gamedata.h"
#include "core/log.h"
#include "core/screens.h"
#include "core/state.h"
#include "core/ticks.h"
#include "game/progress.h"
#include "scenes/screen_common.h"

ScreenTable Screens;

namespace {
bool gSeeThroughLatch = false;
FramePacer gFramePacer;

// Calls a screen if it exists and the window is active. A screen that
// returns 0 ends the program.
bool CallScreen(ScreenTable::Screen screen) {
    if (!windowActive || !screen) return true;
    if (DrawPausedFrame()) return true;
    const bool ok = screen() != 0;
    StartRequestedPause();
    return ok;
}

bool QuitChecks(bool escape, bool quitFlag) {
    if (escape && KeySeen(key::Escape.vk)) return true;
    if (quitFlag && MenuState.quitRequested) return true;
    return false;
}
}  // namespace

namespace {
// A stored size no window can have: the game opens at 800 x 600 instead,
// and the next save writes that size over it.
void FallBackFromStoredSize(const char* why) {
    LogMessage("%d X %d stored %s: 800 X 600 instead\n", Settings.windowWidth, Settings.windowHeight, why);
    windowWidth = 800;
    windowHeight = 600;
    MenuState.resolutionIndex = 1;
    Settings.windowWidth = 800;
    Settings.windowHeight = 600;
}
}  // namespace

int ResolutionChoiceFor(int width, int height, platform::ScreenSize desktop, int current) {
    if (width == 640 && height == 480) return 0;
    if (width == 800 && height == 600) return 1;
    if (width == 1024 && height == 768) return 2;
    // The options row's fourth choice stores the desktop's own size; that
    // size read back shows as the choice again.
    if (width > 0 && height > 0 && width == desktop.width && height == desktop.height) return 3;
    return current;
}

bool StoredSizeInRange(int width, int height) {
    return width >= kSmallestWidth && height >= kSmallestHeight && width <= kLargestSide && height <= kLargestSide;
}

void FitStoredSizeToDesktop(int desktopWidth, int desktopHeight) {
    if (desktopWidth <= 0 || desktopHeight <= 0) return;  // unknown
    if (Settings.windowWidth != windowWidth || Settings.windowHeight != windowHeight) return;
    if (windowWidth > desktopWidth || windowHeight > desktopHeight)
        FallBackFromStoredSize("is larger than the desktop");
}

void ReadSettingsAndPickWindowSize() {
    LoadGameData(GameInfo.highScores);
    LogMessage("%d X %d Resolution Read\n", Settings.windowWidth, Settings.windowHeight);
    LogMessage("%d High score 1\n", GameInfo.highScores[1]);
    LogMessage("%d High score 2\n", GameInfo.highScores[2]);
    const int w = Settings.windowWidth;
    const int h = Settings.windowHeight;
    MenuState.resolutionIndex = ResolutionChoiceFor(w, h, platform::DesktopSize(), MenuState.resolutionIndex);
    if (w != 0 && h != 0) {
        windowWidth = w;
        windowHeight = h;
    } else {
        MenuState.resolutionIndex = 1;
        windowWidth = 800;
        windowHeight = 600;
    }
    if (w != 0 && h != 0 && !StoredSizeInRange(w, h)) FallBackFromStoredSize("is no size a window can have");
    CompleteStartupSettings(GameInfo.highScores);
}

PassResult DrawOneScreen() {
    const GameMode mode = GameInfo.gameMode;
    const LoadingStep step = LevelInfo.loadingStep;
    const BattlePhase phase = LevelInfo.battlePhase;
    const MenuScreen menu = MenuState.menuScreen;
    bool ok = true;
    bool escape = false;
    bool quitFlag = false;
    if (IsWhackGame(mode)) {
        if (step == LoadingStep::BackToIntro) {
            ok = !Screens.backToIntroScreen || Screens.backToIntroScreen() != 0;
        } else if (step == LoadingStep::NextLevel) {
            ok = !Screens.nextLevelScreen || Screens.nextLevelScreen() != 0;
        } else if (phase == BattlePhase::Betting && menu == MenuScreen::HelpPage1) {
            ok = CallScreen(Screens.helpPages[0]);
            escape = quitFlag = true;
        } else if (phase == BattlePhase::Betting) {
            ok = CallScreen(Screens.betScreen);
            escape = quitFlag = true;
        } else if (phase == BattlePhase::Fighting) {
            ok = CallScreen(Screens.moleBattle);
            escape = true;
        } else if (LevelInfo.stageType < 3) {
            ok = CallScreen(Screens.whackFixedBases);
            escape = true;
        } else if (LevelInfo.stageType == 3) {
            ok = CallScreen(Screens.whackTurntable);
            escape = true;
        } else {
            ok = CallScreen(Screens.whackMovingBases);
            escape = true;
        }
    } else if (mode == GameMode::VersusOnePlayer) {
        ok = CallScreen(Screens.versusOnePlayer);
        escape = true;
    } else if (mode == GameMode::VersusTwoPlayers) {
        ok = CallScreen(Screens.versusTwoPlayers);  // Escape does not end 2-player play
    } else if (mode == GameMode::Menus && menu >= MenuScreen::Intro && menu <= MenuScreen::HelpMenu) {
        ScreenTable::Screen menus[3] = {Screens.introScreen, Screens.optionsScreen, Screens.helpMenu};
        ok = CallScreen(menus[static_cast<int>(menu)]);
        escape = quitFlag = true;
    } else if (mode == GameMode::Menus && IsHelpPage(menu)) {
        ok = CallScreen(Screens.helpPages[HelpPageIndex(menu)]);
        escape = quitFlag = true;
    }
    if (!ok) return PassResult::Break;
    return QuitChecks(escape, quitFlag) ? PassResult::Break : PassResult::Continue;
}

void SeeThroughToggle() {
    if (!KeySeen(key::B.vk)) {
        gSeeThroughLatch = false;
        return;
    }
    if (gSeeThroughLatch) return;
    gSeeThroughLatch = true;
    seeThroughOn = !seeThroughOn;
    if (seeThroughOn) {
        glEnable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
    }
}

void CommonArmStretch(int mouseDy, float frameSpan) {
    const float f = frameSpan <= 150.0f ? 0.001f : (frameSpan <= 250.0f ? 0.0004f : 0.00035f);
    const float step = EffectiveMouseSensitivity() * frameSpan * f;
    const float dy = static_cast<float>(mouseDy);
    if (dy < -0.5f) {
        if (armStretch < -2.2f) {
            armStretch = -2.2f;
            armAtFar = true;
        } else if (!armAtFar) {
            armStretch -= step;
            armAtNear = false;
        }
    }
    if (dy > 0.5f) {
        if (armStretch > 0.1f) {
            armStretch = 0.1f;
            armAtNear = true;
        } else if (!armAtNear) {
            armStretch += step;
            armAtFar = false;
        }
    }
}

void AfterFrame() {
    platform::SwapBuffers();
    FrameShown();
    const float span = static_cast<float>(FrameSpanMs);
    PollKeyboard();
    PollMouse();
    // Paused play waits: the polls above only drop what came meanwhile, and
    // taps made meanwhile are not kept for the first frame after it.
    if (GamePaused()) {
        ClearKeyPresses();
        return;
    }
    // The screen table's steps hand back the next loading step as an int.
    if (LevelInfo.loadingStep == LoadingStep::BackToIntro) {
        if (Screens.backToIntroStep) LevelInfo.loadingStep = static_cast<LoadingStep>(Screens.backToIntroStep());
    } else if (LevelInfo.loadingStep == LoadingStep::NextLevel) {
        if (Screens.nextLevelStep) LevelInfo.loadingStep = static_cast<LoadingStep>(Screens.nextLevelStep(2));
    }
    const GameMode mode = GameInfo.gameMode;
    const bool versus = IsVersusGame(mode) || LevelInfo.battlePhase == BattlePhase::Fighting;
    PlayerMoveAndHammer(span);
    if (mode == GameMode::VersusTwoPlayers) MolePlayerKeys();
    if (versus) rightButtonHeld = (mouseState.buttons[1] & 0x80) ? 1 : 0;
    SeeThroughToggle();
    if (KeySeen(key::Left.vk) && mode != GameMode::Menus) KeyTurn(TurnDirection::Left, span);
    if (KeySeen(key::Right.vk) && mode != GameMode::Menus) KeyTurn(TurnDirection::Right, span);
    if (versus) {
        VersusMouseTurn(span);
        VersusArmStretch(span, -1.6f);
    } else {
        const int stage = LevelInfo.stageType;
        WhackMouseTurn(span, stage == 1 || stage == 2 ? WhackTurnTable::FirstStages : WhackTurnTable::OtherStages);
        if (playerState == PlayerState::Shocked) whackYaw = 0.0f;
    }
    CommonArmStretch(mouseState.y, span);
    // Every key read of this frame is done: a tap counts once.
    ClearKeyPresses();
}

PassResult MainLoopPass() {
    platform::Message message;
    if (PollLoopMessage(message)) {
        WindowProc(message);
        if (quitMessagePosted) return PassResult::Break;  // WM_QUIT
        return PassResult::Continue;
    }
    // Minimised or without the focus: nothing is drawn and the loop sleeps.
    if (!WindowWantsFrames()) {
        WaitForWindowEvent();
        return quitMessagePosted ? PassResult::Break : PassResult::Continue;
    }
    // A paused game shows one still picture: no reason to redraw it faster
    // than a menu.
    const FramePace pace = GamePaused() ? FramePace::Menu : PaceForCurrentScreen();
    if (DrawOneScreen() == PassResult::Break) return PassResult::Break;
    if (windowActive) DrawScreenNotice(GetTickCount());
    AfterFrame();
    if (LoopPacedByWallClock())
        gFramePacer.AfterFrame(FramePeriod(pace, PlayFramePace()), platform::SwapWaitsForRefresh());
    LoopFrameDone();
    return PassResult::Continue;
}

void Shutdown() {
    ReleaseSoundAndInput();
    KillGLWindow();
}

int RunGame(const CommandLine& commandLine) {
    // The desktop's size is needed to read the stored size's choice; a
    // failure here is reported when the window is made.
    platform::InitVideo();
    ReadSettingsAndPickWindowSize();
    // Only start-up's own writes end the process when they fail.
    SetSaveFailureIsFatal(false);
    if (commandLine.width > 0 && commandLine.height > 0) {
        // This run only: the stored size and resolutionIndex stay as read.
        windowWidth = commandLine.width;
        windowHeight = commandLine.height;
    }
    SetVsyncRequested(commandLine.vsync);
    // The command line's choice for this run, else the one Alt+Enter last kept.
    const bool full = commandLine.fullScreen.value_or(StoredFullScreen(fullScreen));
    if (!full && commandLine.width == 0) {
        const platform::ScreenSize desktop = platform::DesktopSize();
        FitStoredSizeToDesktop(desktop.width, desktop.height);
    }
    if (!CreateGameWindow("Tunnelthump", windowWidth, windowHeight, 16, full)) {
        // A failed start-up is a failure, not a normal end.
        return 1;
    }
    // With the display pacing the swap, play keeps its refresh rate.
    SetPlayFramePace(platform::SwapWaitsForRefresh() ? kPacedByDisplay : commandLine.fps.value_or(kDefaultPlayPace));
    while (MainLoopPass() == PassResult::Continue) {}
    Shutdown();
    return 0;
}
