// A rule met only in rare play, reached by a scripted player from the intro
// through the main loop's passes with only the clock, the keys, the mouse
// and the rand seed moved: a bet screen with no money at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/mainloop.h"
#include "game/fighter.h"
#include "game/items.h"
#include "game/progress.h"
#include "scenes/battle_fixture.h"
#include "support/garden_player.h"

namespace {

class RareGardenPlay : public BattleFixture {
protected:
    static constexpr uint32_t kStepMs = 16;  // about 60 frames a second

    void SetUp() override {
        BattleFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        player_.pass = [this] {
            Pass();
            return PassResult::Continue;
        };
    }

    void StartGarden(int type, unsigned seed) {
        std::srand(seed);
        StartFromIntro(type);
        driver.SetStep(kStepMs);
        for (int i = 0; i < 2000 && chanceLevel == 4; ++i) Pass();
    }

    // One purchase of twenty dollars' worth: a bomb while the stock has
    // room, else anti-static power. Walks to the shop and back to the holes
    // as a player does; false when the shop could not be used.
    bool BuyForTwenty() {
        const int button = PlayerInfo.bombStock < 0.95f ? 0 : 2;
        bool bought = false;
        for (int i = 0; i < 1500 && !bought; ++i) bought = player_.ShopFrame(button);
        for (int i = 0; i < 60; ++i) player_.Pass();
        return bought;
    }
    bool RoomToBuy() const { return PlayerInfo.bombStock < 0.95f || PlayerInfo.antiStatic < 0.95f; }

    play::GardenPlayer player_{driver};
};

// A player who spends every twenty dollars at the shop as soon as it has
// them comes to the first bet screen with nothing (seed 6: the level 2
// battle). Right and Left on the bet row leave the bet at nothing, and the
// battle lost by standing still takes nothing: the money stays $0. The
// fight runs at 20 frames a second, a slower machine's, to keep it short.
TEST_F(RareGardenPlay, ABetScreenWithNoMoneyKeepsTheBetAtNothingAndALostBattleLeavesNoDebt) {
    StartGarden(1, 6);
    int purchases = 0;
    for (int frames = 0; frames < 20000 && LevelInfo.battlePhase != BattlePhase::Betting; ++frames) {
        ASSERT_EQ(GameInfo.gameMode, GameMode::WhackWithBattle);
        if (playerState == PlayerState::Playing && PlayerInfo.money >= 20 && RoomToBuy()) {
            const int money = PlayerInfo.money;
            ASSERT_TRUE(BuyForTwenty());
            EXPECT_EQ(PlayerInfo.money, money - 20);
            ++purchases;
            continue;
        }
        ASSERT_EQ(player_.Frame(), PassResult::Continue);
    }
    ASSERT_EQ(LevelInfo.battlePhase, BattlePhase::Betting);
    ASSERT_EQ(PlayerInfo.money, 0) << "all spent at the shop (" << purchases << " purchases)";
    EXPECT_EQ(BattleInfo.bet, 0);

    player_.LetGoOfEverything();
    Pass();
    player_.Tap(key::Right);
    EXPECT_EQ(BattleInfo.bet, 0) << "raised: no more than the money";
    player_.Tap(key::Left);
    EXPECT_EQ(BattleInfo.bet, 0) << "lowered: no more than the money";
    player_.Tap(key::Down);
    player_.Tap(key::Down);
    player_.Tap(key::Return);
    ASSERT_EQ(LevelInfo.battlePhase, BattlePhase::Fighting);

    // Standing still: the mole takes its five points, the five seconds of
    // "Mole Wins" pass and the garden goes on.
    driver.SetStep(50);
    int lowest = PlayerInfo.money;
    bool lost = false;
    for (int frames = 0; frames < 20000 && LevelInfo.battlePhase != BattlePhase::None; ++frames) {
        Pass();
        lost = lost || BattleInfo.state == BoutState::MoleWon;
        lowest = std::min(lowest, PlayerInfo.money);
    }
    EXPECT_TRUE(lost) << "the mole won the battle";
    EXPECT_EQ(LevelInfo.battlePhase, BattlePhase::None);
    EXPECT_EQ(lowest, 0) << "no debt, not even for a frame";
    EXPECT_EQ(PlayerInfo.money, 0);
}

}  // namespace
