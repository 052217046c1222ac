// The narrow doors through which the game objects reach GL, sound, assets
// and the scenes' own globals. src/game never includes SDL or GL: the
// subsystems that own those things install real functions here at start-up;
// until then every hook is a harmless no-op, so the rules run headless in
// tests. Tests may install recording fakes.
#pragma once

#include <cstdint>

#include "core/state.h"

// Models whose texture groups a level layout changes.
enum class LayoutModel : int {
    SmallFloor01 = 0,  // garden floor: mdlSmallFloor01 / listSmallFloor01
    SquareBase,        // four-hole base: mdlSquareBase / listSquareBase
    OneHoleBase,       // mdlOneHoleBase / listOneHoleBase
    ThreeHoleBase,     // mdlThreeHoleBase / listThreeHoleBase
};

// GL texture names the layouts hand to the models. The asset layer copies
// its tex<Stem> ids in here after loading the textures (0 = no texture).
struct LayoutTextureIds {
    uint32_t brick = 0;        // texBrick
    uint32_t brickd = 0;       // texBrickd
    uint32_t floor01 = 0;      // texFloor01
    uint32_t brickbrwn = 0;    // texBrickbrwn
    uint32_t brickbrwndk = 0;  // texBrickbrwndk
    uint32_t floor02 = 0;      // texFloor02
    uint32_t lawnA = 0;        // texLawnA
    uint32_t stratum01 = 0;    // texStratum01
    uint32_t stratum02 = 0;    // texStratum02
};
extern LayoutTextureIds LayoutTextures;

struct GameHooks {
    // Sound (slots 0..14).
    void (*setSlotFrequency)(int slot, uint32_t hertz) = nullptr;
    int (*isSlotPlaying)(int slot) = nullptr;
    void (*stopSlot)(int slot) = nullptr;

    // GL light 0: ambient and diffuse RGBA.
    void (*setLight0)(const float ambient[4], const float diffuse[4]) = nullptr;

    // Gives the model's first `count` texture groups the ids. With recompile
    // set, the model's display list is deleted and compiled anew into its
    // list variable; without, only the groups change.
    void (*retextureModel)(LayoutModel model, const uint32_t* ids, int count, bool recompile) = nullptr;

    // Scene globals the set-up routines reset (owned by the scenes/input).
    void (*setSwingState)(SwingState state) = nullptr;
    void (*setChanceLevel)(int level) = nullptr;  // whack chance display
    void (*clearHitScore)() = nullptr;            // whack points display
    void (*setShopInView)(int inView) = nullptr;
    void (*clearViewAngles)() = nullptr;  // both playerHeading copies = 0
    void (*setNearView)(int nearView) = nullptr;
    void (*resetArenaCamera)(float x, float y, float z, float angle) = nullptr;
    void (*setBetCursor)(int row) = nullptr;  // bet screen cursor
    void (*clearFightLatches)() = nullptr;    // each fight routine's player-hit latch, its timer and chance timer
    // Whack scene values that belong to one level or one game and must not
    // carry over into the next one.
    void (*clearLevelCarryOver)() = nullptr;  // electric marks, dollar spins
    void (*clearGameCarryOver)() = nullptr;   // chance timers, next-level wait
    // The menu's mole kind (chosenFace AND 3, kept by the intro screen).
    // Without a hook it is computed from MenuState.chosenFace.
    int (*moleKind)() = nullptr;
};
extern GameHooks Hooks;

// Restores every hook to the no-op default (tests).
void ResetGameHooks();

// Null-safe callers used by the game code.
void HookSetSlotFrequency(int slot, uint32_t hertz);
int HookIsSlotPlaying(int slot);
void HookStopSlot(int slot);
void HookSetLight0(const float ambient[4], const float diffuse[4]);
void HookRetexture(LayoutModel model, const uint32_t* ids, int count, bool recompile);
void HookSetSwingState(SwingState state);
void HookSetChanceLevel(int level);
void HookClearHitScore();
void HookSetShopInView(int inView);
void HookClearViewAngles();
void HookSetNearView(int nearView);
void HookResetArenaCamera(float x, float y, float z, float angle);
void HookSetBetCursor(int row);
void HookClearFightLatches();
void HookClearLevelCarryOver();
void HookClearGameCarryOver();
int HookMoleKind();
