// Whole games played with game controllers: SDL's virtual pads, plugged in
// and pulled out in this process, read by the game as real ones through the
// main loop's messages and the polled snapshots. Only the pads' controls,
// the clock and the rand seed are moved by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/loop_io.h"
#include "app/pad_input.h"
#include "app/pause.h"
#include "game/fighter.h"
#include "game/pad_mapping.h"
#include "scenes/battle_fixture.h"
#include "scenes/battle_scene.h"
#include "support/garden_player.h"
#include "support/virtual_pad.h"
#include "support/whole_game.h"

namespace {

using play::VirtualPad;

// The keyboard and mouse stay as the driver holds them; the pads add to
// them as they do to the real devices' snapshots.
void AddPadsToSnapshots() {
    SetInputSnapshotSources(
        [](uint8_t out[256]) {
            play::Keyboard(out);
            AddPadsToKeyboard(out);
            return true;
        },
        [](MouseStateRecord& out) {
            play::Mouse(out);
            AddPadsToMouse(out);
            return true;
        });
}

class PadGame : public WholeGame {
protected:
    void SetUp() override {
        WholeGame::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AddPadsToSnapshots();
    }

    // One pass as the main loop runs it: the pending messages (the pads'
    // among them) through the window procedure, then a frame.
    PassResult Pass() {
        platform::Message m;
        while (PollLoopMessage(m)) WindowProc(m);
        return driver_.Pass();
    }
    void Press(VirtualPad& pad, SDL_GameControllerButton b, int frames = 3) {
        pad.Button(b, true);
        for (int i = 0; i < frames; ++i) Pass();
        pad.Button(b, false);
        Pass();
    }

    // The intro with the d-pad and A: the game type on the second row,
    // back up to the first row, start.
    void StartWithPad(VirtualPad& pad, int type) {
        ASSERT_EQ(GameInfo.gameMode, GameMode::Menus);
        Press(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        for (int i = 0; i < 8 && MenuState.chosenGameType != type; ++i) Press(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        ASSERT_EQ(MenuState.chosenGameType, type);
        Press(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
        Press(pad, SDL_CONTROLLER_BUTTON_A);
        ASSERT_EQ(GameInfo.gameMode, static_cast<GameMode>(type));
    }

    // One frame of the garden with the sticks and the trigger: the left
    // stick turns to face the holes and walks up to them, the right stick
    // brings the cross to the first mole up, the right trigger swings once
    // the cross is on it.
    PassResult GardenFrame(VirtualPad& pad) {
        const bool playing = playerState == PlayerState::Playing;
        float error = -playerHeading;
        if (error > 180.0f) error -= 360.0f;
        if (error < -180.0f) error += 360.0f;
        const bool facing = std::fabs(error) <= 3.0f;
        pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, error > 3.0f ? -32768 : (error < -3.0f ? 32767 : 0));
        const bool walk = playing && facing && scenetest::Garden().playerPos[2] < 1.9f;
        pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, walk ? -32768 : 0);
        const int m = play::GardenPlayer::Target();
        int rx = 0, ry = 0;
        bool swing = false;
        if (m >= 0 && swingState != SwingState::Down) {
            const Vec3& eye = scenetest::Garden().moleEye[static_cast<size_t>(m)];
            const float ex = eye[0] - crossPos[0];
            const float ez = eye[2] - crossPos[2];
            // A light push moves by one count, a firm one by three or more.
            if (ex > 0.02f) rx = ex > 0.1f ? 22000 : 9000;
            if (ex < -0.02f) rx = ex < -0.1f ? -22000 : -9000;
            if (ez > 0.05f) ry = 9000;
            if (ez < -0.05f) ry = -9000;
            swing = std::fabs(ex) + std::fabs(ez) < 0.08f && hammerAngle >= 20.0f;
        }
        pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, rx);
        pad.Axis(SDL_CONTROLLER_AXIS_RIGHTY, ry);
        pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, swing ? 32767 : 0);
        return Pass();
    }

    bool Logged(const std::string& line) const { return CountLog(line) > 0; }
};

