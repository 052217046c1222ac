// The fights as whole games, played as a player plays them: from the intro
// through the main loop's passes with only the clock, key messages, the
// keyboard and mouse snapshots and the rand seed; the scripted players steer
// by what the game computed in the last frame.
#include "scenes/battle_fixture.h"

#include <cstdio>
#include <ostream>

#include "app/pause.h"
#include "core/ticks.h"
#include "scenes/loading_screens.h"
#include "support/case_names.h"

namespace {

class FightGames : public BattleFixture {};

TEST_F(FightGames, AnIdlePlayerLosesTheFirstLadderBoutAndLeavesAHundredPointRecord) {
    driver.SetStep(50);
    StartFromIntro(3);
    const uint32_t start = driver.Tick();
    uint32_t moleWon = 0;
    while (GameInfo.gameMode == GameMode::VersusOnePlayer && driver.Tick() - start < 120000) {
        if (moleWon == 0)
            Pass();
        else
            TimerPass(moleWon, 10000);  // the points stand
        if (moleWon == 0 && BattleInfo.state == BoutState::MoleWon) moleWon = driver.Tick();
    }
    ASSERT_NE(moleWon, 0u) << "the mole won the first bout";
    EXPECT_EQ(BattleInfo.hits2, 0);
    EXPECT_EQ(GameInfo.gameMode, GameMode::Menus);
    EXPECT_EQ(MenuState.menuScreen, MenuScreen::Intro) << "back at the intro";
    EXPECT_GT(driver.Tick() - moleWon, 10000u) << "the points stood for ten seconds";
    EXPECT_EQ(GameInfo.highScores[3], 100) << "level 1 x 100";
    EXPECT_EQ(StoredScore(3), 100) << "saved in the data file";
    EXPECT_STREQ(highScoreTexts[3].data(), "00100") << "the intro's record text";

    // The intro goes on and the next ladder game starts from its first bout.
    RunFor(1000);
    StartFromIntro(3);
    EXPECT_EQ(GameInfo.level, 1u);
    EXPECT_EQ(BattleInfo.state, BoutState::Fighting);
    EXPECT_EQ(BattleInfo.hits1, 0);
}

TEST_F(FightGames, AScriptedPlayerWinsTwoLadderBoutsAndEachNextBoutStartsFresh) {
    StartFromIntro(3);
    const uint32_t start = driver.Tick();
    int boutsWon = 0;
    while (boutsWon < 2 && driver.Tick() - start < 240000) {
        // Between bouts the player rests, so the next bout's start is the
        // game's own doing.
        if (BattleInfo.state == BoutState::Fighting)
            BoxStep();
        else
            ReleaseAll();
        const BoutState wasState = BattleInfo.state;
        const int mole = BattleInfo.hits1;
        Pass();
        ASSERT_NE(BattleInfo.state, BoutState::MoleWon) << "the mole won bout " << boutsWon + 1;
        if (wasState == BoutState::PlayerWon && BattleInfo.state == BoutState::PlayerWon) {
            ASSERT_EQ(BattleInfo.hits2, 5) << "no point counts while the next bout waits";
            ASSERT_EQ(BattleInfo.hits1, mole);
        }
        if (wasState != BoutState::PlayerWon || BattleInfo.state != BoutState::Fighting) continue;
        ++boutsWon;
        SCOPED_TRACE(testing::Message() << "bout " << boutsWon + 1);
        EXPECT_EQ(GameInfo.level, static_cast<uint32_t>(boutsWon + 1));
        EXPECT_EQ(BattleInfo.hits1, 0);
        EXPECT_EQ(BattleInfo.hits2, 0);
        EXPECT_FLOAT_EQ(playerHeading, 0.0f);
        const Vec3& arena = FightOf(FightKind::VersusOne).arenaPos;
        EXPECT_FLOAT_EQ(arena[0], 0.0f);
        EXPECT_FLOAT_EQ(arena[2], 0.0f);
        EXPECT_NEAR(MoleFighterInfo.pos[2], MoleFighterInfo.startPos[2], 0.2f)
            << "the mole back at its start, one step at most";
        // The new round's first step ran with it: the new-game chance period
        // begins again.
        EXPECT_EQ(chanceLevel, 4);
        char level[12];
        std::snprintf(level, sizeof level, "%03d", boutsWon + 1);
        EXPECT_STREQ(levelText, level);
    }
    EXPECT_EQ(boutsWon, 2);
}

TEST_F(FightGames, APunchPendingWhenATwoPlayerGameIsLeftGivesNoPointInTheNext) {
    StartFromIntro(4);
    boxer.defend = false;
    // Leave right after a punch landed, while its 300 ms test is pending.
    BoxUntilAPunchIsTimed(60000);
    ASSERT_EQ(MoleFighterRecord::HitLatch, 1);
    ReleaseAll();
    Tap(key::X.vk);
    ASSERT_EQ(GameInfo.gameMode, GameMode::Menus);
    ASSERT_EQ(BattleInfo.hits2, 0);

    // The next game; its player does nothing.
    StartFromIntro(4);
    RunFor(3000);
    EXPECT_EQ(BattleInfo.hits2, 0) << "no point for a punch of the last game";
}

TEST_F(FightGames, APointJustBeforeLeavingALadderGameDoesNotHoldBackTheNextGamesPunches) {
    StartFromIntro(3);
    const uint32_t start = driver.Tick();
    while (BattleInfo.hits2 == 0 && driver.Tick() - start < 60000) {
        BoxStep();
        Pass();
    }
    ASSERT_EQ(BattleInfo.hits2, 1);
    // Leave as soon as the helper's cheering lets the X key act; the point
    // still holds the next one back then.
    ReleaseAll();
    while (HelperInfo.state != HelperState::Idle && driver.Tick() - start < 120000) Pass();
    ASSERT_EQ(FightOf(FightKind::VersusOne).hitLatch, 1);
    Tap(key::X.vk);
    ASSERT_EQ(GameInfo.gameMode, GameMode::Menus);

    StartFromIntro(3);
    Pass();
    EXPECT_EQ(FightOf(FightKind::VersusOne).hitLatch, 0) << "a new game holds nothing back";
    // The first punch on the head top that the fighter does not guard scores.
    const uint32_t next = driver.Tick();
    bool landed = false;
    while (!landed && driver.Tick() - next < 60000) {
        BoxStep();
        const bool due = PunchDue();
        const int points = BattleInfo.hits2;
        Pass();
        const FighterState s = MoleFighterInfo.state;
        if (due && s != FighterState::GuardLeft && s != FighterState::GuardRight) {
            landed = true;
            EXPECT_EQ(BattleInfo.hits2, points + 1) << (driver.Tick() - next) << " ms into the game";
        }
    }
    EXPECT_TRUE(landed);
}

// ---- frame-rate independence ----

// What one stretch of fight input did, per second of game time.
struct FightPace {
    double moleWalk = 0;     // the second player's mole walking (S, W), units per second
    double headingTurn = 0;  // the player's turn for the mouse moving right, degrees per second
    double moleTurn = 0;     // the mole turning to face the player, degrees per second
    double armStretch = 0;   // the arm's stretch for the mouse pushed forward, units per second
    double swingDownMs = 0;  // the punch from the click to the bottom
    double jumpSpeed = 0;    // the computer fighter's jump attack, units per second in the air
    int jumps = 0;
};

class FightFramePace : public BattleFixture {
protected:
    // Mouse counts of a steady hand: `perSecond` spread over the frames.
    int Counts(double perSecond) {
        carry_ += perSecond * driver.Step() / 1000.0;
        const int n = static_cast<int>(carry_);
        carry_ -= n;
        return n;
    }

