/*
 * Draws animated models by blending their vertices between two neighbouring keys of an animation
 * set. The DrawMorph variants only fill in a set of options; RunMorph does the work for them: it
 * picks the key pair, builds each group's vertices, draws them and then moves the blend on for the
 * next call. Progress lives in the caller's MorphState, so one state belongs to one running
 * animation. The character functions at the end choose key ranges and hidden groups, and arrange
 * the draws so that a mirrored helper still moves once per frame.
 */
#include "render/morph.h"

#include <GL/gl.h>

#include <cstring>

#include "core/state.h"
#include "game/items.h"

// ---------------------------------------------------------------- key logic

MorphSegment MorphKeyStep(MorphState& state, uint32_t first, uint32_t last, const MorphKeyRules& rules) {
    MorphSegment seg;
    if (!rules.keyLogic) {
        // The pair is whatever the state already holds, so first and last play no part. A target
        // of 0 makes the unsigned source wrap to a huge number, which the loaded-key checks then
        // reject, and nothing is drawn.
        seg.target = state.targetKey;
        seg.source = state.targetKey - 1;
        return seg;
    }
    // Entering a new range restarts at its first pair but leaves the blend alone. With range 30 to
    // 33, target 30 and blend 1, the target becomes 31 here and the full blend then steps it on to
    // 32 in the same call.
    if (rules.rangeReset && (state.targetKey < first + 1 || state.targetKey > last)) {
        state.targetKey = first + 1;
    }
    if (state.targetKey < last) {
        // A finished segment starts the next one at 0 and drops the overshoot: target 3 at blend
        // 1.02 becomes target 4, source 3, blend 0.
        if (state.blend >= 1.0f) {
            state.blend = 0.0f;
            state.targetKey += 1;
        }
        seg.source = state.targetKey - 1;
    } else if (rules.loop) {
        // After the last key the loop goes straight to the first, with no blending between them.
        // In range 0 to 15, target 15 at full blend becomes source 0, target 1, so the movement is
        // only smooth when both end keys show the same pose.
        if (state.blend >= 1.0f) {
            state.blend = 0.0f;
            state.targetKey = first + 1;
            seg.source = first;
            seg.wrapped = true;
        } else {
            seg.source = state.targetKey - 1;
        }
    } else {
        seg.source = state.targetKey - 1;
        // Without a loop the animation rests on its last key. The blend has to be capped because
        // AdvanceMorphBlend keeps adding to it on each call, and a value over 1 would push the
        // vertices past the key.
        if (state.blend >= 1.0f) {
            state.blend = 1.0f;
            // With both ends on the same key the blend no longer has an effect, and the move flags
            // are read from that key instead of the one before it.
            if (rules.holdSourceIsTarget) seg.source = state.targetKey;
        }
    }
    seg.target = state.targetKey;
    return seg;
}

// The speed belongs to the key being approached: with a step of 0.01 and a frame time of 20 the
// blend grows by 0.2, so the segment takes five such frames. The result may pass 1; the next
// MorphKeyStep with key logic deals with that. The range check keeps the index inside the key
// array.
void AdvanceMorphBlend(const AnimationSet& set, MorphState& state, uint32_t frameTime) {
    if (state.targetKey >= static_cast<uint32_t>(kMaxAnimationKeys)) return;
    state.blend += static_cast<float>(frameTime) * set.keys[state.targetKey].step;
}

// The offset starts over once it passes 10, which keeps it small: 9.99 with a time of 20 and a
// rate of 0.001 reaches 10.01 and returns 0.
float AdvanceScroll(float& offset, uint32_t frameTime, float rate) {
    offset += static_cast<float>(frameTime) * rate;
    if (offset > 10.0f) offset = 0.0f;
    return offset;
}

