// The bet screen's keys and limits, the start of the Mole Battle, and the
// two loading steps behind the waiting messages.
#include "menu_fixture.h"

#include <string>
#include <vector>

#include "assets/sound.h"
#include "game/bases.h"
#include "game/fighter.h"
#include "game/items.h"
#include "game/moles.h"
#include "scenes/bet_screen.h"
#include "scenes/loading_screens.h"
#include "scenes/menu_screens.h"

namespace {

// The hook lambdas below capture nothing, so they reach the running test's event list through this
// pointer. It is set only between SetUp and TearDown of BetScreen; a hook that writes through it
// must not run outside that span.
std::vector<std::string>* gEvents = nullptr;

// Puts each test on the open bet screen with the cursor on row 0. As the tests show, row 0 holds
// the bet, row 1 the help, row 2 starts the fight and row 3 skips it.
class BetScreen : public MenuFixture {
protected:
    void SetUp() override {
        // The base set-up goes first, so the bet-screen values below are written last and hold
        // when the test body starts.
        MenuFixture::SetUp();
        GameInfo.gameMode = GameMode::WhackWithBattle;
        LevelInfo.battlePhase = BattlePhase::Betting;
        betCursor = 0;
        events.clear();
        gEvents = &events;
        SetSoundRecorder(&sound);
    }
    void TearDown() override {
        // Recorder and event list are members of this fixture, so both global pointers are dropped
        // before the object goes away.
        SetSoundRecorder(nullptr);
        gEvents = nullptr;
        MenuFixture::TearDown();
    }
    std::vector<std::string> events;
    SoundRecorder sound;
};

TEST_F(BetScreen, CursorWrapsOverFourRows) {
    // Up from row 0 lands on row 3 and Down from there returns to 0; three more presses reach 3
    // again without wrapping.
    Press(key::Up.vk);
    EXPECT_EQ(betCursor, 3);
    Press(key::Down.vk);
    EXPECT_EQ(betCursor, 0);
    Press(key::Down.vk, 3);
    EXPECT_EQ(betCursor, 3);
}

TEST_F(BetScreen, BetStaysWithinLimitAndMoneyAndAtLeastOneWhenThereIsMoney) {
    struct Case {
        int money, limit, bet, key, presses, expected;
    };
    // The cap is the smaller of money and limit: 30 with 30 in hand and a limit of 100, but 100
    // with 500 in hand. A bet of 5 without money drops to 0 even on a raising key. Lowering stops
    // at 1 while there is money.
    for (const Case c : {Case{30, 100, 25, key::Right.vk, 10, 30}, Case{500, 100, 95, key::Right.vk, 10, 100},
                         Case{0, 100, 5, key::Right.vk, 1, 0}, Case{50, 100, 3, key::Left.vk, 5, 1},
                         // No money: lowering keeps the bet at 0, never a $1 debt.
                         Case{0, 100, 0, key::Left.vk, 1, 0}, Case{2, 100, 2, key::Left.vk, 5, 1}}) {
        PlayerInfo.money = c.money;
        LevelInfo.betLimit = c.limit;
        BattleInfo.bet = c.bet;
        // The left and right keys change the bet only on row 0.
        betCursor = 0;
        Press(c.key, c.presses);
        EXPECT_EQ(BattleInfo.bet, c.expected) << c.money << " " << c.limit << " " << c.bet;
    }
}

TEST_F(BetScreen, BetKeysActOnlyOnTheBetRowAndOnlyOnTheBetScreen) {
    BattleInfo.bet = 10;
    betCursor = 1;
    Press(key::Right.vk);
    Press(key::Left.vk);
    EXPECT_EQ(BattleInfo.bet, 10);
    // Now the row is right and the phase is wrong, so the phase alone must stop the keys: Left
    // would lower the 10 and Down would move the cursor to 1.
    LevelInfo.battlePhase = BattlePhase::None;
    betCursor = 0;
    Press(key::Left.vk);
    Press(key::Down.vk);
    EXPECT_EQ(BattleInfo.bet, 10);
    EXPECT_EQ(betCursor, 0);
}

TEST_F(BetScreen, HelpRowSwapsHelpPageOneInAndOut) {
    betCursor = 1;
    Press(key::Return.vk);
    EXPECT_EQ(MenuState.menuScreen, MenuScreen::HelpPage1);
    EXPECT_EQ(LevelInfo.battlePhase, BattlePhase::Betting);
    // The cursor is still on the help row, so the same key closes the page again; the phase stays
    // Betting throughout because the page only lies over the bet screen.
    Press(key::Return.vk);
    EXPECT_EQ(MenuState.menuScreen, MenuScreen::Intro);
    EXPECT_EQ(LevelInfo.battlePhase, BattlePhase::Betting);
}

TEST_F(BetScreen, EnterLightsTheArenaAndRowZeroDoesNothingElse) {
    // The light starts at 0.1, so the 0.8 read back from GL can only have been set by the key
    // press.
    const float dark[4] = {0.1f, 0.1f, 0.1f, 1.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, dark);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, dark);
    Press(key::Return.vk);
    float ambient[4] = {};
    float diffuse[4] = {};
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    EXPECT_FLOAT_EQ(ambient[0], 0.8f);
    EXPECT_FLOAT_EQ(diffuse[2], 0.8f);
    EXPECT_EQ(LevelInfo.battlePhase, BattlePhase::Betting);
    EXPECT_EQ(MenuState.menuScreen, MenuScreen::Intro);
}

