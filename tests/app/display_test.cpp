// The picture's size for the window as made: a window draws at its own
// size, full screen at the chosen size through the picture buffer, and
// without one at the desktop's size, said once in the log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/window.h"
#include "core/log.h"
#include "core/state.h"
#include "platform/glstate.h"
#include "platform/offscreen_gl.h"
#include "platform/picture_buffer.h"

namespace {

// Every test gets its own 192 x 108 offscreen context, the same size the tests pass as the
// desktop's. The log lines are gathered in log_ over a whole test, so a search there sees what all
// earlier steps said.
class Display : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("TT_NO_FRAMEBUFFER_OBJECT");
        ASSERT_TRUE(gl_.Create(192, 108)) << gl_.Error();
        SetDebugOutputEnabled(false);
        // The observer captures this, so TearDown has to take it out before the fixture and its
        // log_ are gone.
        SetLogObserver([this](const std::string& line) { log_ += line; });
    }
    void TearDown() override {
        // Going back to a window must happen here, while gl_ still holds the context; members are
        // destroyed only after TearDown.
        UseDisplay(false, {}, {192, 108});
        SetLogObserver(nullptr);
        SetDebugOutputEnabled(true);
        unsetenv("TT_NO_FRAMEBUFFER_OBJECT");
        fullScreen = true;
    }
    platform::OffscreenGL gl_;
    std::string log_;
};

TEST_F(Display, PictureSizeForWindowFullScreenAndTheFallback) {
    struct Case {
        const char* what;
        bool full;
        bool switchedOff;
        platform::ScreenSize chosen;
        platform::ScreenSize want;
        bool buffer;
    };
    // The rows are one sequence on one context, so each starts from the display the row before
    // left. Row five shows that the failure in row four does not stick.
    const Case cases[] = {
        {"a window draws at its own size", false, false, {640, 480}, {192, 108}, false},
        {"full screen at the chosen size", true, false, {64, 48}, {64, 48}, true},
        {"full screen at the desktop's size needs no buffer", true, false, {192, 108}, {192, 108}, false},
        {"without framebuffer objects: the desktop's size", true, true, {64, 48}, {192, 108}, false},
        {"full screen again once they are there", true, false, {80, 60}, {80, 60}, true},
        {"back to a window", false, false, {80, 60}, {192, 108}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.switchedOff)
            setenv("TT_NO_FRAMEBUFFER_OBJECT", "1", 1);
        else
            unsetenv("TT_NO_FRAMEBUFFER_OBJECT");
        UseDisplay(c.full, c.chosen, {192, 108});
        EXPECT_EQ(windowWidth, c.want.width);
        EXPECT_EQ(windowHeight, c.want.height);
        EXPECT_EQ(viewportRect[2], c.want.width);
        EXPECT_EQ(viewportRect[3], c.want.height);
        EXPECT_EQ(fullScreen, c.full);
        EXPECT_EQ(platform::PictureBufferActive(), c.buffer);
    }
    EXPECT_NE(log_.find("No picture buffer for full screen at 64 x 48 (switched off by TT_NO_FRAMEBUFFER_OBJECT): "
                        "drawing at the desktop's 192 x 108"),
              std::string::npos)
        << log_;

    // A size message while it lasts says it no more than once.
    setenv("TT_NO_FRAMEBUFFER_OBJECT", "1", 1);
    // log_ is not cleared after the table, so the one line counted below is row four's: neither
    // this call nor the size message adds a second.
    UseDisplay(true, {64, 48}, {192, 108});
    platform::Message size;
    size.kind = platform::MessageKind::Size;
    size.width = 192;
    size.height = 108;
    WindowProc(size);
    size_t said = 0;
    // Searching on from at + 1 steps past the match just counted; from at itself the loop would
    // find it forever.
    for (size_t at = log_.find("No picture buffer"); at != std::string::npos;
         at = log_.find("No picture buffer", at + 1))
        ++said;
    EXPECT_EQ(said, 1u) << log_;
}

}  // namespace
