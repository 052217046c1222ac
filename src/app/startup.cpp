#include "app/startup.h"

#include <malloc.h>

#include "app/input.h"
#include "app/pause.h"
#include "assets/modeltable.h"
#include "assets/sound.h"
#include "core/gamedata.h"
#include "core/log.h"
#include "core/screens.h"
#include "game/progress.h"
#include "platform/messagebox.h"
#include "platform/window.h"
#include "render/scene_startup.h"
#include "scenes/sound_settings.h"

void StartSoundAndInput() {
    // Results are ignored: no device simply means silence or idle input.
    InstallSoundHooks();
    InstallInputHooks();
    ApplyStoredSoundSettings();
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

bool RunStartupLoader() {
    InstallRenderStartupSteps();
    StartupSteps.startHum = StartHum;
    return LoadModelTable() == 1;
}

void RunKeyDownActions(int virtualKey) {
    if (PauseKeyDown(virtualKey)) return;
    PlayKeyDown(virtualKey);
    if (Screens.menuKeyDown) Screens.menuKeyDown(virtualKey);
    if (Screens.betKeyDown) Screens.betKeyDown(virtualKey);
}

void RunKeyUpActions(int virtualKey) {
    if (PauseKeyUp(virtualKey)) return;
    PlayKeyUp(virtualKey);
}

void KeepDisplayChoice(bool full) {
    StoreFullScreen(full);
    SaveGameData(GameInfo.highScores);
}

void ReportError(const char* text, const char* caption, BoxIcon icon) {
    LogError("%s\n", text);
    platform::ShowMessageBoxOnly(text, caption, icon);
}

namespace {
void RestoreForFatalExit() { platform::RestoreDisplay(); }
}  // namespace

void SetFatalExitRestoresDisplay() { SetFatalCleanup(RestoreForFatalExit); }

void KeepFreedMemoryForReuse() {
    // Large blocks come from the heap, not from mappings of their own, and
    // the heap's top is not trimmed back: both would otherwise be undone
    // and redone every frame.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}
