// Shared fixture of the whack scene tests: one offscreen GL context, a
// scratch working folder with "data/" for the game data file, a hand-driven
// clock, fresh game objects and scene values, recorded sounds and texts, and
// a game of "Vivi Zidar (no battle)" started as the intro starts it. No
// model is loaded (every list is 0), but the animation sets carry their key
// steps, so poses, tallies and the helper's walks run as in play.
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

#include "app/gamedata.h"
#include "app/glstate.h"
#include "app/input.h"
#include "app/log.h"
#include "app/screens.h"
#include "app/sound.h"
#include "app/state.h"
#include "app/ticks.h"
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
#include "platform/offscreen_gl.h"
#include "render/camera.h"
#include "render/morph.h"
#include "scenes/hud_whack.h"
#include "scenes/whack_rules.h"
#include "scenes/whack_scene.h"

namespace whackclock {
inline uint32_t now = 0;
inline uint32_t Now() { return now; }
}  // namespace whackclock

namespace whacktexts {
inline std::vector<std::string> frame;
inline void Record(const char* text) { frame.emplace_back(text); }
}  // namespace whacktexts

class WhackFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
    static constexpr uint32_t kFrameMs = 20;  // one frame of the injected clock

    static void SetUpTestSuite() {
        gl_ = std::make_unique<platform::OffscreenGL>();
        if (!gl_->Create(kWidth, kHeight)) failure_ = gl_->Error();
    }
    static void TearDownTestSuite() { gl_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(gl_ && gl_->Valid()) << "offscreen GL context: " << failure_;
        oldDir_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() /
               ("tt_whack_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "data");
        std::filesystem::current_path(dir_);

        whackclock::now = 1000000;
        SetTickSource(&whackclock::Now);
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
        MenuState = MenuStateRecord{};
        Settings = SettingsBlock{};
        Settings.mouseSensitivity = 1.0f;
        Settings.sensitivityMarker = 1;
        Settings.difficulty = 1;
        Settings.difficultyMarker = 1;
        std::memset(keyDown, 0, sizeof keyDown);
        Screens = ScreenTable{};
        RegisterScreens();
        InstallInputHooks();
        Hooks.setNearView = [](int v) { nearView = v; };
        nearView = 0;
        viewPitch = 35.0f;
        playerState = 0;
        armStretch = -1.0f;
        windowWidth = kWidth;
        windowHeight = kHeight;
        windowActive = true;

        ResizeViewport(kWidth, kHeight);
        InitLights();
        SetRenderStates();
        SetDefaultDrawState();

        // Empty lists stand in for the models' lists, and three models give
        // the view-volume tests their bounds (garden, turntable, seller).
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
        MenuState.chosenGameType = 2;
        StartGameFromIntro();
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
        SetHudTextObserver(nullptr);
        SetSoundRecorder(nullptr);
        SetLogObserver(nullptr);
        SetTickSource(nullptr);
        SetDebugOutputEnabled(true);
        ResetGameHooks();
        ResetInputState();
        Screens = ScreenTable{};
        std::filesystem::current_path(oldDir_);
        std::filesystem::remove_all(dir_);
    }

    // One frame as the main loop runs it: the clock moves, the routine of the
    // stage type draws, then (optionally) the swing routine of the input.
    void Frame(bool runSwing = false) {
        whackclock::now += kFrameMs;
        FrameSpanMs = 11 * kFrameMs;
        whacktexts::frame.clear();
        const int stage = LevelInfo.stageType;
        if (stage < 3)
            Screens.whackFixedBases();
        else if (stage == 3)
            Screens.whackTurntable();
        else
            Screens.whackMovingBases();
        if (runSwing) {
            const float h = playerHeading;
            PlayerMoveAndHammer(static_cast<float>(FrameSpanMs));
            SetPlayerHeading(h);
        }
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
        for (int i = 0; i < 100 && chanceLevel == 4; ++i) Frame();
    }

    // Walks forward (toward the holes) until the player stands at z.
    void WalkTo(float z) {
        for (int i = 0; i < 200 && Group().playerPos[2] < z; ++i) {
            moveVelocity[0] = 0.0f;
            moveVelocity[1] = 0.03f;
            Frame();
        }
        moveVelocity[1] = 0.0f;
    }

    // Aims the cross sign at the captured hole of mole m by feedback on the
    // captured positions. Returns the remaining |dx| + |dz|.
    float AimStep(int m) {
        const Vec3& eye = Group().moleEye[static_cast<size_t>(m)];
        const float ex = eye[0] - crossPos[0];
        const float ez = eye[2] - crossPos[2];
        whackYaw = std::clamp(whackYaw - 0.6f * ex / 0.075f, -25.0f, 25.0f);
        armStretch = std::clamp(armStretch + 0.6f * ez, -2.2f, 0.1f);
        return std::fabs(ex) + std::fabs(ez);
    }

    uint32_t EmptyList() {
        const uint32_t l = glGenLists(1);
        glNewList(l, GL_COMPILE);
        glEndList();
        lists_.push_back(l);
        return l;
    }

    std::vector<std::string> logLines;
    SoundRecorder sounds;
    static inline std::unique_ptr<platform::OffscreenGL> gl_;
    static inline std::string failure_;

private:
    std::vector<uint32_t> lists_;
    Model garden_, turntable_, seller_;
    std::filesystem::path oldDir_;
    std::filesystem::path dir_;
};
