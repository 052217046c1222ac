// Every screen looks the same whatever was drawn before it. Every screen
// is reached by play only: a journey is a menu screen or a fight reached
// from the intro, or one long game a scripted player plays through several
// screens (the garden's stage groups; the bet screen and the battle). Each
// journey is played once in a fresh offscreen window with the real
// start-up loader just run, keeping a picture of each of its screens.
// Then, in one window, the journeys are played one after another, the game
// restarting between them (game state as a fresh process has it, the same
// seed and clock; the GL context keeps whatever the last screen left in
// it), in an order that plays every journey after every screen. The
// pictures must be those of the fresh program to the pixel. Pictures that
// differ are kept as PPM files in "history_shots/".
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "scenes/battle_fixture.h"
#include "support/garden_player.h"
#include "support/picture.h"

namespace {

enum class Screen {
    Intro,
    Options,
    HelpPage,
    GardenFixed,
    GardenTurntable,
    GardenMoving,
    BetScreen,
    MoleBattle,
    GardenAfterBattle,
    VersusLadder,
    VersusTwoPlayers,
    Pause,
};

struct ScreenName {
    Screen screen;
    const char* name;
};

constexpr ScreenName kScreens[] = {
    {Screen::Intro, "Intro"},
    {Screen::Options, "Options"},
    {Screen::HelpPage, "HelpPage"},
    {Screen::GardenFixed, "GardenFixed"},
    {Screen::GardenTurntable, "GardenTurntable"},
    {Screen::GardenMoving, "GardenMoving"},
    {Screen::BetScreen, "BetScreen"},
    {Screen::MoleBattle, "MoleBattle"},
    {Screen::VersusLadder, "VersusLadder"},
    {Screen::VersusTwoPlayers, "VersusTwoPlayers"},
    {Screen::Pause, "Pause"},
};

// The screens each journey is played after: every screen. The turntable
// and the bet screen are reached only inside the long games, so their
// plays are those games stopped there.
constexpr Screen kBefore[] = {
    Screen::Intro,       Screen::Options,   Screen::HelpPage,   Screen::GardenFixed,     Screen::GardenTurntable,
    Screen::GardenMoving, Screen::BetScreen, Screen::MoleBattle, Screen::VersusLadder, Screen::VersusTwoPlayers,
    Screen::Pause,
};

std::string NameOf(Screen s) {
    for (const ScreenName& n : kScreens)
        if (n.screen == s) return n.name;
    return s == Screen::GardenAfterBattle ? "GardenAfterBattle" : "?";
}

// The ways a player reaches the screens: most lead to one, the two long
// played games through more (the garden's stage groups in one game without
// battles; the bet screen and the battle in one with them).
enum class Journey { Intro, Options, HelpPage, Stages, Battle, VersusLadder, VersusTwoPlayers, Pause };

struct JourneyCase {
    const char* name;
    Journey journey;
};

constexpr JourneyCase kJourneys[] = {
    {"Intro", Journey::Intro},
    {"Options", Journey::Options},
    {"HelpPage", Journey::HelpPage},
    {"GardenStages", Journey::Stages},
    {"BetScreenAndBattle", Journey::Battle},
    {"VersusLadder", Journey::VersusLadder},
    {"VersusTwoPlayers", Journey::VersusTwoPlayers},
    {"Pause", Journey::Pause},
};

Journey JourneyOf(Screen s) {
    switch (s) {
    case Screen::Intro:
        return Journey::Intro;
    case Screen::Options:
        return Journey::Options;
    case Screen::HelpPage:
        return Journey::HelpPage;
    case Screen::GardenFixed:
    case Screen::GardenTurntable:
    case Screen::GardenMoving:
        return Journey::Stages;
    case Screen::BetScreen:
    case Screen::MoleBattle:
    case Screen::GardenAfterBattle:
        return Journey::Battle;
    case Screen::VersusLadder:
        return Journey::VersusLadder;
    case Screen::VersusTwoPlayers:
        return Journey::VersusTwoPlayers;
    case Screen::Pause:
        return Journey::Pause;
    }
    return Journey::Intro;
}

// Pixels whose colour differs by more than a rounding step (within the
// columns below `right` of the rows above `bottom`, when given).
int Differing(const picture::Frame& a, const picture::Frame& b, int right = -1, int bottom = -1) {
    int n = 0;
    for (int y = 0; y < (bottom < 0 ? a.Height() : bottom); ++y)
        for (int x = 0; x < (right < 0 ? a.Width() : right); ++x) {
            const picture::Rgb p = a.At(x, y), q = b.At(x, y);
            if (std::abs(p.r - q.r) > 2 || std::abs(p.g - q.g) > 2 || std::abs(p.b - q.b) > 2) ++n;
        }
    return n;
}

class HistoryPlay : public BattleFixture {
protected:
    static constexpr int kW = 160;
    static constexpr int kH = 120;
    static constexpr uint32_t kStartTick = 4000000;
    static constexpr unsigned kSeed = 21;
    // Clock time a long played game may take to reach its screen.
    static constexpr uint32_t kLimitMs = 600000;

