/*
 * Runs and draws the arena fights: one frame limits the player's step, moves the fighter, tests
 * both sides' punches and then draws the world with the arm on top. The punch tests use points
 * captured while drawing, so each update works with the positions of the frame drawn before it.
 * Those points, armKnocked and the gong's timing are globals shared by the fights, while latches
 * and timers sit in a FightRoutineState that is handed from step to step. BattleFrame shows the
 * order the steps need for the Mole Battle, and also settles the bet.
 */
#include "scenes/battle_scene.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "assets/animation.h"
#include "assets/font.h"
#include "assets/model.h"
#include "assets/modeltable.h"
#include "assets/sound.h"
#include "assets/textures.h"
#include "core/gamedata.h"
#include "core/geometry.h"
#include "core/state.h"
#include "core/ticks.h"
#include "game/controls.h"
#include "game/fighter.h"
#include "game/hooks.h"
#include "game/items.h"
#include "game/progress.h"
#include "platform/glstate.h"
#include "render/camera.h"
#include "render/draw_state.h"
#include "render/morph.h"
#include "render/scene_helpers.h"
#include "scenes/hud_battle.h"
#include "scenes/loading_screens.h"
#include "scenes/shop_items.h"
#include "scenes/whack_scene.h"

std::array<FightRoutineState, 3> FightRoutines{};
int armKnocked = 0;
// Head and fist are written by DrawFighter and read by the next frame's punch tests.
float moleHead[3] = {0.0f, 0.0f, 0.0f};
float moleFistEye[3] = {0.0f, 0.0f, 0.0f};
float armBase[3] = {0.0f, 0.0f, 0.0f};
float armFist[3] = {0.0f, 0.0f, 0.0f};
char versusPointsText[6] = "00000";

namespace {
constexpr float kRing = 2.8f;
constexpr int kGongSlot = 2;
// The pause after a mole's point when the gong's file cannot be read: about
// the length of the game's own gong.
constexpr uint32_t kGongFallbackMs = 1700;

// The last mole's point's gong on the game clock.
struct GongPause {
    // False until a gong has been struck, so the first point is never held back by a pause counted
    // from tick 0.
    bool timed = false;
    uint32_t struck = 0;
    uint32_t lengthMs = 0;
};
GongPause gGong;

bool Guarding() { return rightButtonHeld != 0; }
}  // namespace

// Needed at the start of a round because the update runs before DrawFighter refreshes both points.
// With the arm near the origin PunchDistance then gives about 2000, and the fist's z of 1000 fails
// MolePunchStep's test for being below 0.3.
void ForgetFightPoints() {
    // Far from everything: nothing counts before the new round is drawn.
    for (float* p : {moleHead, moleFistEye}) {
        p[0] = 0.0f;
        p[1] = 1000.0f;
        p[2] = 1000.0f;
    }
}

// ---------------------------------------------------------------- update steps

void FightArenaLimits(FightRoutineState& r) {
    // The two velocity entries belong to x and z, which are elements 0 and 2 of the position. Each
    // axis is stopped by itself, so the player slides along the edge, and only an outward step is
    // cancelled: at 2.79 a step of 0.02 would reach 2.81 and becomes 0, while a step of -0.02 is
    // kept.
    for (int i = 0; i < 2; ++i) {
        float& v = moveVelocity[i];
        const float p = r.arenaPos[i == 0 ? 0 : 2];
        if ((p + v > kRing && v > 0.0f) || (p + v < -kRing && v < 0.0f)) v = 0.0f;
    }
}

void FightChanceAndFrameRate(FightRoutineState& r) {
    ChanceTiming(r.background);
    FrameRate(r.background, false);
}

void UpdateArmKnocked() {
    // Whether it was set or not, it holds exactly while the close jump is on
    // and the guard is not.
    armKnocked = MoleFighterInfo.state == FighterState::CloseJump && !Guarding() ? 1 : 0;
}

