/*
 * Draws models with immediate-mode OpenGL and records the same drawing into display lists. The
 * plain styles go through DrawGroups, which walks the model's linked groups, sets material or
 * texture as asked, and leaves the faces to EmitGroupFaces and EmitCorner. The model compilers run
 * that code between glNewList and glEndList, so a list holds the vertices, materials and texture
 * ids as they were at that moment; a later change to the Model shows only after compiling again. A
 * GL context has to be current for all of it.
 */
#include <GL/gl.h>

#include "assets/model.h"

namespace {

// Which optional attributes a corner sends; the position is always sent.
struct CornerStyle {
    bool normal;
    bool texcoord;
};

// Indices are used unchecked. Entry 0 of each array is a zero entry, so a corner that keeps the
// default index 0 still reads valid memory.
void EmitCorner(const Model* m, int32_t v, int32_t n, int32_t t, CornerStyle style) {
    if (style.normal) glNormal3fv(&m->normals[static_cast<size_t>(n) * 3]);
    if (style.texcoord) glTexCoord2fv(&m->texcoords[static_cast<size_t>(t) * 2]);
    // glVertex must come last: it takes the current normal and texture coordinate with it, so
    // anything set afterwards would belong to the next corner.
    glVertex3fv(&m->vertices[static_cast<size_t>(v) * 3]);
}

void EmitGroupFaces(const Model* m, const ModelGroup* g, CornerStyle style) {
    // Vertex-only keyframes have no faces to look up.
    if (!m->hasFaces) return;
    glBegin(GL_TRIANGLES);
    for (uint32_t i = 0; i < g->triangleCount; ++i) {
        const ModelTriangle& tri = m->triangles[g->triangles[i]];
        for (int k = 0; k < 3; ++k) {
            EmitCorner(m, tri.vertex[k], tri.normal[k], tri.texcoord[k], style);
        }
    }
    glEnd();
    // The primitive type is fixed by glBegin, so quads need a batch of their own. An empty batch
    // draws nothing.
    glBegin(GL_QUADS);
    for (uint32_t i = 0; i < g->quadCount; ++i) {
        const ModelQuad& q = m->quads[g->quads[i]];
        for (int k = 0; k < 4; ++k) EmitCorner(m, q.vertex[k], q.normal[k], q.texcoord[k], style);
    }
    glEnd();
}

enum class GroupSetup { None, Material, Texture, MaterialTexture };

// State is set before EmitGroupFaces because neither glBindTexture nor another glBegin is allowed
// inside a glBegin/glEnd pair. Groups come out newest first, the reverse of their creation order.
void DrawGroups(const Model* m, GroupSetup setup, CornerStyle style) {
    if (m == nullptr) return;
    for (const ModelGroup* g = m->groups; g != nullptr; g = g->next) {
        if (setup == GroupSetup::Material || setup == GroupSetup::MaterialTexture) {
            ApplyModelMaterial(m, g->material);
        }
        if (setup == GroupSetup::Texture || setup == GroupSetup::MaterialTexture) {
            glBindTexture(GL_TEXTURE_2D, g->texture);
        }
        EmitGroupFaces(m, g, style);
    }
}

constexpr CornerStyle kFull{true, true};
constexpr CornerStyle kNormals{true, false};
constexpr CornerStyle kVertices{false, false};

}  // namespace

void ApplyModelMaterial(const Model* model, uint32_t material) {
    if (model == nullptr || model->materials.empty()) return;
    // An index past the end falls back to entry 0, the "default" material: with 3 materials, index
    // 5 uses entry 0.
    const ModelMaterial& mat = model->materials[material < model->materials.size() ? material : 0];
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, mat.ambient.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, mat.diffuse.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, mat.specular.data());
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, mat.shininess);
    // With lighting off GL ignores the material, so the current colour carries the diffuse colour
    // there. CompileModelGlowing also depends on this call.
    glColor4fv(mat.diffuse.data());
}

void DrawModelTextured(const Model* model) { DrawGroups(model, GroupSetup::MaterialTexture, kFull); }
// Binds no texture and sets no material, so whatever the caller bound covers the whole model. The
// shiny passes rely on that.
void DrawModelGeometry(const Model* model) { DrawGroups(model, GroupSetup::None, kFull); }
void DrawModelMaterials(const Model* model) { DrawGroups(model, GroupSetup::Material, kNormals); }
void DrawModelFlat(const Model* model) { DrawGroups(model, GroupSetup::Material, kVertices); }
void DrawModelBare(const Model* model) { DrawGroups(model, GroupSetup::None, kVertices); }

// Groups are matched by exact name, so several groups of one name are all highlighted, and a null
// name highlights none. Materials are not applied here.
void DrawModelHighlighted(const Model* model, const char* groupName, float alpha) {
    if (model == nullptr) return;
    for (const ModelGroup* g = model->groups; g != nullptr; g = g->next) {
        glBindTexture(GL_TEXTURE_2D, g->texture);
        const bool highlighted = groupName != nullptr && g->name == groupName;
        if (highlighted) {
            glPushAttrib(GL_ENABLE_BIT);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glColor4f(0.7f, 0.0f, 0.0f, alpha);
            glDisable(GL_LIGHTING);
        }
        EmitGroupFaces(model, g, kFull);
        if (highlighted) glPopAttrib();
    }
}

