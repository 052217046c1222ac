// The camera rig every game scene runs at the start of its draw part, the
// play-camera values, and the fixed arena view of the fist fights.
#pragma once

#include <cstdint>

#include "game/controls.h"
#include "game/types.h"

extern int nearView;     // 0 far view (overview), 1 near view (play)
extern float viewPitch;  // downward tilt in degrees
extern float viewYaw;    // 360 - heading, as of the last rig call
extern float arenaView[16];

// How far the camera sits behind the position.
enum class CameraDistance {
    Whack,  // near view (0, -1.2, -1.8)
    Fight,  // near view (0, -0.3, -1.8)
};

// The input values the rig reads and rewrites (owned by the input routines).
struct CameraInputs {
    float* moveVelocity;  // x and z, scaled by the player's health in place
    float* heading;       // both copies are cleared in the far view
    float* headingCopy;
};

// Multiplies the current modelview matrix by the view: distance, pitch,
// then pushes the world matrix (the scene pops it after the world) and
// applies yaw and position. Walks `position` by the velocity (or jumps it to
// a helper shot) and returns the view yaw used.
float ApplyCameraRig(Vec3& position, CameraDistance distance, const CameraInputs& inputs);

// The same with the game's own input values.
inline float CameraRig(Vec3& position, CameraDistance distance) {
    return ApplyCameraRig(position, distance, CameraInputs{moveVelocity, &playerHeading, &playerHeadingCopy});
}

// Hit-zone radii of the whack scene: outer zone, two rings, centre.
struct HitRadii {
    float hit = 0.3f;
    float ring1 = 0.24f;
    float ring2 = 0.15f;
    float centre = 0.075f;
};
// The start-up radii: the inner three are 0.8, 0.5 and 0.25 of the outer one.
constexpr HitRadii kStartHitRadii{0.3f, 0.24f, 0.15f, 0.075f};
constexpr HitRadii kPlayHitRadii{0.35f, 0.28f, 0.245f, 0.175f};
constexpr float kPlayViewPitch = 20.0f;

// Switches to the near view with its pitch and hit radii.
void SetPlayCamera(HitRadii& radii);

// arenaView = BuildPitchViewMatrix(x, y, z, angle); the fights use
// (0, -0.3, -1.8, 35).
void BuildArenaView(float x, float y, float z, float angleDegrees);
void ResetArenaView();
// A point of the modelview frame `modelview` carried into the arena frame.
void ToArenaFrame(const float modelview[16], const float p[3], float result[3]);
