// Movable mole bases that slide (and some turn) while a level runs, and the
// level layout routine that positions them and the hole slots.
#pragma once

#include <array>
#include <cstdint>

#include "game/hooks.h"
#include "game/types.h"

// Fields every sliding base starts with.
struct SlidingBase {
    void SetStartPos(float x, float y, float z);
    void ResetToStart(int forward);

    Vec3 startPos{0.0f, 0.0f, 0.0f};
    Vec3 pos{0.0f, 0.0f, 0.0f};
    float halfRange = 1.0f;
    float speed = 2e-5f;
    float velocity = 2e-5f;

protected:
    // One slide step of v * factor with the bounce at +-halfRange.
    void SlideStep(float factor);
    // The step pattern of the one-, two- and three-hole kinds; returns the
    // factors taken so a turning update can add the matching angle steps.
    int SlideBanded(float f, float factors[2]);
};

struct BaseOneHoleInfo : SlidingBase {
    void Update(const float* f);

    Vec3 holeOffset{0.0f, 0.0f, 0.0f};
    Vec3 holePos{0.0f, 0.0f, 0.0f};
};

struct BaseTwoHoleInfo : SlidingBase {
    void SetHoleStartPos(float dx, float dy, float dz, int hole);
    void SetSpeed(float v);
    void Update(const float* f);

    std::array<Vec3, 2> holeOffsets{};
    std::array<Vec3, 2> holePos{};
};

struct BaseThreeHoleInfo : SlidingBase {
    void SetHoleStartPos(float dx, float dy, float dz, int hole);
    void SetNoAngle() { angle = 0.0f; }
    void Update(const float* f);
    void UpdateTurning(const float* f);

    float angle = 0.0f;
    float angularSpeed = 0.002f;
    std::array<Vec3, 4> holeOffsets{};
    std::array<Vec3, 4> holePos{};
    std::array<Vec3, 4> holeStartPos{};
};

struct BaseFourHoleInfo : SlidingBase {
    void SetHoleStartPos(float dx, float dy, float dz, int hole);
    void Update(const float* f);

    std::array<Vec3, 4> holeOffsets{};
    std::array<Vec3, 4> holePos{};
    std::array<Vec3, 4> holeStartPos{};
};

struct BaseFiveHoleInfo {
    void SetStartPos(float x, float y, float z);
    void SetHoleStartPos(float dx, float dy, float dz, int hole);
    void SetArea(float xMaxIn, float xMinIn, float zMaxIn, float zMinIn);
    void SetNoAngle() { angle = 0.0f; }
    void Update(const float* f);
    void UpdateTurning(const float* f);

    Vec3 startPos{0.0f, 0.0f, 0.0f};
    Vec3 pos{0.0f, 0.0f, 0.0f};
    float halfRange = 1.0f;  // not used by this kind
    float xMax = 1.0f;
    float xMin = -1.0f;
    float zMax = -3.5f;
    float zMin = -2.0f;
    float velocityX = -2e-5f;
    float velocityZ = -2e-5f;
    float angle = 0.0f;
    float angularSpeed = 0.002f;
    std::array<Vec3, 5> holeOffsets{};
    std::array<Vec3, 5> holePos{};
    std::array<Vec3, 5> holeStartPos{};

private:
    float Slide(float f);  // returns the factor used for the angle
};

extern BaseOneHoleInfo BaseOneHoleInfo1;
extern BaseTwoHoleInfo BaseTwoHoleInfo1;
extern BaseTwoHoleInfo BaseTwoHoleInfo2;
extern BaseThreeHoleInfo BaseThreeHoleInfo1;
extern BaseThreeHoleInfo BaseThreeHoleInfo2;
extern BaseFourHoleInfo BaseFourHoleInfo1;
extern BaseFiveHoleInfo BaseFiveHoleInfo1;
extern int BackdropSet;  // 1 or 2: which backdrop list the whack scene draws

// Gives the model's four texture groups the ids and recompiles its display
// list (through the installed hook).
void RetextureModel(LayoutModel model, const uint32_t ids[4], int count);
// The voice slots' frequencies for the chosen mole face.
void SetVoiceFrequencies();
// Lays out level base number b (1..10).
void SetUpBase(int b);
// Start positions and hole offsets of the bases (start-up, model table).
void SetUpBaseObjects();
