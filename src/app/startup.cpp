#include "app/startup.h"

#include "app/cardid.h"
#include "app/gamedata.h"
#include "app/glstate.h"
#include "app/input.h"
#include "app/log.h"
#include "app/screens.h"
#include "app/sound.h"
#include "app/state.h"
#include "assets/modeltable.h"
#include "game/progress.h"
#include "platform/window.h"
#include "render/scene_startup.h"

void StartSoundAndInput() {
    // Results are ignored: no device simply means silence or idle input.
    InstallSoundHooks();
    InstallInputHooks();
    InitSound(nullptr);
    LoadSounds(nullptr, kSoundSlotFiles);
    CreateDirectInput();
    CreateKeyboardDevice();
    CreateMouseDevice();
}

void ReleaseSoundAndInput() {
    ReleaseKeyboardDevice();
    ReleaseMouseDevice();
    ReleaseDirectInput();
    ReleaseSound();
}

bool BasicStartup() {
    vendorId = IdentifyVendor();
    rendererId = IdentifyRenderer();
    ApplyDetailDefaults();
    ExtensionSupported("GL_ARB_multitexture");
    InitLights();
    SetRenderStates();
    SetDefaultDrawState();
    // The two-player win counts start from 0 on every run.
    GameInfo.highScores[4] = 0;
    GameInfo.highScores[5] = 0;
    StartHum();
    return true;
}

namespace {
bool LoadEverything() { return LoadModelTable() == 1; }
}  // namespace

void InstallStartupLoader() {
    InstallRenderStartupSteps();
    StartupSteps.startHum = StartHum;
    Screens.loadAssets = LoadEverything;
    Screens.freeAssets = FreeLoadedAssets;
}

bool RunStartupLoader() {
    if (Screens.loadAssets) return Screens.loadAssets();
    return BasicStartup();
}

void RunKeyDownActions(int virtualKey) {
    PlayKeyDown(virtualKey);
    if (Screens.menuKeyDown) Screens.menuKeyDown(virtualKey);
    if (Screens.betKeyDown) Screens.betKeyDown(virtualKey);
}

void RunKeyUpActions(int virtualKey) { PlayKeyUp(virtualKey); }

namespace {
void RestoreForFatalExit() { platform::RestoreDisplay(); }
}  // namespace

void SetFatalExitRestoresDisplay() { SetFatalCleanup(RestoreForFatalExit); }
