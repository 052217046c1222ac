// The reach table: the scripted player's whole games from the intro (the
// two garden games until every stage type has been won, the one-player
// ladder to level 10, a two-player game, careless players until their game
// is over), each feature with the level, game time and frame at which the
// game first met it, per game and skill. The games are those of the reach
// tests (tests/games/reach_games.cpp); this runs them all and prints the
// Markdown table kept in bench/README.md.
//
//   bench_reach_table [--gtest_filter=Games/Reach.*/LongGarden ...]
//
// Nothing drawn decides anything in these games, so they run on Mesa's
// no-op driver unless GALLIUM_NOOP is already set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    setenv("GALLIUM_NOOP", "1", 0);
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(filter) == "*") ::testing::GTEST_FLAG(filter) = "Games/Reach.*";
    return RUN_ALL_TESTS();
}
