/*
 * Fills the start-up step table and the hook table with the renderer's functions, so the loader
 * and the game objects reach the renderer through them; nothing is created here until an entry is
 * called.
 */
#include "render/scene_startup.h"

#include "assets/modeltable.h"
#include "assets/textures.h"
#include "game/hooks.h"
#include "render/camera.h"
#include "render/reflect.h"
#include "render/scene_helpers.h"
#include "render/smoke.h"

namespace {
void CreateStartupSmoke() {
    const float origin[3] = {0.0f, 0.0f, 0.0f};
    const float drift[3] = {0.0f, 2.5f, 0.0f};
    SmokePuffs.CreatePuffs(origin, drift, 15, 0.4f, texSmoke);
}
}  // namespace

void InstallRenderStartupSteps() {
    StartupSteps.checkPolygonOffset = CheckPolygonOffset;
    StartupSteps.initSparks = InitSparks;
    StartupSteps.createSmokePuffs = CreateStartupSmoke;
    Hooks.setNearView = [](int value) { nearView = value; };
    Hooks.resetArenaCamera = BuildArenaView;
}
