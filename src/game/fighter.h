// The battle mole of the fist fights and the bout's score and bet.
#pragma once

#include <array>
#include <cstdint>

#include "core/state.h"
#include "game/types.h"

// What the battle mole does. Sides are the fighter's own: it faces +z, its
// left is +x (the side TurnLeft turns to).
enum class FighterState : int32_t {
    Idle = 3,     // back from a jump; the next step faces the target
    Stand = 4,    // facing the target
    JumpAim = 5,  // a jump at the player is chosen; the next drawing aims it
    Jump = 6,     // the jumping punch
    GuardLeft = 9,
    GuardLeftRelease = 10,
    GuardRight = 11,
    GuardRightRelease = 12,
    TurnLeft = 13,
    TurnRight = 14,
    CloseJumpAim = 15,
    CloseJump = 16,  // the short jump that knocks an unguarded arm aside
    WalkForward = 17,
    StepRight = 18,
    StepLeft = 19,
    WalkBack = 20,
};

// Input writes three things here: the second player's move keys go to
// `p2Command` (Idle while none is held, else WalkForward, StepRight,
// StepLeft or WalkBack), the attack keys to `state` (JumpAim, GuardLeft,
// GuardLeftRelease), and the animation frame counter that those keys set to
// 0 is `jumpStarted`.
class MoleFighterRecord {
public:
    void SetStartPos(float x, float y, float z);
    void SetKeyPointA(float x, float y, float z, int key);
    void SetKeyPointB(float x, float y, float z, int key);
    void InterpolateKeyPointA();
    void InterpolateKeyPointB();
    void SetTransform(const float a[16], const float b[16]);
    void TransformPoint(float out[3]) const;

    void MeasureTarget(const float target[3]);
    void TurnLeft(const float* f);
    void TurnLeftFast(const float* f);
    void TurnRight(const float* f);
    void TurnRightFast(const float* f);
    void FaceTarget(const float target[3], const float* f, float deadZone);
    void FaceTargetSnap(const float target[3], const float* f, float deadZone);
    float AngleToTarget(const float* f);

    void Think(const float target[3], const uint32_t* frameSpanMs, const float* f, float deadZone,
               const SwingState* swingState, const int* guardHeld);
    void Think2(const float target[3], const uint32_t* frameSpanMs, const float* f, float deadZone,
                const SwingState* swingState, const int* guardHeld);
    void ThinkVersus(const float target[3], const uint32_t* frameSpanMs, const float* f, float deadZone,
                     const SwingState* swingState, const int* guardHeld);
    void ChooseMoveMid(const float* f, const SwingState* swingState, const int* guardHeld);
    void ChooseMoveNear(const float* f, const SwingState* swingState, const int* guardHeld);

    // Unprojects the aim point (width/2, height*0.8, depth 0) of the window.
    int AimFromScreen(const int viewport[4], const double projection[16], const double modelview[16], int width,
                      int height);
    int CanBeHit(const float* a, const float* b, const SwingState* swingState) const;
    int HitAfterDelay(const float* a, const float* b, const SwingState* swingState, uint32_t ms);
    // Drops a punch whose HitAfterDelay wait is still running.
    static void ClearPendingHit();

    void MaxOutChances();
    void ResetPose();
    void ResetSkill();
    void ResetSkillFirst();
    void SetSkill(int step, int steps, int kind);
    void ApplySkillPreset();
    void SkillAfterDelay(int steps, uint32_t ms);
    void SetSkillAfterDelay(int step, int steps, int kind, uint32_t ms);

    // Pose key k is reached when poseKey == k and poseBlend > 0.9.
    bool PoseReached(int key) const { return poseKey == key && poseBlend > 0.9f; }

