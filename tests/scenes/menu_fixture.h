// Shared fixture of the menu, help, bet and loading screen tests: one
// offscreen GL context, a scratch working folder with "data/" for the game
// data file, a hand-driven clock, fresh menu and game state, and the
// registered screens so keys go through the window procedure's key path.
#pragma once

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "support/fake_clock.h"
#include "support/scene_fixture.h"

class MenuFixture : public SceneFixture {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;

    static void SetUpTestSuite() { OpenContext(kWidth, kHeight); }
    static void TearDownTestSuite() { CloseContext(); }

    void SetUp() override {
        ASSERT_TRUE(ContextReady()) << failure_;
        EnterScratchFolder("tt_menus");
        fixtures::FakeClock::Install(500000);
        CaptureLog();
        scenetest::ResetToFreshProcess();
        InstallSoundHooks();
        Settings = scenetest::FirstStartSettings();
        RegisterScreens();
        ResizeViewport(kWidth, kHeight);
    }

    void TearDown() override {
        ReleaseLog();
        fixtures::FakeClock::Uninstall();
        ResetGameHooks();
        Screens = ScreenTable{};
        LeaveScratchFolder();
    }

    // One key press as the window procedure delivers it.
    static void Press(int key, int times = 1) {
        for (int i = 0; i < times; ++i) RunKeyDownActions(key);
    }

    static bool DataFileExists() { return std::filesystem::exists(kGameDataPath); }
    static std::vector<uint8_t> DataFile() {
        std::ifstream in(kGameDataPath, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    static int32_t IntAt(const std::vector<uint8_t>& bytes, size_t offset) {
        int32_t v = 0;
        if (offset + 4 <= bytes.size()) std::memcpy(&v, bytes.data() + offset, 4);
        return v;
    }
    static float FloatAt(const std::vector<uint8_t>& bytes, size_t offset) {
        float v = 0;
        if (offset + 4 <= bytes.size()) std::memcpy(&v, bytes.data() + offset, 4);
        return v;
    }

    // A texture of one solid colour (name returned).
    static uint32_t SolidTexture(uint8_t r, uint8_t g, uint8_t b) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        std::array<uint8_t, 4 * 4 * 3> pixels{};
        for (size_t i = 0; i < pixels.size(); i += 3) {
            pixels[i] = r;
            pixels[i + 1] = g;
            pixels[i + 2] = b;
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return name;
    }

    // Window pixel of an eye-space point under the 45-degree projection.
    static void Project(float x, float y, float z, int& px, int& py) {
        const float t = 0.41421356f;  // tan(22.5 degrees)
        const float aspect = static_cast<float>(kWidth) / static_cast<float>(kHeight);
        const float nx = x / (-z * t * aspect);
        const float ny = y / (-z * t);
        px = static_cast<int>((nx + 1.0f) * 0.5f * kWidth);
        py = static_cast<int>((ny + 1.0f) * 0.5f * kHeight);
    }
    static bool Lit(const platform::OffscreenGL::Pixel& p) { return p.r + p.g + p.b > 30; }
    // True when any pixel of the window rectangle (lower-left origin) is lit.
    static bool AnyLit(int x0, int y0, int x1, int y1) {
        const std::vector<uint8_t> px = gl_->ReadPixels();
        for (int y = std::max(0, y0); y <= std::min(kHeight - 1, y1); ++y)
            for (int x = std::max(0, x0); x <= std::min(kWidth - 1, x1); ++x) {
                const uint8_t* p = &px[(static_cast<size_t>(y) * kWidth + x) * 4];
                if (p[0] + p[1] + p[2] > 30) return true;
            }
        return false;
    }
};
