#include "core/gamedata.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <unistd.h>

#include "core/log.h"
#include "core/notice.h"

SettingsBlock Settings;

namespace {
struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

FatalCleanup gFatalCleanup = nullptr;
std::string gDataPath = kGameDataPath;
bool gSaveFailureIsFatal = true;

// Removes the temporary file without losing the errno of the step that failed.
bool Fail(const std::string& temp, int* error) {
    const int saved = errno;
    if (!temp.empty()) std::remove(temp.c_str());
    if (error) *error = saved;
    return false;
}
}  // namespace

void SetGameDataPath(const std::string& path) { gDataPath = path; }
const char* GameDataPath() { return gDataPath.c_str(); }
void SetSaveFailureIsFatal(bool fatal) { gSaveFailureIsFatal = fatal; }

void SetFatalCleanup(FatalCleanup cleanup) { gFatalCleanup = cleanup; }

void FatalExit(int status) {
    if (gFatalCleanup) gFatalCleanup();
    std::fflush(stderr);
    std::exit(status);
}

void LoadGameData(HighScores& scores) {
    FilePtr f(std::fopen(GameDataPath(), "rb"));
    if (!f) return;
    unsigned char image[sizeof(SettingsBlock)];
    const size_t got = std::fread(image, 1, sizeof image, f.get());
    // Only the bytes the file supplies replace the initial values.
    std::memcpy(static_cast<void*>(&Settings), image, got);
    std::memcpy(scores, Settings.highScores, sizeof scores);
}

bool WriteGameDataFile(const SettingsBlock& block, const char* path, int* error) {
    // Write beside the old file and rename over it, so a failed write never
    // leaves a truncated score file behind.
    const std::string temp = std::string(path) + ".tmp";
    {
        FilePtr f(std::fopen(temp.c_str(), "wb"));
        if (!f) return Fail({}, error);
        if (std::fwrite(&block, 1, sizeof block, f.get()) != sizeof block || std::fflush(f.get()) != 0 ||
            fsync(fileno(f.get())) != 0) {
            const int saved = errno;
            f.reset();
            errno = saved;
            return Fail(temp, error);
        }
        if (std::fclose(f.release()) != 0) return Fail(temp, error);
    }
    if (std::rename(temp.c_str(), path) != 0) return Fail(temp, error);
    return true;
}

void SaveGameData(const HighScores& scores) {
    std::memcpy(Settings.highScores, scores, sizeof scores);
    const bool fatal = gSaveFailureIsFatal;
    gSaveFailureIsFatal = false;
    int error = 0;
    if (WriteGameDataFile(Settings, GameDataPath(), &error)) return;
    const char* reason = std::strerror(error);
    if (fatal) {
        char line[1024];
        std::snprintf(line, sizeof line, "Can't open %s file for output: %s\n", GameDataPath(), reason);
        std::fputs(line, stderr);
        gLog.LogText(line);
        FatalExit(1);
    }
    // Later on a lost folder or a full disk must not end a game in progress:
    // the settings stay in memory and the next save tries again.
    LogMessage("Can't save %s: %s\n", GameDataPath(), reason);
    char notice[512];
    std::snprintf(notice, sizeof notice, "Settings not saved: %s: %s", GameDataPath(), reason);
    PostScreenNotice(notice);
}

bool FileExists(const char* fileName) {
    FilePtr f(std::fopen(fileName, "r"));
    return static_cast<bool>(f);
}

void CompleteStartupSettings(const HighScores& scores) {
    // A non-finite sensitivity cannot be used, so it counts as not set.
    if (Settings.sensitivityMarker != 1 || !std::isfinite(Settings.mouseSensitivity)) {
        Settings.mouseSensitivity = 1.0f;
        Settings.sensitivityMarker = 1;
        SaveGameData(scores);
    }
    if (Settings.difficultyMarker != 1) {
        Settings.difficulty = 1;
        Settings.difficultyMarker = 1;
        SaveGameData(scores);
    }
}

int EffectiveDifficulty() {
    const int d = Settings.difficulty;
    return (d >= 0 && d <= 2) ? d : 1;
}

float EffectiveMouseSensitivity() {
    const float s = Settings.mouseSensitivity;
    return std::isfinite(s) ? s : 1.0f;
}

SoundSettings StoredSoundSettings() {
    SoundSettings sound;
    if (Settings.soundMarker != kSoundSettingsMarker) return sound;
    if (Settings.soundVolume >= 0 && Settings.soundVolume <= kFullVolume) sound.volume = Settings.soundVolume;
    sound.humOn = Settings.humOn != 0;
    sound.muted = Settings.soundMuted == 1;
    return sound;
}

void StoreSoundSettings(const SoundSettings& sound) {
    Settings.soundMarker = kSoundSettingsMarker;
    Settings.soundVolume = sound.volume;
    Settings.humOn = sound.humOn ? 1 : 0;
    Settings.soundMuted = sound.muted ? 1 : 0;
}
