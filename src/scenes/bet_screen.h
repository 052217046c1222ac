// The "Chance!" bet screen shown before a Mole Battle, and its keys.
#pragma once

// Rows: 0 the bet amount, 1 show the controls, 2 fight, 3 skip the battle.
extern int betCursor;

int DrawBetScreen();
// Keys while battlePhase is Betting (also while help page 1 covers the screen).
void BetKeyDown(int virtualKey);
// Everything the fight row's Enter does, in order.
void StartMoleBattle();
// The help row swaps help page 1 in over the bet screen; whoever leaves the
// screen (a fight, the skip row, X back to the intro) puts the menus back on
// the intro.
void LeaveBetHelpOverlay();
