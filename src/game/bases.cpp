/*
 * Moves the sliding mole bases and arranges them, the mole slots, floor textures and backdrop for
 * each level layout. SetUpBaseObjects has to run first, because SetUpBase reuses the start places
 * and hole offsets it stores. While a level runs, an update turns the frame value into one or two
 * step factors, slides the base with a bounce at its limits, then moves the holes along or turns
 * the base by the same factors. The bases are globals shared between layouts, so a start place,
 * area or angle set for one layout stays until something sets it again.
 */
#include "game/bases.h"

#include "core/log.h"
#include "core/state.h"
#include "game/moles.h"
#include "game/progress.h"

// Layouts 4 and 10 share the one-hole base, 8 and 9 the five-hole base, 6 and 7 the second
// three-hole base, and 5, 6, 7 and 10 the first two-hole base.
BaseOneHoleInfo BaseOneHoleInfo1;
BaseTwoHoleInfo BaseTwoHoleInfo1;
BaseTwoHoleInfo BaseTwoHoleInfo2;
BaseThreeHoleInfo BaseThreeHoleInfo1;
BaseThreeHoleInfo BaseThreeHoleInfo2;
BaseFourHoleInfo BaseFourHoleInfo1;
BaseFiveHoleInfo BaseFiveHoleInfo1;
int BackdropSet = 1;

namespace {
// One step of v * factor along one axis with the bounce rule: a step that
// would leave the range reverses the velocity and is taken the other way.
void BounceStep(float& x, float& v, float factor, float lower, float upper) {
    const float next = x + v * factor;
    // Only outward motion is tested, so a base already past a limit but heading inward keeps its
    // direction. With x 0.99, v 2e-5, factor 700 and upper 1, the next place would be 1.004, so v
    // turns negative and x becomes 0.976.
    if ((v > 0.0f && next > upper) || (v < 0.0f && next < lower)) {
        v = -v;
        x = x + v * factor;
    } else {
        x = next;
    }
}

void AddAngle(float& angle, float step) {
    angle += step;
    // One subtraction is enough because the steps are small: the largest factor, just under 840,
    // at 0.002 gives less than 1.7 degrees. Exactly 360 is left as it is.
    if (angle > 360.0f) angle -= 360.0f;
}

template <size_t N>
void PlaceHoles(std::array<Vec3, N>& pos, const std::array<Vec3, N>& offsets, float baseX) {
    // Only x is written, as these bases slide along x alone; the y and z of each hole position
    // keep their values.
    for (size_t i = 0; i < N; ++i) pos[i][0] = offsets[i][0] + baseX;
}

template <size_t N>
void SetHole(std::array<Vec3, N>& offsets, std::array<Vec3, N>* starts, const Vec3& base, float dx, float dy, float dz,
             int hole) {
    // A hole number outside the array is ignored, which also keeps a negative one from turning
    // into a huge index.
    if (hole < 0 || static_cast<size_t>(hole) >= N) return;
    offsets[static_cast<size_t>(hole)] = {dx, dy, dz};
    // The start position is worked out from the base's start at this moment, so the base's
    // SetStartPos must come first. The two-hole kind passes null because it stores offsets only.
    if (starts) (*starts)[static_cast<size_t>(hole)] = {base[0] + dx, base[1] + dy, base[2] + dz};
}
}  // namespace

// Places the base at its start at once but leaves the velocity alone; ResetToStart is what picks a
// direction.
void SlidingBase::SetStartPos(float x, float y, float z) {
    startPos = {x, y, z};
    pos = {x, y, z};
}

void SlidingBase::ResetToStart(int forward) {
    pos = startPos;
    // Nonzero sends the base towards positive x, zero towards negative x. Layouts with several
    // bases mix the two so that neighbours start out in opposite directions.
    velocity = forward ? speed : -speed;
}

void SlidingBase::SlideStep(float factor) { BounceStep(pos[0], velocity, factor, -halfRange, halfRange); }

