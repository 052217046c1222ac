#include "render/reflect.h"

#include <GL/gl.h>

#include <cstdio>

int32_t polygonOffsetMode = 0;

namespace {
GLVersionSource gVersionSource = nullptr;

void GroundQuad(float x, float y, float z, float half) {
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(x - half, y, z + half);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(x + half, y, z + half);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(x + half, y, z - half);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(x - half, y, z - half);
    glEnd();
}
}  // namespace

void SetGLVersionSource(GLVersionSource source) { gVersionSource = source; }

bool PolygonOffsetVersionOk(const char* version) {
    if (version == nullptr) return false;
    int major = 0, minor = 0;
    if (std::sscanf(version, "%d.%d", &major, &minor) != 2) return false;
    return major > 1 || (major == 1 && minor >= 1);
}

bool SupportsPolygonOffset() {
    const char* version =
        gVersionSource != nullptr ? gVersionSource() : reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return PolygonOffsetVersionOk(version);
}

void CheckPolygonOffset() {
    if (SupportsPolygonOffset()) {
        polygonOffsetMode = 2;
        glPolygonOffset(-2.0f, -9.0f);
    } else {
        polygonOffsetMode = 0;
        std::printf("\nroridevir: Missing polygon offset.\n");
        std::printf("           Expect shadow depth aliasing artifacts.\n\n");
        std::fflush(stdout);
    }
}

void BeginMirror(float offsetX, float offsetY, float offsetZ) {
    // Mirroring flips the winding of every triangle.
    glCullFace(GL_FRONT);
    glPushMatrix();
    glTranslatef(offsetX, offsetY, offsetZ);
    glScalef(1.0f, -1.0f, 1.0f);
}

void EndMirror() {
    glPopMatrix();
    glCullFace(GL_BACK);
}

void BeginShadowPass() {
    glEnable(GL_TEXTURE_2D);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
    glPolygonOffset(-1.0f, -1.0f);
    glEnable(GL_POLYGON_OFFSET_FILL);
}

void EndShadowPass() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void DrawShadowQuad(TextureId texture, float x, float y, float z, float half) {
    glBindTexture(GL_TEXTURE_2D, texture);
    GroundQuad(x, y, z, half);
}

void DrawLightSpot(TextureId texture, float x, float y, float z, float half) {
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, texture);
    GroundQuad(x, y, z, half);
    glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
}
