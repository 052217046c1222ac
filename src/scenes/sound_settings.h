// The player's sound settings (volume, hum, mute): kept in the game data
// file and put in force in the mix.
#pragma once

#include "core/gamedata.h"

// Puts the settings the data file holds in force (start-up), and logs them.
void ApplyStoredSoundSettings();
// Stores the settings, writes the data file and puts them in force.
void ChangeSoundSettings(const SoundSettings& sound);
// M: mute or unmute, kept like the other settings.
void ToggleSoundMuted();
// The volume row's steps.
constexpr int kVolumeStep = 10;