// Turns the frame value into step factors. Below 200 it takes two steps, so 100 gives 100 and 70,
// or 0.0034 units at speed 2e-5. From 200 up to 1200 it takes one step of 0.7, so 500 gives 350.
// From 1200 on the factor is just 1, which all but halts the base for that frame. Only as many
// entries of factors are filled as the return value says, so the second must not be read after a
// return of 1.
int SlidingBase::SlideBanded(float f, float factors[2]) {
    int steps;
    if (f < 200.0f) {
        factors[0] = f;
        factors[1] = f * 0.7f;
        steps = 2;
    } else if (f < 1200.0f) {
        factors[0] = f * 0.7f;
        steps = 1;
    } else {
        factors[0] = 1.0f;
        steps = 1;
    }
    // Each step is tested for the bounce separately, so the first can reverse the velocity and the
    // second then already moves inward.
    for (int i = 0; i < steps; ++i) SlideStep(factors[i]);
    return steps;
}

void BaseOneHoleInfo::Update(const float* f) {
    float factors[2];
    SlideBanded(*f, factors);
    holePos[0] = holeOffset[0] + pos[0];
}

void BaseTwoHoleInfo::SetHoleStartPos(float dx, float dy, float dz, int hole) {
    SetHole<2>(holeOffsets, nullptr, startPos, dx, dy, dz, hole);
}

void BaseTwoHoleInfo::SetSpeed(float v) {
    speed = v;
    // The base heads towards negative x until ResetToStart chooses again, and from then on the
    // stored speed gives the size of the velocity.
    velocity = -v;
}

void BaseTwoHoleInfo::Update(const float* f) {
    float factors[2];
    SlideBanded(*f, factors);
    // The holes are placed after the slide, so they follow the base's new x within the same frame.
    PlaceHoles(holePos, holeOffsets, pos[0]);
}

void BaseThreeHoleInfo::SetHoleStartPos(float dx, float dy, float dz, int hole) {
    // The array has four entries, so hole 3 is accepted too, though the layouts here fill and use
    // only holes 0 to 2.
    SetHole<4>(holeOffsets, &holeStartPos, startPos, dx, dy, dz, hole);
}

void BaseThreeHoleInfo::Update(const float* f) {
    float factors[2];
    SlideBanded(*f, factors);
    PlaceHoles(holePos, holeOffsets, pos[0]);
}

// Turns by the same factors the slide used, so turning and sliding slow down together on long
// frames. A frame value of 100 gives 170 times 0.002, or 0.34 degrees. Unlike Update, this leaves
// holePos untouched.
void BaseThreeHoleInfo::UpdateTurning(const float* f) {
    float factors[2];
    const int steps = SlideBanded(*f, factors);
    for (int i = 0; i < steps; ++i) AddAngle(angle, angularSpeed * factors[i]);
}

void BaseFourHoleInfo::SetHoleStartPos(float dx, float dy, float dz, int hole) {
    SetHole<4>(holeOffsets, &holeStartPos, startPos, dx, dy, dz, hole);
}

void BaseFourHoleInfo::Update(const float* f) {
    // This kind takes the full step below 1200 and 0.7 of the plain speed
    // above; at the edge it bounces like the others.
    SlideStep(*f < 1200.0f ? *f : 0.7f);
    PlaceHoles(holePos, holeOffsets, pos[0]);
}

// Velocities and angle are kept, so the base leaves its new start in whichever direction it was
// already heading.
void BaseFiveHoleInfo::SetStartPos(float x, float y, float z) {
    startPos = {x, y, z};
    pos = {x, y, z};
}

void BaseFiveHoleInfo::SetHoleStartPos(float dx, float dy, float dz, int hole) {
    SetHole<5>(holeOffsets, &holeStartPos, startPos, dx, dy, dz, hole);
}

// Each maximum comes before its minimum. The base isn't moved into the new area, so the start
// place should lie inside it, as z -2.3 does between -2.8 and -2.0 in layout 9.
void BaseFiveHoleInfo::SetArea(float xMaxIn, float xMinIn, float zMaxIn, float zMinIn) {
    xMax = xMaxIn;
    xMin = xMinIn;
    zMax = zMaxIn;
    zMin = zMinIn;
}

// Takes a single step per axis, without the second short step the other kinds add below 200. The
// axes bounce independently, so hitting an x limit leaves the z motion unchanged.
float BaseFiveHoleInfo::Slide(float f) {
    const float factor = f < 200.0f ? f : (f < 1200.0f ? f * 0.7f : 1.0f);
    BounceStep(pos[0], velocityX, factor, xMin, xMax);
    BounceStep(pos[2], velocityZ, factor, zMin, zMax);
    return factor;
}

