// Small value types shared by the game objects.
#pragma once

#include <array>
#include <cstddef>

// x, y, z as three consecutive floats (the records keep positions this way).
using Vec3 = std::array<float, 3>;
