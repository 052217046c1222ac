// What the scene and whole-game tests share: the folder with the generated
// content, a scratch working folder with "data/" for the game data file, an
// offscreen GL context per suite, captured log lines and head-up texts, the
// game as a fresh program has it when its window opens, and the real
// start-up loader run once per suite. From there only play::Driver drives a
// game: the clock, key messages, the keyboard and mouse snapshots (and the
// tests' rand seed); nothing here sets a value the game computes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/input.h"
#include "app/pause.h"
#include "app/window.h"
#include "assets/modeltable.h"
#include "assets/sound.h"
#include "core/gamedata.h"
#include "core/log.h"
#include "core/screens.h"
#include "core/state.h"
#include "game/bases.h"
#include "game/controls.h"
#include "game/fighter.h"
#include "game/hooks.h"
#include "game/items.h"
#include "game/moles.h"
#include "game/objects.h"
#include "game/progress.h"
#include "platform/glstate.h"
#include "platform/offscreen_gl.h"
#include "render/camera.h"
#include "render/scene_helpers.h"
#include "render/scene_startup.h"
#include "scenes/battle_scene.h"
#include "scenes/hud_whack.h"
#include "scenes/loading_screens.h"
#include "scenes/register.h"
#include "scenes/whack_rules.h"
#include "scenes/whack_scene.h"
#include "support/play_driver.h"

namespace scenetest {

// The runtime folder with the generated content: TT_CONTENT_DIR, else the
// build's own "game" folder beside the tests' working folder.
inline std::filesystem::path ContentRoot() {
    const char* env = std::getenv("TT_CONTENT_DIR");
    return env ? std::filesystem::path(env) : std::filesystem::current_path().parent_path() / "game";
}

// Empty when the content folder holds every one of `files`; else what lacks.
inline std::string MissingContent(std::initializer_list<const char*> files) {
    const std::filesystem::path root = ContentRoot();
    for (const char* f : files)
        if (!std::filesystem::exists(root / f)) return "content not generated in " + root.string() + ": " + f;
    return {};
}

// The settings of a first start once the options screen has set its
// markers.
inline SettingsBlock FirstStartSettings(int difficulty = 1) {
    SettingsBlock s;
    s.mouseSensitivity = 1.0f;
    s.sensitivityMarker = 1;
    s.difficulty = difficulty;
    s.difficultyMarker = 1;
    return s;
}

// The head-up display's texts since the last clear (one frame's, as the
// fixtures clear them before every pass).
namespace hud {
inline std::vector<std::string> texts;
inline void Record(const char* text) { texts.emplace_back(text); }
inline bool Shown(const char* text) { return std::find(texts.begin(), texts.end(), std::string(text)) != texts.end(); }
}  // namespace hud

// The view and arm values a fresh process starts with.
inline void FreshProcessViewValues() {
    SetPlayerHeading(0.0f);
    nearView = 0;
    viewPitch = 35.0f;
    playerState = PlayerState::Playing;
    armStretch = 0.0f;
    armAtFar = armAtNear = false;
    whackYaw = 0.0f;
    rightButtonHeld = 0;
}

// Game objects, scenes, menus, settings, keys and screens as a fresh
// process has them, for runs of several games in one test executable.
inline void ResetToFreshProcess() {
    ResetGameHooks();
    ResetGameObjects();
    ResetWhackScene();
    ResetFightScenes();
    ResetNextLevelWait();
    ResetInputState();
    ResetFrameTimer();
    ResetPause();
    MenuState = MenuStateRecord{};
    Settings = SettingsBlock{};
    std::memset(keyDown, 0, sizeof keyDown);
    FreshProcessViewValues();
    seeThroughOn = false;
    Screens = ScreenTable{};
    // The spark strands' clock runs on over the program's life.
    Sparks = SparkStrands{};
}

// What the start-up loader places along with the models.
inline void PlaceStartupObjects() {
    SetUpBaseObjects();
    BombInfo.SetStartPos(0.0f, 0.0f, 0.0f, 0.0f);
    MoleInfoEating.SetStartPos(-1.7f, 1.25f, -4.55f);
    PlaceTulips();
    HelperInfo.SetStartPos(1.9f, -0.2f, -4.0f);
    SetUpFighterKeyPoints();
    ShopInfo.SetPressSpeed(0.0f, 0.0f, 0.0001f);
    SetUpFirstLevel();
}

// The garden routine of the level's stage type.
inline WhackRoutineState& Garden() {
    const int stage = LevelInfo.stageType;
    return GroupOf(stage < 3 ? WhackVariant::Fixed : (stage == 3 ? WhackVariant::Turntable : WhackVariant::Moving));
}

}  // namespace scenetest

