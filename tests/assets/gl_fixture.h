// One offscreen GL context per test suite.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/offscreen_gl.h"

class GLSuite : public testing::Test {
protected:
    static void SetUpTestSuite() {
        gl_ = std::make_unique<platform::OffscreenGL>();
        if (!gl_->Create(128, 128)) failure_ = gl_->Error();
    }
    static void TearDownTestSuite() { gl_.reset(); }
    // A failed Create leaves the object in place, so the test stops here with the stored reason. A
    // derived SetUp that overrides this one must call it.
    void SetUp() override { ASSERT_TRUE(gl_ && gl_->Valid()) << "offscreen GL context: " << failure_; }
    static platform::OffscreenGL& Gl() { return *gl_; }

    static inline std::unique_ptr<platform::OffscreenGL> gl_;
    static inline std::string failure_;
};
