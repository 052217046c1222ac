// Garden rules as a player meets them in whole games: every hit's points come
// off Mole Activity and no hit is taken for a miss, the shop's buttons can be reached on foot, and nothing of
// one game or level is left to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/mainloop.h"
#include "game/bases.h"
#include "render/scene_helpers.h"
#include "support/garden_player.h"
#include "support/whole_game.h"

namespace {

class GardenRules : public WholeGame {
protected:
    // At about 60 frames a second.
    static constexpr uint32_t kStepMs = 16;

    void StartGarden(int type, unsigned seed) {
        std::srand(seed);
        StartFromIntro(type);
        driver_.SetStep(kStepMs);
    }
    // Frames until the overview at the start of a game is over.
    void PassOverview() {
        for (int i = 0; i < 2000 && chanceLevel == 4; ++i) driver_.Pass();
    }

    // On the bet screen: down to its last row and Enter, back to the garden
    // (Enter's pass is run, the key let go later).
    void SkipTheBattle() {
        player_.LetGoOfEverything();
        driver_.Pass();
        for (int i = 0; i < 3; ++i) player_.Tap(key::Down);
        player_.Hold(key::Return, true);
        driver_.Pass();
        player_.Hold(key::Return, false);
    }

    play::GardenPlayer player_{driver_};
};

// What a level of scripted play scored and took off the activity.
struct LevelAccount {
    int startActivity = 0;
    int points = 0;         // points of the hits while the level was in play
    int lastHitPoints = 0;  // those of the final hit
    int lowered = 0;        // the activity's drops, summed
    int raised = 0;         // its regrowth, summed
    int hits = 0;
};

TEST_F(GardenRules, EveryHitsPointsComeOffMoleActivityOnce) {
    StartGarden(2, 5);
    PassOverview();
    // The first three levels: one mole, then two.
    std::vector<LevelAccount> levels;
    uint32_t level = 0;
    int lastScore = hitScore;
    int lastActivity = 0;
    float lastHealth = PlayerInfo.health;
    SwingState lastSwing = swingState;
    bool swingHit = false;
    int hitsChargedAsMisses = 0;
    for (int frames = 0; frames < 60000 && GameInfo.level <= 3; ++frames) {
        ASSERT_EQ(player_.Frame(), PassResult::Continue);
        ASSERT_EQ(GameInfo.gameMode, GameMode::WhackNoBattle);
        if (GameInfo.level != level && playerState == PlayerState::Playing) {
            level = GameInfo.level;
            levels.emplace_back();
            levels.back().startActivity = lastActivity = MoleActivity;
            lastScore = hitScore;
        }
        // A swing that hit is not charged as a miss.
        if (swingState == SwingState::Down && lastSwing != SwingState::Down) swingHit = false;
        if (hitScore > lastScore) swingHit = true;
        if (swingHit && PlayerInfo.health < lastHealth - 0.005f) ++hitsChargedAsMisses;
        lastHealth = PlayerInfo.health;
        lastSwing = swingState;
        if (levels.empty() || lastActivity == 0) continue;
        LevelAccount& acc = levels.back();
        if (hitScore > lastScore) {
            acc.points += hitScore - lastScore;
            acc.lastHitPoints = hitScore - lastScore;
            ++acc.hits;
        }
        if (MoleActivity < lastActivity) acc.lowered += lastActivity - MoleActivity;
        if (MoleActivity > lastActivity) acc.raised += MoleActivity - lastActivity;
        lastScore = hitScore;
        lastActivity = MoleActivity;
    }
    player_.LetGoOfEverything();
    EXPECT_EQ(hitsChargedAsMisses, 0);
    ASSERT_EQ(levels.size(), 4u) << "three levels won and the fourth begun";
    levels.pop_back();
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelAccount& acc = levels[i];
        SCOPED_TRACE(testing::Message() << "level " << i + 1 << ": " << acc.hits << " hits worth " << acc.points
                                        << " points lowered the activity of " << acc.startActivity << " (+"
                                        << acc.raised << " regrown) by " << acc.lowered);
        RecordProperty("level" + std::to_string(i + 1),
                       std::to_string(acc.hits) + " hits, " + std::to_string(acc.points) + " points, lowered " +
                           std::to_string(acc.lowered));
        // The activity fell from its start (and any regrowth) to nothing by
        // exactly the hits' points; only the final hit's may go past zero.
        EXPECT_EQ(acc.lowered, acc.startActivity + acc.raised);
        EXPECT_GE(acc.points, acc.lowered);
        EXPECT_LT(acc.points - acc.lowered, acc.lastHitPoints);
    }
}

