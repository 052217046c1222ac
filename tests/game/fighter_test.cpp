/*
 * Drives the global fighter record through single calls and whole Think updates, then reads its
 * public fields back. A test sets a state, passes target, elapsed time, swing and guard, and
 * checks the resulting state, angle, position or timer. Two inputs are not arguments: tick delays
 * follow the fixture's fake clock, moved by Advance, and random choices take the next rand() draw,
 * so tests that need a certain choice seed just before the deciding call. The record keeps its
 * values between calls, so some loops reset it per case, while other checks build on what the
 * lines before them left.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/fighter.h"
#include "game/progress.h"
#include "game_fixture.h"

namespace {
using Fighter = GameFixture;
// A reference, not a copy: writes through F reach the global record that the fixture resets before
// each test.
MoleFighterRecord& F = MoleFighterInfo;

TEST_F(Fighter, KeyPointInterpolation) {
    SetUpFighterKeyPoints();
    struct Case {
        int key;
        float blend;
        float y;
        float z;
    };
    // The point moves linearly from the previous key to the current one: for key 9 at blend 0.5, y
    // is 0.4 + 0.5 * 0.08 = 0.44 and z is 1.4 - 0.5 * 0.02 = 1.39.
    const Case cases[] = {
        {0, 0.0f, 0.49f, 1.382f},                              // key 0 reads table[0]
        {9, 0.0f, 0.4f, 1.4f},                                 // blend 0: the previous key
        {9, 0.5f, 0.44f, 1.39f},                               // half way from key 8 to 9
        {9, 1.0f, 0.48f, 1.38f},                               // blend 1: the key itself
        {0, 0.5f, 0.49f, 1.382f},  {19, 0.5f, 0.49f, 1.382f},  // close-jump keys keep key 17's point
        {20, 1.0f, 0.49f, 1.382f},
    };
    for (const Case& c : cases) {
        F.poseKey = c.key;
        F.poseBlend = c.blend;
        F.InterpolateKeyPointB();
        EXPECT_NEAR(F.fistPoint[1], c.y, 1e-6f) << c.key << "/" << c.blend;
        EXPECT_NEAR(F.fistPoint[2], c.z, 1e-6f) << c.key << "/" << c.blend;
    }
    // The 1.382 expected below is what the last table row, key 20, left in fistPoint, so this
    // check has to follow the loop directly.
    F.poseKey = 13;
    F.poseBlend = 1.5f;  // beyond 1: left as it was
    F.InterpolateKeyPointB();
    EXPECT_NEAR(F.fistPoint[2], 1.382f, 1e-6f);
    F.poseBlend = 0.0f;
    F.InterpolateKeyPointA();  // key 12's head point
    EXPECT_FLOAT_EQ(F.headPoint[1], 0.12f);
    F.poseKey = 3;
    F.poseBlend = 0.0f;
    F.InterpolateKeyPointA();
    EXPECT_FLOAT_EQ(F.headPoint[2], 0.31f);
    EXPECT_FLOAT_EQ(F.startPos[1], -0.45f);

    // Both matrices are column-major with the translation in elements 12 to 14. Their z
    // translations of 3 and 5 add up to the 8 expected below, which shows that the two are
    // combined.
    const float a[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    const float b[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1};
    F.SetTransform(a, b);
    float out[3];
    // Takes nothing but the output array, so the matrices must have been stored by SetTransform
    // first.
    F.TransformPoint(out);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[1], 2.0f + 0.81f);
    EXPECT_FLOAT_EQ(out[2], 8.0f + 0.31f);
}

TEST_F(Fighter, TurnSteps) {
    struct Case {
        float g;
        float step;
        float fast;
    };
    // The plain turn is 0.008 * g times a factor that shrinks as g grows: 1.2 degrees at 50, 0.96
    // at 80, 0.84 at 150. The fast turn keeps the factor 20. At 1500 the step is computed as if g
    // were 1, giving 0.0056 and 0.16, so one very long frame can't spin the fighter.
    const Case cases[] = {{50, 0.008f * 50 * 3, 0.008f * 50 * 20},
                          {80, 0.008f * 80 * 1.5f, 0.008f * 80 * 20},
                          {150, 0.008f * 150 * 0.7f, 0.008f * 150 * 20},
                          {1500, 0.008f * 0.7f, 0.008f * 20}};
    for (const Case& c : cases) {
        F.angle = 0.0f;
        F.TurnLeft(&c.g);
        EXPECT_NEAR(F.angle, c.step, 1e-5f) << c.g;
        // The right turn must undo the left turn. That also brings the angle back to 0, so the
        // fast step can be read off directly.
        F.TurnRight(&c.g);
        EXPECT_NEAR(F.angle, 0.0f, 1e-5f);
        F.TurnLeftFast(&c.g);
        EXPECT_NEAR(F.angle, c.fast, 1e-4f) << c.g;
    }
    // The angle wraps at a full turn in either direction and keeps its sign: 367 becomes 7 and
    // -367 becomes -7, not 353.
    F.angle = 359.0f;
    const float g = 50.0f;
    F.TurnLeftFast(&g);
    EXPECT_NEAR(F.angle, 359.0f + 8.0f - 360.0f, 1e-4f);
    F.angle = -359.0f;
    F.TurnRightFast(&g);
    EXPECT_NEAR(F.angle, -359.0f - 8.0f + 360.0f, 1e-4f);
}

TEST_F(Fighter, FacingTheTarget) {
    const float g = 50.0f;
    struct Case {
        float target[3];
        FighterState startState;
        bool snap;
        float angle;
        FighterState state;
    };
    using S = FighterState;
    // A target at (3, 0, 0.5) is about 80.5 degrees off and gets the fast step of 8; one at (0.5,
    // 0, 3) is about 9.5 degrees off and gets the plain 1.2. For the 80.5 degree target the snap
    // variant turns by 70 in a single call. A target exactly behind has no side to turn to, so the
    // angle jumps by 180 and no turn state is entered.
    const Case cases[] = {
        {{0, 0, 3}, S::WalkForward, false, 0.0f, S::Stand},  // straight ahead
        {{3, 0, 0.5f}, S::Stand, false, 8.0f, S::TurnLeft},  // far to the positive side: fast left
        {{-3, 0, 0.5f}, S::Stand, false, -8.0f, S::TurnRight},
        {{0.5f, 0, 3}, S::Stand, false, 0.008f * 50 * 3, S::TurnLeft},  // a little: plain turn
        {{3, 0, 0.5f}, S::Stand, true, 70.0f, S::TurnLeft},             // snap
        {{-3, 0, 0.5f}, S::GuardRight, true, -70.0f, S::GuardRight},    // guards keep their state
        {{0, 0, -3}, S::Stand, false, 180.0f, S::Stand},                // behind: turn around only
    };
    for (const Case& c : cases) {
        // With the angle back at 0, the value checked below is the turn made by this one call.
        F.angle = 0.0f;
        F.state = c.startState;
        if (c.snap)
            F.FaceTargetSnap(c.target, &g, 0.002f);
        else
            F.FaceTarget(c.target, &g, 0.002f);
        EXPECT_NEAR(F.angle, c.angle, 1e-3f) << c.target[0] << "," << c.target[2];
        EXPECT_EQ(F.state, c.state) << c.target[0] << "," << c.target[2];
    }
}

TEST_F(Fighter, AngleToTarget) {
    const float g = 100.0f;
    const float side[3] = {3, 0, 0};  // cos 0, side 1: +90 * 100 * 0.002 = +18
    // MeasureTarget stores the cosine and side that AngleToTarget reads, so it must run first
    // whenever the target changes.
    F.MeasureTarget(side);
    F.angle = 170.0f;
    // The sum 170 + 18 = 188 comes back as -172, so this result wraps past 180, unlike the turning
    // methods, which wrap at 360.
    EXPECT_NEAR(F.AngleToTarget(&g), 188.0f - 360.0f, 1e-2f);
    const float ahead[3] = {0, 0, 4};
    F.MeasureTarget(ahead);
    // Forces a cosine of exactly 1, which counts as out of range: the angle is returned unchanged
    // and one line is logged. The size check below also proves that the earlier sideways call
    // logged nothing.
    F.cosToTarget = 1.0f;
    F.angle = 12.0f;
    EXPECT_FLOAT_EQ(F.AngleToTarget(&g), 12.0f);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], "innerproducttoplayer3 is out of  the range");
}

// Default arguments for one Think call: target straight ahead at distance 5, swing at rest, no
// guard. The elapsed time is held twice, as integer span and as float f, and a test may change one
// without the other, depending on which timer it wants to drive.
struct Frame {
    float target[3] = {0, 0, 5};
    uint32_t span = 100;
    float f = 100.0f;
    SwingState swing = SwingState::Rest;
    int guard = 0;
};

// The seeds below were found once: each one's first rand() draw picks the
// named choice.
TEST_F(Fighter, FirstLongRangeChoiceIsAJumpUntilRedrawn) {
    struct Case {
        const char* name;
        unsigned seed;
        int draw;  // on the 0..32767 scale
        FighterState state;
    };
    // The draw is compared with rising limits: below 14745 jumps, below 30964 walks, below 31865
    // steps right, and the rest step left. The walk row ends in Stand because its target is
    // straight ahead.
    const Case cases[] = {
        {"a jump (draw below 14745)", 2, 6138, FighterState::JumpAim},
        {"a walk, which faces the target and stands (below 30964)", 1, 17767, FighterState::Stand},
        {"a step right (below 31865)", 10, 31855, FighterState::StepRight},
        {"a step left", 4, 32221, FighterState::StepLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the collected time and the stored draw, so each case begins with the initial jump
        // choice again.
        ResetGameObjects();
        Frame fr;
        fr.f = 1000.0f;
        for (int i = 0; i < 30; ++i) {  // 30 * 1000 units: not yet beyond 30000
            // The previous call left JumpAim behind, so the state is put back to let Think choose
            // again.
            F.state = FighterState::Stand;
            F.Think(fr.target, &fr.span, &fr.f, 0.002f, &fr.swing, &fr.guard);
            ASSERT_EQ(F.state, FighterState::JumpAim) << i;
            EXPECT_EQ(F.reactionChance, 32439);
        }
        // The next call takes the collected time past 30000 and draws anew. Seeding here makes
        // that draw the first of the sequence. rand() sequences differ between C libraries, so
        // these seeds belong to the one they were searched with.
        std::srand(c.seed);
        F.state = FighterState::Stand;
        F.Think(fr.target, &fr.span, &fr.f, 0.002f, &fr.swing, &fr.guard);
        EXPECT_EQ(F.state, c.state);
        EXPECT_EQ(MoleFighterRecord::ThinkShared.farDraw, c.draw);
    }
}

TEST_F(Fighter, MidRangeChoiceWaitsForTheTimer) {
    const float f = 1000.0f;
    const SwingState noSwing = SwingState::Rest, swing = SwingState::Down;
    const int noGuard = 0;
    struct Case {
        const char* name;
        unsigned seed;  // its first draw, modulo 8, picks the choice
        FighterState state;
        int jumpPending;
    };
    // Of the eight remainders one stands, five jump, one walks and one jumps with jumpPending set
    // to 1 for a second jump.
    const Case cases[] = {
        {"stand (0)", 8, FighterState::Stand, 0},
        {"a jump (1 to 5)", 5, FighterState::JumpAim, 0},
        {"a walk (6)", 18, FighterState::WalkForward, 0},
        {"a jump with a second one pending (7)", 1, FighterState::JumpAim, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameObjects();
        F.state = FighterState::Idle;
        // Six calls of 1000 leave the timer at 5000 and the state untouched. The seventh call
        // makes the draw and leaves the timer at 1000.
        for (int i = 0; i < 6; ++i) {
            F.ChooseMoveMid(&f, &noSwing, &noGuard);
            ASSERT_EQ(F.state, FighterState::Idle) << i;
        }
        EXPECT_FLOAT_EQ(F.moveTimer, 5000.0f);
        std::srand(c.seed);
        F.ChooseMoveMid(&f, &noSwing, &noGuard);
        EXPECT_EQ(F.state, c.state);
        EXPECT_EQ(F.jumpPending, c.jumpPending);
        EXPECT_FLOAT_EQ(F.moveTimer, 1000.0f);
    }

    // The swing rule applies on every call: a jump unless the draw, modulo
    // 20, is 19.
    for (const auto& [seed, state] :
         {std::pair{12u, FighterState::JumpAim}, std::pair{37u, FighterState::WalkForward}}) {
        // There is no reset after the last case: the timer has only just restarted at 1000, yet
        // the swing brings a choice at once.
        std::srand(seed);
        F.ChooseMoveNear(&f, &swing, &noGuard);
        EXPECT_EQ(F.state, state) << "seed " << seed;
    }
}

TEST_F(Fighter, GuardTimesOutUnlessHeld) {
    Frame fr;
    fr.target[2] = 2.0f;  // close range
    fr.span = 500;
    F.skillFrozen = 1;
    F.state = FighterState::GuardLeft;
    F.poseKey = 14;
    F.poseBlend = 0.95f;
    int calls = 0;
    // The bound of 20 calls turns a guard that does not time out into a failed count instead of an
    // endless loop.
    while (F.state == FighterState::GuardLeft && calls < 20) {
        F.Think(fr.target, &fr.span, &fr.f, 0.002f, &fr.swing, &fr.guard);
        ++calls;
    }
    EXPECT_EQ(calls, 5);  // 500 per update; the 2000 ms limit is passed on the fifth
    EXPECT_EQ(F.state, FighterState::GuardLeftRelease);
    // The release ends once the pose reaches key 15; the blend of 0.95 is still set from above.
    F.poseKey = 15;
    F.Think(fr.target, &fr.span, &fr.f, 0.002f, &fr.swing, &fr.guard);
    EXPECT_EQ(F.state, FighterState::Stand);

    // Resets the record but not fr, which keeps the close target and the 500 ms span.
    ResetGameObjects();
    F.skillFrozen = 1;
    F.state = FighterState::GuardLeft;
    F.poseKey = 14;
    F.poseBlend = 0.95f;
    fr.guard = 1;
    // Twenty updates of 500 ms make 10000 ms, five times the limit. The held guard keeps the timer
    // at 0, so that time does not add up.
    for (int i = 0; i < 20; ++i) {
        F.Think(fr.target, &fr.span, &fr.f, 0.002f, &fr.swing, &fr.guard);
        ASSERT_EQ(F.state, FighterState::GuardLeft);
        ASSERT_EQ(F.reactionTimer, 0u);
    }
}

TEST_F(Fighter, PunchIsGuardedAfterResetSkill) {
    Frame fr;
    fr.target[2] = 2.0f;
    F.ResetSkill();
    EXPECT_EQ(F.jumpThreshold, 14745);
    EXPECT_EQ(F.walkThreshold, 30964);
    EXPECT_EQ(F.strafeSplit, 31865);
    F.state = FighterState::Stand;
    fr.swing = SwingState::Down;
    F.Think(fr.target, &fr.span, &fr.f, 0.002f, &fr.swing, &fr.guard);
    EXPECT_EQ(F.reactionChance, 32767);
    EXPECT_EQ(F.state, FighterState::GuardLeft);  // target on the positive side (side 0); any draw but 32767 guards
    // The latch: no second reaction until the swing has come back to rest.
    F.state = FighterState::Stand;
    // The swing is still Down and the state was put back to Stand, so a second reaction would show
    // as a guard state.
    F.Think(fr.target, &fr.span, &fr.f, 0.002f, &fr.swing, &fr.guard);
    EXPECT_EQ(F.state, FighterState::Stand);
}

TEST_F(Fighter, SkillTable) {
    struct Row {
        int step, steps, kind;
        int far, nearC;
        float jump, walk;
        int limit, swingJump;
        float speed;
    };
    // With r = step / steps, the middle rows of kind 0 follow straight lines on the 0..32767
    // scale: far is 0.1 + 0.3r, near is 0.1 + 0.25r. For 15 of 50, r is 0.3, so far is 0.19 *
    // 32767 = 6225 and near is 0.175 * 32767 = 5734. The jump speed is 0.0003 + 0.0006r in every
    // row, also for 3 of 2, where r = 1.5 gives 0.0012 although the low step number selects the
    // weakest chances.
    const Row rows[] = {
        {1, 50, 0, 3276, 3276, 0, 0, 1, 0, 0.000312f},
        {3, 50, 0, 3276, 3276, 0, 0, 2, 0, 0.000336f},
        {4, 50, 0, 3276, 3276, 0, 0, 2, 0, 0.000348f},
        {5, 50, 0, 4259, 4095, 0.035f, 0.09f, 3, 5, 0.00036f},
        {15, 50, 0, 6225, 5734, 0.105f, 0.27f, 4, 16, 0.00048f},
        {25, 50, 0, 8191, 7372, 0.175f, 0.45f, 4, 16, 0.0006f},
        {50, 50, 0, 0, 0, 0.45f, 0.9f, 5, 19, 0.0009f},
        {3, 2, 0, 3276, 3276, 0, 0, 2, 0, 0.0012f},  // rows are tried from the top
        {4, 50, 1, 3276, 3276, 0, 0, 2, 0, 0.000348f},
        {5, 50, 1, 4882, 4751, 0.045f, 0.09f, 3, 5, 0.00036f},
        {20, 50, 1, 9699, 9174, 0.18f, 0.36f, 5, 19, 0.00054f},
        {50, 50, 1, 0, 0, 0.45f, 0.9f, 5, 19, 0.0009f},
        {25, 50, 2, 31783, 28998, 0.4f, 0.9f, 5, 19, 0.00075f},
        {50, 50, 2, 32439, 31128, 0.45f, 0.9f, 5, 19, 0.0009f},
    };
    for (const Row& r : rows) {
        // Without the reset, a field that SetSkill failed to write could pass on the value of the
        // row before.
        ResetGameObjects();
        F.SetSkill(r.step, r.steps, r.kind);
        const std::string id =
            std::to_string(r.step) + "/" + std::to_string(r.steps) + " kind " + std::to_string(r.kind);
        EXPECT_EQ(F.farChance, r.far) << id;
        EXPECT_EQ(F.nearChance, r.nearC) << id;
        EXPECT_NEAR(F.jumpShare, r.jump, 1e-6f) << id;
        EXPECT_NEAR(F.walkShare, r.walk, 1e-6f) << id;
        EXPECT_EQ(F.choiceLimit, r.limit) << id;
        EXPECT_EQ(F.swingJumpChance, r.swingJump) << id;
        EXPECT_NEAR(F.jumpSpeed, r.speed, 1e-8f) << id;
        // The jump threshold is the share scaled to 32767 and truncated: 0.035 gives 1146. One
        // unit of slack allows for float rounding around the cut.
        const int jt = static_cast<int>(r.jump * 32767.0f);
        EXPECT_NEAR(F.jumpThreshold, jt, 1) << id;
    }
    // The walk share applies to what the jump share leaves: 14745 + 0.9 * (32767 - 14745) = 30964.
    // The strafe split is the middle of the remainder, (30964 + 32767) / 2 = 31865.
    F.SetSkill(50, 50, 1);
    EXPECT_EQ(F.jumpThreshold, 14745);
    EXPECT_EQ(F.walkThreshold, 30964);
    EXPECT_EQ(F.strafeSplit, 31865);
    // With both shares at 0, jump and walk get no range, and the split falls in the middle of the
    // whole scale, 32767 / 2 = 16383.
    F.SetSkill(1, 50, 0);
    EXPECT_EQ(F.jumpThreshold, 0);
    EXPECT_EQ(F.walkThreshold, 0);
    EXPECT_EQ(F.strafeSplit, 16383);
    // The 3276 and the limit of 1 checked next are left over from the SetSkill(1, 50, 0) call
    // above, so the order matters.
    F.SetSkill(25, 50, 7);  // unknown kind: only the thresholds are recomputed
    EXPECT_EQ(F.farChance, 3276);
    EXPECT_EQ(F.choiceLimit, 1);
    F.SetSkill(5, 0, 1);  // no steps: the full skill, no division by zero
    EXPECT_EQ(F.farChance, 0);
    EXPECT_FLOAT_EQ(F.jumpSpeed, 0.0009f);
}

TEST_F(Fighter, SkillAppliesAfterTheDelay) {
    F.ResetSkillFirst();
    F.OpponentStrength = 2;
    F.SkillAfterDelay(50, 2000);
    // The delay must be exceeded, not just reached: at exactly 2000 ms the skill stays frozen, and
    // one more millisecond applies it.
    Advance(2000);
    F.SkillAfterDelay(50, 2000);
    EXPECT_EQ(F.skillFrozen, 1);
    EXPECT_EQ(F.farChance, 32767);
    Advance(1);
    F.SkillAfterDelay(50, 2000);
    EXPECT_EQ(F.skillFrozen, 0);
    EXPECT_EQ(F.firstSkill, 0);
    EXPECT_EQ(F.choiceLimit, 1);  // the weakest skill first
    // Restarts the delay but leaves firstSkill at 0, so this time the preset for OpponentStrength
    // 2 is applied.
    F.ResetSkill();
    Advance(2001);
    F.SkillAfterDelay(50, 2000);
    EXPECT_EQ(F.farChance, 8191);  // then the preset (25, 50, 0)

    F.ResetSkill();
    Advance(2001);
    // This variant takes step, steps and kind from the caller, so OpponentStrength plays no part:
    // 50 of 50 in kind 2 gives 32439.
    F.SetSkillAfterDelay(50, 50, 2, 2000);
    EXPECT_EQ(F.farChance, 32439);
    for (int s : {0, 1, 3, 9}) {
        F.OpponentStrength = s;
        // 123 is a marker. Strength 9 has no preset, so the marker must survive, and the
        // conditional below keeps 9 from indexing past the four entries of expected.
        F.farChance = 123;
        F.ApplySkillPreset();
        const int expected[] = {3276, 6225, 123, 0};
        EXPECT_EQ(F.farChance, s == 9 ? 123 : expected[s == 3 ? 3 : s]) << s;
    }
}

TEST_F(Fighter, HitTests) {
    const SwingState swing = SwingState::Down, rest = SwingState::Rest;
    struct Case {
        FighterState state;
        float a, b;
        SwingState swingState;
        int hit;
    };
    using S = FighterState;
    // A hit needs all conditions at once: no guard, the first distance at 0.5 passes but 0.6
    // fails, the second at 0.2 passes but 0.25 fails, and the swing must be Down. Each later row
    // breaks one of them.
    const Case cases[] = {{S::Stand, 0.5f, 0.2f, swing, 1},      {S::GuardLeft, 0.5f, 0.2f, swing, 0},
                          {S::GuardRight, 0.1f, 0.1f, swing, 0}, {S::Stand, 0.6f, 0.2f, swing, 0},
                          {S::Stand, 0.5f, 0.25f, swing, 0},     {S::Stand, 0.5f, 0.2f, rest, 0}};
    for (const Case& c : cases) {
        F.state = c.state;
        EXPECT_EQ(F.CanBeHit(&c.a, &c.b, &c.swingState), c.hit)
            << static_cast<int>(c.state) << " " << c.a << " " << c.b;
    }
    F.state = FighterState::Stand;
    const float a = 0.1f, b = 0.1f;
    // The qualifying swing starts the delay and returns 0. The hit is reported once 300 ms have
    // been reached, even though the swing is at rest by then; unlike the skill delay, this one
    // includes its limit.
    EXPECT_EQ(F.HitAfterDelay(&a, &b, &swing, 300), 0);
    Advance(299);
    EXPECT_EQ(F.HitAfterDelay(&a, &b, &rest, 300), 0);
    Advance(1);
    EXPECT_EQ(F.HitAfterDelay(&a, &b, &rest, 300), 1);
    EXPECT_EQ(F.HitAfterDelay(&a, &b, &rest, 300), 0);  // latch cleared, no qualifying hit
    // Guarding in between cancels the pending hit.
    EXPECT_EQ(F.HitAfterDelay(&a, &b, &swing, 300), 0);
    F.state = FighterState::GuardLeft;
    Advance(100);
    EXPECT_EQ(F.HitAfterDelay(&a, &b, &swing, 300), 0);
    F.state = FighterState::Stand;
    // By now 600 ms have passed since the swing, so a pending hit that had survived the guard
    // would be reported here.
    Advance(500);
    EXPECT_EQ(F.HitAfterDelay(&a, &b, &rest, 300), 0);
}

TEST_F(Fighter, AFightSetUpDropsAPunchStillBeingTimed) {
    const SwingState swing = SwingState::Down, rest = SwingState::Rest;
    const float a = 0.1f, b = 0.1f;
    F.state = FighterState::Stand;
    EXPECT_EQ(F.HitAfterDelay(&a, &b, &swing, 300), 0);  // the 300 ms start
    // Static, so that the lambda can use it without a capture. A static outlives the test body, so
    // it is set to 0 again for repeated runs.
    static int latchesCleared = 0;
    latchesCleared = 0;
    Hooks.clearFightLatches = [] { ++latchesCleared; };
    SetUpFight();
    EXPECT_EQ(latchesCleared, 1) << "each fight routine's point latch goes too";
    // 400 ms is past the 300 ms delay, so a punch still being timed would score on the next call.
    Advance(400);
    EXPECT_EQ(F.HitAfterDelay(&a, &b, &rest, 300), 0) << "no point carried into the new fight";
}

TEST_F(Fighter, LongRangeStepReflectsAtTheArenaEdge) {
    Frame fr;
    F.state = FighterState::Stand;
    F.angle = 90.0f;  // walking along +x
    F.pos = {2.79f, 0.0f, 0.0f};
    // The target far ahead along +x from the fighter's frame: put it in front.
    const float t[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    // The third column, (1, 0, 0), is the fighter's forward axis in world space, matching the
    // angle of 90. The target at x = 10 is therefore straight ahead and needs no turn.
    std::copy(t, t + 16, F.transform.begin());
    // Written directly instead of drawn: 20000 lies between the jump limit 14745 and the walk
    // limit 30964.
    MoleFighterRecord::ThinkShared.farDraw = 20000;  // a walk
    fr.target[0] = 10.0f;
    fr.target[2] = 0.0f;
    fr.f = 100.0f;
    F.Think(fr.target, &fr.span, &fr.f, 0.002f, &fr.swing, &fr.guard);
    // dx = 0.0003 * 100 = 0.03: 2.82 would leave the arena, so old x - dx.
    EXPECT_NEAR(F.pos[0], 2.76f, 1e-5f);
    EXPECT_NEAR(F.pos[2], 0.0f, 1e-5f);
}

TEST_F(Fighter, AimAndJumpFlight) {
    const int viewport[4] = {0, 0, 800, 600};
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    F.state = FighterState::JumpAim;
    // With identity matrices the unprojected point is in normalised device coordinates: x 0 is the
    // middle of the window, y 0.6 is four fifths of the way up (2 * 0.8 - 1), and z -1 is the near
    // plane.
    EXPECT_EQ(F.AimFromScreen(viewport, identity, identity, 800, 600), 1);
    EXPECT_EQ(F.state, FighterState::Jump);
    EXPECT_NEAR(F.aimPoint[0], 0.0f, 1e-6f);
    EXPECT_NEAR(F.aimPoint[1], 0.6f, 1e-6f);
    EXPECT_NEAR(F.aimPoint[2], -1.0f, 1e-6f);
    F.state = FighterState::CloseJumpAim;
    F.AimFromScreen(viewport, identity, identity, 800, 600);
    EXPECT_EQ(F.state, FighterState::CloseJump);

    SetUpFighterKeyPoints();
    F.state = FighterState::Jump;
    // Replaces the aim computed above with a point ahead of the fighter.
    F.aimPoint = {0.0f, 0.0f, 1.0f};
    Frame fr;
    fr.target[2] = 2.0f;
    fr.span = 50;
    fr.f = 50.0f;
    F.Think(fr.target, &fr.span, &fr.f, 0.002f, &fr.swing, &fr.guard);
    EXPECT_EQ(F.jumpStarted, 1);
    EXPECT_GT(F.pos[1], -0.45f);
    int calls = 0;
    while (F.landed == 0 && calls++ < 10000) F.Think(fr.target, &fr.span, &fr.f, 0.002f, &fr.swing, &fr.guard);
    EXPECT_EQ(F.landed, 1);
    // Landing puts the height exactly on the ground level of -0.45 and restores the start velocity
    // for the next jump.
    EXPECT_FLOAT_EQ(F.pos[1], -0.45f);
    EXPECT_EQ(F.jumpVelocity, F.jumpResetVelocity);
    // Touching the ground does not end the jump. The state returns to Idle and both flags clear
    // once the landing pose has reached key 4 with its blend nearly complete.
    F.poseKey = 4;
    F.poseBlend = 0.95f;
    F.Think(fr.target, &fr.span, &fr.f, 0.002f, &fr.swing, &fr.guard);
    EXPECT_EQ(F.state, FighterState::Idle);
    EXPECT_EQ(F.jumpStarted, 0);
    EXPECT_EQ(F.landed, 0);
}

TEST_F(Fighter, VersusMovesByCommand) {
    Frame fr;
    fr.target[2] = 3.0f;
    F.state = FighterState::Stand;
    F.p2Command = FighterState::WalkForward;
    F.Think2(fr.target, &fr.span, &fr.f, 0.002f, &fr.swing, &fr.guard);  // unused here; keeps Think2 linked
    // Discards whatever Think2 did, so the positions below start from a fresh record.
    ResetGameObjects();
    F.state = FighterState::Stand;
    F.p2Command = FighterState::WalkForward;
    F.ThinkVersus(fr.target, &fr.span, &fr.f, 0.002f, &fr.swing, &fr.guard);
    // At angle 0 forward is +z: 0.0004 * 100 = 0.04. Walking back has the same speed and returns
    // to 0, which the idle check and the side step then start from.
    EXPECT_NEAR(F.pos[2], 0.0004f * 100.0f, 1e-6f);
    F.p2Command = FighterState::WalkBack;
    F.state = FighterState::Stand;
    F.ThinkVersus(fr.target, &fr.span, &fr.f, 0.002f, &fr.swing, &fr.guard);
    EXPECT_NEAR(F.pos[2], 0.0f, 1e-6f);
    F.p2Command = FighterState::Idle;
    F.state = FighterState::Idle;
    F.ThinkVersus(fr.target, &fr.span, &fr.f, 0.002f, &fr.swing, &fr.guard);
    EXPECT_NEAR(F.pos[2], 0.0f, 1e-6f);
    F.p2Command = FighterState::StepLeft;
    F.state = FighterState::Stand;
    F.ThinkVersus(fr.target, &fr.span, &fr.f, 0.002f, &fr.swing, &fr.guard);
    EXPECT_NEAR(F.pos[0], 0.0002f * 100.0f, 1e-6f);
}

TEST_F(Fighter, BoutScoreAndBet) {
    // Hits count only while the bout is in Fighting, so this one is dropped.
    BattleInfo.CountHitSide1();
    EXPECT_EQ(BattleInfo.hits1, 0);
    BattleInfo.state = BoutState::Fighting;
    for (int i = 0; i < 4; ++i) BattleInfo.CountHitSide1();
    EXPECT_EQ(BattleInfo.state, BoutState::Fighting);
    // The fifth hit decides the bout. The state leaves Fighting, so the following hit for the
    // other side no longer counts.
    BattleInfo.CountHitSide1();
    EXPECT_EQ(BattleInfo.state, BoutState::MoleWon);
    BattleInfo.CountHitSide2();
    EXPECT_EQ(BattleInfo.hits2, 0);
    BattleInfo.state = BoutState::Fighting;
    BattleInfo.hits2 = 4;
    BattleInfo.CountHitSide2();
    EXPECT_EQ(BattleInfo.state, BoutState::PlayerWon);

    const int limit = 50, money = 42;
    // The ceiling is the smaller of limit and money, here 42. RaiseBet adds 1 but stops there, and
    // LowerBet stops at 1.
    BattleInfo.ClampBet(&limit, &money);
    EXPECT_EQ(BattleInfo.bet, 42);
    BattleInfo.RaiseBet(&limit, &money);
    EXPECT_EQ(BattleInfo.bet, 42);
    BattleInfo.bet = 40;
    BattleInfo.RaiseBet(&limit, &money);
    EXPECT_EQ(BattleInfo.bet, 41);
    BattleInfo.bet = 2;
    BattleInfo.LowerBet();
    BattleInfo.LowerBet();
    BattleInfo.LowerBet();
    EXPECT_EQ(BattleInfo.bet, 1);
}
}  // namespace
