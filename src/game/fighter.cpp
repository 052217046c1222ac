/*
 * Runs a fighting mole through its frames: the Think variants measure the target through
 * transform, settle on a state, turn, step or fly, and end by taking pos back into the arena. The
 * state carries a move from frame to frame, and AimFromScreen has to run between an aim state and
 * its flight, because it supplies aimPoint and makes the switch. transform must be current before
 * a Think variant runs, since distance and side are read from it and not from pos. Hits are
 * delayed through a static latch, skill settings feed the random choices, and the bout record
 * counts hits until one side wins.
 */
#include "game/fighter.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "core/geometry.h"
#include "core/log.h"
#include "core/ticks.h"
#include "game/random.h"

MoleFighterRecord MoleFighterInfo;
BattleInfoRecord BattleInfo;

// Static, so the latches and timers in them outlive a frame and are common to all records. Think
// and Think2 each keep their own set, so a latch left by one does not affect the other.
MoleFighterRecord::ThinkMemory MoleFighterRecord::ThinkShared;
MoleFighterRecord::ThinkMemory MoleFighterRecord::Think2Shared;
// While these are 0, ChooseMove only runs its timer; the first timed choice comes after moveTimer
// has reached 5000.
int MoleFighterRecord::MidChooseNow = 0;
int MoleFighterRecord::NearChooseNow = 0;
int MoleFighterRecord::HitLatch = 0;
uint32_t MoleFighterRecord::HitTick = 0;

namespace {
constexpr float kFighterDegToRad = 0.0174533f;

bool IsOneOf(FighterState v, std::initializer_list<FighterState> set) {
    for (FighterState s : set)
        if (v == s) return true;
    return false;
}

// The jumps, from the choice to the landing: nothing else starts meanwhile.
bool Jumping(FighterState s) {
    return IsOneOf(s, {FighterState::JumpAim, FighterState::Jump, FighterState::CloseJumpAim, FighterState::CloseJump});
}

// The release states do not count as guarding, so a mole lowering its guard can already be hit and
// can choose a new move.
bool GuardUp(FighterState s) { return s == FighterState::GuardLeft || s == FighterState::GuardRight; }

// Puts a probability of 0 to 1 on the integer scale that the random draws are compared with,
// cutting off the fraction: 0.1 gives 3276.
int Chance(double x) { return static_cast<int>(x * 32767.0); }

// Blends from key k - 1 towards key k. For the fist, k = 9 and b = 0.5 lie halfway between keys 8
// and 9, at (0, 0.44, 1.39). A b outside 0..1 leaves the point alone.
void Interpolate(const std::array<Vec3, 21>& table, int k, float b, Vec3& point) {
    // Keys outside the table leave the point as it was.
    if (k < 0 || k > 20) return;
    // Key 0 has no predecessor and stands in for itself; k - 1 would become a huge index once cast
    // to size_t.
    const size_t prev = static_cast<size_t>(k > 0 ? k - 1 : 0);
    const size_t key = static_cast<size_t>(k);
    if (b == 0.0f) {
        point = table[prev];
    } else if (b > 0.0f && b < 1.0f) {
        if (k == 0) {
            point = table[0];
        } else {
            for (size_t i = 0; i < 3; ++i) point[i] = table[prev][i] + (table[key][i] - table[prev][i]) * b;
        }
    } else if (b == 1.0f) {
        point = table[key];
    }
}

// The window point's position in the frame of the given matrices (the
// inverse of projection * modelview applied to normalised device
// coordinates). False when the product cannot be inverted.
bool UnProject(double winX, double winY, double winZ, const double model[16], const double proj[16],
               const int viewport[4], double out[3]) {
    // Both inputs are column-major, element (r, c) at 4 * c + r, and the product keeps that
    // layout.
    double m[16];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k) s += proj[4 * k + r] * model[4 * c + k];
            m[4 * c + r] = s;
        }
    // Gauss-Jordan inverse with partial pivoting, on a row-major copy.
    double a[4][8];
    // The left half takes the matrix and the right half the identity; once the left half is
    // reduced to the identity, the right half holds the inverse.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = m[4 * c + r];
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    for (int col = 0; col < 4; ++col) {
        // Taking the largest remaining entry as the pivot keeps the division below from magnifying
        // rounding errors, and gets past a zero on the diagonal.
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        if (a[pivot][col] == 0.0) return false;
        if (pivot != col)
            for (int c = 0; c < 8; ++c) std::swap(a[pivot][c], a[col][c]);
        const double inv = 1.0 / a[col][col];
        for (int c = 0; c < 8; ++c) a[col][c] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            const double factor = a[r][col];
            for (int c = 0; c < 8; ++c) a[r][c] -= factor * a[col][c];
        }
    }
    // The viewport width and height are divisors in the next step.
    if (viewport[2] == 0 || viewport[3] == 0) return false;
    // Maps window coordinates to -1..1. With a viewport of 0, 0, 800, 600 the point (400, 480, 0)
    // becomes (0, 0.6, -1), which lies on the near plane.
    const double in[4] = {(winX - viewport[0]) / viewport[2] * 2.0 - 1.0,
                          (winY - viewport[1]) / viewport[3] * 2.0 - 1.0, winZ * 2.0 - 1.0, 1.0};
    double o[4];
    for (int r = 0; r < 4; ++r) {
        o[r] = 0.0;
        for (int c = 0; c < 4; ++c) o[r] += a[r][c + 4] * in[c];
    }
    // The result is homogeneous and needs dividing by its fourth component; on this and the other
    // failures, out is left unwritten.
    if (o[3] == 0.0) return false;
    for (int i = 0; i < 3; ++i) out[i] = o[i] / o[3];
    return true;
}
}  // namespace

