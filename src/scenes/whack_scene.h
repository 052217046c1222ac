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

// A sphere-mapped ball (data/ball.obj with Data/lake.bmp) at the current
// matrix; the turntable garden and the fight arena stand two of them.
void DrawLakeBall();

// Bench seam: told right before (false) and after (true) the update part of
// every whack frame, so a timer can tell the rules' time from the drawing's.
using WhackUpdateObserver = void (*)(bool after);
void SetWhackUpdateObserver(WhackUpdateObserver observer);

// Bench seam: told at the start of the drawing (0) and after each drawing
// step (the last step number done, 1..22), so a probe can finish the GL work
// there and time what each step costs.
using WhackStepObserver = void (*)(int lastStep);
void SetWhackStepObserver(WhackStepObserver observer);

// Deletes the lists the scene compiled for itself from loaded models; call
// before the models are freed or the GL context goes.
void ForgetWhackLists();