    FightPace Play(uint32_t stepMs) {
        FightPace pace;
        driver.SetStep(stepMs);
        // The two-player game: the mole's player walks it forward and back,
        // half a second each, for four seconds.
        StartFromIntro(4);
        RunFor(1000);
        double path = 0;
        float last[2] = {MoleFighterInfo.pos[0], MoleFighterInfo.pos[2]};
        uint32_t t0 = driver.Tick();
        while (driver.Tick() - t0 < 4000) {
            const bool forward = (driver.Tick() - t0) / 500 % 2 == 0;
            play::Driver::Hold(key::S.dik, forward);
            play::Driver::Hold(key::W.dik, !forward);
            Pass();
            path += std::hypot(MoleFighterInfo.pos[0] - last[0], MoleFighterInfo.pos[2] - last[1]);
            last[0] = MoleFighterInfo.pos[0];
            last[1] = MoleFighterInfo.pos[2];
        }
        ReleaseAll();
        pace.moleWalk = path / 4.0;

        // The player turns right for a quarter second, 300 counts a second;
        // the mole then turns to face him.
        carry_ = 0;
        t0 = driver.Tick();
        float turned = 0;
        float heading = playerHeading;
        while (driver.Tick() - t0 < 250) {
            play::Driver::MoveMouse(Counts(300), 0);
            Pass();
            turned += heading - playerHeading;
            heading = playerHeading;
        }
        pace.headingTurn = turned / 0.25;
        float moleTurned = 0;
        uint32_t turning = 0;
        float angle = MoleFighterInfo.angle;
        for (t0 = driver.Tick(); driver.Tick() - t0 < 1000;) {
            const FighterState state = MoleFighterInfo.state;
            Pass();
            const float side = std::fabs(MoleFighterInfo.side);
            if ((state == FighterState::TurnLeft || state == FighterState::TurnRight) &&
                MoleFighterInfo.state == state && side < 0.8f) {
                moleTurned += std::fabs(MoleFighterInfo.angle - angle);
                turning += stepMs;
            }
            angle = MoleFighterInfo.angle;
        }
        pace.moleTurn = turning > 0 ? moleTurned / (turning / 1000.0) : 0.0;

        // The arm: pulled back to its near limit, then pushed forward at 300
        // counts a second until it reaches -1.2.
        for (int i = 0; i < 2000 && armStretch < 0.09f; ++i) {
            play::Driver::MoveMouse(0, 5);
            Pass();
        }
        carry_ = 0;
        const float from = armStretch;
        t0 = driver.Tick();
        while (armStretch > -1.2f && driver.Tick() - t0 < 5000) {
            play::Driver::MoveMouse(0, -Counts(300));
            Pass();
        }
        pace.armStretch = (from - armStretch) / ((driver.Tick() - t0) / 1000.0);

        // One punch: the click to the arm's lowest point.
        RunFor(500);
        play::Driver::MouseButton(0, true);
        Pass();
        play::Driver::MouseButton(0, false);
        t0 = driver.Tick();
        while (swingState == SwingState::Down && driver.Tick() - t0 < 3000) Pass();
        pace.swingDownMs = driver.Tick() - t0;
        Tap(key::X.vk);
        EXPECT_EQ(GameInfo.gameMode, GameMode::Menus);

        // The ladder's computer fighter against an idle player: how fast its
        // jump attacks carry it, over the first two of them.
        std::srand(7);
        StartFromIntro(3);
        double flown = 0;
        uint32_t flying = 0;
        last[0] = MoleFighterInfo.pos[0];
        last[1] = MoleFighterInfo.pos[2];
        for (t0 = driver.Tick();
             pace.jumps < 2 && driver.Tick() - t0 < 60000 && BattleInfo.state == BoutState::Fighting;) {
            const FighterState state = MoleFighterInfo.state;
            Pass();
            if (state != FighterState::Jump && MoleFighterInfo.state == FighterState::Jump) ++pace.jumps;
            if (state == FighterState::Jump && MoleFighterInfo.state == FighterState::Jump) {
                flown += std::hypot(MoleFighterInfo.pos[0] - last[0], MoleFighterInfo.pos[2] - last[1]);
                flying += stepMs;
            }
            last[0] = MoleFighterInfo.pos[0];
            last[1] = MoleFighterInfo.pos[2];
        }
        pace.jumpSpeed = flying > 0 ? flown / (flying / 1000.0) : 0.0;
        Tap(key::X.vk);
        EXPECT_EQ(GameInfo.gameMode, GameMode::Menus);
        return pace;
    }

private:
    double carry_ = 0;
};

TEST_F(FightFramePace, FightInputMovesAlikeAtTwentySixtyAndTwoHundredFramesASecondUpToTheBandFactors) {
    // The span the fights scale by is the time of the last eleven frames:
    // 550, 187 and 55 ms at these rates, each in another band of the game's
    // constants, so motion that the design gives a band factor differs by
    // exactly that factor; everything else must match.
    const uint32_t steps[3] = {50, 17, 5};
    FightPace pace[3];
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "one frame every " << steps[i] << " ms");
        pace[i] = Play(steps[i]);
        const FightPace& p = pace[i];
        std::printf(
            "[ pace %2u ms ] mole walk %.3f/s, heading %.1f deg/s, mole turn %.1f deg/s, arm %.2f/s, "
            "punch down %.0f ms, jump %.3f/s (%d jumps)\n",
            steps[i], p.moleWalk, p.headingTurn, p.moleTurn, p.armStretch, p.swingDownMs, p.jumpSpeed, p.jumps);
        EXPECT_GT(p.moleWalk, 0.0);
        EXPECT_GT(p.headingTurn, 0.0);
        EXPECT_GT(p.moleTurn, 0.0);
        EXPECT_GT(p.armStretch, 0.0);
        EXPECT_EQ(p.jumps, 2);
    }
    const FightPace& ref = pace[1];
    // The second player's walk is scaled by the span alone.
    for (int i : {0, 2}) EXPECT_NEAR(pace[i].moleWalk, ref.moleWalk, 0.05 * ref.moleWalk) << steps[i] << " ms";
    // The band rule, per second (11000 x the band's constant, since a
    // second of frames adds up to eleven seconds of span):
    // - the mouse turn takes the small factor for the 1 or 2 counts a frame
    //   gets at 200 frames a second and the large one otherwise:
    //   0.02 (span up to 100), 0.035 (167..200), 0.015 (above 300);
    EXPECT_NEAR(pace[2].headingTurn / ref.headingTurn, 0.02 / 0.035, 0.05);
    EXPECT_NEAR(pace[0].headingTurn / ref.headingTurn, 0.015 / 0.035, 0.05);
    // - the mole's turn: its step is tripled below a span of 60 and cut to
    //   0.7 from 100 on;
    EXPECT_NEAR(pace[2].moleTurn / ref.moleTurn, 3.0 / 0.7, 0.25);
    EXPECT_NEAR(pace[0].moleTurn / ref.moleTurn, 1.0, 0.05);
    // - the arm: the versus stretch (0.0001 small up to 150, 0.0001 large
    //   151..250, 0.00005 large above 250) plus the common one (0.001,
    //   0.0004, 0.00035);
    EXPECT_NEAR(pace[2].armStretch / ref.armStretch, (0.0001 + 0.001) / (0.0001 + 0.0004), 0.1);
    EXPECT_NEAR(pace[0].armStretch / ref.armStretch, (0.00005 + 0.00035) / (0.0001 + 0.0004), 0.05);
    // - the punch falls at half speed from a span of 250 on (times land on
    //   frame boundaries: one frame of either rate);
    EXPECT_NEAR(pace[2].swingDownMs, ref.swingDownMs, steps[1] + steps[2]);
    EXPECT_NEAR(pace[0].swingDownMs, 2 * ref.swingDownMs, 2 * (steps[0] + steps[1]));
    // - the computer fighter's jump attack moves by the band factor (1 up to
    //   130, 0.9 above, 0.7 above 200) and by its lift (0.004 below 60,
    //   0.002 below 100, else 0.001), which enters the length its direction
    //   is normalised by: its speed follows the frame rate, by how much
    //   depends on where it aims.
    EXPECT_LT(pace[0].jumpSpeed, ref.jumpSpeed);
    EXPECT_GT(pace[2].jumpSpeed, ref.jumpSpeed);
}

