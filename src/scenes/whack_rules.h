// The whack game's rules: scene values, hit scoring, the mole-activity
// accounting, mole pops, electric shocks and the player-state steps. Free of
// drawing so every rule can be driven headless; the frame routines in
// whack_scene.cpp call these in the order of one frame.
#pragma once

#include <array>
#include <cstdint>

#include "game/items.h"
#include "game/moles.h"
#include "game/types.h"
#include "render/camera.h"

// The three groups of stage types; each keeps its own per-routine values.
enum class WhackVariant : int { Fixed = 0, Turntable = 1, Moving = 2 };

// The activity's regrowth clock, one per group of stage types.
struct ActivityAccount {
    uint32_t timer = 0;  // time toward the next regrowth
};

// Values each frame routine keeps for itself.
struct WhackRoutineState {
    int hitGrade = 0;
    uint32_t chanceTimer = 0;
    Vec3 playerPos{0.0f, 0.0f, 0.0f};
    int gardenVisible = 1;
    std::array<int, 2> shockLatch{1, 1};
    std::array<uint32_t, 2> shockTick{0, 0};
    int shockTimeoutLatch = 1;
    uint32_t shockTimeoutTick = 0;
    std::array<float, 2> moleDistance{6.0f, 6.0f};
    std::array<Vec3, 2> moleEye{};  // eye-space hole positions of the last draw
    std::array<float, 2> wobble{0.0f, 0.0f};
    std::array<int, 2> wobbleUp{1, 1};
    std::array<float, 2> turnAngle{0.0f, 0.0f};
    std::array<int, 2> turnLatch{0, 0};
    std::array<int, 2> roarCount{0, 0};
    uint32_t cheerTimer = 0;
    int impactRepeat = 0;
    int victoryPose = 0;
    int victoryLatch = 0;
    int hintFlag = 0;
    std::array<float, 2> dollarSpin{0.0f, 0.0f};
    float backdropShift = 0.0f;
    float eatingTurn = 0.0f;
    float gardenTurn = 0.0f;  // the turntable's angle
    uint32_t framesPerSecondShown = 0;
    ActivityAccount activity;
};
extern std::array<WhackRoutineState, 3> WhackGroups;
inline WhackRoutineState& GroupOf(WhackVariant v) { return WhackGroups[static_cast<size_t>(v)]; }

// Scene values shared by the three routines.
extern int hitScore;
extern int hitScoreTaken;  // the part of hitScore already off MoleActivity
extern int chanceLevel;
extern HitRadii whackRadii;
extern float crossPos[3];
extern std::array<int, 2> moleHole;
extern std::array<int, 2> electricMole;
extern int battleMark;
extern int needAntiStatic;
extern int ShopInView;
extern int purchaseLatch;

// The first mole's load lives in the spark burst record (starting the burst
// consumes it).
Carried& MoleCarry();

// Where the turning garden of stage type 3 stands; its hole slots are
// offsets inside it.
constexpr Vec3 kTurntableCentre{0.0f, -0.5f, -2.6f};
// A point given in the frame of hole `hole` (the turning garden's frame on
// the turntable, the carrying base's frame on moving bases, the world on
// fixed bases), carried into the world with the turn and base positions as
// they stand now.
Vec3 HoleToWorld(WhackVariant v, const WhackRoutineState& g, int stage, int hole, const Vec3& p);

// Switches to the near view with the play radii and pitch.
void SetPlayCamera();

// Hit rules. `distance` is the eye-space |dz| + |dx| between the hole and the
// cross sign. Each returns 1 when the mole was hit.
int ScoreHitFirstMole(int hole, float distance, const HitRadii& radii, int& hitGrade, int& score, int& chance,
                      Carried& carry, float& health);
int ScoreHitSecondMole(int hole, float distance, const HitRadii& radii, int& hitGrade, int& score, int& chance);
int ScoreHitSecondMoleBattle(int hole, float distance, const HitRadii& radii, int& hitGrade, int& score, int& chance,
                             int& mark);

