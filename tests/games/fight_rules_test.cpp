// Fight rules a player trips over, each shown by play from the intro: the
// mole's points paced by the gong with and without a sound device, a jump cut
// short by a guard, the chosen difficulty after a point, and what one fight
// leaves to the next.
#include "scenes/battle_fixture.h"

#include <cmath>
#include <vector>

#include "assets/sound.h"
#include "platform/audio.h"

namespace {

class FightRules : public BattleFixture {
protected:
    // The options screen by its keys: Down to the difficulty row, Left or
    // Right until `difficulty` shows, Down to Back, Enter.
    void ChooseDifficulty(int difficulty) {
        RunFor(400);
        for (int i = 0; i < 4; ++i) Tap(key::Down.vk);
        Tap(key::Return.vk);
        ASSERT_EQ(MenuState.menuScreen, MenuScreen::Options);
        for (int i = 0; i < 4; ++i) Tap(key::Down.vk);
        for (int i = 0; i < 3 && Settings.difficulty != difficulty; ++i) Tap(key::Right.vk);
        ASSERT_EQ(Settings.difficulty, difficulty);
        Tap(key::Down.vk);
        Tap(key::Return.vk);
        ASSERT_EQ(MenuState.menuScreen, MenuScreen::Intro);
    }

    // A fresh program on the same machine: the window, the game and the seed
    // as the test began with them.
    void Restart() {
        TearDown();
        SetUp();
        boxer = MakeBoxer();
    }

    // How far the mole's jump carries per unit of frame span, the mole's
    // player pressing H while the human stands; frames in which the ring's
    // edge held it back are left out.
    double MoleJumpPace() {
        play::Driver::KeyDownMessage(key::H.vk);
        double travel = 0.0;
        double span = 0.0;
        for (int i = 0; i < 200; ++i) {
            const Vec3 before = MoleFighterInfo.pos;
            const bool flying = MoleFighterInfo.state == FighterState::Jump;
            if (i == 3) play::Driver::KeyUpMessage(key::H.vk);
            Pass();
            const double step = std::hypot(MoleFighterInfo.pos[0] - before[0], MoleFighterInfo.pos[2] - before[2]);
            if (flying && MoleFighterInfo.state == FighterState::Jump && step > 1e-4) {
                travel += step;
                span += FrameSpanMs;
            }
            if (flying && MoleFighterInfo.state != FighterState::Jump) break;
        }
        return span > 0.0 ? travel / span : 0.0;
    }