// An offscreen GL context per suite, a scratch working folder per test and
// the log lines it wrote.
class SceneFixture : public ::testing::Test {
protected:
    static void OpenContext(int width, int height) {
        failure_.clear();
        gl_ = std::make_unique<platform::OffscreenGL>();
        if (!gl_->Create(width, height)) failure_ = "offscreen GL context: " + gl_->Error();
    }
    static void CloseContext() { gl_.reset(); }
    static bool ContextReady() { return gl_ && gl_->Valid(); }

    // A fresh folder named after the test, with "data/" for the game data
    // file, becomes the working folder until LeaveScratchFolder. Tests of
    // one executable run side by side under ctest, so the name holds the
    // suite, the test and its case.
    void EnterScratchFolder(const std::string& prefix) {
        const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
        const ::testing::TestInfo& test = *unit.current_test_info();
        // The process id keeps two runs of one test (two builds at once) apart.
        std::string name = prefix + "_" + std::to_string(::getpid()) + "_" + test.test_suite_name() + "." + test.name();
        std::replace(name.begin(), name.end(), '/', '_');
        oldDir_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "data");
        std::filesystem::current_path(dir_);
    }
    void LeaveScratchFolder() {
        if (oldDir_.empty()) return;
        std::filesystem::current_path(oldDir_);
        std::filesystem::remove_all(dir_);
        oldDir_.clear();
    }

    // Log lines go to logLines instead of the debug output.
    void CaptureLog() {
        SetDebugOutputEnabled(false);
        logLines.clear();
        SetLogObserver([this](const std::string& line) { logLines.push_back(line); });
    }
    void ReleaseLog() {
        SetLogObserver(nullptr);
        SetDebugOutputEnabled(true);
    }
    int CountLog(const std::string& line) const {
        return static_cast<int>(std::count(logLines.begin(), logLines.end(), line));
    }

    std::vector<std::string> logLines;
    static inline std::unique_ptr<platform::OffscreenGL> gl_;
    static inline std::string failure_;

private:
    std::filesystem::path oldDir_;
    std::filesystem::path dir_;
};

// A game played pass by pass in the offscreen window: play::Driver gives
// the clock and the input, the recorder takes the sounds, hud::texts the
// head-up texts.
class PlayFixture : public SceneFixture {
protected:
    static constexpr uint32_t kFrameMs = 20;  // one frame of the machine being imitated

    // Runs the real start-up loader on the generated content once for the
    // suite, in a window of the given size; failure_ says why not.
    static void LoadContent(int width, int height) {
        failure_ =
            scenetest::MissingContent({"Data/Font.bmp", "data/arena.obj", "data/boxblue1.obj", "data/molebase01a.obj",
                                       "data/seller.obj", "data/moleframe001.3tt", "data/molebattle01.3tt"});
        if (!failure_.empty()) return;
        OpenContext(width, height);
        if (!ContextReady()) return;
        startDir_ = std::filesystem::current_path();
        std::filesystem::current_path(scenetest::ContentRoot());
        SetDebugOutputEnabled(false);
        SetLogObserver([](const std::string&) {});
        SetSoundRecorder(&loadSounds_);
        windowWidth = width;
        windowHeight = height;
        ResizeViewport(width, height);
        InstallRenderStartupSteps();
        Screens = ScreenTable{};
        RegisterScreens();
        InstallInputHooks();
        // The sounds as the program's start-up loads them on a machine
        // without a device: the files are read, nothing is built to play.
        LoadSounds(nullptr, kSoundSlotFiles);
        loaded_ = LoadModelTable() == 1;
        // The loader hands the layout routines their way to GL (lights,
        // retextured models); every window of the suite starts with them.
        loaderHooks_ = Hooks;
        // How long each slot's clip plays at its own rate (the recorder
        // stands in for the device, so the fixture keeps its clock).
        for (int slot = 0; slot < kSoundSlotCount; ++slot) {
            WaveReader clip;
            if (clip.Open(kSoundSlotFiles[static_cast<size_t>(slot)]) != kSoundOk) continue;
            const WaveFormat& f = clip.Format();
            if (f.blockAlign == 0) continue;
            clipFrames_[static_cast<size_t>(slot)] = clip.DataSize() / f.blockAlign;
            clipRates_[static_cast<size_t>(slot)] = f.samplesPerSec;
        }
        std::filesystem::current_path(startDir_);
        SetSoundRecorder(nullptr);
        SetLogObserver(nullptr);
        if (!loaded_) failure_ = "LoadModelTable failed";
    }
    static void FreeContent() {
        // The whack scene's own lists die with the context.
        ForgetWhackLists();
        if (loaded_) FreeLoadedAssets();
        ReleaseSound();
        loaded_ = false;
        loaderHooks_ = GameHooks{};
        Screens = ScreenTable{};
        ResetGameHooks();
        CloseContext();
        SetDebugOutputEnabled(true);
    }