    FighterState state = FighterState::Stand;
    FighterState p2Command = FighterState::Idle;
    float moveTimer = 0.0f;
    int jumpPending = 0;
    Vec3 startPos{0.0f, 0.0f, 0.0f};
    Vec3 pos{0.0f, 0.0f, 0.0f};
    Vec3 prevPos{0.0f, 0.0f, 0.0f};
    Vec3 jumpResetVelocity{0.0f, 0.0004f, 0.0002f};
    Vec3 jumpVelocity{0.0f, 0.0004f, 0.0002f};
    float distSq = 0.0f;
    Vec3 walkVector{0.0f, 0.0f, 0.0003f};
    Vec3 versusWalkVector{0.0f, 0.0f, 0.0004f};
    float gravity = 0.000001f;
    int jumpStarted = 0;
    int landed = 0;
    float xMin = -2.8f;
    float zMin = -2.8f;
    float xMax = 2.8f;
    float zMax = 2.8f;
    float angle = 0.0f;
    float turnSpeed = 0.008f;
    int snapTurn = 0;
    int poseKey = 1;
    float poseBlend = 0.0f;
    std::array<Vec3, 21> headPoints{};
    std::array<Vec3, 21> fistPoints{};
    Vec3 headPoint{0.0f, 0.0f, 0.0f};
    Vec3 fistPoint{0.0f, 0.0f, 0.0f};
    std::array<float, 16> transform{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Vec3 aimPoint{0.0f, 0.0f, 0.0f};
    float side = 0.0f;
    float front = 0.0f;
    float cosToTarget = 0.0f;
    Vec3 dirToTarget{0.0f, 0.0f, 0.0f};
    int reactionChance = 31128;
    int farChance = 32439;
    int nearChance = 31128;
    float jumpShare = 0.45f;
    float walkShare = 0.9f;
    int jumpThreshold = 14745;
    int choiceLimit = 6;
    int walkThreshold = 30964;
    int strafeSplit = 31865;
    int swingJumpChance = 19;
    float jumpSpeed = 0.0006f;
    uint32_t reactionTimer = 0;
    int skillFrozen = 0;
    uint32_t skillTick = 0;
    int firstSkill = 0;
    int newRound = 0;
    int OpponentStrength = 0;

    // Values kept between calls, one set per update routine.
    struct ThinkMemory {
        float farElapsed = 0.0f;
        int farDraw = 0;
        int swingLatch = 1;
        int guardLatchLeft = 0;
        int guardLatchRight = 0;
    };
    static ThinkMemory ThinkShared;
    static ThinkMemory Think2Shared;
    static int MidChooseNow;
    static int NearChooseNow;
    static int HitLatch;
    static uint32_t HitTick;

private:
    void FaceTargetImpl(const float target[3], const float* f, float deadZone, bool snap);
    void Face(const float target[3], const float* f, float deadZone);
    void StepWithReflection(float vx, float vz, float g);
    void HeadingVelocity(FighterState command, const Vec3& walk, float sideStep, float& vx, float& vz) const;
    void JumpFlight(const uint32_t* frameSpanMs, float gMove, float gFall);
    void GuardTimers(ThinkMemory& m, const uint32_t* frameSpanMs, const SwingState* swingState, const int* guardHeld);
    void PunchReaction(ThinkMemory& m, const SwingState* swingState, const int* guardHeld);
    void ClampToArena();
    void FarChoice(ThinkMemory& m, float g, float band);
    void ChooseByRange(ThinkMemory& m, float g, float band, const float* f, const SwingState* swingState,
                       const int* guardHeld);
    void ChooseMove(const float* f, const SwingState* swingState, const int* guardHeld, bool near);
};

// One bout of a fist fight.
enum class BoutState : int32_t {
    None = 0,
    Fighting = 1,
    MoleWon = 2,
    PlayerWon = 3,
};

struct BattleInfoRecord {
    void CountHitSide1();
    void CountHitSide2();
    void ClampBet(const int* a, const int* b);
    void RaiseBet(const int* a, const int* b);
    void LowerBet();

    BoutState state = BoutState::None;
    int winHits = 5;
    int hits1 = 0;  // the mole's points
    int hits2 = 0;  // the player's points
    int bet = 50;
};

extern MoleFighterRecord MoleFighterInfo;
extern BattleInfoRecord BattleInfo;

// Start-up set-up of the fighter after its animation set is loaded: the
// head and fist key points of the 21 keys and the start position.
void SetUpFighterKeyPoints();
