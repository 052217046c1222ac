// The game data file "data/gstq.bmp": the raw 312-byte image of the
// settings block (high scores and options), little-endian, no header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct SettingsBlock {
    int32_t highScores[6] = {0, 0, 0, 0, 0, 0};
    int32_t windowWidth = 0;
    int32_t windowHeight = 0;
    int32_t reflectionOn = 1;
    int32_t reflectionMarker = 0;
    int32_t helperInvisible = 0;
    int32_t helperMarker = 32;
    uint8_t reserved[216] = {};
    // The pads' rumble, behind its own marker: without it rumble is on.
    int32_t rumbleMarker = 0;
    int32_t rumbleOff = 0;  // 1 off
    // Full screen or a window, as Alt+Enter last left it; counts only behind
    // its marker (a file written before it starts full screen, as before).
    int32_t displayMarker = 0;
    int32_t fullScreenOn = 0;  // 1 full screen, 0 a window
    // Sound settings, taken from the end of the reserved bytes. They count
    // only behind their marker: a file written before them has zeros here
    // and keeps full volume with the hum on.
    int32_t soundMarker = 0;
    int32_t soundVolume = 0;  // percent, 0 to 100
    int32_t humOn = 0;        // 0 off, 1 on
    int32_t soundMuted = 0;   // 1 muted
    int32_t sensitivityMarker = 0;
    float mouseSensitivity = 0.0f;
    int32_t difficultyMarker = 0;
    int32_t difficulty = 0;
};
static_assert(sizeof(SettingsBlock) == 312, "the data file is the block's raw image");
static_assert(offsetof(SettingsBlock, rumbleMarker) == 264);
static_assert(offsetof(SettingsBlock, displayMarker) == 272);
static_assert(offsetof(SettingsBlock, soundMarker) == 280);
static_assert(offsetof(SettingsBlock, sensitivityMarker) == 296);
static_assert(offsetof(SettingsBlock, difficulty) == 308);

extern SettingsBlock Settings;

// The data file's place in the portable layout (relative to the content
// folder); an installed game keeps it in the user's data folder instead.
constexpr const char* kGameDataPath = "data/gstq.bmp";
void SetGameDataPath(const std::string& path);
const char* GameDataPath();

// The game's high score table (GameInfo.highScores), one per game type pair.
using HighScores = int32_t[6];

// Reads the file into the block (a missing or short file keeps the initial
// values for what it lacks) and copies the block's scores into `scores`.
void LoadGameData(HighScores& scores);
// The file's bytes over the block, from its start: only the first
// min(size, 312) bytes are replaced (the decoding half of LoadGameData).
void ReadGameDataImage(const uint8_t* bytes, size_t size, SettingsBlock& block);
// Copies `scores` into the block and replaces the file with it. A failure of
// the very first write at start-up prints the message with the path and the
// reason, restores the display and exits with status 1; any later failure is
// logged, posted as a screen notice, and the game goes on with the block in
// memory.
void SaveGameData(const HighScores& scores);
// Whether the next failing write ends the process. True in a fresh process;
// the first write, or the end of start-up, turns it off.
void SetSaveFailureIsFatal(bool fatal);
// The same write without the fatal exit: true when the file was replaced.
// On failure `error`, when given, receives the failing step's errno. An
// existing file we may not write (no write permission, or no write bit at
// all, which even the superuser honours here) fails with EACCES and stays as
// it is. Otherwise the new file keeps the old one's mode, the folder is
// synced after the rename, and a stale temporary file or folder is removed
// first.
bool WriteGameDataFile(const SettingsBlock& block, const char* path, int* error = nullptr);
bool FileExists(const char* fileName);

// Start-up completion of the sensitivity and difficulty values (two writes
// on a first start).
void CompleteStartupSettings(const HighScores& scores);

// Readers that never hand a table an out-of-range value. The stored values
// stay as read; only their use is guarded.
int EffectiveDifficulty();          // 0..2, anything else reads as Medium (1)
float EffectiveMouseSensitivity();  // outside 0.3..2.0 or not a number reads as not set (1.0)
// Whether the stored sensitivity is marked and within the options' range.
bool SensitivityIsSet(const SettingsBlock& block);
constexpr float kMinMouseSensitivity = 0.3f;
constexpr float kMaxMouseSensitivity = 2.0f;

// "SND1": the sound fields hold the player's choice.
constexpr int32_t kSoundSettingsMarker = 0x31444E53;
constexpr int kFullVolume = 100;
struct SoundSettings {
    int volume = kFullVolume;  // percent
    bool humOn = true;
    bool muted = false;
};
// The block's sound settings; without the marker, or for a field out of its
// range, the value of a game that never had them (full volume, hum on, not
// muted).
SoundSettings StoredSoundSettings();
// Puts the settings and the marker into the block (the caller saves).
void StoreSoundSettings(const SoundSettings& sound);

// "WIN1": the display fields hold the player's last choice.
constexpr int32_t kDisplaySettingsMarker = 0x314E4957;
// Whether to start full screen: the stored choice, or `fallback` without the
// marker or for a value other than 0 or 1.
bool StoredFullScreen(bool fallback);
// Puts the choice and the marker into the block (the caller saves).
void StoreFullScreen(bool full);

constexpr int32_t kRumbleSettingMarker = 0x4C424D52;
// The pads' rumble: on unless the block says off behind its marker.
bool RumbleOn();
// Puts the setting and its marker into the block (the caller saves).
void StoreRumbleOn(bool on);

// Called before a fatal exit so the display and mouse are given back first.
using FatalCleanup = void (*)();
void SetFatalCleanup(FatalCleanup cleanup);
[[noreturn]] void FatalExit(int status);
