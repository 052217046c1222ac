// The human-versus-mole games: the fight of the Mole Battle as a game of its
// own, a ladder of bouts against the computer or one bout against a second
// player at the keyboard.
#include <GL/gl.h>

#include "assets/font.h"
#include "assets/modeltable.h"
#include "assets/sound.h"
#include "core/gamedata.h"
#include "core/state.h"
#include "core/ticks.h"
#include "game/controls.h"
#include "game/fighter.h"
#include "game/items.h"
#include "game/moles.h"
#include "game/progress.h"
#include "render/camera.h"
#include "scenes/battle_scene.h"
#include "scenes/hud_battle.h"
#include "scenes/loading_screens.h"

namespace {

bool HumanWon() { return BattleInfo.hits2 == BattleInfo.winHits && BattleInfo.hits1 != BattleInfo.winHits; }
bool MoleWon() { return BattleInfo.hits1 == BattleInfo.winHits && BattleInfo.hits2 != BattleInfo.winHits; }

// The first step of a new round (a game's first bout, or the next bout of
// the ladder).
void NewRoundStep(FightRoutineState& r) {
    r.viewYaw = 0.0f;
    moveVelocity[0] = 0.0f;
    moveVelocity[1] = 0.0f;
    chanceLevel = 4;
    ForgetFightPoints();
    GameInfoRecord::WaitArmed = 0;
}

void NewRound(FightRoutineState& r) {
    if (MoleFighterInfo.newRound != 0) NewRoundStep(r);
}

void LeaveToIntro(FightRoutineState& r) {
    MoleInfoEating.ResetFull(-1.7f, 1.25f, -4.55f);
    r.background.chanceTimer = 0;
    LevelInfo.loadingStep = LoadingStep::BackToIntro;
}

}  // namespace

void OnePlayerBoutEnd(FightRoutineState& r) {
    if (HumanWon()) {
        // The fight goes on meanwhile, but no point counts.
        if (GameInfo.WaitSeconds(5) != 1) return;
        GameInfo.level += 1;
        FormatNumber3(levelText, static_cast<int>(GameInfo.level));
        MoleFighterRecord& f = MoleFighterInfo;
        f.ResetSkill();
        if (GameInfo.level > 9) f.snapTurn = 1;
        SetPlayerHeading(0.0f);
        mouseState.x = 0;
        r.arenaPos[0] = 0.0f;
        r.arenaPos[2] = 0.0f;
        BattleInfo.hits1 = 0;
        BattleInfo.hits2 = 0;
        BattleInfo.state = BoutState::Fighting;
        f.ResetPose();
        // The next bout's first step runs now rather than at the start of the
        // next frame: the flag is cleared at this frame's end, and this
        // frame's punch tests would otherwise score from the last bout's
        // picture.
        NewRoundStep(r);
        return;
    }
    if (!MoleWon()) return;
    if (bgotgameovertime == 0) {
        GameInfo.markTick = GetTickCount();
        GameInfo.gamePoints = static_cast<int32_t>(GameInfo.level) * 100;
        FormatNumber5(versusPointsText, GameInfo.gamePoints);
        bgotgameovertime = 1;
        return;
    }
    if (GameInfo.TenSecondsSinceMark() == 0) return;
    bgotgameovertime = 0;
    if (GameInfo.highScores[3] < GameInfo.gamePoints) {
        GameInfo.highScores[3] = GameInfo.gamePoints;
        FormatNumber5(highScoreTexts[3].data(), GameInfo.gamePoints);
    }
    GameInfo.gamePoints = 0;
    SaveGameData(GameInfo.highScores);
    LeaveToIntro(r);
}

namespace {

void TwoPlayerGameEnd(FightRoutineState& r) {
    const bool human = HumanWon();
    if (!human && !MoleWon()) return;
    if (bgotgameovertime == 0) {
        // Counted once, on the first frame of the win.
        GameInfo.markTick = GetTickCount();
        const size_t side = human ? 4 : 5;
        GameInfo.highScores[side] += 1;
        FormatNumber5(highScoreTexts[side].data(), GameInfo.highScores[side]);
        bgotgameovertime = 1;
        return;
    }
    if (GameInfo.FiveSecondsSinceMark() == 0) return;
    bgotgameovertime = 0;
    LeaveToIntro(r);
}

void VersusSkill() {
    MoleFighterRecord& f = MoleFighterInfo;
    if (f.skillFrozen != 0)
        f.SetSkillAfterDelay(static_cast<int>(GameInfo.level), static_cast<int>(GameInfo.maxLevel),
                             EffectiveDifficulty(), 2000);
}

void FightSteps(FightKind k, FightRoutineState& r) {
    UpdateArmKnocked();
    FighterUpdate(k);
    PlayerPunchStep(k, r);
    MolePunchStep();
    FightPointsAndSpot(r);
}
}  // namespace

int VersusFrameOnePlayer() {
    FightRoutineState& r = FightOf(FightKind::VersusOne);
    NewRound(r);
    FightArenaLimits(r);
    // The whack level goes on behind the one-player game.
    RunLevelRules(r.background, LevelRulesFor::BehindFight);
    OnePlayerBoutEnd(r);
    VersusSkill();
    FightChanceAndFrameRate(r);  // the bomb's sound is the background's here
    FightSteps(FightKind::VersusOne, r);

    DrawFightWorld(r);
    DrawVersusHud(FightKind::VersusOne, r);
    FightStepDone(8);
    MoleFighterInfo.newRound = 0;
    return 1;
}

int VersusFrameTwoPlayers() {
    FightRoutineState& r = FightOf(FightKind::VersusTwo);
    NewRound(r);
    GameInfo.CountTenSeconds();
    FightArenaLimits(r);
    LoopWhile(11, false);
    LoopWhile(12, false);
    LoopWhile(13, playerState == PlayerState::Shocked);
    HelperCheering(r.background);
    TwoPlayerGameEnd(r);
    VersusSkill();
    FightChanceAndFrameRate(r);
    LoopWhile(9, false);
    FightSteps(FightKind::VersusTwo, r);

    // The first frame shows the overview; the near view follows at once.
    const bool overview = nearView == 0;
    DrawFightWorld(r);
    if (overview) nearView = 1;
    DrawVersusHud(FightKind::VersusTwo, r);
    FightStepDone(8);
    MoleFighterInfo.newRound = 0;
    return 1;
}
