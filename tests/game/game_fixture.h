// Shared fixture of the game-object tests: a hand-driven tick source, a
// fixed rand() seed, fresh game records and captured log lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/log.h"
#include "game/hooks.h"
#include "game/objects.h"
#include "support/fake_clock.h"

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::FakeClock::Install(100000);
        std::srand(12345);
        SetDebugOutputEnabled(false);
        logLines.clear();
        SetLogObserver([this](const std::string& line) { logLines.push_back(line); });
        ResetGameHooks();
        ResetGameObjects();
    }
    void TearDown() override {
        SetLogObserver(nullptr);
        fixtures::FakeClock::Uninstall();
        ResetGameHooks();
        SetDebugOutputEnabled(true);
    }
    static void Advance(uint32_t ms) { fixtures::FakeClock::Advance(ms); }

    std::vector<std::string> logLines;
};
