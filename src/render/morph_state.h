// Per-object animation progress that the keyframe renderers advance. Free
// of GL so the game objects can hold one.
#pragma once

#include <cstdint>

struct MorphState {
    uint32_t targetKey = 1;  // the segment shown runs from targetKey - 1 to targetKey
    float blend = 0.0f;      // 0 .. 1 of the way from the source to the target
};