TEST_F(PadGame, MenusToAGardenGameAndAHitWithSticksAndTrigger) {
    VirtualPad pad;
    ASSERT_TRUE(pad.Attach("Test Pad One"));
    Pass();
    EXPECT_TRUE(Logged("Game controller attached: Test Pad One\n"));
    std::srand(5);
    StartWithPad(pad, 2);
    EXPECT_FALSE(BombInfo.InFlight()) << "A let go after the start is no bomb";
    driver_.SetStep(16);
    for (int i = 0; i < 2000 && chanceLevel == 4; ++i) Pass();

    const int startScore = hitScore;
    bool walked = false, aimed = false;
    const float startZ = scenetest::Garden().playerPos[2];
    for (int frames = 0; frames < 20000 && hitScore == startScore; ++frames) {
        const float yaw = whackYaw;
        ASSERT_EQ(GardenFrame(pad), PassResult::Continue);
        ASSERT_EQ(GameInfo.gameMode, GameMode::WhackNoBattle);
        walked = walked || scenetest::Garden().playerPos[2] != startZ;
        aimed = aimed || whackYaw != yaw;
    }
    EXPECT_GT(hitScore, startScore) << "a mole was hit with the pad alone";
    Pass();
    EXPECT_EQ(pad.rumbles, 1) << "one pulse for the hit";
    EXPECT_TRUE(walked) << "the left stick walks";
    EXPECT_TRUE(aimed) << "the right stick aims";

    // B leaves the game, back to the intro, as X does: not while a helper
    // or the tally is on, so it is pressed again until it takes.
    pad.Rest();
    for (int i = 0; i < 100 && GameInfo.gameMode != GameMode::Menus; ++i) {
        Press(pad, SDL_CONTROLLER_BUTTON_B);
        for (int j = 0; j < 20 && GameInfo.gameMode != GameMode::Menus; ++j) Pass();
    }
    EXPECT_EQ(GameInfo.gameMode, GameMode::Menus);
}

