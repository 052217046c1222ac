// A long run of the whole program in one process: started as the entry point
// starts it (data file, window on the offscreen video driver, every asset,
// sound on the dummy device), then driven through the real main loop's
// passes by a seeded random player that only gives the clock, key messages
// and the keyboard and mouse snapshots. It cycles through every game type
// and the menus; part of the time it plays with the scripted whack player
// and boxer of the fight tests, so it also reaches bets, battles, the shop,
// bombs and level changes. Nothing the game computes is set.
//
// TT_SOAK_FRAMES sets its length in frames (main-loop passes), TT_SOAK_SEED
// the random player's seed: every stretch ends by a count of frames or of
// game time, never by the wall clock, so a seed plays the same run again on
// any machine. The figures (frames per mode, levels reached, resident
// memory over the run) go to standard output; a sanitizer build aborts on
// the first error it finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "game/items.h"
#include "platform/libraries.h"
#include "support/program_fixture.h"

namespace fs = std::filesystem;

namespace {

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

long EnvNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

class Soak : public ProgramFixture {
protected:
    void SetUp() override {
        seed_ = static_cast<uint32_t>(EnvNumber("TT_SOAK_SEED", 1));
        Prepare(3000000, seed_);
        if (IsSkipped() || HasFatalFailure()) return;
        SetLoopChannel(&channel_);
        Start();
        // The window's GL driver is kept loaded by the platform layer; this
        // also keeps what the rest of start-up loaded.
        platform::KeepLoadedLibraries();
    }

    // One pass group; when the loop ended (the game was quit), the program
    // starts again as a player would start it. False then.
    bool SoakPass() {
        if (passes_ % trailStep_ == 0) rssTrail_.emplace_back(passes_, ResidentKiB());
        ++passes_;
        if (LoopPass() == PassResult::Break) {
            ++restarts_;
            Stop();
            scenetest::ResetToFreshProcess();
            program::queue.clear();
            driver.Install(driver.Tick(), driver.Step());
            SetLoopChannel(&channel_);
            Start();
            return false;
        }
        ++frames_[ModeName()];
        const int type = static_cast<int>(GameInfo.gameMode);
        if (type != 0 && GameInfo.level > levels_[type]) levels_[type] = GameInfo.level;
        return true;
    }
    // A key held over a few frames.
    void SoakTap(int vk, int frames = 3) {
        program::Key(vk, true);
        for (int i = 0; i < frames; ++i) SoakPass();
        program::Key(vk, false);
        SoakPass();
    }

    // Where the program stands, for the frame counts.
    static std::string ModeName() {
        if (LevelInfo.loadingStep != LoadingStep::None) return "loading";
        switch (GameInfo.gameMode) {
        case GameMode::Menus:
            return MenuState.menuScreen == MenuScreen::Intro ? "intro" : "options and help";
        case GameMode::WhackWithBattle:
        case GameMode::WhackNoBattle:
            if (LevelInfo.battlePhase == BattlePhase::Betting) return "bet screen";
            if (LevelInfo.battlePhase == BattlePhase::Fighting) return "mole battle";
            return GameInfo.gameMode == GameMode::WhackWithBattle ? "garden with battles" : "garden";
        case GameMode::VersusOnePlayer:
            return "human vs mole, ladder";
        case GameMode::VersusTwoPlayers:
            return "human vs mole, two players";
        }
        return "other";
    }

    // From the intro: the game type on row 1, back to row 0, Enter.
    void SoakStart(int type) {
        if (GameInfo.gameMode != GameMode::Menus || MenuState.menuScreen != MenuScreen::Intro) return;
        SoakTap(key::Down.vk);
        for (int i = 0; i < 5 && MenuState.chosenGameType != type; ++i) SoakTap(key::Right.vk);
        SoakTap(key::Up.vk);
        SoakTap(key::Return.vk, 1);
    }

