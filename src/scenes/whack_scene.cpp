/*
 * Runs one frame of the whack game for all three garden kinds: the rule update first, then the
 * drawing from backdrop to head-up display. Drawing also decides play: each mole's eye-space place
 * is read back from the modelview matrix as it is drawn and compared with the cross sign to score
 * a hit. The cross is captured when the hammer is drawn, near the end, so a hit test sees the
 * cross of an earlier frame. Morph poses are copied out of the shared records, advanced by the
 * draw call and written back. Static models go into display lists that are compiled on first use
 * and kept until they are forgotten.
 */
#include "scenes/whack_scene.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "assets/animation.h"
#include "assets/model.h"
#include "assets/modeltable.h"
#include "assets/sound.h"
#include "assets/textures.h"
#include "core/geometry.h"
#include "core/state.h"
#include "game/bases.h"
#include "game/controls.h"
#include "game/items.h"
#include "game/progress.h"
#include "game/timers.h"
#include "platform/glstate.h"
#include "render/camera.h"
#include "render/draw_state.h"
#include "render/morph.h"
#include "render/reflect.h"
#include "render/scene_helpers.h"
#include "render/smoke.h"
#include "scenes/hud_whack.h"
#include "scenes/menu_screens.h"
#include "scenes/shop_items.h"