// ---- set-up and key points --------------------------------------------------

void MoleFighterRecord::SetStartPos(float x, float y, float z) {
    // The height given here is also the floor that JumpFlight lands on, and ResetPose comes back
    // to this point.
    startPos = {x, y, z};
    pos = {x, y, z};
}

// Keys outside 0..20 are ignored, which protects the 21-entry table.
void MoleFighterRecord::SetKeyPointA(float x, float y, float z, int key) {
    if (key >= 0 && key < 21) headPoints[static_cast<size_t>(key)] = {x, y, z};
}

void MoleFighterRecord::SetKeyPointB(float x, float y, float z, int key) {
    if (key >= 0 && key < 21) fistPoints[static_cast<size_t>(key)] = {x, y, z};
}

// Head and fist are read with the same poseKey and poseBlend, so both belong to the same moment of
// the animation.
void MoleFighterRecord::InterpolateKeyPointA() { Interpolate(headPoints, poseKey, poseBlend, headPoint); }

void MoleFighterRecord::InterpolateKeyPointB() { Interpolate(fistPoints, poseKey, poseBlend, fistPoint); }

void MoleFighterRecord::SetTransform(const float a[16], const float b[16]) { MultiplyMatrix(a, b, transform.data()); }

// The leading :: picks the free function; without it the name would resolve to this one-argument
// member and the call would not compile.
void MoleFighterRecord::TransformPoint(float out[3]) const {
    ::TransformPoint(transform.data(), headPoint.data(), out);
}

// The head leaves its rest point just at keys 2 and 12, so it blends away while poseKey is 2 or 12
// and back again while it is 3 or 13. The call also moves the fighter, since SetStartPos writes
// pos.
void SetUpFighterKeyPoints() {
    MoleFighterRecord& m = MoleFighterInfo;
    for (int k = 0; k < 21; ++k) {
        if (k == 2)
            m.SetKeyPointA(0.0f, 0.81f, 0.31f, k);
        else if (k == 12)
            m.SetKeyPointA(0.0f, 0.12f, -0.66f, k);
        else
            m.SetKeyPointA(0.0f, 0.88f, 0.0f, k);
    }
    for (int k = 0; k < 21; ++k) {
        switch (k) {
        case 8:
            m.SetKeyPointB(0.0f, 0.4f, 1.4f, k);
            break;
        case 9:
            m.SetKeyPointB(0.0f, 0.48f, 1.38f, k);
            break;
        case 10:
            m.SetKeyPointB(-0.576f, 0.887f, 0.92f, k);
            break;
        case 11:
            m.SetKeyPointB(-0.55f, 0.073f, -1.35f, k);
            break;
        case 12:
            m.SetKeyPointB(-0.568f, 0.023f, -1.364f, k);
            break;
        case 14:
            m.SetKeyPointB(-0.135f, 1.472f, 0.537f, k);
            break;
        case 16:
            m.SetKeyPointB(0.2f, 1.39f, 0.724f, k);
            break;
        // Keys 0-7, 13, 15 and 17, and the close jump's keys 18-20, which
        // keep key 17's point so the fist never slides to the origin.
        default:
            m.SetKeyPointB(0.0f, 0.49f, 1.382f, k);
            break;
        }
    }
    m.SetStartPos(0.0f, -0.45f, -1.2f);
}

// ---- measuring and turning --------------------------------------------------

void MoleFighterRecord::MeasureTarget(const float target[3]) {
    // Entries 12 to 14 of transform are the position, 0 to 2 the sideways axis and 8 to 10 the
    // forward axis. distSq is taken before the direction is scaled to unit length. With unit axes
    // and the fighter at the origin, a target at (3, 0, 4) gives distSq 25, side 0.6 and front
    // 0.8.
    const float* t = transform.data();
    for (size_t i = 0; i < 3; ++i) dirToTarget[i] = target[i] - t[12 + i];
    distSq = dirToTarget[0] * dirToTarget[0] + dirToTarget[1] * dirToTarget[1] + dirToTarget[2] * dirToTarget[2];
    const float inv = FastInvSqrt(distSq);
    for (float& d : dirToTarget) d *= inv;
    side = dirToTarget[0] * t[0] + dirToTarget[1] * t[1] + dirToTarget[2] * t[2];
    front = dirToTarget[0] * t[8] + dirToTarget[1] * t[9] + dirToTarget[2] * t[10];
    // Divides out the length of the forward axis, so that a scaled transform still yields a true
    // cosine for acos in AngleToTarget.
    cosToTarget = front * FastInvSqrt(t[8] * t[8] + t[9] * t[9] + t[10] * t[10]);
}

