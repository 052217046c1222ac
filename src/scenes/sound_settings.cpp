/*
 * Carries the sound settings between the game data and the mix, with one helper putting them in
 * force at start-up and after each change.
 */
#include "scenes/sound_settings.h"

#include "assets/sound.h"
#include "core/log.h"
#include "game/progress.h"

namespace {
void PutInForce(const SoundSettings& sound) {
    SetSoundVolume(sound.volume);
    SetSoundMuted(sound.muted);
    SetHumOn(sound.humOn);
}
}  // namespace

void ApplyStoredSoundSettings() {
    const SoundSettings sound = StoredSoundSettings();
    PutInForce(sound);
    LogMessage("Sound volume %d%%, hum %s%s\n", sound.volume, sound.humOn ? "on" : "off", sound.muted ? ", muted" : "");
}

void ChangeSoundSettings(const SoundSettings& sound) {
    // Stored before the save, which is handed only the high scores.
    StoreSoundSettings(sound);
    SaveGameData(GameInfo.highScores);
    PutInForce(sound);
}

void ToggleSoundMuted() {
    SoundSettings sound = StoredSoundSettings();
    sound.muted = !sound.muted;
    ChangeSoundSettings(sound);
}