namespace {

// The list and its mirrored copy (front faces culled for the mirror).
void DrawWithMirror(uint32_t list, float offset) {
    const auto object = [list] { CallList(list); };
    if (MenuState.reflectionOn == 0) {
        object();
        return;
    }
    DrawWithMirroredCopy(true, object, [&object, offset] {
        BeginMirror(0.0f, offset, 0.0f);
        object();
        EndMirror();
    });
}

// Lists this scene compiles itself from models the loader leaves uncompiled,
// so nothing static is sent vertex by vertex each frame.
struct CachedList {
    // Zero means nothing is compiled yet; OpenGL never hands out zero as a list name.
    uint32_t list = 0;
    const Model* model = nullptr;
    // Texture names of up to the first eight groups at compile time. The list has recorded the old
    // bindings, so a changed name calls for a new compile.
    uint32_t textures[8] = {};
};

// Walks the groups in the same order and with the same limit of eight as CallCached stores them,
// so entry i belongs to the same group in both.
bool SameTextures(const CachedList& c, const Model* model) {
    int i = 0;
    for (const ModelGroup* g = model->groups; g != nullptr && i < 8; g = g->next, ++i)
        if (c.textures[i] != g->texture) return false;
    return true;
}

// Compiles what `draw` sends when the cache is empty or its model or textures have changed, then
// calls the list. The C++ code in `draw` runs only while compiling, so it must not depend on
// values that change from frame to frame.
template <typename Draw>
void CallCached(CachedList& c, const Model* model, Draw draw) {
    if (model == nullptr) return;
    if (c.list == 0 || c.model != model || !SameTextures(c, model)) {
        // A recompile reuses the list name, since glNewList replaces the old contents; only an
        // empty cache asks for a new name.
        if (c.list == 0) c.list = glGenLists(1);
        c.model = model;
        int i = 0;
        for (const ModelGroup* g = model->groups; g != nullptr && i < 8; g = g->next, ++i) c.textures[i] = g->texture;
        glNewList(c.list, GL_COMPILE);
        draw();
        glEndList();
    }
    glCallList(c.list);
}

// Called with false just before the rule update of a frame and with true just after it; null means
// nobody listens.
WhackUpdateObserver gUpdateObserver = nullptr;
WhackStepObserver gStepObserver = nullptr;

void StepDone(int step) {
    if (gStepObserver != nullptr) gStepObserver(step);
}

CachedList gHighlightedFloor;
CachedList gBall;
CachedList gStillTulip;  // the tulip's first key, as every uneaten tulip stands

// The frame a mole's hole stands in.
void EnterMoleFrame(WhackVariant v, const WhackRoutineState& g, int stage, int hole) {
    // Move first, then turn, so hole offsets circle the garden's centre. On fixed bases nothing is
    // applied, because hole positions are already world positions.
    if (v == WhackVariant::Turntable) {
        glTranslatef(kTurntableCentre[0], kTurntableCentre[1], kTurntableCentre[2]);
        glRotatef(g.gardenTurn, 0.0f, 1.0f, 0.0f);
    } else if (v == WhackVariant::Moving) {
        EnterBaseFrame(stage, hole);
    }
}

// The turn about y that makes a picture in the hole frame face the camera.
float FaceAngle(WhackVariant v, const WhackRoutineState& g, int stage, int hole, float yaw) {
    // The hole frame is already turned by gardenTurn, so that is taken off again. With yaw 30 and
    // gardenTurn 50 the result is -80; on top of the garden's 50 this leaves -30, the same facing
    // as on fixed bases.
    if (v == WhackVariant::Turntable) return -yaw - g.gardenTurn;
    if (v == WhackVariant::Moving) {
        float a = 0.0f;
        // When no angle can be given, the picture stays unturned in its base's frame.
        return FaceCameraAngle(yaw, stage, hole, a) ? a : 0.0f;
    }
    return -yaw;
}

// Picks the key range and the draw call for the mole's condition, advances the pose and writes it
// back. The const is cast away for that write, so the record passed in must not itself be a const
// object; DrawWhackMole passes a changeable one.
void DrawMoleBody(int m, const MoleInfoMultiPos& moleIn, WhackRoutineState& g) {
    MoleInfoMultiPos& mole = const_cast<MoleInfoMultiPos&>(moleIn);
    const bool chance = chanceLevel >= 1 && chanceLevel <= 3;
    const int face = MenuState.chosenFace;
    enum class Kind { Normal, Electric, Hit } kind = Kind::Normal;
    // The default is the normal mole looping over keys 0 to 21; the branches below narrow or
    // replace the range.
    uint32_t first = 0, last = 21;
    bool loop = true;
    bool sparks = false;
    bool smallSparks = false;
    // Hit is tested before electric, so a mole that is both shows the hit pose without sparks.
    if (mole.state == MoleState::HitSinking || mole.state == MoleState::HitLow) {
        kind = Kind::Hit;
        first = 14;
        last = 15;
        loop = false;
        // The rocking stays on the current matrix and also tilts whatever follows; the caller's
        // push and pop around this call confine it to this mole.
        glRotatef(g.wobble[static_cast<size_t>(m)], 0.0f, 0.0f, 1.0f);
    } else if (electricMole[static_cast<size_t>(m)] != 0) {
        kind = Kind::Electric;
        loop = false;
        sparks = true;
        // Below the top the electric mole plays keys 28 to 29 with sparks at a fifth of their
        // size; at the top the range runs on to 30 and the sparks are full size.
        if (mole.atTop == 0) {
            first = 28;
            last = 29;
            smallSparks = true;
        } else {
            first = chance ? 29 : 28;
            last = 30;
        }
    } else if (face != 0 && !chance && mole.poseKey > 21) {
        // A mole with a chosen face whose pose key has passed 21 plays 37 to 39 once. With face 0,
        // or during a chance level, the default loop is kept.
        first = 37;
        last = 39;
        loop = false;
    }
    MorphState st{static_cast<uint32_t>(mole.poseKey), mole.poseBlend};
    static const char* const kGlass[] = {"glass"};
    const uint32_t* span = &FrameSpanMs;
    const TextureId from = texRatbrown;
    const TextureId to = texRatbrowmpr;
    // Face 0 uses the plain mole's keys, any other face the second set with a face skin. During a
    // chance level the texture swap also scrolls: for face 0 only on a normal mole, otherwise on
    // electric ones too.
    if (face == 0) {
        const AnimationSet& set = animMoleFrame;
        if (kind == Kind::Normal) {
            if (chance)
                DrawMorphSwapScroll(set, first, last, span, &st, loop, from, to, 0.001f);
            else
                DrawMorphUnclamped(set, first, last, span, &st, loop);
        } else if (chance) {
            DrawMorphSwap(set, first, last, span, &st, loop, from, to);
        } else {
            DrawMorph(set, first, last, span, &st, loop);
        }
    } else {
        const AnimationSet& set = animMolemanA;
        const TextureId skin = moleSkinTexture;
        // Odd face numbers take the variants that are handed the "glass" part to hide; even ones
        // take the variants without that list.
        const bool odd = face % 2 != 0;
        if (!chance) {
            if (odd)
                DrawMorphFaceHide(set, first, last, span, &st, loop, "face", skin, kGlass, 1);
            else
                DrawMorphFace(set, first, last, span, &st, loop, "face", skin);
        } else if (kind == Kind::Hit) {
            if (odd)
                DrawMorphSwapFaceHide(set, first, last, span, &st, loop, from, to, "face", skin, kGlass, 1);
            else
                DrawMorphSwapFace(set, first, last, span, &st, loop, from, to, "face", skin);
        } else if (odd) {
            DrawMorphSwapScrollFaceHide(set, first, last, span, &st, loop, from, to, 0.001f, "face", skin, kGlass, 1);
        } else {
            DrawMorphSwapScrollFace(set, first, last, span, &st, loop, from, to, 0.001f, "face", skin);
        }
    }
    // Without this write-back the pose would start from the same point each frame and the mole
    // would stand still.
    mole.poseKey = static_cast<int>(st.targetKey);
    mole.poseBlend = st.blend;
    if (sparks) {
        glPushMatrix();
        if (smallSparks) glScalef(0.2f, 0.2f, 0.2f);
        DrawSparks(static_cast<float>(FrameSpanMs), true);
        glPopMatrix();
    }
}

// Draws one mole at its hole together with what it carries, and runs its hit test midway, when the
// matrix stands exactly at the hole. Must run after the update and while the camera's matrix is
// current.
void DrawWhackMole(int m, WhackVariant v, WhackRoutineState& g, int stage, float yaw) {
    MoleInfoMultiPos& mole = WhackMole(m);
    const size_t mi = static_cast<size_t>(m);
    const int hole = moleHole[mi];
    // With no valid hole the mole is neither drawn nor tested, and its stored eye position and
    // distance keep their earlier values.
    if (hole < 0 || hole >= mole.SlotCount()) return;
    const Vec3& p = mole.positions[static_cast<size_t>(hole)];
    const float face = FaceAngle(v, g, stage, hole, yaw);
    const bool notIdle = mole.state != MoleState::Idle;
    const bool blasting = BombInfo.state == BombState::Blast;
    glPushMatrix();
    EnterMoleFrame(v, g, stage, hole);
    glTranslatef(p[0], p[1], p[2]);
    // The dollar sign over a mole that carries one.
    const MedalInfo& medal = m == 0 ? MedalInfo1 : MedalInfo2;
    // This does not ask whether the mole is idle, so the sign can stand over a hole with no mole
    // showing.
    if (medal.state == MedalState::Shown && chanceLevel != 0) DrawDollarSign(face);
    // What the mole carries, and the battle mark.
    if (m == 0 && notIdle && !blasting && (v != WhackVariant::Turntable || playerState == PlayerState::Playing))
        DrawCarriedItem(MoleCarry());
    if (m == 1 && notIdle && !blasting && battleMark == 1 && GameInfo.gameMode == GameMode::WhackWithBattle &&
        MoleActivity > 0) {
        glPushMatrix();
        glTranslatef(0.0f, 0.12f, 0.0f);
        glRotatef(face, 0.0f, 1.0f, 0.0f);
        // The small hammer is drawn untextured; the saved enable bits bring texturing back for the
        // star and the mole body.
        glPushAttrib(GL_ENABLE_BIT);
        glDisable(GL_TEXTURE_2D);
        CallList(listHammerSmall2);
        glPopAttrib();
        glPopMatrix();
    }
    // Where the mole is on screen, and whether the swing hits it.
    float mv[16];
    // Elements 12 to 14 of the column-major matrix are its translation: the mole's current
    // position in eye space, camera included.
    glGetFloatv(GL_MODELVIEW_MATRIX, mv);
    g.moleEye[mi] = {mv[12], mv[13], mv[14]};
    // Distance from the eye over the ground, as |z| + |x| with the height left out. A mole at x
    // 0.5, z -3 gives 3.5.
    g.moleDistance[mi] = std::fabs(mv[14]) + std::fabs(mv[12]);
    // Only a mole on its way up or down can be hit, and only while the swing is down, so one
    // already sinking from a hit does not score again.
    if ((mole.state == MoleState::Rising || mole.state == MoleState::Sinking) && swingState == SwingState::Down &&
        playerState != PlayerState::Shocked) {
        // With the mole at x 0.2, z -3.0 and the cross at x 0.05, z -2.9, d is 0.1 + 0.15 = 0.25.
        // The height difference does not count.
        const float d = std::fabs(mv[14] - crossPos[2]) + std::fabs(mv[12] - crossPos[0]);
        // The first mole's rule also gets its load and the player's health; the second mole's rule
        // depends on the game mode, as only the battle game passes the mark.
        if (m == 0)
            ScoreHitFirstMole(hole, d, whackRadii, g.hitGrade, hitScore, chanceLevel, MoleCarry(), PlayerInfo.health);
        else if (GameInfo.gameMode == GameMode::WhackWithBattle)
            ScoreHitSecondMoleBattle(hole, d, whackRadii, g.hitGrade, hitScore, chanceLevel, battleMark);
        else
            ScoreHitSecondMole(hole, d, whackRadii, g.hitGrade, hitScore, chanceLevel);
    }
    // The star of a hit.
    if (mole.state == MoleState::HitSinking) {
        // The state is read afresh after the hit test, so a hit that changes it shows its star in
        // the same frame.
        glPushMatrix();
        glRotatef(face, 0.0f, 1.0f, 0.0f);
        DrawAdditiveGlowStar(texStarpartiY);
        glPopMatrix();
    }
    // The mole itself.
    if (notIdle) {
        glPushMatrix();
        glRotatef(face, 0.0f, 1.0f, 0.0f);
        if (g.turnLatch[mi] != 0) glRotatef(g.turnAngle[mi], 0.0f, 1.0f, 0.0f);
        DrawMoleBody(m, mole, g);
        glPopMatrix();
    }
    glPopMatrix();
}

// Draws the eating mole at its own world position, with the key range chosen by its state.
void DrawEatingMole(WhackRoutineState& g) {
    MoleEatingRecord& e = MoleInfoEating;
    if (e.state == EatingMoleState::Idle) return;
    if (e.state == EatingMoleState::WalkingBack || e.state == EatingMoleState::Sinking) {
        // Turns round at 0.05 degrees per millisecond: a 20 ms frame adds 1 degree, and the half
        // turn is complete after 3600 ms. The cap stops it spinning on. Any other visible state
        // resets the turn for the next visit.
        g.eatingTurn = std::min(180.0f, g.eatingTurn + static_cast<float>(FrameSpanMs) * 0.05f);
    } else {
        g.eatingTurn = 0.0f;
    }
    // These defaults serve the states the switch does not name; sinking shortens the range and
    // walking and eating replace it with a loop.
    uint32_t first = 20, last = 22;
    bool loop = false;
    switch (e.state) {
    case EatingMoleState::Sinking:
        last = 21;
        break;
    case EatingMoleState::WalkingOut:
    case EatingMoleState::WalkingBack:
        first = 22;
        last = 25;
        loop = true;
        break;
    case EatingMoleState::Eating:
        first = 25;
        last = 27;
        loop = true;
        break;
    default:
        break;
    }
    glPushMatrix();
    glTranslatef(e.pos[0], e.pos[1], e.pos[2]);
    glRotatef(90.0f - g.eatingTurn, 0.0f, 1.0f, 0.0f);
    MorphState st{static_cast<uint32_t>(e.poseKey), e.poseBlend};
    DrawMorph(animMoleFrame, first, last, &FrameSpanMs, &st, loop);
    e.poseKey = static_cast<int>(st.targetKey);
    e.poseBlend = st.blend;
    glPopMatrix();
}

void DrawTulipsAndStar(float yaw) {
    // A zero time span keeps the held pose from advancing. Being static, it can be used inside the
    // lambda without a capture.
    static constexpr uint32_t kStill = 0;
    const uint32_t bites = MoleInfoEating.tulipsEaten;
    for (size_t i = 0; i < Tulips.size(); ++i) {
        TulipInfo& t = Tulips[i];
        // The tulips' own counts are 1, 3, 5 and so on. A tulip stands whole below its count,
        // plays its eaten pose at the count and is gone above it. At 3 bites the first tulip is
        // gone, the second is being eaten and the rest are whole.
        const uint32_t own = 2 * static_cast<uint32_t>(i) + 1;
        glPushMatrix();
        glTranslatef(t.pos[0], t.pos[1], t.pos[2]);
        if (bites < own) {
            // A held pose never changes: compiled once, called since.
            CallCached(gStillTulip, animTulip.keys[0].model, [] {
                MorphState still{1, 0.0f};
                DrawMorph(animTulip, 0, 1, &kStill, &still, false);
            });
        } else if (bites == own) {
            MorphState st{static_cast<uint32_t>(t.poseKey), t.poseBlend};
            DrawMorph(animTulip, 0, 1, &FrameSpanMs, &st, false);
            t.poseKey = static_cast<int>(st.targetKey);
            t.poseBlend = st.blend;
        }
        // The star names one of the five tulips; the tally's end step names none.
        if (playerState == PlayerState::Tally && TallyInfo.step == static_cast<int>(i)) {
            glPushMatrix();
            glTranslatef(0.0f, 0.5f, 0.0f);
            glRotatef(-yaw, 0.0f, 1.0f, 0.0f);
            DrawAdditiveGlowStar(texStarpartiY);
            glPopMatrix();
        }
        glPopMatrix();
    }
}

// Draws the puffs over up to five holes of the first mole while the bomb goes off.
void DrawBlastSmoke(WhackVariant v, const WhackRoutineState& g, int stage, float yaw) {
    glPushAttrib(GL_TEXTURE_BIT | GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    // Adding colours makes the result independent of the order in which the puffs are drawn.
    glBlendFunc(GL_ONE, GL_ONE);
    // Puffs must not hide one another, so they write no depth. The attribute groups pushed above
    // do not cover the depth mask, which is why it is put back by hand below; left off, it would
    // also keep glClear from clearing the depth buffer.
    glDepthMask(GL_FALSE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texSmoke);
    const MoleInfoMultiPos& mole = MoleInfoMultiPos1;
    for (int i = 0; i < 5 && i < mole.SlotCount(); ++i) {
        const Vec3& p = mole.positions[static_cast<size_t>(i)];
        const Vec3& s = mole.startPositions[static_cast<size_t>(i)];
        glPushMatrix();
        EnterMoleFrame(v, g, stage, i);
        // Uses the start height instead of the current one, so smoke stays at the hole however far
        // the mole has risen.
        glTranslatef(p[0], s[1], p[2]);
        if (v == WhackVariant::Moving) {
            FaceCameraBackInBase(yaw, stage, i);
        } else {
            glRotatef(180.0f + FaceAngle(v, g, stage, i, yaw), 0.0f, 1.0f, 0.0f);
        }
        SmokePuffs.DrawPuffs();
        glPopMatrix();
    }
    glDepthMask(GL_TRUE);
    glPopAttrib();
}

// Runs a lamp routine with sphere mapping on, then restores the texture, blend and enable state it
// may have changed.
void DrawLampsLit(void (*lamps)()) {
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT);
    BeginSphereMap();
    lamps();
    EndSphereMap();
    glPopAttrib();
}

void DrawGarden(WhackVariant v, WhackRoutineState& g, int stage) {
    if (v == WhackVariant::Fixed) {
        // Kept for the next frame too: the flower box and the meters are drawn before the garden
        // and so go by the answer of the frame before.
        g.gardenVisible = InView(mdlMoleBase01a, ViewTest::Garden) ? 1 : 0;
        if (g.gardenVisible == 0) return;
        if (stage == 2) {
            glEnable(GL_TEXTURE_2D);
            DrawWithMirror(listBaseStat02, -0.82f);
        } else {
            // Only the detailed base is mirrored here; its top is drawn once, without a copy in
            // the floor.
            DrawWithMirror(listMoleBase01aDetail, -0.82f);
            glEnable(GL_TEXTURE_2D);
            CallList(listMoleBaseTop);
        }
        return;
    }
    if (v == WhackVariant::Moving) {
        g.gardenVisible = DrawMovingBasesGarden(stage, MenuState.reflectionOn != 0) ? 1 : 0;
        return;
    }
    // The turntable.
    const float span = static_cast<float>(FrameSpanMs);
    // Below 200 ms the garden turns 0.0006 degrees per millisecond, about ten minutes for a full
    // turn. Slower frames use a lower rate, 500 ms giving 0.2 degrees, and from 1200 ms on a tiny
    // fixed step prevents a jump.
    g.gardenTurn += span < 200.0f ? span * 0.0006f : (span < 1200.0f ? span * 0.0004f : 0.0006f);
    // One subtraction is enough, since a single step stays under half a degree.
    if (g.gardenTurn > 360.0f) g.gardenTurn -= 360.0f;
    glPushMatrix();
    glTranslatef(kTurntableCentre[0], kTurntableCentre[1], kTurntableCentre[2]);
    glRotatef(g.gardenTurn, 0.0f, 1.0f, 0.0f);
    g.gardenVisible = InView(mdlMoleBase02, ViewTest::Garden) ? 1 : 0;
    if (g.gardenVisible != 0) {
        glEnable(GL_TEXTURE_2D);
        DrawWithMirror(listMoleBase02, -0.82f);
        // Still inside the garden's matrix, so the lamps turn with it.
        DrawLampsLit(DrawTurntableLamps);
    }
    glPopMatrix();
    static constexpr float kBalls[2][3] = {{1.2f, 1.7f, -4.5f}, {-1.2f, 1.7f, 0.0f}};
    for (const auto& b : kBalls) {
        glPushMatrix();
        glTranslatef(b[0], b[1], b[2]);
        if (InView(mdlMoleBase02, ViewTest::Garden)) DrawLakeBall();
        glPopMatrix();
    }
}

// Lays the dark patches under the risen moles, before the moles themselves. The turntable has
// none.
void DrawShadows(WhackVariant v, const WhackRoutineState& g, int stage) {
    if (v == WhackVariant::Turntable || MoleActivity <= 0 || BombInfo.state == BombState::Blast) return;
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Darkens what is there by the texture's brightness: a black texel leaves the ground as it is,
    // and one of 0.4 leaves 60 percent of it.
    glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the patches slightly toward the viewer in depth, so they do not flicker against the
    // surface they lie on.
    glPolygonOffset(-1.0f, -1.0f);
    // On fixed bases only the first mole casts a shadow; moving bases add the second when the
    // level has one.
    const int count = v == WhackVariant::Moving && LevelInfo.moleCount > 1 ? 2 : 1;
    for (int m = 0; m < count; ++m) {
        const MoleInfoMultiPos& mole = WhackMole(m);
        if (mole.state == MoleState::Idle) continue;
        glPushMatrix();
        EnterMoleFrame(v, g, stage, moleHole[static_cast<size_t>(m)]);
        DrawMoleShadow(mole, moleHole[static_cast<size_t>(m)]);
        glPopMatrix();
    }
    glDepthMask(GL_TRUE);
    glPopAttrib();
}

// Judges the swing once the moles have been drawn, because their hit tests run there; called
// earlier, it would take a fresh hit for a miss.
void HitSoundsAndMisses(WhackRoutineState& g) {
    if (swingState != SwingState::Down) return;
    // A mole still sinking from a hit also counts here, so no miss is charged while one is going
    // down.
    if (WasHit(MoleInfoMultiPos1) || WasHit(MoleInfoMultiPos2)) {
        // The swing stays down over several frames; the running sequencer keeps the hit from
        // starting and sounding again in each.
        if (HitFrames.running == 0) {
            HitFrames.Start();
            PlaySlot(g.hitGrade > 5 ? 2 : 1, false);
        }
    } else if (hammerAngle < 0.0f && ShopInView == 0) {
        // A miss costs more than the sound: it calls Starve on the player and clears the hit
        // grade. With the shop in view neither happens.
        PlaySlot(0, false);
        PlayerInfo.Starve();
        g.hitGrade = 0;
    }
}

// Stores the eye-space place of the current matrix origin, in the same space as the moles' places,
// so the hit test can subtract them directly.
void CaptureCross() {
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    crossPos[0] = m[12];
    crossPos[1] = m[13];
    crossPos[2] = m[14];
}

void DrawHammerSparks() {
    glPushMatrix();
    glTranslatef(-0.05f, 0.0f, -1.0f);
    glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
    glScalef(1.0f, 1.0f, 0.4f);
    DrawSparks(static_cast<float>(FrameSpanMs), false);
    glPopMatrix();
}

// Draws the hand or the hammer with its cross sign and captures the cross for later hit tests. The
// camera's matrix must be popped first, since these stand fixed before the viewer.
void DrawHammer(bool pushingHand) {
    constexpr float kFarArm = -2.2f * 0.8f;
    glPushMatrix();
    glTranslatef(0.3f, 1.3f, 3.0f);
    glRotatef(7.0f, 0.0f, 1.0f, 0.0f);
    glDisable(GL_TEXTURE_2D);
    if (pushingHand) {
        glRotatef(10.0f, 1.0f, 0.0f, 0.0f);
        // armStretch is shared and keeps this value after the call, so the reach is really
        // changed, not just drawn that way.
        armStretch = kFarArm;
        glPushMatrix();
        glTranslatef(0.0f, 0.0f, armStretch);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        CallList(listHandToPush);
        glDisable(GL_BLEND);
        if (playerState == PlayerState::Shocked) DrawHammerSparks();
        glPopMatrix();
        glPushMatrix();
        // The cross must show over everything in front of it; the depth test comes back on at the
        // end for both branches.
        glDisable(GL_DEPTH_TEST);
        glTranslatef(0.1f, -0.32f, armStretch - 2.612f);
        CallList(listCross);
        CaptureCross();
        glPopMatrix();
    } else {
        glPushMatrix();
        glRotatef(whackYaw, 0.0f, 1.0f, 0.0f);
        glRotatef(hammerAngle, 1.0f, 0.0f, 0.0f);
        // A shocked player's arm is held at full reach, -1.76, whatever it was before.
        if (playerState == PlayerState::Shocked) armStretch = kFarArm;
        glTranslatef(0.0f, 0.0f, armStretch);
        CallList(listHammerHead01);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        CallList(listHammerAndSkin01);
        glDisable(GL_BLEND);
        if (playerState == PlayerState::Shocked) DrawHammerSparks();
        glPopMatrix();
        glPushMatrix();
        // Takes the yaw but not hammerAngle, so the cross keeps its aim while the hammer swings
        // down.
        glRotatef(whackYaw, 0.0f, 1.0f, 0.0f);
        glDisable(GL_DEPTH_TEST);
        glTranslatef(0.0f, -0.4f, armStretch - 2.52f);
        CallList(listCross);
        // The point used for hits lies 0.2 nearer the viewer than the cross on screen: at full
        // reach the cross is drawn at -4.28 and captured at -4.08 along the arm.
        glTranslatef(0.0f, 0.0f, 0.2f);
        CaptureCross();
        glPopMatrix();
    }
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}

// The window rows the reflecting ground will cover from side to side (it is
// drawn without the depth test, over whatever is there); the world matrix
// is current.
RowBand GroundRows() {
    const Model* m = mdlSmallFloorOnly;
    // An empty band makes the caller draw the whole backdrop, the answer whenever the covered rows
    // are not certain.
    if (m == nullptr) return {};
    float mv[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, mv);
    const ModelBox& b = m->bounds;
    if (b.minY != b.maxY) return {};  // only a flat ground is known to cover
    return CoveredRows(mv, projectionMatrix, viewportRect, b.minX, b.maxX, b.minY, b.minZ, b.maxZ, 2.0f);
}

void CallBackdrop(WhackVariant v, const WhackRoutineState& g) {
    glPushMatrix();
    // Dropping the current matrix ties the backdrop to the eye, so it comes out the same before
    // and after the camera is set.
    glLoadIdentity();
    glTranslatef(g.backdropShift, v == WhackVariant::Moving ? 1.3f : 0.0f, -9.0f);
    CallList(BackdropSet == 1 ? listBackdrop1 : listBackdrop2);
    glPopMatrix();
}

// The backdrop in eye space, except in the rows of `skip`, which the
// reflecting ground paints next. The fixed-bases backdrop is drawn with the
// depth test on and so hides what lies beyond it; there the skipped rows
// still get its depth, without colour.
void DrawBackdrop(WhackVariant v, const WhackRoutineState& g, RowBand skip) {
    if (v != WhackVariant::Fixed) glDisable(GL_DEPTH_TEST);
    if (skip.Empty()) {
        CallBackdrop(v, g);
    } else {
        const int* vp = viewportRect;
        // One past the last row of the viewport. With rows 0 to 599 and a band of 100 to 399, the
        // lower piece gets 100 rows from 0 and the upper 200 rows from 400, leaving exactly the
        // 300 skipped rows.
        const int top = vp[1] + vp[3];
        glPushAttrib(GL_SCISSOR_BIT);
        glEnable(GL_SCISSOR_TEST);
        if (skip.first > vp[1]) {
            glScissor(vp[0], vp[1], vp[2], skip.first - vp[1]);
            CallBackdrop(v, g);
        }
        if (skip.last + 1 < top) {
            glScissor(vp[0], skip.last + 1, vp[2], top - skip.last - 1);
            CallBackdrop(v, g);
        }
        if (v == WhackVariant::Fixed) {
            // The colour group holds the write mask, so the pop turns colour writing back on.
            // Texture and lighting are off because this pass is for depth alone.
            glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_LIGHTING);
            glScissor(vp[0], skip.first, vp[2], skip.last - skip.first + 1);
            CallBackdrop(v, g);
            glPopAttrib();
        }
        glPopAttrib();
    }
    glEnable(GL_DEPTH_TEST);
}

