#include "core/gamedata.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "core/content_errors.h"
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

void ReadGameDataImage(const uint8_t* bytes, size_t size, SettingsBlock& block) {
    // Only the bytes the file supplies replace the initial values.
    const size_t n = std::min(size, sizeof(SettingsBlock));
    if (n > 0) std::memcpy(static_cast<void*>(&block), bytes, n);
}

void LoadGameData(HighScores& scores) {
    FilePtr f(std::fopen(GameDataPath(), "rb"));
    if (!f) return;
    unsigned char image[sizeof(SettingsBlock)];
    const size_t got = std::fread(image, 1, sizeof image, f.get());
    ReadGameDataImage(image, got, Settings);
    std::memcpy(scores, Settings.highScores, sizeof scores);
}

namespace {
// The folder part of `path` ("." when it has none).
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename durable: without this a crash soon after a save may
// bring back the old file, or none.
void SyncFolder(const std::string& path) {
    const int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);  // some file systems cannot sync a folder; the file itself is synced
    close(fd);
}
}  // namespace

bool WriteGameDataFile(const SettingsBlock& block, const char* path, int* error) {
    // Write beside the old file and rename over it, so a failed write never
    // leaves a truncated score file behind.
    const std::string temp = std::string(path) + ".tmp";
    mode_t mode = 0644;
    struct stat old {};
    if (stat(path, &old) == 0) {
        // A file the user made read-only is not ours to replace: the rename
        // would do so silently.
        constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
        if (S_ISREG(old.st_mode) && (access(path, W_OK) != 0 || (old.st_mode & kAnyWrite) == 0)) {
            errno = EACCES;
            return Fail({}, error);
        }
        mode = old.st_mode & 07777;
    }
    // A temporary file or folder left by a crash would block or litter this save.
    std::error_code ignored;
    std::filesystem::remove_all(temp, ignored);
    {
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0) return Fail({}, error);
        // open() applies the umask; the old file's mode is kept exactly.
        fchmod(fd, mode);
        FilePtr f(fdopen(fd, "wb"));
        if (!f) {
            const int saved = errno;
            close(fd);
            errno = saved;
            return Fail(temp, error);
        }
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
    SyncFolder(path);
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
        ShowFatalMessage(line);
        FatalExit(1);
    }
    // Later on a lost folder or a full disk must not end a game in progress:
    // the settings stay in memory and the next save tries again.
    LogError("Can't save %s: %s\n", GameDataPath(), reason);
    char notice[512];
    std::snprintf(notice, sizeof notice, "Settings not saved: %s: %s", GameDataPath(), reason);
    PostScreenNotice(notice);
}

bool FileExists(const char* fileName) {
    FilePtr f(std::fopen(fileName, "r"));
    return static_cast<bool>(f);
}

void CompleteStartupSettings(const HighScores& scores) {
    // A sensitivity the options could not have chosen (not a number, 1e30,
    // a negative value) would spin or reverse the view: it counts as not set.
    if (!SensitivityIsSet(Settings)) {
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

namespace {
bool SensitivityInRange(float s) { return s >= kMinMouseSensitivity && s <= kMaxMouseSensitivity; }  // false for NaN
}  // namespace

bool SensitivityIsSet(const SettingsBlock& block) {
    return block.sensitivityMarker == 1 && SensitivityInRange(block.mouseSensitivity);
}

float EffectiveMouseSensitivity() {
    const float s = Settings.mouseSensitivity;
    return SensitivityInRange(s) ? s : 1.0f;
}

SoundSettings StoredSoundSettings() {
    SoundSettings sound;
    if (Settings.soundMarker != kSoundSettingsMarker) return sound;
    if (Settings.soundVolume >= 0 && Settings.soundVolume <= kFullVolume) sound.volume = Settings.soundVolume;
    sound.humOn = Settings.humOn != 0;
    sound.muted = Settings.soundMuted == 1;
    return sound;
}

bool StoredFullScreen(bool fallback) {
    if (Settings.displayMarker != kDisplaySettingsMarker) return fallback;
    if (Settings.fullScreenOn != 0 && Settings.fullScreenOn != 1) return fallback;
    return Settings.fullScreenOn == 1;
}

void StoreFullScreen(bool full) {
    Settings.displayMarker = kDisplaySettingsMarker;
    Settings.fullScreenOn = full ? 1 : 0;
}

bool RumbleOn() { return Settings.rumbleMarker != kRumbleSettingMarker || Settings.rumbleOff != 1; }

void StoreRumbleOn(bool on) {
    Settings.rumbleMarker = kRumbleSettingMarker;
    Settings.rumbleOff = on ? 0 : 1;
}

void StoreSoundSettings(const SoundSettings& sound) {
    Settings.soundMarker = kSoundSettingsMarker;
    Settings.soundVolume = sound.volume;
    Settings.humOn = sound.humOn ? 1 : 0;
    Settings.soundMuted = sound.muted ? 1 : 0;
}