// The garden game from the intro to its game over with the pad alone: the
// first level is won with the sticks and the trigger, then the pad is let
// go of and the eating mole takes the tulips; the points stand and the
// intro is back, where the d-pad moves the menu again.
TEST_F(PadGame, AGardenGameIsPlayedToItsGameOverWithThePadAlone) {
    VirtualPad pad;
    ASSERT_TRUE(pad.Attach("Test Pad One"));
    std::srand(5);
    StartWithPad(pad, 2);
    driver_.SetStep(16);
    for (int i = 0; i < 2000 && chanceLevel == 4; ++i) Pass();
    for (int frames = 0; frames < 30000 && GameInfo.level < 2; ++frames) {
        ASSERT_EQ(GardenFrame(pad), PassResult::Continue);
        ASSERT_EQ(GameInfo.gameMode, GameMode::WhackNoBattle);
    }
    ASSERT_EQ(GameInfo.level, 2u) << "the first level won with the pad";
    pad.Rest();

    // The pad at rest: the eating mole's visits are waited out with long
    // frames, as are the points' ten seconds.
    const uint32_t start = driver_.Tick();
    uint32_t gameOverTick = 0;
    while (GameInfo.gameMode == GameMode::WhackNoBattle && driver_.Tick() - start < 30u * 60u * 1000u) {
        scenetest::hud::texts.clear();
        if (gameOverTick != 0)
            driver_.SetStep(driver_.TimerStep(gameOverTick, 10000));
        else if (MoleInfoEating.state == EatingMoleState::Idle)
            driver_.SetStep(driver_.TimerStep(MoleInfoEating.idleSinceTick, MoleInfoEating.visitIntervalMs));
        ASSERT_EQ(Pass(), PassResult::Continue);
        driver_.SetStep(16);
        if (gameOverTick == 0 && scenetest::hud::Shown("Your Points ")) gameOverTick = driver_.Tick();
    }
    ASSERT_NE(gameOverTick, 0u) << "the game-over points were shown";
    EXPECT_EQ(GameInfo.gameMode, GameMode::Menus);
    EXPECT_EQ(MenuState.menuScreen, MenuScreen::Intro);
    EXPECT_GE(driver_.Tick() - gameOverTick, 10000u) << "the points stood for ten seconds";
    EXPECT_GE(GameInfo.highScores[2], 200) << "level 2 reached: its hundreds and the money";
    Press(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(MenuState.menuCursor, 1) << "the intro takes the d-pad";
}

TEST_F(PadGame, PullingThePadOutMidGamePausesItAsLosingTheFocusDoes) {
    VirtualPad pad;
    ASSERT_TRUE(pad.Attach("Test Pad One"));
    StartWithPad(pad, 2);
    driver_.SetStep(16);
    for (int i = 0; i < 200; ++i) Pass();
    ASSERT_FALSE(GamePaused());
    // Walking forward when it goes.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    for (int i = 0; i < 5; ++i) Pass();
    ASSERT_TRUE(keyDown[key::Up.vk]);
    pad.Detach();
    Pass();
    EXPECT_TRUE(GamePaused());
    EXPECT_TRUE(Logged("Game controller detached: Test Pad One\n"));
    EXPECT_FALSE(keyDown[key::Up.vk]) << "what it held is let go";
    const uint32_t clock = GetTickCount();
    for (int i = 0; i < 50; ++i) Pass();
    EXPECT_EQ(GetTickCount(), clock) << "the game's clock stands";

    // Plugged in again, Start resumes.
    VirtualPad again;
    ASSERT_TRUE(again.Attach("Test Pad Two"));
    Pass();
    EXPECT_TRUE(Logged("Game controller attached: Test Pad Two\n"));
    Press(again, SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(GamePaused());
    // Start pauses again, as the pause key does.
    Press(again, SDL_CONTROLLER_BUTTON_START);
    Pass();
    EXPECT_TRUE(GamePaused());
}

TEST_F(PadGame, TwoPadsPlayATwoPlayerPoint) {
    VirtualPad human, mole;
    ASSERT_TRUE(human.Attach("Human Pad"));
    ASSERT_TRUE(mole.Attach("Mole Pad"));
    Pass();
    StartWithPad(human, 4);
    for (int i = 0; i < 20; ++i) Pass();

    // The first pad's right stick turns the human; the mole stands.
    const float heading = playerHeading;
    human.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    for (int i = 0; i < 10; ++i) Pass();
    human.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
    EXPECT_NE(playerHeading, heading) << "the human turned";

    // The second pad walks the mole up to the human (stick down: nearer)...
    const float moleZ = MoleFighterInfo.pos[2];
    const float humanHeading = playerHeading;
    const Vec3 humanPos = FightOf(FightKind::VersusTwo).arenaPos;
    mole.Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    for (int i = 0; i < 10; ++i) Pass();
    mole.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    EXPECT_NE(MoleFighterInfo.pos[2], moleZ) << "the mole walked";
    EXPECT_EQ(playerHeading, humanHeading) << "the second pad is not the human's";
    EXPECT_EQ(FightOf(FightKind::VersusTwo).arenaPos, humanPos);

    // ... and its A jumps at the idle human's face until the mole scores.
    const uint32_t start = driver_.Tick();
    int frames = 0;
    while (BattleInfo.hits1 == 0 && driver_.Tick() - start < 120000) {
        if (frames % 100 == 0) mole.Button(SDL_CONTROLLER_BUTTON_A, true);
        if (frames % 100 == 3) mole.Button(SDL_CONTROLLER_BUTTON_A, false);
        ASSERT_EQ(Pass(), PassResult::Continue);
        ASSERT_EQ(GameInfo.gameMode, GameMode::VersusTwoPlayers);
        ++frames;
    }
    EXPECT_EQ(BattleInfo.hits1, 1) << "the mole's player scored with the second pad";
    EXPECT_EQ(BattleInfo.hits2, 0);
    Pass();
    EXPECT_EQ(mole.rumbles, 1) << "the mole's hit";
    EXPECT_EQ(human.rumbles, 1) << "the human's punch taken";
}

TEST_F(PadGame, RumbleTurnedOffInTheDataFileGivesNoPulse) {
    StoreRumbleOn(false);
    VirtualPad human, mole;
    ASSERT_TRUE(human.Attach("Human Pad"));
    ASSERT_TRUE(mole.Attach("Mole Pad"));
    Pass();
    StartWithPad(human, 4);
    const uint32_t start = driver_.Tick();
    int frames = 0;
    while (BattleInfo.hits1 == 0 && driver_.Tick() - start < 120000) {
        if (frames % 100 == 0) mole.Button(SDL_CONTROLLER_BUTTON_A, true);
        if (frames % 100 == 3) mole.Button(SDL_CONTROLLER_BUTTON_A, false);
        ASSERT_EQ(Pass(), PassResult::Continue);
        ++frames;
    }
    ASSERT_EQ(BattleInfo.hits1, 1);
    Pass();
    EXPECT_EQ(mole.rumbles, 0);
    EXPECT_EQ(human.rumbles, 0);
}

}  // namespace

namespace {

// The fights' scripted boxer and garden player with a pad in their hands:
// each frame they decide as they do on the keyboard and mouse, and what
// they would have pressed and moved is done on the pad instead.
class PadFight : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AddPadsToSnapshots();
        ASSERT_TRUE(pad_.Attach("Fight Pad"));
    }
    void TearDown() override {
        pad_.Detach();
        BattleFixture::TearDown();
    }

    void PadPass() {
        platform::Message m;
        while (PollLoopMessage(m)) WindowProc(m);
        Pass();
    }
    void Press(SDL_GameControllerButton b) {
        pad_.Button(b, true);
        for (int i = 0; i < 3; ++i) PadPass();
        pad_.Button(b, false);
        PadPass();
    }
    // Mouse counts as the right stick's deflection that gives them.
    static int Deflection(int counts) {
        if (counts == 0) return 0;
        const int size = 8001 + std::min(std::abs(counts), kPadMaxCounts) * (32767 - 8001) / kPadMaxCounts;
        return counts < 0 ? -size : size;
    }
    // Moves what the scripted player left in the keyboard and mouse
    // snapshots onto the pad, and clears the snapshots.
    void OntoThePad() {
        play::InputState& in = play::input;
        pad_.Axis(SDL_CONTROLLER_AXIS_RIGHTX, Deflection(in.mouse.x));
        pad_.Axis(SDL_CONTROLLER_AXIS_RIGHTY, Deflection(in.mouse.y));
        pad_.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, in.mouse.buttons[0] ? 32767 : 0);
        pad_.Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, in.mouse.buttons[1] ? 32767 : 0);
        const bool up = in.keys[key::Up.dik] != 0, down = in.keys[key::Down.dik] != 0;
        const bool left = in.keys[key::Left.dik] != 0, right = in.keys[key::Right.dik] != 0;
        pad_.Axis(SDL_CONTROLLER_AXIS_LEFTY, up ? -32768 : (down ? 32767 : 0));
        pad_.Axis(SDL_CONTROLLER_AXIS_LEFTX, left ? -32768 : (right ? 32767 : 0));
        in.mouse = MouseStateRecord{};
        std::memset(in.keys, 0, sizeof in.keys);
    }
    void StartWithPad(int type) {
        RunFor(40 * driver.Step());
        Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        for (int i = 0; i < 8 && MenuState.chosenGameType != type; ++i) Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
        Press(SDL_CONTROLLER_BUTTON_A);
        ASSERT_EQ(GameInfo.gameMode, static_cast<GameMode>(type));
    }
    // Boxes with the pad until the human scores.
    void BoxToAPoint(uint32_t limitMs) {
        ASSERT_EQ(BattleInfo.hits2, 0);
        const uint32_t start = driver.Tick();
        while (BattleInfo.hits2 == 0 && driver.Tick() - start < limitMs) {
            BoxStep();
            OntoThePad();
            PadPass();
        }
        EXPECT_GE(BattleInfo.hits2, 1) << "a punch with the pad scored";
    }
    // Boxes with the pad while the bout lasts.
    void BoxWhileTheBoutLasts(uint32_t limitMs) {
        const uint32_t start = driver.Tick();
        while (BattleInfo.state == BoutState::Fighting && driver.Tick() - start < limitMs) {
            BoxStep();
            OntoThePad();
            PadPass();
        }
    }

    play::VirtualPad pad_;
};

