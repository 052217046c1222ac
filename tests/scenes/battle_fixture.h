// Shared fixture of the fight scene tests: one offscreen GL context with the
// real start-up loader run once on the generated content, a scratch working
// folder with "data/" for the game data file, a hand-driven clock, fresh game
// objects and scene values, recorded sounds and head-up texts. Tests start a
// fight as the bet screen or the intro starts it and drive the frames; the
// punch points that the update part reads from the previous picture can be
// set right before a frame.
#pragma once

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/gamedata.h"
#include "app/glstate.h"
#include "app/input.h"
#include "app/log.h"
#include "app/screens.h"
#include "app/sound.h"
#include "app/state.h"
#include "app/ticks.h"
#include "assets/modeltable.h"
#include "game/bases.h"
#include "game/fighter.h"
#include "game/hooks.h"
#include "game/items.h"
#include "game/moles.h"
#include "game/objects.h"
#include "game/progress.h"
#include "platform/offscreen_gl.h"
#include "render/camera.h"
#include "render/morph.h"
#include "render/scene_startup.h"
#include "scenes/battle_scene.h"
#include "scenes/bet_screen.h"
#include "scenes/hud_whack.h"
#include "scenes/whack_rules.h"

namespace battleclock {
inline uint32_t now = 0;
inline uint32_t Now() { return now; }
}  // namespace battleclock

namespace battletexts {
inline std::vector<std::string> frame;
inline void Record(const char* text) { frame.emplace_back(text); }
}  // namespace battletexts

class BattleFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
    static constexpr uint32_t kFrameMs = 20;

    static void SetUpTestSuite() {
        namespace fs = std::filesystem;
        const char* env = std::getenv("TT_CONTENT_DIR");
        const fs::path root = env ? fs::path(env) : fs::current_path().parent_path() / "game";
        for (const char* f : {"Data/Font.bmp", "data/arena.obj", "data/molebattle01.3tt", "data/boxblue1.obj"})
            if (!fs::exists(root / f)) {
                failure_ = std::string("content not generated: ") + f;
                return;
            }
        gl_ = std::make_unique<platform::OffscreenGL>();
        if (!gl_->Create(kWidth, kHeight)) {
            failure_ = "offscreen GL context: " + gl_->Error();
            return;
        }
        const fs::path old = fs::current_path();
        startDir_ = old;
        fs::current_path(root);
        SetDebugOutputEnabled(false);
        SetLogObserver([](const std::string&) {});
        SetSoundRecorder(&loadSounds_);
        windowWidth = kWidth;
        windowHeight = kHeight;
        ResizeViewport(kWidth, kHeight);
        InstallRenderStartupSteps();
        Screens = ScreenTable{};
        RegisterScreens();
        InstallInputHooks();
        loaded_ = LoadModelTable() == 1;
        fs::current_path(old);
        SetSoundRecorder(nullptr);
        SetLogObserver(nullptr);
        if (!loaded_) failure_ = "LoadModelTable failed";
    }

    static void TearDownTestSuite() {
        if (loaded_) FreeLoadedAssets();
        loaded_ = false;
        Screens = ScreenTable{};
        ResetGameHooks();
        gl_.reset();
        SetDebugOutputEnabled(true);
    }

    void SetUp() override {
        if (!loaded_) GTEST_SKIP() << failure_;
        oldDir_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() /
               ("tt_battle_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "data");
        std::filesystem::current_path(dir_);

        battleclock::now = 2000000;
        SetTickSource(&battleclock::Now);
        SetDebugOutputEnabled(false);
        SetLogObserver([](const std::string&) {});
        SetSoundRecorder(&sounds);
        battletexts::frame.clear();
        SetHudTextObserver(&battletexts::Record);

        ResetGameHooks();
        ResetGameObjects();
        ResetWhackScene();
        ResetFightScenes();
        ResetInputState();
        ResetFrameTimer();
        MenuState = MenuStateRecord{};
        MenuState.helperInvisible = 0;
        Settings = SettingsBlock{};
        Settings.mouseSensitivity = 1.0f;
        Settings.sensitivityMarker = 1;
        Settings.difficulty = 1;
        Settings.difficultyMarker = 1;
        std::memset(keyDown, 0, sizeof keyDown);
        Screens = ScreenTable{};
        RegisterScreens();
        InstallInputHooks();
        InstallRenderStartupSteps();
        nearView = 0;
        viewPitch = 35.0f;
        playerState = 0;
        armStretch = -1.0f;
        rightButtonHeld = 0;
        windowWidth = kWidth;
        windowHeight = kHeight;
        windowActive = true;
        ResizeViewport(kWidth, kHeight);
        InitLights();
        SetRenderStates();
        SetDefaultDrawState();

        // What the start-up loader places with the models.
        SetUpBaseObjects();
        BombInfo.SetStartPos(0.0f, 0.0f, 0.0f, 0.0f);
        MoleInfoEating.SetStartPos(-1.7f, 1.25f, -4.55f);
        PlaceTulips();
        HelperInfo.SetStartPos(1.9f, -0.2f, -4.0f);
        SetUpFighterKeyPoints();
        ShopInfo.SetPressSpeed(0.0f, 0.0f, 0.0001f);
        SetUpFirstLevel();
        std::srand(5);
    }

    void TearDown() override {
        if (!loaded_) return;
        SetHudTextObserver(nullptr);
        SetSoundRecorder(nullptr);
        SetLogObserver(nullptr);
        SetTickSource(nullptr);
        ResetGameHooks();
        ResetInputState();
        std::filesystem::current_path(oldDir_);
        std::filesystem::remove_all(dir_);
    }

    // A Mole Battle as the fight row of the bet screen starts it.
    void StartBattle(int money, int bet, int multiplier) {
        MenuState.chosenGameType = 1;
        StartGameFromIntro();
        PlayerInfo.money = money;
        PrepareMoleBattle();
        LevelInfo.betMultiplier = multiplier;
        BattleInfo.bet = bet;
        StartMoleBattle();
        ASSERT_EQ(LevelInfo.battlePhase, 2);
    }

    // A versus game as Enter on the intro starts it (3 or 4).
    void StartVersus(int type) {
        MenuState.chosenGameType = type;
        StartGameFromIntro();
        ASSERT_EQ(GameInfo.gameMode, type);
    }

    // A fighter that never guards or chooses moves by itself, so a test
    // decides what it does.
    static void TameFighter() {
        MoleFighterRecord& f = MoleFighterInfo;
        f.skillFrozen = 0;
        f.firstSkill = 0;
        f.farChance = 0;
        f.nearChance = 0;
        f.reactionChance = 0;
    }

    // One frame as the main loop dispatches it.
    void Frame() {
        battleclock::now += kFrameMs;
        FrameSpanMs = 11 * kFrameMs;
        battletexts::frame.clear();
        const int mode = GameInfo.gameMode;
        if (mode == 3)
            Screens.versusOnePlayer();
        else if (mode == 4)
            Screens.versusTwoPlayers();
        else
            Screens.moleBattle();
    }

    // A frame whose update finds the player's fist on the fighter's head
    // top with the punch going forward.
    void PunchFrame() {
        std::copy(moleHead, moleHead + 3, armFist);
        swingState = 1;
        Frame();
    }

    // A frame whose update finds the fighter's fist in the player's face
    // while the fighter is in `state`.
    void MolePunchFrame(int state) {
        MoleFighterInfo.state = state;
        moleFistEye[0] = 0.0f;
        moleFistEye[1] = 0.0f;
        moleFistEye[2] = -0.5f;
        Frame();
    }

    // Frames until the clock has moved by ms.
    void RunFor(uint32_t ms) {
        const uint32_t end = battleclock::now + ms;
        while (battleclock::now < end) Frame();
    }

    static bool Shown(const char* text) {
        return std::find(battletexts::frame.begin(), battletexts::frame.end(), std::string(text)) !=
               battletexts::frame.end();
    }

    int CountPlays(int slot) const {
        int n = 0;
        for (const auto& c : sounds.calls) n += (c.kind == SoundRecorder::Kind::Play && c.slot == slot) ? 1 : 0;
        return n;
    }

    SoundRecorder sounds;
    static inline std::unique_ptr<platform::OffscreenGL> gl_;
    static inline std::string failure_;
    static inline bool loaded_ = false;
    static inline SoundRecorder loadSounds_;
    static inline std::filesystem::path startDir_;  // the test's own working folder

private:
    std::filesystem::path oldDir_;
    std::filesystem::path dir_;
};
