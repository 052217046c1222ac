/*
 * Moves the moles through their states frame by frame: those that pop up from a table of holes,
 * and the one that comes out to eat tulips. Neither update leaves Idle by itself; a visit begins
 * when the state is set to Rising from outside. Travel is speed times the frame span in
 * milliseconds, while waits compare tick counts. The tick stamps are static, so both hole tables
 * share a single record of when the top was reached.
 */
#include "game/moles.h"

#include <cstdlib>

#include "core/ticks.h"

uint32_t MoleInfoMultiPos::TopReachedTick = 0;
uint32_t MoleEatingRecord::WalkEndTick = 0;

MoleInfoMultiPos MoleInfoMultiPos1(6);
MoleInfoMultiPos MoleInfoMultiPos2(6);
MoleEatingRecord MoleInfoEating;
std::array<TulipInfo, 5> Tulips;

// A count of 0 or less gives empty tables. positions copies startPositions, so the class must
// declare startPositions first, as members are initialised in declaration order.
MoleInfoMultiPos::MoleInfoMultiPos(int slotCount)
    : startPositions(static_cast<size_t>(slotCount > 0 ? slotCount : 0), Vec3{0.0f, 0.0f, 0.0f}),
      positions(startPositions) {}

void MoleInfoMultiPos::SetHolePos(float x, float y, float z, int slot) {
    if (slot < 0 || slot >= SlotCount()) return;
    startPositions[static_cast<size_t>(slot)] = {x, y, z};
    positions[static_cast<size_t>(slot)] = {x, y, z};
}

// Moves back only the first resetSlotCount holes, and never more than the table has.
void MoleInfoMultiPos::Reset() {
    for (int i = 0; i < resetSlotCount && i < SlotCount(); ++i)
        positions[static_cast<size_t>(i)] = startPositions[static_cast<size_t>(i)];
    poseKey = 1;
    poseBlend = 0.0f;
    atTop = 0;
    pausing = 0;
    state = MoleState::Idle;
}

void MoleInfoMultiPos::ChoosePause() {
    // Draws 0 to 9; 8 and 9 choose the long pause, about one time in five.
    const int r = std::rand() % 10;
    pauseMs = r >= 8 ? longPauseMs : shortPauseMs;
}

void MoleInfoMultiPos::Update(const uint32_t* frameSpan, int slot) {
    // A slot outside the table would write past it; such a call does nothing.
    if (slot < 0 || slot >= SlotCount()) return;
    const float f = static_cast<float>(*frameSpan);
    Vec3& p = positions[static_cast<size_t>(slot)];
    const Vec3& s = startPositions[static_cast<size_t>(slot)];

    // The states are tested by separate ifs, not a switch, so a mole whose waiting time is over
    // starts to sink in the same call.
    if (state == MoleState::Rising) {
        if (p[1] < s[1] + riseHeight) {
            // A frame of 1200 ms or more moves the mole by just one millisecond's worth, so a long
            // stall does not fling it far above its hole.
            p[1] += f < 1200.0f ? f * riseSpeed : riseSpeed;
        } else if (atTop == 0) {
            // atTop lets the arrival be stamped once; stamping on every frame would keep the mole
            // up for good.
            atTop = 1;
            TopReachedTick = GetTickCount();
        } else if (GetTickCount() - TopReachedTick > upTimeMs) {
            state = MoleState::Sinking;
        }
    }
    if (state == MoleState::Sinking) {
        if (p[1] > s[1]) {
            p[1] -= f * sinkSpeed;
        } else {
            state = MoleState::Idle;
            atTop = 0;
        }
    }
    if (state == MoleState::HitSinking) {
        // Below half the rise height a hit mole counts as HitLow. Both hit states sink at 0.3 of
        // the normal speed.
        if (s[1] + riseHeight * 0.5f > p[1]) state = MoleState::HitLow;
        if (p[1] > s[1]) {
            p[1] -= f * sinkSpeed * 0.3f;
        } else {
            state = MoleState::Idle;
            atTop = 0;
        }
    }
    if (state == MoleState::HitLow) {
        if (p[1] > s[1]) {
            p[1] -= f * sinkSpeed * 0.3f;
        } else {
            state = MoleState::Idle;
            atTop = 0;
        }
    }
}

void MoleEatingRecord::SetStartPos(float x, float y, float z) {
    startPos = {x, y, z};
    pos = {x, y, z};
}

void MoleEatingRecord::Restart(float x, float y, float z) {
    tulipsEaten = 0;
    needIdleStamp = 0;
    state = EatingMoleState::Idle;
    SetStartPos(x, y, z);
    idleSinceTick = GetTickCount();
    reach = startReach;
}

void MoleEatingRecord::ResetFull(float x, float y, float z) {
    // Restart has to run first, because the idle stamp and flag it sets are overwritten below.
    Restart(x, y, z);
    walkSpeed = 0.0001f;
    sinkSpeed = 0.0003f;
    poseKey = 1;
    poseBlend = 0.0f;
    waitMs = 700;
    visitIntervalMs = 20000;
    needIdleStamp = 1;
    idleSinceTick = 0;
}

void MoleEatingRecord::Idle() {
    needIdleStamp = 0;
    idleSinceTick = GetTickCount();
    state = EatingMoleState::Idle;
}

void MoleEatingRecord::Update(const uint32_t* frameSpan) {
    const float f = static_cast<float>(*frameSpan);
    switch (state) {
    case EatingMoleState::Rising:
        if (pos[1] < startPos[1] + riseHeight)
            pos[1] += f * walkSpeed;
        else
            state = EatingMoleState::WalkingOut;
        break;
    case EatingMoleState::WalkingOut:
        if (pos[0] < startPos[0] + reach) {
            pos[0] += f * walkSpeed;
        } else {
            WalkEndTick = GetTickCount();
            state = EatingMoleState::Eating;
            if (tulipsEaten < tulipsMax) {
                ++tulipsEaten;
                // Each tulip lengthens the next walk: two eaten of a maximum of four add half of
                // reachStep to startReach. The casts prevent an integer division, which would give
                // 0 until the last tulip.
                reach = (static_cast<float>(tulipsEaten) / static_cast<float>(tulipsMax)) * reachStep + startReach;
            }
        }
        break;
    case EatingMoleState::Eating:
        if (GetTickCount() - WalkEndTick > waitMs) state = EatingMoleState::WalkingBack;
        break;
    case EatingMoleState::WalkingBack:
        if (pos[0] > startPos[0]) {
            pos[0] -= f * walkSpeed;
        } else {
            // Snapping x back removes the overshoot of the last step, so it cannot build up over
            // several visits.
            pos[0] = startPos[0];
            state = EatingMoleState::Sinking;
        }
        break;
    case EatingMoleState::Sinking:
        if (pos[1] > startPos[1])
            pos[1] -= f * sinkSpeed;
        else
            state = EatingMoleState::Idle;
        break;
    default:
        break;
    }
}

void PlaceTulips() {
    const float xs[5] = {-1.3f, -0.9f, -0.5f, -0.1f, 0.3f};
    for (size_t i = 0; i < Tulips.size(); ++i) Tulips[i].SetPos(xs[i], 1.25f, -4.55f);
}