// The ladder to its end with the pad: the first bout won with it, then the
// pad at rest while the mole takes the second; the points stand ten seconds
// and the intro is back.
TEST_F(PadFight, TheLadderIsPlayedToItsEndWithThePad) {
    StartWithPad(3);
    BoxToAPoint(60000);
    const uint32_t start = driver.Tick();
    BoxWhileTheBoutLasts(120000);
    ASSERT_EQ(BattleInfo.state, BoutState::PlayerWon) << "the first bout won with the pad";
    OntoThePad();
    pad_.Rest();
    uint32_t moleWon = 0;
    while (GameInfo.gameMode == GameMode::VersusOnePlayer && driver.Tick() - start < 300000) {
        if (moleWon == 0) {
            PadPass();
        } else {
            const uint32_t step = driver.Step();
            driver.SetStep(driver.TimerStep(moleWon, 10000));  // the points stand
            PadPass();
            driver.SetStep(step);
        }
        if (moleWon == 0 && BattleInfo.state == BoutState::MoleWon) moleWon = driver.Tick();
    }
    ASSERT_NE(moleWon, 0u) << "the mole won the second bout";
    EXPECT_EQ(GameInfo.gameMode, GameMode::Menus);
    EXPECT_EQ(MenuState.menuScreen, MenuScreen::Intro);
    EXPECT_GE(driver.Tick() - moleWon, 10000u);
    EXPECT_EQ(GameInfo.highScores[3], 200) << "level 2 x 100";
}

