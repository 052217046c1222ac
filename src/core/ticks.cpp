#include "core/ticks.h"

#include <chrono>

namespace {
uint32_t SteadyTicks() {
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}
TickSource gSource = &SteadyTicks;
}  // namespace

uint32_t GetTickCount() { return gSource(); }

void SetTickSource(TickSource source) { gSource = source ? source : &SteadyTicks; }
