// Mirrored reflections and blob shadows, and the start-up polygon-offset check.
#pragma once

#include <cstdint>

#include "assets/textures.h"

// 2 when the GL supports polygon offset, else 0.
extern int32_t polygonOffsetMode;

// True when a version string "major.minor..." is 1.1 or later.
bool PolygonOffsetVersionOk(const char* version);
bool SupportsPolygonOffset();
void CheckPolygonOffset();
// Test seam: replaces the GL_VERSION string (null restores GL's own).
using GLVersionSource = const char* (*)();
void SetGLVersionSource(GLVersionSource source);

// Mirrored drawing: between the two calls draw the object once more; it
// appears mirrored in the plane y = offsetY / 2 of its local frame.
void BeginMirror(float offsetX, float offsetY, float offsetZ);
void EndMirror();
// Opaque draws in another order, the same picture: a draw moved after
// another one ends every pixel as before when its depth test is the one it
// had with the tie rule turned round (less <-> less-or-equal): it then wins
// exactly the pixels it won when drawn first (nearer, or as near under
// "less"). Used to draw what hides first and what it hides after it, so
// the hidden pixels fail the depth test instead of being filled and painted
// over. `valid` is false under any other depth test (keep the order then);
// `restore` is the current test.
struct MovedDrawDepth {
    bool valid = false;
    uint32_t moved = 0;
    uint32_t restore = 0;
};
MovedDrawDepth DepthTestForMovedDraw();
void SetDepthTest(uint32_t func);
// An object and its mirrored copy, the copy after the object (so the
// object's own pixels hide it) when `copyAfter` and the current depth test
// allow the same picture that way; else the copy first.
template <typename Object, typename Copy>
void DrawWithMirroredCopy(bool copyAfter, Object object, Copy copy) {
    const MovedDrawDepth depth = copyAfter ? DepthTestForMovedDraw() : MovedDrawDepth{};
    if (!depth.valid) {
        copy();
        object();
        return;
    }
    object();
    SetDepthTest(depth.moved);
    copy();
    SetDepthTest(depth.restore);
}
// Draws `draw` mirrored when the reflection option is on.
template <typename Draw>
void DrawMirrored(bool reflectionOn, float ox, float oy, float oz, Draw draw) {
    if (!reflectionOn) return;
    BeginMirror(ox, oy, oz);
    draw();
    EndMirror();
}

// Blob shadow pass: the frame buffer is multiplied by one minus the
// texture colour of every quad drawn between the two calls.
void BeginShadowPass();
void EndShadowPass();
// One ground quad of half size `half` at (x, y, z) in the x-z plane.
void DrawShadowQuad(TextureId texture, float x, float y, float z, float half);
// The additive light spot drawn inside the shadow pass.
void DrawLightSpot(TextureId texture, float x, float y, float z, float half);

// Window rows first..last (bottom-up, as glScissor counts them).
struct RowBand {
    int first = 0;
    int last = -1;
    bool Empty() const { return last < first; }
};
// The rows of the viewport in which every pixel lies inside the picture of
// the horizontal rectangle x0..x1, z0..z1 at height y of the frame
// `modelview` puts on screen, `margin` pixels inside its edges; empty when
// the rectangle crosses no row from side to side. The reflecting ground,
// drawn without the depth test, paints these rows whatever was there.
RowBand CoveredRows(const float modelview[16], const double projection[16], const int viewport[4], float x0, float x1,
                    float y, float z0, float z1, float margin);
