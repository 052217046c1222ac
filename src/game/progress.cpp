/*
 * Moves the game from one level to the next and in and out of fights. StartGameFromIntro prepares
 * the scene for the chosen mode and hands over to StartNewGame; PrepareNextLevel then derives each
 * further level from the one just played. PrepareMoleBattle picks an opponent and opens the
 * betting, and ResumeAfterBattle returns to the same level. They all work on the shared GameInfo
 * and LevelInfo records. The level counter moves in StartCountTimeNewlevel, so set-up code that
 * needs the old number has to run before that call.
 */
#include "game/progress.h"

#include <cstdlib>

#include "core/gamedata.h"
#include "core/log.h"
#include "core/state.h"
#include "core/ticks.h"
#include "game/bases.h"
#include "game/fighter.h"
#include "game/hooks.h"
#include "game/items.h"
#include "game/moles.h"
#include "game/timers.h"

GameInfoRecord GameInfo(50);
LevelInfoRecord LevelInfo;
int MoleActivity = 100;
int bgotgameovertime = 0;

// Static, and paired with the single markTick, so two waits cannot run side by side: a second
// caller would join the first one's wait.
int GameInfoRecord::WaitArmed = 0;

namespace {
constexpr float kEatingStart[3] = {-1.7f, 1.25f, -4.55f};

// Anything outside 0..2 becomes 1, which also keeps the difficulty a valid index into the electric
// table of PrepareNextLevel.
int ClampDifficulty(int d) { return d >= 0 && d <= 2 ? d : 1; }

void SetWhackLight() {
    const float ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    const float diffuse[4] = {0.7f, 0.7f, 0.7f, 1.0f};
    HookSetLight0(ambient, diffuse);
}

// What one level leaves on the moles and in the air: the first mole's load,
// an armed, shown or flying dollar sign, and the scene's electric marks.
void ClearLevelCarryOver() {
    SparkBurstInfo.carry = Carried::Nothing;
    for (MedalInfo* medal : {&MedalInfo1, &MedalInfo2}) {
        // The flight flag is separate from the state, so both must be cleared to end a flying
        // sign.
        medal->state = MedalState::Idle;
        medal->flying = 0;
    }
    HookClearLevelCarryOver();
}

void ResetHelperAndMoles(bool both) {
    HelperInfo.state = HelperState::Idle;
    HelperInfo.Reset();
    MoleInfoMultiPos1.Reset();
    if (both) MoleInfoMultiPos2.Reset();
}
}  // namespace

// ---- GameInfo ---------------------------------------------------------------

void GameInfoRecord::StartCountTimeNewlevel() {
    ++level;
    // Levels wrap: with maxLevel 50, the step after level 49 leads to level 0.
    if (level > maxLevel - 1) level = 0;
    stepTick = GetTickCount();
    tenSeconds = 0;
}

void GameInfoRecord::StartCountTime() {
    stepTick = GetTickCount();
    tenSeconds = 0;
}

void GameInfoRecord::CountTenSeconds() {
    const uint32_t now = GetTickCount();
    // Unsigned subtraction stays correct when the tick counter wraps. One call adds one step at
    // most and restarts from now, so time beyond the ten seconds is dropped and this has to be
    // polled regularly.
    if (now - stepTick > 10000) {
        stepTick = now;
        ++tenSeconds;
    }
}

int GameInfoRecord::TenSecondsSinceMark() const { return GetTickCount() - markTick > 10000 ? 1 : 0; }

int GameInfoRecord::FiveSecondsSinceMark() const { return GetTickCount() - markTick > 5000 ? 1 : 0; }

// Meant to be polled: the first call sets the mark and returns 0, later calls return 0 until the
// time has passed, and one call then returns 1 and disarms. The call after that begins a new wait.
// The mark is the same one the SinceMark tests read.
int GameInfoRecord::WaitSeconds(uint32_t seconds) {
    const uint32_t now = GetTickCount();
    if (!WaitArmed) {
        markTick = now;
        WaitArmed = 1;
        return 0;
    }
    if (now - markTick <= seconds * 1000u) return 0;
    WaitArmed = 0;
    return 1;
}

// ---- LevelInfo --------------------------------------------------------------

