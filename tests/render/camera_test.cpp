/*
 * Checks the camera by its results: the rig is run on a position, then the modelview matrix it
 * left in GL is read back and world points are sent through it. The last test covers the play
 * camera settings and the arena view matrix without the fixture. The camera code works on globals
 * such as nearView, viewPitch and playerState, so the tests set what they need and put it back
 * afterwards. A Rig call leaves one matrix pushed, so Eye has to run before PopWorld takes it off.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "core/geometry.h"
#include "core/state.h"
#include "game/hooks.h"
#include "game/items.h"
#include "render/camera.h"
#include "render/scene_startup.h"
#include "support/gl_context.h"

namespace {

// Where a world point lands in eye space under the current modelview matrix.
std::array<float, 3> Eye(const float p[3]) {
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    std::array<float, 3> out{};
    TransformPoint(m, p, out.data());
    return out;
}

class CameraRigTest : public GLSuite {
protected:
    void SetUp() override {
        GLSuite::SetUp();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        nearView = 1;
        viewPitch = 0.0f;
        PlayerInfo.health = 1.0f;
        HelperInfo.state = HelperState::Idle;
        playerState = PlayerState::Playing;
    }
    // The globals outlive a test, so the far view, the 35 degree pitch and fresh records are put
    // back here; otherwise the outcome of a later test would depend on the order of running.
    void TearDown() override {
        glLoadIdentity();
        nearView = 0;
        viewPitch = 35.0f;
        PlayerInfo = PlayerInfoRecord{};
        HelperInfo = HelperInfoRecord{};
        playerState = PlayerState::Playing;
    }
    // The headings go in by address because the rig can write them, as it does in the far view.
    // The stack starts one deep, so a depth of 2 means exactly one push; a forgotten PopWorld
    // would make the next call report 3.
    float Rig(Vec3& pos, CameraDistance d) {
        const float yaw = ApplyCameraRig(pos, d, CameraInputs{velocity, &heading, &headingCopy});
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        EXPECT_EQ(depth, 2) << "the rig leaves the world matrix pushed";
        return yaw;
    }
    void PopWorld() { glPopMatrix(); }

    float velocity[2] = {0.0f, 0.0f};
    float heading = 0.0f;
    float headingCopy = 0.0f;
};

TEST_F(CameraRigTest, PlayerSitsAtTheViewDistanceInFrontOfTheCamera) {
    struct Case {
        int near;
        CameraDistance distance;
        float eyeY, eyeZ;
    };
    for (const Case& c : {Case{1, CameraDistance::Whack, -1.2f, -1.8f}, Case{1, CameraDistance::Fight, -0.3f, -1.8f},
                          Case{0, CameraDistance::Whack, -1.6f, -3.0f}, Case{0, CameraDistance::Fight, -1.6f, -3.0f}}) {
        nearView = c.near;
        glLoadIdentity();
        Vec3 pos{0.4f, 0.2f, -0.7f};
        heading = 0.0f;
        // The player's point has to be taken from pos after this call: in the far view the rig
        // replaces x and z by the velocity, which is 0 here. That point lands on the rig's pivot,
        // so no rotation moves it and only the eye offset is left.
        Rig(pos, c.distance);
        // The world moves by +position, so the player's point is -position.
        const float player[3] = {-pos[0], -pos[1], -pos[2]};
        const auto e = Eye(player);
        EXPECT_NEAR(e[0], 0.0f, 1e-5f);
        EXPECT_NEAR(e[1], c.eyeY, 1e-5f);
        EXPECT_NEAR(e[2], c.eyeZ, 1e-5f);
        PopWorld();
    }
}

TEST_F(CameraRigTest, HeadingTurnsTheWorldAndPitchTiltsIt) {
    Vec3 pos{0.0f, 0.0f, 0.0f};
    heading = 90.0f;
    headingCopy = 90.0f;
    // The yaw is 360 minus the heading, here 360 - 90, and it is both returned and kept in
    // viewYaw.
    EXPECT_FLOAT_EQ(Rig(pos, CameraDistance::Whack), 270.0f);
    EXPECT_FLOAT_EQ(viewYaw, 270.0f);
    // A point one unit along +x of the world ends up one unit along +z.
    const float ahead[3] = {1.0f, 0.0f, 0.0f};
    const float origin[3] = {0.0f, 0.0f, 0.0f};
    // Subtracting the transformed origin cancels the eye offset and leaves the rotation alone.
    const auto a = Eye(ahead), o = Eye(origin);
    EXPECT_NEAR(a[0] - o[0], 0.0f, 1e-5f);
    EXPECT_NEAR(a[2] - o[2], 1.0f, 1e-5f);
    PopWorld();

    glLoadIdentity();
    viewPitch = 20.0f;
    heading = 0.0f;
    Rig(pos, CameraDistance::Whack);
    // Pitch down: a point up the y axis leans toward the camera.
    const float up[3] = {0.0f, 1.0f, 0.0f};
    // A point on the y axis is not moved by yaw, so the pitch shows alone although headingCopy is
    // still 90.
    const auto u = Eye(up), o2 = Eye(origin);
    EXPECT_NEAR(u[1] - o2[1], std::cos(20.0f * kDegToRad), 1e-5f);
    EXPECT_NEAR(u[2] - o2[2], std::sin(20.0f * kDegToRad), 1e-5f);
    PopWorld();
}

TEST_F(CameraRigTest, HealthScalesWalkingAndTheFarViewHoldsThePlayer) {
    struct Case {
        int near;
        float health;
        float x, z;  // position after one frame from (1, 0, 2) with velocity (0.2, -0.4)
        float heading;
    };
    for (const Case& c : {Case{1, 1.0f, 1.2f, 1.6f, 30.0f}, Case{1, 0.5f, 1.1f, 1.8f, 30.0f},
                          Case{1, 0.0f, 1.0f, 2.0f, 30.0f}, Case{0, 1.0f, 0.2f, -0.4f, 0.0f}}) {
        nearView = c.near;
        PlayerInfo.health = c.health;
        // Set again for each case because the rig scales the velocity in place. At health 0.5 the
        // step is (0.1, -0.2), giving x 1.1 and z 1.8; in the far view the velocity itself becomes
        // the position and both headings drop to 0.
        velocity[0] = 0.2f;
        velocity[1] = -0.4f;
        heading = headingCopy = 30.0f;
        Vec3 pos{1.0f, 0.5f, 2.0f};
        glLoadIdentity();
        Rig(pos, CameraDistance::Whack);
        PopWorld();
        EXPECT_NEAR(pos[0], c.x, 1e-6f) << c.near << " " << c.health;
        EXPECT_NEAR(pos[2], c.z, 1e-6f);
        EXPECT_FLOAT_EQ(pos[1], 0.5f);
        EXPECT_NEAR(velocity[0], 0.2f * c.health, 1e-6f) << "the scaled velocity is kept";
        EXPECT_FLOAT_EQ(heading, c.heading);
        EXPECT_FLOAT_EQ(headingCopy, c.heading);
    }
}

TEST_F(CameraRigTest, HelperShotsJumpThePosition) {
    using P = PlayerState;
    using H = HelperState;
    struct Case {
        PlayerState player;
        HelperState helper;
        float x, z, yaw;
    };
    // A shot needs a matching pair of player and helper states; one half alone keeps the position
    // and gives the usual yaw, 360 - 10 = 350.
    const Case cases[] = {
        {P::Shocked, H::CureWalk, -0.8f, 0.3f, 45},
        {P::Shocked, H::CureHandOver, -0.8f, 0.3f, 45},
        {P::MedalWalk, H::MedalWalk, -0.8f, 0.3f, 45},
        {P::MedalWalk, H::MedalTurn, -0.8f, 0.6f, 80},
        {P::MedalWalk, H::MedalHandOver, -0.8f, 0.6f, 80},
        // No shot.
        {P::Shocked, H::MedalWalk, 0.5f, 0.5f, 350},
        {P::MedalWalk, H::CureWalk, 0.5f, 0.5f, 350},
        {P::Playing, H::MedalTurn, 0.5f, 0.5f, 350},
    };
    for (const Case& c : cases) {
        playerState = c.player;
        HelperInfo.state = c.helper;
        heading = headingCopy = 10.0f;
        Vec3 pos{0.5f, 0.0f, 0.5f};
        glLoadIdentity();
        EXPECT_FLOAT_EQ(Rig(pos, CameraDistance::Whack), c.yaw)
            << static_cast<int>(c.player) << "/" << static_cast<int>(c.helper);
        PopWorld();
        EXPECT_FLOAT_EQ(pos[0], c.x);
        EXPECT_FLOAT_EQ(pos[2], c.z);
    }
}

TEST(Camera, PlayCameraAndArenaView) {
    HitRadii radii = kStartHitRadii;
    EXPECT_FLOAT_EQ(radii.ring1, 0.8f * radii.hit);
    EXPECT_FLOAT_EQ(radii.centre, 0.25f * radii.hit);
    nearView = 0;
    viewPitch = 35.0f;
    SetPlayCamera(radii);
    EXPECT_EQ(nearView, 1);
    EXPECT_FLOAT_EQ(viewPitch, 20.0f);
    EXPECT_FLOAT_EQ(radii.hit, 0.35f);
    // ring2 is 0.7 of the hit radius: 0.7 x 0.35 = 0.245.
    EXPECT_FLOAT_EQ(radii.ring2, 0.245f);

    // The level set-up reaches the camera through the hooks.
    const GameHooks saved = Hooks;
    // This fills the global hook table, which is why it was copied first. Putting the copy back
    // does not undo arenaView, so the comparison below still sees what the hook wrote.
    InstallRenderStartupSteps();
    HookSetNearView(0);
    EXPECT_EQ(nearView, 0);
    HookResetArenaCamera(0.0f, -0.3f, -1.8f, 35.0f);
    Hooks = saved;
    float expected[16];
    BuildPitchViewMatrix(0.0f, -0.3f, -1.8f, 35.0f, expected);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(arenaView[i], expected[i]);

    // A point of frame M goes to arenaView x M.
    const float shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, 0, 0, 1};
    const float p[3] = {0.0f, 0.3f, 1.8f};
    float out[3];
    ToArenaFrame(shift, p, out);
    // (2, 0.3, 1.8) relative to the arena camera at (0, -0.3, -1.8) is
    // (2, 0.6, 3.6) before the 35 degree pitch.
    const float a = 35.0f * kDegToRad;
    // The pitch turns the opposite way from the rig's: there a point up the y axis gains z, here
    // it loses z. The values come to about 2.556 for y and 2.605 for z.
    EXPECT_NEAR(out[0], 2.0f, 1e-5f);
    EXPECT_NEAR(out[1], std::cos(a) * 0.6f + std::sin(a) * 3.6f, 1e-5f);
    EXPECT_NEAR(out[2], -std::sin(a) * 0.6f + std::cos(a) * 3.6f, 1e-5f);
    nearView = 0;
    viewPitch = 35.0f;
}

}  // namespace
