// Whole-state reset of the game objects.
#pragma once

// Puts every global game record (progress, bases, moles, timers, player and
// items, fighter and bout) and every value they share between calls back to
// its construction value. The hooks are left as installed. Rebuilding the
// spark burst draws its twelve directions again from rand().
void ResetGameObjects();