// Passes the frame span both as an integer and as a float, and the guard as a local copy. The
// two-player fight has its own routine whatever the level; in the other kinds levels up to 14 use
// Think and levels from 15 on use Think2. The arm's base point is the one captured by the last
// DrawArm.
void FighterUpdate(FightKind k) {
    static constexpr float kDeadZone = 0.002f;
    const float f = static_cast<float>(FrameSpanMs);
    const int guard = rightButtonHeld;
    MoleFighterRecord& fighter = MoleFighterInfo;
    if (k == FightKind::VersusTwo)
        fighter.ThinkVersus(armBase, &FrameSpanMs, &f, kDeadZone, &swingState, &guard);
    else if (GameInfo.level < 15)
        fighter.Think(armBase, &FrameSpanMs, &f, kDeadZone, &swingState, &guard);
    else
        fighter.Think2(armBase, &FrameSpanMs, &f, kDeadZone, &swingState, &guard);
}

// Adds up the offsets along the three axes instead of taking the straight-line distance: offsets
// of 0.3, 0.2 and 0.1 give 0.6, not about 0.37. The x offset is also handed back, since the hit
// tests take it separately.
float PunchDistance(float& dx) {
    dx = std::fabs(moleHead[0] - armFist[0]);
    return dx + std::fabs(moleHead[2] - armFist[2]) + std::fabs(moleHead[1] - armFist[1]);
}

// Counts a landed punch once, then holds hitLatch so that no further punch counts until the timer
// for this kind of fight runs out. The same timer drives the fighter's change of skill after a
// hit. Hooks.clearFightLatches can end the hold earlier.
void PlayerPunchStep(FightKind k, FightRoutineState& r) {
    MoleFighterRecord& fighter = MoleFighterInfo;
    float dx = 0.0f;
    const float d = PunchDistance(dx);
    // The two-player test keeps its own timing, so it runs every frame.
    const bool lands = k == FightKind::VersusTwo ? fighter.HitAfterDelay(&d, &dx, &swingState, 300) != 0
                                                 : fighter.CanBeHit(&d, &dx, &swingState) != 0;
    if (lands && !Guarding() && r.hitLatch == 0 && BattleInfo.state == BoutState::Fighting) {
        PlaySlot(14, false);
        BattleInfo.CountHitSide2();
        HelperInfo.state = HelperState::Cheering;
        r.hitLatch = 1;
    }
    if (r.hitLatch == 0) return;
    r.hitTimer += FrameSpanMs;
    const uint32_t span = FrameSpanMs;
    // The first frame past 15000 is at most one span beyond it, so at least one frame falls inside
    // this window whatever the frame rate. At a steady 16 ms one or two frames do, so
    // MaxOutChances may be called twice for one hit.
    const bool maxOutWindow = r.hitTimer > 15000 && r.hitTimer < 15000 + 2 * span;
    bool done = false;
    switch (k) {
    case FightKind::MoleBattle:
        if (maxOutWindow) fighter.MaxOutChances();
        if (r.hitTimer > 50000) {
            fighter.ApplySkillPreset();
            done = true;
        }
        break;
    case FightKind::VersusOne:
        if (maxOutWindow) fighter.MaxOutChances();
        if (r.hitTimer > 50000) {
            // The bout's own skill again: the chosen difficulty, as the
            // bout's set-up applies it, except in the game's first bout,
            // which keeps the weakest skill it opened with.
            const int kind = GameInfo.level > 1 ? EffectiveDifficulty() : 0;
            fighter.SetSkill(static_cast<int>(GameInfo.level), static_cast<int>(GameInfo.maxLevel), kind);
            done = true;
        }
        break;
    case FightKind::VersusTwo:
        // This fight releases the latch at 15000 already, so the window above plays no part in it.
        if (r.hitTimer > 15000) {
            fighter.ApplySkillPreset();
            done = true;
        }
        break;
    }
    // Timer and latch are cleared together, so the next hit starts timing from zero.
    if (done) {
        r.hitTimer = 0;
        r.hitLatch = 0;
    }
}