// The shop at 60 frames a second: after a level's earnings and a few
// swings at nothing (a miss costs health, and food is refused at full
// health), the player turns round, walks up to the counter, slides along it
// and buys each item in turn, and presses "Not Available" for nothing.
TEST_F(GardenRules, TheShopSellsEachItemToAPlayerOnFoot) {
    StartGarden(2, 5);
    PassOverview();
    for (int i = 0; i < 20000 && GameInfo.level < 2; ++i) ASSERT_EQ(player_.Frame(), PassResult::Continue);
    for (int i = 0; i < 2000 && playerState != PlayerState::Playing; ++i) driver_.Pass();
    ASSERT_EQ(GameInfo.level, 2u);
    ASSERT_GE(PlayerInfo.money, 47) << "enough for a bomb, anti-static power and food";
    // Swings at nothing, straight after the level starts and before any mole
    // is up.
    for (int swing = 0; swing < 4; ++swing) {
        play::Driver::MouseButton(0, true);
        for (int i = 0; i < 3; ++i) driver_.Pass();
        play::Driver::MouseButton(0, false);
        for (int i = 0; i < 100 && swingState != SwingState::Rest; ++i) driver_.Pass();
    }
    ASSERT_LT(PlayerInfo.health, 1.0f);

    struct Purchase {
        int button;
        const char* item;
        int price;
        float PlayerInfoRecord::*gauge;
    };
    const Purchase purchases[] = {{0, "Mole Bomb", 20, &PlayerInfoRecord::bombStock},
                                  {1, "Not Available", 0, nullptr},
                                  {2, "Anti-static Power", 20, &PlayerInfoRecord::antiStatic},
                                  {3, "Food Supply", 7, &PlayerInfoRecord::health}};
    for (const Purchase& p : purchases) {
        SCOPED_TRACE(p.item);
        const int money = PlayerInfo.money;
        const float gauge = p.gauge ? PlayerInfo.*p.gauge : 0.0f;
        bool clicked = false;
        for (int i = 0; i < 3000 && !clicked; ++i) clicked = player_.ShopFrame(p.button);
        ASSERT_TRUE(clicked) << "button " << p.button << " never lit; at x " << scenetest::Garden().playerPos[0]
                             << " facing " << playerHeading;
        // The button goes down and comes back up; the sale is made then.
        for (int i = 0; i < 10 && ShopInfo.state == ShopState::Idle; ++i) driver_.Pass();
        ASSERT_NE(ShopInfo.state, ShopState::Idle) << "the click pressed the button";
        for (int i = 0; i < 300 && ShopInfo.state != ShopState::Idle; ++i) driver_.Pass();
        driver_.Pass();
        EXPECT_EQ(PlayerInfo.money, money - p.price);
        if (p.gauge) {
            EXPECT_GT(PlayerInfo.*p.gauge, gauge);
        }
    }
    player_.LetGoOfEverything();

    // Both bombs thrown from where the player stands. Space while the first
    // one's blast lasts takes no bomb; each blast takes a third of the
    // activity.
    ASSERT_NEAR(PlayerInfo.bombStock, 0.2f, 1e-4f);
    for (int bomb = 0; bomb < 2; ++bomb) {
        SCOPED_TRACE(testing::Message() << "bomb " << bomb + 1);
        player_.Tap(key::Space);
        for (int i = 0; i < 600 && BombInfo.state != BombState::Blast; ++i) driver_.Pass();
        ASSERT_EQ(BombInfo.state, BombState::Blast);
        const int before = MoleActivity;
        driver_.Pass();
        EXPECT_EQ(MoleActivity, before - before / 3);
        const float stock = PlayerInfo.bombStock;
        player_.Tap(key::Space);
        EXPECT_FLOAT_EQ(PlayerInfo.bombStock, stock) << "Space during the blast";
        EXPECT_EQ(BombInfo.state, BombState::Blast);
        for (int i = 0; i < 600 && BombInfo.state == BombState::Blast; ++i) driver_.Pass();
        EXPECT_EQ(BombInfo.state, BombState::Ready);
    }
    EXPECT_LT(PlayerInfo.bombStock, 0.05f);
}

