// The two waiting messages of the whack games and the work done behind them.
#pragma once

// The level number the head-up display shows: three digits and a zero.
extern char levelText[4];

int DrawBackToIntroScreen();
int DrawNextLevelScreen();
// Returns the game to the menus; returns the next loading step (None) as an int.
int BackToIntroStep();
// Waits more than `seconds` of ticks, then prepares the next level. Returns
// the next loading step as an int: NextLevel while waiting, None when done.
int NextLevelStep(int seconds);
// Forgets a wait in progress (a new game starts without one).
void ResetNextLevelWait();