// Tests whether the mole's fist reaches the player, and scores at most once per gong. An ordinary
// jump is stopped by the guard, while a close jump depends on armKnocked. UpdateArmKnocked runs
// before FighterUpdate, so in a frame where the fighter's update starts a close jump armKnocked is
// still 0 and the punch can count.
void MolePunchStep() {
    const FighterState s = MoleFighterInfo.state;
    if (!((s == FighterState::Jump && !Guarding()) || (s == FighterState::CloseJump && armKnocked == 0))) return;
    // The fist is in eye space, with the camera at the origin looking down negative z. The box is
    // 0.6 wide and reaches from 0.9 ahead to 0.3 behind; height is not tested.
    const bool atFace =
        moleFistEye[2] > -0.9f && moleFistEye[2] < 0.3f && moleFistEye[0] > -0.3f && moleFistEye[0] < 0.3f;
    // The gong's length is the pause between two of the mole's points. It is
    // also timed on the game clock, so the pause is the same without a sound
    // device or without the gong's file, where the slot never plays; and the
    // device's answer is still asked first, in the same frames as always.
    if (!atFace || IsSlotPlaying(kGongSlot)) return;
    // Unsigned subtraction keeps the elapsed time right when the tick counter wraps. A gong struck
    // at 10000 with a length of 1700 blocks further points until 11700.
    if (gGong.timed && GetTickCount() - gGong.struck < gGong.lengthMs) return;
    if (BattleInfo.state == BoutState::Fighting) {
        PlaySlot(kGongSlot, false);
        const uint32_t length = SlotLengthMs(kGongSlot);
        gGong = {true, GetTickCount(), length != 0 ? length : kGongFallbackMs};
    }
    BattleInfo.CountHitSide1();
}

void FightPointsAndSpot(FightRoutineState& r) {
    MoleFighterInfo.InterpolateKeyPointA();
    MoleFighterInfo.InterpolateKeyPointB();
    // Adds one degree per second, as the angle goes to glRotatef: a 16 ms frame adds 0.016.
    r.spotAngle += static_cast<float>(FrameSpanMs) * 0.001f;
}

// ---------------------------------------------------------------- drawing

namespace {

bool PieceInView(const Model* model) { return InView(model, ViewTest::Arena); }

// Takes the point through whatever modelview matrix is current, so call it only once the part it
// belongs to has been placed.
void CaptureArenaPoint(const float p[3], float out[3]) {
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    ToArenaFrame(m, p, out);
}

void DrawArena() {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glPushMatrix();
    if (mdlSmallFloor != nullptr)
        glTranslatef(mdlSmallFloor->positionX, mdlSmallFloor->positionY, mdlSmallFloor->positionZ);
    else
        glTranslatef(0.0f, -0.4f, 0.0f);
    // The view test reads the current matrix, so it has to come after the translation; the same
    // holds for the poles and statues below.
    if (PieceInView(mdlArena)) CallList(listArena);
    glPopMatrix();

    // Each entry is x, z and the turn about y in degrees.
    static constexpr float kPoles[4][3] = {
        {-5.0f, 5.0f, 135.0f}, {-5.0f, -5.0f, 45.0f}, {5.0f, 5.0f, 45.0f}, {5.0f, -5.0f, 135.0f}};
    for (const auto& p : kPoles) {
        glPushMatrix();
        glTranslatef(p[0], 0.0f, p[1]);
        glRotatef(p[2], 0.0f, 1.0f, 0.0f);
        if (PieceInView(mdlWoodPole)) CallList(listWoodPole);
        glPopMatrix();
    }
    // Turning before moving carries the -5 offset round the centre: 0 gives (0, 0, -5), 90 gives
    // (-5, 0, 0), -90 gives (5, 0, 0) and 180 gives (0, 0, 5). The statue has no view test of its
    // own and is drawn whenever its base is.
    for (float turn : {0.0f, 90.0f, -90.0f, 180.0f}) {
        glPushMatrix();
        glRotatef(turn, 0.0f, 1.0f, 0.0f);
        glTranslatef(0.0f, 0.0f, -5.0f);
        if (PieceInView(mdlStatueBase)) {
            CallList(listStatueBase);
            glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT);
            BeginSphereMap();
            CallList(listMoleStatue);
            EndSphereMap();
            glPopAttrib();
        }
        glPopMatrix();
    }
}

