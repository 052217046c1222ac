// The whack scene's head-up display: money, gauges, level and frame rate,
// the message block, pop-up and shop texts, flying dollar signs, and the
// two meters that stand in the garden.
#pragma once

#include "scenes/whack_rules.h"

// Tulip damage bar and hit meter, inside the garden's (0, 0.5, -2.2) frame.
void DrawGardenMeters(const WhackRoutineState& g);
// The screen part, drawn last in every whack frame.
void DrawWhackHud(WhackVariant v, WhackRoutineState& g);

// Pieces the fight scenes' displays share with this one.
// The message block; the fights' style shows no low-health lines and no
// hint, does not re-arm the chance timer and reports a bomb blast as
// "To Half!".
enum class MessageStyle { Whack, Battle };
void MessageBlock(WhackRoutineState& g, MessageStyle style);
// Flying dollar signs of the two moles' medals.
void FlyingDollars(WhackVariant v, WhackRoutineState& g);
// Health, bomb and anti-static gauges with their icons.
void DrawWhackGauges();
// A 3D text at an eye position and scale (font texture bound, after
// glLoadIdentity); `tail` follows `head`. Both are told to the observer.
void HudSayAt(float x, float y, float scale, const char* head, const char* tail = nullptr);
// Tells the observer of a text printed some other way.
void HudTell(const char* text);

// The x scale of the damage bar for a number of tulip bites (0: no bar).
float DamageBarScale(unsigned bites);

// Test seam: told of every text the display prints, in drawing order.
using HudTextObserver = void (*)(const char* text);
void SetHudTextObserver(HudTextObserver observer);