// One whole frame for any garden kind. The order matters: update, camera, ground, garden, moles,
// shop, covering floor, then the hammer and display outside the world matrix.
int WhackFrame(WhackVariant v) {
    WhackRoutineState& g = GroupOf(v);
    if (gUpdateObserver != nullptr) gUpdateObserver(false);
    WhackUpdate(v, g);
    if (gUpdateObserver != nullptr) gUpdateObserver(true);
    // Read after the update, so the drawing follows the level as the update left it.
    const int stage = LevelInfo.stageType;
    const bool reflection = MenuState.reflectionOn != 0;

    StepDone(0);
    // A clean frame and the default draw state.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    ResetDrawState();
    StepDone(1);
    // The backdrop turns with the player's heading, except in a helper scene.
    if (HelperInfo.state == HelperState::Idle || HelperInfo.state == HelperState::Cheering)
        g.backdropShift = 0.0611111f * playerHeading;
    // Without the victory pose the backdrop waits for the camera, which
    // tells where the reflecting ground will paint over it.
    const bool victory = MoleActivity == 0 && playerState == PlayerState::LevelWon;
    if (victory) {
        DrawBackdrop(v, g, RowBand{});
        StepDone(2);
        // The mole's victory pose in front of the camera once the level is won.
        if (g.victoryLatch == 0) {
            // Picked once per win; the latch holds the pose over the following frames and is
            // released when the pose ends, so the next win picks anew.
            g.victoryPose = std::rand() % 3;
            g.victoryLatch = 1;
        }
        glPushMatrix();
        glTranslatef(0.0f, 0.1f, -0.8f);
        DrawMolePose(MenuState.chosenFace, g.victoryPose, moleSkinTexture);
        glPopMatrix();
        const uint32_t key = molePoseMorph.targetKey;
        // The poses end at keys 32, 34 and 36; nearly reaching one of them moves the player on to
        // the tally.
        if ((key == 32 || key == 34 || key == 36) && molePoseMorph.blend > 0.97f) {
            playerState = PlayerState::Tally;
            g.victoryLatch = 0;
        }
    }
    // The camera; it pushes the world matrix.
    const float yaw = CameraRig(g.playerPos, CameraDistance::Whack);
    StepDone(4);
    // Sees the state after the victory pose, so in the frame that switches to the tally the ground
    // is already drawn again.
    const bool ground = reflection && playerState != PlayerState::LevelWon;
    // `victory` keeps its earlier value even if the pose has just ended, so the backdrop is not
    // painted a second time over it.
    if (!victory) {
        DrawBackdrop(v, g, ground ? GroundRows() : RowBand{});
        // Here step 2 is reported after step 4, in the victory case before it; a listener cannot
        // count on rising numbers.
        StepDone(2);
    }
    // The reflecting floor first, under everything mirrored in it.
    if (ground) {
        // With the depth test off OpenGL writes no depth either, so this floor cannot hide the
        // mirrored copies drawn below it later.
        glDisable(GL_DEPTH_TEST);
        CallList(listSmallFloorOnly);
        glEnable(GL_DEPTH_TEST);
    }
    // The stage pieces are drawn untextured with their own attributes.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glPushAttrib(GL_TEXTURE_BIT | GL_ENABLE_BIT);
    StepDone(6);
    // The flower box behind the garden.
    if (g.gardenVisible != 0) {
        glPushMatrix();
        glTranslatef(0.0f, 1.5f, -4.5f);
        CallList(listBaseSuur2e);
        glPopMatrix();
    }
    // Lamps and meters on the garden's front.
    glPushMatrix();
    glTranslatef(0.0f, 0.5f, -2.2f);
    if (g.gardenVisible != 0) {
        if (v == WhackVariant::Fixed) DrawLampsLit(stage == 2 ? DrawStageLamps2 : DrawStageLamps1);
        DrawGardenMeters(g);
    }
    glPopMatrix();
    // The activity screen of the fixed bases.
    if (v == WhackVariant::Fixed) {
        glPushMatrix();
        glTranslatef(stage == 2 ? -0.47f : 0.0f, 0.5f, -2.2f);
        CallList(listScreen);
        glPopMatrix();
    }
    StepDone(9);
    DrawGarden(v, g, stage);
    glPopAttrib();
    glEnable(GL_TEXTURE_2D);
    DrawBombInFlight();
    DrawShadows(v, g, stage);
    StepDone(12);
    // No mole shows, is hit or misses while the bomb goes off.
    if (MoleActivity != 0 && BombInfo.state != BombState::Blast) {
        DrawSparkBurst(yaw);
        DrawWhackMole(0, v, g, stage, yaw);
        if (LevelInfo.moleCount > 1) DrawWhackMole(1, v, g, stage, yaw);
        HitSoundsAndMisses(g);
        DrawEatingMole(g);
    }
    StepDone(15);
    glEnable(GL_TEXTURE_2D);
    DrawTulipsAndStar(yaw);
    StepDone(16);
    // The helper.
    glPushMatrix();
    glTranslatef(HelperInfo.pos[0], HelperInfo.pos[1], HelperInfo.pos[2]);
    if (MenuState.helperIsMan != 0)
        DrawManHelper();
    else
        DrawWomanHelper();
    glPopMatrix();
    StepDone(17);
    if (BombInfo.state == BombState::Blast) DrawBlastSmoke(v, g, stage, yaw);
    // The shop, lit and textured.
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    bool pushingHand = false;
    // Also decides through pushingHand whether the hand takes the hammer's place, so it must come
    // before DrawHammer.
    DrawShop(v, playerHeading, g.playerPos, pushingHand);
    StepDone(19);
    // The floor over the mirrored copies: translucent with the reflection.
    if (reflection) {
        CallCached(gHighlightedFloor, mdlSmallFloor01, [] { DrawModelHighlighted(mdlSmallFloor01, "floor", 0.7f); });
    } else {
        CallList(listSmallFloor01);
    }
    // Takes off the world matrix pushed by the camera; the hammer and display that follow are
    // placed relative to the viewer.
    glPopMatrix();
    StepDone(20);
    DrawHammer(pushingHand);
    StepDone(21);
    DrawWhackHud(v, g);
    StepDone(22);
    return 1;
}
}  // namespace