// Lays shadows and a moving light spot on the floors as blended squares. They are pulled slightly
// towards the viewer by the polygon offset, so they don't flicker against the floor beneath.
void DrawDecals(const FightRoutineState& r) {
    const MoleFighterRecord& f = MoleFighterInfo;
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -1.0f);
    // Darkens the floor by the texture's brightness: a texel of 0.25 leaves 75 percent of the
    // floor's colour, and a black one leaves it unchanged.
    glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
    DrawClippedDecal(0.8f, f.pos[0], -0.402f, f.pos[2], -3.0f, 3.0f, -3.0f, 3.0f, texShadowinv2);
    for (float x : {-4.8f, 4.8f})
        for (float z : {-4.8f, 4.8f}) DrawClippedDecal(2.5f, x, -1.045f, z, -6.5f, 6.5f, -6.5f, 6.5f, texShadowinv2);
    // Switches from darkening to adding light, which is why the shadows are drawn first with the
    // other blend function.
    glBlendFunc(GL_ONE, GL_ONE);
    glPushMatrix();
    glRotatef(r.spotAngle, 0.0f, 1.0f, 0.0f);
    // The square spans x from -0.3 to 3.3 and is cut at 3. The cut is made in the turned frame, so
    // its rectangle rotates together with the spot.
    DrawClippedDecal(1.8f, 1.5f, -0.402f, 0.0f, -3.0f, 3.0f, -3.0f, 3.0f, texShadowinv);
    glPopMatrix();
    // The depth mask belongs to GL_DEPTH_BUFFER_BIT, which was not pushed, so glPopAttrib would
    // not bring it back. Left off, later drawing would write no depth and the next glClear would
    // not clear the depth buffer.
    glDepthMask(GL_TRUE);
    glPopAttrib();
}

struct KeyRange {
    uint32_t first;
    uint32_t last;
    bool loop;
};

// Picks the animation keys for a state. Each guard release starts at the key where its guard ends,
// as 13 to 14 is followed by 14 to 15, so the movement joins up. States without a case, the two
// aiming ones among them, share the looping range 7 to 9.
KeyRange FighterKeys(FighterState state) {
    switch (state) {
    case FighterState::Jump:
        return {1, 4, true};
    case FighterState::GuardLeft:
        return {13, 14, false};
    case FighterState::GuardLeftRelease:
        return {14, 15, false};
    case FighterState::GuardRight:
        return {15, 16, false};
    case FighterState::GuardRightRelease:
        return {16, 17, false};
    case FighterState::TurnLeft:
    case FighterState::TurnRight:
        return {3, 7, true};
    case FighterState::CloseJump:
        return {17, 20, false};
    default:
        return {7, 9, true};
    }
}