namespace {
// The factor falls as frames get longer: g = 50 turns 150 times turnSpeed, g = 80 turns 120 times
// and g = 100 turns 70 times. From 1200 on, g is dropped altogether, so a long stall cannot spin
// the mole.
float TurnStep(float turnSpeed, float g) {
    if (g < 60.0f) return turnSpeed * g * 3.0f;
    if (g < 100.0f) return turnSpeed * g * 1.5f;
    return (g < 1200.0f ? turnSpeed * g : turnSpeed) * 0.7f;
}
// At g = 50 this is 1000 times turnSpeed against 150 for the normal step; it serves targets far
// off to the side.
float FastTurnStep(float turnSpeed, float g) { return (g < 1200.0f ? turnSpeed * g : turnSpeed) * 20.0f; }
// Takes off a single turn, which is enough as long as one step stays below 360 degrees.
void WrapUp(float& angle) {
    if (angle > 360.0f) angle -= 360.0f;
}
void WrapDown(float& angle) {
    if (angle < -360.0f) angle += 360.0f;
}
}  // namespace

// Left is the direction of growing angle and goes with a positive side; right is the mirror case.
void MoleFighterRecord::TurnLeft(const float* f) {
    angle += TurnStep(turnSpeed, *f);
    WrapUp(angle);
}

void MoleFighterRecord::TurnLeftFast(const float* f) {
    angle += FastTurnStep(turnSpeed, *f);
    WrapUp(angle);
}

void MoleFighterRecord::TurnRight(const float* f) {
    angle -= TurnStep(turnSpeed, *f);
    WrapDown(angle);
}

void MoleFighterRecord::TurnRightFast(const float* f) {
    angle -= FastTurnStep(turnSpeed, *f);
    WrapDown(angle);
}

// Turns towards the target and records the turn in state, replacing even a WalkForward. A guarding
// mole turns as well but keeps its guard state, which GuardTimers needs in order to end the guard.
void MoleFighterRecord::FaceTargetImpl(const float target[3], const float* f, float deadZone, bool snap) {
    MeasureTarget(target);
    const bool guarding = GuardUp(state);
    // A target behind is tested first, because its side value can be near zero and would pass for
    // being faced. The half turn happens in one frame: 200 becomes 380 and wraps to 20.
    if (front < -0.8f) {
        angle += 180.0f;
        if (angle < -360.0f) angle += 360.0f;
        if (angle > 360.0f) angle -= 360.0f;
    } else if (side < -deadZone) {
        if (side < -0.8f) {
            // The snap is a fixed 70 degrees, whatever the frame length.
            if (snap)
                angle -= 70.0f;
            else
                TurnRightFast(f);
        } else {
            TurnRight(f);
        }
        if (!guarding) state = FighterState::TurnRight;
    } else if (side > deadZone) {
        if (side > 0.8f) {
            if (snap)
                angle += 70.0f;
            else
                TurnLeftFast(f);
        } else {
            TurnLeft(f);
        }
        if (!guarding) state = FighterState::TurnLeft;
    } else if (!guarding) {
        state = FighterState::Stand;
    }
}

void MoleFighterRecord::FaceTarget(const float target[3], const float* f, float deadZone) {
    FaceTargetImpl(target, f, deadZone, false);
}

void MoleFighterRecord::FaceTargetSnap(const float target[3], const float* f, float deadZone) {
    FaceTargetImpl(target, f, deadZone, true);
}

// The two variants differ just where side is beyond 0.8 either way; nearer to the front both take
// the same normal step.
void MoleFighterRecord::Face(const float target[3], const float* f, float deadZone) {
    if (snapTurn)
        FaceTargetSnap(target, f, deadZone);
    else
        FaceTarget(target, f, deadZone);
}

// Returns the new heading without storing it or touching state. It closes a share of the remaining
// angle: with *f at 50 the share is a tenth, so a target 90 degrees off gives a 9 degree turn. A
// side within 0.1 of zero leaves the heading alone.
float MoleFighterRecord::AngleToTarget(const float* f) {
    // The negated form also catches NaN, which would fail both comparisons; acos thus sees nothing
    // but values strictly between -1 and 1.
    if (!(cosToTarget > -1.0f && cosToTarget < 1.0f)) {
        LogMessage("innerproducttoplayer3 is out of  the range");
        return angle;
    }
    const float d = std::acos(cosToTarget) * *f * (180.0f / 3.14159265f) * 0.002f;
    float result = angle;
    if (side < -0.1f)
        result = angle - d;
    else if (side > 0.1f)
        result = angle + d;
    // This heading is kept within -180..180, while the step turns above let it run to 360 either
    // way.
    if (result < -180.0f) result += 360.0f;
    if (result > 180.0f) result -= 360.0f;
    return result;
}

// ---- movement ---------------------------------------------------------------

