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

#include "app/replay.h"
#include "game/items.h"
#include "support/program_fixture.h"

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
        live.poll = &program::PollQueued;
        live.keyboard = &play::Keyboard;
        live.mouse = &play::Mouse;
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

}  // namespace
