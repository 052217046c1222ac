// Game progress and the parameters of the level being played.
#pragma once

#include <cstdint>

struct GameInfoRecord {
    uint32_t stepTick = 0;
    uint32_t tenSeconds = 0;
    uint32_t markTick = 0;
    uint32_t maxLevel = 50;
    uint32_t level = 0;
    int32_t gameMode = 0;
    int32_t highScores[6] = {0, 0, 0, 0, 0, 0};
    int32_t gamePoints = 0;
    int32_t womanHelperInstalled = 1;
    int32_t manHelperInstalled = 1;
};

struct LevelInfoRecord {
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
    int32_t battlePhase = 0;
    int32_t betMultiplier = 2;
    int32_t betLimit = 100;
    int32_t loadingStep = 0;
};

extern GameInfoRecord GameInfo;
extern LevelInfoRecord LevelInfo;
