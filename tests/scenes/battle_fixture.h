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
#include "support/boxer.h"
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

    // The player's fist at a swing angle and stretch, in the arena frame.
    static void PredictFist(float angle, float stretch, float out[3]) { play::fist::Predict(angle, stretch, out); }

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

    static play::Boxer MakeBoxer() {
        play::Boxer b;
        b.turnCloseIn = false;
        return b;
    }
    play::Boxer boxer = MakeBoxer();

    // The fight routine now running.
    static FightRoutineState& Fight() {
        if (GameInfo.gameMode == GameMode::VersusOnePlayer) return FightOf(FightKind::VersusOne);
        if (GameInfo.gameMode == GameMode::VersusTwoPlayers) return FightOf(FightKind::VersusTwo);
        return FightOf(FightKind::MoleBattle);
    }

    // Decides the input of the next pass from the frame just drawn (see
    // play::Boxer::Step), by the running fight's point latch.
    void BoxStep() { boxer.Step(Fight().hitLatch); }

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
