// What showing full screen's picture costs by itself: the picture buffer
// scaled onto a screen-sized window buffer (the bars cleared, the filtered
// blit, glFinish), on SDL's offscreen context, against a plain clear of the
// same screen as the floor.
//
//   bench_present [screen WxH] [picture WxH]...   (default 1920x1080; 640x480 800x600 1024x768 1920x1080)

#include <GL/gl.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/offscreen_gl.h"
#include "platform/picture_buffer.h"

namespace {

// The clock adds up the CPU time of all threads, so a difference between two readings can exceed
// the wall time between them. A single reading means little; callers subtract two.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::string LoadAverage() {
    char text[64] = "?";
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (!std::fgets(text, sizeof text, f)) text[0] = '\0';
        std::fclose(f);
    }
    std::string s = text;
    // Finds the third space, so "0.52 0.58 0.59 1/467 1234" is cut at index 14 to "0.52 0.58
    // 0.59". For the "?" kept when the file does not open, npos + 1 wraps to 0, each search fails
    // again and the text is returned whole.
    const size_t third = s.find(' ', s.find(' ', s.find(' ') + 1) + 1);
    return third == std::string::npos ? s : s.substr(0, third);
}

// Wall and process CPU milliseconds (the rasteriser's threads included) per
// call of f, each finished.
template <typename F>
std::pair<double, double> Time(F f, int n) {
    // Five untimed calls take first-use costs, and the glFinish after them keeps their queued work
    // out of the first timed call.
    for (int i = 0; i < 5; ++i) f();
    glFinish();
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = ProcessCpuMs();
    for (int i = 0; i < n; ++i) {
        f();
        // GL may only queue the commands, so finishing inside the loop charges each call with its
        // own drawing.
        glFinish();
    }
    const auto t1 = std::chrono::steady_clock::now();
    const double c1 = ProcessCpuMs();
    // These are means over n, not medians, so one slow call raises the result; n must not be 0.
    return {std::chrono::duration<double, std::milli>(t1 - t0).count() / n, (c1 - c0) / n};
}

// On failure w and h may already be overwritten: "0x480" returns false but leaves 0 and 480.
bool ParseSize(const char* text, int& w, int& h) { return std::sscanf(text, "%dx%d", &w, &h) == 2 && w > 0 && h > 0; }

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    int sw = 1920, sh = 1080;
    if (argc > 1 && !ParseSize(argv[1], sw, sh)) {
        std::fprintf(stderr, "bench_present: bad screen size %s\n", argv[1]);
        return 2;
    }
    std::vector<std::pair<int, int>> pictures;
    for (int i = 2; i < argc; ++i) {
        int w = 0, h = 0;
        if (ParseSize(argv[i], w, h)) pictures.emplace_back(w, h);
    }
    // Malformed picture sizes were skipped above, so the defaults also apply when none of the
    // given ones parsed.
    if (pictures.empty()) pictures = {{640, 480}, {800, 600}, {1024, 768}, {1920, 1080}};
    platform::OffscreenGL gl;
    if (!gl.Create(sw, sh)) {
        std::fprintf(stderr, "bench_present: no GL context: %s\n", gl.Error().c_str());
        return 2;
    }
    constexpr int kCalls = 60;
    std::printf("showing the picture on a %dx%d screen (GL: %s), %d calls each, load average %s\n", sw, sh,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)), kCalls, LoadAverage().c_str());
    glClearColor(0.3f, 0.3f, 0.3f, 1.0f);
    // Measured before the first picture buffer is started.
    const auto [clearWall, clearCpu] = Time([] { glClear(GL_COLOR_BUFFER_BIT); }, kCalls);
    std::printf("  %-34s %7.2f ms wall %7.2f ms CPU\n", "clear of the screen (the floor)", clearWall, clearCpu);
    for (const auto& [w, h] : pictures) {
        std::string why;
        if (!platform::StartPictureBuffer(w, h, why)) {
            std::printf("  %dx%d: no picture buffer (%s)\n", w, h, why.c_str());
            continue;
        }
        glClear(GL_COLOR_BUFFER_BIT);
        // The fitted size only labels the row.
        const platform::PictureRect r = platform::FitPicture(sw, sh, w, h);
        const auto [wall, cpu] = Time([] { platform::PresentPicture(); }, kCalls);
        char name[64];
        std::snprintf(name, sizeof name, "%dx%d shown at %dx%d", w, h, r.width, r.height);
        std::printf("  %-34s %7.2f ms wall %7.2f ms CPU\n", name, wall, cpu);
        // Each size releases its buffer before the next one starts.
        platform::StopPictureBuffer();
    }
    std::printf("  load average after: %s\n", LoadAverage().c_str());
    return 0;
}
