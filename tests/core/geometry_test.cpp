/*
 * Checks the matrix, visibility, random direction and inverse square root helpers against numbers
 * worked out by hand. Matrices are 16 floats in column-major order with the translation in
 * elements 12 to 14, and the camera looks along negative z. The visibility tests place a bounding
 * sphere with such a matrix and compare it with a default ViewVolume. BuildInvSqrtTable is called
 * before the inverse square root checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "core/geometry.h"

namespace {
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

TEST(Geometry, TransformPointAppliesRotationAndTranslation) {
    float out[3];
    const float p[3] = {1.5f, -2.0f, 3.0f};
    TransformPoint(kIdentity, p, out);
    EXPECT_FLOAT_EQ(out[0], 1.5f);
    EXPECT_FLOAT_EQ(out[1], -2.0f);
    EXPECT_FLOAT_EQ(out[2], 3.0f);

    // Elements 12 to 14 are added to the point: 1.5 + 5 = 6.5, -2 + 6 = 4 and 3 + 7 = 10. Reading
    // the array row by row would miss them.
    float moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    TransformPoint(moved, p, out);
    EXPECT_FLOAT_EQ(out[0], 6.5f);
    EXPECT_FLOAT_EQ(out[1], 4.0f);
    EXPECT_FLOAT_EQ(out[2], 10.0f);

    // Column-major: element 4 is row 0, column 1, so y feeds x.
    float shear[16] = {1, 0, 0, 0, 2, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    TransformPoint(shear, p, out);
    EXPECT_FLOAT_EQ(out[0], 1.5f - 4.0f);
}

TEST(Geometry, MultiplyMatrixIsColumnMajorProduct) {
    float translate[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    float scale[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    float ts[16], st[16];
    // The right-hand matrix acts first. For the point (1, 1, 1), scaling then moving gives x = 1 *
    // 2 + 1 = 3 and z = 1 * 2 + 3 = 5; the other order gives (1 + 1) * 2 = 4 and (1 + 3) * 2 = 8.
    MultiplyMatrix(translate, scale, ts);  // scale first, then translate
    MultiplyMatrix(scale, translate, st);  // translate first, then scale
    const float p[3] = {1, 1, 1};
    float a[3], b[3];
    TransformPoint(ts, p, a);
    TransformPoint(st, p, b);
    EXPECT_FLOAT_EQ(a[0], 3.0f);
    EXPECT_FLOAT_EQ(a[2], 5.0f);
    EXPECT_FLOAT_EQ(b[0], 4.0f);
    EXPECT_FLOAT_EQ(b[2], 8.0f);
    // The result may be one of the inputs.
    MultiplyMatrix(translate, scale, translate);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(translate[i], ts[i]);
}

TEST(Geometry, ModelInViewAtTheFarPlane) {
    ViewVolume view;
    float mv[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -150, 1};
    ModelBounds bounds;
    struct Case {
        float radius;
        bool visible;
    };
    // The centre is 150 ahead and the far plane 100 away, so the sphere has to reach back more
    // than 50. A radius of exactly 50 merely touches the plane and is refused.
    for (const Case c : {Case{10, false}, Case{50, false}, Case{50.5f, true}}) {
        bounds.radius = c.radius;
        EXPECT_EQ(ModelInView(bounds, mv, view), c.visible) << c.radius;
    }
    // Behind the camera and far to the side.
    bounds.radius = 1.0f;
    float behind[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1};
    EXPECT_FALSE(ModelInView(bounds, behind, view));
    float side[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 20, 0, -5, 1};
    EXPECT_FALSE(ModelInView(bounds, side, view));
    float ahead[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1};
    EXPECT_TRUE(ModelInView(bounds, ahead, view));
}

TEST(Geometry, SphereInViewScalesRadiusAndIncludesEdges) {
    ViewVolume view;
    ModelBounds bounds;
    bounds.radius = 1.0f;
    // Centre exactly at near + r: ModelInView (strict) refuses, SphereInView accepts.
    float atNear[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0.9f, 1};
    EXPECT_FALSE(ModelInView(bounds, atNear, view));
    EXPECT_TRUE(SphereInView(bounds, atNear, view));
    // A matrix scaling by 3 widens the sphere: 150 away needs r' > 50.
    ModelBounds b2;
    b2.radius = 17.0f;
    // The scale applies to the radius, 17 * 3 = 51, but not to the translation, which stays at
    // -150. The sphere reaches 99 and is seen; unscaled it would stop at 133.
    float scaled[16] = {3, 0, 0, 0, 0, 3, 0, 0, 0, 0, 3, 0, 0, 0, -150, 1};
    EXPECT_TRUE(SphereInView(b2, scaled, view));
    float plain[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -150, 1};
    EXPECT_FALSE(SphereInView(b2, plain, view));
}

TEST(Geometry, ViewMatricesMoveThenTurn) {
    float m[16];
    BuildPitchViewMatrix(1, 2, 3, 90, m);
    const float cam[3] = {1, 2, 3};
    float out[3];
    TransformPoint(m, cam, out);  // the camera position maps to the origin
    for (float v : out) EXPECT_NEAR(v, 0.0f, 1e-5f);
    const float above[3] = {1, 3, 3};
    TransformPoint(m, above, out);  // pitch 90: up becomes -z
    EXPECT_NEAR(out[1], 0.0f, 1e-5f);
    EXPECT_NEAR(out[2], -1.0f, 1e-5f);

    // At 90 degrees c = 0 and s = 1, so (1, 0, 0) gives x = 0 - 1, y = -2 and z = 1 - 3. The
    // offset is added after the turn and is not itself turned.
    BuildYawViewMatrix(1, 2, 3, 90, m);
    const float px[3] = {1, 0, 0};
    TransformPoint(m, px, out);  // rows (c,0,-s,-x), (0,1,0,-y), (s,0,c,-z)
    EXPECT_NEAR(out[0], 0.0f - 1.0f, 1e-5f);
    EXPECT_NEAR(out[1], -2.0f, 1e-5f);
    EXPECT_NEAR(out[2], 1.0f - 3.0f, 1e-5f);
}

TEST(Geometry, RandomDirectionsAreUnitVectorsPointingEveryWay) {
    std::srand(7);
    int octants[8] = {};
    for (int i = 0; i < 2000; ++i) {
        float d[3];
        RandomDirection(d);
        ASSERT_NEAR(d[0] * d[0] + d[1] * d[1] + d[2] * d[2], 1.0f, 1e-5f);
        // Builds an index from the signs, 1 for x, 2 for y and 4 for z, so (+, -, +) counts in
        // octant 5. An even spread puts about 250 of the 2000 in each, and more than 100 leaves
        // room for chance.
        ++octants[(d[0] > 0 ? 1 : 0) + (d[1] > 0 ? 2 : 0) + (d[2] > 0 ? 4 : 0)];
    }
    for (int o = 0; o < 8; ++o) EXPECT_GT(octants[o], 100) << "octant " << o;
}

// On a tie the first index wins, so {3, 1, 1, 2} gives 1. An empty range gives 0, and the
// comparison minds the sign, so -2 is smaller than 4.
TEST(Geometry, IndexOfSmallestAndAbsoluteValue) {
    const float v[4] = {3, 1, 1, 2};
    EXPECT_EQ(IndexOfSmallest(v, 4), 1);
    EXPECT_EQ(IndexOfSmallest(v, 1), 0);
    EXPECT_EQ(IndexOfSmallest(v, 0), 0);
    const float w[3] = {5, 4, -2};
    EXPECT_EQ(IndexOfSmallest(w, 3), 2);
    EXPECT_FLOAT_EQ(AbsoluteValue(-2.5f), 2.5f);
    EXPECT_FLOAT_EQ(AbsoluteValue(2.5f), 2.5f);
}

TEST(Geometry, FastInvSqrtAccuracy) {
    BuildInvSqrtTable();
    EXPECT_EQ(InvSqrtTable()[64], 255);
    EXPECT_NEAR(FastInvSqrt(4.0f), 0.5f, 0.5f * 1e-5f);
    EXPECT_NEAR(FastInvSqrt(0.25f), 2.0f, 2.0f * 1e-5f);
    // The tolerance is relative, because the results run from 1000 down to 0.0001 and one fixed
    // margin could not suit both ends.
    for (float x : {1e-6f, 0.003f, 0.7f, 1.0f, 2.0f, 3.0f, 10.0f, 12345.0f, 1e8f}) {
        const float exact = 1.0f / std::sqrt(x);
        EXPECT_NEAR(FastInvSqrt(x), exact, exact * 1e-4f) << x;
    }
}
}  // namespace