void DrawModelGroupLists(const Model* model) {
    if (model == nullptr) return;
    for (const ModelGroup* g = model->groups; g != nullptr; g = g->next) {
        // The group lists hold faces only, so the texture is bound at draw time and a new group
        // texture needs no recompiling.
        glBindTexture(GL_TEXTURE_2D, g->texture);
        glCallList(g->displayList);
    }
}

// Turns on generated S and T coordinates, which then replace the ones the corners send. The
// generation mode is not chosen here; the one already set in GL applies. Each call needs its
// EndSphereMap, which pops the attributes pushed here.
void BeginSphereMap() {
    glPushAttrib(GL_ENABLE_BIT);
    // A second pass over the same geometry lands at equal depth, which GL_LESS would reject.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
}

void EndSphereMap() {
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glPopAttrib();
}

void DrawModelShiny(TextureId colourTexture, TextureId environmentTexture, const Model* model) {
    // The texture-coordinate generation belongs to the caller's
    // BeginSphereMap/EndSphereMap bracket, which may hold several models:
    // switching it off here would leave the next one without its chrome.
    // The second pass's additive blending is undone here, or every later
    // model of the bracket would be added onto what lies behind it.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
    glBindTexture(GL_TEXTURE_2D, environmentTexture);
    glEnable(GL_TEXTURE_2D);
    DrawModelGeometry(model);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, colourTexture);
    DrawModelGeometry(model);
    glPopAttrib();
}

namespace {
// "With materials" means a material library was read.
bool HasMaterials(const Model* m) { return m->materialCount > 0; }
}  // namespace

uint32_t CompileModel(const Model* model) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    if (model != nullptr) {
        // The richest style the data supports is chosen. Group textures count only when materials,
        // normals and texture coordinates are all present; a model without materials is drawn bare
        // even if it has the others.
        if (HasMaterials(model) && model->normalCount > 0 && model->texcoordCount > 0) {
            DrawModelTextured(model);
        } else if (HasMaterials(model) && model->normalCount > 0) {
            DrawModelMaterials(model);
        } else if (HasMaterials(model)) {
            DrawModelFlat(model);
        } else {
            DrawModelBare(model);
        }
    }
    // A null model still yields a valid, empty list.
    glEndList();
    return list;
}

uint32_t CompileModelUntextured(const Model* model) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    if (model != nullptr) {
        if (!HasMaterials(model)) {
            DrawModelBare(model);
        } else if (model->normalCount > 0) {
            DrawModelMaterials(model);
        } else {
            DrawModelFlat(model);
        }
    }
    glEndList();
    return list;
}

uint32_t CompileModelGlowing(const Model* model) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glEnable(GL_COLOR_MATERIAL);
    // From here the front emission follows the current colour. DrawModelMaterials sets that colour
    // to each group's diffuse through ApplyModelMaterial, so a group with diffuse 0.8 glows at
    // 0.8; the white below holds only until then.
    glColorMaterial(GL_FRONT, GL_EMISSION);
    glColor3f(1.0f, 1.0f, 1.0f);
    DrawModelMaterials(model);
    glColorMaterial(GL_FRONT, GL_EMISSION);
    // Black sets the emission back to zero while it still follows the colour; otherwise models
    // drawn later would keep glowing.
    glColor3f(0.0f, 0.0f, 0.0f);
    glDisable(GL_COLOR_MATERIAL);
    glEndList();
    return list;
}

void CompileGroupLists(Model* model) {
    if (model == nullptr) return;
    for (ModelGroup* g = model->groups; g != nullptr; g = g->next) {
        // Frees the list of an earlier compile before its name is overwritten.
        if (g->displayList != 0) glDeleteLists(g->displayList, 1);
        g->displayList = glGenLists(1);
        glNewList(g->displayList, GL_COMPILE);
        EmitGroupFaces(model, g, kFull);
        glEndList();
    }
}

// Carries its own coordinate generation, so the list can be called outside a BeginSphereMap
// bracket, unlike DrawModelShiny.
uint32_t CompileShinyModel(TextureId colourTexture, TextureId environmentTexture, const Model* model) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glPushAttrib(GL_ENABLE_BIT);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glBindTexture(GL_TEXTURE_2D, environmentTexture);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    DrawModelGeometry(model);
    // The colour pass needs the model's own texture coordinates, so generation ends between the
    // two passes.
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, colourTexture);
    DrawModelGeometry(model);
    glPopAttrib();
    glEndList();
    return list;
}

// A 2 by 2 quad centred on the origin that shows a whole texture. The list binds none, so the
// caller's bound texture is used.
uint32_t CompileGlowQuad() {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glDisable(GL_DEPTH_TEST);
    // Adds the source colour scaled by its alpha: at alpha 0.5, half the colour is added to what
    // is behind.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_BLEND);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-1.0f, -1.0f, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(1.0f, -1.0f, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(1.0f, 1.0f, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-1.0f, 1.0f, 0.0f);
    glEnd();
    // Blending ends off and the depth test on, whatever they were before the call.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEndList();
    return list;
}
