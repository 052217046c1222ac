/*
 * Loads, checks and frees the game's keyframe animation sets and holds their file tables and step
 * sizes. Each named loader writes the steps and hands its file list through LoadTable to LoadSet,
 * which reads key 0 as a full model and later keys as vertices to be used with key 0's faces. Each
 * later key is checked against key 0 before its arrays are compared with the key before it to flag
 * the moving triangles. A set's keyCount becomes non-zero only once all its keys are in, and
 * freeing relies on that.
 */
#include "assets/animation.h"

#include <algorithm>
#include <cstdio>

#include "core/content_errors.h"
#include "core/log.h"
#include "game/progress.h"

// Counts loaded sets across the whole program: LoadSet raises it and FreeAnimationSet lowers it,
// and both log the new value.
int32_t animationSetsLoaded = 0;

namespace {
// Steps exist from construction, so a set that is never loaded (a helper
// without its marker file) still times its key logic.
AnimationSet SteppedSet(int keyCount, float (*step)(int)) {
    // Runs during static initialisation, so the step functions passed in must not read other
    // globals; the ones here use nothing but their argument.
    AnimationSet set;
    WriteSteps(&set, keyCount, step);
    return set;
}
}  // namespace

AnimationSet animMoleFrame = SteppedSet(kMoleFrameKeys, MoleStep);
AnimationSet animMolemanA = SteppedSet(kMolemanAKeys, MoleStep);
AnimationSet animTulip = SteppedSet(kTulipKeys, TulipStep);
AnimationSet animFemMorph = SteppedSet(kHelperKeys, HelperStep);
AnimationSet animManMorph = SteppedSet(kHelperKeys, HelperStep);
AnimationSet animMoleBattle = SteppedSet(kMoleBattleKeys, MoleBattleStep);

// Guards for the matching load and free functions, holding 0 or 1: a second load, or a free
// without a load, returns before touching the set.
int32_t moleFrameLoaded = 0;
int32_t molemanALoaded = 0;
int32_t femMorphLoaded = 0;
int32_t manMorphLoaded = 0;