// "Vivi Zidar & Battle" with the pad: the garden up to the bet screen, the
// bet lowered there and the fight chosen with the d-pad and A, the battle
// boxed to its end and paid, and the garden game on to its game over with
// the pad at rest.
TEST_F(PadFight, TheMoleBattleIsBetAndFoughtToItsEndAndTheGamePlayedOutWithThePad) {
    StartWithPad(1);
    driver.SetStep(30);
    const uint32_t start = driver.Tick();
    while (LevelInfo.battlePhase != BattlePhase::Betting && driver.Tick() - start < 300000) {
        ASSERT_EQ(GameInfo.gameMode, GameMode::WhackWithBattle);
        WhackStep(true);
        OntoThePad();
        PadPass();
    }
    ASSERT_EQ(LevelInfo.battlePhase, BattlePhase::Betting);
    OntoThePad();
    PadPass();
    // The bet row: one lower, one higher and one lower again, then the
    // fight row, as the recorded mole battle picks it.
    driver.SetStep(20);
    const int most = BattleInfo.bet;
    ASSERT_GE(most, 2);
    Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(BattleInfo.bet, most - 1);
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(BattleInfo.bet, most);
    Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    const int bet = BattleInfo.bet;
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(LevelInfo.battlePhase, BattlePhase::Fighting);
    const int money = PlayerInfo.money;
    const int multiplier = LevelInfo.betMultiplier;

    BoxToAPoint(60000);
    BoxWhileTheBoutLasts(180000);
    ASSERT_NE(BattleInfo.state, BoutState::Fighting) << "the battle was decided";
    const bool won = BattleInfo.state == BoutState::PlayerWon;
    OntoThePad();
    pad_.Rest();
    for (int i = 0; i < 1000 && LevelInfo.battlePhase == BattlePhase::Fighting; ++i) PadPass();
    EXPECT_EQ(LevelInfo.battlePhase, BattlePhase::None) << "the garden goes on";
    EXPECT_EQ(PlayerInfo.money, won ? money + multiplier * bet : money - bet) << (won ? "won" : "lost");

    // The pad at rest until the eating mole has the tulips.
    driver.SetStep(30);
    uint32_t gameOverTick = 0;
    const uint32_t rest = driver.Tick();
    while (GameInfo.gameMode == GameMode::WhackWithBattle && driver.Tick() - rest < 30u * 60u * 1000u) {
        const uint32_t step = driver.Step();
        if (gameOverTick != 0)
            driver.SetStep(driver.TimerStep(gameOverTick, 10000));
        else if (MoleInfoEating.state == EatingMoleState::Idle)
            driver.SetStep(driver.TimerStep(MoleInfoEating.idleSinceTick, MoleInfoEating.visitIntervalMs));
        PadPass();
        driver.SetStep(step);
        if (gameOverTick == 0 && Shown("Your Points ")) gameOverTick = driver.Tick();
    }
    ASSERT_NE(gameOverTick, 0u) << "the game-over points were shown";
    EXPECT_EQ(GameInfo.gameMode, GameMode::Menus);
    EXPECT_EQ(MenuState.menuScreen, MenuScreen::Intro);
    EXPECT_GE(driver.Tick() - gameOverTick, 10000u);
}

// The two-player game to its end with two pads: the second pad walks the
// mole up and lets go, the first pad's human boxes until its five points;
// the win is counted once and the intro is back five seconds later.
TEST_F(PadFight, TwoPadsPlayTheTwoPlayerGameToItsEnd) {
    play::VirtualPad mole;
    ASSERT_TRUE(mole.Attach("Mole Pad"));
    PadPass();
    StartWithPad(4);
    const float moleZ = MoleFighterInfo.pos[2];
    mole.Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    for (int i = 0; i < 10; ++i) PadPass();
    mole.Rest();
    EXPECT_NE(MoleFighterInfo.pos[2], moleZ) << "the second pad walked the mole";
    boxer.defend = false;
    const int humanWins = GameInfo.highScores[4];
    const uint32_t start = driver.Tick();
    uint32_t won = 0;
    while (GameInfo.gameMode == GameMode::VersusTwoPlayers && driver.Tick() - start < 300000) {
        if (BattleInfo.state == BoutState::Fighting) BoxStep();
        OntoThePad();
        PadPass();
        if (won == 0 && BattleInfo.state == BoutState::PlayerWon) won = driver.Tick();
    }
    ASSERT_NE(won, 0u) << "the human won with the pad";
    EXPECT_EQ(GameInfo.gameMode, GameMode::Menus);
    EXPECT_EQ(MenuState.menuScreen, MenuScreen::Intro);
    EXPECT_GE(driver.Tick() - won, 5000u) << "the counts stood for five seconds";
    EXPECT_EQ(GameInfo.highScores[4], humanWins + 1) << "the human's win counted once";
    mole.Detach();
}

}  // namespace
