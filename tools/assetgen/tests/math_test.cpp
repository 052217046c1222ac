// The shared vector and transform kit and the material builder.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "kit/material.h"
#include "kit/math.h"

namespace {

using namespace ag;

void ExpectNear(V3 a, V3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(a.y, b.y, 1e-12);
    EXPECT_NEAR(a.z, b.z, 1e-12);
}

// Each turn is right-handed: +y goes to +z, +z to +x and +x to +y, so a flipped sign in any one
// matrix fails here.
TEST(Math, QuarterTurnsTakeEachAxisTowardTheNext) {
    ExpectNear(Xf::RotX(90).Point({0, 1, 0}), {0, 0, 1});
    ExpectNear(Xf::RotY(90).Point({0, 0, 1}), {1, 0, 0});
    ExpectNear(Xf::RotZ(90).Point({1, 0, 0}), {0, 1, 0});
}

TEST(Math, ComposedTransformsApplyTheRightOneFirst) {
    // Read from the right: scaling gives (2, 0, 0), the turn makes it (0, 2, 0) and the shift ends
    // at (1, 4, 3). The nested calls below must agree with the product.
    Xf x = Xf::Translate({1, 2, 3}) * Xf::RotZ(90) * Xf::Scale({2, 2, 2});
    ExpectNear(x.Point({1, 0, 0}), {1, 4, 3});
    ExpectNear(Xf::Translate({1, 2, 3}).Point(Xf::RotZ(90).Point(Xf::Scale({2, 2, 2}).Point({1, 0, 0}))), {1, 4, 3});
}

TEST(Math, FramesAndAimingPutTheAxesInTheColumns) {
    Xf f = Xf::Frame({0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {5, 0, 0});
    ExpectNear(f.Point({1, 0, 0}), {5, 0, -1});
    ExpectNear(f.Point({0, 0, 1}), {6, 0, 0});
    // The direction has length 2, yet +y must land one unit from the origin, so aiming has to
    // normalize it. The determinant of 1 also rules out a mirrored frame.
    Xf a = Xf::Aim({0, 1, 0}, {0, 0, 2}, {0, -1, 0});
    ExpectNear(a.Point({0, 1, 0}), {0, 1, 1});  // +y along the axis
    ExpectNear(a.Point({0, 0, 1}), {0, 0, 0});  // +z toward the hint
    EXPECT_NEAR(a.Det(), 1, 1e-12);
}

TEST(Math, NormalsStayUnitAndOutwardUnderScalesAndMirrors) {
    // Normals scale by the inverse, so stretching x by 4 divides the normal's x by 4 before it is
    // made unit again.
    ExpectNear(Xf::Scale({4, 1, 1}).Normal({1, 1, 0}), Normalize({0.25, 1, 0}));
    Xf mirror = Xf::Scale({-1, 1, 1});
    EXPECT_LT(mirror.Det(), 0);
    ExpectNear(mirror.Normal({1, 0, 0}), {-1, 0, 0});
    // A zero vector must come back as zero; dividing by its length would give NaN, which fails
    // every near check.
    ExpectNear(Normalize({}), {});
}

TEST(Material, APaletteSharesItsAmbientShareAndGreyHighlights) {
    // The ambient colour is the diffuse one times this share, so 0.8 becomes 0.4.
    Palette p{0.5};
    Material m = p("red", {0.8, 0.2, 0}, 0.3, 250);
    EXPECT_EQ(m.name, "red");
    ExpectNear(m.kd, {0.8, 0.2, 0});
    ExpectNear(m.ka, {0.4, 0.1, 0});
    ExpectNear(m.ks, {0.3, 0.3, 0.3});
    EXPECT_EQ(m.ns, 250);
    auto fixed = [](double v, int d) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.*f", d, v);
        return std::string(buf);
    };
    EXPECT_EQ(WriteMaterials("x.mtl", {m}, fixed),
              "# materials of x.mtl\nnewmtl red\nKd 0.800 0.200 0.000\nKa 0.400 0.100 0.000\n"
              "Ks 0.300 0.300 0.300\nNs 250.0\n");
}

}  // namespace