TEST_F(FightGames, AFightLeftDuringItsEndWaitDoesNotShortenTheNextOnesWait) {
    driver.SetStep(30);
    StartFromIntro(1);
    PlayUntilBetScreen(300000);
    Tap(key::Down.vk);
    Tap(key::Down.vk);
    driver.SetStep(kFrameMs);
    Tap(key::Return.vk);
    ASSERT_EQ(LevelInfo.battlePhase, BattlePhase::Fighting);
    const uint32_t start = driver.Tick();
    while (BattleInfo.state == BoutState::Fighting && driver.Tick() - start < 240000) {
        BoxStep();
        Pass();
    }
    ASSERT_EQ(BattleInfo.state, BoutState::PlayerWon) << "the player won the battle";
    // Back to the intro during the five-second end wait, as soon as the
    // helper's cheering lets the X key act.
    ReleaseAll();
    const uint32_t won = driver.Tick();
    while (HelperInfo.state != HelperState::Idle && driver.Tick() - won < 4500) Pass();
    ASSERT_EQ(HelperInfo.state, HelperState::Idle);
    ASSERT_EQ(LevelInfo.battlePhase, BattlePhase::Fighting);
    Tap(key::X.vk);
    ASSERT_EQ(GameInfo.gameMode, GameMode::Menus);

    // The next fight, a ladder game: after its first bout won, the next bout
    // waits its full five seconds.
    StartFromIntro(3);
    const uint32_t ladder = driver.Tick();
    while (BattleInfo.state == BoutState::Fighting && driver.Tick() - ladder < 240000) {
        BoxStep();
        Pass();
    }
    ASSERT_EQ(BattleInfo.state, BoutState::PlayerWon) << "the player won the first bout";
    ReleaseAll();
    const uint32_t boutWon = driver.Tick();
    while (BattleInfo.state == BoutState::PlayerWon && driver.Tick() - boutWon < 8000) TimerPass(boutWon, 5000);
    EXPECT_EQ(BattleInfo.state, BoutState::Fighting);
    EXPECT_GT(driver.Tick() - boutWon, 5000u);
}

