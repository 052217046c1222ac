// One offscreen GL context shared by the tests of a suite: made when the
// suite starts, dropped when it ends. A test that finds no context fails
// with the reason the platform gave.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/offscreen_gl.h"

namespace fixtures {

class GLContext {
public:
    static bool Open(int width, int height) {
        failure_.clear();
        gl_ = std::make_unique<platform::OffscreenGL>();
        if (gl_->Create(width, height)) return true;
        failure_ = "offscreen GL context: " + gl_->Error();
        return false;
    }
    static void Close() { gl_.reset(); }
    static bool Ready() { return gl_ && gl_->Valid(); }
    static const std::string& Failure() { return failure_; }
    static platform::OffscreenGL& Gl() { return *gl_; }

private:
    static inline std::unique_ptr<platform::OffscreenGL> gl_;
    static inline std::string failure_;
};

}  // namespace fixtures

// A suite whose tests draw into one shared width x height context.
template <int Width, int Height>
class GLSuiteOf : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fixtures::GLContext::Open(Width, Height); }
    static void TearDownTestSuite() { fixtures::GLContext::Close(); }
    void SetUp() override { ASSERT_TRUE(fixtures::GLContext::Ready()) << fixtures::GLContext::Failure(); }
    static platform::OffscreenGL& Gl() { return fixtures::GLContext::Gl(); }
};

using GLSuite = GLSuiteOf<128, 128>;
