// The whack scene with the generated content of this build: after the real
// start-up, a game started from the intro is played through main-loop passes
// for a while in stage types 1, 3 and two moving ones; each picture must show
// the garden, and is kept as a PPM file in "whack_shots/" for a look by eye.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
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
#include "assets/modeltable.h"
#include "game/bases.h"
#include "game/hooks.h"
#include "game/moles.h"
#include "game/objects.h"
#include "game/progress.h"
#include "platform/offscreen_gl.h"
#include "render/camera.h"
#include "render/scene_startup.h"
#include "scenes/whack_rules.h"
#include "support/play_driver.h"
#include "scenes/register.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

void WritePpm(const fs::path& path, const std::vector<uint8_t>& rgba) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << kWidth << " " << kHeight << "\n255\n";
    for (int y = kHeight - 1; y >= 0; --y)
        for (int x = 0; x < kWidth; ++x) out.write(reinterpret_cast<const char*>(&rgba[(static_cast<size_t>(y) * kWidth + x) * 4]), 3);
}

TEST(WhackContent, StageTypesDrawTheGardenWithTheGeneratedContent) {
    const fs::path shots = fs::current_path() / "whack_shots";
    const char* env = std::getenv("TT_CONTENT_DIR");
    const fs::path root = env ? fs::path(env) : fs::current_path().parent_path() / "game";
    for (const char* f : {"Data/Font.bmp", "data/molebase01a.obj", "data/seller.obj", "data/moleframe001.3tt"})
        if (!fs::exists(root / f)) GTEST_SKIP() << "content not generated in this build: " << f;
    fs::create_directories(shots);

    platform::OffscreenGL gl;
    ASSERT_TRUE(gl.Create(kWidth, kHeight)) << gl.Error();
    const fs::path old = fs::current_path();
    fs::current_path(root);
    SetDebugOutputEnabled(false);
    SetLogObserver([](const std::string&) {});
    ResetGameObjects();
    ResetWhackScene();
    ResetInputState();
    ResetFrameTimer();
    MenuState = MenuStateRecord{};
    play::Driver driver;
    driver.Install(5000000, 20);
    CreateDirectInput();
    CreateKeyboardDevice();
    CreateMouseDevice();
    SoundRecorder sounds;
    SetSoundRecorder(&sounds);
    windowWidth = kWidth;
    windowHeight = kHeight;
    windowActive = true;
    ResizeViewport(kWidth, kHeight);
    InstallRenderStartupSteps();
    Screens = ScreenTable{};
    RegisterScreens();
    InstallInputHooks();
    ASSERT_EQ(LoadModelTable(), 1);
    fs::current_path(old);

    // The intro for a while (the frame timer measures its span), then
    // "Vivi Zidar (no battle)" chosen and started with the keys.
    MenuState.reflectionOn = 1;
    MenuState.helperInvisible = 0;
    for (int i = 0; i < 25; ++i) driver.Pass();
    const auto press = [](int vk) {
        play::Driver::KeyDownMessage(vk);
        play::Driver::KeyUpMessage(vk);
    };
    press(key::Down.vk);
    for (int i = 0; i < 4 && MenuState.chosenGameType != 2; ++i) press(key::Right.vk);
    press(key::Up.vk);
    press(key::Return.vk);
    ASSERT_EQ(GameInfo.gameMode, GameMode::WhackNoBattle);
    std::srand(11);

    // The level before each stage type: the stage type follows the level.
    const struct {
        int stage;
        uint32_t levelBefore;
    } stages[] = {{1, 0}, {3, 2}, {4, 4}, {9, 8}};
    for (const auto& s : stages) {
        const int stage = s.stage;
        SCOPED_TRACE(stage);
        GameInfo.level = s.levelBefore;
        PrepareNextLevel(EffectiveDifficulty());
        ASSERT_EQ(LevelInfo.stageType, stage);
        // Play a while, then on until the first mole stands at the top: the
        // arm stretched out a little, the hammer sweeping left and right.
        for (int i = 0; i < 400 && (i < 150 || MoleInfoMultiPos1.atTop == 0); ++i) {
            play::Driver::MoveMouse((i / 20) % 2 == 0 ? 1 : -1, i < 14 ? -1 : 0);
            driver.Pass();
        }
        EXPECT_EQ(nearView, 1);
        glFinish();
        const std::vector<uint8_t> px = gl.ReadPixels();
        WritePpm(shots / ("stage" + std::to_string(stage) + ".ppm"), px);
        // A garden, not a cleared screen: many colours over the lower half.
        std::set<uint32_t> colours;
        for (int y = 0; y < kHeight / 2; y += 4)
            for (int x = 0; x < kWidth; x += 4) {
                const uint8_t* p = &px[(static_cast<size_t>(y) * kWidth + x) * 4];
                colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
            }
        EXPECT_GT(colours.size(), 40u);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    FreeLoadedAssets();
    Screens = ScreenTable{};
    ResetGameHooks();
    ResetGameObjects();
    ResetWhackScene();
    MenuState = MenuStateRecord{};
    nearView = 0;
    viewPitch = 35.0f;
    SetSoundRecorder(nullptr);
    driver.Uninstall();
    ResetInputState();
    SetLogObserver(nullptr);
    SetDebugOutputEnabled(true);
}

}  // namespace