void LevelInfoRecord::SetMoleParams(uint32_t electric, uint32_t upTime, float rise, int32_t activity, uint32_t moles,
                                    uint32_t bonus1, uint32_t bonus2, uint32_t bonus3, int32_t unit) {
    electricChance = electric;
    upTimeMs = upTime;
    riseSpeed = rise;
    activityStart = activity;
    moleCount = moles;
    bonusTime1 = bonus1;
    bonusTime2 = bonus2;
    bonusTime3 = bonus3;
    bonusUnit = unit;
    MoleInfoMultiPos1.riseSpeed = riseSpeed;
    MoleInfoMultiPos1.upTimeMs = upTimeMs;
    // With a single mole the second one keeps its previous speed and up time.
    if (moleCount > 1) {
        MoleInfoMultiPos2.riseSpeed = riseSpeed;
        MoleInfoMultiPos2.upTimeMs = upTimeMs;
    }
    // Besides the mole values, every call restarts the battle count and ends any loading step.
    battleChance = 4;
    battlesThisLevel = 0;
    loadingStep = LoadingStep::None;
}

int LevelInfoRecord::SetBaseNum(uint32_t nextLevel) {
    // Two levels per layout, the cycle repeating every twenty levels.
    static constexpr int kBaseByPair[10] = {1, 3, 4, 2, 9, 8, 5, 6, 7, 10};
    const uint32_t n = nextLevel % 20;
    // Remainders 0 and 19 are taken out first; for 0 the unsigned n - 1 would wrap far past the
    // table. Level 23 gives n = 3, index 1 and base 3.
    const int base = (n == 0 || n == 19) ? 10 : kBaseByPair[(n - 1) / 2];
    stageType = base;
    return base;
}

int LevelInfoRecord::TimeBonus(uint32_t tenSecondCount) const {
    // With limits 6, 12, 18 and unit 10, a count of 5 pays 30, 6 pays 20, 12 pays 10, and 18 or
    // more pays nothing.
    if (tenSecondCount < bonusTime1) return 3 * bonusUnit;
    if (tenSecondCount < bonusTime2) return 2 * bonusUnit;
    if (tenSecondCount < bonusTime3) return bonusUnit;
    return 0;
}

void LevelInfoRecord::AddTimeBonus(int& money, uint32_t tenSecondCount) const { money += TimeBonus(tenSecondCount); }

void LevelInfoRecord::ChooseBetLimit(int money, uint32_t /*level*/, int top) {
    if (top) {
        betLimit = 300;
        return;
    }
    // Below 200 money the limit is 100 three times in four; from 200 up it is 50 three times in
    // four. The top opponent skips the draw.
    const int r = std::rand() % 4;
    if (money < 200)
        betLimit = r == 0 ? 50 : 100;
    else
        betLimit = r == 0 ? 100 : 50;
}

// ---- routines ---------------------------------------------------------------

void SetUpFirstLevel() {
    MoleInfoEating.Restart(kEatingStart[0], kEatingStart[1], kEatingStart[2]);
    LevelInfo.SetMoleParams(0, 700, 0.0001f, 100, 2, 6, 12, 18, 10);
    LevelInfo.secondMoleChance = 0;
    // Uses level + 1 because the counter is raised only two calls further down; from level 0 this
    // picks base 1.
    LevelInfo.SetBaseNum(GameInfo.level + 1);
    HookSetChanceLevel(4);
    GameInfo.StartCountTimeNewlevel();
}

