/*
 * Checks what the shared logger gLog writes to its file, to standard error and to an observer.
 * Each test opens a log inside its own WorkDir, sends lines through LogMessage or LogError and
 * reads the file back. Debug output, echo and observer are process-wide switches, so a test that
 * changes one puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "core/log.h"
#include "support/temp_dir.h"

namespace {
std::string ReadAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

TEST(Log, OpenWritesStartupBlockAndAppendsLines) {
    fixtures::WorkDir dir;
    SetDebugOutputEnabled(false);
    gLog.OpenLog("ZOrizoro.wri");
    LogMessage("%d X %d Resolution Read\n", 800, 600);
    const std::string text = ReadAll("ZOrizoro.wri");
    // regex_match has to cover the whole text, so an extra line before, between or after these
    // parts fails the test. Digits stand in for the date, time and version, which vary.
    const std::regex expected(
        "Log File: ZOrizoro.wri \n"
        "Date: \\d\\d/\\d\\d/\\d\\d, Time: \\d\\d:\\d\\d:\\d\\d \n"
        "\n---OS Version Info---\n"
        "Version: \\d+\\.\\d+\\.\\d+\n"
        "Additional info: -none-\n"
        "---End OS Version Info---\n"
        "800 X 600 Resolution Read\n");
    EXPECT_TRUE(std::regex_match(text, expected)) << text;
    // gLog outlives the test, so it lets go of the file while the working folder still exists.
    gLog.Forget();
    SetDebugOutputEnabled(true);
}

// Opening the same name again starts an empty file. A formatted line longer than 1023 characters
// is cut to that length, shown here with 5000.
TEST(Log, ReopeningTruncatesAndLongLinesAreCut) {
    fixtures::WorkDir dir;
    SetDebugOutputEnabled(false);
    gLog.OpenLog("a.log");
    LogMessage("old line\n");
    gLog.OpenLog("a.log");
    EXPECT_EQ(ReadAll("a.log").find("old line"), std::string::npos);

    std::string seen;
    SetLogObserver([&](const std::string& line) { seen = line; });
    LogMessage("%s", std::string(5000, 'x').c_str());
    // The observer writes to the local string by reference, so it must be gone before the test
    // returns.
    SetLogObserver(nullptr);
    EXPECT_EQ(seen.size(), 1023u);
    gLog.Forget();
    SetDebugOutputEnabled(true);
}

TEST(Log, UncreatableLogIsIgnored) {
    fixtures::WorkDir dir;
    SetDebugOutputEnabled(false);
    gLog.OpenLog("no/such/folder/x.log");
    // An empty name is the sign that no log is open; messages sent in that state are dropped.
    EXPECT_STREQ(gLog.FileName(), "");
    LogMessage("lost\n");  // must not crash or create anything
    EXPECT_FALSE(std::filesystem::exists("no"));
    SetDebugOutputEnabled(true);
}

// Standard error gets warnings and errors only, unless the whole log is
// echoed (--verbose); the file gets every line either way.
TEST(Log, StandardErrorHoldsErrorsUnlessEchoed) {
    fixtures::WorkDir dir;
    gLog.OpenLog("ZOrizoro.wri");
    testing::internal::CaptureStderr();
    LogMessage("800 X 600 Resolution Read\n");
    LogError("Can't save data/gstq.bmp: No space left on device\n");
    // Ends the first capture, which has to happen before another can begin.
    const std::string quiet = testing::internal::GetCapturedStderr();
    EXPECT_EQ(quiet, "Can't save data/gstq.bmp: No space left on device\n");

    SetLogEcho(true);
    testing::internal::CaptureStderr();
    LogMessage("object was to be in floorbox 0 \n");
    const std::string verbose = testing::internal::GetCapturedStderr();
    // Echo goes off before the check, so a failing comparison cannot leave it on for other tests.
    SetLogEcho(false);
    EXPECT_EQ(verbose, "object was to be in floorbox 0 \n");

    const std::string text = ReadAll("ZOrizoro.wri");
    for (const char* line : {"800 X 600 Resolution Read\n", "Can't save data/gstq.bmp", "floorbox 0 \n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    gLog.Forget();
}
