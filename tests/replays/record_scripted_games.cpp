// Writes the stored recordings of tests/replays: each game type played by a
// scripted player (the fight tests' whack player and boxer, key presses of
// its own) in this process, through the real main loop with the recorder
// at its seams, so the recording holds exactly what a recorded run of the
// program holds. The scripted machine has no sound device: every "is this
// sound playing" answer is no. Each run also writes the digest of the state
// it ended in, which the replay of its recording by the program must print.
//
//   TT_REPLAY_OUT=tests/replays build/release/tests/record_replays
//
// Without TT_REPLAY_OUT the runs still play and check their recording reads
// back, but nothing is written.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/pad_input.h"
#include "app/replay.h"
#include "game/items.h"
#include "support/program_fixture.h"
#include "support/virtual_pad.h"

namespace fs = std::filesystem;

namespace {

class ScriptedRecording : public ProgramFixture {
protected:
    void SetUp() override {
        Prepare(7000000, 20261216);
        if (IsSkipped() || HasFatalFailure()) return;
        file_ = (fs::current_path() / "game.ttr").string();
        LiveInput live;
        live.clock = &play::Now;
        // The pads add to the scripted devices as to the real ones; with no
        // pad attached they add nothing.
        live.poll = [](platform::Message& out) { return program::PollQueued(out) || PollPadMessage(out); };
        live.keyboard = [](uint8_t out[256]) {
            play::Keyboard(out);
            AddPadsToKeyboard(out);
            return true;
        };
        live.mouse = [](MouseStateRecord& out) {
            play::Mouse(out);
            AddPadsToMouse(out);
            return true;
        };
        live.slotPlaying = [](int, bool) { return false; };
        std::string error;
        ASSERT_TRUE(recorder_.Start(file_, kGameDataPath, error, live)) << error;
        Start();
    }

