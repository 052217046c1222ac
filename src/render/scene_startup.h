// Connects the start-up loader and the game objects to the renderer: the
// polygon-offset check, the spark paths and the smoke puffs of the loader,
// and the near-view and arena-view hooks of the level set-up.
#pragma once

// Call once before the loader runs. The sound loop is not the renderer's:
// the caller sets StartupSteps.startHum itself.
void InstallRenderStartupSteps();
