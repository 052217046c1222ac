// Text models (".obj" and the ".3tt" keyframe dialect) with their material
// libraries, and the ways of drawing or compiling them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/textures.h"
#include "core/geometry.h"

struct ModelMaterial {
    std::string name;
    std::array<float, 4> diffuse{0.8f, 0.8f, 0.8f, 1.0f};
    std::array<float, 4> ambient{0.2f, 0.2f, 0.2f, 1.0f};
    std::array<float, 4> specular{0.0f, 0.0f, 0.0f, 1.0f};
    float shininess = 65.0f;
};

struct ModelTriangle {
    int32_t vertex[3] = {0, 0, 0};
    int32_t normal[3] = {0, 0, 0};
    int32_t texcoord[3] = {0, 0, 0};
};

struct ModelQuad {
    int32_t vertex[4] = {0, 0, 0, 0};
    int32_t normal[4] = {0, 0, 0, 0};
    int32_t texcoord[4] = {0, 0, 0, 0};
};

struct ModelGroup {
    std::string name;
    uint32_t triangleCount = 0;
    std::vector<uint32_t> triangles;  // indices into Model::triangles
    uint32_t quadCount = 0;
    std::vector<uint32_t> quads;     // indices into Model::quads
    std::vector<int32_t> moveFlags;  // keyframe models only: one per triangle of key 0's group
    uint32_t material = 0;
    TextureId texture = 0;
    uint32_t displayList = 0;
    ModelGroup* next = nullptr;  // toward the groups created earlier
};

struct ModelBox {
    float minX = 0, minY = 0, minZ = 0;
    float maxX = 0, maxY = 0, maxZ = 0;
    float radius = 0;
    float centreX = 0, centreY = 0, centreZ = 0;
};

struct Model {
    std::string pathName;
    std::string materialLibrary;  // empty when the file names none
    uint32_t vertexCount = 0;
    std::vector<float> vertices;  // 3 per entry, vertexCount + 1 entries; entry 0 zero
    uint32_t normalCount = 0;
    std::vector<float> normals;  // 3 per entry, normalCount + 1 entries; entry 0 zero
    uint32_t texcoordCount = 0;
    std::vector<float> texcoords;  // 2 per entry, texcoordCount + 1 entries; entry 0 zero
    uint32_t triangleCount = 0;
    std::vector<ModelTriangle> triangles;
    uint32_t quadCount = 0;
    std::vector<ModelQuad> quads;
    uint32_t materialCount = 0;
    std::vector<ModelMaterial> materials;  // entry 0 is "default"
    uint32_t groupCount = 0;
    ModelGroup* groups = nullptr;  // head: the most recently created group
    ModelBox bounds;
    ModelBounds sphere;  // centre and radius of `bounds`, for the view tests
    float positionX = 0, positionY = 0, positionZ = 0;
    bool hasFaces = false;  // false for the vertex-only keyframes

    // Owner of the group records; `groups` links them newest first.
    std::vector<std::unique_ptr<ModelGroup>> groupStore;
};

// Readers: a new model, or the program ends (status 1) with the reader's
// message and the file's path and the reason in the log and a message box.
Model* ReadModel(const char* path);             // ".obj" with faces
Model* ReadKeyframeModel(const char* path);     // ".3tt" with faces
Model* ReadModelVertices(const char* path);     // ".obj" vertices only
Model* ReadKeyframeVertices(const char* path);  // ".3tt" vertices only

// Longest word and rest of a line the readers keep; longer ones are cut.
constexpr size_t kMaxModelWord = 127;

// The readers' decoding half, from text in memory: what the file readers do
// with a file's bytes, but a failure is returned instead of ending the
// program. `pathName` is what the model records (and where a material
// library is looked for); `materials` reads the library an "mtllib" line
// names into the model, or fails with an errno value.
enum class ModelDialect { Obj, Keyframe };
struct ModelReadFailure {
    std::string path;     // the file at fault
    std::string reason;   // why, in a few words
    std::string message;  // the reader's own message line
    bool onStandardOutput = false;
};
using MaterialSource = std::function<bool(const std::string& path, Model* model, int& error)>;
// A new model, or null with `failure` filled.
Model* DecodeModel(std::string_view text, const std::string& pathName, ModelDialect dialect, bool withFaces,
                   const MaterialSource& materials, ModelReadFailure& failure);
void DecodeMaterialLibrary(Model* model, std::string_view text);

void ReadMaterialLibrary(Model* model, const char* libraryName);
ModelGroup* FindGroup(Model* model, const char* name);
ModelGroup* AddGroup(Model* model, const char* name);
uint32_t FindMaterial(Model* model, const char* name);
void ComputeModelBounds(Model* model);
void FreeModel(Model* model);
void SetModelPosition(Model* model, float x, float y, float z);
// ids[k] goes to the k-th created group ("default" first); an index below
// 0 (fewer ids than groups) gives texture 0.
int AssignGroupTextures(Model* model, const TextureId* ids, int count);

// Drawing styles.
void DrawModelTextured(const Model* model);
void DrawModelHighlighted(const Model* model, const char* groupName, float alpha);
void DrawModelGeometry(const Model* model);
void DrawModelMaterials(const Model* model);
void DrawModelFlat(const Model* model);
void DrawModelBare(const Model* model);
void DrawModelGroupLists(const Model* model);
void DrawModelShiny(TextureId colourTexture, TextureId environmentTexture, const Model* model);
void BeginSphereMap();
void EndSphereMap();
// glMaterial of one of the model's materials (index checked) and its
// diffuse colour as the current colour.
void ApplyModelMaterial(const Model* model, uint32_t material);

// Compilers: each returns a new display-list name.
uint32_t CompileModel(const Model* model);
uint32_t CompileModelUntextured(const Model* model);
uint32_t CompileModelGlowing(const Model* model);
void CompileGroupLists(Model* model);
uint32_t CompileShinyModel(TextureId colourTexture, TextureId environmentTexture, const Model* model);
uint32_t CompileGlowQuad();