void MoleFighterRecord::StepWithReflection(float vx, float vz, float g) {
    // A step that would cross a border is mirrored: at x 4.9 with xMax 5 and dx 0.3, 5.2 is turned
    // into 4.6. The axes are treated separately, so a mole meeting one wall keeps its motion along
    // it.
    const float dx = vx * g, dz = vz * g;
    const float nx = pos[0] + dx, nz = pos[2] + dz;
    // Mirroring applies just when the mole starts inside on both axes; one already outside takes
    // its plain step, so a step back in is not reversed.
    const bool inside = xMin < pos[0] && pos[0] < xMax && zMin < pos[2] && pos[2] < zMax;
    pos[0] = ((nx < xMin || nx > xMax) && inside) ? nx - 2.0f * dx : nx;
    pos[2] = ((nz < zMin || nz > zMax) && inside) ? nz - 2.0f * dz : nz;
}

void MoleFighterRecord::HeadingVelocity(FighterState command, const Vec3& walk, float sideStep, float& vx,
                                        float& vz) const {
    // Rotates the walk vector by the heading about the vertical axis. At 90 degrees a walk of (0,
    // 0, w) becomes vx = w, vz = 0. Side steps run along the rotated x axis, left being positive
    // at heading 0. The result is a speed, which the caller scales by its frame step.
    const float a = angle * kFighterDegToRad;
    const float c = std::cos(a), s = std::sin(a);
    vx = vz = 0.0f;
    switch (command) {
    case FighterState::WalkForward:
        vx = c * walk[0] + s * walk[2];
        vz = c * walk[2] - s * walk[0];
        break;
    case FighterState::WalkBack:
        vx = -(c * walk[0] + s * walk[2]);
        vz = -(c * walk[2] - s * walk[0]);
        break;
    case FighterState::StepRight:
        vx = -sideStep * c;
        vz = sideStep * s;
        break;
    case FighterState::StepLeft:
        vx = sideStep * c;
        vz = -sideStep * s;
        break;
    default:
        break;
    }
}

void MoleFighterRecord::JumpFlight(const uint32_t* frameSpanMs, float gMove, float gFall) {
    // The launch is worked out once per jump, from the aimPoint that AimFromScreen stored;
    // jumpStarted keeps later frames from aiming again.
    if (jumpStarted == 0) {
        const float h = *frameSpanMs < 60 ? 0.004f : (*frameSpanMs < 100 ? 0.002f : 0.001f);
        jumpVelocity = {aimPoint[0], h, aimPoint[2]};
        // The scale comes from the full vector including the lift h, but is applied to x and z
        // alone, so jumpSpeed sets the forward travel and h the rise.
        const float k = jumpSpeed * FastInvSqrt(aimPoint[0] * aimPoint[0] + h * h + aimPoint[2] * aimPoint[2]);
        jumpVelocity[0] *= k;
        jumpVelocity[2] *= k;
        jumpStarted = 1;
    }
    // The height is tested before the step, so a frame can end below the floor; the next one puts
    // the mole back on it and sets landed, which then bars further flight. The equality lets the
    // first frame take off from the floor itself.
    if (landed == 0 && pos[1] >= startPos[1]) {
        jumpVelocity[1] -= gFall * gravity * 0.1f;
        for (size_t i = 0; i < 3; ++i) pos[i] += jumpVelocity[i] * gMove;
    } else {
        pos[1] = startPos[1];
        landed = 1;
        jumpVelocity = jumpResetVelocity;
    }
    // The last pose key ends the jump, not the landing. Both flags must be cleared here, or the
    // next jump would skip its launch or count as landed from the start.
    if ((state == FighterState::Jump && PoseReached(4)) || (state == FighterState::CloseJump && PoseReached(20))) {
        jumpStarted = 0;
        landed = 0;
        pos[1] = startPos[1];
        state = FighterState::Idle;
    }
}

void MoleFighterRecord::ClampToArena() {
    // Each axis falls back to its own earlier value, so prevPos has to be saved before the frame's
    // movement.
    if (pos[0] < xMin || pos[0] > xMax) pos[0] = prevPos[0];
    if (pos[2] < zMin || pos[2] > zMax) pos[2] = prevPos[2];
}

void MoleFighterRecord::FarChoice(ThinkMemory& m, float g, float band) {
    // One draw stays in force until more than 30000 of g has added up, so the mole keeps to the
    // same far move rather than flickering between moves.
    reactionChance = farChance;
    m.farElapsed += g;
    if (m.farElapsed > 30000.0f) {
        m.farDraw = Rand15();
        m.farElapsed = 0.0f;
    }
    // The thresholds rise in this order, so each test needs just its upper bound.
    if (m.farDraw < jumpThreshold)
        state = FighterState::JumpAim;
    else if (m.farDraw < walkThreshold)
        state = FighterState::WalkForward;
    else if (m.farDraw < strafeSplit)
        state = FighterState::StepRight;
    else
        state = FighterState::StepLeft;
    // The step is taken at once, because Think calls Face afterwards and that can replace
    // WalkForward by a turn or by Stand. An aimed jump stays in place until its flight.
    if (state != FighterState::JumpAim) {
        float vx, vz;
        HeadingVelocity(state, walkVector, 0.0001f, vx, vz);
        StepWithReflection(vx, vz, band);
    }
}

