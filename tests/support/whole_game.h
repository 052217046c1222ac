// Whole games as a player plays them: the game starts as the entry point
// starts it (data file, window, every asset), then only the clock, key
// messages, the input snapshots and the rand seed drive it through the main
// loop's passes. Nothing the game computes is set by a test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/mainloop.h"
#include "assets/sound.h"
#include "app/window.h"
#include "core/ticks.h"
#include "support/scene_fixture.h"

class WholeGame : public SceneFixture {
protected:
    void SetUp() override {
        const std::string missing = scenetest::MissingContent({"data/arena.obj", "Data/Font.bmp"});
        if (!missing.empty()) GTEST_SKIP() << missing;
        const std::filesystem::path root = std::filesystem::absolute(scenetest::ContentRoot());
        EnterScratchFolder("tt_whole");
        // The content is shared read-only; only the data file is the test's own.
        std::filesystem::create_directory_symlink(root / "Data", "Data");
        for (const auto& entry : std::filesystem::directory_iterator(root / "data"))
            if (entry.path().filename() != "gstq.bmp")
                std::filesystem::create_symlink(entry.path(),
                                                std::filesystem::path("data") / entry.path().filename());

        // A player who chose a small window earlier: the stored size opens it.
        SettingsBlock stored = scenetest::FirstStartSettings();
        stored.windowWidth = 320;
        stored.windowHeight = 240;
        ASSERT_TRUE(WriteGameDataFile(stored, kGameDataPath));

        // The state a fresh process starts with, for runs of several tests
        // in one process.
        scenetest::ResetToFreshProcess();
        CaptureLog();
        scenetest::hud::texts.clear();
        SetHudTextObserver(&scenetest::hud::Record);
        // The seed the start-up loader gives rand(): the clock's second in
        // the program, which made a game differ from run to run.
        SetStartupSeedSource([] { return 11u; });
        // The sound device mixes in wall-clock time while the game runs on
        // the injected clock, many times faster: a clip would still play
        // long after its end in game time, by as much as the machine is
        // loaded, and a fight's point waits for the gong. So whole games
        // play as on a machine without a sound device, where nothing plays
        // and the game times the gong on its own clock.
        SetSlotPlayingFilter([](int, bool) { return false; });
        std::srand(11);
        driver_.Install(5000000, 20);

        // What the entry point does, in its order.
        RegisterScreens();
        ReadSettingsAndPickWindowSize();
        ASSERT_EQ(windowWidth, 320);
        // In a window of the stored size: full screen would draw the whole
        // (virtual) desktop and only make the test slower.
        ASSERT_TRUE(CreateGameWindow("Tunnelthump", windowWidth, windowHeight, 16, false));
        started_ = true;
    }

    void TearDown() override {
        if (started_) Shutdown();
        started_ = false;
        SetHudTextObserver(nullptr);
        ReleaseLog();
        SetStartupSeedSource(nullptr);
        SetSlotPlayingFilter(nullptr);
        driver_.Uninstall();
        LeaveScratchFolder();
    }

    // Picks the game type on the intro's second row, goes back up to the
    // first and starts it with Enter.
    void StartFromIntro(int type) {
        ASSERT_EQ(GameInfo.gameMode, GameMode::Menus);
        ASSERT_EQ(MenuState.menuCursor, 0);
        driver_.Tap(key::Down.vk);
        for (int i = 0; i < 8 && MenuState.chosenGameType != type; ++i) driver_.Tap(key::Right.vk);
        ASSERT_EQ(MenuState.chosenGameType, type);
        driver_.Tap(key::Up.vk);
        driver_.Tap(key::Return.vk);
        ASSERT_EQ(GameInfo.gameMode, static_cast<GameMode>(type));
    }

    play::Driver driver_;
    bool started_ = false;
};

