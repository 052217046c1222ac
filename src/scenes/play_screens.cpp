#include "core/screens.h"
#include "scenes/battle_scene.h"
#include "scenes/whack_rules.h"
#include "scenes/whack_scene.h"

// The whack scenes, the Mole Battle and the versus scenes join the table here.
void RegisterPlayScreens() {
    Screens.whackFixedBases = WhackFrameFixedBases;
    Screens.whackTurntable = WhackFrameTurntable;
    Screens.whackMovingBases = WhackFrameMovingBases;
    Screens.moleBattle = BattleFrame;
    Screens.versusOnePlayer = VersusFrameOnePlayer;
    Screens.versusTwoPlayers = VersusFrameTwoPlayers;
    InstallWhackHooks();
    InstallFightHooks();
}