// Key 0 supplies the triangle lists and indices for all keys, so the keys must share one numbering
// of vertices, normals and texture coordinates. The output is cleared first: on failure it is
// empty, and EmitVertices then draws nothing.
bool MorphGroupVertices(const AnimationSet& set, const MorphSegment& segment, float blend, const ModelGroup* group0,
                        const ModelGroup* sourceGroup, float vShift, std::vector<MorphVertex>& out) {
    out.clear();
    const uint32_t loaded = static_cast<uint32_t>(set.keyCount);
    if (group0 == nullptr || segment.source >= loaded || segment.target >= loaded) return false;
    const Model* key0 = set.keys[0].model;
    const Model* src = set.keys[segment.source].model;
    const Model* dst = set.keys[segment.target].model;
    if (key0 == nullptr || src == nullptr || dst == nullptr) return false;
    out.resize(static_cast<size_t>(group0->triangleCount) * 3);
    MorphVertex* corner = out.data();
    for (uint32_t i = 0; i < group0->triangleCount; ++i) {
        const ModelTriangle& tri = key0->triangles[group0->triangles[i]];
        // The last key carries no flags: it never moves as a source.
        const bool moving =
            sourceGroup != nullptr && i < sourceGroup->moveFlags.size() && sourceGroup->moveFlags[i] != 0;
        for (int c = 0; c < 3; ++c) {
            MorphVertex& v = *corner++;
            const size_t n = static_cast<size_t>(tri.normal[c]) * 3;
            const size_t p = static_cast<size_t>(tri.vertex[c]) * 3;
            const size_t t = static_cast<size_t>(tri.texcoord[c]) * 2;
            for (int a = 0; a < 3; ++a) {
                // Moving corners are interpolated, so 1 towards 3 at blend 0.25 gives 1.5. Still
                // triangles copy the source key, whatever the target key holds.
                const float sn = src->normals[n + a], sp = src->vertices[p + a];
                v.normal[a] = moving ? sn + (dst->normals[n + a] - sn) * blend : sn;
                v.position[a] = moving ? sp + (dst->vertices[p + a] - sp) * blend : sp;
            }
            // Texture coordinates are taken from the source key and not blended. The scroll shift
            // goes to moving triangles only, so still parts of the same group keep their texture
            // in place.
            v.texcoord[0] = src->texcoords[t];
            v.texcoord[1] = src->texcoords[t + 1] + (moving ? vShift : 0.0f);
        }
    }
    return true;
}

// ---------------------------------------------------------------- the core