TEST_F(FightGames, APauseInTheBoutEndWaitStopsTheWaitAndTheFight) {
    StartFromIntro(3);
    const uint32_t start = driver.Tick();
    while (BattleInfo.state == BoutState::Fighting && driver.Tick() - start < 240000) {
        BoxStep();
        Pass();
    }
    ASSERT_EQ(BattleInfo.state, BoutState::PlayerWon) << "the player won the first bout";
    ReleaseAll();
    const uint32_t wonGame = GetTickCount();
    const uint32_t wonReal = driver.Tick();
    RunFor(2000);  // the five-second wait is under way

    play::Driver::KeyDownMessage('P');
    play::Driver::KeyUpMessage('P');
    Pass();  // shown as the paused picture
    ASSERT_TRUE(GamePaused());
    const uint32_t pausedAt = GetTickCount();
    const Vec3 molePos = MoleFighterInfo.pos;
    const float moleBlend = MoleFighterInfo.poseBlend;
    const Vec3 arena = Fight().arenaPos;
    RunFor(10000);
    EXPECT_TRUE(Shown("Paused"));
    EXPECT_EQ(GetTickCount(), pausedAt);
    EXPECT_EQ(BattleInfo.state, BoutState::PlayerWon) << "the wait did not end while paused";
    EXPECT_EQ(MoleFighterInfo.pos, molePos);
    EXPECT_EQ(MoleFighterInfo.poseBlend, moleBlend);
    EXPECT_EQ(Fight().arenaPos, arena);
    play::Driver::KeyDownMessage('P');
    play::Driver::KeyUpMessage('P');

    EXPECT_EQ(BattleInfo.state, BoutState::PlayerWon);
    while (BattleInfo.state == BoutState::PlayerWon && driver.Tick() - wonReal < 30000) Pass();
    EXPECT_EQ(BattleInfo.state, BoutState::Fighting) << "the next bout began";
    const uint32_t gameWait = GetTickCount() - wonGame;
    EXPECT_GT(gameWait, 5000u);
    EXPECT_LT(gameWait, 5000u + 10 * driver.Step()) << "the wait counted only the game's time";
    EXPECT_GT(driver.Tick() - wonReal, 15000u) << "while the real time ran on through the pause";
}

