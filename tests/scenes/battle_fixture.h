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
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/mainloop.h"
#include "render/morph.h"
#include "scenes/bet_screen.h"
#include "support/picture.h"
#include "support/scene_fixture.h"

class BattleFixture : public ContentFixture<320, 240> {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        std::srand(5);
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
        for (int key : {key::Up.dik, key::Down.dik, key::Left.dik, key::Right.dik, key::W.dik, key::A.dik, key::S.dik,
                        key::D.dik})
            play::Driver::Hold(key, false);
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

    // The picture just drawn, as a player sees a fight: the arena's wooden
    // floor in both lower corners, both sides' counts as blue number boxes
    // at the top, the level text only where the game shows it and the
    // side labels below. Kept as a PPM in the suite's folder for a look.
    static void ExpectFightPicture(const std::string& shot, bool levelShown) {
        using picture::Look;
        using picture::Region;
        using picture::Rgb;
        static const Look kWood{"floor-board brown",
                                [](Rgb c) { return c.r > c.g && c.g > c.b && c.r > 50 && c.r - c.b > 25; }};
        static const Look kBoxBlue{"number-box blue", [](Rgb c) { return c.b > c.r + 60 && c.b > c.g + 30; }};
        // The flat texts add their cyan to the picture under them.
        static const Look kTextCyan{"text cyan", [](Rgb c) { return c.g > 200 && c.b > 200; }};
        // Where things stand in the 320 x 240 picture, read off the kept shots
        // (the flat texts laid out at 640 x 480 and drawn at half size).
        static const Region kFloorLeft{"arena floor, lower left", 0, 190, 60, 240};
        static const Region kFloorRight{"arena floor, lower right", 260, 190, 320, 240};
        static const Region kHumanBox{"the human's number box", 80, 2, 100, 40};
        static const Region kMoleBox{"the mole's number box", 200, 2, 240, 40};
        static const Region kLevelText{"level text at the top", 50, 5, 100, 17};
        static const Region kHumanLabel{"\"Human Points\" label", 50, 20, 110, 31};
        // The boxes show whole: the top rows of the picture over them are not box blue.
        static const Region kAboveBoxes{"the picture's top rows over both number boxes", 80, 0, 240, 3};

        const picture::Frame f = picture::Frame::Read(*gl_);
        f.WritePpm(startDir_ / "battle_shots" / (shot + ".ppm"));
        EXPECT_TRUE(picture::Shows(f, kFloorLeft, kWood, 0.9));
        EXPECT_TRUE(picture::Shows(f, kFloorRight, kWood, 0.9));
        EXPECT_TRUE(picture::Shows(f, kHumanBox, kBoxBlue, 0.4));
        EXPECT_TRUE(picture::Shows(f, kMoleBox, kBoxBlue, 0.4));
        EXPECT_TRUE(picture::ShowsLittle(f, kAboveBoxes, kBoxBlue, 0.0));
        if (levelShown)
            EXPECT_TRUE(picture::Shows(f, kLevelText, kTextCyan, 0.06));
        else
            EXPECT_TRUE(picture::ShowsLittle(f, kLevelText, kTextCyan, 0.01));
        EXPECT_TRUE(picture::Shows(f, kHumanLabel, kTextCyan, 0.06));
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
        return swingState == SwingState::Down && d < 0.6f && dx < 0.25f && rightButtonHeld == 0 &&
               s != FighterState::GuardLeft && s != FighterState::GuardRight;
    }

    struct Boxer {
        bool attack = true;  // punch at the head top
        bool defend = true;  // guard while no punch is on its way
        bool eager = false;  // punch also while a point's latch would ignore it
        float lastHead[3] = {0.0f, 0.0f, 0.0f};
        float swingStep = 11.0f;  // degrees per frame of the last downswing seen
        float lastAngle = 40.0f;
        SwingState lastSwing = SwingState::Rest;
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
        if (b.lastSwing == SwingState::Down && swingState == SwingState::Down && hammerAngle < b.lastAngle)
            b.swingStep = b.lastAngle - hammerAngle;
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
        const bool canSwing =
            swingState == SwingState::Rest || (swingState == SwingState::Back && hammerAngle >= 30.0f);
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
                guard = !(b.attack && aimed && wouldCount) && swingState != SwingState::Down;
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
        if (ds < -0.15f)
            my = -5;
        else if (ds < -0.06f)
            my = -1;
        else if (ds > 0.15f)
            my = 5;
        else if (ds > 0.06f)
            my = 1;
        int mx = 0;
        if (head[2] < -0.2f) {
            const float turn = -head[0] / head[2];  // radians the view should turn
            if (turn > 0.06f)
                mx = 5;
            else if (turn > 0.015f)
                mx = 1;
            else if (turn < -0.06f)
                mx = -5;
            else if (turn < -0.015f)
                mx = -1;
        }
        if (!punch && swingState != SwingState::Down) play::Driver::MoveMouse(mx, my);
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

    // Boxes until a punch on target starts the two-player game's 300 ms
    // test, for at most `limitMs` of clock time.
    void BoxUntilAPunchIsTimed(uint32_t limitMs) {
        const uint32_t start = driver.Tick();
        while (MoleFighterRecord::HitLatch == 0 && driver.Tick() - start < limitMs) {
            BoxStep();
            Pass();
        }
    }

    // ---- a scripted whack player: the cross sign onto a mole's hole ----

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
        if (MoleInfoMultiPos2.state == MoleState::Rising && battleMark == 1)
            m = 1;
        else if (onlyMarked)
            m = -1;
        else if (MoleInfoMultiPos1.state == MoleState::Rising)
            m = 0;
        else if (MoleInfoMultiPos2.state == MoleState::Rising && LevelInfo.moleCount > 1)
            m = 1;
        if (m < 0 || playerState != PlayerState::Playing || swingState == SwingState::Down) return;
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
        if (ex > 0.1f)
            mx = 5;
        else if (ex > 0.01f)
            mx = 1;
        else if (ex < -0.1f)
            mx = -5;
        else if (ex < -0.01f)
            mx = -1;
        if (ez < -0.1f)
            my = -5;
        else if (ez < -0.01f)
            my = -1;
        else if (ez > 0.1f)
            my = 5;
        else if (ez > 0.01f)
            my = 1;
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
};
