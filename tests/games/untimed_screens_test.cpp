// Garden play after the screens that do not time their frames (the
// next-level message, the bet screen): the first frames back in play walk
// the player as far per frame as play does once it has settled, however
// long those screens showed. Played from the intro through the main loop's
// passes with the real start-up loader; only the clock, the keys, the mouse
// and the rand seed drive it.
#include <cmath>
#include <ostream>

#include "scenes/battle_fixture.h"
#include "support/case_names.h"

namespace {

struct UntimedCase {
    const char* name;
    int gameType;     // on the intro's game-type row
    uint32_t waitMs;  // how long the player leaves the untimed screen up
};

void PrintTo(const UntimedCase& c, std::ostream* os) { *os << c.name; }

class UntimedScreens : public BattleFixture, public ::testing::WithParamInterface<UntimedCase> {
protected:
    // Whacks until level 1 is won and shows the next-level message for as
    // long as the game keeps it up (its own two seconds).
    void ThroughTheNextLevelMessage() {
        const uint32_t start = driver.Tick();
        while (LevelInfo.loadingStep != LoadingStep::NextLevel && driver.Tick() - start < 600000) {
            ASSERT_EQ(GameInfo.gameMode, GameMode::WhackNoBattle) << "the garden game ended before the level";
            WhackStep(false);
            Pass();
        }
        ReleaseAll();
        ASSERT_EQ(LevelInfo.loadingStep, LoadingStep::NextLevel) << "level 1 not won";
        const uint32_t shown = driver.Tick();
        while (LevelInfo.loadingStep == LoadingStep::NextLevel && driver.Tick() - shown < 10000) Pass();
        ASSERT_EQ(LevelInfo.loadingStep, LoadingStep::None);
        ASSERT_EQ(GameInfo.level, 2u);
    }

    // Whacks until a marked mole brings the bet screen, leaves it up for
    // `ms`, then takes its skip row back to the garden.
    void ThroughTheBetScreen(uint32_t ms) {
        PlayUntilBetScreen(300000);
        if (HasFatalFailure()) return;
        RunFor(ms);
        for (int i = 0; i < 3; ++i) Tap(key::Down.vk);
        ASSERT_EQ(betCursor, 3);
        play::Driver::KeyDownMessage(key::Return.vk);
        play::Driver::KeyUpMessage(key::Return.vk);
        ASSERT_EQ(LevelInfo.battlePhase, BattlePhase::None);
    }
};

// The walk a held arrow asks for in the frame just played (the garden's edge
// may still stop it in the next).
float WalkStep() { return std::hypot(moveVelocity[0], moveVelocity[1]); }

TEST_P(UntimedScreens, TheFirstFramesBackInPlayWalkNoFurtherThanSettledPlay) {
    const UntimedCase& c = GetParam();
    driver.SetStep(kFrameMs);
    StartFromIntro(c.gameType);
    if (c.gameType == 2)
        ThroughTheNextLevelMessage();
    else
        ThroughTheBetScreen(c.waitMs);
    if (HasFatalFailure()) return;

    // Back in the garden: the down arrow held from the first frame. The
    // span is measured over eleven frames, so from the 23rd frame on it
    // covers garden frames only, whatever happened before.
    const float zBefore = Garden().playerPos[2];
    play::Driver::Hold(key::Down.dik, true);
    float firstFrames = 0.0f;  // the longest step of the first 22 frames
    float settled = 0.0f;
    for (int frame = 0; frame < 34; ++frame) {
        Pass();
        ASSERT_NE(LevelInfo.battlePhase, BattlePhase::Betting);
        if (frame < 22)
            firstFrames = std::max(firstFrames, WalkStep());
        else
            settled = std::max(settled, WalkStep());
    }
    play::Driver::Hold(key::Down.dik, false);
    RecordProperty("first_frames_step", testing::PrintToString(firstFrames));
    RecordProperty("settled_step", testing::PrintToString(settled));
    ASSERT_GT(settled, 0.0f) << "the arrow walks the player";
    EXPECT_LT(Garden().playerPos[2], zBefore) << "backwards";
    // The span is a whole number of milliseconds over eleven frames.
    EXPECT_LE(firstFrames, settled * 1.01f)
        << "the first frames back in play walk " << firstFrames / settled << " times as far as settled play";
}

INSTANTIATE_TEST_SUITE_P(Waits, UntimedScreens,
                         ::testing::Values(UntimedCase{"NextLevelMessage", 2, 0},
                                           UntimedCase{"BetScreenForTwoSeconds", 1, 2000},
                                           UntimedCase{"BetScreenForAMinute", 1, 60000}),
                         cases::ByName());

}  // namespace