void BaseFiveHoleInfo::Update(const float* f) { Slide(*f); }

void BaseFiveHoleInfo::UpdateTurning(const float* f) { AddAngle(angle, angularSpeed * Slide(*f)); }

void SetVoiceFrequencies() {
    // Mole faces other than the plain one speak with lower voices.
    const int kind = HookMoleKind();
    // Kind 3 gets the lower voice whatever face is chosen, kind 0 only with a face above 0, and
    // other kinds keep the normal one. Both slots are written either way, so an earlier choice
    // can't linger.
    if (kind == 3 || (kind == 0 && MenuState.chosenFace > 0)) {
        HookSetSlotFrequency(4, 15000);
        HookSetSlotFrequency(5, 15000);
    } else {
        HookSetSlotFrequency(4, 22050);
        HookSetSlotFrequency(5, 44100);
    }
}

void RetextureModel(LayoutModel model, const uint32_t ids[4], int count) { HookRetexture(model, ids, count, true); }

namespace {
// Both mole records receive the same slot positions, so a given slot number means the same hole in
// either.
void SetBothMoles(float x, float y, float z, int slot) {
    MoleInfoMultiPos1.SetHolePos(x, y, z, slot);
    MoleInfoMultiPos2.SetHolePos(x, y, z, slot);
}

void SetBothMoles(const Vec3& offset, int slot) { SetBothMoles(offset[0], 0.73f, offset[2], slot); }

void FloorSetA() {
    const uint32_t ids[4] = {LayoutTextures.brick, LayoutTextures.brickd, LayoutTextures.brickd,
                             LayoutTextures.floor01};
    RetextureModel(LayoutModel::SmallFloor01, ids, 4);
}

void FloorSetB() {
    const uint32_t ids[4] = {LayoutTextures.brickbrwn, LayoutTextures.brickbrwndk, LayoutTextures.brickbrwndk,
                             LayoutTextures.floor02};
    RetextureModel(LayoutModel::SmallFloor01, ids, 4);
}

void BaseTextures(LayoutModel model, uint32_t stratum) {
    const uint32_t ids[4] = {0, LayoutTextures.lawnA, stratum, stratum};
    RetextureModel(model, ids, 4);
}

// Holes as x, y, z. Layout 1 uses them as fixed places and layout 8 as offsets on the five-hole
// base, whose start at the origin makes the two equal.
constexpr float kRingHoles[5][3] = {
    {0.0f, 0.73f, -2.5f}, {0.85f, 0.73f, -2.4f}, {-0.85f, 0.73f, -2.4f}, {-0.5f, 0.73f, -2.85f}, {0.5f, 0.73f, -2.85f}};
constexpr float kArcHoles[5][3] = {{-1.508f, 0.73f, -1.956f},
                                   {-1.012f, 0.73f, -2.404f},
                                   {-0.47f, 0.73f, -2.797f},
                                   {0.081f, 0.73f, -2.386f},
                                   {0.595f, 0.73f, -1.946f}};
constexpr float kTurntableHoles[5][3] = {{-0.327f, 1.2f, 0.621f},
                                         {0.521f, 1.2f, 0.531f},
                                         {0.636f, 1.2f, -0.301f},
                                         {-0.164f, 1.2f, -0.664f},
                                         {-0.699f, 1.2f, -0.069f}};
// The same x and z values as the turntable holes, with the height 0.73 in place of 1.2.
constexpr float kWideRingHoles[5][3] = {{-0.327f, 0.73f, 0.621f},
                                        {0.521f, 0.73f, 0.531f},
                                        {0.636f, 0.73f, -0.301f},
                                        {-0.164f, 0.73f, -0.664f},
                                        {-0.699f, 0.73f, -0.069f}};

void SlotsFrom(const float holes[5][3], int b) {
    LogMessage("MoleInfoMultiPos at %d \n", b);
    for (int i = 0; i < 5; ++i) SetBothMoles(holes[i][0], holes[i][1], holes[i][2], i);
}

void FiveHoleBaseHoles(const float holes[5][3]) {
    for (int i = 0; i < 5; ++i) BaseFiveHoleInfo1.SetHoleStartPos(holes[i][0], holes[i][1], holes[i][2], i);
}

// Slots 0 and 1 go to the two-hole base and slots 2 to 4 to the three-hole base. Code that draws
// or moves the moles must keep this split, or a mole would follow the wrong base.
void TwoThreeLayout(BaseThreeHoleInfo& three, int b) {
    three.ResetToStart(1);
    BaseTwoHoleInfo1.ResetToStart(0);
    LogMessage("MoleInfoMultiPos at %d \n", b);
    SetBothMoles(BaseTwoHoleInfo1.holeOffsets[0], 0);
    SetBothMoles(BaseTwoHoleInfo1.holeOffsets[1], 1);
    for (int i = 0; i < 3; ++i) SetBothMoles(three.holeOffsets[static_cast<size_t>(i)], 2 + i);
}
}  // namespace