// Draws the fighter and, on the way, captures the points the next update needs. The order matters:
// aiming uses the matrix after the translation but before the turn, while head and fist need the
// turn included.
void DrawFighter(FightRoutineState& r) {
    MoleFighterRecord& f = MoleFighterInfo;
    const bool aiming = f.state == FighterState::JumpAim || f.state == FighterState::CloseJumpAim;
    if (!aiming) {
        // Leaving the aiming states rearms the latch, so the next jump takes a fresh aim.
        r.aimLatch = 0;
        f.pos[1] = -0.45f;  // the jumps move it along the floor
    }
    glPushMatrix();
    glTranslatef(f.pos[0], f.pos[1], f.pos[2]);
    if (aiming && r.aimLatch == 0) {
        double mv[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        // A result of 0 leaves the latch open and the aim is tried again next frame; any other
        // value keeps it for the rest of the aiming state.
        r.aimLatch = f.AimFromScreen(viewportRect, projectionMatrix, mv, windowWidth, windowHeight);
    }
    glRotatef(f.angle, 0.0f, 1.0f, 0.0f);
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    f.SetTransform(arenaView, m);
    f.TransformPoint(moleHead);
    TransformPoint(m, f.fistPoint.data(), moleFistEye);
    const KeyRange keys = FighterKeys(f.state);
    // The pose lives in the fighter between frames: it is copied into a MorphState, handed to
    // DrawMorph by address and stored back afterwards.
    MorphState st{static_cast<uint32_t>(f.poseKey), f.poseBlend};
    DrawMorph(animMoleBattle, keys.first, keys.last, &FrameSpanMs, &st, keys.loop);
    f.poseKey = static_cast<int>(st.targetKey);
    f.poseBlend = st.blend;
    glPopMatrix();
}

void DrawBalls() {
    glPushMatrix();
    glTranslatef(1.2f, 1.7f, -4.5f);
    DrawLakeBall();
    // The two translations add up, which puts the second ball at (0, 3.4, -4.5).
    glTranslatef(-1.2f, 1.7f, 0.0f);  // the second stands from the first
    DrawLakeBall();
    glPopMatrix();
}

// The helper plays its own key ranges in the arena.
void DrawArenaHelper() {
    // Names of the parts to leave out: the cure states hide the first pair and the medal states
    // the second, so one model serves both errands. The draw call below passes a count of 2, which
    // must match the length of both lists.
    static const char* const kPrize[] = {"golad", "clothprize"};
    static const char* const kElectric[] = {"deelect", "metal"};
    const AnimationSet& set = MenuState.helperIsMan != 0 ? animManMorph : animFemMorph;
    const HelperState state = HelperInfo.state;
    const bool invisible = MenuState.helperInvisible != 0;
    uint32_t first = 0, last = 0;
    bool loop = true;
    int turn = 0;  // 1 by the helper's turn angle, 2 by -90 degrees
    const char* const* hidden = nullptr;
    switch (state) {
    case HelperState::Idle:
        first = 0;
        last = 6;
        break;
    case HelperState::Cheering:
        first = 7;
        last = 9;
        break;
    case HelperState::CurePickUp:
        first = 19;
        last = 21;
        loop = false;
        break;
    case HelperState::CureWalk:
        first = 21;
        last = 24;
        hidden = kPrize;
        break;
    case HelperState::CureTurn:
        first = 21;
        last = 24;
        hidden = kPrize;
        turn = 1;
        break;
    case HelperState::CureHandOver:
        first = 24;
        last = 28;
        hidden = kPrize;
        turn = 2;
        loop = false;
        break;
    case HelperState::MedalWalk:
        first = 10;
        last = 13;
        hidden = kElectric;
        break;
    case HelperState::MedalTurn:
        first = 10;
        last = 13;
        hidden = kElectric;
        turn = 1;
        break;
    case HelperState::MedalHandOver:
        first = 14;
        last = 18;
        hidden = kElectric;
        turn = 2;
        loop = false;
        break;
    default:
        // Returns before the matrix is pushed, so the stack stays balanced.
        return;
    }
    // Invisibility covers only standing and cheering; a helper bringing a cure or a medal is still
    // drawn.
    if ((state == HelperState::Idle || state == HelperState::Cheering) && invisible) return;
    glPushMatrix();
    glTranslatef(HelperInfo.pos[0], HelperInfo.pos[1] - 0.5f, HelperInfo.pos[2]);
    if (turn == 1) glRotatef(HelperInfo.turn, 0.0f, 1.0f, 0.0f);
    if (turn == 2) glRotatef(-90.0f, 0.0f, 1.0f, 0.0f);
    MorphState st{static_cast<uint32_t>(HelperInfo.poseKey), HelperInfo.poseBlend};
    if (state == HelperState::Idle)
        DrawMorphUnclamped(set, first, last, &FrameSpanMs, &st, loop);
    else if (hidden == nullptr)
        DrawMorph(set, first, last, &FrameSpanMs, &st, loop);
    else
        DrawMorphHide(set, first, last, &FrameSpanMs, &st, loop, hidden, 2, false);
    HelperInfo.poseKey = static_cast<int>(st.targetKey);
    HelperInfo.poseBlend = st.blend;
    glPopMatrix();
}

// The second list is added onto the colours already drawn. Blending is off on return whatever it
// was before.
void ArmLists() {
    CallList(listHammerHead01);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    CallList(listHammerAndSkin01);
    glDisable(GL_BLEND);
}

// Elements 12 to 14 of the column-major matrix are its translation, so this stores where the
// current origin lies in eye space.
void CaptureCross() {
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    crossPos[0] = m[12];
    crossPos[1] = m[13];
    crossPos[2] = m[14];
}

// Draws the arm in one of two poses and records its base and fist for the punch tests. Without
// guard or knock it swings by hammerAngle and reaches out by armStretch; otherwise it is held
// aside in a fixed pose, with different angles for guarding and for being knocked.
void DrawArm() {
    static constexpr float kOrigin[3] = {0.0f, 0.0f, 0.0f};
    glPushMatrix();
    glTranslatef(0.0f, 0.88f, 3.0f);
    glDisable(GL_TEXTURE_2D);
    const bool guard = Guarding();
    if (!guard && armKnocked == 0) {
        glPushMatrix();
        glRotatef(hammerAngle, 1.0f, 0.0f, 0.0f);
        // Holds the arm at a stretch of -1.76 for as long as the shock lasts.
        if (playerState == PlayerState::Shocked) armStretch = -2.2f * 0.8f;
        // Taken before the stretch is applied, so the base stays at the shoulder end while the
        // fist moves.
        CaptureArenaPoint(kOrigin, armBase);
        glPushMatrix();
        glTranslatef(0.0f, 0.0f, armStretch);
        CaptureArenaPoint(kArmFist, armFist);
        ArmLists();
        glPopMatrix();
        // The cross rides with the swinging arm, ahead of the fist.
        glDisable(GL_DEPTH_TEST);
        // The pop above removed the stretch, so it is applied again here: at -1.76 the cross sits
        // at z -3.96. It is drawn without the depth test and so is not hidden by the world.
        glTranslatef(0.0f, -0.42f, armStretch - 2.2f);
        CallList(listCross);
        CaptureCross();
        glPopMatrix();
    } else {
        const float a = guard ? 15.0f : 10.0f;
        const float b = guard ? 25.0f : 35.0f;
        glTranslatef(0.0f, -0.25f, 0.0f);
        glRotatef(a, 1.0f, 0.0f, 0.0f);
        CaptureArenaPoint(kOrigin, armBase);
        glTranslatef(0.8f, 0.0f, -0.5f);
        glRotatef(b, 0.0f, 1.0f, 0.0f);
        CaptureArenaPoint(kArmFist, armFist);
        ArmLists();
        // No cross is drawn in this pose, but its position is still kept up to date.
        CaptureCross();
    }
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}
}  // namespace

