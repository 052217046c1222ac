/*
 * Checks the routines that set up levels, new games and mole battles by running them on the game's
 * global records and reading back what they leave there. What they ask of sound, light, camera and
 * other subsystems goes through Hooks, whose entries are replaced by lambdas that write into the
 * global calls. Each test starts with fresh recorders, and a test that runs several set-ups
 * installs them again when it must tell one run's requests from the next. Time moves only through
 * Advance, and random choices are fixed by seeding std::srand just before the call, so the
 * expected draws hold for one rand sequence.
 */
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/gamedata.h"
#include "core/state.h"
#include "game/bases.h"
#include "game/fighter.h"
#include "game/items.h"
#include "game/moles.h"
#include "game/progress.h"
#include "game/timers.h"
#include "game_fixture.h"

namespace {
// What the set-up routines asked of the other subsystems.
struct Calls {
    // Keeps the last frequency asked for each slot; an earlier request for the same slot is
    // overwritten.
    std::map<int, uint32_t> frequency;
    // Keeps every request in order, so a needless or repeated stop shows up in the comparison.
    std::vector<int> stopped;
    // Empty until setLight0 runs, which lets a test prove that no light was set.
    std::vector<float> ambient, diffuse;
    // -1 means the hook was not called, so a request for 0 can be told from no request.
    int swing = -1, chance = -1, shopInView = -1, nearView = -1, betCursor = -1;
    int hitScoreCleared = 0, anglesCleared = 0, retextures = 0, recompiles = 0;
    std::vector<float> camera;
};
Calls calls;

// Clears the old recordings first, so a second call within a test drops whatever earlier steps
// asked for.
void InstallRecorders() {
    calls = Calls{};
    Hooks.setSlotFrequency = [](int slot, uint32_t hz) { calls.frequency[slot] = hz; };
    // Reports slot 12 alone as playing, so code that asks before it stops a slot should stop just
    // that one.
    Hooks.isSlotPlaying = [](int slot) { return slot == 12 ? 1 : 0; };
    Hooks.stopSlot = [](int slot) { calls.stopped.push_back(slot); };
    // Copies the four floats out, because the pointers need not outlive the call.
    Hooks.setLight0 = [](const float a[4], const float d[4]) {
        calls.ambient.assign(a, a + 4);
        calls.diffuse.assign(d, d + 4);
    };
    Hooks.retextureModel = [](LayoutModel, const uint32_t*, int, bool recompile) {
        ++calls.retextures;
        calls.recompiles += recompile ? 1 : 0;
    };
    Hooks.setSwingState = [](SwingState s) { calls.swing = static_cast<int>(s); };
    Hooks.setChanceLevel = [](int c) { calls.chance = c; };
    Hooks.clearHitScore = [] { ++calls.hitScoreCleared; };
    Hooks.setShopInView = [](int v) { calls.shopInView = v; };
    Hooks.clearViewAngles = [] { ++calls.anglesCleared; };
    Hooks.setNearView = [](int v) { calls.nearView = v; };
    Hooks.resetArenaCamera = [](float x, float y, float z, float a) { calls.camera = {x, y, z, a}; };
    Hooks.setBetCursor = [](int row) { calls.betCursor = row; };
}

class Progress : public GameFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, so that these recorders replace any hooks it installs.
        GameFixture::SetUp();
        InstallRecorders();
        savedDifficulty = Settings.difficulty;
    }
    void TearDown() override {
        Settings.difficulty = savedDifficulty;
        // The tests choose game types and faces in this global; clearing it keeps one test's
        // choice from reaching the next.
        MenuState = MenuStateRecord{};
        GameFixture::TearDown();
    }
    int savedDifficulty = 0;
};

// Sixty values cover the cycle three times. Both ends of the table are 10, so next = 19 and next =
// 20 give the same base twice in a row.
TEST_F(Progress, SetBaseNumCyclesEveryTwentyLevels) {
    const int expected[20] = {10, 1, 1, 3, 3, 4, 4, 2, 2, 9, 9, 8, 8, 5, 5, 6, 6, 7, 7, 10};
    for (uint32_t next = 0; next < 60; ++next) {
        EXPECT_EQ(LevelInfo.SetBaseNum(next), expected[next % 20]) << next;
        EXPECT_EQ(LevelInfo.stageType, expected[next % 20]);
    }
}

