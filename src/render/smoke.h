// The smoke emitter: textured squares rising and growing from one origin in
// a staggered endless cycle.
#pragma once

#include <cstdint>
#include <vector>

#include "assets/textures.h"

struct SmokePuff {
    float x = 0, y = 0, z = 0;
    float vx = 0, vy = 0, vz = 0;
    float size = 0;
    float phase = 0;
    float fade = 0;
};

struct SmokePuffsRecord {
    float originX = 0, originY = 0, originZ = 0;
    float driftX = 0, driftY = 2.5f, driftZ = 0;
    int32_t puffCount = 0;
    float spare = 0.4f;
    float baseSize = 0.1f;
    float growth = 1.0f;
    TextureId texture = 0;
    std::vector<SmokePuff> puffs;

    void CreatePuffs(const float origin[3], const float drift[3], int32_t count, float spare, TextureId texture);
    void UpdatePuffs(float phaseStep);
    void DrawPuffs() const;
};

extern SmokePuffsRecord SmokePuffs;
