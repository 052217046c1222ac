// Whole games played from the intro by the scripted player at about 60
// frames a second, with the real start-up loader: the two garden games from
// level 1 until every stage type has been won, the one-player ladder toward
// level 10, a two-player game to its end, and careless players until their
// game is over. Each game must meet its features (play::Reach notes them
// from what the game computed and showed); what each met, and when, makes
// the reach table printed at the end (bench/README.md keeps it).
//
// The long games carry "Long" in their names (ctest label reach); the
// others are the short pass the test script runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/garden_player.h"
#include "support/reach.h"
#include "support/whole_game.h"

namespace {

// Which battles the player takes on at the bet screen.
enum class Battles { Skip, Weaker, All };

// One game of the table: the game type, the player and the seed, when the
// game is played far enough, and what it must have met by then.
struct ReachGame {
    const char* name;
    int type;  // the intro's game type
    play::Skill skill;
    unsigned seed;
    uint32_t daringUntil;  // the player hits charged moles while healthy before this level
    Battles battles;
    uint32_t untilLevel;  // played until this level starts (0: until it has met everything or the game ends)
    uint32_t limitMs;     // game time at most
    std::vector<const char*> features;
    // From this level on (0: never) it plays recklessly: hits every mole
    // whatever it carries or sparks, and buys nothing.
    uint32_t recklessFrom = 0;
};

void PrintTo(const ReachGame& g, std::ostream* os) {
    *os << g.name << " (type " << g.type << ", " << g.skill.name << " hand, seed " << g.seed << ")";
}

// The games played and what each table row records.
struct TableRow {
    std::string game;
    int type;
    std::string skill;
    unsigned seed;
    std::vector<play::Met> met;
    uint32_t level;
    uint32_t ms;
    uint64_t frames;
};
std::vector<TableRow>& Table() {
    static std::vector<TableRow> rows;
    return rows;
}

class Reach : public WholeGame, public ::testing::WithParamInterface<ReachGame> {
protected:
    // About 60 frames a second.
    static constexpr uint32_t kStepMs = 16;