    // The program as it is when its window opens: a scratch folder, fresh
    // game state with the settings of a first start, the registered screens
    // and hooks, the GL states of a new window of the given size, the input
    // devices, and the driver's clock from `startTick`.
    // With `newWindow` false the game restarts in the window as it is: the
    // GL context keeps every state the last game left in it.
    void OpenFreshWindow(const std::string& folderPrefix, uint32_t startTick, int width, int height, int difficulty = 1,
                         bool newWindow = true) {
        EnterScratchFolder(folderPrefix);
        CaptureLog();
        SetSoundRecorder(&sounds);
        scenetest::hud::texts.clear();
        SetHudTextObserver(&scenetest::hud::Record);
        scenetest::ResetToFreshProcess();
        if (loaded_) Hooks = loaderHooks_;
        driver.Install(startTick, kFrameMs);
        Settings = scenetest::FirstStartSettings(difficulty);
        RegisterScreens();
        InstallSoundHooks();
        InstallInputHooks();
        InstallRenderStartupSteps();
        windowWidth = width;
        windowHeight = height;
        windowActive = true;
        if (newWindow) {
            ResizeViewport(width, height);
            InitLights();
            SetRenderStates();
            SetDefaultDrawState();
        }
        CreateDirectInput();
        CreateKeyboardDevice();
        CreateMouseDevice();
    }
    // Undoes OpenFreshWindow: later tests of this executable start as a
    // fresh process would.
    void CloseWindow() {
        SetHudTextObserver(nullptr);
        SetSoundRecorder(nullptr);
        ReleaseLog();
        driver.Uninstall();
        scenetest::ResetToFreshProcess();
        LeaveScratchFolder();
    }

    // The device side of the recorded sounds: a clip started by the game
    // stops playing once its length has passed on the injected clock (a
    // looping one plays until stopped), as the mixer would report it at
    // `now`: a pass's clips start at its tick, and the next pass asks at its
    // own.
    void SoundDeviceClock(uint32_t now) {
        for (; soundCallsSeen_ < sounds.calls.size(); ++soundCallsSeen_) {
            const SoundRecorder::Call& c = sounds.calls[soundCallsSeen_];
            const size_t slot = static_cast<size_t>(c.slot);
            if (c.kind == SoundRecorder::Kind::Play) {
                soundStart_[slot] = driver.Tick();
                soundLoops_[slot] = c.value != 0;
            } else if (c.kind == SoundRecorder::Kind::Frequency && c.value > 0) {
                slotRates_[slot] = static_cast<uint32_t>(c.value);
            }
        }
        for (size_t slot = 0; slot < sounds.playing.size(); ++slot) {
            if (!sounds.playing[slot] || soundLoops_[slot]) continue;
            const uint32_t rate = slotRates_[slot] != 0 ? slotRates_[slot] : clipRates_[slot];
            const uint64_t lengthMs = rate != 0 ? clipFrames_[slot] * 1000 / rate : 0;
            if (now - soundStart_[slot] >= lengthMs) sounds.playing[slot] = false;
        }
    }

