// Random draws of the game rules. The rules' chances are scaled to a
// 0..32767 draw; the C library's rand() may range much wider (2^31 - 1 on
// glibc), which would make every "rand() < chance" test almost always fail.
// Draws compared against such chances therefore keep the low 15 bits, which
// is the whole value wherever RAND_MAX is 32767. Draws taken modulo a small
// n use rand() directly.
#pragma once

#include <cstdlib>

inline int Rand15() { return std::rand() & 0x7FFF; }
