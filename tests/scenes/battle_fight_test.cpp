// The Mole Battle frame by frame: the bet's payment and the way back to the
// whack level, the punch rules of both sides with the guard, and the
// picture with the real content.
#include "battle_fixture.h"

#include <fstream>
#include <set>

#include "scenes/loading_screens.h"

namespace {

class BattleFight : public BattleFixture {};

struct PaymentCase {
    const char* name;
    bool playerWins;
    int moneyAfter;  // from 200 with a bet of 50 and a multiplier of 3
    const char* banner;
};

class BattlePayment : public BattleFixture, public ::testing::WithParamInterface<PaymentCase> {};

TEST_P(BattlePayment, PaidOnceAtTheEndThenTheLevelResumesAfterFiveSeconds) {
    const PaymentCase& c = GetParam();
    StartBattle(200, 50, 3);
    TameFighter();
    Frame();
    playerState = 3;  // anything the whack level left behind; the resume clears it
    const uint32_t resumeTick = GameInfo.stepTick;
    // The deciding fifth point.
    if (c.playerWins) {
        BattleInfo.hits2 = 4;
        PunchFrame();
        ASSERT_EQ(BattleInfo.state, 3);
    } else {
        BattleInfo.hits1 = 4;
        MolePunchFrame(6);
        ASSERT_EQ(BattleInfo.state, 2);
    }
    swingState = 0;
    Frame();  // the payment
    EXPECT_EQ(PlayerInfo.money, c.moneyAfter);
    EXPECT_TRUE(Shown(c.banner));
    const uint32_t start = battleclock::now;
    while (LevelInfo.battlePhase == 2 && battleclock::now - start < 8000) {
        Frame();
        ASSERT_EQ(PlayerInfo.money, c.moneyAfter) << "paid once";
    }
    EXPECT_EQ(LevelInfo.battlePhase, 0);
    const uint32_t waited = battleclock::now - start;
    EXPECT_GT(waited, 5000u);
    EXPECT_LE(waited, 5000u + 3 * kFrameMs);
    // ResumeAfterBattle: the level goes on with its clock restarted.
    EXPECT_EQ(playerState, 0);
    EXPECT_EQ(swingState, 2);
    EXPECT_NE(GameInfo.stepTick, resumeTick);
    EXPECT_STREQ(levelText, "001");
}

INSTANTIATE_TEST_SUITE_P(Outcomes, BattlePayment,
                         ::testing::Values(PaymentCase{"Win", true, 350, "Human-being Wins"},
                                           PaymentCase{"Loss", false, 150, "Mole Wins"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleFight, AFightLeftDuringItsEndWaitDoesNotShortenTheNextOnesWait) {
    const auto winAndMeasureWait = [this](uint32_t leaveAfterMs) -> uint32_t {
        TameFighter();
        Frame();
        BattleInfo.hits2 = 4;
        // The punch latch of a fight left early may still hold for a while.
        for (int i = 0; i < 400 && BattleInfo.state != 3; ++i) PunchFrame();
        EXPECT_EQ(BattleInfo.state, 3);
        swingState = 0;
        Frame();  // the payment; the five-second wait starts with the next frame
        const uint32_t start = battleclock::now;
        while (LevelInfo.battlePhase == 2 && battleclock::now - start < leaveAfterMs) Frame();
        return battleclock::now - start;
    };
    StartBattle(200, 50, 2);
    winAndMeasureWait(2000);
    ASSERT_EQ(LevelInfo.battlePhase, 2) << "left (back to the intro) while the wait runs";
    LevelInfo.battlePhase = 0;

    StartBattle(400, 50, 2);
    const uint32_t waited = winAndMeasureWait(8000);
    EXPECT_EQ(LevelInfo.battlePhase, 0);
    EXPECT_GT(waited, 5000u) << "the next fight's banner stands its full five seconds";
}

TEST_F(BattleFight, TheFirstFrameOfANewFightDoesNotScoreFromTheLastFightsPicture) {
    StartBattle(200, 50, 2);
    TameFighter();
    // What the last picture of an earlier fight left: the fist on the head.
    moleHead[0] = 0.1f;
    moleHead[1] = 0.2f;
    moleHead[2] = -1.5f;
    std::copy(moleHead, moleHead + 3, armFist);
    swingState = 1;
    Frame();
    EXPECT_EQ(BattleInfo.hits2, 0);
}

TEST_F(BattleFight, PlayerPunchesCountOncePerLatchAndNeverWhileGuarding) {
    StartBattle(200, 50, 2);
    TameFighter();
    Frame();
    // The fighter mid-jump does not guard; the player's guard alone must
    // stop the point.
    rightButtonHeld = 1;
    for (int i = 0; i < 5; ++i) {
        MoleFighterInfo.state = 6;
        PunchFrame();
    }
    EXPECT_EQ(BattleInfo.hits2, 0) << "no point through the player's own guard";
    rightButtonHeld = 0;

    MoleFighterInfo.state = 4;
    PunchFrame();
    ASSERT_EQ(BattleInfo.hits2, 1);
    EXPECT_EQ(CountPlays(14), 1);
    EXPECT_EQ(HelperInfo.state, 2) << "the helper cheers";
    // Further punches within 50000 frame-span units do not count ...
    for (int i = 0; i < 200; ++i) PunchFrame();
    EXPECT_EQ(BattleInfo.hits2, 1);
    // ... once the latch is open again the next one does.
    for (int i = 0; i < 40 && FightOf(FightKind::MoleBattle).hitLatch != 0; ++i) PunchFrame();
    ASSERT_EQ(FightOf(FightKind::MoleBattle).hitLatch, 0);
    TameFighter();  // the preset came back after the latch
    MoleFighterInfo.state = 4;
    PunchFrame();
    EXPECT_EQ(BattleInfo.hits2, 2);
}

struct MolePunchCase {
    const char* name;
    int fighterState;
    bool guard;
    int points;      // the mole's points after the frame
    int knockedArm;  // armKnocked after the frame
};

class BattleMolePunch : public BattleFixture, public ::testing::WithParamInterface<MolePunchCase> {};

TEST_P(BattleMolePunch, FistAtTheFaceScoresByStateAndGuard) {
    const MolePunchCase& c = GetParam();
    StartBattle(200, 50, 2);
    TameFighter();
    Frame();
    rightButtonHeld = c.guard ? 1 : 0;
    MolePunchFrame(c.fighterState);
    EXPECT_EQ(BattleInfo.hits1, c.points);
    EXPECT_EQ(CountPlays(2), c.points);
    EXPECT_EQ(armKnocked, c.knockedArm);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BattleMolePunch,
    ::testing::Values(MolePunchCase{"JumpAttackUnguarded", 6, false, 1, 0},
                      MolePunchCase{"JumpAttackGuarded", 6, true, 0, 0},
                      MolePunchCase{"CloseJumpUnguardedKnocksTheArm", 16, false, 0, 1},
                      MolePunchCase{"CloseJumpGuardedIsTested", 16, true, 1, 0},
                      MolePunchCase{"StandingNeverPunches", 4, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleFight, MolePunchInTheFaceScoresAgainOnlyAfterTheGongHasEnded) {
    StartBattle(200, 50, 2);
    TameFighter();
    Frame();
    MolePunchFrame(6);
    ASSERT_EQ(BattleInfo.hits1, 1);
    sounds.playing[2] = true;
    for (int i = 0; i < 10; ++i) MolePunchFrame(6);
    EXPECT_EQ(BattleInfo.hits1, 1);
    sounds.playing[2] = false;
    MolePunchFrame(6);
    EXPECT_EQ(BattleInfo.hits1, 2);
}

TEST_F(BattleFight, BackgroundMolesPopButCannotShockAndCarryNothingNew) {
    StartBattle(200, 50, 2);
    LevelInfo.electricChance = 10;  // every pop electric
    LevelInfo.moleCount = 2;
    LevelInfo.secondMoleChance = 10;
    MoleCarry() = 2;
    bool popped = false;
    for (int i = 0; i < 600; ++i) {
        Frame();
        popped = popped || MoleInfoMultiPos1.state != 2;
        ASSERT_NE(playerState, 1) << "no shock in the arena";
    }
    EXPECT_TRUE(popped);
    EXPECT_EQ(MoleCarry(), 2) << "the load stays what it was";
    EXPECT_EQ(MoleActivity, 100) << "the level's activity stands still";
    for (int slot : {11, 12})
        for (const auto& call : sounds.calls)
            EXPECT_FALSE(call.kind == SoundRecorder::Kind::Play && call.slot == slot) << "hum " << slot;
}

void WritePpm(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int w, int h) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << w << " " << h << "\n255\n";
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) out.write(reinterpret_cast<const char*>(&rgba[(static_cast<size_t>(y) * w + x) * 4]), 3);
}

TEST_F(BattleFight, EveryFightRoutineDrawsTheArenaWithoutGLError) {
    const std::filesystem::path shots = startDir_ / "battle_shots";
    for (int mode : {1, 3, 4}) {
        SCOPED_TRACE(mode);
        if (mode == 1)
            StartBattle(200, 50, 2);
        else
            StartVersus(mode);
        while (glGetError() != GL_NO_ERROR) {
        }
        // Some play: the arm swings, the player steps about, the far view
        // gives way to the near one.
        for (int i = 0; i < 300; ++i) {
            swingState = (i / 20) % 3;
            hammerAngle = swingState == 1 ? -10.0f : 40.0f;
            armStretch = -1.2f;
            rightButtonHeld = (i / 50) % 4 == 3 ? 1 : 0;
            moveVelocity[0] = (i % 40 < 20) ? 0.004f : -0.004f;
            Frame();
        }
        // Both counts as number boxes in the kept picture.
        BattleInfo.state = 1;
        BattleInfo.hits2 = 2;
        BattleInfo.hits1 = 3;
        swingState = 0;
        Frame();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_TRUE(Shown("Human Points"));
        EXPECT_TRUE(Shown("Mole Points"));
        EXPECT_EQ(Shown("Level"), mode != 4);
        glFinish();
        const std::vector<uint8_t> px = gl_->ReadPixels();
        std::set<uint32_t> colours;
        for (int y = 0; y < kHeight; y += 3)
            for (int x = 0; x < kWidth; x += 3) {
                const uint8_t* p = &px[(static_cast<size_t>(y) * kWidth + x) * 4];
                colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
            }
        EXPECT_GT(colours.size(), 40u) << "an arena, not a cleared screen";
        std::error_code ec;
        std::filesystem::create_directories(shots, ec);
        if (!ec) WritePpm(shots / ("fight_mode" + std::to_string(mode) + ".ppm"), px, kWidth, kHeight);
    }
}

}  // namespace
