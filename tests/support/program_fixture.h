// The whole program in the test's process, started as the entry point
// starts it (the data file, the window on the offscreen video driver, every
// asset, sound on the dummy device) and run through the real main loop's
// passes. Key messages reach the loop through its own message seam; the
// clock and the snapshots through play::Driver; the window system's own
// events are taken and dropped. The fight tests' scripted whack player and
// boxer steer it. Nothing the game computes is set.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>

#include "app/loop_io.h"
#include "app/mainloop.h"
#include "app/window.h"
#include "core/ticks.h"
#include "scenes/battle_fixture.h"

namespace program {

// The key messages waiting for the loop.
inline std::deque<platform::Message> queue;

inline bool PollQueued(platform::Message& out) {
    platform::Message dropped;
    while (platform::PollMessage(dropped)) {}
    if (queue.empty()) return false;
    out = queue.front();
    queue.pop_front();
    return true;
}

inline void Key(int vk, bool down) {
    platform::Message m;
    m.kind = down ? platform::MessageKind::KeyDown : platform::MessageKind::KeyUp;
    m.virtualKey = vk;
    queue.push_back(m);
}

class QueueChannel : public LoopChannel {
public:
    bool PollMessage(platform::Message& out) override { return PollQueued(out); }
    // The tests' clock is injected: sleeping would only slow them down.
    bool PacedByWallClock() const override { return false; }
};

inline uint32_t gSeed = 1;

}  // namespace program

class ProgramFixture : public BattleFixture {
public:
    // The suite loads nothing itself: the program's own start-up does.
    static void SetUpTestSuite() {}
    static void TearDownTestSuite() {}

protected:
    // Not the fight tests' shared context: Prepare and Start instead.
    void SetUp() override {}

    // A scratch folder sharing the generated content, with a data file of a
    // player who chose a 320 x 240 window; the clock from `startTick`, the
    // program's rand seed `seed`. The program itself starts with Start.
    void Prepare(uint32_t startTick, uint32_t seed) {
        const std::string missing = scenetest::MissingContent({"data/arena.obj", "Data/Font.bmp"});
        if (!missing.empty()) GTEST_SKIP() << missing;
        const std::filesystem::path root = std::filesystem::absolute(scenetest::ContentRoot());
        EnterScratchFolder("tt_program");
        std::filesystem::create_directory_symlink(root / "Data", "Data");
        for (const auto& entry : std::filesystem::directory_iterator(root / "data"))
            if (entry.path().filename() != "gstq.bmp")
                std::filesystem::create_symlink(entry.path(), std::filesystem::path("data") / entry.path().filename());
        SettingsBlock stored = scenetest::FirstStartSettings();
        stored.windowWidth = 320;
        stored.windowHeight = 240;
        ASSERT_TRUE(WriteGameDataFile(stored, kGameDataPath));
        scenetest::ResetToFreshProcess();
        CaptureLog();
        program::queue.clear();
        driver.Install(startTick, 20);
        program::gSeed = seed;
        SetStartupSeedSource([] { return program::gSeed; });
        prepared_ = true;
    }

    // What the entry point does after its paths, in its order.
    void Start() {
        RegisterScreens();
        ReadSettingsAndPickWindowSize();
        ASSERT_TRUE(CreateGameWindow("Tunnelthump", windowWidth, windowHeight, 16, false));
        started_ = true;
    }
    void Stop() {
        if (started_) Shutdown();
        started_ = false;
    }

    void TearDown() override {
        Stop();
        if (!prepared_) return;
        SetLoopChannel(nullptr);
        SetStartupSeedSource(nullptr);
        program::queue.clear();
        ReleaseLog();
        driver.Uninstall();
        LeaveScratchFolder();
    }

    // A pass group: the clock moves by the step, the queued messages are
    // dispatched, one frame is drawn. Break when the loop ended.
    PassResult LoopPass() {
        driver.Wait(driver.Step());
        // The captured log would grow for the whole run.
        logLines.clear();
        while (!program::queue.empty())
            if (MainLoopPass() == PassResult::Break) return PassResult::Break;
        return MainLoopPass();
    }
    // A key held over a few frames.
    PassResult KeyTap(int vk, int frames = 3) {
        program::Key(vk, true);
        for (int i = 0; i < frames; ++i)
            if (LoopPass() == PassResult::Break) return PassResult::Break;
        program::Key(vk, false);
        return LoopPass();
    }
    // From the intro: the game type on row 1, back to row 0, Enter.
    void KeyStart(int type) {
        for (int i = 0; i < 40; ++i) LoopPass();
        KeyTap(key::Down.vk);
        for (int i = 0; i < 5 && MenuState.chosenGameType != type; ++i) KeyTap(key::Right.vk);
        KeyTap(key::Up.vk);
        KeyTap(key::Return.vk, 1);
    }

    bool prepared_ = false;
    bool started_ = false;
};