namespace {

// Highest index per array found in key 0's faces; the zeros stand when there are no triangles, and
// then any normal or texture coordinate count passes.
struct FaceReach {
    int32_t vertex = 0, normal = 0, texcoord = 0;
};

// The highest indices key 0's triangles use: every later key must have
// arrays at least this long, as the renderer reads them with key 0's faces.
FaceReach ReachOf(const Model* m) {
    FaceReach r;
    // Bounded by the stored triangles as well as by the declared count, so a count larger than the
    // array cannot read past its end.
    for (uint32_t i = 0; i < m->triangleCount && i < m->triangles.size(); ++i) {
        const ModelTriangle& t = m->triangles[i];
        for (int k = 0; k < 3; ++k) {
            r.vertex = std::max(r.vertex, t.vertex[k]);
            r.normal = std::max(r.normal, t.normal[k]);
            r.texcoord = std::max(r.texcoord, t.texcoord[k]);
        }
    }
    return r;
}

// Returns the first difference as text, or an empty string when the key fits. The order matters
// only for which message is given, since one difference is enough to reject the key.
std::string Mismatch(const Model* key0, const FaceReach& reach, const Model* key) {
    char text[256];
    if (key->groupCount != key0->groupCount) {
        std::snprintf(text, sizeof text, "%u groups where its first key has %u", key->groupCount, key0->groupCount);
        return text;
    }
    // The morph blends every vertex of a key with the same vertex of the
    // next: a key with a different count would pair unrelated vertices.
    if (key->vertexCount != key0->vertexCount) {
        std::snprintf(text, sizeof text, "%u vertices where its first key has %u", key->vertexCount, key0->vertexCount);
        return text;
    }
    // An index equal to the count is accepted, because face indices start at 1 here. With faces
    // using normals up to 12, a key with 12 normals passes and one with 11 is refused. The cast
    // keeps the comparison signed.
    if (static_cast<int64_t>(key->normalCount) < reach.normal) {
        std::snprintf(text, sizeof text, "%u normals where its first key's faces use %d", key->normalCount,
                      reach.normal);
        return text;
    }
    if (static_cast<int64_t>(key->texcoordCount) < reach.texcoord) {
        std::snprintf(text, sizeof text, "%u texture coordinates where its first key's faces use %d",
                      key->texcoordCount, reach.texcoord);
        return text;
    }
    return {};
}

void CheckKeyMatches(const Model* key0, const FaceReach& reach, const Model* key) {
    const std::string mismatch = Mismatch(key0, reach, key);
    if (mismatch.empty()) return;
    std::fprintf(stderr, "Reading Model failed: keyframe does not match its first key \"%s\".\n",
                 key->pathName.c_str());
    // Flushed before the fatal call so that the line is out even if the process ends there.
    std::fflush(stderr);
    FatalContentError(key->pathName, "keyframe has " + mismatch + " (" + key0->pathName + ")");
}

// Returns 0 and leaves the set untouched for a null set, a null list or no keys; otherwise 1 after
// loading. keyframeDialect chooses the reader for all keys: true for the .3tt tables, false for
// the tulip's .obj files.
int LoadSet(AnimationSet* set, const char* const* fileNames, int keyCount, bool keyframeDialect,
            const TextureId* textureIds, int textureCount) {
    if (set == nullptr || fileNames == nullptr || keyCount <= 0) return 0;
    if (keyCount > kMaxAnimationKeys) keyCount = kMaxAnimationKeys;
    Model* key0 = keyframeDialect ? ReadKeyframeModel(fileNames[0]) : ReadModel(fileNames[0]);
    set->keys[0].model = key0;
    if (textureIds != nullptr) AssignGroupTextures(key0, textureIds, textureCount);
    // Taken once, as every later key is measured against the same faces.
    const FaceReach reach = ReachOf(key0);
    for (int k = 1; k < keyCount; ++k) {
        Model* key = keyframeDialect ? ReadKeyframeVertices(fileNames[k]) : ReadModelVertices(fileNames[k]);
        // Must come before MarkMovingTriangles, which indexes this key's arrays with key 0's face
        // indices and does no range check of its own.
        CheckKeyMatches(key0, reach, key);
        set->keys[k].model = key;
        // The flags go on the previous key, describing its move to this one. With keys 0, 1 and 2,
        // the pass for k = 1 marks key 0 and the pass for k = 2 marks key 1; the last key gets no
        // flags here.
        MarkMovingTriangles(key0, set->keys[k - 1].model, key);
        if (textureIds != nullptr) AssignGroupTextures(key, textureIds, textureCount);
    }
    set->keyCount = keyCount;
    ++animationSetsLoaded;
    LogMessage("animations laoded: %d\n", animationSetsLoaded);
    return 1;
}

}  // namespace

// The same test as at loading, but it hands the reason back instead of ending in a fatal error.
std::string KeyframeMismatch(const Model* key0, const Model* key) {
    if (key0 == nullptr || key == nullptr) return "no model";
    return Mismatch(key0, ReachOf(key0), key);
}

// Sets a flag of 1 for each triangle with any corner whose position or normal differs between keyK
// and keyNext, and 0 for the rest. The comparison is exact, so the smallest change counts as
// movement. key0 and keyK may be the same model, as they are for the first pair.
void MarkMovingTriangles(const Model* key0, Model* keyK, const Model* keyNext) {
    if (key0 == nullptr || keyK == nullptr || keyNext == nullptr) return;
    const ModelGroup* g0 = key0->groups;
    ModelGroup* gk = keyK->groups;
    // Groups are paired by their place in the two lists, and the walk stops at the shorter one.
    for (; g0 != nullptr && gk != nullptr; g0 = g0->next, gk = gk->next) {
        gk->moveFlags.assign(g0->triangleCount, 0);
        for (uint32_t i = 0; i < g0->triangleCount; ++i) {
            // A group holds indices into the model's triangle array, and the faces come from key 0
            // for every key.
            const ModelTriangle& t = key0->triangles[g0->triangles[i]];
            // The flag is also the loop's exit: once one corner has moved, the others are not
            // looked at.
            for (int c = 0; c < 3 && gk->moveFlags[i] == 0; ++c) {
                const size_t n = static_cast<size_t>(t.normal[c]) * 3;
                const size_t v = static_cast<size_t>(t.vertex[c]) * 3;
                for (int a = 0; a < 3; ++a) {
                    if (keyK->normals[n + a] != keyNext->normals[n + a] ||
                        keyK->vertices[v + a] != keyNext->vertices[v + a]) {
                        gk->moveFlags[i] = 1;
                        break;
                    }
                }
            }
        }
    }
}

