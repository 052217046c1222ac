/*
 * Keeps a millisecond clock that can be stopped and set going again without a jump. The current
 * source gives raw time, and the game's time is that minus the total spent stopped. All
 * subtraction is unsigned, so a wrapped value still gives the right difference.
 */
#include "core/ticks.h"

#include <chrono>
#include <ctime>

namespace {
uint32_t SteadyTicks() {
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}
TickSource gSource = &SteadyTicks;
// Milliseconds the game's clock stood still, taken off the source's time.
uint32_t gStoppedTotal = 0;
bool gStopped = false;
uint32_t gStoppedAt = 0;  // the source's time when the clock stopped
uint32_t ClockSeed() { return static_cast<uint32_t>(std::time(nullptr)); }
SeedSource gSeedSource = &ClockSeed;
int32_t gPlayPace = kDefaultPlayPace;
}  // namespace

uint32_t RealTickCount() { return gSource(); }

uint32_t GetTickCount() { return (gStopped ? gStoppedAt : gSource()) - gStoppedTotal; }

void SetTickSource(TickSource source) {
    gSource = source ? source : &SteadyTicks;
    gStoppedTotal = 0;
    gStopped = false;
    gStoppedAt = 0;
}

void StopGameClock() {
    if (gStopped) return;
    gStoppedAt = gSource();
    gStopped = true;
}

void StartGameClock() {
    if (!gStopped) return;
    // Folds this pause into the total: stopped at 1000 and restarted at 1500 adds 500, so at
    // source time 1600 the game reads 1100.
    gStoppedTotal += gSource() - gStoppedAt;
    gStopped = false;
}

bool GameClockStopped() { return gStopped; }
uint32_t StartupSeed() { return gSeedSource(); }

void SetStartupSeedSource(SeedSource source) { gSeedSource = source ? source : &ClockSeed; }

int32_t PlayFramePace() { return gPlayPace; }
void SetPlayFramePace(int32_t fps) { gPlayPace = fps; }
