/*
 * Places the camera for a scene by multiplying GL's modelview matrix, and walks the player's
 * position in the same call. ApplyCameraRig reads nearView and viewPitch, so SetPlayCamera has to
 * run before it to affect that frame. The arena view is a separate matrix: BuildArenaView fills it
 * and ToArenaFrame reads it, whatever the rig does.
 */
#include "render/camera.h"

#include <GL/gl.h>

#include "core/geometry.h"
#include "core/state.h"
#include "game/items.h"

int nearView = 0;
float viewPitch = 35.0f;
float viewYaw = 0.0f;
float arenaView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

float ApplyCameraRig(Vec3& position, CameraDistance distance, const CameraInputs& inputs) {
    // Distance. The far view holds the player still.
    if (nearView == 0) {
        glTranslatef(0.0f, -1.6f, -3.0f);
        *inputs.heading = 0.0f;
        *inputs.headingCopy = 0.0f;
        position[0] = 0.0f;
        position[2] = 0.0f;
    } else if (distance == CameraDistance::Whack) {
        glTranslatef(0.0f, -1.2f, -1.8f);
    } else {
        glTranslatef(0.0f, -0.3f, -1.8f);
    }

    // Movement: a weak player walks slowly.
    inputs.moveVelocity[0] *= PlayerInfo.health;
    inputs.moveVelocity[1] *= PlayerInfo.health;
    float x = position[0] + inputs.moveVelocity[0];
    float z = position[2] + inputs.moveVelocity[1];
    // The world turns against the player: heading 90 gives yaw 270, and heading 0 gives 360.
    float yaw = 360.0f - *inputs.heading;

    // Pitch, then the world matrix.
    glRotatef(viewPitch, 1.0f, 0.0f, 0.0f);
    // The matrix saved here holds distance and pitch but no yaw or position, so the scene's pop
    // returns to that.
    glPushMatrix();

    // Helper shots: the camera watches the helper.
    const HelperState helper = HelperInfo.state;
    const bool cureWalk =
        helper == HelperState::CureWalk || helper == HelperState::CureTurn || helper == HelperState::CureHandOver;
    if ((playerState == PlayerState::Shocked && cureWalk) ||
        (playerState == PlayerState::MedalWalk && helper == HelperState::MedalWalk)) {
        // The shot replaces the walked position and is stored below, so later frames walk on from
        // this spot.
        x = -0.8f;
        z = 0.3f;
        yaw = 45.0f;
    } else if (playerState == PlayerState::MedalWalk &&
               (helper == HelperState::MedalTurn || helper == HelperState::MedalHandOver)) {
        x = -0.8f;
        z = 0.6f;
        yaw = 80.0f;
    }

    // The world moves opposite to the player.
    glRotatef(yaw, 0.0f, 1.0f, 0.0f);
    glTranslatef(x, position[1], z);

    // Keep what this frame used for the next.
    position[0] = x;
    position[2] = z;
    viewYaw = yaw;
    return yaw;
}

void SetPlayCamera(HitRadii& radii) {
    nearView = 1;
    radii = kPlayHitRadii;
    viewPitch = kPlayViewPitch;
}

void BuildArenaView(float x, float y, float z, float angleDegrees) {
    BuildPitchViewMatrix(x, y, z, angleDegrees, arenaView);
}

// Same offset as the near Fight distance in ApplyCameraRig, fixed at 35 degrees even after
// SetPlayCamera changes viewPitch.
void ResetArenaView() { BuildArenaView(0.0f, -0.3f, -1.8f, 35.0f); }

void ToArenaFrame(const float modelview[16], const float p[3], float result[3]) {
    float m[16];
    MultiplyMatrix(arenaView, modelview, m);
    TransformPoint(m, p, result);
}
