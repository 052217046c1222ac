// The one millisecond tick source (GetTickCount's stand-in). Every "now" in
// the game comes from here; differences are taken as unsigned 32-bit values
// so the 2^32 wrap is harmless. Tests install their own source.
#pragma once

#include <cstdint>

using TickSource = uint32_t (*)();

uint32_t GetTickCount();
// nullptr restores the real clock.
void SetTickSource(TickSource source);

// The seed start-up gives rand(): the wall clock's seconds unless a source
// is installed (a recording notes the seed, its replay gives it back).
using SeedSource = uint32_t (*)();
uint32_t StartupSeed();
// nullptr restores the wall clock.
void SetStartupSeedSource(SeedSource source);
