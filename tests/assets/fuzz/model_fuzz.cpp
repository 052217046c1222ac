// Fuzz entry for the text model and material readers, from memory: the
// first byte picks the dialect and whether faces are read; the rest is the
// file, which also serves as the material library any "mtllib" line names.
#include <cstdint>
#include <string>
#include <string_view>

#include "assets/model.h"
#include "core/log.h"

namespace {
// Every face corner must index inside the arrays the drawing code reads.
void CheckIndices(const Model& m) {
    auto inside = [&](int32_t v, int32_t n, int32_t t) {
        return v >= 0 && n >= 0 && t >= 0 && static_cast<uint32_t>(v) <= m.vertexCount &&
               static_cast<uint32_t>(n) <= m.normalCount && static_cast<uint32_t>(t) <= m.texcoordCount;
    };
    if (m.vertices.size() != (static_cast<size_t>(m.vertexCount) + 1) * 3) __builtin_trap();
    if (!m.hasFaces) {
        // Vertex-only readers keep the counts but no faces.
        if (!m.triangles.empty() || !m.quads.empty()) __builtin_trap();
        return;
    }
    if (m.triangles.size() != static_cast<size_t>(m.triangleCount) + 1 || m.quads.size() < m.quadCount) {
        __builtin_trap();
    }
    for (uint32_t i = 0; i < m.triangleCount; ++i) {
        const ModelTriangle& t = m.triangles[i];
        for (int k = 0; k < 3; ++k)
            if (!inside(t.vertex[k], t.normal[k], t.texcoord[k])) __builtin_trap();
    }
    for (uint32_t i = 0; i < m.quadCount; ++i) {
        const ModelQuad& q = m.quads[i];
        for (int k = 0; k < 4; ++k)
            if (!inside(q.vertex[k], q.normal[k], q.texcoord[k])) __builtin_trap();
    }
    for (const ModelGroup* g = m.groups; g != nullptr; g = g->next) {
        if (g->material >= m.materials.size()) __builtin_trap();
        for (uint32_t i = 0; i < g->triangleCount; ++i)
            if (g->triangles[i] >= m.triangleCount) __builtin_trap();
        for (uint32_t i = 0; i < g->quadCount; ++i)
            if (g->quads[i] >= m.quadCount) __builtin_trap();
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetDebugOutputEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t mode = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const ModelDialect dialect = (mode & 1) != 0 ? ModelDialect::Keyframe : ModelDialect::Obj;
    const bool withFaces = (mode & 2) == 0;
    // Every "mtllib" line reads its library again; here only the first
    // does, or a file of short "m" lines would cost its length squared.
    bool libraryRead = false;
    const MaterialSource sameText = [text, &libraryRead](const std::string&, Model* model, int&) {
        if (!libraryRead) {
            libraryRead = true;
            DecodeMaterialLibrary(model, text);
        }
        return true;
    };
    ModelReadFailure failure;
    Model* m = DecodeModel(text, "data/m.obj", dialect, withFaces, sameText, failure);
    if (m == nullptr) {
        if (failure.path.empty() || failure.reason.empty() || failure.message.empty()) __builtin_trap();
        return 0;
    }
    CheckIndices(*m);
    const TextureId ids[3] = {1, 2, 3};
    AssignGroupTextures(m, ids, static_cast<int>((mode >> 2) % 4));
    FreeModel(m);
    return 0;
}
