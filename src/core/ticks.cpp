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
uint32_t ClockSeed() { return static_cast<uint32_t>(std::time(nullptr)); }
SeedSource gSeedSource = &ClockSeed;
}  // namespace

uint32_t GetTickCount() { return gSource(); }

void SetTickSource(TickSource source) { gSource = source ? source : &SteadyTicks; }

uint32_t StartupSeed() { return gSeedSource(); }

void SetStartupSeedSource(SeedSource source) { gSeedSource = source ? source : &ClockSeed; }
