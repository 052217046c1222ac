// Shared fixture of the game-object tests: a hand-driven tick source, a
// fixed rand() seed, fresh game records and captured log lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/ticks.h"
#include "game/hooks.h"
#include "game/objects.h"

namespace testclock {
inline uint32_t now = 0;
inline uint32_t Now() { return now; }
}  // namespace testclock

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testclock::now = 100000;
        SetTickSource(&testclock::Now);
        std::srand(12345);
        SetDebugOutputEnabled(false);
        logLines.clear();
        SetLogObserver([this](const std::string& line) { logLines.push_back(line); });
        ResetGameHooks();
        ResetGameObjects();
    }
    void TearDown() override {
        SetLogObserver(nullptr);
        SetTickSource(nullptr);
        ResetGameHooks();
        SetDebugOutputEnabled(true);
    }
    static void Advance(uint32_t ms) { testclock::now += ms; }

    std::vector<std::string> logLines;
};
