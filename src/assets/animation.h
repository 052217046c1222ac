// Keyframe animation sets: ordered keyframe meshes that share the faces of
// their first key, with per-key playback steps and move flags.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/model.h"

struct AnimationKey {
    Model* model = nullptr;  // owned by the set
    float step = 0.0f;       // blend growth per unit of FrameSpanMs toward this key
};

constexpr int kMaxAnimationKeys = 40;

struct AnimationSet {
    std::array<AnimationKey, kMaxAnimationKeys> keys{};
    int32_t keyCount = 0;  // keys loaded (0 when the set is not loaded)
};

// Loads keys 0..keyCount-1 (".3tt"); every key's groups get textureIds.
int LoadAnimationSet(const TextureId* textureIds, int textureCount, AnimationSet* set, const char* const* fileNames,
                     int keyCount);
// The same for ".obj" keyframes, without textures.
int LoadObjAnimationSet(AnimationSet* set, const char* const* fileNames, int keyCount);
void FreeAnimationSet(AnimationSet* set, int keyCount);
void MarkMovingTriangles(const Model* key0, Model* keyK, const Model* keyNext);
// Empty when `key` can be drawn with key 0's faces (same groups and vertex
// count, every normal and texture coordinate key 0's faces use); otherwise
// what differs. A set whose key differs does not load: start-up ends naming
// the key's file.
std::string KeyframeMismatch(const Model* key0, const Model* key);

// Process-wide number of loaded sets (for the log line).
extern int32_t animationSetsLoaded;

extern AnimationSet animMoleFrame;
extern AnimationSet animMolemanA;
extern AnimationSet animTulip;
extern AnimationSet animFemMorph;
extern AnimationSet animManMorph;
extern AnimationSet animMoleBattle;

// "Loaded" counters of the four ".3tt" sets with their own routines.
extern int32_t moleFrameLoaded;
extern int32_t molemanALoaded;
extern int32_t femMorphLoaded;
extern int32_t manMorphLoaded;

constexpr int kMoleFrameKeys = 40;
constexpr int kMolemanAKeys = 40;
constexpr int kTulipKeys = 2;
constexpr int kHelperKeys = 38;
constexpr int kMoleBattleKeys = 21;

// File tables.
std::vector<std::string> MoleFrameFiles();
std::vector<std::string> MolemanAFiles();
std::vector<std::string> TulipFiles();
std::vector<std::string> FemMorphFiles();
std::vector<std::string> ManMorphFiles();
std::vector<std::string> MoleBattleFiles();

// Step tables: the step of every key of the set.
float MoleStep(int key);  // animMoleFrame and animMolemanA
float TulipStep(int key);
float HelperStep(int key);  // animFemMorph and animManMorph
float MoleBattleStep(int key);
void WriteSteps(AnimationSet* set, int keyCount, float (*step)(int));

// Loaders of the six sets with their texture lists and steps. The four
// counted ones load only while their counter is 0, then increment it.
void LoadMoleFrameSet();
void LoadMolemanASet();
void LoadTulipSet();
void LoadFemMorphSet();
void LoadManMorphSet();
void LoadMoleBattleSet();
// Teardown of the counted sets (decrementing their counters) and the others.
void FreeMoleFrameSet();
void FreeMolemanASet();
void FreeTulipSet();
void FreeFemMorphSet();
void FreeManMorphSet();
void FreeMoleBattleSet();