TEST_F(FightGames, TheFirstFrameOfANewFightDoesNotScoreFromTheLastFightsPicture) {
    // A ladder game left when its last picture has the fist on the mole's
    // head top in mid-swing, the fighter not guarding.
    StartFromIntro(3);
    const uint32_t start = driver.Tick();
    bool left = false;
    while (!left && driver.Tick() - start < 120000) {
        BoxStep();
        // The next picture's fist, as the swing will draw it.
        float fist[3];
        PredictFist(hammerAngle, armStretch, fist);
        float dx = std::fabs(fist[0] - moleHead[0]);
        const float d = dx + std::fabs(fist[1] - moleHead[1]) + std::fabs(fist[2] - moleHead[2]);
        const FighterState s = MoleFighterInfo.state;
        const bool guarding = s == FighterState::GuardLeft || s == FighterState::GuardLeftRelease ||
                              s == FighterState::GuardRight || s == FighterState::GuardRightRelease;
        if (swingState == SwingState::Down && d < 0.45f && dx < 0.2f && !guarding && s != FighterState::JumpAim &&
            s != FighterState::Jump && MoleFighterRecord::ThinkShared.swingLatch == 0 &&
            HelperInfo.state == HelperState::Idle && BattleInfo.state == BoutState::Fighting) {
            ReleaseAll();
            play::Driver::KeyDownMessage(key::X.vk);
            left = true;
        }
        Pass();
        if (left) play::Driver::KeyUpMessage(key::X.vk);
    }
    ASSERT_TRUE(left);
    ASSERT_EQ(GameInfo.gameMode, GameMode::Menus);
    float dx = 0.0f;
    ASSERT_LT(PunchDistance(dx), 0.6f) << "the last picture's fist is on the head top";
    ASSERT_LT(dx, 0.25f);
    ASSERT_EQ(MoleFighterRecord::ThinkShared.swingLatch, 0) << "the fighter saw that swing start";

    // A Mole Battle, started with the left button held so the swing is going
    // forward in its first frame.
    driver.SetStep(30);
    StartFromIntro(1);
    PlayUntilBetScreen(300000);
    Tap(key::Down.vk);
    Tap(key::Down.vk);
    driver.SetStep(kFrameMs);
    play::Driver::MouseButton(0, true);
    for (int i = 0; i < 100 && swingState != SwingState::Down; ++i) Pass();
    ASSERT_EQ(swingState, SwingState::Down);
    ASSERT_LT(PunchDistance(dx), 0.6f) << "no fight has drawn since";
    play::Driver::KeyDownMessage(key::Return.vk);
    Pass();
    play::Driver::KeyUpMessage(key::Return.vk);
    ASSERT_EQ(LevelInfo.battlePhase, BattlePhase::Fighting);
    const FighterState s = MoleFighterInfo.state;
    ASSERT_TRUE(s != FighterState::GuardLeft && s != FighterState::GuardRight) << "the fighter does not guard";
    EXPECT_EQ(BattleInfo.hits2, 0);
}