    // Ends the program with Escape, as its player does, finishes the file
    // and keeps it and the digest under `name` in TT_REPLAY_OUT.
    void EndAndKeep(const std::string& name) {
        ReleaseAll();
        program::Key(key::Escape.vk, true);
        PassResult result = PassResult::Continue;
        for (int i = 0; i < 10 && result == PassResult::Continue; ++i) result = LoopPass();
        ASSERT_EQ(result, PassResult::Break) << "Escape ends the program";
        Stop();
        std::string error;
        ASSERT_TRUE(recorder_.Finish(error)) << error;
        const std::string digest =
            "frames " + std::to_string(recorder_.Frames()) + "\n" + GameStateDigest(kGameDataPath);
        std::ifstream in(file_, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        recording::Recording r;
        ASSERT_TRUE(recording::Decode(bytes.data(), bytes.size(), r, error)) << error;
        EXPECT_EQ(r.frames, recorder_.Frames());
        std::printf("%s: %zu bytes\n%s", name.c_str(), bytes.size(), digest.c_str());
        const char* out = std::getenv("TT_REPLAY_OUT");
        if (!out || !*out) return;
        const fs::path dir = fs::absolute(fs::path(out).is_absolute() ? fs::path(out) : startDir_ / out);
        fs::create_directories(dir);
        fs::copy_file(file_, dir / (name + ".ttr"), fs::copy_options::overwrite_existing);
        std::ofstream(dir / (name + ".digest")) << digest;
    }

    GameRecorder recorder_;
    std::string file_;
};

TEST_F(ScriptedRecording, Garden) {
    KeyStart(2);
    ASSERT_EQ(GameInfo.gameMode, GameMode::WhackNoBattle);
    // Half a minute of whacking at fifty frames a second, a bomb on the way.
    for (int i = 0; i < 1500; ++i) {
        WhackStep(false);
        if (i == 500) program::Key(key::Space.vk, true);
        if (i == 503) program::Key(key::Space.vk, false);
        ASSERT_EQ(LoopPass(), PassResult::Continue);
    }
    EndAndKeep("garden");
}

TEST_F(ScriptedRecording, MoleBattle) {
    KeyStart(1);
    ASSERT_EQ(GameInfo.gameMode, GameMode::WhackWithBattle);
    // Whacking until a marked mole brings the bet screen, then the fight
    // row and fifteen seconds of boxing.
    for (int i = 0; i < 15000 && LevelInfo.battlePhase != BattlePhase::Betting; ++i) {
        WhackStep(true);
        ASSERT_EQ(LoopPass(), PassResult::Continue);
    }
    ASSERT_EQ(LevelInfo.battlePhase, BattlePhase::Betting);
    std::printf("bet screen after %u ms at level %u\n", driver.Tick() - 7000000, GameInfo.level);
    ReleaseAll();
    KeyTap(key::Down.vk);
    KeyTap(key::Down.vk);
    KeyTap(key::Return.vk, 1);
    ASSERT_EQ(LevelInfo.battlePhase, BattlePhase::Fighting);
    for (int i = 0; i < 750; ++i) {
        BoxStep();
        ASSERT_EQ(LoopPass(), PassResult::Continue);
    }
    EndAndKeep("mole_battle");
}

TEST_F(ScriptedRecording, HumanVsMoleLadder) {
    KeyStart(3);
    ASSERT_EQ(GameInfo.gameMode, GameMode::VersusOnePlayer);
    for (int i = 0; i < 1000; ++i) {
        BoxStep();
        ASSERT_EQ(LoopPass(), PassResult::Continue);
    }
    EndAndKeep("versus_ladder");
}

TEST_F(ScriptedRecording, HumanVsMoleTwoPlayers) {
    KeyStart(4);
    ASSERT_EQ(GameInfo.gameMode, GameMode::VersusTwoPlayers);
    // The mole's player walks in and out while the human boxes; then X back
    // to the intro, where Escape ends the program.
    for (int i = 0; i < 1000; ++i) {
        BoxStep();
        const bool forward = i / 25 % 2 == 0;
        play::Driver::Hold(key::S.dik, forward);
        play::Driver::Hold(key::W.dik, !forward);
        if (i % 40 == 0) program::Key(key::H.vk, true);
        if (i % 40 == 3) program::Key(key::H.vk, false);
        ASSERT_EQ(LoopPass(), PassResult::Continue);
    }
    ReleaseAll();
    play::Driver::Hold(key::S.dik, false);
    play::Driver::Hold(key::W.dik, false);
    for (int i = 0; i < 6 && GameInfo.gameMode != GameMode::Menus; ++i) KeyTap(key::X.vk);
    ASSERT_EQ(GameInfo.gameMode, GameMode::Menus);
    EndAndKeep("versus_two_players");
}

// Two pads, the keyboard and mouse untouched: the recording holds what the
// pads gave as key messages and snapshots, so its replay needs no pad.
TEST_F(ScriptedRecording, TwoPadsTwoPlayers) {
    play::VirtualPad human, mole;
    ASSERT_TRUE(human.Attach("Human Pad"));
    ASSERT_TRUE(mole.Attach("Mole Pad"));
    const auto press = [this](play::VirtualPad& pad, SDL_GameControllerButton b) {
        pad.Button(b, true);
        for (int i = 0; i < 3; ++i) LoopPass();
        pad.Button(b, false);
        LoopPass();
    };
    for (int i = 0; i < 40; ++i) LoopPass();
    press(human, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    for (int i = 0; i < 5 && MenuState.chosenGameType != 4; ++i) press(human, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    press(human, SDL_CONTROLLER_BUTTON_DPAD_UP);
    press(human, SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(GameInfo.gameMode, GameMode::VersusTwoPlayers);
    // The human sways the right stick and swings with the trigger, stepping
    // in and out; the mole's pad walks it in and out and jumps with A.
    for (int i = 0; i < 1000 && BattleInfo.state == BoutState::Fighting; ++i) {
        human.Axis(SDL_CONTROLLER_AXIS_RIGHTX, i / 30 % 2 == 0 ? 20000 : -20000);
        human.Axis(SDL_CONTROLLER_AXIS_RIGHTY, i / 45 % 2 == 0 ? -12000 : 12000);
        human.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, i % 20 < 4 ? 32767 : 0);
        human.Axis(SDL_CONTROLLER_AXIS_LEFTY, i / 60 % 2 == 0 ? -32768 : 0);
        mole.Axis(SDL_CONTROLLER_AXIS_LEFTY, i / 25 % 2 == 0 ? 32767 : -32768);
        mole.Button(SDL_CONTROLLER_BUTTON_A, i % 40 < 3);
        ASSERT_EQ(LoopPass(), PassResult::Continue);
    }
    for (const auto a : {SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
                         SDL_CONTROLLER_AXIS_LEFTY})
        human.Axis(a, 0);
    mole.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    mole.Button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_GT(BattleInfo.hits1 + BattleInfo.hits2, 0) << "points were played";
    // The bout is over: the game goes back to the intro by itself.
    for (int i = 0; i < 500 && GameInfo.gameMode != GameMode::Menus; ++i) LoopPass();
    ASSERT_EQ(GameInfo.gameMode, GameMode::Menus);
    human.Detach();
    mole.Detach();
    EndAndKeep("pads_two_players");
}

}  // namespace