// Hit accounting of MoleActivity: the points of `score` (the running total
// of hits) not yet in `taken` come off the activity, each hit once. Returns 1
// on a change.
int TakeHitPoints(int& activity, int score, int& taken);
// Regrowth and hit accounting of one frame; returns 1 on a change.
int MoleActivityStep(ActivityAccount& account, int& activity, uint32_t frameSpan, int score, int& taken,
                     uint32_t period = 70000);
// The regrowth of one period on its own.
int RegrowActivity(int activity);

// Pop rule for mole m (0 first, 1 second) while it is idle.
void PopMole(int m, WhackRoutineState& g);
// Electric shock rule for mole m.
void ElectricShockStep(int m, WhackRoutineState& g);
// The player-state table, one step per frame.
void PlayerStateStep(WhackRoutineState& g);
// The game-over rule (after the health clamp).
void GameOverStep(WhackRoutineState& g);

// The whole update part of one frame.
void WhackUpdate(WhackVariant v, WhackRoutineState& g);

// The level's rules of one frame, one list in frame order for both that run
// them: the whack scene, and the one-player fight with the level going on
// behind it. Behind the fight the garden's own steps are left out (the
// anti-static request, the health floor, the game-over, the chance period and
// the frame rate); the fight runs its own. `averageFrameRate` feeds
// FpsAverage (the whack scene's fixed bases).
enum class LevelRulesFor { WhackScene, BehindFight };
void RunLevelRules(WhackRoutineState& g, LevelRulesFor who, bool averageFrameRate = false);

// Single update steps of the frame, in frame order. The fight scenes run
// some of them while the level waits in the background.
// Starts a looping slot when `on` and it is silent; stops it otherwise.
void LoopWhile(int slot, bool on);
// Sounds 11 and 12 loop while their mole is electric and activity is left.
void ElectricHum();
// Pops and moves both multi-position moles.
void MolePopsStep(WhackRoutineState& g);
// The electric shock test of each mole.
void ShockSteps(WhackRoutineState& g);
// Rocking of hit moles.
void WobbleStep(WhackRoutineState& g);
// Mole voices from the animation keys.
void MoleSoundsStep(WhackRoutineState& g);
// Hit lights: the hit-frame sequencer, the helper's cheering and the
// impact lamps with their sounds; HitLights runs all three in this order.
void HitLightSequencer(WhackRoutineState& g);
void HelperCheering(WhackRoutineState& g);
void ImpactLights(WhackRoutineState& g);
void HitLights(WhackRoutineState& g);
// The eating mole's visits.
void EatingVisits();
// The eating mole's walk and the activity accounting.
void ActivityStep(WhackRoutineState& g);
// The chance period and the new-game camera.
void ChanceTiming(WhackRoutineState& g);
// Bomb, smoke puffs, shop and its press, dollar medals.
void ItemsStep();
// The remembered frame rate and its text; `average` also feeds FpsAverage
// and its one log line.
void FrameRate(WhackRoutineState& g, bool average);

MoleInfoMultiPos& WhackMole(int m);
// A hit mole sinking back, high or already low: a mole hit low passes half
// its height within the frame after the hit.
inline bool WasHit(const MoleInfoMultiPos& mole) {
    return mole.state == MoleState::HitSinking || mole.state == MoleState::HitLow;
}

// Text buffers of the head-up display.
struct WhackTexts {
    char money[6] = "00050";
    char tally[6] = "00000";
    char activity[4] = "100";
    char frameRate[4] = "000";
    std::array<std::array<char, 6>, 3> gamePoints{};  // by game type number: the two whack games
};
extern WhackTexts whackTexts;

// Puts every scene value and routine group back to its start (tests, new run).
void ResetWhackScene();
// Installs the hooks through which the set-up routines reset scene values.
void InstallWhackHooks();
