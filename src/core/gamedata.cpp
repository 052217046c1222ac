#include "core/gamedata.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <unistd.h>


SettingsBlock Settings;

namespace {
struct FileCloser {
    void operator()(FILE* f) const { if (f) std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

FatalCleanup gFatalCleanup = nullptr;
}  // namespace

void SetFatalCleanup(FatalCleanup cleanup) { gFatalCleanup = cleanup; }

void FatalExit(int status) {
    if (gFatalCleanup) gFatalCleanup();
    std::fflush(stderr);
    std::exit(status);
}

void LoadGameData(HighScores& scores) {
    FilePtr f(std::fopen(kGameDataPath, "rb"));
    if (!f) return;
    unsigned char image[sizeof(SettingsBlock)];
    const size_t got = std::fread(image, 1, sizeof image, f.get());
    // Only the bytes the file supplies replace the initial values.
    std::memcpy(static_cast<void*>(&Settings), image, got);
    std::memcpy(scores, Settings.highScores, sizeof scores);
}

bool WriteGameDataFile(const SettingsBlock& block, const char* path) {
    // Write beside the old file and rename over it, so a failed write never
    // leaves a truncated score file behind.
    const std::string temp = std::string(path) + ".tmp";
    {
        FilePtr f(std::fopen(temp.c_str(), "wb"));
        if (!f) return false;
        if (std::fwrite(&block, 1, sizeof block, f.get()) != sizeof block ||
            std::fflush(f.get()) != 0 || fsync(fileno(f.get())) != 0) {
            f.reset();
            std::remove(temp.c_str());
            return false;
        }
        if (std::fclose(f.release()) != 0) {
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

void SaveGameData(const HighScores& scores) {
    std::memcpy(Settings.highScores, scores, sizeof scores);
    if (!WriteGameDataFile(Settings, kGameDataPath)) {
        std::fprintf(stderr, "Can't open %s file for output:\n", kGameDataPath);
        FatalExit(1);
    }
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