int LoadAnimationSet(const TextureId* textureIds, int textureCount, AnimationSet* set, const char* const* fileNames,
                     int keyCount) {
    return LoadSet(set, fileNames, keyCount, true, textureIds, textureCount);
}

int LoadObjAnimationSet(AnimationSet* set, const char* const* fileNames, int keyCount) {
    return LoadSet(set, fileNames, keyCount, false, nullptr, 0);
}

// A keyCount of 0 marks a set as not loaded, so freeing twice neither frees a model again nor
// lowers the counter again. The steps are left in place, so a freed set can still time its keys.
void FreeAnimationSet(AnimationSet* set, int keyCount) {
    if (set == nullptr || set->keyCount == 0) return;
    if (keyCount > set->keyCount) keyCount = set->keyCount;
    for (int k = keyCount - 1; k >= 0; --k) {
        FreeModel(set->keys[k].model);
        set->keys[k].model = nullptr;
    }
    set->keyCount = 0;
    --animationSetsLoaded;
    LogMessage("animations laoded: %d\n", animationSetsLoaded);
}

// ---------------------------------------------------------------- tables

namespace {
std::vector<std::string> Names(const char* prefix, std::initializer_list<const char*> numbers, const char* suffix) {
    std::vector<std::string> out;
    for (const char* n : numbers) out.push_back(std::string(prefix) + n + suffix);
    return out;
}
// The list's length has to agree with kHelperKeys: loading takes the key count from the list,
// while the steps and freeing use the constant.
const std::initializer_list<const char*> kHelperNumbers = {
    "000", "005", "010", "015", "020", "024", "025", "026", "030", "000", "005", "010", "015",
    "020", "024", "030", "035", "040", "035", "055", "060", "070", "055", "090", "093", "094",
    "095", "100", "105", "110", "115", "120", "130", "115", "140", "144", "145", "146"};
}  // namespace

// A number may occur several times, and LoadSet reads the file anew for each place. The keys need
// their own flags: 035 at key 4 moves on to 025, but at key 6 to 065.
std::vector<std::string> MoleFrameFiles() {
    return Names("data/moleframe",
                 {"001", "007", "017", "025", "035", "025", "035", "065", "075", "085", "095", "105", "095", "105",
                  "065", "140", "150", "170", "150", "170", "065", "215", "225", "230", "240", "225", "250", "255",
                  "215", "270", "275", "280", "290", "280", "290", "280", "290", "280", "280", "290"},
                 ".3tt");
}
std::vector<std::string> MolemanAFiles() {
    return Names("data/molemanA",
                 {"01", "07",  "17",  "25",  "35",  "25",  "35",  "17", "75",  "85",  "95",  "85",  "95",  "85",
                  "17", "140", "150", "170", "150", "170", "17",  "07", "225", "230", "240", "245", "250", "225",
                  "07", "270", "275", "17",  "290", "17",  "305", "17", "315", "17",  "325", "330"},
                 ".3tt");
}
std::vector<std::string> TulipFiles() { return {"data/tulipframe00.obj", "data/tulipframe01.obj"}; }
std::vector<std::string> FemMorphFiles() { return Names("data/femmorph", kHelperNumbers, ".3tt"); }
std::vector<std::string> ManMorphFiles() { return Names("data/manmorph", kHelperNumbers, ".3tt"); }
std::vector<std::string> MoleBattleFiles() {
    return Names("data/molebattle", {"01", "05", "10", "15", "20", "25", "30", "35", "40",  "45", "50",
                                     "55", "65", "70", "75", "80", "85", "90", "95", "100", "105"},
                 ".3tt");
}

// Steps go by position in the file table, counted from 0. In the mole frame table, keys 32, 34 and
// 36 are the file 290, yet the same file at key 39 has a different step, so inserting a file means
// moving these numbers too.
float MoleStep(int key) {
    if (key == 32 || key == 34 || key == 36) return 0.00007f;
    if (key == 38 || key == 39) return 0.00015f;
    return 0.0005f;
}
float TulipStep(int) { return 0.0002f; }
// Position decides here as well: file 000 steps by 0.001 as key 0 but by 0.0008 as key 9.
float HelperStep(int key) {
    if (key >= 0 && key <= 8) return 0.001f;
    if (key == 27) return 0.00008f;
    if (key == 29) return 0.0001f;
    if (key == 30) return 0.00016f;
    if (key == 34 || key == 35) return 0.0005f;
    if (key == 36 || key == 37) return 0.0009f;
    return 0.0008f;
}
float MoleBattleStep(int) { return 0.0004f; }

