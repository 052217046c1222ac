// The reach table: the scripted player's whole games from the intro (the
// two garden games until level 37 starts, every stage type won on the way,
// the one-player ladder toward level 10, a two-player game, careless
// players until their game is over), each feature with the level, game time
// and frame at which the game first met it, per game and skill. The games
// are those of the reach tests (tests/games/reach_games.cpp); each runs in
// a fresh process, as ctest runs it, and prints its rows of the Markdown
// table kept in bench/README.md.
//
//   bench_reach_table [--gtest_filter=Games/Reach.*/LongGarden ...]
//
// Nothing drawn decides anything in these games, so they run on Mesa's
// no-op driver unless GALLIUM_NOOP is already set.
#include <gtest/gtest.h>
#include <fnmatch.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    setenv("GALLIUM_NOOP", "1", 0);
    ::testing::InitGoogleTest(&argc, argv);
    const std::string filter = ::testing::GTEST_FLAG(filter) == "*" ? "Games/Reach.*" : ::testing::GTEST_FLAG(filter);
    // The games the filter picks, by full name (positive patterns, then
    // "-" and the negative ones, as gtest reads a filter).
    const size_t dash = filter.find('-');
    const auto patterns = [](const std::string& list) {
        std::vector<std::string> out;
        size_t from = 0;
        while (from <= list.size()) {
            const size_t to = std::min(list.find(':', from), list.size());
            if (to > from) out.push_back(list.substr(from, to - from));
            from = to + 1;
        }
        return out;
    };
    std::vector<std::string> positive = patterns(filter.substr(0, dash));
    if (positive.empty()) positive.push_back("*");
    const std::vector<std::string> negative =
        dash == std::string::npos ? std::vector<std::string>{} : patterns(filter.substr(dash + 1));
    const auto matches = [](const std::vector<std::string>& list, const std::string& name) {
        for (const std::string& p : list)
            if (fnmatch(p.c_str(), name.c_str(), 0) == 0) return true;
        return false;
    };
    std::vector<std::string> games;
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const std::string name = std::string(suite.name()) + "." + suite.GetTestInfo(t)->name();
            if (matches(positive, name) && !matches(negative, name)) games.push_back(name);
        }
    }
    std::printf("| game | type | hand | seed | feature | level | game time (s) | frame |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    std::fflush(stdout);
    setenv("TT_REACH_ROWS_ONLY", "1", 1);
    int failed = 0;
    for (const std::string& game : games) {
        // A fresh process per game: one game leaves nothing to the next.
        const pid_t pid = fork();
        if (pid == 0) {
            ::testing::GTEST_FLAG(filter) = game;
            std::exit(RUN_ALL_TESTS());
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ++failed;
            std::fprintf(stderr, "%s: not every feature was met\n", game.c_str());
        }
    }
    return failed == 0 ? 0 : 1;
}
