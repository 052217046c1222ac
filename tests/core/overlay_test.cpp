#include <gtest/gtest.h>

#include <utility>

#include "core/overlay.h"

// Up to 768 pixels high the 2D layer is the window pixel for pixel; taller
// windows get a 768-high space of the window's shape, which the projection
// scales up.
TEST(OverlaySpace, TallWindowsAreLaidOutAt768High) {
    struct Case {
        int w, h;
        OverlaySpace space;
    };
    const Case cases[] = {
        {640, 480, {640, 480}},    {800, 600, {800, 600}},
        {1024, 768, {1024, 768}},  {1366, 768, {1366, 768}},  // wide, but not taller than 768
        {1920, 1080, {1365, 768}},                            // 1365.33
        {2560, 1440, {1365, 768}}, {1280, 1024, {960, 768}},  // 5:4
        {3440, 1440, {1835, 768}},                            // 21:9, 1834.67 rounds up
        {1080, 1920, {432, 768}},                             // portrait
        {1000, 769, {999, 768}},                              // one pixel over: 998.7
        {800, 0, {800, 0}},                                   // a collapsed window is left to the viewport's own guard
    };
    for (const Case& c : cases) EXPECT_EQ(OverlaySpaceFor(c.w, c.h), c.space) << c.w << "x" << c.h;
}

// Below 640 x 480 the layer is laid out at least that large and scaled down.
TEST(OverlaySpace, SmallWindowsAreLaidOutAtLeast640x480) {
    struct Case {
        int w, h;
        OverlaySpace space;
    };
    const Case cases[] = {
        {320, 240, {640, 480}},   {400, 300, {640, 480}}, {639, 480, {640, 481}},  // 480.75
        {640, 479, {641, 480}},                                                    // 641.34
        {480, 240, {960, 480}},                                                    // wide
        {240, 320, {640, 853}},                                                    // portrait, 853.33
        {600, 1000, {640, 1067}},  // narrow but tall: the width decides; 1066.67
    };
    for (const Case& c : cases) EXPECT_EQ(OverlaySpaceFor(c.w, c.h), c.space) << c.w << "x" << c.h;
}

TEST(OverlaySpace, KeepsTheWindowsShape) {
    // The scale is the same both ways, so glyphs stay square.
    const std::pair<int, int> sizes[] = {{1920, 1080}, {2560, 1600}, {3840, 2160},
                                         {1600, 1200}, {320, 240},   {500, 240}};
    for (const auto& [w, h] : sizes) {
        const OverlaySpace s = OverlaySpaceFor(w, h);
        const double sx = static_cast<double>(w) / s.width;
        const double sy = static_cast<double>(h) / s.height;
        EXPECT_NEAR(sx / sy, 1.0, 0.001) << w << "x" << h;
    }
}
