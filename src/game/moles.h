// The whack moles: two multi-position moles that pop out of one of five
// hole slots, the eating mole that walks along the tulip row, and the tulips.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/types.h"

// A whack mole pops out of its hole, stays up a while and sinks back; a hit
// one sinks slowly, first while above half its height, then below.
enum class MoleState : int32_t {
    Rising = 0,
    Sinking = 1,
    Idle = 2,  // in its hole, waiting for the next pop
    HitSinking = 3,
    HitLow = 4,
};

class MoleInfoMultiPos {
public:
    explicit MoleInfoMultiPos(int slotCount = 6);

    void SetHolePos(float x, float y, float z, int slot);
    void Reset();
    void Pop() { state = MoleState::Rising; }
    void ChoosePause();
    // Advances the mole in the given slot; frameSpan points to FrameSpanMs.
    void Update(const uint32_t* frameSpan, int slot);
    int SlotCount() const { return static_cast<int>(positions.size()); }

    MoleState state = MoleState::Idle;
    int resetSlotCount = 1;
    std::vector<Vec3> startPositions;
    std::vector<Vec3> positions;
    float riseHeight = 0.5f;
    float riseSpeed = 0.0001f;
    float sinkSpeed = 0.0003f;
    int poseKey = 1;
    float poseBlend = 0.0f;
    uint32_t upTimeMs = 700;
    int atTop = 0;
    int pausing = 0;
    uint32_t pauseStartTick = 0;
    uint32_t pauseMs = 0;
    uint32_t shortPauseMs = 0;
    uint32_t longPauseMs = 1000;

    // Shared by both moles: when the latest of them reached the top.
    static uint32_t TopReachedTick;
};

// The eating mole's visit: out of its hole, along the tulip row, a bite,
// back and down again.
enum class EatingMoleState : int32_t {
    Rising = 0,
    Sinking = 1,
    Idle = 2,
    WalkingOut = 5,
    Eating = 6,
    WalkingBack = 7,
};

class MoleEatingRecord {
public:
    void SetStartPos(float x, float y, float z);
    void Restart(float x, float y, float z);
    void ResetFull(float x, float y, float z);
    void Pop() { state = EatingMoleState::Rising; }
    void Idle();
    void Update(const uint32_t* frameSpan);

    EatingMoleState state = EatingMoleState::Idle;
    Vec3 startPos{0.0f, 0.0f, 0.0f};
    float startReach = 0.3f;
    Vec3 pos{0.0f, 0.0f, 0.0f};
    uint32_t tulipsEaten = 0;
    uint32_t tulipsMax = 10;
    float riseHeight = 0.5f;
    float reachStep = 2.1f;
    float reach = 0.3f;
    float walkSpeed = 0.0001f;
    float sinkSpeed = 0.0003f;
    int poseKey = 1;
    float poseBlend = 0.0f;
    uint32_t waitMs = 700;
    uint32_t visitIntervalMs = 20000;
    int needIdleStamp = 1;
    uint32_t idleSinceTick = 0;

    // When the eating mole reached the end of its walk.
    static uint32_t WalkEndTick;
};

struct TulipInfo {
    void SetPos(float x, float y, float z) { pos = {x, y, z}; }
    void Reset() {
        state = 0;
        poseBlend = 0.0f;
    }

    int state = 0;
    Vec3 pos{0.0f, 0.0f, 0.0f};
    int poseKey = 1;
    float poseBlend = 0.0f;
};

extern MoleInfoMultiPos MoleInfoMultiPos1;
extern MoleInfoMultiPos MoleInfoMultiPos2;
extern MoleEatingRecord MoleInfoEating;
extern std::array<TulipInfo, 5> Tulips;

// Places the five tulips along their row (start-up).
void PlaceTulips();