void MoleFighterRecord::PunchReaction(ThinkMemory& m, const SwingState* swingState, const int* guardHeld) {
    // The latch allows one draw per hammer swing; without it a blow lasting several frames would
    // be drawn again in each of them and the guard would be far likelier than reactionChance says.
    if (*swingState == SwingState::Down && m.swingLatch) {
        if (Rand15() < reactionChance && !*guardHeld) {
            // A jump cut short by the guard must not lend its aim and its
            // landing to the next jump.
            if (Jumping(state)) {
                jumpStarted = 0;
                landed = 0;
            }
            state = side < 0.0f ? FighterState::GuardRight : FighterState::GuardLeft;
            reactionTimer = 0;
        }
        m.swingLatch = 0;
    }
    // A hammer back at rest arms the reaction for the next swing.
    if (*swingState == SwingState::Rest) m.swingLatch = 1;
}

void MoleFighterRecord::GuardTimers(ThinkMemory& m, const uint32_t* frameSpanMs, const SwingState* swingState,
                                    const int* guardHeld) {
    // Holding the latch by reference lets one loop serve both guard sides while still writing to
    // the right latch.
    struct Guard {
        FighterState state;
        int key;
        FighterState next;
        int& latch;
    };
    const Guard guards[2] = {{FighterState::GuardLeft, 14, FighterState::GuardLeftRelease, m.guardLatchLeft},
                             {FighterState::GuardRight, 16, FighterState::GuardRightRelease, m.guardLatchRight}};
    for (const Guard& gd : guards) {
        if (state != gd.state) continue;
        // The countdown begins once the blow is over, the guard pose is complete and the guard key
        // is up; the latch then keeps it running even if one of these changes.
        if (*swingState != SwingState::Down && PoseReached(gd.key) && !*guardHeld) gd.latch = 1;
        if (gd.latch) {
            reactionTimer += *frameSpanMs;
            // The time must exceed 2000: with frames of 50 the guard falls on the 41st counted
            // frame, as the 40th gives exactly 2000.
            if (reactionTimer > 2000) {
                state = gd.next;
                reactionTimer = 0;
                // A latch left set would start the next guard's countdown before its pose was
                // reached.
                gd.latch = 0;
            }
        }
        break;
    }
    if ((state == FighterState::GuardLeftRelease && PoseReached(15)) ||
        (state == FighterState::GuardRightRelease && PoseReached(17))) {
        state = FighterState::Stand;
        m.swingLatch = 1;
    }
}

// ---- the computer opponent --------------------------------------------------

// Both computer opponents pick their next move by the range to the target.
void MoleFighterRecord::ChooseByRange(ThinkMemory& m, float g, float band, const float* f, const SwingState* swingState,
                                      const int* guardHeld) {
    // A jump or a raised guard runs to its end before a new move is picked.
    if (Jumping(state) || GuardUp(state)) return;
    // The far moves need the target almost straight ahead or behind. A distant target off to the
    // side falls through to the mid-range choice and uses nearChance.
    if (distSq > 22.0f && side > -0.1f && side < 0.1f) {
        FarChoice(m, g, band);
        return;
    }
    reactionChance = nearChance;
    if (distSq > 18.0f) {
        if (!skillFrozen) ChooseMoveMid(f, swingState, guardHeld);
        return;
    }
    // The second half of a two-jump attack chosen in ChooseMove; it waits until the mole is within
    // distSq 18 and free to act.
    if (jumpPending) {
        state = FighterState::CloseJumpAim;
        jumpPending = 0;
    }
    if (!skillFrozen) ChooseMoveNear(f, swingState, guardHeld);
}

void MoleFighterRecord::Think(const float target[3], const uint32_t* frameSpanMs, const float* f, float deadZone,
                              const SwingState* swingState, const int* guardHeld) {
    ThinkMemory& m = ThinkShared;
    const float g = *f;
    // Damps movement in long frames: 150 counts as 135 and 250 as 175.
    const float band = g > 200.0f ? g * 0.7f : (g > 130.0f ? g * 0.9f : g);
    // Must come before the choice, which reads distSq and side, just as prevPos must be saved
    // before the choice because FarChoice already moves the mole.
    MeasureTarget(target);
    prevPos = pos;

    ChooseByRange(m, g, band, f, swingState, guardHeld);

    // States missing from this list, such as the side steps, keep their heading for the frame.
    if (IsOneOf(state, {FighterState::Idle, FighterState::Stand, FighterState::GuardLeft, FighterState::GuardRight,
                        FighterState::TurnLeft, FighterState::TurnRight, FighterState::WalkForward}))
        Face(target, f, deadZone);
    else if (state == FighterState::Jump)
        JumpFlight(frameSpanMs, band, band);
    else if (state == FighterState::CloseJump)
        JumpFlight(frameSpanMs, g, g);

    PunchReaction(m, swingState, guardHeld);
    // A held guard key overrides the choice in each frame except during a jump. Zeroing the timer
    // means the guard's time counts from the release of the key.
    if (*guardHeld && !Jumping(state)) {
        state = FighterState::GuardLeft;
        reactionTimer = 0;
    }
    GuardTimers(m, frameSpanMs, swingState, guardHeld);
    ClampToArena();
}

