// The command line: a few display choices for this run and the usual
// --help and --version. Nothing given means the stored settings decide.
#pragma once

#include <optional>
#include <string>

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    std::optional<bool> fullScreen;  // --windowed / --fullscreen; the last one wins
    int width = 0;                   // --size WxH for this run only; 0 = stored size
    int height = 0;
    bool vsync = false;
    bool verbose = false;    // --verbose: echo the whole log on standard error
    std::optional<int> fps;  // --fps N: play's pace, 0 for none
    std::string recordFile;  // --record FILE: write this run's recording there
    std::string replayFile;  // --replay FILE: play a recording back instead of live input
    std::string error;       // what was wrong, for Action::Error
};

CommandLine ParseCommandLine(int argc, const char* const* argv);
// The usage text printed by --help and after a bad option.
std::string UsageText(const char* programName);
// "WxH" with both sides whole numbers in 1..16384; false for anything else.
bool ParseSize(const std::string& text, int& width, int& height);
// The --fps value: 0, or 20 to 1000 frames per second.
bool ParseFps(const std::string& text, int& fps);

// The exit status for a bad command line.
constexpr int kUsageExitStatus = 2;
