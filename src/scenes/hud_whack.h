// The whack scene's head-up display: money, gauges, level and frame rate,
// the message block, pop-up and shop texts, flying dollar signs, and the
// two meters that stand in the garden.
#pragma once

#include "scenes/whack_rules.h"

// Tulip damage bar and hit meter, inside the garden's (0, 0.5, -2.2) frame.
void DrawGardenMeters(const WhackRoutineState& g);
// The screen part, drawn last in every whack frame.
void DrawWhackHud(WhackVariant v, WhackRoutineState& g);

// The x scale of the damage bar for a number of tulip bites (0: no bar).
float DamageBarScale(unsigned bites);

// Test seam: told of every text the display prints, in drawing order.
using HudTextObserver = void (*)(const char* text);
void SetHudTextObserver(HudTextObserver observer);