TEST_F(BetScreen, FightRowStartsTheBattleInOrder) {
    Hooks.resetArenaCamera = [](float x, float y, float z, float angle) {
        // Phase and battle count are logged as they stand at the moment of the call. The expected
        // "battles 2" therefore proves that the count went from 1 to 2 before the camera was
        // reset, which a check after the key press could not show.
        gEvents->push_back("camera " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + " " +
                           std::to_string(angle) + " phase " + std::to_string(static_cast<int>(LevelInfo.battlePhase)) +
                           " battles " + std::to_string(LevelInfo.battlesThisLevel));
    };
    Hooks.clearViewAngles = [] {
        gEvents->push_back("angles state " + std::to_string(static_cast<int>(BattleInfo.state)));
    };
    // Leftovers of an earlier bout: the counts of 3 and 4 and the lost state must all be replaced
    // when the new one starts.
    LevelInfo.battlesThisLevel = 1;
    BattleInfo.hits1 = 3;
    BattleInfo.hits2 = 4;
    BattleInfo.state = BoutState::MoleWon;
    betCursor = 2;
    Press(key::Return.vk);
    EXPECT_EQ(LevelInfo.battlePhase, BattlePhase::Fighting);
    EXPECT_EQ(LevelInfo.battlesThisLevel, 2);
    EXPECT_EQ(BattleInfo.hits1, 0);
    EXPECT_EQ(BattleInfo.hits2, 0);
    EXPECT_EQ(BattleInfo.state, BoutState::Fighting);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "camera 0.000000 -0.300000 -1.800000 35.000000 phase 2 battles 2");
    EXPECT_EQ(events[1], "angles state 1");
    // Guards the indexing below. Only the first two calls are pinned down, so further sounds may
    // follow them.
    ASSERT_GE(sound.calls.size(), 2u);
    EXPECT_EQ(sound.calls[0].kind, SoundRecorder::Kind::Frequency);
    EXPECT_EQ(sound.calls[0].slot, 4);
    EXPECT_EQ(sound.calls[0].value, 22050);
    EXPECT_EQ(sound.calls[1].slot, 5);
    EXPECT_EQ(sound.calls[1].value, 44100);
}

TEST_F(BetScreen, HiddenCursorUnderHelpPageStartsTheBattleDirectly) {
    betCursor = 1;
    Press(key::Return.vk);
    ASSERT_EQ(MenuState.menuScreen, MenuScreen::HelpPage1);
    // Down moves the unseen cursor from row 1 to row 2, so the next Enter starts the fight instead
    // of closing the page.
    Press(key::Down.vk);  // the bet keys still act under the help page
    EXPECT_EQ(betCursor, 2);
    Press(key::Return.vk);
    EXPECT_EQ(LevelInfo.battlePhase, BattlePhase::Fighting);
    // The overlay goes with the bet screen, so the menus are found as left.
    EXPECT_EQ(MenuState.menuScreen, MenuScreen::Intro);
}

TEST_F(BetScreen, SkipRowResumesWhackPlay) {
    int swing = -1;
    // A lambda without captures can still use a static local, which is pointed at this run's
    // variable. The starting -1 tells a hook that never ran from a real state.
    static int* swingOut = nullptr;
    swingOut = &swing;
    Hooks.setSwingState = [](SwingState state) { *swingOut = static_cast<int>(state); };
    betCursor = 3;
    Press(key::Return.vk);
    EXPECT_EQ(LevelInfo.battlePhase, BattlePhase::None);
    EXPECT_EQ(swing, 2);  // ResumeAfterBattle ran
}

TEST_F(BetScreen, EnterIsIgnoredInTheMenus) {
    GameInfo.gameMode = GameMode::Menus;
    // Row 2 and the Betting phase would start a fight, so only the game mode can hold Enter back
    // here.
    betCursor = 2;
    MenuState.menuScreen = MenuScreen::Options;  // the options' Enter on row 0 does nothing
    MenuState.menuCursor = 0;
    Press(key::Return.vk);
    EXPECT_EQ(LevelInfo.battlePhase, BattlePhase::Betting);
}

TEST_F(BetScreen, PrepareMoleBattleResetsTheCursorThroughTheHook) {
    betCursor = 3;
    PrepareMoleBattle();
    EXPECT_EQ(betCursor, 0);
}

class LoadingSteps : public MenuFixture {};

