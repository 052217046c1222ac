#include "app/pacing.h"

#include <thread>

#include "game/progress.h"

FramePace PaceForScreen(GameMode mode, LoadingStep step, BattlePhase phase) {
    if (IsVersusGame(mode)) return FramePace::Free;
    if (!IsWhackGame(mode)) return FramePace::Capped;  // the menus and help pages
    if (step == LoadingStep::BackToIntro || step == LoadingStep::NextLevel) return FramePace::Capped;
    if (phase == BattlePhase::Betting) return FramePace::Capped;  // the bet screen and its help page
    return FramePace::Free;                                       // whack play and the Mole Battle
}

FramePace PaceForCurrentScreen() {
    return PaceForScreen(GameInfo.gameMode, LevelInfo.loadingStep, LevelInfo.battlePhase);
}

PaceWait CappedFrameWait(PaceClock::time_point lastMark, PaceClock::time_point now, PaceClock::duration period) {
    const PaceClock::time_point due = lastMark + period;
    if (now >= due) return {PaceClock::duration::zero(), now};
    return {due - now, due};
}

void FramePacer::AfterFrame(FramePace pace, bool swapPaced) {
    if (pace == FramePace::Free || swapPaced) {
        haveMark_ = false;
        return;
    }
    const PaceClock::time_point now = PaceClock::now();
    if (!haveMark_) {
        mark_ = now;
        haveMark_ = true;
        return;
    }
    const PaceWait wait = CappedFrameWait(mark_, now, kCappedFrame);
    if (wait.sleep > PaceClock::duration::zero()) std::this_thread::sleep_for(wait.sleep);
    mark_ = wait.mark;
}
