/*
 * Checks how ChooseGamePaths decides where the content lies and where the player's data file and
 * log go. Choose turns a table row into PathInputs whose folder checks look in plain sets, so no
 * real disk is touched. Content is looked for beside the executable first, then in
 * share/tunnelthump next to the executable's folder. A writable copy of the first kind keeps its
 * files beside the content, and the rest use the XDG folders or those under the home folder.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/paths.h"

namespace {
// A pretend filesystem: the folders that exist and those that may be written.
struct Case {
    const char* name;
    const char* executableDir;
    std::set<std::string> folders;
    // Kept apart from folders, so a row can describe a folder that exists but cannot be written.
    std::set<std::string> writable;
    const char* xdgData;
    const char* xdgState;
    const char* home;
    // This and the two fields after it are the expected results, not inputs. Rows in the two
    // failure tests leave them empty, as those tests do not read them.
    const char* contentDir;
    const char* dataFile;
    const char* logFile;
};

GamePaths Choose(const Case& c) {
    PathInputs in;
    in.executableDir = c.executableDir;
    in.xdgDataHome = c.xdgData;
    in.xdgStateHome = c.xdgState;
    in.home = c.home;
    // Both lambdas hold c by reference, which is fine because they are used within this call while
    // the row is still alive.
    in.isDirectory = [&](const std::string& d) { return c.folders.count(d) > 0; };
    in.isWritable = [&](const std::string& d) { return c.writable.count(d) > 0; };
    return ChooseGamePaths(in);
}

// A folder holding the content, and the folder with its two content folders.
std::set<std::string> Content(const std::string& dir) { return {dir, dir + "/Data", dir + "/data"}; }
// Takes the first set by value, so the caller's set stays unchanged and the union is returned.
std::set<std::string> Plus(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// The expected places when the home folder is /home/u and no usable XDG variable is given.
const char* const kXdgData = "/home/u/.local/share/tunnelthump/gstq.bmp";
const char* const kXdgLog = "/home/u/.local/state/tunnelthump/ZOrizoro.wri";
}  // namespace

// Every installed layout keeps the player's files in the XDG folders, however
// writable its prefix; a portable copy keeps them beside its content while it
// may write there.
TEST(GamePathChoice, LayoutTable) {
    // Each installed set has the executable's folder without content in it, and the content under
    // share beside that folder: /usr/bin and /usr/games both lead to /usr/share/tunnelthump.
    const std::set<std::string> usr = Plus({"/usr/bin", "/usr/games"}, Content("/usr/share/tunnelthump"));
    const std::set<std::string> local = Plus({"/home/u/.local/bin"}, Content("/home/u/.local/share/tunnelthump"));
    const std::set<std::string> opt = Plus({"/opt/tt/bin"}, Content("/opt/tt/share/tunnelthump"));
    // A portable copy needs more than a writable top folder: with /media/tt writable but its data
    // folder not, the files go to the XDG places. Installed rows use those places even where every
    // folder is writable. Each XDG variable is taken on its own, and a relative value counts as
    // unset.
    const Case cases[] = {
        // Portable layouts.
        {"build tree, writable", "/src/build/game", Content("/src/build/game"), Content("/src/build/game"), "", "",
         "/home/u", "/src/build/game", "data/gstq.bmp", "ZOrizoro.wri"},
        {"unpacked folder, read-only", "/media/tt", Content("/media/tt"), {}, "", "", "/home/u", "/media/tt", kXdgData,
         kXdgLog},
        {"unpacked folder writable, its data folder read-only", "/media/tt", Content("/media/tt"), {"/media/tt"}, "",
         "", "/home/u", "/media/tt", kXdgData, kXdgLog},
        {"content beside the executable wins over an installed tree", "/opt/tt/bin",
         Plus(opt, Content("/opt/tt/bin")), Content("/opt/tt/bin"), "", "", "/home/u", "/opt/tt/bin",
         "data/gstq.bmp", "ZOrizoro.wri"},
        // Installed layouts.
        {"/usr/bin, read-only for the player", "/usr/bin", usr, {}, "", "", "/home/u", "/usr/share/tunnelthump",
         kXdgData, kXdgLog},
        {"/usr/bin run as root (writable)", "/usr/bin", usr, usr, "", "", "/root", "/usr/share/tunnelthump",
         "/root/.local/share/tunnelthump/gstq.bmp", "/root/.local/state/tunnelthump/ZOrizoro.wri"},
        {"/usr/games, writable", "/usr/games", usr, usr, "", "", "/home/u", "/usr/share/tunnelthump", kXdgData,
         kXdgLog},
        {"--prefix ~/.local (writable)", "/home/u/.local/bin", local, local, "", "", "/home/u",
         "/home/u/.local/share/tunnelthump", kXdgData, kXdgLog},
        {"/opt prefix with the XDG variables set", "/opt/tt/bin", opt, opt, "/x/data", "/x/state", "/home/u",
         "/opt/tt/share/tunnelthump", "/x/data/tunnelthump/gstq.bmp", "/x/state/tunnelthump/ZOrizoro.wri"},
        {"relative XDG values are ignored", "/opt/tt/bin", opt, {}, "rel/data", "rel/state", "/home/u",
         "/opt/tt/share/tunnelthump", kXdgData, kXdgLog},
        {"only the data variable set", "/opt/tt/bin", opt, {}, "/x/data", "", "/home/u", "/opt/tt/share/tunnelthump",
         "/x/data/tunnelthump/gstq.bmp", kXdgLog},
        {"XDG variables set and no HOME", "/opt/tt/bin", opt, {}, "/x/data", "/x/state", "",
         "/opt/tt/share/tunnelthump", "/x/data/tunnelthump/gstq.bmp", "/x/state/tunnelthump/ZOrizoro.wri"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GamePaths p = Choose(c);
        EXPECT_TRUE(p.contentFound);
        EXPECT_EQ(p.error, "");
        EXPECT_EQ(p.contentDir, c.contentDir);
        EXPECT_EQ(p.dataFile, c.dataFile);
        EXPECT_EQ(p.logFile, c.logFile);
        // The relative data path is the mark of a portable row, so the expected flag is derived
        // from it instead of having a column of its own.
        EXPECT_EQ(p.portable, std::string(c.dataFile) == "data/gstq.bmp");
        if (!p.portable) {
            // The folders to create are exactly those holding the two files.
            EXPECT_EQ(p.dataDir + "/gstq.bmp", p.dataFile);
            EXPECT_EQ(p.stateDir + "/ZOrizoro.wri", p.logFile);
        } else {
            // Empty names mean there is no folder to create.
            EXPECT_EQ(p.dataDir, "");
            EXPECT_EQ(p.stateDir, "");
        }
    }
}

// Each row sets just one of the two XDG variables, the state one or the data one, and has no home
// folder. One variable is not enough: the other file would have no place, so an error results.
TEST(GamePathChoice, NoHomeForAnInstalledOrReadOnlyGameIsAnErrorNamingTheFolder) {
    const Case cases[] = {
        {"installed", "/opt/tt/bin", Plus({"/opt/tt/bin"}, Content("/opt/tt/share/tunnelthump")), {}, "", "/x/state",
         "", "", "", ""},
        {"read-only portable", "/media/tt", Content("/media/tt"), {}, "/x/data", "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GamePaths p = Choose(c);
        EXPECT_FALSE(p.portable);
        // The first letter of the row's name picks the expected folder, i for installed and
        // anything else for portable. Renaming a row can therefore change what is checked.
        EXPECT_NE(p.error.find(c.name[0] == 'i' ? "/opt/tt/share/tunnelthump" : "/media/tt"), std::string::npos)
            << p.error;
    }
}

// Without both content folders in either place the game does not start; the
// message names every folder it looked in.
TEST(GamePathChoice, MissingContentNamesEveryFolderSearched) {
    // Half the content counts as none: Data without data, or the reverse, is not accepted in
    // either place.
    const Case cases[] = {
        {"the executable alone", "/tmp/x", {"/tmp/x"}, {"/tmp/x"}, "", "", "/home/u", "", "", ""},
        {"only Data/ beside it", "/tmp/x", {"/tmp/x", "/tmp/x/Data"}, {"/tmp/x"}, "", "", "/home/u", "", "", ""},
        {"only data/ installed", "/tmp/x", {"/tmp/x", "/tmp/share/tunnelthump", "/tmp/share/tunnelthump/data"}, {},
         "", "", "/home/u", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GamePaths p = Choose(c);
        EXPECT_FALSE(p.contentFound);
        // Ends the test on a wrong count, since the lines below index both entries. The order
        // matters too: the executable's folder first, then /tmp/share/tunnelthump, which replaces
        // the last part of /tmp/x.
        ASSERT_EQ(p.searched.size(), 2u);
        EXPECT_EQ(p.searched[0], "/tmp/x");
        EXPECT_EQ(p.searched[1], "/tmp/share/tunnelthump");
        const std::string text = MissingContentMessage(p);
        // Each folder stands on a line of its own, indented by two spaces. Searching with the line
        // break keeps a longer path that merely starts with /tmp/x from matching.
        EXPECT_NE(text.find("  /tmp/x\n"), std::string::npos) << text;
        EXPECT_NE(text.find("  /tmp/share/tunnelthump\n"), std::string::npos) << text;
        EXPECT_NE(text.find("Data/ data/"), std::string::npos) << text;
    }
}
