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
#include <string>
#include <vector>

#include "assets/animation.h"
#include "assets/model.h"
#include "assets/modeltable.h"
#include "core/ticks.h"
#include "game/timers.h"
#include "platform/input.h"
#include "render/morph.h"
#include "render/scene_helpers.h"
#include "scenes/whack_scene.h"
#include "support/garden_player.h"
#include "support/scene_fixture.h"

class WhackFixture : public PlayFixture {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    static void SetUpTestSuite() { OpenContext(kWidth, kHeight); }
    static void TearDownTestSuite() { CloseContext(); }

    // The difficulty chosen on the options screen before the game starts.
    virtual int Difficulty() const { return 1; }

    void SetUp() override {
        ASSERT_TRUE(ContextReady()) << failure_;
        OpenFreshWindow("tt_whack", 1000000, kWidth, kHeight, Difficulty());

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

        // What the start-up loader sets up with the models: the animation
        // sets' key steps and the objects' places.
        WriteSteps(&animMoleFrame, kMoleFrameKeys, MoleStep);
        WriteSteps(&animMolemanA, kMolemanAKeys, MoleStep);
        WriteSteps(&animTulip, kTulipKeys, TulipStep);
        WriteSteps(&animFemMorph, kHelperKeys, HelperStep);
        WriteSteps(&animManMorph, kHelperKeys, HelperStep);
        molePoseMorph = MorphState{};
        scenetest::PlaceStartupObjects();

        std::srand(7);
        // The intro runs long enough for the frame timer to measure a span.
        for (int i = 0; i < 25; ++i) Frame();
        ChooseGameTypeTwo();
        StartFromIntro();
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
        CloseWindow();
    }

    // One pass of the main loop: the clock moves one step, the dispatched
    // screen draws, the after-frame sequence polls the input and runs it.
    void Frame() {
        scenetest::hud::texts.clear();
        driver.Pass();
    }

    // One frame of a wait for a game timer running `ms` from `from` (see
    // play::Driver::TimerStep); the step is the test's own again after it.
    void TimerFrame(uint32_t from, uint32_t ms) {
        const uint32_t step = driver.Step();
        driver.SetStep(driver.TimerStep(from, ms));
        Frame();
        driver.SetStep(step);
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

    // The garden routine now playing.
    static WhackRoutineState& Group() { return Garden(); }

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

    // The scripted garden player's aim at mole m; the error |dx| + |dz| seen.
    static float AimStep(int m) { return play::GardenPlayer::Aim(m); }

    uint32_t EmptyList() {
        const uint32_t l = glGenLists(1);
        glNewList(l, GL_COMPILE);
        glEndList();
        lists_.push_back(l);
        return l;
    }

private:
    std::vector<uint32_t> lists_;
    Model garden_, turntable_, seller_, lamp_;
};
