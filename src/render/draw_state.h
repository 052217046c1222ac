// The fixed GL state every screen starts its picture from, whatever the
// screen before it left behind.
#pragma once

// Sets the window's fixed state (lights, materials, enables, blending,
// depth, texturing and its environment) as the start-up loader leaves it.
// Call at the start of every screen's picture, with the modelview matrix
// the identity.
void ResetDrawState();

// The fights' grey light over the arena.
void SetArenaLight();
