/*
 * Works out where the content is read and where the data file and log are written.
 * SystemPathInputs collects the environment and probes, ChooseGamePaths decides from those inputs
 * alone, and ApplyGamePaths creates folders and changes the working directory. The caller has to
 * check contentFound and error in between, because ApplyGamePaths looks at neither.
 */
#include "core/paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Relative, so it points beside the content only once ApplyGamePaths has changed directory.
constexpr const char* kPortableDataFile = "data/gstq.bmp";
constexpr const char* kLogFileName = "ZOrizoro.wri";

std::string Join(const std::string& dir, const std::string& name) {
    // An empty folder leaves the name relative instead of turning it into "/name".
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// The XDG base-directory rules: a relative or empty value is ignored and the
// default under the home folder is used instead.
std::string XdgBase(const std::string& value, const std::string& home, const char* fallback) {
    if (!value.empty() && value.front() == '/') return value;
    // The empty result is how ChooseGamePaths learns that no base folder is known.
    if (home.empty()) return {};
    return Join(home, fallback);
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool DirExists(const std::string& dir) {
    std::error_code ec;
    // With the error code, a path that can't be examined counts as no folder instead of throwing.
    return fs::is_directory(dir, ec);
}

bool DirIsWritable(const std::string& dir) { return access(dir.c_str(), W_OK) == 0; }

}  // namespace

GamePaths ChooseGamePaths(const PathInputs& in) {
    // One missing folder is enough to reject a place.
    const auto holdsContent = [&](const std::string& dir) {
        for (const char* folder : kContentFolders) {
            if (!in.isDirectory(Join(dir, folder))) return false;
        }
        return true;
    };
    GamePaths out;
    // Folds the ".." by text alone: "/usr/bin" gives "/usr/share/tunnelthump", which also reads
    // better in messages.
    const std::string installed = fs::path(Join(in.executableDir, kInstalledContentDir)).lexically_normal().string();
    out.searched = {in.executableDir, installed};
    bool installedLayout = false;
    // Tried first, so content beside the executable wins over an installed copy.
    if (holdsContent(in.executableDir)) {
        out.contentDir = in.executableDir;
        out.contentFound = true;
    } else if (holdsContent(installed)) {
        out.contentDir = installed;
        out.contentFound = true;
        installedLayout = true;
    } else {
        // Nothing found: the caller says so and stops. The log of that run
        // goes where a portable copy's would.
        out.contentDir = in.executableDir;
    }

    // A portable copy writes beside its content while it may.
    const std::string dataFolder = Join(out.contentDir, "data");
    // An existing data folder must be writable as well, since the data file goes inside it.
    const bool writable = in.isWritable(out.contentDir) && (!in.isDirectory(dataFolder) || in.isWritable(dataFolder));
    if (!installedLayout && writable) {
        out.portable = true;
        out.dataFile = kPortableDataFile;
        // dataDir and stateDir stay empty here, so ApplyGamePaths has nothing to create.
        out.logFile = kLogFileName;
        return out;
    }
    out.portable = false;
    const std::string dataBase = XdgBase(in.xdgDataHome, in.home, ".local/share");
    const std::string stateBase = XdgBase(in.xdgStateHome, in.home, ".local/state");
    // Both bases are required: an absolute XDG_DATA_HOME alone still ends in the error if the
    // state folder has neither its own value nor a home. dataFile and logFile are then left empty.
    if (dataBase.empty() || stateBase.empty()) {
        out.error = installedLayout
                        ? "the game is installed in " + out.contentDir + " and no home folder is known for the data file"
                        : "the content folder " + out.contentDir +
                              " is read-only and no home folder is known for the data file";
        return out;
    }
    out.dataDir = Join(dataBase, "tunnelthump");
    out.stateDir = Join(stateBase, "tunnelthump");
    out.dataFile = Join(out.dataDir, "gstq.bmp");
    out.logFile = Join(out.stateDir, kLogFileName);
    return out;
}

std::string MissingContentMessage(const GamePaths& paths) {
    std::string text = "The game's content (its";
    for (const char* folder : kContentFolders) text += std::string(" ") + folder + "/";
    text += " folders) was not found. Looked in:\n";
    for (const std::string& dir : paths.searched) text += "  " + dir + "\n";
    text += "Reinstall the game, or start it from the folder it was built or unpacked in.";
    return text;
}

PathInputs SystemPathInputs() {
    PathInputs in;
    std::error_code ec;
    // The link names the running binary, so the result doesn't depend on the working directory or
    // on how the game was started.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    in.executableDir = ec ? std::string(".") : exe.parent_path().string();
    in.xdgDataHome = Env("XDG_DATA_HOME");
    in.xdgStateHome = Env("XDG_STATE_HOME");
    in.home = Env("HOME");
    if (in.home.empty()) {
        // The user database stands in for a missing HOME. Its string lives in storage that later
        // calls may overwrite, so it is copied at once.
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) in.home = pw->pw_dir;
    }
    in.isDirectory = DirExists;
    in.isWritable = DirIsWritable;
    return in;
}

bool ApplyGamePaths(const GamePaths& paths, std::string& error) {
    for (const std::string& dir : {paths.dataDir, paths.stateDir}) {
        if (dir.empty()) continue;
        std::error_code ec;
        // Folders that already exist are no error. Doing this before chdir leaves the working
        // directory unchanged when creation fails.
        fs::create_directories(dir, ec);
        if (ec) {
            error = "Can't create folder " + dir + ": " + ec.message();
            return false;
        }
    }
    if (chdir(paths.contentDir.c_str()) != 0) {
        error = "Can't enter the content folder " + paths.contentDir + ": " + std::strerror(errno);
        return false;
    }
    return true;
}
