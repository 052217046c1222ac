#include "app/pause.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "app/startup.h"
#include "assets/sound.h"
#include "core/keys.h"
#include "core/log.h"
#include "core/state.h"
#include "core/ticks.h"
#include "game/progress.h"
#include "scenes/pause_screen.h"
#include "scenes/sound_settings.h"

namespace {
constexpr int kPauseKey = 'P';
constexpr int kPauseBreakKey = 0x13;  // the keyboard's own Pause key
constexpr int kMuteKey = 'M';

enum class State { Running, Requested, Paused };
State gState = State::Running;
// The keys held when play paused: a release during the pause is passed on
// when play resumes, so no key stays down in the game.
std::array<uint8_t, 256> gHeldAtPause{};

// The screens of play, as the dispatch chooses them: their clocks are the
// ones a pause stops.
bool InPlay() {
    const GameMode mode = GameInfo.gameMode;
    if (IsVersusGame(mode)) return true;
    if (!IsWhackGame(mode)) return false;
    return LevelInfo.loadingStep == LoadingStep::None && LevelInfo.battlePhase != BattlePhase::Betting;
}

void EnterPause() {
    StopGameClock();
    HoldSound(true);
    std::memcpy(gHeldAtPause.data(), keyDown, gHeldAtPause.size());
    gState = State::Paused;
    LogMessage("Paused\n");
}

void Resume() {
    gState = State::Running;
    ForgetPausePicture();
    HoldSound(false);
    StartGameClock();
    LogMessage("Resumed\n");
    for (int vk = 1; vk < 256; ++vk)
        if (gHeldAtPause[static_cast<size_t>(vk)] && !keyDown[vk]) RunKeyUpActions(vk);
}

bool IsRepeat(int virtualKey) { return virtualKey > 0 && virtualKey < 256 && keyDown[virtualKey] != 0; }
}  // namespace

bool PauseKeyDown(int virtualKey) {
    if (virtualKey == kMuteKey) {
        if (!IsRepeat(virtualKey)) ToggleSoundMuted();
        return true;
    }
    if (virtualKey == kPauseKey || virtualKey == kPauseBreakKey) {
        if (IsRepeat(virtualKey)) return true;
        if (gState == State::Paused) {
            Resume();
        } else if (gState == State::Requested) {
            gState = State::Running;  // pressed twice before a frame was drawn
        } else if (InPlay()) {
            // The next frame of play becomes the paused picture; its clock
            // stops once that frame is drawn.
            gState = State::Requested;
        }
        return true;
    }
    return gState == State::Paused;
}

bool PauseKeyUp(int /*virtualKey*/) { return gState == State::Paused; }

void PauseForWindow(bool minimised) {
    if (gState == State::Paused || !InPlay()) return;
    // The clock stops at once: the time away never counts. A window still
    // on screen keeps what it shows as the picture; a minimised one has none.
    if (minimised) {
        ForgetPausePicture();
    } else {
        CapturePausePicture(true);
    }
    EnterPause();
}

bool GamePaused() { return gState == State::Paused; }

bool DrawPausedFrame() {
    if (gState != State::Paused) return false;
    DrawPausedScreen();
    return true;
}

void StartRequestedPause() {
    if (gState != State::Requested) return;
    if (!InPlay()) {
        gState = State::Running;  // play ended in the meantime
        return;
    }
    CapturePausePicture(false);
    DrawPauseOverlay();
    EnterPause();
}

void ResetPause() {
    if (GameClockStopped()) StartGameClock();
    if (gState == State::Paused) HoldSound(false);
    ForgetPausePicture();
    gState = State::Running;
    gHeldAtPause.fill(0);
}
