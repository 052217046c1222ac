// The frame-rate table: how fast the player, the moles, the eating mole and
// the computer's fighter move when the game draws at 20 to 3000 frames a
// second, each value beside its 60 fps figure. Each rate is a fresh process
// (a child) that starts the game as the entry point does (data file, a
// 320 x 240 window on the offscreen driver, every asset) and plays from the
// intro through the main loop's passes with the clock, the input and the
// rand seed only (tests/support/frame_rates.h).
//
//   bench_frame_rates [runtime-folder] [--rates 20,60,...] [--seed N] [--size WxH]
//
// The window is 320 x 240 unless --size says otherwise; what is drawn does
// not change what moves, so a tiny window only makes the fast rates quicker
// to play.
//
// Prints a Markdown table for bench/README.md.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/mainloop.h"
#include "app/window.h"
#include "core/log.h"
#include "core/state.h"
#include "scenes/register.h"
#include "support/frame_rates.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFields = 13;

void ToArray(const rates::Motions& m, double out[kFields]) {
    const double v[kFields] = {m.walk,          m.keyTurn,          m.mouseTurn,     m.armPerCount,  m.swing,
                               m.moleRiseMs,    m.moleSinkMs,       m.popsPerMinute, m.eatingBackMs, m.fighterTurn,
                               m.fighterJumpMs, m.fighterJumpSpeed, m.punch};
    for (int i = 0; i < kFields; ++i) out[i] = v[i];
}

const char* const kNames[kFields] = {
    "walk (units/s)",        "key turn (deg/s)",     "mouse turn (deg/s)", "arm per count",
    "hammer (deg/s)",        "mole rise (ms)",       "mole sink (ms)",     "pops/min",
    "eating mole back (ms)", "fighter turn (deg/s)", "fighter jump (ms)",  "fighter jump (units/s)",
    "punch (deg/s)",
};

// One rate in a fresh process; false when the game did not start.
bool MeasureInChild(const fs::path& runtime, double fps, unsigned seed, int width, int height, double out[kFields]) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        close(pipeFd[0]);
        // A run that went wrong ends here instead of taking the machine's
        // memory (a steady run stays near 200 MB).
        const rlimit cap{2048ull << 20, 2048ull << 20};
        setrlimit(RLIMIT_AS, &cap);
        const fs::path work = fs::temp_directory_path() / ("tt_rates_" + std::to_string(getpid()));
        fs::remove_all(work);
        fs::create_directories(work / "data");
        fs::create_directory_symlink(fs::absolute(runtime / "Data"), work / "Data");
        for (const auto& entry : fs::directory_iterator(runtime / "data"))
            if (entry.path().filename() != "gstq.bmp")
                fs::create_symlink(fs::absolute(entry.path()), work / "data" / entry.path().filename());
        fs::current_path(work);
        SetDebugOutputEnabled(false);
        play::Driver driver;
        driver.Install(1000000, 16);
        RegisterScreens();
        ReadSettingsAndPickWindowSize();
        // A small window, as --size would give this run.
        windowWidth = width;
        windowHeight = height;
        int status = 1;
        if (CreateGameWindow("Tunnelthump", windowWidth, windowHeight, 16, false)) {
            const rates::Motions m = rates::Measure(driver, fps, seed);
            double v[kFields];
            ToArray(m, v);
            status = write(pipeFd[1], v, sizeof v) == static_cast<ssize_t>(sizeof v) ? 0 : 1;
            Shutdown();
        }
        driver.Uninstall();
        fs::current_path(fs::temp_directory_path());
        fs::remove_all(work);
        close(pipeFd[1]);
        _exit(status);
    }
    close(pipeFd[1]);
    size_t got = 0;
    char* p = reinterpret_cast<char*>(out);
    while (got < sizeof(double) * kFields) {
        const ssize_t n = read(pipeFd[0], p + got, sizeof(double) * kFields - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    close(pipeFd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return got == sizeof(double) * kFields && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path runtime = TT_RUNTIME_DIR;
    std::vector<double> fpsList = {20, 30, 45, 60, 90, 120, 144, 240, 500, 1000, 3000};
    unsigned seed = 29;
    int width = 320, height = 240;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--rates" && i + 1 < argc) {
            fpsList.clear();
            std::stringstream list(argv[++i]);
            std::string item;
            while (std::getline(list, item, ',')) fpsList.push_back(std::atof(item.c_str()));
        } else if (a == "--size" && i + 1 < argc) {
            std::sscanf(argv[++i], "%dx%d", &width, &height);
        } else if (a == "--seed" && i + 1 < argc) {
            seed = static_cast<unsigned>(std::atoi(argv[++i]));
        } else {
            runtime = a;
        }
    }
    if (!fs::exists(runtime / "Data" / "Font.bmp")) {
        std::fprintf(stderr, "no generated content in %s\n", runtime.c_str());
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // No sound device: the game's sound-timed waits then follow the clock
    // alone, the same in every run.
    setenv("SDL_AUDIODRIVER", "tt_no_such_driver", 0);
    // Mesa's software renderer, not its no-op driver: the no-op driver keeps
    // memory for every frame (about 10 MB a second at 60 frames a second),
    // and the fast rates draw hundreds of thousands of frames.
    setenv("LP_NUM_THREADS", "0", 0);

    std::vector<std::vector<double>> rows;
    double at60[kFields] = {};
    bool have60 = false;
    {
        double v[kFields];
        if (!MeasureInChild(runtime, 60, seed, width, height, v)) {
            std::fprintf(stderr, "the 60 fps run failed\n");
            return 1;
        }
        std::memcpy(at60, v, sizeof v);
        have60 = true;
    }
    std::printf("| fps |");
    for (const char* n : kNames) std::printf(" %s |", n);
    std::printf("\n|---|");
    for (int i = 0; i < kFields; ++i) std::printf("---|");
    std::printf("\n");
    for (double fps : fpsList) {
        double v[kFields];
        if (fps == 60 && have60) {
            std::memcpy(v, at60, sizeof v);
        } else if (!MeasureInChild(runtime, fps, seed, width, height, v)) {
            std::printf("| %g | (failed) |\n", fps);
            continue;
        }
        std::printf("| %g |", fps);
        for (int i = 0; i < kFields; ++i) {
            const double ratio = at60[i] != 0 ? v[i] / at60[i] : 0;
            if (std::fabs(v[i]) < 0.1)
                std::printf(" %.4f (%.2f) |", v[i], ratio);
            else
                std::printf(" %.1f (%.2f) |", v[i], ratio);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    return 0;
}