// Each step is six counts wide: 0 to 5 pays 30, 6 to 11 pays 20, 12 to 17 pays 10, and nothing is
// paid from 18 on.
TEST_F(Progress, TimeBonusSteps) {
    const struct {
        uint32_t tens;
        int money;
    } cases[] = {{0, 30}, {5, 30}, {6, 20}, {11, 20}, {12, 10}, {17, 10}, {18, 0}, {1000, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(LevelInfo.TimeBonus(c.tens), c.money) << c.tens;
        // Starts at 7 so that adding the bonus can be told from assigning it.
        int money = 7;
        LevelInfo.AddTimeBonus(money, c.tens);
        EXPECT_EQ(money, 7 + c.money);
    }
}

// With 3 as the second argument the limit is 300 even without money. Otherwise the usual limit is
// 100 below 200 money and 50 from 200 on, and the rare draw gives the other: 199 with seed 8 gives
// 50, 200 with seed 8 gives 100.
TEST_F(Progress, ChooseBetLimitByMoneyAndDraw) {
    LevelInfo.ChooseBetLimit(0, 3, 1);
    EXPECT_EQ(LevelInfo.betLimit, 300);
    // One draw in four (modulo 4 giving 0: seed 8) swaps the usual limit;
    // seeds 1, 2 and 4 give 3, 2 and 1.
    struct Case {
        int money;
        unsigned seed;
        int limit;
    };
    const Case cases[] = {{0, 8, 50},    {0, 4, 100},  {199, 2, 100}, {199, 8, 50},
                          {200, 8, 100}, {200, 1, 50}, {5000, 4, 50}, {5000, 8, 100}};
    for (const Case& c : cases) {
        std::srand(c.seed);
        LevelInfo.ChooseBetLimit(c.money, 1, 0);
        EXPECT_EQ(LevelInfo.betLimit, c.limit) << c.money << " seed " << c.seed;
    }
}

TEST_F(Progress, LevelClockAndLevelNumbering) {
    GameInfo.level = 48;
    GameInfo.StartCountTimeNewlevel();
    EXPECT_EQ(GameInfo.level, 49u);
    GameInfo.StartCountTimeNewlevel();
    EXPECT_EQ(GameInfo.level, 0u);  // after 49 comes a level 0
    EXPECT_EQ(GameInfo.stepTick, fixtures::FakeClock::Now());

    // The limit is strict: after exactly 10000 ms nothing is counted, and one more millisecond
    // makes it 1.
    Advance(10000);
    GameInfo.CountTenSeconds();
    EXPECT_EQ(GameInfo.tenSeconds, 0u);
    Advance(1);
    GameInfo.CountTenSeconds();
    EXPECT_EQ(GameInfo.tenSeconds, 1u);
    Advance(10001);
    GameInfo.CountTenSeconds();
    EXPECT_EQ(GameInfo.tenSeconds, 2u);
    // Clears the count but leaves the level alone, unlike StartCountTimeNewlevel.
    GameInfo.StartCountTime();
    EXPECT_EQ(GameInfo.tenSeconds, 0u);
    EXPECT_EQ(GameInfo.level, 0u);

    // Both checks measure from the same markTick and are strict: 5000 ms is too early, 5001 passes
    // the first only, and 10001 passes the second.
    GameInfo.markTick = fixtures::FakeClock::Now();
    Advance(5000);
    EXPECT_EQ(GameInfo.FiveSecondsSinceMark(), 0);
    Advance(1);
    EXPECT_EQ(GameInfo.FiveSecondsSinceMark(), 1);
    EXPECT_EQ(GameInfo.TenSecondsSinceMark(), 0);
    Advance(5000);
    EXPECT_EQ(GameInfo.TenSecondsSinceMark(), 1);
}

// The stamp is shared but each caller brings its own length, so B's five seconds are measured from
// A's arming. When a wait fires it disarms, and the next call, whoever makes it, arms anew.
TEST_F(Progress, WaitSecondsIsOneWaitSharedByAllCallers) {
    EXPECT_EQ(GameInfo.WaitSeconds(2), 0);  // caller A arms
    const uint32_t armed = GameInfo.markTick;
    Advance(1500);
    EXPECT_EQ(GameInfo.WaitSeconds(5), 0);  // caller B finds it armed: no new stamp
    EXPECT_EQ(GameInfo.markTick, armed);
    Advance(501);
    EXPECT_EQ(GameInfo.WaitSeconds(2), 1);  // A fires 2001 ms after its own arming
    EXPECT_EQ(GameInfo.WaitSeconds(5), 0);  // and B starts over
    EXPECT_EQ(GameInfo.markTick, fixtures::FakeClock::Now());
}

struct LevelSample {
    // The level before the call; the expected base belongs to the one after it.
    uint32_t level;
    uint32_t upTime;
    int activity;
    int shock;  // -1: unchanged
    // -1 means unchanged here too.
    int treasure;
    int base;
};

// Up time follows 400 + 6 * level and activity 300 + 8 * level, so level 25 gives 550 and 500.
// Levels 2 and 3 lie one lower in both columns, which a change to the arithmetic must preserve.
// Level 49 expects base 9, the entry for 50 (50 % 20 = 10), so the base is chosen from the number
// before it wraps to 0.
TEST_F(Progress, PrepareNextLevelSamples) {
    const LevelSample samples[] = {{2, 411, 315, -1, -1, 3},  {3, 417, 323, 12, 17, 3},  {5, 430, 340, 14, 19, 4},
                                   {10, 460, 380, 18, 24, 8}, {25, 550, 500, 30, 37, 4}, {49, 694, 692, 49, 58, 9},
                                   {0, 400, 300, -1, -1, 1}};
    for (const LevelSample& s : samples) {
        ResetGameObjects();
        // Marker values that survive where the routine leaves the chances alone, as at levels 0
        // and 2.
        LevelInfo.shockCarryChance = 77;
        LevelInfo.treasureCarryChance = 88;
        GameInfo.level = s.level;
        PrepareNextLevel(1);
        EXPECT_EQ(LevelInfo.upTimeMs, s.upTime) << s.level;
        EXPECT_EQ(LevelInfo.activityStart, s.activity) << s.level;
        EXPECT_EQ(MoleActivity, s.activity);
        EXPECT_EQ(LevelInfo.shockCarryChance, s.shock < 0 ? 77 : s.shock) << s.level;
        EXPECT_EQ(LevelInfo.treasureCarryChance, s.treasure < 0 ? 88 : s.treasure) << s.level;
        EXPECT_EQ(LevelInfo.stageType, s.base) << s.level;
        EXPECT_EQ(LevelInfo.secondMoleChance, 3u);
        // Uses the level before the call: 25 gives (0.5 + 1) * 0.0001 = 0.00015.
        EXPECT_FLOAT_EQ(MoleInfoMultiPos1.riseSpeed, (static_cast<float>(s.level) / 50.0f + 1.0f) * 0.0001f);
        EXPECT_EQ(MoleInfoMultiPos1.upTimeMs, s.upTime);
        EXPECT_EQ(GameInfo.level, s.level == 49 ? 0u : s.level + 1);
    }
}

TEST_F(Progress, PrepareNextLevelElectricChanceAndMoleCount) {
    struct Row {
        uint32_t level;
        int difficulty;
        uint32_t electric;
        uint32_t moles;
    };
    // Electric chance steps up from level 3 on. An unknown difficulty such as 9 or -1 then counts
    // as 1, and at level 1 a 5 gives 0, as difficulty 0 does. The single mole appears at level 3
    // only, and not on difficulty 2.
    const Row rows[] = {{0, 0, 0, 2},  {0, 1, 0, 2}, {0, 2, 3, 2}, {2, 2, 3, 2}, {3, 0, 1, 1},  {3, 1, 2, 1},
                        {3, 2, 4, 2},  {4, 0, 1, 2}, {5, 1, 2, 2}, {6, 2, 4, 2}, {30, 0, 1, 2}, {3, 9, 2, 1},
                        {6, -1, 2, 2}, {1, 0, 0, 2}, {1, 2, 3, 2}, {1, 5, 0, 2}};
    for (const Row& r : rows) {
        ResetGameObjects();
        GameInfo.level = r.level;
        PrepareNextLevel(r.difficulty);
        EXPECT_EQ(LevelInfo.electricChance, r.electric) << r.level << "/" << r.difficulty;
        EXPECT_EQ(LevelInfo.moleCount, r.moles) << r.level << "/" << r.difficulty;
    }
    // Level 1 is a fixed second level: more activity, fewer second moles.
    ResetGameObjects();
    GameInfo.level = 1;
    PrepareNextLevel(1);
    EXPECT_EQ(LevelInfo.activityStart, 300);
    // Off the line the other levels follow, which would give 406 here.
    EXPECT_EQ(LevelInfo.upTimeMs, 700u);
    EXPECT_EQ(LevelInfo.secondMoleChance, 2u);
    EXPECT_EQ(LevelInfo.stageType, 1);
}

// Spoils the records first, so each later check shows that the call put a value back. The log is
// compared whole, trailing spaces included, and so fixes the order of the steps: the mole records
// are still set up with level 4, and the level number moves on last.
TEST_F(Progress, PrepareNextLevelLogsAndResets) {
    GameInfo.level = 4;
    LevelInfo.battlesThisLevel = 2;
    playerState = PlayerState::LevelDone;
    HelperInfo.SetStartPos(1.9f, -0.2f, -4.0f);
    HelperInfo.state = HelperState::MedalHandOver;
    HelperInfo.pos[2] = 0.0f;
    MoleInfoMultiPos2.state = MoleState::Rising;
    MoleInfoEating.tulipsEaten = 6;
    PrepareNextLevel(1);
    const std::vector<std::string> expected = {"MoleInfoEating will be applied \n",
                                               "MoleInfoEating was applied \n",
                                               "LevelInfo.SetBaseNum(nextlev) at next level 5 \n",
                                               "Base 4 was chosen\n",
                                               "SetFrequencyAt finished\n",
                                               "MoleInfoMultiPos at 4 \n",
                                               "bgotgameovertime = FALSE will be set \n",
                                               "GameInfo.StartCountTimeNewlevel() \n"};
    EXPECT_EQ(logLines, expected);
    EXPECT_EQ(LevelInfo.battlesThisLevel, 0);
    EXPECT_EQ(playerState, PlayerState::Playing);
    EXPECT_EQ(HelperInfo.state, HelperState::Idle);
    EXPECT_FLOAT_EQ(HelperInfo.pos[2], -4.0f);
    EXPECT_EQ(MoleInfoMultiPos2.state, MoleState::Idle);
    EXPECT_EQ(MoleInfoEating.tulipsEaten, 0u);
    EXPECT_FLOAT_EQ(MoleInfoEating.pos[0], -1.7f);
    EXPECT_EQ(calls.swing, 2);
    EXPECT_EQ(calls.shopInView, 0);
}

TEST_F(Progress, SetUpFirstLevelAndNewGameByDifficulty) {
    SetUpFirstLevel();
    EXPECT_EQ(GameInfo.level, 1u);
    EXPECT_EQ(LevelInfo.stageType, 1);
    EXPECT_EQ(LevelInfo.moleCount, 2u);
    EXPECT_EQ(calls.chance, 4);
    EXPECT_FLOAT_EQ(MoleInfoEating.pos[0], -1.7f);

    struct Row {
        int difficulty;
        uint32_t electric;
        uint32_t moles;
    };
    // Difficulty 2 alone differs, with one mole and some electric chance; the unknown 7 gets the
    // same as 0 and 1.
    for (const Row r : {Row{0, 0, 2}, Row{1, 0, 2}, Row{2, 2, 1}, Row{7, 0, 2}}) {
        Settings.difficulty = r.difficulty;
        // None of these is the value a new game starts with, so each check below proves a write.
        GameInfo.level = 17;
        MoleActivity = 3;
        PlayerInfo.money = 400;
        PlayerInfo.health = 0.2f;
        PlayerInfo.bombStock = 0.7f;
        MoleInfoEating.reach = 1.5f;
        playerState = PlayerState::LevelWon;
        StartNewGame();
        EXPECT_EQ(LevelInfo.electricChance, r.electric) << r.difficulty;
        EXPECT_EQ(LevelInfo.moleCount, r.moles) << r.difficulty;
        EXPECT_EQ(GameInfo.level, 1u);
        EXPECT_EQ(MoleActivity, 100);
        EXPECT_EQ(PlayerInfo.money, 50);
        EXPECT_FLOAT_EQ(PlayerInfo.health, 1.0f);
        EXPECT_FLOAT_EQ(PlayerInfo.bombStock, 0.1f);
        EXPECT_FLOAT_EQ(MoleInfoEating.reach, 0.3f);
        EXPECT_EQ(playerState, PlayerState::Playing);
        EXPECT_EQ(calls.swing, 2);
    }
}

TEST_F(Progress, StartGameFromIntroWhackAndVersus) {
    MenuState.chosenGameType = 2;
    // Moves a hole away, so the check on startPositions[3] shows that the start places the holes
    // itself.
    MoleInfoMultiPos1.SetHolePos(9, 9, 9, 3);
    EXPECT_EQ(StartGameFromIntro(), 2);
    EXPECT_EQ(GameInfo.gameMode, GameMode::WhackNoBattle);
    EXPECT_EQ(GameInfo.level, 1u);
    EXPECT_EQ(calls.ambient, (std::vector<float>{0.2f, 0.2f, 0.2f, 1.0f}));
    EXPECT_EQ(calls.diffuse, (std::vector<float>{0.7f, 0.7f, 0.7f, 1.0f}));
    EXPECT_EQ(calls.frequency[4], 22050u);
    EXPECT_EQ(calls.frequency[5], 44100u);
    EXPECT_EQ(calls.retextures, 1);
    EXPECT_EQ(calls.recompiles, 0);  // the floor list already shows set A
    EXPECT_FLOAT_EQ(MoleInfoMultiPos1.startPositions[3][0], -0.5f);
    EXPECT_FLOAT_EQ(MoleInfoMultiPos2.startPositions[3][2], -2.85f);
    EXPECT_TRUE(logLines.empty());

    // Fresh recorders keep the whack game's light from passing as the versus game's.
    InstallRecorders();
    MenuState.chosenGameType = 3;
    // The start position is stored first and the fighter then moved off it, so z = -1.2 must come
    // from a reset.
    MoleFighterInfo.SetStartPos(0, -0.45f, -1.2f);
    MoleFighterInfo.pos = {1, 1, 1};
    BattleInfo.hits1 = 4;
    EXPECT_EQ(StartGameFromIntro(), 3);
    EXPECT_EQ(calls.ambient, (std::vector<float>{0.8f, 0.8f, 0.8f, 1.0f}));
    EXPECT_EQ(calls.camera, (std::vector<float>{0.0f, -0.3f, -1.8f, 35.0f}));
    EXPECT_EQ(calls.nearView, 0);
    EXPECT_EQ(BattleInfo.state, BoutState::Fighting);
    EXPECT_EQ(BattleInfo.hits1, 0);
    EXPECT_EQ(MoleFighterInfo.firstSkill, 1);
    EXPECT_EQ(MoleFighterInfo.skillFrozen, 1);
    EXPECT_FLOAT_EQ(MoleFighterInfo.pos[2], -1.2f);

    // A whack game while a battle is being prepared only records the mode.
    InstallRecorders();
    MenuState.chosenGameType = 1;
    LevelInfo.loadingStep = LoadingStep::PreparingBattle;
    GameInfo.level = 7;
    EXPECT_EQ(StartGameFromIntro(), 1);
    // A normal start would have set level 1 and the lights; 7 and an empty recording show that
    // neither happened.
    EXPECT_EQ(GameInfo.level, 7u);
    EXPECT_TRUE(calls.ambient.empty());
}

// Faces 3 and 4 bring both slots down to 15000; the other rows get 22050 and 44100, so the two
// slots have different normal rates.
TEST_F(Progress, FaceChoiceLowersTheVoices) {
    struct Row {
        int face;
        uint32_t slot4, slot5;
    };
    for (const Row r : {Row{0, 22050, 44100}, Row{4, 15000, 15000}, Row{3, 15000, 15000}, Row{1, 22050, 44100},
                        Row{6, 22050, 44100}}) {
        MenuState.chosenFace = r.face;
        SetUpBase(1);
        EXPECT_EQ(calls.frequency[4], r.slot4) << r.face;
        EXPECT_EQ(calls.frequency[5], r.slot5) << r.face;
    }
}

// Restarts the level's clock and clears the moles, but the level number must stay, as the battle
// interrupts a level and does not end it.
TEST_F(Progress, ResumeAfterBattleKeepsTheLevel) {
    GameInfo.level = 12;
    GameInfo.tenSeconds = 5;
    playerState = PlayerState::MedalWalk;
    MoleInfoMultiPos1.state = MoleState::HitSinking;
    ResumeAfterBattle();
    EXPECT_EQ(GameInfo.level, 12u);
    EXPECT_EQ(GameInfo.tenSeconds, 0u);
    EXPECT_EQ(GameInfo.stepTick, fixtures::FakeClock::Now());
    EXPECT_EQ(playerState, PlayerState::Playing);
    EXPECT_EQ(MoleInfoMultiPos1.state, MoleState::Idle);
    EXPECT_EQ(calls.anglesCleared, 1);
    EXPECT_EQ(calls.shopInView, 0);
    EXPECT_EQ(calls.diffuse, (std::vector<float>{0.7f, 0.7f, 0.7f, 1.0f}));
}

TEST_F(Progress, PrepareMoleBattleStrengthAndBet) {
    // Each seed's first draw modulo 10 (found once): 2 -> 0, 4 -> 1, 23 -> 2,
    // 1 -> 3, 5 -> 5, 7 -> 7, 19 -> 9.
    struct Row {
        uint32_t level;
        unsigned seed;
        // Only labels a failure message; the strength depends on the seed.
        int draw;
        int strength;
    };
    // The same draw means more at higher levels: 2 gives strength 0 at level 6, 1 at level 10 and
    // 2 at level 30.
    const Row rows[] = {{1, 5, 5, 0},   {3, 5, 5, 1},  {5, 19, 9, 2}, {6, 23, 2, 0},  {9, 1, 3, 1}, {8, 7, 7, 2},
                        {10, 23, 2, 1}, {19, 1, 3, 2}, {20, 2, 0, 3}, {30, 23, 2, 2}, {45, 1, 3, 1}};
    for (const Row& r : rows) {
        // Seeded anew for each row, because the strength must come from the first draw of the
        // sequence.
        std::srand(r.seed);
        InstallRecorders();
        GameInfo.level = r.level;
        // 70 lies between the limits 50 and 100, so the bet can be held down by either side: 50
        // under a limit of 50, 70 under a limit of 100.
        PlayerInfo.money = 70;
        PrepareMoleBattle();
        EXPECT_EQ(MoleFighterInfo.OpponentStrength, r.strength) << r.level << "/" << r.draw;
        EXPECT_EQ(LevelInfo.betMultiplier, r.strength >= 2 ? 3 : 2);
        if (r.strength == 3) {
            EXPECT_EQ(LevelInfo.betLimit, 300);
        }
        EXPECT_EQ(BattleInfo.bet, LevelInfo.betLimit < 70 ? LevelInfo.betLimit : 70);
        EXPECT_EQ(LevelInfo.battlePhase, BattlePhase::Betting);
        EXPECT_EQ(LevelInfo.loadingStep, LoadingStep::None);
        EXPECT_EQ(calls.stopped, (std::vector<int>{12}));  // only the playing slot
        EXPECT_EQ(calls.betCursor, 0);
    }
}
}  // namespace