// A number outside 1 to 10 places nothing and keeps the previous backdrop, but the voices are
// still set and bgotgameovertime is still cleared.
void SetUpBase(int b) {
    SetVoiceFrequencies();
    LogMessage("SetFrequencyAt finished\n");

    switch (b) {
    case 1:
        SlotsFrom(kRingHoles, b);
        FloorSetA();
        BackdropSet = 1;
        break;
    case 2:
        SlotsFrom(kArcHoles, b);
        FloorSetA();
        BackdropSet = 2;
        break;
    case 3:
        SlotsFrom(kTurntableHoles, b);
        FloorSetB();
        BackdropSet = 2;
        break;
    case 4:
        // The start place is given again because layout 10 puts this same base at z -2.5.
        BaseOneHoleInfo1.SetStartPos(0.0f, 0.0f, -2.0f);
        BaseFourHoleInfo1.ResetToStart(1);
        BaseOneHoleInfo1.ResetToStart(0);
        LogMessage("MoleInfoMultiPos at %d \n", b);
        // The square base owns slots 0 to 3 and the single hole slot 4.
        for (int i = 0; i < 4; ++i) SetBothMoles(BaseFourHoleInfo1.holeOffsets[static_cast<size_t>(i)], i);
        SetBothMoles(BaseOneHoleInfo1.holeOffset, 4);
        FloorSetB();
        BaseTextures(LayoutModel::SquareBase, LayoutTextures.stratum01);
        BaseTextures(LayoutModel::OneHoleBase, LayoutTextures.stratum01);
        BackdropSet = 1;
        break;
    case 5:
        TwoThreeLayout(BaseThreeHoleInfo1, b);
        FloorSetB();
        BaseTextures(LayoutModel::ThreeHoleBase, LayoutTextures.stratum02);
        BackdropSet = 1;
        break;
    case 6:
    case 7:
        // Layout 6 draws its triangle unturned: an angle left by a turning
        // layout before it would turn only the holes.
        if (b == 6) BaseThreeHoleInfo2.SetNoAngle();
        TwoThreeLayout(BaseThreeHoleInfo2, b);
        FloorSetB();
        BackdropSet = b == 6 ? 2 : 1;
        break;
    case 8:
        LogMessage("BaseFiveHoleInfo1.SetNoAngle at %d \n", b);
        BaseFiveHoleInfo1.SetNoAngle();
        // Start place, area and angle are all set again because layout 9 shares this base with
        // other values.
        BaseFiveHoleInfo1.SetStartPos(0.0f, 0.0f, 0.0f);
        BaseFiveHoleInfo1.SetArea(0.2f, -0.2f, 0.5f, -0.5f);
        LogMessage("BaseFiveHoleInfo1.SetHoleStartPos at %d \n", b);
        FiveHoleBaseHoles(kRingHoles);
        SlotsFrom(kRingHoles, b);
        FloorSetA();
        BackdropSet = 2;
        break;
    case 9:
        // The base sits below the origin, so hole 0 with offset height 0.73 starts at 0.285 and at
        // z 0.621 - 2.3 = -1.679. SetStartPos precedes the hole calls because they add this start.
        BaseFiveHoleInfo1.SetStartPos(0.0f, -0.445f, -2.3f);
        BaseFiveHoleInfo1.SetArea(0.8f, -0.8f, -2.0f, -2.8f);
        FiveHoleBaseHoles(kWideRingHoles);
        SlotsFrom(kWideRingHoles, b);
        FloorSetA();
        BackdropSet = 1;
        break;
    case 10:
        // Three rows 0.6 apart in z, with the middle one starting the opposite way to its
        // neighbours. Slots run from the near row to the far one: two, one, two.
        BaseTwoHoleInfo1.SetStartPos(0.0f, 0.0f, -1.9f);
        BaseOneHoleInfo1.SetStartPos(0.0f, 0.0f, -2.5f);
        BaseTwoHoleInfo2.SetStartPos(0.0f, 0.0f, -3.1f);
        BaseTwoHoleInfo1.ResetToStart(0);
        BaseOneHoleInfo1.ResetToStart(1);
        BaseTwoHoleInfo2.ResetToStart(0);
        LogMessage("MoleInfoMultiPos at %d \n", b);
        SetBothMoles(BaseTwoHoleInfo1.holeOffsets[0], 0);
        SetBothMoles(BaseTwoHoleInfo1.holeOffsets[1], 1);
        SetBothMoles(BaseOneHoleInfo1.holeOffset, 2);
        SetBothMoles(BaseTwoHoleInfo2.holeOffsets[0], 3);
        SetBothMoles(BaseTwoHoleInfo2.holeOffsets[1], 4);
        FloorSetA();
        BaseTextures(LayoutModel::OneHoleBase, LayoutTextures.stratum02);
        BackdropSet = 2;
        break;
    default:
        break;
    }

    LogMessage("bgotgameovertime = FALSE will be set \n");
    // Cleared for every layout number, so a new level never inherits the flag from the one before.
    bgotgameovertime = 0;
}