int StartGameFromIntro() {
    const GameMode type = static_cast<GameMode>(MenuState.chosenGameType);
    // While a battle phase is open or being prepared, no new whack game is set up; only the mode
    // is stored and returned.
    if (IsWhackGame(type) && LevelInfo.battlePhase == BattlePhase::None &&
        LevelInfo.loadingStep != LoadingStep::PreparingBattle) {
        FpsAverage.Reset();
        SetWhackLight();
        SetVoiceFrequencies();
        // Base 1 is always the layout here; its floor list already shows set A.
        const uint32_t floorA[4] = {LayoutTextures.brick, LayoutTextures.brickd, LayoutTextures.brickd,
                                    LayoutTextures.floor01};
        HookRetexture(LayoutModel::SmallFloor01, floorA, 4, false);
        const float holes[5][3] = {{0.0f, 0.73f, -2.5f},
                                   {0.85f, 0.73f, -2.4f},
                                   {-0.85f, 0.73f, -2.4f},
                                   {-0.5f, 0.73f, -2.85f},
                                   {0.5f, 0.73f, -2.85f}};
        for (int i = 0; i < 5; ++i) {
            MoleInfoMultiPos1.SetHolePos(holes[i][0], holes[i][1], holes[i][2], i);
            MoleInfoMultiPos2.SetHolePos(holes[i][0], holes[i][1], holes[i][2], i);
        }
        bgotgameovertime = 0;
        StartNewGame();
    } else if (IsVersusGame(type)) {
        const float grey[4] = {0.8f, 0.8f, 0.8f, 1.0f};
        HookSetLight0(grey, grey);
        SetUpFight();
        // The two-player game's own preset after a point, rather than the
        // strength of whatever garden battle was fought last: the weakest,
        // whose jump speed is nearest to the skill the game opens with.
        if (type == GameMode::VersusTwoPlayers) MoleFighterInfo.OpponentStrength = 0;
        HookSetNearView(0);
        bgotgameovertime = 0;
        StartNewGame();
    }
    // Stored last, so whatever runs during the set-up above still reads the previous mode.
    GameInfo.gameMode = type;
    return static_cast<int>(type);
}

void StartNewGame() {
    HookClearHitScore();
    playerState = PlayerState::Playing;
    HookSetSwingState(SwingState::Back);
    HookSetChanceLevel(4);
    HookClearGameCarryOver();
    ClearLevelCarryOver();
    HelperInfo.state = HelperState::Idle;
    HelperInfo.Reset();
    // A bomb still in the air when the last game was left would go off here.
    BombInfo.state = BombState::Ready;
    BombInfo.armed = 1;
    BombInfoRecord::blastFresh = 1;
    PlayerInfo.bombStock = 0.1f;
    PlayerInfo.ResetStock();
    MoleInfoMultiPos1.Reset();
    // Zero here becomes level 1 in StartCountTimeNewlevel below.
    GameInfo.level = 0;
    MoleInfoEating.Restart(kEatingStart[0], kEatingStart[1], kEatingStart[2]);
    MoleInfoEating.reach = 0.3f;
    if (EffectiveDifficulty() == 2)
        LevelInfo.SetMoleParams(2, 700, 0.0001f, 100, 1, 6, 12, 18, 10);
    else
        LevelInfo.SetMoleParams(0, 700, 0.0001f, 100, 2, 6, 12, 18, 10);
    LevelInfo.secondMoleChance = 0;
    GameInfo.StartCountTimeNewlevel();
    MoleActivity = 100;
}

void PrepareNextLevel(int difficulty) {
    const int d = ClampDifficulty(difficulty);
    // L is the level just finished, and the figures below are scaled by it; the new level is L +
    // 1.
    const uint32_t L = GameInfo.level;

    LevelInfo.battlesThisLevel = 0;
    HookSetSwingState(SwingState::Back);
    ResetHelperAndMoles(true);
    playerState = PlayerState::Playing;
    ClearLevelCarryOver();

    if (L == 1) {
        LevelInfo.SetMoleParams(d == 2 ? 3 : 0, 700, 0.0001f, 300, 2, 6, 12, 18, 10);
        LevelInfo.secondMoleChance = 2;
    } else {
        uint32_t electric;
        uint32_t moles = 2;
        if (L == 0 || L == 2) {
            electric = d == 2 ? 3 : 0;
        } else {
            static constexpr uint32_t kElectric[3] = {1, 2, 4};
            electric = kElectric[d];
            // Outside the hardest setting, the level after 3 has a single mole.
            if (L == 3 && d != 2) moles = 1;
        }
        // x is held in single precision; the products are taken wider, which
        // is what makes level 3 give 417 rather than 418.
        const float x = static_cast<float>(L) / static_cast<float>(GameInfo.maxLevel);
        const double xd = x;
        // The casts drop fractions. At L = 10 of 50, x is 0.2: up time 400 + 60 = 460 ms, rise
        // speed 0.00012 and activity 300 + 80 = 380.
        const uint32_t upTime = 400 + static_cast<uint32_t>(300.0 * xd);
        const float rise = (x + 1.0f) * 0.0001f;
        const int32_t activity = 300 + static_cast<int32_t>(400.0 * xd);
        LevelInfo.SetMoleParams(electric, upTime, rise, activity, moles, 6, 12, 18, 10);
        LevelInfo.secondMoleChance = 3;
        if (L > 2) {
            // At L = 10 this gives 8 + 10 = 18, and the treasure figure 18 + 5 + 1 = 24. The
            // second builds on the first, so keep the order.
            LevelInfo.shockCarryChance = static_cast<int32_t>(40.0 * xd + 10.0);
            LevelInfo.treasureCarryChance =
                static_cast<int32_t>(static_cast<double>(LevelInfo.shockCarryChance) + 5.0 + 5.0 * xd);
        }
    }

    LogMessage("MoleInfoEating will be applied \n");
    MoleInfoEating.Restart(kEatingStart[0], kEatingStart[1], kEatingStart[2]);
    LogMessage("MoleInfoEating was applied \n");

    HookSetShopInView(0);
    LogMessage("LevelInfo.SetBaseNum(nextlev) at next level %d \n", static_cast<int>(L + 1));
    const int b = LevelInfo.SetBaseNum(L + 1);
    LogMessage("Base %d was chosen\n", b);
    SetUpBase(b);

    LogMessage("GameInfo.StartCountTimeNewlevel() \n");
    GameInfo.StartCountTimeNewlevel();
    // Read after SetMoleParams has stored the new level's starting activity.
    MoleActivity = LevelInfo.activityStart;
}