// X while a bomb is in the air: the next game opens without a blast.
TEST_F(GardenRules, ABombInTheAirIsGoneWithTheGameLeft) {
    StartGarden(2, 5);
    PassOverview();
    player_.Tap(key::Space);
    ASSERT_TRUE(BombInfo.InFlight());
    player_.Tap(key::X);
    for (int i = 0; i < 200 && GameInfo.gameMode != GameMode::Menus; ++i) driver_.Pass();
    ASSERT_EQ(GameInfo.gameMode, GameMode::Menus);
    driver_.RunFor(1000);
    StartFromIntro(2);
    EXPECT_EQ(MoleActivity, 100);
    bool blast = false;
    int lowest = MoleActivity;
    for (int i = 0; i < 400; ++i) {
        driver_.Pass();
        blast = blast || BombInfo.state == BombState::Blast;
        lowest = std::min(lowest, MoleActivity);
    }
    EXPECT_FALSE(blast);
    EXPECT_EQ(lowest, 100) << "only regrowth while nobody hits";
}

// "Vivi Zidar & Battle": the marked mole's hit comes off Mole Activity before
// the bet screen shows; a battle skipped there leaves no mole sparking, so
// the hum is silent until an electric mole pops again.
TEST_F(GardenRules, TheBattleMolesHitCountsAndNoHumOutlivesTheBattle) {
    StartGarden(1, 2);
    PassOverview();
    int battles = 0, electricBattles = 0;
    int lastScore = hitScore, lastActivity = MoleActivity;
    for (int frames = 0; frames < 60000 && (battles < 3 || electricBattles < 1); ++frames) {
        ASSERT_EQ(player_.Frame(), PassResult::Continue);
        ASSERT_EQ(GameInfo.gameMode, GameMode::WhackWithBattle) << "the scripted player lost the game";
        if (LevelInfo.battlePhase == BattlePhase::Betting) {
            ++battles;
            SCOPED_TRACE(testing::Message() << "battle " << battles << " at level " << GameInfo.level);
            const int points = hitScore - lastScore;
            ASSERT_GT(points, 0) << "the battle came with a hit";
            EXPECT_EQ(MoleActivity, std::max(0, lastActivity - points));
            const bool sparking = electricMole[0] != 0 || electricMole[1] != 0;
            SkipTheBattle();
            ASSERT_EQ(LevelInfo.battlePhase, BattlePhase::None);
            // Until a mole pops again, every mole is in its hole.
            int quiet = 0;
            for (; quiet < 30 && WhackMole(0).state == MoleState::Idle && WhackMole(1).state == MoleState::Idle;
                 ++quiet) {
                EXPECT_FALSE(IsSlotPlaying(11) || IsSlotPlaying(12)) << "a hum with every mole in its hole";
                driver_.Pass();
            }
            if (sparking && quiet > 0 && MoleActivity > 0) ++electricBattles;
        }
        lastScore = hitScore;
        lastActivity = MoleActivity;
    }
    player_.LetGoOfEverything();
    RecordProperty("level", static_cast<int>(GameInfo.level));
    EXPECT_GE(battles, 3);
    EXPECT_GE(electricBattles, 1) << "no battle came while a mole sparked";
}

// A battle game left with X while the marked mole is up: the next game of
// "Vivi Zidar (no battle)" still gives the second mole its dollar sign.
TEST_F(GardenRules, TheSecondMolesDollarSignAfterABattleGameLeftWithTheMarkUp) {
    StartGarden(1, 2);
    PassOverview();
    for (int i = 0; i < 20000 && !(battleMark == 1 && WhackMole(1).state == MoleState::Rising &&
                                   playerState == PlayerState::Playing && HelperInfo.state == HelperState::Idle);
         ++i) {
        // The scripted player keeps away from the marked mole.
        if (battleMark == 1) play::Driver::MouseButton(0, false);
        ASSERT_EQ(battleMark == 1 ? driver_.Pass() : player_.Frame(), PassResult::Continue);
        ASSERT_EQ(LevelInfo.battlePhase, BattlePhase::None);
    }
    ASSERT_EQ(battleMark, 1) << "no marked mole came up";
    player_.LetGoOfEverything();
    player_.Tap(key::X);
    for (int i = 0; i < 200 && GameInfo.gameMode != GameMode::Menus; ++i) driver_.Pass();
    ASSERT_EQ(GameInfo.gameMode, GameMode::Menus);
    driver_.RunFor(500);

    StartFromIntro(2);
    PassOverview();
    bool dollarSign = false;
    for (int i = 0; i < 30000 && !dollarSign && GameInfo.level <= 4; ++i) {
        ASSERT_EQ(player_.Frame(), PassResult::Continue);
        dollarSign = MedalInfo2.state == MedalState::Shown;
    }
    player_.LetGoOfEverything();
    EXPECT_TRUE(dollarSign) << "up to level " << GameInfo.level;
}