// Each base gets its start place before its holes, as the hole start positions are sums of the
// two: the square base at z -3.2 with offset 0.373 starts hole 0 at -2.827.
void SetUpBaseObjects() {
    BaseOneHoleInfo1.SetStartPos(0.0f, 0.0f, -2.0f);
    BaseFourHoleInfo1.SetStartPos(0.0f, 0.0f, -3.2f);
    const float four[4][2] = {{-0.353f, 0.373f}, {0.349f, 0.373f}, {-0.353f, -0.425f}, {0.349f, -0.425f}};
    for (int i = 0; i < 4; ++i) BaseFourHoleInfo1.SetHoleStartPos(four[i][0], 0.0f, four[i][1], i);
    BaseTwoHoleInfo1.SetStartPos(0.0f, 0.0f, -2.0f);
    BaseTwoHoleInfo2.SetStartPos(0.0f, 0.0f, -2.5f);
    // Half as fast again as the default 2e-5, so in layout 10 the far row drifts out of step with
    // the near one.
    BaseTwoHoleInfo2.SetSpeed(3e-5f);
    for (BaseTwoHoleInfo* two : {&BaseTwoHoleInfo1, &BaseTwoHoleInfo2}) {
        two->SetHoleStartPos(-0.301f, 0.0f, 0.0f, 0);
        two->SetHoleStartPos(0.345f, 0.0f, 0.0f, 1);
    }
    BaseThreeHoleInfo1.SetStartPos(0.0f, 0.0f, -3.2f);
    const float row[3][2] = {{-0.647f, -0.015f}, {0.002f, -0.015f}, {0.652f, -0.015f}};
    for (int i = 0; i < 3; ++i) BaseThreeHoleInfo1.SetHoleStartPos(row[i][0], 0.0f, row[i][1], i);
    BaseThreeHoleInfo2.SetStartPos(0.0f, 0.0f, -3.2f);
    // Pairs of x and z offsets: one hole at the front point of the triangle and two behind it.
    const float tri[3][2] = {{-0.007f, 0.224f}, {-0.364f, -0.424f}, {0.335f, -0.424f}};
    for (int i = 0; i < 3; ++i) BaseThreeHoleInfo2.SetHoleStartPos(tri[i][0], 0.0f, tri[i][1], i);
    BaseFiveHoleInfo1.SetStartPos(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < 5; ++i) BaseFiveHoleInfo1.SetHoleStartPos(kRingHoles[i][0], 0.73f, kRingHoles[i][2], i);
    BaseFiveHoleInfo1.SetArea(0.2f, -0.2f, 0.5f, -0.5f);
}