// The shadow's side grows with the share of the rise done: risen 0.4 of a riseHeight of 0.5, the
// side is 0.6 x 0.8 = 0.48. A bad hole or a zero rise height gives 0, which also avoids the
// division.
float MoleShadowSize(const MoleInfoMultiPos& mole, int hole) {
    if (hole < 0 || hole >= mole.SlotCount() || mole.riseHeight == 0.0f) return 0.0f;
    const size_t h = static_cast<size_t>(hole);
    return 0.6f * (mole.positions[h][1] - mole.startPositions[h][1]) / mole.riseHeight;
}

void DrawMoleShadow(const MoleInfoMultiPos& mole, int hole) {
    if (mole.state == MoleState::Idle) return;
    const float s = MoleShadowSize(mole, hole);
    // No shadow until the mole is more than halfway up. Written as a negation it turns away a NaN
    // too, and a bad hole, whose size is 0, never reaches the indexing below.
    if (!(s > 0.3f)) return;
    const Vec3& p = mole.positions[static_cast<size_t>(hole)];
    const float x = p[0];
    const float z = p[2];
    glBindTexture(GL_TEXTURE_2D, texShadowinv);
    glBegin(GL_QUADS);
    glTexCoord2f(1.0f, 0.0f);
    // This corner stays put and the patch grows away from it toward smaller x and z: at full size
    // it spans x - 0.4 to x + 0.2. The height is fixed and does not follow the mole.
    glVertex3f(x + 0.2f, 0.905f, z + 0.2f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(x + 0.2f, 0.905f, z + 0.2f - s);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(x + 0.2f - s, 0.905f, z + 0.2f - s);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(x + 0.2f - s, 0.905f, z + 0.2f);
    glEnd();
}

void DrawLakeBall() {
    if (mdlBall == nullptr) return;
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT);
    BeginSphereMap();
    glEnable(GL_TEXTURE_2D);
    // Bound outside the list, which holds the geometry alone.
    glBindTexture(GL_TEXTURE_2D, texLake);
    CallCached(gBall, mdlBall, [] { DrawModelGeometry(mdlBall); });
    EndSphereMap();
    glPopAttrib();
}

void SetWhackUpdateObserver(WhackUpdateObserver observer) { gUpdateObserver = observer; }
void SetWhackStepObserver(WhackStepObserver observer) { gStepObserver = observer; }

// Needs the OpenGL context that owns the lists to be current. Call it when models are reloaded:
// the caches compare only address and textures, so different geometry at the same address would go
// unnoticed. Each list is compiled again at its next use.
void ForgetWhackLists() {
    for (CachedList* c : {&gHighlightedFloor, &gBall, &gStillTulip}) {
        if (c->list != 0) glDeleteLists(c->list, 1);
        *c = CachedList{};
    }
}

int WhackFrameFixedBases() { return WhackFrame(WhackVariant::Fixed); }
int WhackFrameTurntable() { return WhackFrame(WhackVariant::Turntable); }
int WhackFrameMovingBases() { return WhackFrame(WhackVariant::Moving); }