// A shock without anti-static power lasts its fifteen seconds, also the
// first one of a game after the last was left with X while shocked. A shock
// shows as the health it takes.
TEST_F(GardenRules, EveryShockWithoutAntiStaticLastsItsTime) {
    StartGarden(2, 5);
    player_.avoidSparks = false;
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE(testing::Message() << "game " << game + 1);
        PassOverview();
        // Play until a shock without anti-static power (the game's one pack
        // cures the first shock).
        bool shock = false;
        uint32_t start = 0;
        for (int i = 0; i < 30000 && !shock; ++i) {
            const float health = PlayerInfo.health;
            const bool without = PlayerInfo.antiStatic == 0.0f;
            start = driver_.Tick() + driver_.Step();
            ASSERT_EQ(player_.Frame(), PassResult::Continue);
            shock = without && PlayerInfo.health < health - 0.3f;
        }
        ASSERT_TRUE(shock) << "at level " << GameInfo.level;
        if (game == 0) {
            // Left while shocked: X until the game takes it (not while the
            // helper cheers).
            player_.LetGoOfEverything();
            for (int tries = 0; tries < 100 && playerState == PlayerState::Shocked &&
                                LevelInfo.loadingStep != LoadingStep::BackToIntro;
                 ++tries) {
                play::Driver::KeyDownMessage(key::X.vk);
                play::Driver::KeyUpMessage(key::X.vk);
                if (LevelInfo.loadingStep != LoadingStep::BackToIntro) driver_.RunFor(200);
            }
            ASSERT_EQ(LevelInfo.loadingStep, LoadingStep::BackToIntro);
            ASSERT_EQ(playerState, PlayerState::Shocked);
            for (int i = 0; i < 200 && GameInfo.gameMode != GameMode::Menus; ++i) driver_.Pass();
            ASSERT_EQ(GameInfo.gameMode, GameMode::Menus);
            driver_.RunFor(500);
            StartFromIntro(2);
            continue;
        }
        player_.LetGoOfEverything();
        for (int i = 0; i < 2000 && playerState == PlayerState::Shocked; ++i) driver_.Pass();
        EXPECT_EQ(playerState, PlayerState::Playing);
        EXPECT_NEAR(static_cast<double>(driver_.Tick() - start), 15000.0, 100.0) << "the shock's length";
    }
    player_.LetGoOfEverything();
}

// The second lap's triangle base without its turn (levels 35 and 36, after
// the turning one of levels 17 and 18): its holes are where the base is
// drawn, unturned.
TEST_F(GardenRules, TheTriangleBaseOfTheSecondLapKeepsItsMolesOnIt) {
    // Seed 6: the scripted player lives to level 37.
    StartGarden(2, 6);
    driver_.SetStep(20);  // 50 frames a second: a shorter test, the same game
    PassOverview();
    float turnedBy = 0.0f;  // the turning layout's angle when it ended
    int framesChecked = 0;
    for (int i = 0; i < 120000 && GameInfo.level <= 36; ++i) {
        ASSERT_EQ(player_.Frame(), PassResult::Continue);
        ASSERT_EQ(GameInfo.gameMode, GameMode::WhackNoBattle)
            << "the scripted player lost the game at level " << GameInfo.level << ": health " << PlayerInfo.health
            << ", tulips eaten " << MoleInfoEating.tulipsEaten;
        if (LevelInfo.stageType == 7 && GameInfo.level < 35) turnedBy = BaseThreeHoleInfo2.angle;
        if (GameInfo.level >= 35 && LevelInfo.stageType == 6 && playerState == PlayerState::Playing) {
            for (int hole = 2; hole <= 4; ++hole)
                ASSERT_FLOAT_EQ(BaseFrameFor(6, hole).angle, 0.0f) << "level " << GameInfo.level << ", hole " << hole;
            ++framesChecked;
        }
    }
    player_.LetGoOfEverything();
    EXPECT_GT(GameInfo.level, 36u);
    EXPECT_NE(turnedBy, 0.0f) << "the turning base turned";
    EXPECT_GT(framesChecked, 1000);
}

}  // namespace
