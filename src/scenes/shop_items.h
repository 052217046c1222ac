// The garden shop and the item pictures of the whack scene: seller, labels,
// buttons and purchases; the bomb, its smoke, the spark burst, the carried
// items, the dollar signs and the tally star.
#pragma once

#include <cstdint>

#include "scenes/whack_rules.h"

// Calls a display list; a list that was never built (0) draws nothing.
void CallList(uint32_t list);

// Buys for the pressed button once per press cycle (the purchase latch).
// Returns 1 when something was bought.
int ShopPurchaseStep();
// The shop in the world frame; sets ShopInView (and, for the turntable, the
// pushing-hand flag). Returns whether the shop was drawn.
bool DrawShop(WhackVariant v, float heading, const Vec3& playerPos, bool& pushingHand);
// Which shop description the cursor picks (null for none).
const char* ShopDescription(int button);

void DrawBombInFlight();
void DrawSparkBurst(float viewYaw);
// Called inside the hole frame of the first mole.
void DrawCarriedItem(Carried carry);
void DrawDollarSign(float faceAngle);
void DrawGlowStar(uint32_t texture);
// The same, textured and additive, with the caller's enable and blend state
// kept.
void DrawAdditiveGlowStar(uint32_t texture);
