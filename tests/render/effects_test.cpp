/*
 * Checks the drawing effects mostly by rendering simple shapes into a 128 x 128 buffer and reading
 * pixels back, while version parsing and smoke motion are checked as plain numbers. The fixture
 * sets a flat orthographic view with lighting, depth test, culling, blending and texturing off, so
 * a pixel's colour follows directly from the shape and effect under test. GL state carries over
 * from one draw to the next, so several tests also check that an effect leaves the state as later
 * draws expect it. The covered-rows test swaps in a perspective view of its own and puts the flat
 * one back in each round.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/model.h"
#include "render/reflect.h"
#include "render/smoke.h"
#include "support/gl_context.h"
#include "support/temp_dir.h"

namespace {

// Polygon offset became part of core GL in 1.1, so that is the lowest version accepted. Text after
// the number is ignored, while a major number without a minor one, text without a number, an empty
// string and null are all refused.
TEST(PolygonOffset, VersionStrings) {
    struct Case {
        const char* version;
        bool ok;
    };
    for (const Case& c : std::vector<Case>{{"1.1.0", true},
                                           {"2.0", true},
                                           {"1.0", false},
                                           {"4.5 (Compatibility Profile) Mesa 22.3.6", true},
                                           {"1", false},
                                           {"", false},
                                           {"OpenGL", false},
                                           {nullptr, false},
                                           {"0.9", false}}) {
        EXPECT_EQ(PolygonOffsetVersionOk(c.version), c.ok) << (c.version ? c.version : "null");
    }
}

TEST(Smoke, StaggeredPhasesGrowAndRestart) {
    SmokePuffsRecord smoke;
    EXPECT_EQ(smoke.puffCount, 0);
    EXPECT_FLOAT_EQ(smoke.driftY, 2.5f);
    const float origin[3] = {1, 2, 3};
    const float drift[3] = {0, 2.5f, 0};
    // A fixed seed makes the random puff velocities the same on each run; the checks still rely
    // only on their ranges.
    std::srand(7);
    smoke.CreatePuffs(origin, drift, 15, 0.4f, 9);
    ASSERT_EQ(smoke.puffs.size(), 15u);
    for (int j = 0; j < 15; ++j) {
        const SmokePuff& p = smoke.puffs[j];
        EXPECT_FLOAT_EQ(p.phase, j / 15.0f);
        EXPECT_TRUE(p.vx <= 0 && p.vx >= -1.5f);
        EXPECT_TRUE(p.vy >= 0 && p.vy <= 1.5f);
        EXPECT_TRUE(p.vz >= 0 && p.vz <= 1.5f);
    }
    // One step adds 0.003 to each phase, and the rest is derived from the phase: size is phase +
    // 0.1, fade is 1 - phase, and the position is the origin plus (velocity + drift) x phase. The
    // last puff goes from 0.9333 to 0.9363, so its size is 1.0363 and its fade 0.0637.
    smoke.UpdatePuffs(0.003f);
    const SmokePuff& last = smoke.puffs[14];
    EXPECT_NEAR(last.phase, 14 / 15.0f + 0.003f, 1e-6);  // about 0.936
    EXPECT_NEAR(last.size, 14 / 15.0f + 0.003f + 0.1f, 1e-6);
    EXPECT_NEAR(last.fade, 1 - (14 / 15.0f + 0.003f), 1e-6);
    EXPECT_NEAR(last.y, 2 + (last.vy + 2.5f) * last.phase, 1e-5);

    // Placed just below the end of the cycle. The phase restarts at exactly 0 rather than keeping
    // the 0.002 left over, and size and position are worked out from the new phase in the same
    // update.
    smoke.puffs[3].phase = 0.999f;
    smoke.UpdatePuffs(0.003f);  // 1.002: back to the origin
    EXPECT_EQ(smoke.puffs[3].phase, 0.0f);
    EXPECT_FLOAT_EQ(smoke.puffs[3].size, 0.1f);
    EXPECT_FLOAT_EQ(smoke.puffs[3].x, 1.0f);
    EXPECT_FLOAT_EQ(smoke.puffs[3].z, 3.0f);
}

class EffectsGL : public GLSuite {
protected:
    void SetUp() override {
        GLSuite::SetUp();
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-2, 2, -2, 2, -5, 5);  // 32 pixels per unit, origin at the centre
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    // With a single texel the whole quad has one colour, so the expected result does not depend on
    // texture coordinates. The texture stays bound on return.
    static GLuint SolidTexture(uint8_t r, uint8_t g, uint8_t b) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        const uint8_t texel[3] = {r, g, b};
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, texel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        return id;
    }
};

TEST_F(EffectsGL, PolygonOffsetCheckUsesTheVersion) {
    // Replaces the version string the check reads, so the missing-feature path can run on a
    // context that has the feature. It must be set back to null, or later checks in this program
    // would still see 1.0.
    SetGLVersionSource([] { return "1.0"; });
    testing::internal::CaptureStdout();
    CheckPolygonOffset();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\nroridevir: Missing polygon offset.\n"
              "           Expect shadow depth aliasing artifacts.\n\n");
    EXPECT_EQ(polygonOffsetMode, 0);
    SetGLVersionSource(nullptr);
    CheckPolygonOffset();  // the real context is 4.5
    EXPECT_EQ(polygonOffsetMode, 2);
    GLfloat factor = 0;
    // Read from GL rather than from the module: the check does not just choose a mode, it also
    // sets the offset itself.
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &factor);
    EXPECT_EQ(factor, -2.0f);
}

TEST_F(EffectsGL, ShadowMultipliesByOneMinusTheTexel) {
    // Makes the texel replace the current colour, so the current colour has no part in the result.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    const GLuint white = SolidTexture(255, 255, 255);
    const GLuint black = SolidTexture(0, 0, 0);
    const GLuint half = SolidTexture(128, 0, 255);
    struct Case {
        GLuint texture;
        int r, g, b;
    };
    // Each channel ends as background x (1 - texel). For the half texture, red is 200 x (1 -
    // 128/255), about 99.6, green is 100 x 1 and blue is 50 x 0. White therefore blackens the
    // ground and black leaves it alone.
    for (const Case& c : std::vector<Case>{{white, 0, 0, 0}, {black, 200, 100, 50}, {half, 99, 100, 0}}) {
        glClearColor(200 / 255.0f, 100 / 255.0f, 50 / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        BeginShadowPass();
        // Without this turn the quad would be seen edge-on and fill no pixels.
        glRotatef(90, 1, 0, 0);  // the ground quad lies in x-z; face the camera
        DrawShadowQuad(c.texture, 0, 0, 0, 1);
        glLoadIdentity();
        EndShadowPass();
        const auto p = Gl().ReadPixel(64, 64);
        EXPECT_NEAR(p.r, c.r, 2) << c.texture;
        EXPECT_NEAR(p.g, c.g, 2) << c.texture;
        EXPECT_NEAR(p.b, c.b, 2) << c.texture;
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        // Depth writes must be on again after the pass: glClear obeys the mask too, so a mask left
        // off would keep old depths into the next frame.
        GLboolean depthWrites = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
        EXPECT_TRUE(depthWrites);
    }
}

TEST_F(EffectsGL, MirrorFlipsAboutTheOffsetPlane) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    // A square from y 0.25 to 0.75; mirrored with offset -1 it spans -1.75..-1.25.
    auto square = [] {
        glBegin(GL_QUADS);
        glVertex3f(-0.25f, 0.25f, 0);
        glVertex3f(0.25f, 0.25f, 0);
        glVertex3f(0.25f, 0.75f, 0);
        glVertex3f(-0.25f, 0.75f, 0);
        glEnd();
    };
    // The offset and flip take y to -1 - y, so the square's centre goes from 0.5 to -1.5, which is
    // 48 pixels below the middle. Nothing is cleared between the two calls, so the dark pixel at
    // +16 shows that neither of them drew the square in its own place.
    DrawMirrored(false, 0, -1, 0, square);
    EXPECT_EQ(Gl().ReadPixel(64, 64 - 48).r, 0);
    DrawMirrored(true, 0, -1, 0, square);
    EXPECT_EQ(Gl().ReadPixel(64, 64 - 48).r, 255);
    EXPECT_EQ(Gl().ReadPixel(64, 64 + 16).r, 0);
    // Mirroring reverses the winding of faces. If front faces were still culled afterwards, later
    // draws with culling on would lose the sides turned to the viewer.
    GLint cull = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &cull);
    EXPECT_EQ(cull, GL_BACK);
}

// A draw moved after another under the returned depth test gives the
// picture of the first order: ties (coplanar parts), nearer and farther
// parts alike, under both tests the game draws with.
TEST_F(EffectsGL, DrawMovedAfterAnotherKeepsThePicture) {
    const auto quad = [](float x0, float x1, float z) {
        glBegin(GL_QUADS);
        glVertex3f(x0, -1, z);
        glVertex3f(x1, -1, z);
        glVertex3f(x1, 1, z);
        glVertex3f(x0, 1, z);
        glEnd();
    };
    // The object: red, at depth 0 across the middle. The other draw: green
    // parts as near (a tie), nearer and farther, each half over the object.
    const auto object = [&] {
        glColor3f(1, 0, 0);
        quad(-1.5f, 1.5f, 0.0f);
    };
    const auto other = [&] {
        glColor3f(0, 1, 0);
        quad(-1.9f, -0.5f, 0.0f);
        quad(-0.5f, 0.5f, 0.5f);
        quad(0.5f, 1.9f, -0.5f);
    };
    glEnable(GL_DEPTH_TEST);
    // The two tests differ only at ties. In the first order the object comes second: under GL_LESS
    // it fails at equal depth and green stays, under GL_LEQUAL it wins and red shows. When the
    // green parts are drawn second instead, they need the opposite tie rule to give the same
    // picture.
    for (GLenum func : {GLenum{GL_LESS}, GLenum{GL_LEQUAL}}) {
        SCOPED_TRACE(func == GL_LESS ? "less" : "less-or-equal");
        glDepthFunc(func);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        other();
        object();
        const std::vector<uint8_t> first = Gl().ReadPixels();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        object();
        // Takes no arguments and works from the depth test in force, so it has to be called before
        // glDepthFunc changes it.
        const MovedDrawDepth d = DepthTestForMovedDraw();
        ASSERT_TRUE(d.valid);
        EXPECT_EQ(d.restore, func);
        glDepthFunc(d.moved);
        other();
        glDepthFunc(d.restore);
        EXPECT_TRUE(first == Gl().ReadPixels());
        // The tie went the way of the first order, which differs by test.
        EXPECT_EQ(Gl().ReadPixel(40, 64).g, func == GL_LESS ? 255 : 0);
    }
    // Here the later draw wins whatever its depth, so depth values cannot tell a moved draw where
    // to stay hidden, and no replacement is offered.
    glDepthFunc(GL_ALWAYS);
    EXPECT_FALSE(DepthTestForMovedDraw().valid);
    glDepthFunc(GL_LESS);
    glDisable(GL_DEPTH_TEST);
}

TEST_F(EffectsGL, CompiledModelAndSmokeDrawWhereExpected) {
    fixtures::TempDir dir;
    dir.Write("m.mtl", "newmtl green\nKd 0 1 0\n");
    const std::string path = dir.Write("m.obj",
                                       "mtllib m.mtl\nv -1 -1 0\nv 0 -1 0\nv 0 0 0\nv -1 0 0\n"
                                       "g sq\nusemtl green\nf 1 2 3 4\n");
    Model* m = ReadModel(path.c_str());
    const GLuint list = CompileModel(m);  // materials only: the flat style
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glCallList(list);
    // Lighting and texturing are off, so the green has to come from a colour set inside the list.
    // Pixel 48 is at -0.5, the middle of the square.
    const auto inside = Gl().ReadPixel(64 - 16, 64 - 16);
    EXPECT_EQ(inside.g, 255);
    EXPECT_EQ(inside.r, 0);
    EXPECT_EQ(Gl().ReadPixel(64 + 16, 64 - 16).g, 0);
    glDeleteLists(list, 1);
    FreeModel(m);

    glClear(GL_COLOR_BUFFER_BIT);
    // The list's green is still the current colour after glCallList; the puff is looked for in the
    // red channel.
    glColor3f(1, 1, 1);
    SmokePuffsRecord smoke;
    const float origin[3] = {1, 1, 0};
    const float noDrift[3] = {0, 0, 0};
    smoke.CreatePuffs(origin, noDrift, 1, 0.4f, 0);
    // A step of 0 does not move the phase but still fills in the position and size that DrawPuffs
    // needs.
    smoke.UpdatePuffs(0.0f);  // phase 0: at the origin, size 0.1
    smoke.DrawPuffs();
    EXPECT_EQ(Gl().ReadPixel(64 + 32, 64 + 32).r, 255);
    EXPECT_EQ(Gl().ReadPixel(64 + 32 + 6, 64 + 32).r, 0);  // 0.1 units = 3.2 pixels
}

}  // namespace

// The rows named as covered by a flat ground are rows the rasteriser really
// fills with it from side to side (the backdrop is left out there), and few
// of the filled rows are missed. The ground and camera are the whack
// scene's: a 9.2 x 10.6 floor, the play camera at various spots and turns.
TEST_F(EffectsGL, CoveredRowsAreRowsTheGroundFillsFromSideToSide) {
    struct Case {
        const char* name;
        float pitch, yaw, x, z;
        float drop;    // the ground lies this much further below the eye
        bool covered;  // some rows are filled from side to side
    };
    // The uncovered cases fail for different reasons. Looking up, the ground is out of sight. From
    // 30 higher it lies about 32 units away, where the view is about 27 wide and a 9.2 wide floor
    // cannot reach both sides.
    const std::vector<Case> cases = {
        {"looking ahead", 20, 0, 0, 0, 0, true},
        {"turned a little", 20, 30, 1.5f, 1.0f, 0, true},
        {"turned towards a corner", 35, 135, 0, 0, 0, true},
        {"behind the near edge (rows below the ground stay free)", 20, 0, 0, -6.0f, 0, true},
        {"looking up at the sky", -40, 0, 0, 0, 0, false},
        {"high above a ground narrower than the view", 89, 0, 0, 1, 30, false},
    };
    constexpr int kSize = 128;
    const float kGround[5] = {-4.6f, 4.6f, -0.41f, -6.2f, 4.4f};  // x0, x1, y, z0, z1
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Half the height of the near plane at distance 0.1 for a 45 degree field of view.
        const double t = 0.1 * std::tan(22.5 * 3.14159265358979 / 180.0);
        glFrustum(-t, t, -t, t, 0.1, 100.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // The same order as the play camera: eye offset first, then pitch, yaw and the world's
        // shift. GL applies the last one to the points first.
        glTranslatef(0.0f, -1.2f, -1.8f);
        glRotatef(c.pitch, 1, 0, 0);
        glRotatef(c.yaw, 0, 1, 0);
        glTranslatef(c.x, -c.drop, c.z);
        glColor3f(1, 1, 1);
        glBegin(GL_QUADS);
        glVertex3f(kGround[0], kGround[2], kGround[4]);
        glVertex3f(kGround[1], kGround[2], kGround[4]);
        glVertex3f(kGround[1], kGround[2], kGround[3]);
        glVertex3f(kGround[0], kGround[2], kGround[3]);
        glEnd();
        float mv[16];
        double proj[16];
        int vp[4];
        glGetFloatv(GL_MODELVIEW_MATRIX, mv);
        glGetDoublev(GL_PROJECTION_MATRIX, proj);
        glGetIntegerv(GL_VIEWPORT, vp);
        const RowBand band =
            CoveredRows(mv, proj, vp, kGround[0], kGround[1], kGround[2], kGround[3], kGround[4], 2.0f);
        const std::vector<uint8_t> rgba = Gl().ReadPixels();
        std::vector<bool> full(kSize);
        int fullRows = 0;
        // Only the ground is white on a black background, so a row counts as filled when the red
        // byte of all 128 pixels is 255. Row 0 is the bottom one, as in the viewport.
        for (int r = 0; r < kSize; ++r) {
            bool all = true;
            for (int x = 0; x < kSize; ++x) all = all && rgba[(static_cast<size_t>(r) * kSize + x) * 4] == 255;
            full[static_cast<size_t>(r)] = all;
            fullRows += all ? 1 : 0;
        }
        // The flat view goes back before the checks, since those can leave this round early
        // through continue or a failed ASSERT.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-2, 2, -2, 2, -5, 5);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        if (!c.covered) {
            EXPECT_TRUE(band.Empty()) << band.first << ".." << band.last;
            continue;
        }
        ASSERT_FALSE(band.Empty()) << fullRows << " rows filled";
        // This direction is strict: with the backdrop left out, a named row that is not filled
        // would show as a gap. Missing a few filled rows only costs some drawing.
        for (int r = band.first; r <= band.last; ++r) EXPECT_TRUE(full[static_cast<size_t>(r)]) << "row " << r;
        // The margin costs at most a few rows at each end.
        EXPECT_GE(band.last - band.first + 1, fullRows - 6) << band.first << ".." << band.last;
        // With z at -6 the near edge lies at 4.4 - 6 = -1.6, in front of the camera, and projects
        // to about row 17. The rows below it show no ground, so the band must not start at 0.
        if (c.z < -3.0f) {
            EXPECT_GT(band.first, 0);
        }
    }
}
