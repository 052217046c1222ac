// Where the game's files live: the content folder it runs in, and where the
// data file and the log are written. Portable (everything beside the content)
// when the content folder is writable; otherwise the user's XDG folders.
#pragma once

#include <functional>
#include <string>

struct PathInputs {
    std::string executableDir;  // folder of the running executable
    // Environment values; empty when unset or set to "".
    std::string xdgDataHome;
    std::string xdgStateHome;
    std::string home;
    // Filesystem probes (the real ones, or a test's table).
    std::function<bool(const std::string& dir)> isDirectory;
    std::function<bool(const std::string& dir)> isWritable;
};

struct GamePaths {
    std::string contentDir;  // becomes the working directory
    bool portable = true;
    std::string dataFile;  // the game data file
    std::string logFile;   // the log
    std::string dataDir;   // folders to create first (empty when portable)
    std::string stateDir;
    std::string error;  // non-empty when no usable place exists
};

// The installed layout keeps the content here, relative to the executable.
constexpr const char* kInstalledContentDir = "../share/tunnelthump";

GamePaths ChooseGamePaths(const PathInputs& in);

// The inputs of this process: its executable's folder, the environment and
// the real filesystem probes.
PathInputs SystemPathInputs();

// Creates the XDG folders where needed and makes the content folder the
// working directory. On failure `error` names the folder and the reason.
bool ApplyGamePaths(const GamePaths& paths, std::string& error);