    // The cross sign toward a point of the garden floor (the whack player's
    // steering); true when it is there.
    static bool SteerCross(float x, float z, float within) {
        const float ex = x - crossPos[0];
        const float ez = z - crossPos[2];
        if (std::fabs(ex) + std::fabs(ez) < within) return true;
        if (ez < -0.05f && armStretch <= -2.15f) play::Driver::Hold(key::Up.dik, true);
        if (ez > 0.05f && armStretch >= 0.05f) play::Driver::Hold(key::Down.dik, true);
        if (ex > 0.05f && whackYaw <= -24.5f) play::Driver::Hold(key::Right.dik, true);
        if (ex < -0.05f && whackYaw >= 24.5f) play::Driver::Hold(key::Left.dik, true);
        const int mx = ex > 0.1f ? 5 : ex > 0.01f ? 1 : ex < -0.1f ? -5 : ex < -0.01f ? -1 : 0;
        const int my = ez < -0.1f ? -5 : ez < -0.01f ? -1 : ez > 0.1f ? 5 : ez > 0.01f ? 1 : 0;
        play::Driver::MoveMouse(mx, my);
        return false;
    }

    // One random input of a player mashing the controls.
    void RandomInput() {
        ReleaseAll();
        std::uniform_int_distribution<int> pick(0, 99);
        std::uniform_int_distribution<int> motion(-12, 12);
        play::Driver::MoveMouse(motion(rng_), motion(rng_));
        play::Driver::MouseButton(0, pick(rng_) < 20);
        play::Driver::MouseButton(1, pick(rng_) < 10);
        const int held[] = {key::Up.dik, key::Down.dik, key::Left.dik, key::Right.dik,
                            key::W.dik,  key::A.dik,    key::S.dik,    key::D.dik};
        for (int k : held)
            if (pick(rng_) < 15) play::Driver::Hold(k, true);
        const int r = pick(rng_);
        // Single presses; Escape and X are left to the schedule.
        static const int kTaps[] = {key::Space.vk, key::B.vk,    key::F1.vk,   key::H.vk,     key::G.vk,
                                    key::Up.vk,    key::Down.vk, key::Left.vk, key::Right.vk, key::Return.vk};
        if (r < 8) {
            const int vk = kTaps[static_cast<size_t>(pick(rng_)) % std::size(kTaps)];
            const bool hold = (pick(rng_) & 1) != 0;
            program::Key(vk, true);
            if (!hold)
                program::Key(vk, false);
            else
                pendingUp_.push_back(vk);
        } else if (r < 14 && !pendingUp_.empty()) {
            program::Key(pendingUp_.back(), false);
            pendingUp_.pop_back();
        }
    }
    void ReleaseKeys() {
        for (int vk : pendingUp_) program::Key(vk, false);
        pendingUp_.clear();
        ReleaseAll();
    }

    // The scripted players: the whack player aims at moles (and now and
    // then the shop's buttons), the boxer fights; the bet screen gets a few
    // moves of its cursor and Enter.
    void ScriptedInput(bool seekBattle) {
        if (LevelInfo.battlePhase == BattlePhase::Betting) {
            ReleaseAll();
            std::uniform_int_distribution<int> pick(0, 99);
            const int r = pick(rng_);
            if (r < 5)
                program::Key(key::Down.vk, true), program::Key(key::Down.vk, false);
            else if (r < 8)
                program::Key(key::Up.vk, true), program::Key(key::Up.vk, false);
            else if (r < 11)
                program::Key(key::Left.vk, true), program::Key(key::Left.vk, false);
            else if (r < 14)
                program::Key(key::Right.vk, true), program::Key(key::Right.vk, false);
            else if (r < 16)
                program::Key(key::Return.vk, true), program::Key(key::Return.vk, false);
            return;
        }
        if (IsVersusGame(GameInfo.gameMode) || LevelInfo.battlePhase == BattlePhase::Fighting) {
            ReleaseAll();
            BoxStep();
            return;
        }
        if (shopping_ > 0) {
            --shopping_;
            ReleaseAll();
            const Vec3& b = ShopInfo.buttonPos[static_cast<size_t>(shopButton_)];
            if (SteerCross(b[0], b[2], 0.3f) && ShopInView != 0) play::Driver::MouseButton(0, true);
            return;
        }
        WhackStep(seekBattle);
        std::uniform_int_distribution<int> pick(0, 999);
        const int r = pick(rng_);
        if (r < 3) {
            shopping_ = 150;
            shopButton_ = pick(rng_) % 4;
        } else if (r < 8) {
            program::Key(key::Space.vk, true);
            program::Key(key::Space.vk, false);
        }
    }

