/*
 * Chooses a pace from the game state, turns it into a period, and sleeps off what remains of it
 * against a mark carried from frame to frame.
 */
#include "app/pacing.h"

#include <thread>

#include "core/ticks.h"
#include "game/progress.h"

FramePace PaceForScreen(GameMode mode, LoadingStep step, BattlePhase phase) {
    if (IsVersusGame(mode)) return FramePace::Play;
    if (!IsWhackGame(mode)) return FramePace::Menu;  // the menus and help pages
    if (step == LoadingStep::BackToIntro || step == LoadingStep::NextLevel) return FramePace::Menu;
    if (phase == BattlePhase::Betting) return FramePace::Menu;  // the bet screen and its help page
    return FramePace::Play;                                     // whack play and the Mole Battle
}

FramePace PaceForCurrentScreen() {
    return PaceForScreen(GameInfo.gameMode, LevelInfo.loadingStep, LevelInfo.battlePhase);
}

PaceClock::duration FramePeriod(FramePace pace, int32_t playFps) {
    if (pace == FramePace::Menu) return kCappedFrame;
    // Returning here also keeps zero out of the division below, where 60 gives 16,666,666 ns.
    if (playFps <= 0) return PaceClock::duration::zero();
    return std::chrono::duration_cast<PaceClock::duration>(std::chrono::nanoseconds(1'000'000'000LL / playFps));
}

PaceWait CappedFrameWait(PaceClock::time_point lastMark, PaceClock::time_point now, PaceClock::duration period) {
    const PaceClock::time_point due = lastMark + period;
    // With a period of 16 ms and a mark at 100, now at 110 sleeps 6 and marks 116; now at 120
    // sleeps 0 and marks 120.
    if (now >= due) return {PaceClock::duration::zero(), now};
    // The mark is the due time, not the wake time, so a late wake-up shortens the next wait.
    return {due - now, due};
}

void FramePacer::SleepFor(PaceClock::duration d) { std::this_thread::sleep_for(d); }

void FramePacer::AfterFrame(PaceClock::duration period, bool swapPaced) {
    // A change of pace (a menu after play) starts a fresh count.
    if (period <= PaceClock::duration::zero() || swapPaced || period != period_) {
        // An older mark belongs to another pace or an unpaced stretch, so it must not set the next
        // wait.
        haveMark_ = false;
        period_ = period;
        if (period <= PaceClock::duration::zero() || swapPaced) return;
    }
    const PaceClock::time_point now = now_();
    if (!haveMark_) {
        mark_ = now;
        haveMark_ = true;
        return;
    }
    const PaceWait wait = CappedFrameWait(mark_, now, period);
    if (wait.sleep > PaceClock::duration::zero()) sleep_(wait.sleep);
    mark_ = wait.mark;
}