namespace {
FightStepObserver gFightStepObserver = nullptr;
}

void SetFightStepObserver(FightStepObserver observer) { gFightStepObserver = observer; }

void FightStepDone(int step) {
    if (gFightStepObserver != nullptr) gFightStepObserver(step);
}

// Draws the world in order and reports each finished part to the step observer. CameraRig leaves a
// matrix pushed that is popped just before the arm, so whatever is drawn in between must leave the
// matrix stack as it found it.
void DrawFightWorld(FightRoutineState& r) {
    FightStepDone(0);
    // A clean frame, the default draw state and the camera.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    ResetDrawState();
    SetArenaLight();
    r.viewYaw = CameraRig(r.arenaPos, CameraDistance::Fight);  // pushes the world matrix
    FightStepDone(1);
    DrawArena();
    FightStepDone(2);
    DrawDecals(r);
    FightStepDone(3);
    glEnable(GL_TEXTURE_2D);
    DrawFighter(r);
    FightStepDone(4);
    DrawBalls();
    FightStepDone(5);
    glEnable(GL_TEXTURE_2D);
    DrawArenaHelper();
    FightStepDone(6);
    // The arm is drawn in the eye's frame, over the world.
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glPopMatrix();
    DrawArm();
    FightStepDone(7);
}

// ---------------------------------------------------------------- the Mole Battle