    void PlayGame(const ReachGame& g) {
        std::srand(g.seed);
        StartFromIntro(g.type);
        driver_.SetStep(kStepMs);
        play::GardenPlayer player(driver_, g.skill, g.seed);
        player.fightBattles = g.battles != Battles::Skip;
        player.cautious = g.battles == Battles::Weaker;
        // The mole's player of the two-player game stands idle: a guard
        // would only hold the human's punches back.
        player.boxer.defend = g.type != 4;
        play::Reach reach;
        reach.Start(driver_.Tick());
        uint32_t highest = 0;
        while (GameInfo.gameMode != GameMode::Menus && reach.ms() < g.limitMs &&
               (g.untilLevel == 0 || GameInfo.level < g.untilLevel || IsVersusGame(GameInfo.gameMode))) {
            if (g.untilLevel != 0 && IsVersusGame(GameInfo.gameMode) && GameInfo.level >= g.untilLevel) break;
            player.takeChances = GameInfo.level < g.daringUntil;
            if (g.recklessFrom != 0 && GameInfo.level >= g.recklessFrom) {
                player.takeChances = true;
                player.daringHealth = 0.0f;
                player.avoidSparks = false;
                player.shopping = false;
            }
            ASSERT_EQ(player.Play(), PassResult::Continue);
            reach.Watch(driver_.Tick());
            if (GameInfo.gameMode != GameMode::Menus) highest = std::max(highest, GameInfo.level);
            // A game without a level to reach ends once it has met everything.
            if (g.untilLevel == 0 &&
                std::all_of(g.features.begin(), g.features.end(), [&](const char* f) { return reach.Reached(f); }))
                break;
        }
        player.LetGoOfEverything();
        play::Boxer::LetGo();
        Table().push_back({g.name, g.type, g.skill.name, g.seed, reach.met(), highest, reach.ms(), reach.frames()});
        std::string seen;
        for (const play::Met& m : reach.met()) seen += "\n  " + m.feature;
        SCOPED_TRACE(testing::Message() << "played to level " << highest << " in " << reach.ms() / 1000
                                        << " s of game time; met:" << seen);
        for (const char* f : g.features) EXPECT_TRUE(reach.Reached(f)) << f;
    }
};

TEST_P(Reach, EveryFeatureOfTheGameIsMetByPlay) { PlayGame(GetParam()); }

const std::vector<const char*> kEveryStageType = {
    "stage type 1 won", "stage type 2 won", "stage type 3 won", "stage type 4 won", "stage type 5 won",
    "stage type 6 won", "stage type 7 won", "stage type 8 won", "stage type 9 won", "stage type 10 won",
};

std::vector<const char*> With(std::vector<const char*> a, const std::vector<const char*>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What both long garden games must meet on their way to level 37.
const std::vector<const char*> kLongGarden =
    With(kEveryStageType,
         {"level 36 reached", "bomb bought at button 0", "anti-static power bought at button 2",
          "food bought at button 3", "bomb blast", "shock cured by the helper", "shock without anti-static lasted 15 s",
          "treasure", "shock charge halved health", "dollar medal spun a turn", "dollar medal collected",
          "time-bonus medal paid", "tulip tally paid"});

INSTANTIATE_TEST_SUITE_P(
    Games, Reach,
    ::testing::Values(
        ReachGame{"LongBattleGarden", 1, play::kSureHand, 2, 12, Battles::Weaker, 37, 3600000,
                  With(kLongGarden, {"bet screen", "battle won, bet paid", "battle lost, bet paid"})},
        ReachGame{"LongGarden", 2, play::kSureHand, 2, 12, Battles::Weaker, 37, 3600000, kLongGarden},
        // The boxer lives to level 8 of the ladder (seed 9), not yet to 10.
        ReachGame{"LongLadder",
                  3,
                  play::kSureHand,
                  9,
                  0,
                  Battles::Weaker,
                  10,
                  3600000,
                  {"ladder bout won", "ladder level 5"}},
        ReachGame{"TwoPlayers", 4, play::kSureHand, 6, 0, Battles::Weaker, 0, 600000, {"two-player game over"}},
        ReachGame{"FairBattleGarden",
                  1,
                  play::kFairHand,
                  6,
                  0,
                  Battles::All,
                  0,
                  1200000,
                  {"anti-static power bought at button 2", "battle lost, bet paid"}},
        ReachGame{"WildGarden",
                  2,
                  play::kWildHand,
                  6,
                  0,
                  Battles::Weaker,
                  0,
                  1800000,
                  {"food bought at button 3", "game over by tulips"}},
        ReachGame{"RecklessGarden", 2, play::kSureHand, 6, 0, Battles::Weaker, 0, 1800000, {"game over by health"}, 3}),
    cases::ByName());

// The table of what each game met, when every game has been played.
class PrintTable : public ::testing::Environment {
public:
    void TearDown() override {
        if (Table().empty()) return;
        // The table program prints the head once, each game's process its rows.
        if (!std::getenv("TT_REACH_ROWS_ONLY")) {
            std::printf("\n| game | type | hand | seed | feature | level | game time (s) | frame |\n");
            std::printf("|---|---|---|---|---|---|---|---|\n");
        }
        for (const TableRow& r : Table()) {
            for (const play::Met& m : r.met)
                std::printf("| %s | %d | %s | %u | %s | %u | %.1f | %llu |\n", r.game.c_str(), r.type, r.skill.c_str(),
                            r.seed, m.feature.c_str(), m.level, m.ms / 1000.0,
                            static_cast<unsigned long long>(m.frame));
            std::printf("| %s | %d | %s | %u | *(end of play)* | %u | %.1f | %llu |\n", r.game.c_str(), r.type,
                        r.skill.c_str(), r.seed, r.level, r.ms / 1000.0, static_cast<unsigned long long>(r.frames));
        }
    }
};
const auto* const kPrintTable = ::testing::AddGlobalTestEnvironment(new PrintTable);

}  // namespace
