/*
 * Passes calls from the game rules to the function pointers held in the global Hooks table. Each
 * wrapper tests its own pointer at the moment of the call, so hooks can be installed singly, in
 * any order, and replaced while the game runs. Without a hook a void wrapper does nothing, and the
 * two that return a value answer with a default.
 */
#include "game/hooks.h"

#include "core/state.h"

LayoutTextureIds LayoutTextures;
GameHooks Hooks;

// Assigning a fresh GameHooks brings back the null initialisers of its members; the ids in
// LayoutTextures stay.
void ResetGameHooks() { Hooks = GameHooks{}; }

void HookSetSlotFrequency(int slot, uint32_t hertz) {
    if (Hooks.setSlotFrequency) Hooks.setSlotFrequency(slot, hertz);
}
// Without a hook the slot counts as silent.
int HookIsSlotPlaying(int slot) { return Hooks.isSlotPlaying ? Hooks.isSlotPlaying(slot) : 0; }
void HookStopSlot(int slot) {
    if (Hooks.stopSlot) Hooks.stopSlot(slot);
}
void HookSetLight0(const float ambient[4], const float diffuse[4]) {
    if (Hooks.setLight0) Hooks.setLight0(ambient, diffuse);
}
void HookRetexture(LayoutModel model, const uint32_t* ids, int count, bool recompile) {
    if (Hooks.retextureModel) Hooks.retextureModel(model, ids, count, recompile);
}
void HookSetSwingState(SwingState state) {
    if (Hooks.setSwingState) Hooks.setSwingState(state);
}
void HookSetChanceLevel(int level) {
    if (Hooks.setChanceLevel) Hooks.setChanceLevel(level);
}
void HookClearHitScore() {
    if (Hooks.clearHitScore) Hooks.clearHitScore();
}
void HookSetShopInView(int inView) {
    if (Hooks.setShopInView) Hooks.setShopInView(inView);
}
void HookClearViewAngles() {
    if (Hooks.clearViewAngles) Hooks.clearViewAngles();
}
void HookSetNearView(int nearView) {
    if (Hooks.setNearView) Hooks.setNearView(nearView);
}
void HookResetArenaCamera(float x, float y, float z, float angle) {
    if (Hooks.resetArenaCamera) Hooks.resetArenaCamera(x, y, z, angle);
}
void HookSetBetCursor(int row) {
    if (Hooks.setBetCursor) Hooks.setBetCursor(row);
}
void HookClearLevelCarryOver() {
    if (Hooks.clearLevelCarryOver) Hooks.clearLevelCarryOver();
}
void HookClearGameCarryOver() {
    if (Hooks.clearGameCarryOver) Hooks.clearGameCarryOver();
}
void HookClearFightLatches() {
    if (Hooks.clearFightLatches) Hooks.clearFightLatches();
}
// The mask keeps the two lowest bits, so the fallback is in 0..3: a chosenFace of 6 gives 2.
int HookMoleKind() { return Hooks.moleKind ? Hooks.moleKind() : (MenuState.chosenFace & 3); }
