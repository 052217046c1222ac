// One line of news for the player drawn over whatever screen shows, for a
// few seconds (a save that failed during play). Only the first notice of a
// run is shown; later ones go to the log only.
#pragma once

#include <cstdint>
#include <string>

void PostScreenNotice(const std::string& text);
// The text to draw at `nowMs`, or empty. The notice stays for kNoticeShowMs
// from the first frame that asks for it. The reference is valid until the
// next call (no copy per frame).
const std::string& ScreenNoticeAt(uint32_t nowMs);
void ResetScreenNotice();

constexpr uint32_t kNoticeShowMs = 6000;
