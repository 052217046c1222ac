// The three whack frame routines (fixed bases, turntable, moving bases).
#pragma once

#include "scenes/whack_rules.h"

int WhackFrameFixedBases();
int WhackFrameTurntable();
int WhackFrameMovingBases();

// The shadow decal of a mole at its hole (in the frame the hole stands in).
void DrawMoleShadow(const MoleInfoMultiPos& mole, int hole);
// The shadow's size for a risen height; nothing is drawn at 0.3 or less.
float MoleShadowSize(const MoleInfoMultiPos& mole, int hole);