namespace {

// What a DrawMorph variant asks of RunMorph. The defaults draw all groups with their own textures
// and advance the blend; swap, scroll, overlay and hiding each stay off until set. The blend is
// held if advance is off or freeze is on.
struct MorphOptions {
    MorphKeyRules rules;
    bool advance = true;
    bool freeze = false;
    bool swap = false;
    TextureId swapFrom = 0;
    TextureId swapTo = 0;
    float* scroll = nullptr;
    float scrollRate = 0.0f;
    const char* overlay = nullptr;
    TextureId overlayTexture = 0;
    GLenum overlaySrc = GL_ONE;
    GLenum overlayDst = GL_ONE;
    HiddenNames hidden = nullptr;
    int hiddenCount = 0;
};

// Names must match exactly, including case. A null list hides nothing, and null entries in it are
// skipped.
bool IsHidden(const std::string& name, const MorphOptions& o) {
    for (int i = 0; i < o.hiddenCount && o.hidden != nullptr; ++i) {
        if (o.hidden[i] != nullptr && name == o.hidden[i]) return true;
    }
    return false;
}

// One buffer for every morph draw: it keeps its capacity, so a frame
// allocates nothing once the largest group has been seen.
std::vector<MorphVertex>& MorphScratch() {
    // The buffer is shared, so its contents last only until the next group is built; each group
    // must be emitted before that.
    static std::vector<MorphVertex> scratch;
    return scratch;
}

// One array draw instead of three calls per corner; afterwards the current
// normal and texture coordinate are the last corner's, as after glEnd.
void EmitVertices(const std::vector<MorphVertex>& vertices) {
    // An empty buffer has no first or last vertex to point at below.
    if (vertices.empty()) return;
    constexpr GLsizei kStride = sizeof(MorphVertex);
    const MorphVertex* v = vertices.data();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // The three pointers start at different members of the first vertex and share one stride,
    // because the data is interleaved. GL reads the memory during glDrawArrays, so the buffer may
    // be refilled once that returns.
    glVertexPointer(3, GL_FLOAT, kStride, v->position);
    glNormalPointer(GL_FLOAT, kStride, v->normal);
    glTexCoordPointer(2, GL_FLOAT, kStride, v->texcoord);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    const MorphVertex& last = vertices.back();
    // GL leaves the current normal and texture coordinate undefined after drawing from enabled
    // arrays, so they are set again by hand.
    glNormal3fv(last.normal);
    glTexCoord2fv(last.texcoord);
}

// The order matters: the key step runs before drawing, so a blend that passed 1 last time is never
// drawn as such under key logic, and the blend advances only afterwards. A null state draws
// nothing, and a null frame time counts as 0, so the picture stands still. The scroll moves on
// even when the blend is held.
MorphSegment RunMorph(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime,
                      MorphState* state, const MorphOptions& o) {
    if (state == nullptr) return {};
    const uint32_t span = frameTime != nullptr ? *frameTime : 0;
    const MorphSegment seg = MorphKeyStep(*state, first, last, o.rules);
    const float scroll = o.scroll != nullptr ? AdvanceScroll(*o.scroll, span, o.scrollRate) : 0.0f;

    const uint32_t loaded = static_cast<uint32_t>(set.keyCount);
    // Keys that are not loaded skip the drawing but not the advance below, so the state still runs
    // on.
    if (seg.source < loaded && seg.target < loaded && set.keys[0].model != nullptr) {
        const Model* key0 = set.keys[0].model;
        const ModelGroup* g0 = key0->groups;
        const ModelGroup* gs = set.keys[seg.source].model->groups;
        std::vector<MorphVertex>& vertices = MorphScratch();
        // Groups are paired by their place in the two lists, not by name, so each key must list
        // them in the same order. If the source key's list ends early, the remaining groups are
        // drawn without movement.
        for (; g0 != nullptr; g0 = g0->next, gs = gs != nullptr ? gs->next : nullptr) {
            if (IsHidden(g0->name, o)) continue;
            ApplyModelMaterial(key0, g0->material);
            // Only groups that carry the swapFrom texture change texture, and only they scroll.
            const bool swapped = o.swap && g0->texture == o.swapFrom;
            glBindTexture(GL_TEXTURE_2D, swapped ? o.swapTo : g0->texture);
            MorphGroupVertices(set, seg, state->blend, g0, gs, swapped ? scroll : 0.0f, vertices);
            EmitVertices(vertices);
            if (o.overlay != nullptr && g0->name == o.overlay) {
                // The overlay reuses the group's vertices. If those were scrolled they are rebuilt
                // without the shift, so the overlay stays put while the texture beneath it slides.
                if (swapped && scroll != 0.0f) {
                    MorphGroupVertices(set, seg, state->blend, g0, gs, 0.0f, vertices);
                }
                // The overlay lies on exactly the same triangles, so under a GL_LESS depth test it
                // would be rejected. The negative polygon offset pulls it slightly nearer, and
                // depth writes are off so that the shifted depth is not kept. Blending, offset and
                // depth mask are put back afterwards; the blend factors are not.
                glDepthMask(GL_FALSE);
                glBlendFunc(o.overlaySrc, o.overlayDst);
                glEnable(GL_BLEND);
                glPolygonOffset(-1.0f, -1.0f);
                glEnable(GL_POLYGON_OFFSET_FILL);
                glBindTexture(GL_TEXTURE_2D, o.overlayTexture);
                EmitVertices(vertices);
                glDisable(GL_POLYGON_OFFSET_FILL);
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
    }
    if (o.advance && !o.freeze) AdvanceMorphBlend(set, *state, span);
    return seg;
}

// Leaves keyLogic at its default; the follow draws turn it off themselves.
MorphOptions Rules(bool rangeReset, bool loop, bool holdSourceIsTarget = false) {
    MorphOptions o;
    o.rules.rangeReset = rangeReset;
    o.rules.loop = loop;
    o.rules.holdSourceIsTarget = holdSourceIsTarget;
    return o;
}

void SetSwap(MorphOptions& o, TextureId from, TextureId to) {
    o.swap = true;
    o.swapFrom = from;
    o.swapTo = to;
}

void SetOverlay(MorphOptions& o, const char* group, TextureId texture, GLenum src, GLenum dst) {
    o.overlay = group;
    o.overlayTexture = texture;
    o.overlaySrc = src;
    o.overlayDst = dst;
}

void SetHidden(MorphOptions& o, HiddenNames hidden, int count) {
    o.hidden = hidden;
    o.hiddenCount = count;
}

// One offset for each scrolling variant, shared by all animation sets drawn through it: two calls
// in a frame scroll it twice. The accessors below return references, so a caller can also set the
// offset.
float gSwapScroll = 0.0f;
float gSwapScrollFace = 0.0f;
float gSwapScrollFaceHide = 0.0f;

}  // namespace

float& SwapScrollOffset() { return gSwapScroll; }
float& SwapScrollFaceOffset() { return gSwapScrollFace; }
float& SwapScrollFaceHideOffset() { return gSwapScrollFaceHide; }

uint32_t DrawMorph(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime, MorphState* state,
                   bool loop) {
    RunMorph(set, first, last, frameTime, state, Rules(true, loop));
    return frameTime != nullptr ? *frameTime : 0;
}

// A target outside the range is not reset. Below the last key it climbs key by key from where it
// is; at or above it, it counts as the end of the range.
void DrawMorphUnclamped(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime,
                        MorphState* state, bool loop) {
    RunMorph(set, first, last, frameTime, state, Rules(false, loop, true));
}

// Picks the key pair and draws, but leaves the blend as it is. A following DrawMorphFollow with
// the same state shows the same pose and then advances it.
void DrawMorphPose(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime, MorphState* state,
                   bool loop) {
    MorphOptions o = Rules(true, loop);
    o.advance = false;
    RunMorph(set, first, last, frameTime, state, o);
}

// Redraws the pair and blend an earlier draw left in the state, then advances the blend. It caps
// nothing itself, so a draw with key logic must come first in the frame.
void DrawMorphFollow(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime,
                     MorphState* state) {
    MorphOptions o = Rules(true, false);
    o.rules.keyLogic = false;
    RunMorph(set, first, last, frameTime, state, o);
}

void DrawMorphSwap(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime, MorphState* state,
                   bool loop, TextureId swapFrom, TextureId swapTo) {
    MorphOptions o = Rules(true, loop);
    SetSwap(o, swapFrom, swapTo);
    RunMorph(set, first, last, frameTime, state, o);
}

// Uses the rules of DrawMorphUnclamped, not those of DrawMorphSwap: no range reset, and a finished
// animation has its last key as both source and target.
void DrawMorphSwapScroll(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime,
                         MorphState* state, bool loop, TextureId swapFrom, TextureId swapTo, float scrollRate) {
    MorphOptions o = Rules(false, loop, true);
    SetSwap(o, swapFrom, swapTo);
    o.scroll = &gSwapScroll;
    o.scrollRate = scrollRate;
    RunMorph(set, first, last, frameTime, state, o);
}

// The overlay is added to the picture, so black parts of its texture leave the group unchanged.
void DrawMorphSwapScrollFace(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime,
                             MorphState* state, bool loop, TextureId swapFrom, TextureId swapTo, float scrollRate,
                             const char* overlayGroup, TextureId overlayTexture) {
    MorphOptions o = Rules(false, loop, true);
    SetSwap(o, swapFrom, swapTo);
    o.scroll = &gSwapScrollFace;
    o.scrollRate = scrollRate;
    SetOverlay(o, overlayGroup, overlayTexture, GL_ONE, GL_ONE);
    RunMorph(set, first, last, frameTime, state, o);
}

void DrawMorphSwapFace(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime,
                       MorphState* state, bool loop, TextureId swapFrom, TextureId swapTo, const char* overlayGroup,
                       TextureId overlayTexture) {
    MorphOptions o = Rules(true, loop);
    SetSwap(o, swapFrom, swapTo);
    SetOverlay(o, overlayGroup, overlayTexture, GL_ONE, GL_ONE);
    RunMorph(set, first, last, frameTime, state, o);
}

// Returns 1 only on the call in which a loop starts over, so without loop it is always 0. Freeze
// holds the blend, but the key step still happens.
int DrawMorphHide(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime, MorphState* state,
                  bool loop, HiddenNames hidden, int hiddenCount, bool freeze) {
    MorphOptions o = Rules(true, loop);
    SetHidden(o, hidden, hiddenCount);
    o.freeze = freeze;
    return RunMorph(set, first, last, frameTime, state, o).wrapped ? 1 : 0;
}

// The hiding counterpart of DrawMorphFollow. It needs the same hidden list as the draw before it,
// or the two passes show different groups.
void DrawMorphHideFollow(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime,
                         MorphState* state, HiddenNames hidden, int hiddenCount) {
    MorphOptions o = Rules(false, false);
    o.rules.keyLogic = false;
    SetHidden(o, hidden, hiddenCount);
    RunMorph(set, first, last, frameTime, state, o);
}

// These factors give s(1-d) + d(1-s) for overlay s over picture d. Black leaves the picture as it
// is, while white inverts it: 0.2 becomes 0.8.
uint32_t DrawMorphFace(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime,
                       MorphState* state, bool loop, const char* overlayGroup, TextureId overlayTexture) {
    MorphOptions o = Rules(true, loop);
    SetOverlay(o, overlayGroup, overlayTexture, GL_ONE_MINUS_DST_COLOR, GL_ONE_MINUS_SRC_COLOR);
    RunMorph(set, first, last, frameTime, state, o);
    return frameTime != nullptr ? *frameTime : 0;
}

uint32_t DrawMorphFaceHide(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime,
                           MorphState* state, bool loop, const char* overlayGroup, TextureId overlayTexture,
                           HiddenNames hidden, int hiddenCount) {
    MorphOptions o = Rules(true, loop);
    SetOverlay(o, overlayGroup, overlayTexture, GL_ONE_MINUS_DST_COLOR, GL_ONE_MINUS_SRC_COLOR);
    SetHidden(o, hidden, hiddenCount);
    RunMorph(set, first, last, frameTime, state, o);
    return frameTime != nullptr ? *frameTime : 0;
}

void DrawMorphSwapFaceHide(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime,
                           MorphState* state, bool loop, TextureId swapFrom, TextureId swapTo, const char* overlayGroup,
                           TextureId overlayTexture, HiddenNames hidden, int hiddenCount) {
    MorphOptions o = Rules(true, loop);
    SetSwap(o, swapFrom, swapTo);
    SetOverlay(o, overlayGroup, overlayTexture, GL_ONE, GL_ONE);
    SetHidden(o, hidden, hiddenCount);
    RunMorph(set, first, last, frameTime, state, o);
}

void DrawMorphSwapScrollFaceHide(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime,
                                 MorphState* state, bool loop, TextureId swapFrom, TextureId swapTo, float scrollRate,
                                 const char* overlayGroup, TextureId overlayTexture, HiddenNames hidden,
                                 int hiddenCount) {
    MorphOptions o = Rules(false, loop, true);
    SetSwap(o, swapFrom, swapTo);
    o.scroll = &gSwapScrollFaceHide;
    o.scrollRate = scrollRate;
    SetOverlay(o, overlayGroup, overlayTexture, GL_ONE, GL_ONE);
    SetHidden(o, hidden, hiddenCount);
    RunMorph(set, first, last, frameTime, state, o);
}

// ---------------------------------------------------------------- characters

MorphState molePoseMorph;

// All poses share molePoseMorph, and each range is a single key pair. On a change of pose the
// range reset moves the target but keeps the blend: going from pose 0 held at key 32 to pose 1
// shows pair 33 and 34 at full blend at once. Face choice 0 draws another set and ignores which
// valid pose and skin were given.
void DrawMolePose(int faceChoice, int pose, TextureId faceSkin) {
    static const char* const kGlass[] = {"glass"};
    if (pose < 0 || pose > 2) return;
    glPushMatrix();
    if (faceChoice == 0) {
        glRotatef(30.0f, 1.0f, 0.0f, 0.0f);
        DrawMorph(animMoleFrame, 31, 32, &FrameSpanMs, &molePoseMorph, false);
        glPopMatrix();
        return;
    }
    // Odd face choices hide the glass group, and in pose 1 they are not turned.
    const bool odd = (faceChoice % 2) != 0;
    uint32_t first = 31, last = 32;
    if (pose == 0) {
        glRotatef(30.0f, 1.0f, 0.0f, 0.0f);
    } else {
        glTranslatef(0.0f, 0.2f, 0.0f);
        if (pose == 1 && !odd) glRotatef(25.0f, 0.0f, 1.0f, 0.0f);
        first = pose == 1 ? 33 : 35;
        last = pose == 1 ? 34 : 36;
    }
    if (odd) {
        DrawMorphFaceHide(animMolemanA, first, last, &FrameSpanMs, &molePoseMorph, false, "face", faceSkin, kGlass, 1);
    } else {
        DrawMorphFace(animMolemanA, first, last, &FrameSpanMs, &molePoseMorph, false, "face", faceSkin);
    }
    glPopMatrix();
}

// Looks up the key range, hidden groups and turn for the helper's state, then draws once or, with
// a reflection, twice. A state without a row draws nothing and leaves the morph untouched. Walking
// and turning share a range, so the steps carry on while the helper turns.
void DrawHelperCharacter(const AnimationSet& set, MorphState& morph, HelperState helperState, float turnAngle,
                         bool reflection, bool invisible) {
    static const char* const kPrize[] = {"golad", "clothprize"};
    static const char* const kElectric[] = {"deelect", "metal"};
    struct Row {
        uint32_t first, last;
        HiddenNames hidden;
        bool loop;
        bool hideWhenInvisible;
        int turn;  // 0 none, 1 by the turning angle, 2 by -90 degrees
    };
    Row row{};
    switch (helperState) {
    case HelperState::Idle:
        row = {0, 15, kPrize, true, true, 0};
        break;
    case HelperState::Cheering:
        row = {16, 18, kPrize, true, true, 0};
        break;
    case HelperState::CurePickUp:
        row = {28, 30, nullptr, false, false, 0};
        break;
    case HelperState::CureWalk:
        row = {30, 33, kPrize, true, false, 0};
        break;
    case HelperState::CureTurn:
        row = {30, 33, kPrize, true, false, 1};
        break;
    case HelperState::CureHandOver:
        row = {33, 37, kPrize, false, false, 2};
        break;
    case HelperState::MedalWalk:
        row = {19, 22, kElectric, true, false, 0};
        break;
    case HelperState::MedalTurn:
        row = {19, 22, kElectric, true, false, 1};
        break;
    case HelperState::MedalHandOver:
        row = {23, 27, kElectric, false, false, 2};
        break;
    default:
        return;
    }
    if (row.hideWhenInvisible && invisible) return;
    // Both lists hold exactly two names; a list of another length needs its own count.
    const int hiddenCount = row.hidden != nullptr ? 2 : 0;
    glPushMatrix();
    if (row.turn == 1) glRotatef(turnAngle, 0.0f, 1.0f, 0.0f);
    if (row.turn == 2) glRotatef(-90.0f, 0.0f, 1.0f, 0.0f);
    if (!reflection) {
        if (helperState == HelperState::CurePickUp) {
            DrawMorph(set, row.first, row.last, &FrameSpanMs, &morph, row.loop);
        } else {
            DrawMorphHide(set, row.first, row.last, &FrameSpanMs, &morph, row.loop, row.hidden, hiddenCount, false);
        }
    } else {
        // The real pass holds the blend; the mirrored pass advances it, so
        // the helper moves once per frame.
        if (helperState == HelperState::CurePickUp) {
            DrawMorphPose(set, row.first, row.last, &FrameSpanMs, &morph, row.loop);
        } else {
            DrawMorphHide(set, row.first, row.last, &FrameSpanMs, &morph, row.loop, row.hidden, hiddenCount, true);
        }
        // Mirroring in y reverses the winding of the triangles, so the front faces must be culled
        // here or the inside of the model would show.
        glCullFace(GL_FRONT);
        glPushMatrix();
        glScalef(1.0f, -1.0f, 1.0f);
        if (helperState == HelperState::CurePickUp) {
            // This draw advances the blend that the real pass held; without it the helper would
            // stand still whenever the reflection is on.
            DrawMorphFollow(set, row.first, row.last, &FrameSpanMs, &morph);
        } else {
            DrawMorphHideFollow(set, row.first, row.last, &FrameSpanMs, &morph, row.hidden, hiddenCount);
        }
        glPopMatrix();
        glCullFace(GL_BACK);
    }
    glPopMatrix();
}

namespace {
// HelperInfo keeps the pose between frames, so it is copied into a MorphState and the result is
// written back; without that the animation would never progress. A negative key turns into a huge
// unsigned number, which the range reset brings back to the range's first pair.
void DrawHelperObject(const AnimationSet& set) {
    MorphState morph{static_cast<uint32_t>(HelperInfo.poseKey), HelperInfo.poseBlend};
    DrawHelperCharacter(set, morph, HelperInfo.state, HelperInfo.turn, MenuState.reflectionOn != 0,
                        MenuState.helperInvisible != 0);
    HelperInfo.poseKey = static_cast<int>(morph.targetKey);
    HelperInfo.poseBlend = morph.blend;
}
}  // namespace

// Both helpers use the one pose in HelperInfo, so drawing both in a frame would advance it twice.
void DrawWomanHelper() { DrawHelperObject(animFemMorph); }
void DrawManHelper() { DrawHelperObject(animManMorph); }
