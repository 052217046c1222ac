/*
 * Draws the two waiting messages and does the work behind them: the return to the menus, and the
 * pause before a new level. Both step functions hand back the next LoadingStep as an int.
 * BackToIntroStep finishes in one call, while NextLevelStep has to be called again until it
 * returns None; gWaiting and gWaitStart carry the wait between those calls.
 */
#include "scenes/loading_screens.h"

#include <GL/gl.h>

#include "assets/font.h"
#include "assets/sound.h"
#include "core/gamedata.h"
#include "core/log.h"
#include "core/state.h"
#include "core/ticks.h"
#include "game/bases.h"
#include "game/hooks.h"
#include "game/moles.h"
#include "game/progress.h"
#include "platform/glstate.h"
#include "render/camera.h"
#include "scenes/bet_screen.h"
#include "scenes/screen_common.h"
#include "scenes/whack_rules.h"

char levelText[4] = {'0', '0', '1', '\0'};

namespace {
bool gWaiting = false;
uint32_t gWaitStart = 0;

void DrawMessage(float x, float y, const char* text) {
    BeginFlatFrame();
    glBindTexture(GL_TEXTURE_2D, texFont);
    PrintScaled(x, y, -2.06f, 0.003f, -16.0f, -18.0f, text);
    EndFlatFrame();
    CheckGLError();
}
}  // namespace

int DrawBackToIntroScreen() {
    DrawMessage(-0.5f, 0.7f, "Back to Intro.  Please wait.");
    return 1;
}

int DrawNextLevelScreen() {
    DrawMessage(0.27f, -0.5f, "Next Level.  Please wait,...");
    return 1;
}

int BackToIntroStep() {
    MoleActivity = 100;
    GameInfo.level = 0;
    LevelInfo.stageType = 1;
    HookSetNearView(0);
    // The overview's tilt and the start-up hit radii go with the far view.
    viewPitch = 35.0f;
    whackRadii = kStartHitRadii;
    HookSetChanceLevel(4);
    playerState = PlayerState::Playing;
    StopSlot(11);
    StopSlot(12);
    StopSlot(13);
    MoleInfoMultiPos1.Reset();
    MoleInfoMultiPos2.Reset();
    // This has to come before battlePhase is cleared below, because the test reads it.
    if (LevelInfo.battlePhase == BattlePhase::Betting) LeaveBetHelpOverlay();
    LevelInfo.battlePhase = BattlePhase::None;
    GameInfo.gameMode = GameMode::Menus;
    // Floor set A: the garden floor of the first level.
    const uint32_t floorA[4] = {LayoutTextures.brick, LayoutTextures.brickd, LayoutTextures.brickd,
                                LayoutTextures.floor01};
    RetextureModel(LayoutModel::SmallFloor01, floorA, 4);
    return static_cast<int>(LoadingStep::None);
}

int NextLevelStep(int seconds) {
    const uint32_t now = GetTickCount();
    // The first call only notes the start tick, so even a wait of 0 seconds takes at least two
    // calls.
    if (!gWaiting) {
        gWaitStart = now;
        gWaiting = true;
        return static_cast<int>(LoadingStep::NextLevel);
    }
    // Unsigned subtraction keeps the elapsed time right when the tick count wraps to 0. With 3
    // seconds, 3000 elapsed ticks still wait and 3001 go on.
    if (now - gWaitStart <= static_cast<uint32_t>(seconds) * 1000u) return static_cast<int>(LoadingStep::NextLevel);
    PrepareNextLevel(EffectiveDifficulty());
    LogMessage("LevelSetGameLevel finished.\n");
    // The level number is read after PrepareNextLevel, so the text shows the level now prepared.
    FormatNumber3(levelText, static_cast<int>(GameInfo.level));
    gWaiting = false;
    return static_cast<int>(LoadingStep::None);
}

void ResetNextLevelWait() { gWaiting = false; }
