#include <cstdio>
#include <filesystem>
#include <string>

#include "app/mainloop.h"
#include "app/replay.h"
#include "app/startup.h"
#include "core/cmdline.h"
#include "core/content_errors.h"
#include "core/gamedata.h"
#include "core/log.h"
#include "core/paths.h"
#include "core/version.h"
#include "platform/audio.h"
#include "platform/desktop.h"
#include "platform/messagebox.h"
#include "platform/window.h"
#include "scenes/register.h"

#if defined(__SANITIZE_ADDRESS__)
#define TT_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TT_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef TT_ADDRESS_SANITIZER
// A sanitizer build of the game reports leaks at exit. The session bus
// library, opened by SDL, keeps its connection data until the process ends:
// not ours to free, so it is the one entry here (as in tests/lsan.supp).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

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
        std::fprintf(stderr, "tunnelthump: %s\nTry 'tunnelthump --help' for more information.\n",
                     commandLine.error.c_str());
        return kUsageExitStatus;
    case CommandLine::Action::Run:
        break;
    }

    // A recording is read and checked before anything starts.
    GameReplayer replayer;
    const bool replaying = !commandLine.replayFile.empty();
    if (replaying) {
        std::string error;
        if (!replayer.Load(commandLine.replayFile, error)) {
            std::fprintf(stderr, "tunnelthump: %s: %s\n", commandLine.replayFile.c_str(), error.c_str());
            return kBadRecordingExitStatus;
        }
    }
    // Named from where the game was started; the content folder becomes the
    // working folder below.
    const std::string recordFile =
        commandLine.recordFile.empty() ? std::string() : std::filesystem::absolute(commandLine.recordFile).string();

    // The content's relative paths hold wherever the game was started from.
    const GamePaths paths = ChooseGamePaths(SystemPathInputs());
    std::string error = paths.error;
    if (error.empty()) ApplyGamePaths(paths, error);
    if (!error.empty()) {
        std::fprintf(stderr, "tunnelthump: %s\n", error.c_str());
        return 1;
    }
    // The log exists before anything else runs, so every start-up line lands in it.
    SetLogEcho(commandLine.verbose);
    gLog.OpenLog(paths.logFile.c_str());
    // Without its content the game could only list every file it lacks:
    // say once where it looked instead, before any window opens.
    if (!paths.contentFound) {
        ReportError(MissingContentMessage(paths).c_str(), "Tunnelthump");
        return 1;
    }
    SetGameDataPath(paths.dataFile);
    // From here a fatal start-up error is also shown in a box, not only logged.
    // (The line is on standard error already.)
    SetFatalMessageShower(
        [](const std::string& text) { platform::ShowMessageBoxOnly(text.c_str(), "ERROR", BoxIcon::Error); });
    LogMessage("Tunnelthump %s\n", GameVersion());
    // The desktop file's name (packaging/), so the desktop groups the window with it.
    platform::SetDesktopId("org.tunnelthump.Tunnelthump");
    platform::InitVideo();
    const char* video = platform::VideoDriverName();
    const char* audio = platform::StartAudioDriver();
    LogMessage("SDL video driver: %s\n", video ? video : "none");
    LogMessage("SDL audio driver: %s\n", audio ? audio : "none");
    LogMessage("Content folder: %s\n", paths.contentDir.c_str());
    LogMessage("Game data file: %s (%s)\n", paths.dataFile.c_str(),
               paths.portable ? "portable, beside the content" : "user data folder");

    GameRecorder recorder;
    const bool recording = !recordFile.empty();
    std::string problem;
    if (recording && !recorder.Start(recordFile, paths.dataFile, problem)) {
        std::fprintf(stderr, "tunnelthump: %s\n", problem.c_str());
        return 1;
    }
    CommandLine run = commandLine;
    if (replaying) {
        if (!replayer.Install(problem)) {
            std::fprintf(stderr, "tunnelthump: %s\n", problem.c_str());
            return 1;
        }
        LogMessage("Replaying %s\n", commandLine.replayFile.c_str());
        // A replay is watched, not played: a window unless asked otherwise.
        if (!run.fullScreen) run.fullScreen = false;
    }

    RegisterScreens();
    int status = RunGame(run);
    if (recording) {
        if (!recorder.Finish(problem)) {
            std::fprintf(stderr, "tunnelthump: %s: %s\n", recordFile.c_str(), problem.c_str());
            if (status == 0) status = 1;
        } else if (status == 0) {
            // What its replay must end with.
            std::printf("frames %u\n%s", recorder.Frames(), GameStateDigest(GameDataPath()).c_str());
        }
    }
    if (replaying) {
        const int replayStatus = replayer.Finish(stdout, stderr);
        if (status == 0) status = replayStatus;
    }
    return status;
}