    using Pictures = std::vector<std::pair<Screen, picture::Frame>>;

    // A window of its own per test: the first picture is the one a freshly
    // started program draws.
    static void SetUpTestSuite() {}
    static void TearDownTestSuite() {}
    void SetUp() override {
        // The software renderer without its drawing threads: the same
        // pictures for less processor time (unless the caller chose).
        setenv("LP_NUM_THREADS", "0", 0);
        LoadContent(kW, kH);
        if (!loaded_) GTEST_SKIP() << failure_;
    }
    void TearDown() override {
        if (open_) CloseWindow();
        open_ = false;
        FreeContent();
    }

    // The program started again in the same window.
    void Restart() {
        if (open_) CloseWindow();
        OpenFreshWindow("tt_history", kStartTick, kW, kH, 1, false);
        open_ = true;
        MenuState.helperInvisible = 0;
        scenetest::PlaceStartupObjects();
        std::srand(kSeed);
    }

    void Passes(int n) {
        for (int i = 0; i < n; ++i) Pass();
    }

    // The intro's row `row` (0 start, 4 options, 5 help), Enter.
    void IntroRow(int row) {
        Passes(30);
        for (int i = 0; i < row; ++i) Tap(key::Down.vk);
        Tap(key::Return.vk);
    }

    // The clock's step while a long game is played toward its next
    // picture: a slower machine's frames in play, and long ones while the
    // game only waits (a won level's tally and the next level's set-up, a
    // shock), as a machine that stalls there would give them. The frames
    // before each picture have the usual step again.
    static uint32_t TravelStep() {
        const bool waiting =
            MoleActivity <= 0 || LevelInfo.loadingStep == LoadingStep::NextLevel || playerState != PlayerState::Playing;
        return waiting ? 250 : kTravelMs;
    }
    static constexpr uint32_t kTravelMs = 20;

    // The journey's screen `s` is on view: its picture is kept when asked
    // for; true when the journey ends here.
    bool At(Screen s, std::optional<Screen> last, Pictures* pictures) {
        if (pictures) pictures->emplace_back(s, picture::Frame::Read(*gl_));

        return last && *last == s;
    }

    // Plays the journey up to its screen `last` (to its end without one).
    void Play(Journey j, std::optional<Screen> last, Pictures* pictures) {
        switch (j) {
        case Journey::Intro:
            Passes(40);
            At(Screen::Intro, last, pictures);
            break;
        case Journey::Options:
            IntroRow(4);
            Passes(10);
            At(Screen::Options, last, pictures);
            break;
        case Journey::HelpPage:
            IntroRow(5);
            Tap(key::Return.vk);
            Passes(10);
            At(Screen::HelpPage, last, pictures);
            break;
        case Journey::Stages:
            Stages(last, pictures);
            break;
        case Journey::Battle:
            BetAndBattle(Bet::Fight, last, pictures);
            break;
        case Journey::VersusLadder:
            StartFromIntro(3);
            Passes(50);
            At(Screen::VersusLadder, last, pictures);
            break;
        case Journey::VersusTwoPlayers:
            StartFromIntro(4);
            Passes(50);
            At(Screen::VersusTwoPlayers, last, pictures);
            break;
        case Journey::Pause:
            StartFromIntro(2);
            for (int i = 0; i < 80; ++i) {
                play::Driver::MoveMouse((i / 20) % 2 == 0 ? 1 : -1, i < 14 ? -1 : 0);
                Pass();
            }
            play::Driver::KeyDownMessage('P');
            play::Driver::KeyUpMessage('P');
            Passes(5);
            At(Screen::Pause, last, pictures);
            break;
        }
    }