struct GameOverCase {
    const char* name;
    int32_t stored;    // highScores[3] in the data file before the game (0: no file)
    int32_t expected;  // after it
    bool recordShown;
};

void PrintTo(const GameOverCase& c, std::ostream* os) {
    *os << c.name << " (stored record " << c.stored << ", afterwards " << c.expected
        << (c.recordShown ? ", record shown)" : ", no record shown)");
}

class VersusGameOver : public BattleFixture, public ::testing::WithParamInterface<GameOverCase> {};

TEST_P(VersusGameOver, MoleWinsTheFirstBoutPointsShowTenSecondsThenSavedAndBackToIntro) {
    const GameOverCase& c = GetParam();
    if (c.stored != 0) StartWithDataFile({0, 0, 0, c.stored, 0, 0});
    const int32_t before = c.stored != 0 ? c.stored : -1;
    // The player does nothing; the mole wins the bout.
    driver.SetStep(50);
    StartFromIntro(3);
    const uint32_t start = driver.Tick();
    while (BattleInfo.state == BoutState::Fighting && driver.Tick() - start < 120000) Pass();
    ASSERT_EQ(BattleInfo.state, BoutState::MoleWon);
    Pass();
    ASSERT_EQ(bgotgameovertime, 1);
    EXPECT_EQ(GameInfo.gamePoints, 100) << "level 1 x 100";
    EXPECT_STREQ(versusPointsText, "00100");
    Pass();
    EXPECT_TRUE(Shown("Your Points "));
    EXPECT_TRUE(Shown("Mole Wins"));
    EXPECT_EQ(Shown("You Got Highest Score! "), c.recordShown);
    const uint32_t mark = GameInfo.markTick;
    while (GameInfo.gameMode == GameMode::VersusOnePlayer && driver.Tick() - mark < 12000) {
        TimerPass(mark, 10000);
        if (GameInfo.gameMode == GameMode::VersusOnePlayer) {
            ASSERT_EQ(StoredScore(3), before) << "nothing saved before the end";
        }
    }
    EXPECT_EQ(GameInfo.gameMode, GameMode::Menus) << "back at the intro";
    EXPECT_GT(driver.Tick() - mark, 10000u);
    EXPECT_EQ(bgotgameovertime, 0);
    EXPECT_EQ(GameInfo.gamePoints, 0);
    EXPECT_EQ(GameInfo.highScores[3], c.expected);
    EXPECT_EQ(StoredScore(3), c.expected) << "written also when no record was set";
}