// Stops at the set's capacity, and touches no models, so it may run before or after loading.
void WriteSteps(AnimationSet* set, int keyCount, float (*step)(int)) {
    if (set == nullptr) return;
    for (int k = 0; k < keyCount && k < kMaxAnimationKeys; ++k) set->keys[k].step = step(k);
}

namespace {
void LoadTable(AnimationSet& set, const std::vector<std::string>& files, const std::vector<TextureId>& textures,
               bool keyframes) {
    // These point into the strings of `files`, which must outlive the load call; the callers'
    // temporaries last until LoadTable returns.
    std::vector<const char*> names;
    for (const std::string& f : files) names.push_back(f.c_str());
    if (keyframes) {
        LoadAnimationSet(textures.data(), static_cast<int>(textures.size()), &set, names.data(),
                         static_cast<int>(names.size()));
    } else {
        // This path passes no textures on, so whatever is in `textures` is ignored.
        LoadObjAnimationSet(&set, names.data(), static_cast<int>(names.size()));
    }
}
}  // namespace

void LoadMoleFrameSet() {
    if (moleFrameLoaded != 0) return;
    WriteSteps(&animMoleFrame, kMoleFrameKeys, MoleStep);
    LoadTable(animMoleFrame, MoleFrameFiles(), {0, texRatbrown, 0, 0, texRatbrown, texNose, texEyeball}, true);
    ++moleFrameLoaded;
}

void LoadMolemanASet() {
    if (molemanALoaded != 0) return;
    WriteSteps(&animMolemanA, kMolemanAKeys, MoleStep);
    LoadTable(animMolemanA, MolemanAFiles(), {0, texRatbrown, texRatbrown, 0, texRatbrown, 0, 0}, true);
    ++molemanALoaded;
}

void LoadTulipSet() {
    WriteSteps(&animTulip, kTulipKeys, TulipStep);
    LoadTable(animTulip, TulipFiles(), {}, false);
}

void LoadFemMorphSet() {
    if (femMorphLoaded != 0) return;
    WriteSteps(&animFemMorph, kHelperKeys, HelperStep);
    LoadTable(animFemMorph, FemMorphFiles(),
              {texFemSkin, texFemSkin, texFemSkin, texFemSkin, texFemSkin, texRedsuit, texRedsuit, texRedsuit,
               texRedsuit, texRedsuit, texRedsuit, texRedsuit, texMedalgold, texMechpl, 0, texBrownhair},
              true);
    ++femMorphLoaded;
}

void LoadManMorphSet() {
    if (manMorphLoaded != 0) return;
    WriteSteps(&animManMorph, kHelperKeys, HelperStep);
    LoadTable(animManMorph, ManMorphFiles(),
              {0, 0, 0, 0, texPrince2, texPrince2, texPrince2, texPrince2, texLung, texLung, texLung, texLung, texLung,
               texMedalgold, texMechpl, 0, texLegs, texPrince2},
              true);
    ++manMorphLoaded;
}

void LoadMoleBattleSet() {
    WriteSteps(&animMoleBattle, kMoleBattleKeys, MoleBattleStep);
    LoadTable(animMoleBattle, MoleBattleFiles(), {0, texRatbrown, 0, 0, texRatbrown, texNose, texEyeball, 0, 0}, true);
}

void FreeMoleFrameSet() {
    if (moleFrameLoaded == 0) return;
    FreeAnimationSet(&animMoleFrame, kMoleFrameKeys);
    --moleFrameLoaded;
}
void FreeMolemanASet() {
    if (molemanALoaded == 0) return;
    FreeAnimationSet(&animMolemanA, kMolemanAKeys);
    --molemanALoaded;
}
// Needs no guard of its own, since FreeAnimationSet returns at once for a set with no keys.
void FreeTulipSet() { FreeAnimationSet(&animTulip, kTulipKeys); }
void FreeFemMorphSet() {
    if (femMorphLoaded == 0) return;
    FreeAnimationSet(&animFemMorph, kHelperKeys);
    --femMorphLoaded;
}
void FreeManMorphSet() {
    if (manMorphLoaded == 0) return;
    FreeAnimationSet(&animManMorph, kHelperKeys);
    --manMorphLoaded;
}
void FreeMoleBattleSet() { FreeAnimationSet(&animMoleBattle, kMoleBattleKeys); }