    // The mole's points of the bouts of one ladder game, for two bouts.
    struct Bout {
        BoutState end = BoutState::Fighting;
        int mole = 0;
        int human = 0;
        uint32_t lastsMs = 0;
        std::vector<uint32_t> molePointsMs;  // from the bout's start
    };
    // A player who boxes without guarding until the mole has two points of
    // the first bout, then guards too; in the second bout he never guards.
    std::vector<Bout> PlayTwoLadderBouts() {
        std::vector<Bout> bouts;
        StartFromIntro(3);
        const uint32_t start = driver.Tick();
        uint32_t boutStart = start;
        Bout bout;
        while (bouts.size() < 2 && GameInfo.gameMode == GameMode::VersusOnePlayer && driver.Tick() - start < 240000) {
            const BoutState was = BattleInfo.state;
            const int mole = BattleInfo.hits1;
            if (was == BoutState::Fighting) {
                boxer.defend = bouts.empty() && BattleInfo.hits1 >= 2;
                BoxStep();
            } else {
                ReleaseAll();
            }
            Pass();
            if (BattleInfo.hits1 > mole && was == BoutState::Fighting) bout.molePointsMs.push_back(driver.Tick() - boutStart);
            if (was == BoutState::Fighting && BattleInfo.state != BoutState::Fighting) {
                bout.end = BattleInfo.state;
                bout.mole = BattleInfo.hits1;
                bout.human = BattleInfo.hits2;
                bout.lastsMs = driver.Tick() - boutStart;
                bouts.push_back(bout);
                bout = Bout{};
            }
            if (was != BoutState::Fighting && BattleInfo.state == BoutState::Fighting) boutStart = driver.Tick();
        }
        return bouts;
    }
};

TEST_F(FightRules, TwoLadderBoutsEndAlikeWithAndWithoutASoundDevice) {
    // The recorder stands in for a sound device: the gong plays for its
    // length on the game's clock.
    const std::vector<Bout> device = PlayTwoLadderBouts();
    const uint32_t gongMs = SlotLengthMs(2);
    ASSERT_GT(gongMs, 1000u) << "the gong's length read from its file";

    // The same player and seed where no sound device opened: no slot plays.
    Restart();
    SetSoundRecorder(nullptr);
    ASSERT_FALSE(platform::AudioDeviceOpen());
    const std::vector<Bout> silent = PlayTwoLadderBouts();

    ASSERT_EQ(device.size(), 2u);
    ASSERT_EQ(silent.size(), 2u);
    EXPECT_EQ(device[0].end, BoutState::PlayerWon);
    EXPECT_EQ(device[1].end, BoutState::MoleWon);
    int pauses = 0;
    for (size_t b = 0; b < 2; ++b) {
        SCOPED_TRACE(testing::Message() << "bout " << b + 1);
        EXPECT_EQ(silent[b].end, device[b].end);
        EXPECT_EQ(silent[b].mole, device[b].mole);
        EXPECT_EQ(silent[b].human, device[b].human);
        EXPECT_EQ(silent[b].lastsMs, device[b].lastsMs);
        EXPECT_EQ(silent[b].molePointsMs, device[b].molePointsMs);
        for (const Bout* run : {&device[b], &silent[b]}) {
            const std::vector<uint32_t>& t = run->molePointsMs;
            for (size_t i = 1; i < t.size(); ++i) {
                EXPECT_GE(t[i] - t[i - 1], gongMs) << (run == &device[b] ? "with" : "without") << " a device, point "
                                                   << i + 1;
                ++pauses;
            }
        }
    }
    EXPECT_GE(pauses, 4) << "the mole scored more than once in each bout";
}

TEST_F(FightRules, AJumpCutShortByAGuardDoesNotLendItsAimToTheNextJump) {
    // Punch while the mole flies at the player, which makes it guard in mid
    // jump; after each such guard turn the view a little, so the next jump
    // is aimed elsewhere.
    StartFromIntro(3);
    struct Jump {
        Vec3 aim{};
        float dx = 0.0f, dz = 0.0f;
        bool afterCut = false;
    };
    std::vector<Jump> jumps;
    bool cutSeen = false;
    int turnFrames = 0;
    const uint32_t start = driver.Tick();
    while (driver.Tick() - start < 30000 && GameInfo.gameMode == GameMode::VersusOnePlayer) {
        const FighterState s = MoleFighterInfo.state;
        const bool flying = s == FighterState::Jump || s == FighterState::CloseJump;
        play::Driver::MouseButton(0, flying && turnFrames == 0);
        if (turnFrames > 0) {
            play::Driver::MoveMouse(4, 0);
            --turnFrames;
        }
        const Vec3 before = MoleFighterInfo.pos;
        if (flying && (jumps.empty() || jumps.back().aim != MoleFighterInfo.aimPoint)) {
            jumps.push_back(Jump{MoleFighterInfo.aimPoint, 0.0f, 0.0f, cutSeen});
        }
        Pass();
        if (!flying) continue;
        jumps.back().dx += MoleFighterInfo.pos[0] - before[0];
        jumps.back().dz += MoleFighterInfo.pos[2] - before[2];
        const FighterState now = MoleFighterInfo.state;
        if (now == FighterState::GuardLeft || now == FighterState::GuardRight) {
            cutSeen = true;
            turnFrames = 15;
        }
    }
    int jumpsAfterCut = 0;
    for (size_t i = 0; i < jumps.size(); ++i) {
        const Jump& j = jumps[i];
        SCOPED_TRACE(testing::Message() << "jump " << i + 1 << " aimed at (" << j.aim[0] << ", " << j.aim[2] << ")");
        const float travel = std::hypot(j.dx, j.dz);
        const float aim = std::hypot(j.aim[0], j.aim[2]);
        ASSERT_GT(aim, 0.0f);
        EXPECT_GT(travel, 0.02f) << "the jump carried the mole";
        EXPECT_GT((j.dx * j.aim[0] + j.dz * j.aim[2]) / (travel * aim), 0.99f) << "it flew toward its own aim";
        jumpsAfterCut += j.afterCut ? 1 : 0;
    }
    EXPECT_TRUE(cutSeen) << "a jump was cut short by a guard";
    EXPECT_GT(jumpsAfterCut, 0);
}

TEST_F(FightRules, HardStaysHardAfterThePlayersPointInTheLadder) {
    // With seed 4 the scripted player scores against the hard mole of the
    // second bout before it wins the bout.
    std::srand(4);
    ChooseDifficulty(2);
    StartFromIntro(3);
    const uint32_t start = driver.Tick();
    // The first bout, won; the second bout at level 2 opens with the skill
    // of the chosen difficulty once its two seconds have passed.
    while (GameInfo.level < 2 && GameInfo.gameMode == GameMode::VersusOnePlayer && driver.Tick() - start < 120000) {
        if (BattleInfo.state == BoutState::Fighting)
            BoxStep();
        else
            ReleaseAll();
        Pass();
    }
    ASSERT_EQ(GameInfo.level, 2u) << "the first bout was won";
    while (MoleFighterInfo.skillFrozen != 0 && driver.Tick() - start < 130000) {
        BoxStep();
        Pass();
    }
    const int farChance = MoleFighterInfo.farChance;
    const int nearChance = MoleFighterInfo.nearChance;
    EXPECT_GT(nearChance, 32767 * 8 / 10) << "a hard mole guards most punches";

    // The player's first point of the bout, then the point's latch runs out.
    while (BattleInfo.hits2 == 0 && BattleInfo.state == BoutState::Fighting && driver.Tick() - start < 300000) {
        BoxStep();
        Pass();
    }
    ASSERT_EQ(BattleInfo.hits2, 1);
    FightRoutineState& fight = FightOf(FightKind::VersusOne);
    while (fight.hitLatch != 0 && BattleInfo.state == BoutState::Fighting && driver.Tick() - start < 400000) {
        BoxStep();
        Pass();
    }
    ASSERT_EQ(fight.hitLatch, 0);
    EXPECT_EQ(MoleFighterInfo.farChance, farChance) << "the bout's own skill again";
    EXPECT_EQ(MoleFighterInfo.nearChance, nearChance);
}

TEST_F(FightRules, ATwoPlayerGameKeepsItsOwnMoleAfterAPointWhateverGardenBattleCameBefore) {
    // A garden game until a battle is offered at level 3, where the mole is
    // stronger (the battle skipped); then back to the intro.
    driver.SetStep(30);
    StartFromIntro(1);
    const uint32_t start = driver.Tick();
    while (GameInfo.gameMode == GameMode::WhackWithBattle && driver.Tick() - start < 300000) {
        if (LevelInfo.battlePhase == BattlePhase::Betting) {
            if (GameInfo.level >= 3) break;
            Tap(key::Up.vk);  // the skip row
            Tap(key::Return.vk);
        }
        WhackStep(false);
        Pass();
    }
    ASSERT_EQ(LevelInfo.battlePhase, BattlePhase::Betting);
    ASSERT_GE(GameInfo.level, 3u);
    Tap(key::Up.vk);
    Tap(key::Return.vk);
    ReleaseAll();
    while (HelperInfo.state != HelperState::Idle && driver.Tick() - start < 320000) Pass();
    Tap(key::X.vk);
    RunFor(100);
    ASSERT_EQ(GameInfo.gameMode, GameMode::Menus);

    // The two-player game: the mole's jump once the skill has thawed, the
    // human's point, then the mole's jump once the point's timer has run.
    driver.SetStep(kFrameMs);
    StartFromIntro(4);
    RunFor(3000);
    const double opening = MoleJumpPace();
    ASSERT_GT(opening, 0.0);
    boxer.defend = false;
    const uint32_t fight = driver.Tick();
    while (BattleInfo.hits2 == 0 && driver.Tick() - fight < 60000) {
        BoxStep();
        Pass();
    }
    ASSERT_EQ(BattleInfo.hits2, 1);
    ReleaseAll();
    FightRoutineState& r = FightOf(FightKind::VersusTwo);
    while (r.hitLatch != 0 && driver.Tick() - fight < 90000) Pass();
    ASSERT_EQ(r.hitLatch, 0);
    RunFor(500);
    const double afterPoint = MoleJumpPace();
    EXPECT_NEAR(afterPoint / opening, 1.0, 0.1) << "the mole jumps as it did at the start";
}

TEST_F(FightRules, ALadderGameLeftWithXPassesNeitherItsSnapTurnNorItsChanceTimeToTheNextGames) {
    // The ladder on Easy up to level 10 (seed 1), where the mole starts to
    // snap its turns; left with X in the tenth bout.
    std::srand(1);
    ChooseDifficulty(0);
    StartFromIntro(3);
    const uint32_t start = driver.Tick();
    while (GameInfo.level < 10 && GameInfo.gameMode == GameMode::VersusOnePlayer && driver.Tick() - start < 400000) {
        if (BattleInfo.state == BoutState::Fighting)
            BoxStep();
        else
            ReleaseAll();
        Pass();
    }
    ASSERT_EQ(GameInfo.level, 10u) << "nine bouts won";
    ReleaseAll();
    while (HelperInfo.state != HelperState::Idle && driver.Tick() - start < 420000) Pass();
    Tap(key::X.vk);
    RunFor(100);
    ASSERT_EQ(GameInfo.gameMode, GameMode::Menus);

    // A two-player game: the human swings his view from side to side, the
    // mole's player lets it turn to face him; it turns, but never in the
    // ladder's 70-degree snaps.
    StartFromIntro(4);
    int bigTurns = 0;
    int snaps = 0;
    for (int i = 0; i < 400; ++i) {
        play::Driver::MoveMouse((i / 25) % 2 == 0 ? 40 : -40, 0);
        const float angle = MoleFighterInfo.angle;
        Pass();
        const float turn = std::fabs(MoleFighterInfo.angle - angle);
        bigTurns += turn > 20.0f && turn < 100.0f ? 1 : 0;
        snaps += std::fabs(turn - 70.0f) < 0.01f ? 1 : 0;
    }
    EXPECT_GT(bigTurns, 0) << "the mole had to turn fast";
    EXPECT_EQ(snaps, 0);
    Tap(key::X.vk);
    RunFor(100);
    ASSERT_EQ(GameInfo.gameMode, GameMode::Menus);
}

TEST_F(FightRules, ANewLadderGameShowsItsWholeOverviewAfterOneLeftInItsOverview) {
    // The first game: the far view until the chance period's first half has
    // run, then the near view; left with X at once, in the period's second
    // half.
    StartFromIntro(3);
    uint32_t start = driver.Tick();
    while (nearView == 0 && driver.Tick() - start < 10000) Pass();
    ASSERT_EQ(nearView, 1);
    const uint32_t overview = driver.Tick() - start;
    Tap(key::X.vk);
    RunFor(100);
    ASSERT_EQ(GameInfo.gameMode, GameMode::Menus);

    StartFromIntro(3);
    start = driver.Tick();
    while (nearView == 0 && driver.Tick() - start < 10000) Pass();
    EXPECT_NEAR(driver.Tick() - start, overview, 2.0 * kFrameMs) << "the next game's overview lasts as long";
}

}  // namespace
