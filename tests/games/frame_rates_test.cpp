// The ends of the frame-rate table (bench_frame_rates): the motions the game
// scales by the frame span alone come out alike across the range its rules
// were tuned for (from 45 frames a second, where the hammer leaves its slow
// band, to 100), and the pace play keeps by default is the table's 60 fps
// row. Played from the intro through the main loop's passes with the real
// start-up loader; only the clock, the input and the rand seed drive it.
#include <chrono>
#include <cmath>
#include <ostream>

#include "app/pacing.h"
#include "core/ticks.h"
#include "support/case_names.h"
#include "support/frame_rates.h"
#include "support/scene_fixture.h"

namespace {

struct RateCase {
    const char* name;
    double fps;
};
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class FrameRates : public ContentFixture<320, 240>, public ::testing::WithParamInterface<RateCase> {};

TEST_P(FrameRates, SpanScaledMotionsMatchTheirSixtyFrameFigures) {
    const double fps = GetParam().fps;
    const rates::Motions at = rates::Measure(driver, fps, 29);
    // A fresh program for the reference row.
    TearDown();
    ContentFixture::SetUp();
    const rates::Motions ref = rates::Measure(driver, 60, 29);

    struct Row {
        const char* what;
        double value, reference, tolerance;  // a share of the reference
    };
    const Row rows[] = {
        {"walk", at.walk, ref.walk, 0.1},
        {"hammer swing", at.swing, ref.swing, 0.05},
        {"punch", at.punch, ref.punch, 0.05},
        {"mole rise", at.moleRiseMs, ref.moleRiseMs, 0.15},
        {"mole sink", at.moleSinkMs, ref.moleSinkMs, 0.15},
        // Which mole draws which pause depends on frame boundaries.
        {"pops a minute", at.popsPerMinute, ref.popsPerMinute, 0.25},
        {"eating mole back", at.eatingBackMs, ref.eatingBackMs, 0.15},
    };
    for (const Row& r : rows) {
        RecordProperty(r.what, testing::PrintToString(r.value));
        ASSERT_GT(r.reference, 0.0) << r.what << " was measured at 60 fps";
        EXPECT_NEAR(r.value, r.reference, r.tolerance * r.reference) << r.what << " at " << fps << " fps";
    }
}

INSTANTIATE_TEST_SUITE_P(TunedRange, FrameRates, ::testing::Values(RateCase{"Fps45", 45}, RateCase{"Fps100", 100}),
                         cases::ByName());

// The table's 60 fps row is what play runs at unless the player chose
// another pace: whack play, the Mole Battle and the fights keep it.
TEST(DefaultPace, IsTheTablesSixtyFrameRow) {
    ASSERT_EQ(PlayFramePace(), kDefaultPlayPace);
    for (GameMode mode : {GameMode::WhackWithBattle, GameMode::VersusOnePlayer, GameMode::VersusTwoPlayers}) {
        const FramePace pace = PaceForScreen(mode, LoadingStep::None, BattlePhase::None);
        const double period = std::chrono::duration<double>(FramePeriod(pace, PlayFramePace())).count();
        EXPECT_NEAR(1.0 / period, 60.0, 0.01) << static_cast<int>(mode);
    }
    const FramePace battle = PaceForScreen(GameMode::WhackWithBattle, LoadingStep::None, BattlePhase::Fighting);
    EXPECT_EQ(battle, FramePace::Play);
}

}  // namespace
