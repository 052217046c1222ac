// Where the game's files live: the content folder it runs in, and where the
// data file and the log are written.
// - Installed (content in ../share/tunnelthump from the executable, as in
//   bin/ or games/): always the user's XDG folders, so that a writable
//   prefix (root, or ~/.local) never gets a player's files in its tree.
// - Portable (content beside the executable: the build tree, an unpacked
//   folder): everything beside the content while it is writable, otherwise
//   the XDG folders.
#pragma once

#include <functional>
#include <string>
#include <vector>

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
    bool contentFound = false;
    std::vector<std::string> searched;  // the folders looked in for the content, in order
    bool portable = true;
    std::string dataFile;  // the game data file
    std::string logFile;   // the log
    std::string dataDir;   // folders to create first (empty when portable)
    std::string stateDir;
    std::string error;  // non-empty when no usable place exists
};

// The installed layout keeps the content here, relative to the executable.
constexpr const char* kInstalledContentDir = "../share/tunnelthump";

// The folders that make a content folder; the loader names any single file
// missing from them.
constexpr const char* kContentFolders[] = {"Data", "data"};

GamePaths ChooseGamePaths(const PathInputs& in);

// The one message for a game started without its content: what is missing
// and every folder it looked in.
std::string MissingContentMessage(const GamePaths& paths);

// The inputs of this process: its executable's folder, the environment and
// the real filesystem probes.
PathInputs SystemPathInputs();

// Creates the XDG folders where needed and makes the content folder the
// working directory. On failure `error` names the folder and the reason.
bool ApplyGamePaths(const GamePaths& paths, std::string& error);
