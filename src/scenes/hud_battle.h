// Head-up displays of the fist fights: the hit counts as 3D number boxes,
// the top row with both sides' labels and the winner, and the texts of the
// game's end.
#pragma once

#include "scenes/battle_scene.h"

// The Mole Battle's display: the whack display's money, gauges and
// messages around the fight's own rows.
void DrawBattleHud(FightRoutineState& r);
// The versus games' display (one or two players).
void DrawVersusHud(FightKind k, FightRoutineState& r);