    // "Vivi Zidar (no battle)" played by the scripted garden player: the
    // first layout's fixed base a while into the game, then the first
    // frames of the turntable (level 3) and of the first moving base
    // (level 5) as the player's hits reach them.
    void Stages(std::optional<Screen> last, Pictures* pictures) {
        StartFromIntro(2);
        play::GardenPlayer player(driver);
        for (int i = 0; i < 120; ++i) player.Frame();
        ASSERT_LT(LevelInfo.stageType, 3);
        if (At(Screen::GardenFixed, last, pictures)) return;
        const uint32_t start = driver.Tick();
        for (const Screen s : {Screen::GardenTurntable, Screen::GardenMoving}) {
            const int stage = s == Screen::GardenTurntable ? 3 : 4;
            while (LevelInfo.stageType != stage || playerState != PlayerState::Playing) {
                ASSERT_EQ(GameInfo.gameMode, GameMode::WhackNoBattle)
                    << "the scripted player lost at level " << GameInfo.level;
                ASSERT_LT(driver.Tick() - start, kLimitMs) << "no stage type " << stage << " by play";
                driver.SetStep(TravelStep());
                player.Frame();
            }
            driver.SetStep(kFrameMs);
            for (int i = 0; i < 40; ++i) player.Frame();
            if (At(s, last, pictures)) return;
        }
        player.LetGoOfEverything();
    }

    // "Vivi Zidar & Battle" played until a battle-marked mole is hit: the
    // bet screen, then the battle a while into it; with FightToTheEnd the
    // battle fought out and the garden it returns to, with Decline the
    // battle declined and the garden.
    enum class Bet { Fight, FightToTheEnd, Decline };
    void BetAndBattle(Bet bet, std::optional<Screen> last, Pictures* pictures) {
        StartFromIntro(1);
        // The fights' scripted whack player, going for a battle-marked mole
        // once the second level is under way.
        const uint32_t start = driver.Tick();
        while (LevelInfo.battlePhase != BattlePhase::Betting) {
            ASSERT_EQ(GameInfo.gameMode, GameMode::WhackWithBattle) << "the garden game ended before a battle";
            ASSERT_LT(driver.Tick() - start, kLimitMs) << "no battle";
            driver.SetStep(TravelStep());
            WhackStep(true);
            Pass();
        }
        ReleaseAll();
        driver.SetStep(kFrameMs);
        Passes(10);
        if (At(Screen::BetScreen, last, pictures)) return;
        if (bet == Bet::Decline) {
            for (int i = 0; i < 3; ++i) Tap(key::Down.vk);
            Tap(key::Return.vk);
            ASSERT_EQ(LevelInfo.battlePhase, BattlePhase::None);
        } else {
            Tap(key::Down.vk);
            Tap(key::Down.vk);
            Tap(key::Return.vk);
            ASSERT_EQ(LevelInfo.battlePhase, BattlePhase::Fighting);
            Passes(50);
            if (At(Screen::MoleBattle, last, pictures) || bet == Bet::Fight) return;
            // The fights' scripted boxer fights it out; the five seconds
            // after the last point pass as a slow machine's frames would.
            const uint32_t fightStart = driver.Tick();
            while (BattleInfo.state == BoutState::Fighting) {
                ASSERT_LT(driver.Tick() - fightStart, kLimitMs) << "the battle did not end";
                BoxStep();
                Pass();
            }
            ReleaseAll();
            const uint32_t ended = driver.Tick();
            while (LevelInfo.battlePhase == BattlePhase::Fighting) {
                ASSERT_LT(driver.Tick() - ended, 20000u) << "the garden did not come back";
                TimerPass(ended, 5000);
            }
        }
        ASSERT_EQ(GameInfo.gameMode, GameMode::WhackWithBattle);
        Passes(5);
        At(Screen::GardenAfterBattle, last, pictures);
    }

