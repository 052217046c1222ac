// What the play benchmarks share: the level that shows each stage type, the
// names of the whack frame's drawing steps, and the median of the timed
// frames.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace bench {

// The level played for each stage type: the first level whose layout is it.
inline constexpr uint32_t kLevelForStage[11] = {0, 0, 6, 2, 4, 12, 14, 16, 10, 8, 18};

// Drawing steps of a frame as the scene reports them (the last step number
// done) with what they draw.
struct StepName {
    int last;
    const char* name;
};
inline constexpr StepName kWhackSteps[] = {
    {1, "1 clear"},
    {2, "2 backdrop"},
    {4, "3-4 victory pose, camera"},
    {6, "5-6 reflection ground"},
    {9, "7-9 stage pieces, lamps, meters, screen"},
    {12, "10-12 garden (and mirrored copy), bomb, shadows"},
    {15, "13-15 spark burst, moles, eating mole"},
    {16, "16 tulips"},
    {17, "17 helper"},
    {19, "18-19 smoke, shop (and mirrored copy)"},
    {20, "20 floor"},
    {21, "21 hammer, cross"},
    {22, "22 head-up display"},
};

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace bench