void MoleFighterRecord::Think2(const float target[3], const uint32_t* frameSpanMs, const float* f, float deadZone,
                               const SwingState* swingState, const int* guardHeld) {
    (void)deadZone;  // this opponent turns by AngleToTarget, without a dead zone
    ThinkMemory& m = Think2Shared;
    const float g = *f;
    // Damps harder than Think in the middle band: 150 counts as 120 here.
    const float band = g > 200.0f ? g * 0.7f : (g > 130.0f ? g * 0.8f : g);
    MeasureTarget(target);
    prevPos = pos;

    ChooseByRange(m, g, band, f, swingState, guardHeld);

    // AngleToTarget changes the heading alone, so a WalkForward chosen here survives the turn,
    // unlike in Think.
    if (IsOneOf(state,
                {FighterState::Idle, FighterState::Stand, FighterState::GuardLeft, FighterState::GuardLeftRelease,
                 FighterState::GuardRight, FighterState::GuardRightRelease, FighterState::TurnLeft,
                 FighterState::TurnRight, FighterState::WalkForward, FighterState::StepRight, FighterState::WalkBack}))
        angle = AngleToTarget(f);
    else if (state == FighterState::Jump)
        JumpFlight(frameSpanMs, band, g);
    else if (state == FighterState::CloseJump)
        JumpFlight(frameSpanMs, g, g);

    PunchReaction(m, swingState, guardHeld);
    // Within distSq 22 a coin is tossed in each frame the key is held, so holding the guard close
    // up soon ends in a close jump. Once the left guard's countdown is latched, the key no longer
    // renews the guard.
    if (*guardHeld && !Jumping(state) && !m.guardLatchLeft) {
        if (distSq < 22.0f && std::rand() % 2 == 0) {
            state = FighterState::CloseJumpAim;
        } else {
            state = FighterState::GuardLeft;
            reactionTimer = 0;
        }
    }
    GuardTimers(m, frameSpanMs, swingState, guardHeld);
    ClampToArena();
}

void MoleFighterRecord::ThinkVersus(const float target[3], const uint32_t* frameSpanMs, const float* f, float deadZone,
                                    const SwingState* /*swingState*/, const int* /*guardHeld*/) {
    const float g = *f;
    MeasureTarget(target);
    prevPos = pos;

    if (!Jumping(state)) {
        reactionChance = (distSq > 22.0f && side > -0.1f && side < 0.1f) ? farChance : nearChance;
        // The step this frame (Idle: none): a walk the fighter is in or the
        // one the second player's key asks for; none while both are idle.
        FighterState command = FighterState::Idle;
        // Forward wins over right, right over left and left over back. Backward walking is taken
        // from the key command alone, so it stops as soon as the command does.
        if (state == FighterState::WalkForward || p2Command == FighterState::WalkForward)
            command = FighterState::WalkForward;
        else if (state == FighterState::StepRight || p2Command == FighterState::StepRight)
            command = FighterState::StepRight;
        else if (state == FighterState::StepLeft || p2Command == FighterState::StepLeft)
            command = FighterState::StepLeft;
        else if (p2Command == FighterState::WalkBack)
            command = FighterState::WalkBack;
        if ((state == FighterState::Idle || state == FighterState::Stand) && p2Command == FighterState::Idle)
            command = FighterState::Idle;
        if (command != FighterState::Idle) {
            float vx, vz;
            HeadingVelocity(command, versusWalkVector, 0.0002f, vx, vz);
            StepWithReflection(vx, vz, g);
        }
    }

    if (state == FighterState::Jump) {
        JumpFlight(frameSpanMs, g, g);
    } else if (state != FighterState::JumpAim) {
        if (g < 1200.0f)
            Face(target, f, deadZone);
        else if (state == FighterState::CloseJump)
            JumpFlight(frameSpanMs, g, g);
    }
    // Taken back inside on every road, so a step from the very edge cannot
    // carry the fighter out of the arena for good.
    ClampToArena();
}

