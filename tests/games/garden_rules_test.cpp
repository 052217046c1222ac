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

}  // namespace
