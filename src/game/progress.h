// Game progress and the parameters of the level being played.
#pragma once

#include <cstdint>

#include "core/state.h"

struct GameInfoRecord {
    explicit GameInfoRecord(uint32_t levelCount = 50) : maxLevel(levelCount) {}

    void StartCountTimeNewlevel();
    void StartCountTime();
    void CountTenSeconds();
    int TenSecondsSinceMark() const;
    int FiveSecondsSinceMark() const;
    // One-shot wait; one armed flag shared by every caller.
    int WaitSeconds(uint32_t seconds);

    uint32_t stepTick = 0;
    uint32_t tenSeconds = 0;
    uint32_t markTick = 0;
    uint32_t maxLevel = 50;
    uint32_t level = 0;
    GameMode gameMode = GameMode::Menus;
    int32_t highScores[6] = {0, 0, 0, 0, 0, 0};
    int32_t gamePoints = 0;
    int32_t womanHelperInstalled = 1;
    int32_t manHelperInstalled = 1;

    static int WaitArmed;
};

struct LevelInfoRecord {
    void SetMoleParams(uint32_t electric, uint32_t upTime, float rise, int32_t activity, uint32_t moles,
                       uint32_t bonus1, uint32_t bonus2, uint32_t bonus3, int32_t unit);
    int SetBaseNum(uint32_t nextLevel);
    int TimeBonus(uint32_t tenSecondCount) const;
    void AddTimeBonus(int& money, uint32_t tenSecondCount) const;
    void CountBattle() { ++battlesThisLevel; }
    void ChooseBetLimit(int money, uint32_t level, int top);

    uint32_t electricChance = 2;
    uint32_t upTimeMs = 700;
    float riseSpeed = 0.0001f;
    uint32_t secondMoleChance = 0;
    int32_t activityStart = 100;
    uint32_t moleCount = 1;
    uint32_t bonusTime1 = 6;
    uint32_t bonusTime2 = 12;
    uint32_t bonusTime3 = 18;
    int32_t bonusUnit = 10;
    int32_t shockCarryChance = 0;
    int32_t treasureCarryChance = 0;
    int32_t battleChance = 4;
    int32_t battlesThisLevel = 0;
    int32_t stageType = 1;
    BattlePhase battlePhase = BattlePhase::None;
    int32_t betMultiplier = 2;
    int32_t betLimit = 100;
    LoadingStep loadingStep = LoadingStep::None;
};

extern GameInfoRecord GameInfo;
extern LevelInfoRecord LevelInfo;
extern int MoleActivity;      // the level's remaining mole activity
extern int bgotgameovertime;  // the whack scene has taken the game-over moment

// Level and game set-up routines.
void SetUpFirstLevel();
int StartGameFromIntro();
void StartNewGame();
void PrepareNextLevel(int difficulty);
void ResumeAfterBattle();
void PrepareMoleBattle();
// What every fist fight starts with: the arena camera, the mole voices at
// their normal pitch, a fresh skill, both counts 0 in the fighting state and
// the fighter's starting pose.
void SetUpFight();