INSTANTIATE_TEST_SUITE_P(Scores, VersusGameOver,
                         ::testing::Values(GameOverCase{"NewRecord", 0, 100, true},
                                           GameOverCase{"RecordStays", 150, 150, false},
                                           GameOverCase{"EqualIsNoRecord", 100, 100, false}),
                         cases::ByName());

struct WinCountCase {
    const char* name;
    bool humanWins;
};

void PrintTo(const WinCountCase& c, std::ostream* os) {
    *os << c.name << (c.humanWins ? " (the human wins)" : " (the mole wins)");
}

class TwoPlayerEnd : public BattleFixture, public ::testing::WithParamInterface<WinCountCase> {};

TEST_P(TwoPlayerEnd, WinnerCountsExactlyOneAndTheGameReturnsToTheIntro) {
    const WinCountCase& c = GetParam();
    StartWithDataFile({0, 0, 0, 0, 3, 7});
    StartFromIntro(4);
    Pass();
    EXPECT_EQ(nearView, 1) << "the overview lasts one frame";
    // The human punches while the mole's player stands still, or the mole's
    // player jumps at the idle human's face (H) every two seconds.
    boxer.defend = false;
    const uint32_t start = driver.Tick();
    int frames = 0;
    while (BattleInfo.state == BoutState::Fighting && driver.Tick() - start < 120000) {
        if (c.humanWins) {
            BoxStep();
        } else if (frames % 100 == 0) {
            play::Driver::KeyDownMessage(key::H.vk);
        } else if (frames % 100 == 3) {
            play::Driver::KeyUpMessage(key::H.vk);
        }
        Pass();
        ++frames;
    }
    ASSERT_EQ(BattleInfo.state, c.humanWins ? BoutState::PlayerWon : BoutState::MoleWon);
    ReleaseAll();
    const uint32_t end = driver.Tick();
    bool countsShown = false;
    while (GameInfo.gameMode == GameMode::VersusTwoPlayers && driver.Tick() - end < 8000) {
        TimerPass(end, 5000);
        countsShown = countsShown || (Shown("human win: ") && Shown("mole win:  "));
        ASSERT_EQ(GameInfo.highScores[4], c.humanWins ? 4 : 3);
        ASSERT_EQ(GameInfo.highScores[5], c.humanWins ? 7 : 8);
    }
    EXPECT_EQ(GameInfo.gameMode, GameMode::Menus) << "back at the intro";
    EXPECT_GT(driver.Tick() - end, 5000u);
    EXPECT_TRUE(countsShown);
    EXPECT_STREQ(highScoreTexts[c.humanWins ? 4 : 5].data(), c.humanWins ? "00004" : "00008");
    EXPECT_EQ(StoredScore(4), 3) << "win counts are not saved";
    EXPECT_EQ(StoredScore(5), 7);
}

INSTANTIATE_TEST_SUITE_P(Sides, TwoPlayerEnd,
                         ::testing::Values(WinCountCase{"Human", true}, WinCountCase{"Mole", false}), cases::ByName());

struct BattleCase {
    const char* name;
    bool playerWins;
};

void PrintTo(const BattleCase& c, std::ostream* os) {
    *os << c.name << (c.playerWins ? " (the player wins)" : " (the mole wins)");
}

class GardenBattle : public BattleFixture, public ::testing::WithParamInterface<BattleCase> {};