void ResumeAfterBattle() {
    HookSetSwingState(SwingState::Back);
    ResetHelperAndMoles(true);
    playerState = PlayerState::Playing;
    // The moles are back in their holes: none of them is electric now.
    HookClearLevelCarryOver();
    HookSetShopInView(0);
    HookClearViewAngles();
    SetWhackLight();
    // Restarts the ten-second count at 0 without raising the level.
    GameInfo.StartCountTime();
}

void SetUpFight() {
    HookResetArenaCamera(0.0f, -0.3f, -1.8f, 35.0f);
    HookSetSlotFrequency(4, 22050);
    HookSetSlotFrequency(5, 44100);
    MoleFighterInfo.ResetSkillFirst();
    BattleInfo.hits1 = 0;
    BattleInfo.hits2 = 0;
    BattleInfo.state = BoutState::Fighting;
    MoleFighterInfo.ResetPose();
    // Nothing of a fight left early carries over: neither a two-player punch
    // still being timed (a free point), nor a point's latch (punches
    // ignored), nor a chance period's time (a shorter overview).
    MoleFighterInfo.ClearPendingHit();
    HookClearFightLatches();
    // The ladder's snap turn belongs to the ladder game that reached level 10.
    MoleFighterInfo.snapTurn = 0;
}

void PrepareMoleBattle() {
    // Holds off a whack game start in StartGameFromIntro until the battle phase takes over that
    // role at the end.
    LevelInfo.loadingStep = LoadingStep::PreparingBattle;
    for (int slot : {11, 12})
        if (HookIsSlotPlaying(slot)) HookStopSlot(slot);
    HookSetBetCursor(0);

    // One draw from 0 to 9 decides the strength from level 6 on. Levels 6 to 9 give strengths 0, 1
    // and 2 at 30, 40 and 30 percent; levels 10 to 19 give 1 or 2 at 30 and 70; from 20 on, 3
    // comes up one time in ten.
    const int r = std::rand() % 10;
    const uint32_t L = GameInfo.level;
    int s;
    if (L < 3)
        s = 0;
    else if (L == 3)
        s = 1;
    else if (L < 6)
        s = 2;
    else if (L < 10)
        s = r < 3 ? 0 : (r >= 7 ? 2 : 1);
    else if (L < 20)
        s = r < 3 ? 1 : 2;
    else
        s = r < 1 ? 3 : (r < 3 ? 2 : 1);

    static constexpr int kMultiplier[4] = {2, 2, 3, 3};
    LevelInfo.betMultiplier = kMultiplier[s];
    MoleFighterInfo.OpponentStrength = s;
    // Strength 3 counts as the top opponent and gets the fixed limit of 300. ClampBet has to
    // follow, since it works on the limit chosen here.
    LevelInfo.ChooseBetLimit(PlayerInfo.money, GameInfo.level, s == 3 ? 1 : 0);
    BattleInfo.ClampBet(&LevelInfo.betLimit, &PlayerInfo.money);

    LevelInfo.loadingStep = LoadingStep::None;
    LevelInfo.battlePhase = BattlePhase::Betting;
}
