#include "platform/picture_buffer.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <string>

#include "platform/offscreen_gl.h"

namespace {

using platform::PictureRect;

TEST(FitPicture, KeepsTheShapeCentredWithBars) {
    struct Case {
        int sw, sh, pw, ph;
        PictureRect want;
    };
    const Case cases[] = {
        {1920, 1080, 1024, 768, {240, 0, 1440, 1080}},  // 4:3 on 16:9: bars at the sides
        {1920, 1080, 640, 480, {240, 0, 1440, 1080}},
        {1920, 1080, 800, 600, {240, 0, 1440, 1080}},
        {1366, 768, 800, 600, {171, 0, 1024, 768}},  // an odd bar width: the extra pixel on the right
        {1921, 1080, 1024, 768, {240, 0, 1440, 1080}},
        {1024, 768, 640, 480, {0, 0, 1024, 768}},      // same shape: no bars
        {1920, 1080, 2560, 1440, {0, 0, 1920, 1080}},  // larger than the screen: scaled down
        {1280, 1024, 1024, 768, {0, 32, 1280, 960}},   // the screen narrower: bars above and below
        {1920, 1200, 1920, 1080, {0, 60, 1920, 1080}},
        {2560, 1080, 1280, 720, {320, 0, 1920, 1080}},
        {1920, 1080, 0, 768, {}},
        {0, 0, 1024, 768, {}},
    };
    for (const Case& c : cases) {
        const PictureRect r = platform::FitPicture(c.sw, c.sh, c.pw, c.ph);
        EXPECT_EQ(r, c.want) << c.pw << "x" << c.ph << " on " << c.sw << "x" << c.sh << ": got " << r.width << "x"
                             << r.height << "+" << r.x << "+" << r.y;
    }
}

// A 1920 x 1080 "screen" (the offscreen window's own buffers) showing a
// 1024 x 768 picture drawn into the picture buffer.
class PictureBuffer : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("TT_NO_FRAMEBUFFER_OBJECT");
        if (!gl_.Create(1920, 1080)) GTEST_SKIP() << gl_.Error();
    }
    void TearDown() override {
        platform::StopPictureBuffer();
        unsetenv("TT_NO_FRAMEBUFFER_OBJECT");
        gl_.Destroy();
    }

    // Mean brightness 0..255 of a rectangle of what the screen shows (GL
    // coordinates, origin at the lower left).
    double Mean(const std::vector<uint8_t>& rgba, int x0, int y0, int x1, int y1) const {
        double sum = 0;
        long n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = &rgba[(static_cast<size_t>(y) * 1920 + static_cast<size_t>(x)) * 4];
                sum += (p[0] + p[1] + p[2]) / 3.0;
                ++n;
            }
        return n ? sum / static_cast<double>(n) : 0.0;
    }

    platform::OffscreenGL gl_;
};

TEST_F(PictureBuffer, ShowsThePictureScaledBetweenBlackBarsAndKeepsTheGamesState) {
    // Whatever the window held before: bright.
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    std::string why;
    ASSERT_TRUE(platform::StartPictureBuffer(1024, 768, why)) << why;
    EXPECT_TRUE(platform::PictureBufferActive());
    EXPECT_EQ(platform::PictureDrawBuffer(), static_cast<unsigned>(GL_COLOR_ATTACHMENT0));
    EXPECT_EQ(platform::PictureReadBuffer(true), static_cast<unsigned>(GL_COLOR_ATTACHMENT0));

    // The game's frame: grey all over, a white block in the picture's
    // upper-left quarter; drawn with a scissor and a clear colour of its own,
    // which the showing must not disturb.
    glViewport(0, 0, 1024, 768);
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 384, 512, 384);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0.25f, 0.0f, 0.0f, 1.0f);

    platform::PresentPicture();

    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 0);
    EXPECT_EQ(box[1], 384);
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_FLOAT_EQ(clear[0], 0.25f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Still drawing into the picture: its top-right pixel is the grey.
    glDisable(GL_SCISSOR_TEST);
    uint8_t p[4];
    glReadPixels(1023, 767, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    EXPECT_NEAR(p[0], 128, 2);

    // What the screen shows (the window's own buffer).
    platform::StopPictureBuffer();
    EXPECT_EQ(platform::PictureReadBuffer(false), static_cast<unsigned>(GL_BACK));
    const std::vector<uint8_t> screen = gl_.ReadPixels();
    EXPECT_LT(Mean(screen, 0, 0, 240, 1080), 1.0) << "left bar";
    EXPECT_LT(Mean(screen, 1680, 0, 1920, 1080), 1.0) << "right bar";
    // The picture fills 240..1679 across and the whole height: white in its
    // upper-left quarter (720 x 540 on screen), grey elsewhere.
    EXPECT_GT(Mean(screen, 245, 545, 955, 1075), 250.0) << "white quarter, upper left";
    EXPECT_NEAR(Mean(screen, 965, 5, 1675, 535), 128.0, 3.0) << "grey, lower right";
    EXPECT_NEAR(Mean(screen, 245, 5, 955, 535), 128.0, 3.0) << "grey, lower left";
    // Filtered: across the white block's right edge some pixels are between
    // white and grey (without filtering each is one or the other).
    int blended = 0;
    for (int x = 950; x < 970; ++x) {
        const uint8_t red = screen[(static_cast<size_t>(800) * 1920 + static_cast<size_t>(x)) * 4];
        blended += red > 135 && red < 248 ? 1 : 0;
    }
    EXPECT_GE(blended, 1);
}

TEST_F(PictureBuffer, TheSwitchInTheEnvironmentLeavesDrawingInTheWindow) {
    setenv("TT_NO_FRAMEBUFFER_OBJECT", "1", 1);
    std::string why;
    EXPECT_FALSE(platform::StartPictureBuffer(1024, 768, why));
    EXPECT_NE(why.find("TT_NO_FRAMEBUFFER_OBJECT"), std::string::npos) << why;
    EXPECT_FALSE(platform::PictureBufferActive());
    EXPECT_EQ(platform::PictureDrawBuffer(), static_cast<unsigned>(GL_BACK));
    EXPECT_EQ(platform::PictureReadBuffer(true), static_cast<unsigned>(GL_FRONT));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    setenv("TT_NO_FRAMEBUFFER_OBJECT", "0", 1);
    EXPECT_TRUE(platform::StartPictureBuffer(1024, 768, why)) << why;
}

}  // namespace
