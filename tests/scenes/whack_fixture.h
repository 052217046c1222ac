// Shared fixture of the whack scene tests: one offscreen GL context, a
// scratch working folder with "data/" for the game data file, fresh game
// objects and scene values, recorded sounds and texts, and a game of "Vivi
// Zidar (no battle)" started from the intro with the keys, as a player
// starts it. Frames are main-loop passes of play::Driver: the tests give the
// clock, the keys and the mouse; the game computes everything else. No model
// is loaded (every list is 0), but the animation sets carry their key steps,
// so poses, tallies and the helper's walks run as in play.
#pragma once

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/gamedata.h"
#include "platform/glstate.h"
#include "app/input.h"
#include "core/log.h"
#include "core/screens.h"
#include "assets/sound.h"
#include "core/state.h"
#include "core/ticks.h"
#include "assets/animation.h"
#include "assets/model.h"
#include "assets/modeltable.h"
#include "game/bases.h"
#include "game/hooks.h"
#include "game/items.h"
#include "game/moles.h"
#include "game/objects.h"
#include "game/progress.h"
#include "game/timers.h"
#include "platform/input.h"
#include "platform/offscreen_gl.h"
#include "render/camera.h"
#include "render/morph.h"
#include "render/scene_helpers.h"
#include "scenes/hud_whack.h"
#include "scenes/loading_screens.h"
#include "scenes/whack_rules.h"
#include "scenes/whack_scene.h"
#include "support/play_driver.h"
#include "scenes/register.h"

namespace whacktexts {
inline std::vector<std::string> frame;
inline void Record(const char* text) { frame.emplace_back(text); }
}  // namespace whacktexts

class WhackFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
    static constexpr uint32_t kFrameMs = 20;  // one frame of the machine being imitated

    static void SetUpTestSuite() {
        gl_ = std::make_unique<platform::OffscreenGL>();
        if (!gl_->Create(kWidth, kHeight)) failure_ = gl_->Error();
    }
    static void TearDownTestSuite() { gl_.reset(); }

    // The difficulty chosen on the options screen before the game starts.
    virtual int Difficulty() const { return 1; }

    void SetUp() override {
        ASSERT_TRUE(gl_ && gl_->Valid()) << "offscreen GL context: " << failure_;
        oldDir_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() /
               ("tt_whack_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "data");
        std::filesystem::current_path(dir_);

        SetDebugOutputEnabled(false);
        logLines.clear();
        SetLogObserver([this](const std::string& line) { logLines.push_back(line); });
        SetSoundRecorder(&sounds);
        whacktexts::frame.clear();
        SetHudTextObserver(&whacktexts::Record);

        ResetGameHooks();
        ResetGameObjects();
        ResetWhackScene();
        ResetInputState();
        ResetFrameTimer();
        ResetNextLevelWait();
        driver.Install(1000000, kFrameMs);
        CreateDirectInput();
        CreateKeyboardDevice();
        CreateMouseDevice();
        MenuState = MenuStateRecord{};
        Settings = SettingsBlock{};
        Settings.mouseSensitivity = 1.0f;
        Settings.sensitivityMarker = 1;
        Settings.difficulty = Difficulty();
        Settings.difficultyMarker = 1;
        std::memset(keyDown, 0, sizeof keyDown);
        Screens = ScreenTable{};
        RegisterScreens();
        InstallInputHooks();
        Hooks.setNearView = [](int v) { nearView = v; };
        FreshProcessViewValues();
        seeThroughOn = false;
        windowWidth = kWidth;
        windowHeight = kHeight;
        windowActive = true;

        ResizeViewport(kWidth, kHeight);
        InitLights();
        SetRenderStates();
        SetDefaultDrawState();

        // Empty lists stand in for the models' lists, and three models give
        // the view-volume tests their bounds (garden, turntable, seller); an
        // empty lamp model lets the unlit lamps take their shiny path.
#define TT_EMPTY_LIST(name) list##name = EmptyList();
        TT_COMPILED_MODELS(TT_EMPTY_LIST)
#undef TT_EMPTY_LIST
        for (uint32_t* l : {&listBackdrop1, &listBackdrop2, &listGlowQuad, &listLampGreen, &listLampRed,
                            &listLampYellow, &listLampBlue})
            *l = EmptyList();
        garden_.sphere = ModelBounds{{0.0f, 0.5f, -2.5f}, 3.0f};
        turntable_.sphere = ModelBounds{{0.0f, 0.5f, 0.0f}, 3.0f};
        seller_.sphere = ModelBounds{{0.0f, 1.0f, 0.0f}, 1.5f};
        mdlMoleBase01a = &garden_;
        mdlMoleBase02 = &turntable_;
        mdlSeller = &seller_;
        mdlLamp = &lamp_;

        // What the start-up loader places with the models.
        SetUpBaseObjects();
        BombInfo.SetStartPos(0.0f, 0.0f, 0.0f, 0.0f);
        MoleInfoEating.SetStartPos(-1.7f, 1.25f, -4.55f);
        PlaceTulips();
        HelperInfo.SetStartPos(1.9f, -0.2f, -4.0f);
        ShopInfo.SetPressSpeed(0.0f, 0.0f, 0.0001f);
        WriteSteps(&animMoleFrame, kMoleFrameKeys, MoleStep);
        WriteSteps(&animMolemanA, kMolemanAKeys, MoleStep);
        WriteSteps(&animTulip, kTulipKeys, TulipStep);
        WriteSteps(&animFemMorph, kHelperKeys, HelperStep);
        WriteSteps(&animManMorph, kHelperKeys, HelperStep);
        molePoseMorph = MorphState{};
        SetUpFirstLevel();

        std::srand(7);
        // The intro runs long enough for the frame timer to measure a span.
        for (int i = 0; i < 25; ++i) Frame();
        ChooseGameTypeTwo();
        StartFromIntro();
    }

    // The view and arm values a fresh process starts with.
    static void FreshProcessViewValues() {
        nearView = 0;
        viewPitch = 35.0f;
        playerState = PlayerState::Playing;
        armStretch = 0.0f;
        armAtFar = armAtNear = false;
        whackYaw = 0.0f;
    }

    void TearDown() override {
#define TT_FORGET_LIST(name) list##name = 0;
        TT_COMPILED_MODELS(TT_FORGET_LIST)
#undef TT_FORGET_LIST
        for (uint32_t* l : {&listBackdrop1, &listBackdrop2, &listGlowQuad, &listLampGreen, &listLampRed,
                            &listLampYellow, &listLampBlue})
            *l = 0;
        for (uint32_t l : lists_) glDeleteLists(l, 1);
        lists_.clear();
        mdlMoleBase01a = nullptr;
        mdlMoleBase02 = nullptr;
        mdlSeller = nullptr;
        mdlLamp = nullptr;
        SetWhackStepObserver(nullptr);
        SetLampObserver(nullptr);
        SetHudTextObserver(nullptr);
        SetSoundRecorder(nullptr);
        SetLogObserver(nullptr);
        driver.Uninstall();
        SetDebugOutputEnabled(true);
        ResetGameHooks();
        ResetInputState();
        ResetNextLevelWait();
        // Later tests of this executable start as a fresh process would.
        ResetGameObjects();
        ResetWhackScene();
        ResetFrameTimer();
        MenuState = MenuStateRecord{};
        FreshProcessViewValues();
        Screens = ScreenTable{};
        std::filesystem::current_path(oldDir_);
        std::filesystem::remove_all(dir_);
    }

    // One pass of the main loop: the clock moves one step, the dispatched
    // screen draws, the after-frame sequence polls the input and runs it.
    void Frame() {
        whacktexts::frame.clear();
        driver.Pass();
    }

    // A key pressed and let go between two frames.
    static void Press(int vk) {
        play::Driver::KeyDownMessage(vk);
        play::Driver::KeyUpMessage(vk);
    }
    // Intro rows: 0 start, 1 game type.
    static void ChooseGameTypeTwo() {
        Press(key::Down.vk);
        for (int i = 0; i < 4 && MenuState.chosenGameType != 2; ++i) Press(key::Right.vk);
        Press(key::Up.vk);
    }
    // Enter on the intro's first row.
    static void StartFromIntro() { Press(key::Return.vk); }
    // X, then frames until the intro is back.
    void BackToIntro() {
        Press(key::X.vk);
        for (int i = 0; i < 5 && GameInfo.gameMode != GameMode::Menus; ++i) Frame();
    }

    WhackRoutineState& Group() {
        const int stage = LevelInfo.stageType;
        return GroupOf(stage < 3 ? WhackVariant::Fixed : (stage == 3 ? WhackVariant::Turntable : WhackVariant::Moving));
    }

    static bool Shown(const char* text) {
        return std::find(whacktexts::frame.begin(), whacktexts::frame.end(), std::string(text)) !=
               whacktexts::frame.end();
    }

    int CountPlays(int slot) const {
        int n = 0;
        for (const auto& c : sounds.calls) n += (c.kind == SoundRecorder::Kind::Play && c.slot == slot) ? 1 : 0;
        return n;
    }

    // Leaves the overview: the play camera starts 10000 span units into a game.
    void PassNewGamePeriod() {
        for (int i = 0; i < 200 && chanceLevel == 4; ++i) Frame();
    }

    // Walks forward (toward the holes) with the up arrow until the player
    // stands at z.
    void WalkTo(float z) {
        play::Driver::Hold(key::Up.dik, true);
        for (int i = 0; i < 200 && Group().playerPos[2] < z; ++i) Frame();
        play::Driver::Hold(key::Up.dik, false);
        Frame();
    }

    // Turns the hammer toward the hole of mole m and stretches or draws in
    // the arm, from where the last picture showed the hole and the cross
    // sign: sideways mouse motion turns (large motion for a large error),
    // forward and back motion stretches. Returns the error |dx| + |dz| seen.
    float AimStep(int m) {
        const Vec3& eye = Group().moleEye[static_cast<size_t>(m)];
        const float ex = eye[0] - crossPos[0];
        const float ez = eye[2] - crossPos[2];
        int dx = 0;
        if (ex > 0.02f) dx = ex > 0.1f ? 3 : 1;
        if (ex < -0.02f) dx = ex < -0.1f ? -3 : -1;
        int dy = 0;
        if (ez > 0.05f) dy = 1;
        if (ez < -0.05f) dy = -1;
        play::Driver::MoveMouse(dx, dy);
        return std::fabs(ex) + std::fabs(ez);
    }

    uint32_t EmptyList() {
        const uint32_t l = glGenLists(1);
        glNewList(l, GL_COMPILE);
        glEndList();
        lists_.push_back(l);
        return l;
    }

    play::Driver driver;
    std::vector<std::string> logLines;
    SoundRecorder sounds;
    static inline std::unique_ptr<platform::OffscreenGL> gl_;
    static inline std::string failure_;

private:
    std::vector<uint32_t> lists_;
    Model garden_, turntable_, seller_, lamp_;
    std::filesystem::path oldDir_;
    std::filesystem::path dir_;
};