    bool open_ = false;
};

Screen LastOf(Journey j) {
    Screen last = Screen::Intro;
    for (const ScreenName& n : kScreens)
        if (JourneyOf(n.screen) == j) last = n.screen;
    return last;
}

// One play of a journey up to `stop`, following the screen `after`.
struct Leg {
    Journey journey;
    Screen stop;
    Screen after;
};

// The plays in an order where each play's last screen is the one the next
// play follows, so that every journey is played after every screen of
// kBefore and each play is also the screen before the next: half the plays
// of a fresh start per pair. A screen of kBefore that no journey ends on
// gets plays of its journey that end there; the screens ended on more
// often than left supply them.
std::vector<Leg> Chain(Screen start) {
    std::map<Screen, std::vector<std::pair<Journey, Screen>>> out;
    std::map<Screen, size_t> in;
    for (const Screen p : kBefore)
        for (const JourneyCase& j : kJourneys) {
            out[p].emplace_back(j.journey, LastOf(j.journey));
            ++in[LastOf(j.journey)];
        }
    std::vector<Screen> wanted;
    for (const Screen x : kBefore)
        for (size_t k = in[x]; k < out[x].size(); ++k) wanted.push_back(x);
    size_t next = 0;
    for (const Screen x : kBefore)
        while (in[x] > out[x].size() && next < wanted.size()) {
            const Screen to = wanted[next++];
            out[x].emplace_back(JourneyOf(to), to);
            ++in[to];
        }
    // An Euler circuit through every play (Hierholzer's walk).
    std::map<Screen, size_t> taken;
    std::vector<std::pair<Screen, std::optional<Leg>>> stack{{start, std::nullopt}};
    std::vector<Leg> circuit;
    while (!stack.empty()) {
        const Screen v = stack.back().first;
        if (taken[v] < out[v].size()) {
            const auto [journey, stop] = out[v][taken[v]++];
            stack.emplace_back(stop, Leg{journey, stop, v});
        } else {
            if (stack.back().second) circuit.push_back(*stack.back().second);
            stack.pop_back();
        }
    }
    return {circuit.rbegin(), circuit.rend()};
}

TEST(HistoryChain, PlaysEveryJourneyAfterEveryScreenBeforeInOneUnbrokenChain) {
    const Screen start = LastOf(kJourneys[std::size(kJourneys) - 1].journey);
    const std::vector<Leg> chain = Chain(start);
    std::map<std::pair<Screen, Journey>, int> full;  // (after, journey) played to its end
    std::map<Screen, int> endsAt;
    Screen at = start;
    for (const Leg& r : chain) {
        ASSERT_EQ(r.after, at) << "a run follows the screen the last one ended on";
        ASSERT_EQ(JourneyOf(r.stop), r.journey);
        if (r.stop == LastOf(r.journey)) ++full[{r.after, r.journey}];
        ++endsAt[r.stop];
        at = r.stop;
    }
    for (const Screen p : kBefore) {
        EXPECT_GT(endsAt[p], 0) << NameOf(p) << " comes before a play";
        for (const JourneyCase& j : kJourneys) {
            const int played = full[{p, j.journey}];
            EXPECT_GT(played, 0) << j.name << " after " << NameOf(p);
        }
    }
    // The fixed base, the turntable and the bet screen end no journey: each
    // needs a play ending there for every journey it comes before.
    EXPECT_EQ(chain.size(), std::size(kBefore) * std::size(kJourneys) + 3 * std::size(kJourneys))
        << "the extra plays ending where no journey ends";
}

TEST_F(HistoryPlay, EveryScreenLooksTheSameAfterEveryOther) {
    const std::filesystem::path shots = startDir_ / "history_shots";
    // Each journey in a program just started: a window of its own with the
    // loader just run.
    std::map<Screen, picture::Frame> fresh;
    for (const JourneyCase& j : kJourneys) {
        SCOPED_TRACE(std::string(j.name) + " fresh");
        if (open_) CloseWindow();
        open_ = false;
        FreeContent();
        LoadContent(kW, kH);
        ASSERT_TRUE(loaded_) << failure_;
        Restart();
        Pictures pictures;
        Play(j.journey, std::nullopt, &pictures);
        if (HasFatalFailure()) return;
        for (auto& [screen, frame] : pictures) {
            frame.WritePpm(shots / (NameOf(screen) + "_fresh.ppm"));
            fresh.emplace(screen, std::move(frame));
        }
    }
    ASSERT_EQ(fresh.size(), std::size(kScreens));
    // Then every journey after every screen of kBefore, the same window
    // throughout.
    // After every screen the pictures are the same to the pixel as the
    // freshly started program's, where the GL state left by a fight once
    // turned 12655 pixels of the garden.
    std::map<Screen, std::pair<picture::Frame, Screen>> first;
    for (const Leg& r : Chain(LastOf(kJourneys[std::size(kJourneys) - 1].journey))) {
        Restart();
        Pictures pictures;
        Play(r.journey, r.stop, &pictures);
        if (HasFatalFailure()) return;
        for (auto& [screen, frame] : pictures) {
            SCOPED_TRACE(NameOf(screen) + " after " + NameOf(r.after));
            const auto seen = first.find(screen);
            if (seen == first.end()) {
                const int differing = Differing(fresh.at(screen), frame);
                EXPECT_EQ(differing, 0) << "pixels differ from the fresh program's picture";
                if (differing != 0)
                    frame.WritePpm(shots / (NameOf(screen) + "_first_after_" + NameOf(r.after) + ".ppm"));
                first.emplace(screen, std::make_pair(std::move(frame), r.after));
                continue;
            }
            const int differing = Differing(seen->second.first, frame);
            EXPECT_EQ(differing, 0) << "pixels of " << kW * kH << " differ from the picture after "
                                    << NameOf(seen->second.second);
            if (differing != 0) frame.WritePpm(shots / (NameOf(screen) + "_after_" + NameOf(r.after) + ".ppm"));
        }
    }
}

// Within one game: the garden a fought battle returns to looks as the one
// a declined battle returns to (the moles back in their holes, the view
// straight ahead): nothing of the arena's drawing stays on it.
TEST_F(HistoryPlay, TheGardenAfterABattleLooksAsAfterADeclinedOne) {
    Pictures fought, declined;
    Restart();
    BetAndBattle(Bet::FightToTheEnd, std::nullopt, &fought);
    if (HasFatalFailure()) return;
    Restart();
    BetAndBattle(Bet::Decline, std::nullopt, &declined);
    if (HasFatalFailure()) return;
    ASSERT_EQ(fought.back().first, Screen::GardenAfterBattle);
    ASSERT_EQ(declined.back().first, Screen::GardenAfterBattle);
    const std::filesystem::path shots = startDir_ / "history_shots";
    const picture::Frame& a = fought.back().second;
    const picture::Frame& b = declined.back().second;
    a.WritePpm(shots / "GardenAfterBattle_fought.ppm");
    b.WritePpm(shots / "GardenAfterBattle_declined.ppm");
    // The games differ in what their moles, helper, cross sign and messages
    // do (955 pixels of 19200 when written); a tint left by the arena
    // turned 12655 pixels of a garden. The sky, the level text over it and
    // the fence's top, left of where the helper waves, are the same to the
    // pixel.
    EXPECT_LE(Differing(a, b), kW * kH / 10);
    EXPECT_EQ(Differing(a, b, 130, 12), 0) << "the sky's top rows";
}

}  // namespace