TEST_P(GardenBattle, AMarkedMoleLeadsToABetAFightAndBackToTheSameLevelWithTheMoneyPaid) {
    const BattleCase& c = GetParam();
    driver.SetStep(30);
    StartFromIntro(1);
    PlayUntilBetScreen(300000);
    const uint32_t level = GameInfo.level;
    const int stage = LevelInfo.stageType;
    const int activity = MoleActivity;
    const int grade = Garden().hitGrade;

    // The bet screen offers what the limit and the money allow; the player
    // bets one less and picks the fight row.
    const int offered = BattleInfo.bet;
    EXPECT_EQ(offered, std::min(LevelInfo.betLimit, PlayerInfo.money));
    Tap(key::Left.vk);
    const int bet = BattleInfo.bet;
    EXPECT_EQ(bet, std::max(1, offered - 1));
    Tap(key::Down.vk);
    Tap(key::Down.vk);
    ASSERT_EQ(betCursor, 2);
    ASSERT_EQ(LevelInfo.battlePhase, BattlePhase::Betting);
    const int money = PlayerInfo.money;
    const int multiplier = LevelInfo.betMultiplier;

    driver.SetStep(kFrameMs);
    play::Driver::KeyDownMessage(key::Return.vk);
    Pass();  // the battle's first frame
    play::Driver::KeyUpMessage(key::Return.vk);
    ASSERT_EQ(LevelInfo.battlePhase, BattlePhase::Fighting);
    ASSERT_EQ(grade, 6) << "the marked mole was hit at the centre of its hole";
    EXPECT_TRUE(Shown("Nice Hit!")) << "the level's centre hit is still praised";

    // The fight; the level waits meanwhile, its moles popping on unseen.
    boxer.eager = true;
    const uint32_t start = driver.Tick();
    int pops = 0;
    MoleState lastMole = MoleInfoMultiPos1.state;
    uint32_t spanSincePoint = 0;
    uint32_t shortestGap = UINT32_MAX;
    int ignored = 0;  // punches on the head top that the point's latch let pass
    while (BattleInfo.state == BoutState::Fighting && driver.Tick() - start < 240000) {
        if (c.playerWins)
            BoxStep();
        else
            ReleaseAll();
        const bool due = PunchDue();
        const int points = BattleInfo.hits2;
        Pass();
        ASSERT_EQ(MoleActivity, activity) << "the level's activity stands still";
        pops += lastMole == MoleState::Idle && MoleInfoMultiPos1.state == MoleState::Rising ? 1 : 0;
        lastMole = MoleInfoMultiPos1.state;
        const FighterState s = MoleFighterInfo.state;
        if (BattleInfo.hits2 != points) {
            if (points > 0) shortestGap = std::min(shortestGap, spanSincePoint);
            spanSincePoint = 0;
        } else if (due && points > 0 && s != FighterState::GuardLeft && s != FighterState::GuardRight) {
            ++ignored;
        }
        spanSincePoint += FrameSpanMs;
    }
    ASSERT_EQ(BattleInfo.state, c.playerWins ? BoutState::PlayerWon : BoutState::MoleWon);
    EXPECT_GT(pops, 0) << "the level's moles kept popping";
    if (c.playerWins) {
        EXPECT_GT(shortestGap, 50000u) << "one point per 50000 frame-span units";
        EXPECT_GT(ignored, 0) << "punches landed while a point's latch was on";
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // Paid in the next frame, once; five seconds later the level goes on.
    ReleaseAll();
    Pass();
    const int paid = c.playerWins ? money + multiplier * bet : money - bet;
    EXPECT_EQ(PlayerInfo.money, paid);
    EXPECT_TRUE(Shown(c.playerWins ? "Human-being Wins" : "Mole Wins"));
    const uint32_t paidAt = driver.Tick();
    while (LevelInfo.battlePhase == BattlePhase::Fighting && driver.Tick() - paidAt < 8000) {
        TimerPass(paidAt, 5000);
        ASSERT_EQ(PlayerInfo.money, paid) << "paid once";
    }
    EXPECT_EQ(LevelInfo.battlePhase, BattlePhase::None);
    EXPECT_GT(driver.Tick() - paidAt, 5000u);
    EXPECT_LE(driver.Tick() - paidAt, 5000u + 3 * kFrameMs);
    EXPECT_EQ(GameInfo.level, level);
    EXPECT_EQ(LevelInfo.stageType, stage);
    EXPECT_EQ(MoleActivity, activity);
    char text[12];
    std::snprintf(text, sizeof text, "%03u", level);
    EXPECT_STREQ(levelText, text);
    Pass();
    EXPECT_EQ(GameInfo.gameMode, GameMode::WhackWithBattle);
    EXPECT_TRUE(Shown("Mole Activity:")) << "the garden is back";
}

INSTANTIATE_TEST_SUITE_P(Outcomes, GardenBattle, ::testing::Values(BattleCase{"Won", true}, BattleCase{"Lost", false}),
                         cases::ByName());

}  // namespace
