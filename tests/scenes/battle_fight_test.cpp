// The fight frame by frame: the cross sign on the swinging arm and the
// picture with the real content, played; the punch rules of both sides with
// the guard, which need a fighter in a given state, on their routines.
#include "battle_fixture.h"

#include <algorithm>
#include <iterator>
#include <ostream>

#include "support/case_names.h"
#include "support/fake_clock.h"

namespace {

class BattleFight : public BattleFixture {};

TEST_F(BattleFight, TheCrossSignSwingsWithTheArm) {
    // Where the frame drew the cross sign (eye space) in this played fight,
    // taken once from a run: the far view's arm at rest and on its way down,
    // then in the near view at the bottom of a swing and raised, with the
    // arm stretched out, half way back and pulled in.
    struct Seen {
        int frame;
        float y, z;
        const char* what;
    };
    const Seen seen[] = {
        {0, -0.5835f, -1.0129f, "far view, raised, not stretched"},
        {10, -0.2171f, -2.3592f, "far view, swinging down, stretching"},
        {50, 0.8518f, -2.2564f, "near view, bottom of the swing, stretched out"},
        {60, 2.6664f, -0.8237f, "near view, raised, stretched out"},
        {130, 0.9228f, -1.0133f, "near view, swinging, half way back"},
        {140, 1.1626f, -0.0309f, "near view, raised, pulled in"},
        {170, 0.5355f, -0.5550f, "near view, swinging, pulled in"},
    };
    StartFromIntro(3);
    float lowest = 1e9f, highest = -1e9f;
    size_t next = 0;
    for (int i = 0; i < 240; ++i) {
        play::Driver::MouseButton(0, i % 40 < 2);
        play::Driver::MoveMouse(0, i < 120 ? -3 : 3);
        Pass();
        lowest = std::min(lowest, crossPos[1]);
        highest = std::max(highest, crossPos[1]);
        if (next < std::size(seen) && seen[next].frame == i) {
            const Seen& s = seen[next++];
            EXPECT_NEAR(crossPos[0], 0.0f, 1e-3f) << s.what;
            EXPECT_NEAR(crossPos[1], s.y, 1e-3f) << s.what;
            EXPECT_NEAR(crossPos[2], s.z, 1e-3f) << s.what;
        }
    }
    EXPECT_EQ(next, std::size(seen));
    EXPECT_GT(highest - lowest, 0.5f) << "the cross rides up and down with the swing";
}

TEST_F(BattleFight, EveryVersusRoutineShowsTheArenaTheCountsAndItsTexts) {
    for (int mode : {3, 4}) {
        SCOPED_TRACE(mode);
        StartFromIntro(mode);
        while (glGetError() != GL_NO_ERROR) {}
        // Some play: the arm swings and guards, the player steps about, the
        // far view gives way to the near one; in the two-player game the
        // mole's player jumps at the face now and then. Both counts show as
        // number boxes.
        boxer.defend = false;
        const uint32_t start = driver.Tick();
        int frames = 0;
        while ((BattleInfo.hits1 == 0 || BattleInfo.hits2 == 0 || frames < 300) && driver.Tick() - start < 120000 &&
               BattleInfo.state == BoutState::Fighting) {
            BoxStep();
            if (frames % 120 >= 100) play::Driver::MouseButton(1, true);  // a guard now and then
            if (mode == 4 && frames % 100 == 50) play::Driver::KeyDownMessage(key::H.vk);
            if (mode == 4 && frames % 100 == 53) play::Driver::KeyUpMessage(key::H.vk);
            Pass();
            ++frames;
        }
        EXPECT_GE(BattleInfo.hits1, 1);
        EXPECT_GE(BattleInfo.hits2, 1);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_TRUE(Shown("Human Points"));
        EXPECT_TRUE(Shown("Mole Points"));
        EXPECT_EQ(Shown("Level"), mode == 3);
        ExpectFightPicture(mode == 3 ? "ladder" : "two_players", mode == 3);
        ReleaseAll();
        while (HelperInfo.state != HelperState::Idle && driver.Tick() - start < 150000)
            Pass();  // the X key waits for the cheering
        Tap(key::X.vk);
        ASSERT_EQ(GameInfo.gameMode, GameMode::Menus);
    }
}

// ---- the punch rules on their routines ----

// Routine tests: the fighter and the captured points are put where a rule
// needs them, then the update step of the fight is called on its own.
class PunchRule : public ::testing::Test {
protected:
    void SetUp() override {
        SetSoundRecorder(&sounds);
        ResetGameObjects();
        ResetFightScenes();
        BattleInfo.state = BoutState::Fighting;
        FrameSpanMs = 220;
        rightButtonHeld = 0;
        swingState = SwingState::Down;
    }
    void TearDown() override {
        SetSoundRecorder(nullptr);
        ResetGameObjects();
        ResetFightScenes();
        swingState = SwingState::Rest;
        rightButtonHeld = 0;
        ResetFrameTimer();
    }
    // The fist on the head top, the fighter standing clear of any guard.
    static void FistOnHead(FighterState fighterState) {
        moleHead[0] = 0.1f;
        moleHead[1] = 0.3f;
        moleHead[2] = -1.0f;
        std::copy(moleHead, moleHead + 3, armFist);
        MoleFighterInfo.state = fighterState;
    }
    int CountPlays(int slot) const {
        int n = 0;
        for (const auto& c : sounds.calls) n += (c.kind == SoundRecorder::Kind::Play && c.slot == slot) ? 1 : 0;
        return n;
    }
    SoundRecorder sounds;
};

TEST_F(PunchRule, APlayersPunchNeverCountsThroughHisOwnGuard) {
    FightRoutineState r;
    FistOnHead(FighterState::Jump);  // mid-jump: the fighter itself does not guard
    rightButtonHeld = 1;
    for (int i = 0; i < 5; ++i) PlayerPunchStep(FightKind::MoleBattle, r);
    EXPECT_EQ(BattleInfo.hits2, 0);
    rightButtonHeld = 0;
    PlayerPunchStep(FightKind::MoleBattle, r);
    EXPECT_EQ(BattleInfo.hits2, 1);
}

TEST_F(PunchRule, APointHoldsTheNextOneBackUntilItsTimerEnds) {
    struct Case {
        FightKind kind;
        uint32_t hold;  // frame-span units the latch holds
    };
    for (const Case c : {Case{FightKind::MoleBattle, 50000}, Case{FightKind::VersusOne, 50000}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        BattleInfo = BattleInfoRecord{};
        BattleInfo.state = BoutState::Fighting;
        FightRoutineState r;
        FistOnHead(FighterState::Stand);
        PlayerPunchStep(c.kind, r);
        ASSERT_EQ(BattleInfo.hits2, 1);
        EXPECT_EQ(CountPlays(14), 1);
        EXPECT_EQ(HelperInfo.state, HelperState::Cheering) << "the helper cheers";
        uint32_t held = FrameSpanMs;
        while (held <= c.hold) {
            FistOnHead(FighterState::Stand);
            PlayerPunchStep(c.kind, r);
            held += FrameSpanMs;
            ASSERT_EQ(BattleInfo.hits2, 1) << held;
        }
        PlayerPunchStep(c.kind, r);
        EXPECT_EQ(BattleInfo.hits2, 2) << "the latch opened";
        sounds.calls.clear();
    }
}

struct MolePunchCase {
    const char* name;
    FighterState fighterState;
    bool guard;
    int points;      // the mole's points after the frame
    int knockedArm;  // armKnocked after the frame
};

void PrintTo(const MolePunchCase& c, std::ostream* os) {
    *os << c.name << " (fighter state " << static_cast<int>(c.fighterState) << (c.guard ? ", guarded" : ", unguarded")
        << ": " << c.points << " point(s), arm knocked " << c.knockedArm << ")";
}

class MolePunchRule : public PunchRule, public ::testing::WithParamInterface<MolePunchCase> {};

TEST_P(MolePunchRule, FistAtTheFaceScoresByStateAndGuard) {
    const MolePunchCase& c = GetParam();
    MoleFighterInfo.state = c.fighterState;
    moleFistEye[0] = 0.0f;
    moleFistEye[1] = 0.0f;
    moleFistEye[2] = -0.5f;
    rightButtonHeld = c.guard ? 1 : 0;
    UpdateArmKnocked();
    MolePunchStep();
    EXPECT_EQ(BattleInfo.hits1, c.points);
    EXPECT_EQ(CountPlays(2), c.points);
    EXPECT_EQ(armKnocked, c.knockedArm);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MolePunchRule,
    ::testing::Values(MolePunchCase{"JumpAttackUnguarded", FighterState::Jump, false, 1, 0},
                      MolePunchCase{"JumpAttackGuarded", FighterState::Jump, true, 0, 0},
                      MolePunchCase{"CloseJumpUnguardedKnocksTheArm", FighterState::CloseJump, false, 0, 1},
                      MolePunchCase{"CloseJumpGuardedIsTested", FighterState::CloseJump, true, 1, 0},
                      MolePunchCase{"StandingNeverPunches", FighterState::Stand, false, 0, 0}),
    cases::ByName());

TEST_F(PunchRule, AMolePunchInTheFaceScoresAgainOnlyAfterTheGongHasEnded) {
    fixtures::FakeClock::Install(300000);
    MoleFighterInfo.state = FighterState::Jump;
    moleFistEye[2] = -0.5f;
    MolePunchStep();
    ASSERT_EQ(BattleInfo.hits1, 1);
    ASSERT_TRUE(sounds.playing[2]) << "the gong sounds";
    for (int i = 0; i < 10; ++i) MolePunchStep();
    EXPECT_EQ(BattleInfo.hits1, 1);
    fixtures::FakeClock::Advance(5000);
    MolePunchStep();
    EXPECT_EQ(BattleInfo.hits1, 1) << "the device still plays it";
    sounds.playing[2] = false;  // the device reports the clip ended
    MolePunchStep();
    EXPECT_EQ(BattleInfo.hits1, 2);
    // A gong that never plays (no device, no file): the game clock alone
    // holds the next point back for a gong's time.
    sounds.playing[2] = false;
    fixtures::FakeClock::Advance(100);
    MolePunchStep();
    EXPECT_EQ(BattleInfo.hits1, 2);
    fixtures::FakeClock::Advance(5000);
    MolePunchStep();
    EXPECT_EQ(BattleInfo.hits1, 3);
    fixtures::FakeClock::Uninstall();
}

}  // namespace