    program::QueueChannel channel_;
    std::map<std::string, uint64_t> frames_;
    std::map<int, uint32_t> levels_;  // game type -> highest level reached
    std::mt19937 rng_;
    std::vector<int> pendingUp_;
    uint64_t passes_ = 0;
    // Resident memory every trailStep_ frames: (frame, KiB).
    uint64_t trailStep_ = 100;
    std::vector<std::pair<uint64_t, long>> rssTrail_;
    int shopping_ = 0;
    int shopButton_ = 0;
    uint32_t seed_ = 1;
    int restarts_ = 0;
};

TEST_F(Soak, EveryGameTypeAndTheMenusUnderRandomAndScriptedPlay) {
    const uint64_t total = static_cast<uint64_t>(EnvNumber("TT_SOAK_FRAMES", 3000));
    const uint32_t seed = seed_;
    rng_.seed(seed);
    const long rssStart = ResidentKiB();
    trailStep_ = std::max<uint64_t>(100, total / 30);
    int games = 0;
    int bets = 0, battles = 0, levelChanges = 0, shopPresses = 0, bombs = 0;

    std::uniform_int_distribution<int> pick(0, 99);
    const int order[] = {1, 2, 3, 4};
    // However short the run, every game type gets played once.
    while (passes_ < total || games < 4) {
        // The menus first: now and then the options and help pages by their
        // keys, then a game type in turn.
        if (pick(rng_) < 30) {
            driver.SetStep(20);
            for (int i = 0; i < 40; ++i) {
                RandomInput();
                // Return may choose the quit row; the program starts again.
                SoakPass();
                if (passes_ >= total) break;
            }
            ReleaseKeys();
            // Escape leaves the options and help pages; at the intro it
            // would end the program, so it is pressed only there.
            for (int i = 0; i < 6 && GameInfo.gameMode == GameMode::Menus && MenuState.menuScreen != MenuScreen::Intro;
                 ++i)
                SoakTap(key::Escape.vk);
            for (int i = 0; i < 6 && GameInfo.gameMode != GameMode::Menus; ++i) SoakTap(key::X.vk);
        }
        const int type = order[games % 4];
        SoakStart(type);
        if (GameInfo.gameMode != static_cast<GameMode>(type)) {
            // A random key left the intro on another screen; try again.
            SoakTap(key::Escape.vk);
            continue;
        }
        ++games;
        // A game: scripted and random stretches, at frame rates from 200 a
        // second to a slow machine's 4, for up to three minutes of game time
        // or until it ends.
        const uint32_t gameStart = driver.Tick();
        // The garden games get long enough to reach later levels and their
        // battles (minutes of game time); a short run still visits every
        // type, each game getting a sixth of it.
        const bool garden = type <= 2;
        const uint32_t gameLength = garden ? 120000 + static_cast<uint32_t>(pick(rng_)) * 4800
                                           : 60000 + static_cast<uint32_t>(pick(rng_)) * 1200;
        const uint64_t gameFrameEnd =
            passes_ + std::clamp<uint64_t>(total / 6, 400, garden ? 15000 : 6000);
        bool scripted = true;
        int stretch = 0;
        uint32_t lastLevel = GameInfo.level;
        BattlePhase lastPhase = LevelInfo.battlePhase;
        while (GameInfo.gameMode == static_cast<GameMode>(type) && driver.Tick() - gameStart < gameLength &&
               passes_ < gameFrameEnd) {
            if (stretch-- <= 0) {
                scripted = pick(rng_) < 75;
                stretch = 100 + pick(rng_) * 10;
                const uint32_t steps[] = {5, 16, 20, 33, 50, 100, 250};
                driver.SetStep(steps[static_cast<size_t>(pick(rng_)) % std::size(steps)]);
                ReleaseKeys();
            }
            const int shopBefore = static_cast<int>(ShopInfo.state);
            const float bombsBefore = PlayerInfo.bombStock;
            if (scripted)
                ScriptedInput(type == 1);
            else
                RandomInput();
            if (!SoakPass()) break;
            if (GameInfo.level > lastLevel) ++levelChanges;
            lastLevel = GameInfo.level;
            if (LevelInfo.battlePhase != lastPhase && LevelInfo.battlePhase == BattlePhase::Betting) ++bets;
            if (LevelInfo.battlePhase != lastPhase && LevelInfo.battlePhase == BattlePhase::Fighting) ++battles;
            lastPhase = LevelInfo.battlePhase;
            if (shopBefore == static_cast<int>(ShopState::Idle) && ShopInfo.state == ShopState::Pressing) ++shopPresses;
            if (PlayerInfo.bombStock < bombsBefore - 0.05f) ++bombs;
        }
        ReleaseKeys();
        driver.SetStep(20);
        for (int i = 0; i < 6 && GameInfo.gameMode != GameMode::Menus; ++i) SoakTap(key::X.vk);
        // A game that will not leave by X (a timer still running) is left to
        // its own end.
        for (int i = 0; i < 3000 && GameInfo.gameMode != GameMode::Menus; ++i) {
            SoakPass();
            if (i % 50 == 0) SoakTap(key::X.vk);
        }
        for (int i = 0; i < 6 && MenuState.menuScreen != MenuScreen::Intro; ++i) SoakTap(key::Escape.vk);
    }
    const long rssEnd = ResidentKiB();
    rssTrail_.emplace_back(passes_, rssEnd);

    std::printf("soak: %llu frames, seed %u, %d games started, %d program restarts\n",
                static_cast<unsigned long long>(passes_), seed, games, restarts_);
    std::printf("soak: resident memory %ld KiB at the start, %ld KiB at the end\n", rssStart, rssEnd);
    std::printf("soak: resident memory over the run (frame: KiB):");
    for (const auto& [frame, kib] : rssTrail_) std::printf(" %llu:%ld", static_cast<unsigned long long>(frame), kib);
    std::printf("\n");
    for (const auto& [mode, n] : frames_) std::printf("soak: frames %-28s %llu\n", mode.c_str(), (unsigned long long)n);
    for (const auto& [type, level] : levels_) std::printf("soak: game type %d highest level %u\n", type, level);
    std::printf("soak: bet screens %d, battles %d, levels gained %d, shop presses %d, bombs thrown %d\n", bets, battles,
                levelChanges, shopPresses, bombs);
    RecordProperty("rss_start_kib", std::to_string(rssStart));
    RecordProperty("rss_end_kib", std::to_string(rssEnd));

    // Resident memory is flat once the program has drawn its screens and
    // the allocators have warmed up (the first fifth of the run): the mean
    // of the last third of the later samples lies at most the margin above
    // the mean of their first third. Single samples swing by up to 25 MB
    // with the sanitizer allocator's churn (its quarantine of freed blocks
    // is kept small for the soak, so it fills early in the run) and the
    // game's and the driver's caches; the two means of 3000-frame runs
    // differed by -3 to +8.5 MB. A leak of 10 KB a frame would cross the
    // margin.
    constexpr long kFlatMarginKiB = 16 * 1024;
    std::vector<long> later;
    for (const auto& [frame, kib] : rssTrail_)
        if (frame >= total / 5) later.push_back(kib);
    ASSERT_GE(later.size(), 6u) << "too few memory samples";
    const size_t third = later.size() / 3;
    const auto mean = [](auto from, auto to) {
        long sum = 0;
        for (auto it = from; it != to; ++it) sum += *it;
        return sum / static_cast<long>(to - from);
    };
    const long early = mean(later.begin(), later.begin() + static_cast<long>(third));
    const long late = mean(later.end() - static_cast<long>(third), later.end());
    std::printf("soak: resident memory after warm-up: %ld KiB in the first third, %ld KiB in the last (margin %ld)\n",
                early, late, kFlatMarginKiB);
    EXPECT_LE(late - early, kFlatMarginKiB) << "resident memory grew after warm-up";

    // Every game type was played and drawn.
    EXPECT_GT(frames_["garden with battles"], 0u);
    EXPECT_GT(frames_["garden"], 0u);
    EXPECT_GT(frames_["human vs mole, ladder"], 0u);
    EXPECT_GT(frames_["human vs mole, two players"], 0u);
    EXPECT_GT(frames_["intro"], 0u);
}

}  // namespace