TEST_F(LoadingSteps, NextLevelWaitsMoreThanTheGivenSeconds) {
    // Drops any wait already begun, so the first step below starts the count at zero.
    ResetNextLevelWait();
    GameInfo.gameMode = GameMode::WhackWithBattle;
    GameInfo.level = 4;
    EXPECT_EQ(static_cast<LoadingStep>(NextLevelStep(2)), LoadingStep::NextLevel);
    fixtures::FakeClock::Advance(1000);
    EXPECT_EQ(static_cast<LoadingStep>(NextLevelStep(2)), LoadingStep::NextLevel);
    fixtures::FakeClock::Advance(1000);  // exactly 2000 ms: still waiting
    EXPECT_EQ(static_cast<LoadingStep>(NextLevelStep(2)), LoadingStep::NextLevel);
    EXPECT_EQ(GameInfo.level, 4u);
    EXPECT_EQ(CountLog("LevelSetGameLevel finished.\n"), 0);
    // The wait ends only once more than 2 x 1000 ms have passed: 2000 still waits, 2001 loads the
    // level.
    fixtures::FakeClock::Advance(1);
    EXPECT_EQ(static_cast<LoadingStep>(NextLevelStep(2)), LoadingStep::None);
    EXPECT_EQ(CountLog("LevelSetGameLevel finished.\n"), 1);
    char expected[4];
    // Built from the level the step has just set, so the test fixes the format and not the number:
    // level 5 would read "005". Three digits and the terminator fill the four bytes.
    std::snprintf(expected, sizeof expected, "%03u", GameInfo.level);
    EXPECT_STREQ(levelText, expected);
    // A new wait starts afresh.
    EXPECT_EQ(static_cast<LoadingStep>(NextLevelStep(2)), LoadingStep::NextLevel);
    // The last step began another wait, which must not leak into the next test.
    ResetNextLevelWait();
}

TEST_F(LoadingSteps, NextLevelWaitSurvivesTheTickWrap) {
    ResetNextLevelWait();
    // 256 ms before the 32-bit tick wraps. After 1500 ms the tick reads 1244, yet the unsigned
    // difference is still 1500, so the step waits; 600 ms more make 2100 and end it.
    fixtures::FakeClock::Set(0xFFFFFF00u);
    EXPECT_EQ(static_cast<LoadingStep>(NextLevelStep(2)), LoadingStep::NextLevel);
    fixtures::FakeClock::Advance(1500);  // wrapped past zero
    EXPECT_EQ(static_cast<LoadingStep>(NextLevelStep(2)), LoadingStep::NextLevel);
    fixtures::FakeClock::Advance(600);
    EXPECT_EQ(static_cast<LoadingStep>(NextLevelStep(2)), LoadingStep::None);
}

TEST_F(LoadingSteps, BackToIntroReturnsToTheMenusAsLeft) {
    static int nearView = -1;
    static int chance = -1;
    Hooks.setNearView = [](int v) { nearView = v; };
    Hooks.setChanceLevel = [](int v) { chance = v; };
    SoundRecorder sound;
    SetSoundRecorder(&sound);
    // Everything from here to the mole states is moved away from the values expected afterwards,
    // so a reset that is left out shows up. The menu screen and cursor are the exception: they
    // must come through unchanged.
    GameInfo.gameMode = GameMode::WhackNoBattle;
    GameInfo.level = 7;
    LevelInfo.stageType = 6;
    LevelInfo.battlePhase = BattlePhase::Fighting;
    MoleActivity = 12;
    playerState = PlayerState::LevelDone;
    MenuState.menuScreen = MenuScreen::HelpMenu;
    MenuState.menuCursor = 2;
    MoleInfoMultiPos1.state = MoleState::Rising;
    MoleInfoMultiPos2.state = MoleState::Sinking;

    EXPECT_EQ(static_cast<LoadingStep>(BackToIntroStep()), LoadingStep::None);
    // The recorder is a local, so it is detached before it goes out of scope; its recorded calls
    // stay readable below.
    SetSoundRecorder(nullptr);
    EXPECT_EQ(GameInfo.gameMode, GameMode::Menus);
    EXPECT_EQ(GameInfo.level, 0u);
    EXPECT_EQ(LevelInfo.stageType, 1);
    EXPECT_EQ(LevelInfo.battlePhase, BattlePhase::None);
    EXPECT_EQ(MoleActivity, 100);
    EXPECT_EQ(playerState, PlayerState::Playing);
    EXPECT_EQ(nearView, 0);
    EXPECT_EQ(chance, 4);
    // Compared with a freshly built record, so the test follows the type's default state.
    EXPECT_EQ(MoleInfoMultiPos1.state, MoleInfoMultiPos{}.state);
    EXPECT_EQ(MoleInfoMultiPos2.state, MoleInfoMultiPos{}.state);
    // Only stops are gathered, and the whole list is compared: slots 11, 12 and 13 in this order,
    // with no other slot stopped.
    std::vector<int> stopped;
    for (const auto& call : sound.calls)
        if (call.kind == SoundRecorder::Kind::Stop) stopped.push_back(call.slot);
    EXPECT_EQ(stopped, (std::vector<int>{11, 12, 13}));
    EXPECT_EQ(MenuState.menuScreen, MenuScreen::HelpMenu);
    EXPECT_EQ(MenuState.menuCursor, 2);
}

}  // namespace
