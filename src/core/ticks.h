// The one millisecond tick source (GetTickCount's stand-in). Every "now" in
// the game comes from here; differences are taken as unsigned 32-bit values
// so the 2^32 wrap is harmless. Tests install their own source.
//
// The game's clock can be stopped (pause): while stopped GetTickCount stays
// where it stopped, and after a restart it goes on from there, so no wait,
// timer or frame span ever counts the stopped time.
#pragma once

#include <cstdint>

using TickSource = uint32_t (*)();

uint32_t GetTickCount();
// nullptr restores the real clock. A new source also starts the game's
// clock afresh: running, with no stopped time.
void SetTickSource(TickSource source);

// The source's own time, which runs on while the game's clock is stopped.
uint32_t RealTickCount();
void StopGameClock();
void StartGameClock();
bool GameClockStopped();
// The seed start-up gives rand(): the wall clock's seconds unless a source
// is installed (a recording notes the seed, its replay gives it back).
using SeedSource = uint32_t (*)();
uint32_t StartupSeed();
// nullptr restores the wall clock.
void SetStartupSeedSource(SeedSource source);

// The pace the main loop holds play frames to, in frames per second: 60
// unless the command line chose another; 0 when play runs as fast as the
// machine draws; kPacedByDisplay when the swap waits for the display's
// refresh instead. The options screen shows it.
inline constexpr int32_t kPacedByDisplay = -1;
inline constexpr int32_t kDefaultPlayPace = 60;
int32_t PlayFramePace();
void SetPlayFramePace(int32_t fps);
