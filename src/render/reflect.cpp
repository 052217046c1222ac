/*
 * Flips objects for mirror images, blends shadows and light spots onto the ground, and finds which
 * screen rows a ground rectangle fills. The mirror and shadow calls are Begin/End pairs over
 * shared GL state; apart from the popped matrix, each End sets fixed values, not the ones found on
 * entry. CoveredRows makes no GL calls: it projects the rectangle, clips it at the near and far
 * planes, and intersects its spans at both viewport sides.
 */
#include "render/reflect.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

int32_t polygonOffsetMode = 0;

namespace {
GLVersionSource gVersionSource = nullptr;

// The corners run counterclockwise seen from above, so under GL's default winding the quad faces
// up.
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

// "1.1.0" passes and "1.0" fails; a string that does not start with two dotted numbers counts as
// unsupported.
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
        // Negative values pull fragments towards the viewer. This sets the amounts without
        // enabling the offset, and BeginShadowPass later replaces them.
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
    // Issued before the scale, the move acts after it on a vertex: y becomes offsetY - y. With
    // offsetY = -0.82, a point at 0.2 lands at -1.02.
    glTranslatef(offsetX, offsetY, offsetZ);
    glScalef(1.0f, -1.0f, 1.0f);
}

void EndMirror() {
    glPopMatrix();
    glCullFace(GL_BACK);
}

MovedDrawDepth DepthTestForMovedDraw() {
    GLint current = GL_LESS;
    glGetIntegerv(GL_DEPTH_FUNC, &current);
    MovedDrawDepth d;
    d.restore = static_cast<uint32_t>(current);
    if (current == GL_LESS || current == GL_LEQUAL) {
        d.valid = true;
        d.moved = current == GL_LESS ? GL_LEQUAL : GL_LESS;
    }
    return d;
}

void SetDepthTest(uint32_t func) { glDepthFunc(func); }

// With depth writes off, overlapping quads do not reject one another and their darkening
// multiplies: a source colour of 0.25 turns ground of 0.8 into 0.6.
void BeginShadowPass() {
    glEnable(GL_TEXTURE_2D);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
    glPolygonOffset(-1.0f, -1.0f);
    glEnable(GL_POLYGON_OFFSET_FILL);
}

// Depth writes must come back on, since glClear obeys the depth mask too. Texturing and the blend
// function stay as the pass left them.
void EndShadowPass() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void DrawShadowQuad(TextureId texture, float x, float y, float z, float half) {
    glBindTexture(GL_TEXTURE_2D, texture);
    GroundQuad(x, y, z, half);
}

// The shadow blend is put back at the end so that later quads in the pass darken again.
void DrawLightSpot(TextureId texture, float x, float y, float z, float half) {
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, texture);
    GroundQuad(x, y, z, half);
    glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
}

namespace {
struct ClipPoint {
    double x, y, z, w;
};

// Keeps the part of a convex polygon where a*x + b*z + c*w >= 0 (a clip-space plane).
int ClipPolygon(const ClipPoint* in, int n, ClipPoint* out, double a, double c) {
    // The test weighs z by `a` and w by `c`: (1, 1) keeps z >= -w, (-1, 1) keeps z <= w. Each cut
    // adds at most one corner to a convex polygon, so 4 become at most 6.
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const ClipPoint& p = in[i];
        const ClipPoint& q = in[(i + 1) % n];
        const double dp = a * p.z + c * p.w;
        const double dq = a * q.z + c * q.w;
        if (dp >= 0.0) out[m++] = p;
        if ((dp >= 0.0) != (dq >= 0.0)) {
            // dp and dq lie on different sides, so the divisor is not zero; 1 and -3 give t =
            // 0.25.
            const double t = dp / (dp - dq);
            out[m++] = {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), p.z + t * (q.z - p.z), p.w + t * (q.w - p.w)};
        }
    }
    return m;
}

// The lowest and highest y at which the vertical line x crosses a convex
// window polygon; false when it misses it.
bool SpanAt(const double (*pts)[2], int n, double x, double& lo, double& hi) {
    bool any = false;
    for (int i = 0; i < n; ++i) {
        const double* p = pts[i];
        const double* q = pts[(i + 1) % n];
        if ((p[0] < x && q[0] < x) || (p[0] > x && q[0] > x)) continue;
        double y0, y1;
        // A vertical edge adds its whole extent; the slope formula would divide by zero.
        if (p[0] == q[0]) {
            y0 = std::min(p[1], q[1]);
            y1 = std::max(p[1], q[1]);
        } else {
            y0 = y1 = p[1] + (x - p[0]) / (q[0] - p[0]) * (q[1] - p[1]);
        }
        lo = any ? std::min(lo, y0) : y0;
        hi = any ? std::max(hi, y1) : y1;
        any = true;
    }
    return any;
}
}  // namespace

RowBand CoveredRows(const float modelview[16], const double projection[16], const int viewport[4], float x0, float x1,
                    float y, float z0, float z1, float margin) {
    const float corners[4][2] = {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
    ClipPoint poly[4];
    for (int i = 0; i < 4; ++i) {
        const double v[4] = {corners[i][0], y, corners[i][1], 1.0};
        double e[4];
        for (int r = 0; r < 4; ++r)
            e[r] = modelview[r] * v[0] + modelview[4 + r] * v[1] + modelview[8 + r] * v[2] + modelview[12 + r] * v[3];
        double c[4];
        for (int r = 0; r < 4; ++r)
            c[r] =
                projection[r] * e[0] + projection[4 + r] * e[1] + projection[8 + r] * e[2] + projection[12 + r] * e[3];
        poly[i] = {c[0], c[1], c[2], c[3]};
    }
    // What lies before the near plane or beyond the far plane is not drawn.
    ClipPoint nearCut[8], farCut[12];
    const int n1 = ClipPolygon(poly, 4, nearCut, 1.0, 1.0);
    const int n2 = ClipPolygon(nearCut, n1, farCut, -1.0, 1.0);
    if (n2 < 3) return {};
    double win[12][2];
    for (int i = 0; i < n2; ++i) {
        if (farCut[i].w <= 0.0) return {};
        win[i][0] = viewport[0] + (farCut[i].x / farCut[i].w + 1.0) * 0.5 * viewport[2];
        win[i][1] = viewport[1] + (farCut[i].y / farCut[i].w + 1.0) * 0.5 * viewport[3];
    }
    // A convex polygon holds a whole row when it holds both of its ends;
    // the ends are taken `margin` outside the viewport.
    double loL, hiL, loR, hiR;
    if (!SpanAt(win, n2, viewport[0] - margin, loL, hiL)) return {};
    if (!SpanAt(win, n2, viewport[0] + viewport[2] + margin, loR, hiR)) return {};
    // The higher low end and the lower high end bound the rows held at both sides. Lows of 10 and
    // 14 with margin 2 give lo = 16, so the first row is 16 (centre 16.5); highs of 100 and 90
    // give hi = 88 and last row 87.
    const double lo = std::max(loL, loR) + margin;
    const double hi = std::min(hiL, hiR) - margin;
    // Row r is covered when its pixel centres (y = r + 0.5) lie in lo..hi.
    RowBand band;
    band.first = std::max(viewport[1], static_cast<int>(std::ceil(lo - 0.5)));
    band.last = std::min(viewport[1] + viewport[3] - 1, static_cast<int>(std::floor(hi - 0.5)));
    return band.Empty() ? RowBand{} : band;
}
