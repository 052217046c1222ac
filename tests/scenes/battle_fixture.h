// Shared fixture of the fight scene tests: one offscreen GL context with the
// real start-up loader run once on the generated content, a scratch working
// folder with "data/" for the game data file, and per test the game as a
// fresh program has it when its window opens. From there only play::Driver
// drives it: the clock, key messages, the keyboard and mouse snapshots and
// the rand seed, every frame a main-loop pass (the dispatched screen, then
// the after-frame sequence). Games start at the intro with its keys; the
// scripted players below steer by what the game computed in the last frame
// and never set a value the game computes.
#pragma once

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../support/play_driver.h"
#include "core/gamedata.h"
#include "platform/glstate.h"
#include "app/input.h"
#include "core/log.h"
#include "app/mainloop.h"
#include "core/screens.h"
#include "assets/sound.h"
#include "core/state.h"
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
#include "scenes/register.h"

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

        SetDebugOutputEnabled(false);
        SetLogObserver([](const std::string&) {});
        SetSoundRecorder(&sounds);
        battletexts::frame.clear();
        SetHudTextObserver(&battletexts::Record);

        // Everything as a fresh program has it when its window opens: the
        // game objects and scene values at their start values, the settings
        // of a first start, the registered screens and hooks. The clock, the
        // keyboard and the mouse are the driver's from the start.
        ResetGameHooks();
        ResetGameObjects();
        ResetWhackScene();
        ResetFightScenes();
        ResetInputState();
        ResetFrameTimer();
        driver.Install(2000000, kFrameMs);
        MenuState = MenuStateRecord{};
        MenuState.helperInvisible = 0;  // as the options screen left it: the helper is drawn
        Settings = SettingsBlock{};
        Settings.mouseSensitivity = 1.0f;
        Settings.sensitivityMarker = 1;
        Settings.difficulty = 1;
        Settings.difficultyMarker = 1;
        std::memset(keyDown, 0, sizeof keyDown);
        armStretch = 0.0f;
        armAtFar = armAtNear = false;
        whackYaw = 0.0f;
        rightButtonHeld = 0;
        playerState = PlayerState::Playing;
        seeThroughOn = false;
        nearView = 0;
        viewPitch = 35.0f;
        Screens = ScreenTable{};
        RegisterScreens();
        InstallSoundHooks();
        InstallInputHooks();
        InstallRenderStartupSteps();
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

        CreateDirectInput();
        CreateKeyboardDevice();
        CreateMouseDevice();
        std::srand(5);
    }

    void TearDown() override {
        if (!loaded_) return;
        SetHudTextObserver(nullptr);
        SetSoundRecorder(nullptr);
        SetLogObserver(nullptr);
        driver.Uninstall();
        ResetGameHooks();
        ResetInputState();
        // The game as a fresh program has it, for the tests that follow in
        // this executable.
        ResetGameObjects();
        ResetWhackScene();
        ResetFightScenes();
        MenuState = MenuStateRecord{};
        std::memset(keyDown, 0, sizeof keyDown);
        ResetFrameTimer();
        std::filesystem::current_path(oldDir_);
        std::filesystem::remove_all(dir_);
    }

    // A data file left by an earlier run, read as the program reads it at
    // start-up.
    static void StartWithDataFile(const int32_t (&highScores)[6]) {
        SettingsBlock stored = Settings;
        std::copy(highScores, highScores + 6, stored.highScores);
        ASSERT_TRUE(WriteGameDataFile(stored, kGameDataPath));
        LoadGameData(GameInfo.highScores);
    }
    // A high score as the data file holds it; -1 without a file.
    static int32_t StoredScore(int index) {
        std::ifstream in(kGameDataPath, std::ios::binary);
        int32_t v = -1;
        in.seekg(4 * index);
        in.read(reinterpret_cast<char*>(&v), sizeof v);
        return in ? v : -1;
    }

    // No key and no button held.
    static void ReleaseAll() {
        play::Driver::MouseButton(0, false);
        play::Driver::MouseButton(1, false);
        for (int key : {key::Up.dik, key::Down.dik, key::Left.dik, key::Right.dik, key::W.dik, key::A.dik, key::S.dik, key::D.dik})
            play::Driver::Hold(key, false);
    }

    // One main-loop pass that draws; the texts of its head-up display are
    // kept until the next one.
    void Pass() {
        battletexts::frame.clear();
        ASSERT_EQ(driver.Pass(), PassResult::Continue);
        SoundDeviceClock();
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

    // The device side of the recorded sounds: a clip started by the game
    // stops playing once its length has passed on the injected clock (a
    // looping one plays until stopped), as the mixer would report it.
    void SoundDeviceClock() {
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
            if (driver.Tick() - soundStart_[slot] >= lengthMs) sounds.playing[slot] = false;
        }
    }

    static bool Shown(const char* text) {
        return std::find(battletexts::frame.begin(), battletexts::frame.end(), std::string(text)) !=
               battletexts::frame.end();
    }

    // The picture just drawn is an arena, not a cleared screen; kept as a
    // PPM in the test's own folder for a look.
    static void ExpectArenaPicture(const std::string& shot) {
        glFinish();
        const std::vector<uint8_t> px = gl_->ReadPixels();
        std::set<uint32_t> colours;
        for (int y = 0; y < kHeight; y += 3)
            for (int x = 0; x < kWidth; x += 3) {
                const uint8_t* p = &px[(static_cast<size_t>(y) * kWidth + x) * 4];
                colours.insert(static_cast<uint32_t>((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3)));
            }
        EXPECT_GT(colours.size(), 40u) << "an arena, not a cleared screen";
        const std::filesystem::path shots = startDir_ / "battle_shots";
        std::error_code ec;
        std::filesystem::create_directories(shots, ec);
        if (ec) return;
        std::ofstream out(shots / (shot + ".ppm"), std::ios::binary);
        out << "P6\n" << kWidth << " " << kHeight << "\n255\n";
        for (int y = kHeight - 1; y >= 0; --y)
            for (int x = 0; x < kWidth; ++x)
                out.write(reinterpret_cast<const char*>(&px[(static_cast<size_t>(y) * kWidth + x) * 4]), 3);
    }

    int CountPlays(int slot) const {
        int n = 0;
        for (const auto& c : sounds.calls) n += (c.kind == SoundRecorder::Kind::Play && c.slot == slot) ? 1 : 0;
        return n;
    }

    // ---- a scripted boxer: punches by what the last picture showed ----

    // The player's fist as the fights draw the swinging arm (camera distance
    // and pitch, the shoulder at (0, 0.88, 3), the swing about x, the stretch
    // along the arm), in the arena frame where the punch is measured.
    static void PredictFist(float angle, float stretch, float out[3]) {
        float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        ArmFrame(m, angle);
        Translate(m, 0.0f, 0.0f, stretch);
        ToArenaFrame(m, kArmFist, out);
    }
    // The swinging arm's frame in eye space.
    static void ArmFrame(float m[16], float angle) {
        if (nearView == 0)
            Translate(m, 0.0f, -1.6f, -3.0f);
        else
            Translate(m, 0.0f, -0.3f, -1.8f);
        RotateX(m, viewPitch);
        Translate(m, 0.0f, 0.88f, 3.0f);
        RotateX(m, angle);
    }
    static void Translate(float m[16], float x, float y, float z) {
        for (int r = 0; r < 4; ++r) m[12 + r] += m[r] * x + m[4 + r] * y + m[8 + r] * z;
    }
    static void RotateX(float m[16], float degrees) {
        const float a = degrees * 0.017453292f, c = std::cos(a), s = std::sin(a);
        for (int r = 0; r < 4; ++r) {
            const float y = m[4 + r], z = m[8 + r];
            m[4 + r] = y * c + z * s;
            m[8 + r] = -y * s + z * c;
        }
    }

    // True when the fight's next update will find the punch on the head top
    // (what the last picture captured, the swing going forward, no guard on
    // either side), unless the fighter starts a guard in that update.
    static bool PunchDue() {
        float dx = 0.0f;
        const float d = PunchDistance(dx);
        const FighterState s = MoleFighterInfo.state;
        return swingState == 1 && d < 0.6f && dx < 0.25f && rightButtonHeld == 0 && s != FighterState::GuardLeft &&
               s != FighterState::GuardRight;
    }

    struct Boxer {
        bool attack = true;   // punch at the head top
        bool defend = true;   // guard while no punch is on its way
        bool eager = false;   // punch also while a point's latch would ignore it
        float lastHead[3] = {0.0f, 0.0f, 0.0f};
        float swingStep = 11.0f;  // degrees per frame of the last downswing seen
        float lastAngle = 40.0f;
        int lastSwing = 0;
        float lastHere = 0.0f;
        int walkDir = 1;  // +1 toward the mole, -1 away
    };
    Boxer boxer;

    // The fight routine now running.
    static FightRoutineState& Fight() {
        if (GameInfo.gameMode == GameMode::VersusOnePlayer) return FightOf(FightKind::VersusOne);
        if (GameInfo.gameMode == GameMode::VersusTwoPlayers) return FightOf(FightKind::VersusTwo);
        return FightOf(FightKind::MoleBattle);
    }

    // Decides the input of the next pass from the frame just drawn: turn so
    // the mole's head is straight ahead, keep it a step away, stretch the arm
    // so the swing passes through it and press the left button when a swing
    // started now will land. Defending, the right button is held all the
    // while no punch of the player's could count, which holds the fighter in
    // its own guard; it is let go when a punch is ready, so the fighter leaves
    // its guard and the swing meets it, and while the fighter's close jump
    // would otherwise be tested against the guarded face.
    void BoxStep() {
        Boxer& b = boxer;
        const MoleFighterRecord& f = MoleFighterInfo;
        if (b.lastSwing == 1 && swingState == 1 && hammerAngle < b.lastAngle) b.swingStep = b.lastAngle - hammerAngle;
        float head[3];
        float v[3];
        for (int i = 0; i < 3; ++i) {
            v[i] = moleHead[i] - b.lastHead[i];
            if (std::fabs(v[i]) > 0.5f) v[i] = 0.0f;
            head[i] = moleHead[i];
            b.lastHead[i] = moleHead[i];
        }
        b.lastAngle = hammerAngle;
        b.lastSwing = swingState;

        // The samples a swing started now would be tested at: one per frame
        // on the way down, the head moving on as it did.
        auto closest = [&](float stretch, float& dxOut) {
            float bestD = 1e9f;
            dxOut = 1e9f;
            float angle = hammerAngle;
            for (int k = 1; k < 16; ++k) {
                angle -= b.swingStep;
                if (angle < 0.0f) break;
                float fist[3];
                PredictFist(angle, stretch, fist);
                float dx = 0.0f, d = 0.0f;
                for (int i = 0; i < 3; ++i) {
                    const float e = std::fabs(fist[i] - (head[i] + v[i] * static_cast<float>(k)));
                    d += e;
                    if (i == 0) dx = e;
                }
                if (d < bestD) {
                    bestD = d;
                    dxOut = dx;
                }
            }
            return bestD;
        };
        const bool canSwing = swingState == 0 || (swingState == 2 && hammerAngle >= 30.0f);
        float dxHere = 0.0f;
        const float here = closest(armStretch, dxHere);
        float target = armStretch;
        float targetD = here;
        for (float s = -1.6f; s <= 0.1f; s += 0.02f) {
            float dx = 0.0f;
            const float d = closest(s, dx);
            if (d < targetD) {
                targetD = d;
                target = s;
            }
        }
        const bool aimed = here < 0.5f && dxHere < 0.2f;
        const bool fighterGuards = f.state == FighterState::GuardLeft || f.state == FighterState::GuardRight;
        const bool wouldCount = (Fight().hitLatch == 0 || b.eager) && BattleInfo.state == BoutState::Fighting;
        bool guard = false;
        if (b.defend) {
            if (f.state == FighterState::CloseJump)
                guard = false;
            else if (f.state == FighterState::JumpAim || f.state == FighterState::Jump)
                guard = true;
            else
                guard = !(b.attack && aimed && wouldCount) && swingState != 1;
        }
        const bool punch = b.attack && !guard && canSwing && aimed && !fighterGuards && (wouldCount || !b.defend);
        play::Driver::MouseButton(1, guard);
        play::Driver::MouseButton(0, punch);
        if (!b.attack) {
            play::Driver::Hold(key::Down.dik, false);
            play::Driver::Hold(key::Up.dik, false);
            return;
        }
        // Stretch toward the best reach, turn the head straight ahead; keep
        // the mouse still while a swing is on its way.
        int my = 0;
        const float ds = target - armStretch;
        if (ds < -0.15f) my = -5;
        else if (ds < -0.06f) my = -1;
        else if (ds > 0.15f) my = 5;
        else if (ds > 0.06f) my = 1;
        int mx = 0;
        if (head[2] < -0.2f) {
            const float turn = -head[0] / head[2];  // radians the view should turn
            if (turn > 0.06f) mx = 5;
            else if (turn > 0.015f) mx = 1;
            else if (turn < -0.06f) mx = -5;
            else if (turn < -0.015f) mx = -1;
        }
        if (!punch && swingState != 1) play::Driver::MoveMouse(mx, my);
        // Keep the head near, where a swing from the rest position meets it;
        // where the stretch cannot make a punch land, step about until it
        // can, turning back when it gets worse.
        int walk = 0;
        if (head[2] > -0.05f) {
            walk = -1;
        } else if (head[2] < -1.0f) {
            walk = 1;
        } else if (!aimed && my == 0) {
            if (here > b.lastHere + 0.01f) b.walkDir = -b.walkDir;
            walk = b.walkDir;
        }
        b.lastHere = here;
        play::Driver::Hold(key::Down.dik, walk < 0);
        play::Driver::Hold(key::Up.dik, walk > 0);
    }

    // ---- a scripted whack player: the cross sign onto a mole's hole ----

    static WhackRoutineState& Garden() {
        const int stage = LevelInfo.stageType;
        return GroupOf(stage < 3 ? WhackVariant::Fixed : (stage == 3 ? WhackVariant::Turntable : WhackVariant::Moving));
    }

    // Decides the input of the next whack pass: aims the cross sign at the
    // hole of a mole standing at the top (the mouse turns and stretches the
    // arm, the arrows walk where the arm does not reach) and swings when it
    // sits on the centre. With `seekBattle`, once a later level's activity is
    // low (every second mole then carries the battle mark) only a marked
    // mole is hit, so the level lasts until the battle.
    void WhackStep(bool seekBattle) {
        ReleaseAll();
        const bool onlyMarked = seekBattle && LevelInfo.secondMoleChance > 0 && MoleActivity < 80;
        int m = -1;
        if (MoleInfoMultiPos2.state == MoleState::Rising && battleMark == 1) m = 1;
        else if (onlyMarked) m = -1;
        else if (MoleInfoMultiPos1.state == MoleState::Rising) m = 0;
        else if (MoleInfoMultiPos2.state == MoleState::Rising && LevelInfo.moleCount > 1) m = 1;
        if (m < 0 || playerState != PlayerState::Playing || swingState == 1) return;
        const Vec3& eye = Garden().moleEye[static_cast<size_t>(m)];
        const float ex = eye[0] - crossPos[0];
        const float ez = eye[2] - crossPos[2];
        if (std::fabs(ex) + std::fabs(ez) < 0.6f * whackRadii.centre && WhackMole(m).atTop != 0) {
            play::Driver::MouseButton(0, true);
            return;
        }
        if (ez < -0.05f && armStretch <= -2.15f) play::Driver::Hold(key::Up.dik, true);
        if (ez > 0.05f && armStretch >= 0.05f) play::Driver::Hold(key::Down.dik, true);
        if (ex > 0.05f && whackYaw <= -24.5f) play::Driver::Hold(key::Right.dik, true);
        if (ex < -0.05f && whackYaw >= 24.5f) play::Driver::Hold(key::Left.dik, true);
        int mx = 0, my = 0;
        if (ex > 0.1f) mx = 5;
        else if (ex > 0.01f) mx = 1;
        else if (ex < -0.1f) mx = -5;
        else if (ex < -0.01f) mx = -1;
        if (ez < -0.1f) my = -5;
        else if (ez < -0.01f) my = -1;
        else if (ez > 0.1f) my = 5;
        else if (ez > 0.01f) my = 1;
        play::Driver::MoveMouse(mx, my);
    }

    // Garden play in "Vivi Zidar & Battle" until a hit on a battle-marked
    // mole brings up the bet screen.
    void PlayUntilBetScreen(uint32_t limitMs) {
        const uint32_t start = driver.Tick();
        while (LevelInfo.battlePhase != BattlePhase::Betting && driver.Tick() - start < limitMs) {
            ASSERT_EQ(GameInfo.gameMode, GameMode::WhackWithBattle) << "the garden game ended before a battle";
            WhackStep(true);
            Pass();
        }
        ReleaseAll();
        ASSERT_EQ(LevelInfo.battlePhase, BattlePhase::Betting) << "no battle within " << limitMs << " ms";
    }

    play::Driver driver;
    SoundRecorder sounds;
    static inline std::unique_ptr<platform::OffscreenGL> gl_;
    static inline std::string failure_;
    static inline bool loaded_ = false;
    static inline SoundRecorder loadSounds_;
    static inline std::filesystem::path startDir_;  // the test's own working folder

private:
    static inline std::array<uint64_t, kSoundSlotCount> clipFrames_{};
    static inline std::array<uint32_t, kSoundSlotCount> clipRates_{};
    std::array<uint32_t, kSoundSlotCount> slotRates_{};
    std::array<uint32_t, kSoundSlotCount> soundStart_{};
    std::array<bool, kSoundSlotCount> soundLoops_{};
    size_t soundCallsSeen_ = 0;
    std::filesystem::path oldDir_;
    std::filesystem::path dir_;
};