void MoleFighterRecord::ChooseMove(const float* f, const SwingState* swingState, const int* guardHeld, bool near) {
    // Mid and near range each have their own flag for a choice being due, but they share
    // moveTimer, so time spent in one range also counts in the other.
    int& chooseNow = near ? NearChooseNow : MidChooseNow;
    if (chooseNow) {
        moveTimer = 0.0f;
        if (near && *swingState == SwingState::Down) {
            state = std::rand() % 5 < 4 ? FighterState::JumpAim : FighterState::WalkForward;
        } else if (*guardHeld) {
            state = std::rand() % 2 == 1 ? FighterState::Stand : FighterState::WalkForward;
        } else {
            // The wider near range raises the share of double jumps. With choiceLimit 5, near
            // draws give 0 stand, 1 to 4 jump, 5 and 6 walk, 7 to 9 jump with a close jump to
            // follow; a mid draw reaches just 7. With choiceLimit 1 there are no plain jumps.
            const int a = std::rand() % (near ? 10 : 8);
            if (a < 1) {
                state = FighterState::Stand;
            } else if (a < choiceLimit) {
                state = FighterState::JumpAim;
            } else if (a < 7) {
                state = FighterState::WalkForward;
            } else {
                state = FighterState::JumpAim;
                jumpPending = 1;
            }
        }
        chooseNow = 0;
    }
    // At 50 a frame this takes 100 frames; the flag is set on the call after that and the choice
    // falls on the next one.
    if (moveTimer < 5000.0f)
        moveTimer += *f;
    else
        chooseNow = 1;
    // Comes last so that a falling hammer overrides the timed choice in every frame it is down. A
    // swingJumpChance of 19 jumps in 19 of 20 draws, and 0 always walks.
    if (*swingState == SwingState::Down)
        state = std::rand() % 20 < swingJumpChance ? FighterState::JumpAim : FighterState::WalkForward;
}

void MoleFighterRecord::ChooseMoveMid(const float* f, const SwingState* swingState, const int* guardHeld) {
    ChooseMove(f, swingState, guardHeld, false);
}

void MoleFighterRecord::ChooseMoveNear(const float* f, const SwingState* swingState, const int* guardHeld) {
    ChooseMove(f, swingState, guardHeld, true);
}