namespace {
void BattleBackground(WhackRoutineState& g) {
    // The paused level's moles go on popping, but carry nothing meanwhile.
    const Carried carry = MoleCarry();
    MolePopsStep(g);
    // Puts back what was carried before the step, so nothing the pops change in it lasts beyond
    // this call.
    MoleCarry() = carry;
    ShockSteps(g);
    HitLights(g);
}

// Pays a decided bout once, then waits before returning to the level. Winning needs the full count
// on one side only, so if both sides stand at winHits neither branch pays.
void BattlePayment(FightRoutineState& r) {
    const BattleInfoRecord& b = BattleInfo;
    const bool won = b.hits2 == b.winHits && b.hits1 != b.winHits;
    const bool lost = b.hits1 == b.winHits && b.hits2 != b.winHits;
    auto settle = [](int& latch, int amount) {
        // The first frame pays and sets the latch; without it the money would change every frame.
        // Later frames only poll the five-second wait, then clear the latch and resume the level.
        if (latch == 0) {
            PlayerInfo.money += amount;
            latch = 1;
        } else if (GameInfo.WaitSeconds(5) == 1) {
            latch = 0;
            LevelInfo.battlePhase = BattlePhase::None;
            FormatNumber3(levelText, static_cast<int>(GameInfo.level));
            ResumeAfterBattle();
        }
    };
    if (won)
        settle(r.winLatch, LevelInfo.betMultiplier * b.bet);
    else
        r.winLatch = 0;
    if (lost)
        settle(r.loseLatch, -b.bet);
    else
        r.loseLatch = 0;
}
}  // namespace

// Plays one frame of the Mole Battle: round set-up, sounds, background level and payment come
// first, then movement and punches, then drawing. The update has to come before the drawing, which
// replaces the points it reads.
int BattleFrame() {
    FightRoutineState& r = FightOf(FightKind::MoleBattle);
    MoleFighterRecord& f = MoleFighterInfo;
    // A new round starts from the middle of the ring.
    if (f.newRound != 0) {
        r.arenaPos = {0.0f, 0.0f, 0.0f};
        r.viewYaw = 0.0f;
        f.ResetPose();
        ForgetFightPoints();
        // A wait left armed by a fight that was left early must not cut
        // this one's short.
        GameInfoRecord::WaitArmed = 0;
    }
    FightArenaLimits(r);
    // No electric hum in the arena; the numb sound while the player is shocked.
    LoopWhile(11, false);
    LoopWhile(12, false);
    LoopWhile(13, playerState == PlayerState::Shocked);
    BattleBackground(r.background);
    BattlePayment(r);
    // The fighter's skill thaws a while after the start.
    if (f.skillFrozen != 0) f.SkillAfterDelay(static_cast<int>(GameInfo.maxLevel), 2000);
    FightChanceAndFrameRate(r);
    LoopWhile(9, false);
    // The fighters move and punch, then the points and the light spot.
    UpdateArmKnocked();
    FighterUpdate(FightKind::MoleBattle);
    PlayerPunchStep(FightKind::MoleBattle, r);
    MolePunchStep();
    FightPointsAndSpot(r);

    DrawFightWorld(r);
    DrawBattleHud(r);
    FightStepDone(8);
    // Cleared last, so every step of the round's first frame can still see that the round is new.
    f.newRound = 0;
    return 1;
}

void InstallFightHooks() {
    Hooks.clearFightLatches = [] {
        // Clears the hit hold and chance timer of all the fights, but leaves the win and lose
        // latches alone, so a payment already made is not repeated.
        for (FightRoutineState& r : FightRoutines) {
            r.hitLatch = 0;
            r.hitTimer = 0;
            r.background.chanceTimer = 0;
        }
    };
}

// Puts all fight state back to its start values. The points become zero here, not far away;
// BattleFrame moves head and fist away when a new round begins.
void ResetFightScenes() {
    FightRoutines = {};
    gGong = {};
    armKnocked = 0;
    for (float* p : {moleHead, moleFistEye, armBase, armFist}) p[0] = p[1] = p[2] = 0.0f;
    FormatNumber5(versusPointsText, 0);
}
