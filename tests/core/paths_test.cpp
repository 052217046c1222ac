#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/paths.h"

namespace {
// A pretend filesystem: the folders that exist and those that may be written.
struct Case {
    const char* name;
    std::set<std::string> folders;
    std::set<std::string> writable;
    const char* xdgData;
    const char* xdgState;
    const char* home;
    const char* contentDir;
    const char* dataFile;
    const char* logFile;
};

GamePaths Choose(const Case& c) {
    PathInputs in;
    in.executableDir = "/opt/tt/bin";
    in.xdgDataHome = c.xdgData;
    in.xdgStateHome = c.xdgState;
    in.home = c.home;
    in.isDirectory = [&](const std::string& d) { return c.folders.count(d) > 0; };
    in.isWritable = [&](const std::string& d) { return c.writable.count(d) > 0; };
    return ChooseGamePaths(in);
}

const std::set<std::string> kBeside = {"/opt/tt/bin", "/opt/tt/bin/Data", "/opt/tt/bin/data"};
const std::set<std::string> kInstalled = {"/opt/tt/bin", "/opt/tt/share/tunnelthump", "/opt/tt/share/tunnelthump/Data",
                                          "/opt/tt/share/tunnelthump/data"};
}  // namespace

TEST(GamePathChoice, PortableInstalledReadOnlyAndXdgVariables) {
    const Case cases[] = {
        {"portable: content beside the executable, writable",
         kBeside,
         {"/opt/tt/bin", "/opt/tt/bin/data"},
         "",
         "",
         "/home/u",
         "/opt/tt/bin",
         "data/gstq.bmp",
         "ZOrizoro.wri"},
        {"portable without a data folder keeps the old first-write failure",
         {"/opt/tt/bin", "/opt/tt/bin/Data"},
         {"/opt/tt/bin"},
         "",
         "",
         "/home/u",
         "/opt/tt/bin",
         "data/gstq.bmp",
         "ZOrizoro.wri"},
        {"beside the executable, read-only: XDG defaults under HOME",
         kBeside,
         {},
         "",
         "",
         "/home/u",
         "/opt/tt/bin",
         "/home/u/.local/share/tunnelthump/gstq.bmp",
         "/home/u/.local/state/tunnelthump/ZOrizoro.wri"},
        {"writable folder but read-only data folder: XDG",
         kBeside,
         {"/opt/tt/bin"},
         "",
         "",
         "/home/u",
         "/opt/tt/bin",
         "/home/u/.local/share/tunnelthump/gstq.bmp",
         "/home/u/.local/state/tunnelthump/ZOrizoro.wri"},
        {"installed, writable prefix: portable in the share folder",
         kInstalled,
         {"/opt/tt/share/tunnelthump", "/opt/tt/share/tunnelthump/data"},
         "",
         "",
         "/home/u",
         "/opt/tt/share/tunnelthump",
         "data/gstq.bmp",
         "ZOrizoro.wri"},
        {"installed, read-only, XDG variables set",
         kInstalled,
         {},
         "/x/data",
         "/x/state",
         "/home/u",
         "/opt/tt/share/tunnelthump",
         "/x/data/tunnelthump/gstq.bmp",
         "/x/state/tunnelthump/ZOrizoro.wri"},
        {"installed, read-only, XDG variables empty",
         kInstalled,
         {},
         "",
         "",
         "/home/u",
         "/opt/tt/share/tunnelthump",
         "/home/u/.local/share/tunnelthump/gstq.bmp",
         "/home/u/.local/state/tunnelthump/ZOrizoro.wri"},
        {"relative XDG values are ignored",
         kInstalled,
         {},
         "rel/data",
         "rel/state",
         "/home/u",
         "/opt/tt/share/tunnelthump",
         "/home/u/.local/share/tunnelthump/gstq.bmp",
         "/home/u/.local/state/tunnelthump/ZOrizoro.wri"},
        {"only the data variable set",
         kInstalled,
         {},
         "/x/data",
         "",
         "/home/u",
         "/opt/tt/share/tunnelthump",
         "/x/data/tunnelthump/gstq.bmp",
         "/home/u/.local/state/tunnelthump/ZOrizoro.wri"},
        {"XDG variables set and no HOME",
         kInstalled,
         {},
         "/x/data",
         "/x/state",
         "",
         "/opt/tt/share/tunnelthump",
         "/x/data/tunnelthump/gstq.bmp",
         "/x/state/tunnelthump/ZOrizoro.wri"},
        {"no content anywhere: stays beside the executable",
         {"/opt/tt/bin"},
         {"/opt/tt/bin"},
         "",
         "",
         "/home/u",
         "/opt/tt/bin",
         "data/gstq.bmp",
         "ZOrizoro.wri"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GamePaths p = Choose(c);
        EXPECT_EQ(p.error, "");
        EXPECT_EQ(p.contentDir, c.contentDir);
        EXPECT_EQ(p.dataFile, c.dataFile);
        EXPECT_EQ(p.logFile, c.logFile);
        EXPECT_EQ(p.portable, std::string(c.dataFile) == "data/gstq.bmp");
        if (!p.portable) {
            // The folders to create are exactly those holding the two files.
            EXPECT_EQ(p.dataDir + "/gstq.bmp", p.dataFile);
            EXPECT_EQ(p.stateDir + "/ZOrizoro.wri", p.logFile);
        } else {
            EXPECT_EQ(p.dataDir, "");
            EXPECT_EQ(p.stateDir, "");
        }
    }
}

TEST(GamePathChoice, ReadOnlyWithoutAnyHomeIsAnErrorNamingTheFolder) {
    const Case c{"", kInstalled, {}, "", "/x/state", "", "", "", ""};
    const GamePaths p = Choose(c);
    EXPECT_FALSE(p.portable);
    EXPECT_NE(p.error.find("/opt/tt/share/tunnelthump"), std::string::npos) << p.error;
}
