// The viewport and projection, and the fixed GL state every screen starts from.
#pragma once

// Saved for the scenes' picking.
extern double projectionMatrix[16];
extern int viewportRect[4];
// Two horizontal and two vertical slopes (unused), then near and far z in eye space.
extern float viewVolume[6];

extern unsigned int lastGLError;
extern const char* lastGLErrorText;

void ResizeViewport(int width, int height);
bool ExtensionSupported(const char* name);
void InitLights();
void SetRenderStates();
// The state the start-up loader leaves behind after the lights and render states.
void SetDefaultDrawState();
void CheckGLError();
