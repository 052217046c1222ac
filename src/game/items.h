// The player's status, the garden shop and the small item effects around
// the moles: mole bomb, spark burst, dollar bonus, level-end tally, helper.
#pragma once

#include <array>
#include <cstdint>

#include "game/moles.h"
#include "game/types.h"

struct PlayerInfoRecord {
    void ResetStock();
    void TakeShock();
    void CureShock();
    void Starve();
    int BuyFood();
    int BuyBomb();
    int BuyAntiStatic();
    void DropBombDust();
    void AddTreasure() { money += treasureValue; }

    int money = 50;
    float health = 1.0f;
    float bombStock = 0.1f;  // one bomb is 0.1
    float antiStatic = 0.33f;
    int foodPrice = 7;
    int bombPrice = 20;
    int antiStaticPrice = 20;
    int treasureValue = 20;
    float shockDamage = 0.34f;
    float starveStep = 0.01f;
    float foodValue = 0.25f;
    float antiStaticPack = 0.33f;
};

enum class ShopState : int32_t {
    Idle = 0,       // the buttons wait for the hammer
    Pressing = 1,   // the pressed button goes down
    Releasing = 2,  // and comes back up; the purchase is made now
};

struct ShopInfoRecord {
    void SetPressSpeed(float a, float b, float speed);
    // Copies the translation column of a modelview matrix as the button's position.
    void CaptureButtonPos(const float matrix[16], int button);
    void Update(const float hammerHead[3], const uint32_t* frameSpan);

    std::array<float, 4> distances{100.0f, 100.0f, 100.0f, 100.0f};
    std::array<Vec3, 4> buttonPos{Vec3{100.0f, 100.0f, 100.0f}, Vec3{100.0f, 100.0f, 100.0f},
                                  Vec3{100.0f, 100.0f, 100.0f}, Vec3{100.0f, 100.0f, 100.0f}};
    int pressedButton = 100;  // 0..3, 100 none
    float pressDepth = 0.0f;
    float pressSpeed = 0.0f;  // 0.0001 from start-up
    ShopState state = ShopState::Idle;
    float reach = 0.6f;
    float maxDepth = 0.2f;
    float pressA = 0.0f;  // stored, unused
    float pressB = 0.0f;  // stored, unused
};

// A thrown bomb bounces twice before it goes off.
enum class BombState : int32_t {
    Ready = 0,
    FirstFlight = 1,
    SecondFlight = 2,
    LastFlight = 3,
    Blast = 4,
};

struct BombInfoRecord {
    void SetStartPos(float x, float y, float z, float floor);
    // Throws one bomb from the stock when armed and a whole bomb is left.
    void Throw(float& stock);
    // Returns 1 on the frame the bomb lands for the blast.
    int Update(const uint32_t* frameSpan, int& moleActivity, int divisor);
    bool InFlight() const { return state >= BombState::FirstFlight && state <= BombState::LastFlight; }

    BombState state = BombState::Ready;
    float floorY = 0.0f;
    Vec3 launchPos{0.0f, 0.0f, 0.0f};
    Vec3 pos{0.0f, 0.0f, 0.0f};
    Vec3 launchVelocity{0.0f, 0.0004f, -0.0002f};
    Vec3 velocity{0.0f, 0.0f, 0.0f};
    float gravity = 1e-6f;
    uint32_t blastMs = 3000;
    uint32_t throwTick = 0;
    int armed = 1;

    static int blastFresh;
    static uint32_t blastTick;
};

// The shock charge's burst: set off by a hit, launched from the mole, then flying.
enum class SparkBurstState : int { Idle = 0, Started = 1, Flying = 2 };

// What the first mole of the current pop carries.
enum class Carried : int { Nothing = 0, ShockCharge = 1, Treasure = 2 };

struct SparkBurstRecord {
    SparkBurstRecord();
    void Start();
    void SetOrigin(const float p[3]);
    void Update(const float* f);
    // Draws the twelve launch directions again (construction and reset).
    void DrawLaunchVelocities();

    SparkBurstState state = SparkBurstState::Idle;
    Carried carry = Carried::Nothing;
    float speed = 0.0005f;
    float gravity = 1e-6f;
    float floorDir = -0.7f;
    std::array<Vec3, 12> launchVelocities{};
    std::array<Vec3, 12> velocities{};
    std::array<Vec3, 12> positions{};
    uint32_t startTick = 0;
    uint32_t lifeMs = 2000;
    int popupMessage = 0;  // 0 none, 2 health halved, 4 treasure
    int popupShown = 0;
    uint32_t popupTick = 0;
};

// The dollar sign over a mole: armed by a centre hit, shown while that mole is up.
enum class MedalState : int { Idle = 0, Armed = 1, Shown = 2 };

struct MedalInfo {
    void Arm() { state = MedalState::Armed; }
    void Follow(const uint32_t* frameSpan, MoleState moleState);
    void SetPosIfShown(const float p[3]);
    void Collect(int& money) const;
    void ValueFromStreak(int streak);

    MedalState state = MedalState::Idle;
    float scale = 1.0f;
    int value = 5;
    int flying = 0;
    Vec3 pos{0.0f, 0.0f, 0.0f};
};

struct TallyInfoRecord {
    // Returns 1 when the tally is finished.
    int Update(uint32_t tulipsEaten, int& money, float& viewPitch);

    int step = 5;
    uint32_t stepTick = 0;
    uint32_t finishTick = 0;
    int unit = 5;
    int total = 0;
    int fresh = 1;
    int finishFresh = 1;
    float tallyPitch = 10.0f;
    float savedPitch = 0.0f;
};

// The helper (woman or man, one record) stands by, cheers, or walks out to
// the player with the anti-static cure or with the level's medal: walk, turn
// to the player, hand it over.
enum class HelperState : int32_t {
    Idle = 0,
    Cheering = 2,
    CurePickUp = 3,  // takes the cure from the hip
    CureWalk = 4,
    CureTurn = 5,
    CureHandOver = 6,
    MedalWalk = 7,
    MedalTurn = 8,
    MedalHandOver = 9,
};

struct HelperInfoRecord {
    void SetStartPos(float x, float y, float z);
    // One step of a walk-out per frame; 1 once it is over (the helper is
    // then back at its start, idle).
    int WalkOutA(const uint32_t* frameSpan);  // brings the anti-static cure
    int WalkOutB(const uint32_t* frameSpan);  // the level-end medal walk
    void Reset();

    HelperState state = HelperState::Idle;
    Vec3 startPos{0.0f, 0.0f, 0.0f};
    Vec3 pos{0.0f, 0.0f, 0.0f};
    float walkDistance = 3.5f;
    float turn = 0.0f;
    int poseKey = 1;
    float poseBlend = 0.0f;
};

extern PlayerInfoRecord PlayerInfo;
extern ShopInfoRecord ShopInfo;
extern BombInfoRecord BombInfo;
extern SparkBurstRecord SparkBurstInfo;
extern MedalInfo MedalInfo1;
extern MedalInfo MedalInfo2;
extern TallyInfoRecord TallyInfo;
extern HelperInfoRecord HelperInfo;
