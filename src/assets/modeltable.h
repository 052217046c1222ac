// The one-time start-up loader: textures, font, fixed GL state, every static
// model with its display list, the keyframe sets, and the initial placement
// of the game objects that goes with them. Also the floor boxes.
#pragma once

#include <array>
#include <cstdint>

#include "assets/model.h"

// Models read by the loader, in file order. Each has a `mdl<Name>` pointer.
#define TT_LOADED_MODELS(X)                                                                                            \
    X(MoleBaseTop)                                                                                                     \
    X(Seller) X(SellerButton) X(SellerButtonBr) X(Dollar) X(SmallFloor) X(Arena) X(WoodPole) X(StatueBase)             \
        X(MoleStatue) X(SmallFloor01) X(SmallFloorOnly) X(HammerAndSkin01) X(HammerSmall2) X(HammerHead01) X(Cross)    \
            X(HandToPush) X(Bomb) X(BombSp) X(Treasure) X(MoleBase01a) X(MoleBase01aDetail) X(MoleBase02)              \
                X(BaseStat02) X(BaseStat03) X(OneHoleBase) X(SquareBase) X(TwoHoleBaseA) X(ThreeHoleBase)              \
                    X(TriangleBase3) X(MoleBase01d) X(LampBase) X(LampBaseFlat) X(Ball) X(BaseSuur2e) X(Lamp) X(LampG) \
                        X(LampGBright) X(LampR) X(LampRBright) X(BallSmall) X(LampY) X(LampYBright) X(LampB)           \
                            X(LampBBright) X(LongRLight) X(LongGLight) X(Screen) X(BoxBlue1) X(BoxBlue2) X(BoxBlue3)   \
                                X(BoxBlue4) X(BoxBlue5)

// Models compiled into a display list of their own: each has a `list<Name>`.
#define TT_COMPILED_MODELS(X)                                                                                       \
    X(MoleBaseTop)                                                                                                  \
    X(Seller) X(SellerButton) X(SellerButtonBr) X(Dollar) X(Arena) X(WoodPole) X(StatueBase) X(MoleStatue)          \
        X(SmallFloor01) X(SmallFloorOnly) X(HammerAndSkin01) X(HammerSmall2) X(HammerHead01) X(Cross) X(HandToPush) \
            X(Bomb) X(BombSp) X(MoleBase01a) X(MoleBase01aDetail) X(MoleBase02) X(BaseStat02) X(BaseStat03)         \
                X(OneHoleBase) X(SquareBase) X(TwoHoleBaseA) X(ThreeHoleBase) X(TriangleBase3) X(MoleBase01d)       \
                    X(LampBase) X(LampBaseFlat) X(BaseSuur2e) X(LampGBright) X(LampRBright) X(BallSmall)            \
                        X(LampYBright) X(LampBBright) X(LongRLight) X(LongGLight) X(Screen)

#define TT_DECLARE_MODEL(name) extern Model* mdl##name;
TT_LOADED_MODELS(TT_DECLARE_MODEL)
#undef TT_DECLARE_MODEL
#define TT_DECLARE_LIST(name) extern uint32_t list##name;
TT_COMPILED_MODELS(TT_DECLARE_LIST)
#undef TT_DECLARE_LIST

// Lists built by the loader that belong to no single model file.
extern uint32_t listBackdrop1;
extern uint32_t listBackdrop2;
extern uint32_t listGlowQuad;
extern uint32_t listLampGreen;
extern uint32_t listLampRed;
extern uint32_t listLampYellow;
extern uint32_t listLampBlue;

// The six high scores as 5-digit strings for printing.
extern std::array<std::array<char, 6>, 6> highScoreTexts;

// Start-up steps that live in libraries this one cannot link against (the
// renderer and the sound layer). Whoever registers the loader installs them;
// an empty entry is skipped.
struct LoadTableSteps {
    void (*checkPolygonOffset)() = nullptr;  // after data/dollar.obj
    void (*startHum)() = nullptr;            // the sound loop, with the spark paths
    void (*initSparks)() = nullptr;
    void (*createSmokePuffs)() = nullptr;  // after the random seed
};
extern LoadTableSteps StartupSteps;

// Returns 1 on success, 0 when the texture table or the font texture fails
// (nothing after that step is loaded). A missing model, material library or
// keyframe file ends the program inside the reader.
int LoadModelTable();
// Frees every model and animation set the loader read (the helper sets only
// where loaded), deletes its display lists and forgets every handle. Safe to
// call when nothing or only part was loaded.
void FreeLoadedAssets();

// Wall-clock split of the last LoadModelTable call, in seconds.
struct LoadTableTimes {
    double textures = 0;    // texture table and font
    double models = 0;      // reading and compiling the static models
    double animations = 0;  // the six keyframe sets
    double rest = 0;        // everything else (GL state, object set-up, sound, lists)
    double total = 0;
};
const LoadTableTimes& LastLoadTableTimes();

// The floor boxes: slot 0 is the fallback, 1-4 the top-level boxes, and
// 4a + j (j = 1..4) the sub-boxes of top box a. Every region stays at the
// origin, so inserts end up in slot 0; the structure is kept with its log line.
struct FloorBoxSlot {
    ModelBox region;
    ModelBox objects;  // union of the boxes inserted here
    uint32_t occupied = 0;
    uint32_t count = 0;
};

struct FloorBoxesRecord {
    static constexpr int kSlots = 21;
    // Inserts the model's world box; returns the slot and logs it.
    uint32_t Insert(const Model& model);
    void Clear() { slots = {}; }

    std::array<FloorBoxSlot, kSlots> slots{};
};
extern FloorBoxesRecord FloorBoxes;