    // One main-loop pass that draws; the texts of its head-up display are
    // kept until the next one.
    void Pass() {
        scenetest::hud::texts.clear();
        SoundDeviceClock(driver.Tick() + driver.Step());
        ASSERT_EQ(driver.Pass(), PassResult::Continue);
        SoundDeviceClock(driver.Tick());
    }
    // One pass of a wait for a game timer running `ms` from `from` (see
    // play::Driver::TimerStep); the step is the test's own again after it.
    void TimerPass(uint32_t from, uint32_t ms) {
        const uint32_t step = driver.Step();
        driver.SetStep(driver.TimerStep(from, ms));
        Pass();
        driver.SetStep(step);
    }
    // Passes until the clock has moved by ms.
    void RunFor(uint32_t ms) {
        const uint32_t end = driver.Tick() + ms;
        while (static_cast<int32_t>(end - driver.Tick()) > 0) Pass();
    }

    // A key pressed and released over a few frames, as a player types it.
    void Tap(int vk) {
        play::Driver::KeyDownMessage(vk);
        for (int i = 0; i < 3; ++i) Pass();
        play::Driver::KeyUpMessage(vk);
        Pass();
    }

    // From the intro: the game type on its row 1 with Right, back to row 0,
    // Enter. The intro draws a moment first, as it does when the program
    // starts, so the frame span follows the clock.
    void StartFromIntro(int type) {
        ASSERT_EQ(GameInfo.gameMode, GameMode::Menus);
        ASSERT_EQ(MenuState.menuScreen, MenuScreen::Intro);
        RunFor(40 * driver.Step());
        Tap(key::Down.vk);
        for (int i = 0; i < 4 && MenuState.chosenGameType != type; ++i) Tap(key::Right.vk);
        ASSERT_EQ(MenuState.chosenGameType, type);
        Tap(key::Up.vk);
        ASSERT_EQ(MenuState.menuCursor, 0);
        // A quick press: the next pass is the game's first frame.
        play::Driver::KeyDownMessage(key::Return.vk);
        play::Driver::KeyUpMessage(key::Return.vk);
        ASSERT_EQ(GameInfo.gameMode, static_cast<GameMode>(type));
    }

    static bool Shown(const char* text) { return scenetest::hud::Shown(text); }
    int CountPlays(int slot) const {
        return static_cast<int>(std::count_if(
            sounds.calls.begin(), sounds.calls.end(),
            [slot](const SoundRecorder::Call& c) { return c.kind == SoundRecorder::Kind::Play && c.slot == slot; }));
    }
    static WhackRoutineState& Garden() { return scenetest::Garden(); }

    play::Driver driver;
    SoundRecorder sounds;
    static inline bool loaded_ = false;
    static inline std::filesystem::path startDir_;  // the working folder the suite started in

private:
    static inline SoundRecorder loadSounds_;
    static inline GameHooks loaderHooks_;
    static inline std::array<uint64_t, kSoundSlotCount> clipFrames_{};
    static inline std::array<uint32_t, kSoundSlotCount> clipRates_{};
    std::array<uint32_t, kSoundSlotCount> slotRates_{};
    std::array<uint32_t, kSoundSlotCount> soundStart_{};
    std::array<bool, kSoundSlotCount> soundLoops_{};
    size_t soundCallsSeen_ = 0;
};

// Suites on the generated content, loaded once per suite into a window of
// Width x Height; every test gets a fresh window on it with the objects the
// loader places and the helper drawn, as the options screen leaves it.
// Without generated content the tests are skipped.
template <int Width, int Height>
class ContentFixture : public PlayFixture {
protected:
    static constexpr int kWidth = Width;
    static constexpr int kHeight = Height;

    static void SetUpTestSuite() { LoadContent(kWidth, kHeight); }
    static void TearDownTestSuite() { FreeContent(); }

    void SetUp() override {
        if (!loaded_) GTEST_SKIP() << failure_;
        OpenFreshWindow("tt_content", 2000000, kWidth, kHeight);
        MenuState.helperInvisible = 0;
        scenetest::PlaceStartupObjects();
    }
    void TearDown() override {
        if (loaded_) CloseWindow();
    }
};
