/*
 * Does the games' small 3D arithmetic on plain float arrays. Both visibility tests move a model's
 * centre into eye space with TransformPoint and compare it with the planes there, where points
 * ahead have negative z. FastInvSqrt depends on a byte table that BuildInvSqrtTable fills during
 * static initialisation. That table is the one piece of state kept here.
 */
#include "core/geometry.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
// Indexed by the lowest exponent bit and the top six mantissa bits of x; an entry is the top eight
// mantissa bits of its root.
uint8_t gInvSqrtTable[128] = {};

uint32_t FloatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
float BitsFloat(uint32_t u) {
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}
}  // namespace

void TransformPoint(const float m[16], const float p[3], float result[3]) {
    // Copied first, so p and result may be the same array. The fourth row of m is ignored, which
    // suits matrices without perspective.
    const float x = p[0], y = p[1], z = p[2];
    result[0] = m[0] * x + m[4] * y + m[8] * z + m[12];
    result[1] = m[1] * x + m[5] * y + m[9] * z + m[13];
    result[2] = m[2] * x + m[6] * y + m[10] * z + m[14];
}

void MultiplyMatrix(const float a[16], const float b[16], float result[16]) {
    float out[16];  // result may alias a or b
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0.0f;
            // Column-major product a * b: a point put through the result meets b first, then a.
            for (int k = 0; k < 4; ++k) sum += a[4 * k + r] * b[4 * c + k];
            out[4 * c + r] = sum;
        }
    std::memcpy(result, out, sizeof out);
}

bool ModelInView(const ModelBounds& bounds, const float modelview[16], const ViewVolume& view) {
    float p[3];
    TransformPoint(modelview, bounds.centre, p);
    const float r = bounds.radius;
    // The last test bounds the sides by depth: with radius 1 and x = 20 the limit is 1 - 13, so z
    // must be below -12. Height is not tested.
    return p[2] < view.Near() + r && p[2] > view.Far() - r && p[2] < r - 0.65f * std::fabs(p[0]);
}

bool SphereInView(const ModelBounds& bounds, const float modelview[16], const ViewVolume& view) {
    float p[3];
    TransformPoint(modelview, bounds.centre, p);
    // Takes the larger stretch of the x and z axes, ignoring y. A plain 45 degree yaw gives 0.71 +
    // 0.71 = 1.41, so a turned model gets a larger sphere than it needs.
    const float scale = std::fmax(std::fabs(modelview[0]) + std::fabs(modelview[2]),
                                  std::fabs(modelview[8]) + std::fabs(modelview[10]));
    const float r = bounds.radius * scale;
    return p[2] <= view.Near() + r && p[2] >= view.Far() - r && p[2] <= r - 0.65f * std::fabs(p[0]);
}

void BuildPitchViewMatrix(float x, float y, float z, float angleDegrees, float m[16]) {
    const float a = angleDegrees * kDegToRad;
    // The shift is rotated too, so the point (x, y, z) lands on the origin at any angle.
    const float c = std::cos(a), s = std::sin(a);
    // Rows (1,0,0,-x), (0,c,s,-cy-sz), (0,-s,c,sy-cz), (0,0,0,1), stored by column.
    const float out[16] = {1, 0, 0, 0, 0, c, -s, 0, 0, s, c, 0, -x, -c * y - s * z, s * y - c * z, 1};
    std::memcpy(m, out, sizeof out);
}

void BuildYawViewMatrix(float x, float y, float z, float angleDegrees, float m[16]) {
    const float a = angleDegrees * kDegToRad;
    // Unlike the pitch matrix, the shift is applied after the rotation and stays unrotated.
    const float c = std::cos(a), s = std::sin(a);
    // Rows (c,0,-s,-x), (0,1,0,-y), (s,0,c,-z), (0,0,0,1), stored by column.
    const float out[16] = {c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, -x, -y, -z, 1};
    std::memcpy(m, out, sizeof out);
}

void RandomDirection(float result[3]) {
    // Separate statements fix the order of the two draws, so a seeded sequence repeats.
    const float a = static_cast<float>(std::rand() % 360) * kDegToRad;
    const float b = static_cast<float>(std::rand() % 360) * kDegToRad;
    result[0] = std::cos(a) * std::cos(b);
    result[1] = std::sin(b);
    result[2] = std::sin(a) * std::cos(b);
}

float AbsoluteValue(float v) { return v < 0.0f ? -v : v; }

int IndexOfSmallest(const float* values, int count) {
    int best = 0;
    for (int i = 1; i < count; ++i)
        if (values[i] < values[best]) best = i;
    return best;
}

void BuildInvSqrtTable() {
    for (uint32_t i = 0; i < 128; ++i) {
        // Entries 0 to 63 stand for x from 0.5 up to 1, entries 64 to 127 for 1 up to 2.
        const float f = BitsFloat((i | 0x1F80u) << 17);
        const float r = static_cast<float>(1.0 / std::sqrt(static_cast<double>(f)));
        gInvSqrtTable[i] = static_cast<uint8_t>((FloatBits(r) + 8192u) >> 15);
    }
    // The root of exactly 1.0 has mantissa 0, but its neighbours lie just below 1, one exponent
    // lower. 255 gives 0.998 there, where 0 would read as 0.5.
    gInvSqrtTable[64] = 255;
}

float FastInvSqrt(float x) {
    const uint32_t bits = FloatBits(x);
    const uint32_t e = (bits >> 23) & 0xFFu;
    const uint32_t k = (bits >> 17) & 0x7Fu;
    // Halves and negates the exponent, then adds the table's mantissa. For x = 4, e is 129 and k
    // is 64: the guess is 0.25 * (1 + 255/256) = 0.49902, and the step below makes it about
    // 0.499997. Zero gives a huge finite number, not infinity.
    const uint32_t g = ((0x5F000000u - e * (1u << 22)) & 0xFF800000u) | (static_cast<uint32_t>(gInvSqrtTable[k]) << 15);
    const float guess = BitsFloat(g);
    return guess * (3.0f - guess * guess * x) * 0.5f;
}

const uint8_t* InvSqrtTable() { return gInvSqrtTable; }

namespace {
// The table is pure data: build it before anything can ask for a root, so a
// caller that runs before the start-up loader still gets sound values.
const bool gTableBuilt = (BuildInvSqrtTable(), true);
}  // namespace
