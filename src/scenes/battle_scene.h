// The fist fights: the Mole Battle that a whack level can lead to, and the
// fight core the two versus games share with it. Each fight routine keeps
// its own arena position, latches and timers, and its own copy of the whack
// values that the background rules of the paused level use.
#pragma once

#include <array>
#include <cstdint>

#include "game/types.h"
#include "scenes/whack_rules.h"

enum class FightKind : int { MoleBattle = 0, VersusOne = 1, VersusTwo = 2 };

// Values each fight routine keeps for itself.
struct FightRoutineState {
    Vec3 arenaPos{0.0f, 0.0f, 0.0f};  // the player's offset in the arena
    float viewYaw = 0.0f;
    int hitLatch = 0;        // a player's point was just scored
    uint32_t hitTimer = 0;   // frame spans since that point
    int winLatch = 0;        // the bet has been paid
    int loseLatch = 0;       // the bet has been taken
    int aimLatch = 0;        // AimFromScreen ran for the current aiming state
    float spotAngle = 0.0f;  // the light spot circling the ring floor
    WhackRoutineState background;
};
extern std::array<FightRoutineState, 3> FightRoutines;
inline FightRoutineState& FightOf(FightKind k) { return FightRoutines[static_cast<size_t>(k)]; }

// Shared by the three fights; the update part tests what the previous
// frame's drawing captured.
extern int armKnocked;        // the mole's close jump pushed the unguarded arm aside
extern float moleHead[3];     // the fighter's head top in the arena frame
extern float moleFistEye[3];  // the fighter's fist in eye coordinates
extern float armBase[3];      // the player's shoulder in the arena frame
extern float armFist[3];      // the player's fist in the arena frame
// The one-player game's points as five digits.
extern char versusPointsText[6];

// The fist point of the arm's frame.
constexpr float kArmFist[3] = {0.0f, -0.59f, -2.42f};

// ---- update steps of a fight frame ----

// At a new round the points captured in the last round's pictures are
// dropped, so no punch counts before the fighter is drawn again.
void ForgetFightPoints();

// Keeps the player's next step inside the ring (+-2.8).
void FightArenaLimits(FightRoutineState& r);
// Chance timing and the remembered frame rate, without the average.
void FightChanceAndFrameRate(FightRoutineState& r);
// The knocked arm: only while the fighter's close jump is on and the
// player does not guard.
void UpdateArmKnocked();
// One update of the fighter: the computer opponent by level, or the second
// player's keys.
void FighterUpdate(FightKind k);
// |dx| + |dy| + |dz| between the fighter's head top and the player's fist.
float PunchDistance(float& dx);
// The player's punch with its latch and the skill timer after a point.
void PlayerPunchStep(FightKind k, FightRoutineState& r);
// The fighter's punch at the player's face.
void MolePunchStep();
// Key points for the next drawing and the spot's turn.
void FightPointsAndSpot(FightRoutineState& r);

// ---- drawing ----

// The whole picture below the head-up display: camera, arena, decals,
// fighter, balls, helper and the player's arm.
void DrawFightWorld(FightRoutineState& r);

// Bench seam: told at the start of a fight's drawing (0) and after each
// drawing step (the last step done: 1 clear and camera, 2 arena, 3 decals,
// 4 fighter, 5 balls, 6 helper, 7 arm, 8 head-up display), so a probe can
// finish the GL work there and measure each step.
using FightStepObserver = void (*)(int lastStep);
void SetFightStepObserver(FightStepObserver observer);
void FightStepDone(int step);

// ---- frame routines ----

int BattleFrame();
int VersusFrameOnePlayer();
int VersusFrameTwoPlayers();

// The one-player ladder's bout end: five seconds after a won bout the next
// one starts a level higher; a lost bout ends the game with its points.
void OnePlayerBoutEnd(FightRoutineState& r);

// Puts every fight value back to its start (tests, new run).
void ResetFightScenes();
// Lets the fight set-up clear each routine's player-hit latch and timer and
// its chance timer.
void InstallFightHooks();