int MoleFighterRecord::AimFromScreen(const int viewport[4], const double projection[16], const double modelview[16],
                                     int width, int height) {
    // Aims at the point halfway across and at 0.8 of the height on the near plane. If the matrices
    // cannot be inverted the earlier aimPoint stays, and the jump still starts with it.
    double p[3];
    if (UnProject(width * 0.5, height * 0.8, 0.0, modelview, projection, viewport, p))
        aimPoint = {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
    if (state == FighterState::JumpAim)
        state = FighterState::Jump;
    else if (state == FighterState::CloseJumpAim)
        state = FighterState::CloseJump;
    return 1;
}

int MoleFighterRecord::CanBeHit(const float* a, const float* b, const SwingState* swingState) const {
    // Both measures must be strictly below their limits while the hammer is coming down; a raised
    // guard on either side blocks the hit.
    return (!GuardUp(state) && *swingState == SwingState::Down && *a < 0.6f && *b < 0.25f) ? 1 : 0;
}

int MoleFighterRecord::HitAfterDelay(const float* a, const float* b, const SwingState* swingState, uint32_t ms) {
    // The first call that finds a hit just arms the latch; a later call reports it once, when ms
    // have passed. Even with ms at 0 the hit is reported one call late.
    const uint32_t now = GetTickCount();
    if (!HitLatch) {
        if (CanBeHit(a, b, swingState)) {
            HitTick = now;
            HitLatch = 1;
        }
        return 0;
    }
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFFB to 5 gives 10.
    // A guard raised during the wait cancels the hit.
    if (now - HitTick < ms) {
        if (GuardUp(state)) HitLatch = 0;
        return 0;
    }
    HitLatch = 0;
    return 1;
}

void MoleFighterRecord::ClearPendingHit() {
    // Clearing the latch is what drops the hit; the latch is static, so it would otherwise carry
    // over into whatever comes next.
    HitLatch = 0;
    HitTick = 0;
}

// ---- skill ------------------------------------------------------------------

void MoleFighterRecord::MaxOutChances() {
    // The values reach reactionChance the next time a range is judged, and last until the skill is
    // set again.
    farChance = 32767;
    nearChance = 32767;
}

void MoleFighterRecord::ResetPose() {
    // prevPos needs no reset, since the Think variants copy it from pos before moving.
    pos = startPos;
    angle = 0.0f;
    newRound = 1;
}

void MoleFighterRecord::ResetSkill() {
    // Holds the mole to a defensive start: the guard reaction is at its highest, while skillFrozen
    // stops the mid and near choices. skillTick starts the wait that the delayed setters below
    // measure.
    farChance = nearChance = 32767;
    jumpShare = walkShare = 0.0f;
    choiceLimit = 0;
    swingJumpChance = 0;
    skillFrozen = 1;
    skillTick = GetTickCount();
}

void MoleFighterRecord::ResetSkillFirst() {
    ResetSkill();
    firstSkill = 1;
}

void MoleFighterRecord::SetSkill(int step, int steps, int kind) {
    // A zero step count would divide by zero; it reads as the full skill.
    const float c = steps > 0 ? static_cast<float>(step) / static_cast<float>(steps) : 1.0f;
    const double cd = c;
    auto set = [this](int far, int nearC, double jump, double walk, int limit, int swingJump, double speed) {
        farChance = far;
        nearChance = nearC;
        jumpShare = static_cast<float>(jump);
        walkShare = static_cast<float>(walk);
        choiceLimit = limit;
        swingJumpChance = swingJump;
        jumpSpeed = static_cast<float>(speed);
    };
    // Runs from 0.0003 at step 0 to 0.0009 at the full step.
    const double slowJump = 0.0006 * cd + 0.0003;
    if (kind == 0) {
        // The lowest steps use fixed values with no jump or walk share, so their far moves are
        // side steps. The full step has guard chances of 0 and puts everything into attack.
        if (step < 3)
            set(3276, 3276, 0.0, 0.0, 1, 0, slowJump);
        else if (step == 3 || step == 4)
            set(3276, 3276, 0.0, 0.0, 2, 0, slowJump);
        else if (step < steps)
            set(Chance(0.3 * cd + 0.1), Chance(0.25 * cd + 0.1), 0.35 * cd, 0.9 * cd, step < 10 ? 3 : 4,
                step < 10 ? 5 : 16, slowJump);
        else
            set(0, 0, 0.45, 0.9, 5, 19, slowJump);
    } else if (kind == 1) {
        // Kind 1 holds its fixed start longer, up to step 4, then climbs more steeply than kind 0
        // to the same full step.
        if (step < 5)
            set(3276, 3276, 0.0, 0.0, 2, 0, slowJump);
        else if (step < steps)
            set(Chance(0.49 * cd + 0.1), Chance(0.45 * cd + 0.1), 0.45 * cd, 0.9 * cd, step < 10 ? 3 : 5,
                step < 10 ? 5 : 19, slowJump);
        else
            set(0, 0, 0.45, 0.9, 5, 19, slowJump);
    } else if (kind == 2) {
        // Kind 2 guards strongly throughout; the fixed values of its full step equal the formulas
        // at c = 1, such as 0.99 giving 32439.
        if (step < steps)
            set(Chance(0.04 * cd + 0.95), Chance(0.13 * cd + 0.82), 0.1 * cd + 0.35, 0.9, 5, 19, 0.0003 * cd + 0.0006);
        else
            set(32439, 31128, 0.45, 0.9, 5, 19, 0.0009);
    }
    // Turns the shares into rising limits for FarChoice, so this must follow the settings above.
    // Shares of 0.45 and 0.9 give 14745, 30964 and 31865: jump below the first, walk below the
    // second, and the remainder split evenly between right and left.
    jumpThreshold = Chance(jumpShare);
    walkThreshold = jumpThreshold + Chance((1.0f - jumpShare) * walkShare);
    strafeSplit = static_cast<int>(walkThreshold + (32767 - walkThreshold) * 0.5);
}

void MoleFighterRecord::ApplySkillPreset() {
    // Strength 3 has step equal to steps and so takes the full-step branch of kind 1. Values
    // outside 0..3 leave the skill as it is.
    switch (OpponentStrength) {
    case 0:
        SetSkill(2, 50, 0);
        break;
    case 1:
        SetSkill(15, 50, 0);
        break;
    case 2:
        SetSkill(25, 50, 0);
        break;
    case 3:
        SetSkill(50, 50, 1);
        break;
    default:
        break;
    }
}

void MoleFighterRecord::SkillAfterDelay(int steps, uint32_t ms) {
    // Until more than ms have passed since ResetSkill, nothing changes and the choices stay
    // frozen. The first call after that uses up firstSkill and gives the lowest step; later calls
    // apply the preset.
    if (GetTickCount() - skillTick <= ms) return;
    if (firstSkill) {
        SetSkill(1, steps, 0);
        firstSkill = 0;
    } else {
        ApplySkillPreset();
    }
    skillFrozen = 0;
}

void MoleFighterRecord::SetSkillAfterDelay(int step, int steps, int kind, uint32_t ms) {
    // The same wait and first round as in SkillAfterDelay, but afterwards the skill comes from the
    // arguments instead of OpponentStrength.
    if (GetTickCount() - skillTick <= ms) return;
    if (firstSkill) {
        SetSkill(1, steps, 0);
        firstSkill = 0;
    } else {
        SetSkill(step, steps, kind);
    }
    skillFrozen = 0;
}

// ---- bout -------------------------------------------------------------------

void BattleInfoRecord::CountHitSide1() {
    // Once a side has won, further hits are ignored, so when both strike in one frame the one
    // counted first decides. The equality test is enough because the count rises by one at a time.
    if (state != BoutState::Fighting) return;
    ++hits1;
    if (hits1 == winHits) state = BoutState::MoleWon;
}

void BattleInfoRecord::CountHitSide2() {
    if (state != BoutState::Fighting) return;
    ++hits2;
    if (hits2 == winHits) state = BoutState::PlayerWon;
}

// Sets the bet to the smaller of the two amounts, even if it was lower before.
void BattleInfoRecord::ClampBet(const int* a, const int* b) { bet = *a < *b ? *a : *b; }

void BattleInfoRecord::RaiseBet(const int* a, const int* b) {
    // Neither side can be made to stake more than it has: with amounts of 5 and 3, a bet of 3
    // stays at 3.
    const int limit = *a < *b ? *a : *b;
    ++bet;
    if (bet > limit) bet = limit;
}

void BattleInfoRecord::LowerBet() {
    // The bet does not fall below 1.
    --bet;
    if (bet < 1) bet = 1;
}
