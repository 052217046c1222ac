// A picture of a replayed game for the desktop's software centres: with
// TT_REPLAY_SCREENSHOT=FRAME:FILE a replay writes the picture shown after
// that frame into FILE, a 24-bit BMP (the build's `metainfo_screenshot`
// target uses it).
#pragma once

#include <cstdint>

// Called after each replayed frame is shown.
void ReplayFrameShown(uint32_t frame);
