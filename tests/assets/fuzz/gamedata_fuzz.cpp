// Fuzz entry for the data file: its bytes over the settings block, then
// everything start-up and play read from it must stay in range whatever
// the file holds.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/gamedata.h"
#include "game/controls.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SettingsBlock block;
    const SettingsBlock initial;
    ReadGameDataImage(data, size, block);
    // The file's bytes replace the block's from its start, the rest stays.
    const size_t n = size < sizeof block ? size : sizeof block;
    if (std::memcmp(&block, data, n) != 0) __builtin_trap();
    if (std::memcmp(reinterpret_cast<const uint8_t*>(&block) + n, reinterpret_cast<const uint8_t*>(&initial) + n,
                    sizeof block - n) != 0) {
        __builtin_trap();
    }
    Settings = block;
    const float s = EffectiveMouseSensitivity();
    if (!(s >= kMinMouseSensitivity && s <= kMaxMouseSensitivity)) __builtin_trap();
    if (SensitivityIsSet(block) && s != block.mouseSensitivity) __builtin_trap();
    const int d = EffectiveDifficulty();
    if (d < 0 || d > 2) __builtin_trap();
    // Any float the file holds, taken as a heading, wraps into range.
    for (size_t at = 0; at + 4 <= n; at += 4) {
        float h;
        std::memcpy(&h, data + at, 4);
        const float w = WrapHeading(h);
        if (!(w >= -180.0f && w <= 180.0f)) __builtin_trap();
        if (std::isfinite(h) && h >= -180.0f && h <= 180.0f && w != h) __builtin_trap();
    }
    return 0;
}
