#include <cstdio>
#include <string>

#include "app/mainloop.h"
#include "app/startup.h"
#include "core/cmdline.h"
#include "core/gamedata.h"
#include "core/log.h"
#include "core/paths.h"
#include "core/version.h"
#include "platform/audio.h"
#include "platform/window.h"
#include "scenes/register.h"

int main(int argc, char** argv) {
    KeepFreedMemoryForReuse();
    const CommandLine commandLine = ParseCommandLine(argc, argv);
    switch (commandLine.action) {
    case CommandLine::Action::Help:
        std::fputs(UsageText("tunnelthump").c_str(), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::printf("tunnelthump %s\n", GameVersion());
        return 0;
    case CommandLine::Action::Error:
        std::fprintf(stderr, "tunnelthump: %s\n\n%s", commandLine.error.c_str(), UsageText("tunnelthump").c_str());
        return kUsageExitStatus;
    case CommandLine::Action::Run:
        break;
    }

    // The content's relative paths hold wherever the game was started from.
    const GamePaths paths = ChooseGamePaths(SystemPathInputs());
    std::string error = paths.error;
    if (error.empty()) ApplyGamePaths(paths, error);
    if (!error.empty()) {
        std::fprintf(stderr, "tunnelthump: %s\n", error.c_str());
        return 1;
    }
    // The log exists before anything else runs, so every start-up line lands in it.
    gLog.OpenLog(paths.logFile.c_str());
    SetGameDataPath(paths.dataFile);
    LogMessage("Tunnelthump %s\n", GameVersion());
    platform::InitVideo();
    const char* video = platform::VideoDriverName();
    const char* audio = platform::StartAudioDriver();
    LogMessage("SDL video driver: %s\n", video ? video : "none");
    LogMessage("SDL audio driver: %s\n", audio ? audio : "none");
    LogMessage("Content folder: %s\n", paths.contentDir.c_str());
    LogMessage("Game data file: %s (%s)\n", paths.dataFile.c_str(),
               paths.portable ? "portable, beside the content" : "user data folder");

    RegisterScreens();
    return RunGame(commandLine);
}
