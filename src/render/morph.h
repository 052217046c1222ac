// Keyframe morph renderers: play a key range of an animation set by
// blending the moving triangles between a source and a target key.
#pragma once

#include <cstdint>
#include <vector>

#include "assets/animation.h"
#include "game/items.h"
#include "render/morph_state.h"

// ---- key logic and interpolation (no GL) ----

struct MorphKeyRules {
    bool rangeReset = true;
    bool keyLogic = true;  // false: source = target - 1 only
    bool loop = false;
    bool holdSourceIsTarget = false;  // a held last key is drawn with source = target
};

struct MorphSegment {
    uint32_t source = 0;
    uint32_t target = 0;
    bool wrapped = false;  // the loop branch started the range again
};

// Applies the key logic to `state` and returns the segment to draw.
MorphSegment MorphKeyStep(MorphState& state, uint32_t first, uint32_t last, const MorphKeyRules& rules);
// blend += frameTime * step of the target key.
void AdvanceMorphBlend(const AnimationSet& set, MorphState& state, uint32_t frameTime);

struct MorphVertex {
    float normal[3];
    float texcoord[2];
    float position[3];
};
// The corners of one group's triangles (key 0's faces) for a segment:
// moving triangles interpolated, the others taken from the source key.
// vShift is added to v (scrolling swapped groups). false when the segment
// lies outside the loaded keys (nothing to draw).
bool MorphGroupVertices(const AnimationSet& set, const MorphSegment& segment, float blend, const ModelGroup* group0,
                        const ModelGroup* sourceGroup, float vShift, std::vector<MorphVertex>& out);

// ---- the renderers ----

using HiddenNames = const char* const*;

uint32_t DrawMorph(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime, MorphState* state,
                   bool loop);
void DrawMorphUnclamped(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime,
                        MorphState* state, bool loop);
void DrawMorphPose(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime, MorphState* state,
                   bool loop);
void DrawMorphFollow(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime,
                     MorphState* state);
void DrawMorphSwap(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime, MorphState* state,
                   bool loop, TextureId swapFrom, TextureId swapTo);
void DrawMorphSwapScroll(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime,
                         MorphState* state, bool loop, TextureId swapFrom, TextureId swapTo, float scrollRate);
void DrawMorphSwapScrollFace(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime,
                             MorphState* state, bool loop, TextureId swapFrom, TextureId swapTo, float scrollRate,
                             const char* overlayGroup, TextureId overlayTexture);
void DrawMorphSwapFace(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime,
                       MorphState* state, bool loop, TextureId swapFrom, TextureId swapTo, const char* overlayGroup,
                       TextureId overlayTexture);
int DrawMorphHide(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime, MorphState* state,
                  bool loop, HiddenNames hidden, int hiddenCount, bool freeze);
void DrawMorphHideFollow(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime,
                         MorphState* state, HiddenNames hidden, int hiddenCount);
uint32_t DrawMorphFace(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime,
                       MorphState* state, bool loop, const char* overlayGroup, TextureId overlayTexture);
uint32_t DrawMorphFaceHide(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime,
                           MorphState* state, bool loop, const char* overlayGroup, TextureId overlayTexture,
                           HiddenNames hidden, int hiddenCount);
void DrawMorphSwapFaceHide(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime,
                           MorphState* state, bool loop, TextureId swapFrom, TextureId swapTo, const char* overlayGroup,
                           TextureId overlayTexture, HiddenNames hidden, int hiddenCount);
void DrawMorphSwapScrollFaceHide(const AnimationSet& set, uint32_t first, uint32_t last, const uint32_t* frameTime,
                                 MorphState* state, bool loop, TextureId swapFrom, TextureId swapTo, float scrollRate,
                                 const char* overlayGroup, TextureId overlayTexture, HiddenNames hidden,
                                 int hiddenCount);

// Scroll offsets of the three scrolling members (they live for the run).
float& SwapScrollOffset();
float& SwapScrollFaceOffset();
float& SwapScrollFaceHideOffset();
// offset += frameTime * rate; past 10 it starts again from 0.
float AdvanceScroll(float& offset, uint32_t frameTime, float rate);

// ---- character routines ----

// The whack mole's pose animation state.
extern MorphState molePoseMorph;
void DrawMolePose(int faceChoice, int pose, TextureId faceSkin);

// Helper characters: DrawWomanHelper and DrawManHelper play the helper
// object's state, turning angle and pose with the options' reflection and
// invisibility settings.
void DrawHelperCharacter(const AnimationSet& set, MorphState& morph, HelperState helperState, float turnAngle,
                         bool reflection, bool invisible);
void DrawWomanHelper();
void DrawManHelper();
