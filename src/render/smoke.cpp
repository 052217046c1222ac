/*
 * Keeps a fixed set of smoke squares cycling from one origin. CreatePuffs sizes the set and gives
 * each puff its own velocity and starting phase, UpdatePuffs derives place, size and fade from the
 * phase alone, and DrawPuffs draws the result. UpdatePuffs must run before the first DrawPuffs,
 * because new puffs have size 0.
 */
#include "render/smoke.h"

#include <GL/gl.h>

#include "game/random.h"

SmokePuffsRecord SmokePuffs;

void SmokePuffsRecord::CreatePuffs(const float origin[3], const float drift[3], int32_t count, float spareValue,
                                   TextureId textureId) {
    originX = origin[0];
    originY = origin[1];
    originZ = origin[2];
    driftX = drift[0];
    driftY = drift[1];
    driftZ = drift[2];
    puffCount = count > 0 ? count : 0;
    spare = spareValue;
    texture = textureId;
    baseSize = 0.1f;
    growth = 1.0f;
    puffs.assign(static_cast<size_t>(puffCount), SmokePuff{});
    for (int32_t j = 0; j < puffCount; ++j) {
        SmokePuff& p = puffs[static_cast<size_t>(j)];
        // Spreads the puffs evenly over the cycle: with 15 puffs they start at 0, 1/15, 2/15 and
        // so on. A count of 0 skips the loop, so nothing divides by zero.
        p.phase = static_cast<float>(j) / static_cast<float>(puffCount);
        p.vx = static_cast<float>(Rand15()) / 32767.0f * -1.5f;
        p.vy = static_cast<float>(Rand15()) / 32767.0f * 1.5f;
        p.vz = static_cast<float>(Rand15()) / 32767.0f * 1.5f;
    }
}

void SmokePuffsRecord::UpdatePuffs(float phaseStep) {
    for (SmokePuff& p : puffs) {
        p.phase += phaseStep;
        if (p.phase > 1.0f) p.phase = 0.0f;
        p.x = originX + (p.vx + driftX) * p.phase;
        p.y = originY + (p.vy + driftY) * p.phase;
        p.z = originZ + (p.vz + driftZ) * p.phase;
        // With the values CreatePuffs sets, the size runs from 0.1 to 1.1.
        p.size = p.phase * growth + baseSize;
        p.fade = 1.0f - p.phase;
    }
}

void SmokePuffsRecord::DrawPuffs() const {
    for (const SmokePuff& p : puffs) {
        glPushMatrix();
        glTranslatef(p.x, p.y, p.z);
        glScalef(p.size, p.size, 1.0f);
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(-1.0f, -1.0f, 0.0f);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(-1.0f, 1.0f, 0.0f);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(1.0f, 1.0f, 0.0f);
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f(1.0f, -1.0f, 0.0f);
        glEnd();
        glPopMatrix();
    }
}
