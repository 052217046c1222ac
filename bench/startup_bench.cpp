// Times LoadModelTable on the offscreen GL context against a runtime folder
// (default: this build's generated one) and reports the split by textures,
// models, animation sets and the rest, and the process's peak memory.
//
//   bench_startup [runtime-folder] [--runs N]

#include <GL/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/animation.h"
#include "assets/modeltable.h"
#include "assets/sound.h"
#include "core/log.h"
#include "platform/glstate.h"
#include "platform/offscreen_gl.h"
#include "render/scene_startup.h"

namespace fs = std::filesystem;

namespace {

// Files the loader must find; without them there is nothing to measure.
const char* const kRequired[] = {"Data/Font.bmp",         "data/lampg.obj",         "data/boxblue5.obj",
                                 "data/moleframe001.3tt", "data/molebattle105.3tt", "data/tulipframe01.obj"};

// Walks the tree below dir and counts regular files only. If dir cannot be opened, ec takes the
// error and the loop has nothing to visit, so the result is 0.
size_t CountFiles(const fs::path& dir) {
    size_t n = 0;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(dir, ec)) {
        if (e.is_regular_file()) ++n;
    }
    return n;
}

// What the window teardown deletes, so that the next run starts clean.
void Teardown() {
    // Covers display lists 1 to 1000 by number, since no list names are kept here; GL ignores
    // numbers that were never used.
    glDeleteLists(1, 1000);
    std::vector<GLuint> names(500);
    // Fills in texture names 0 to 499. glDeleteTextures silently skips 0 and names that do not
    // exist, so the range may be wider than what was loaded.
    for (GLuint i = 0; i < names.size(); ++i) names[i] = i;
    glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
    glDeleteLists(1, 1000);
    FreeLoadedAssets();
}

}  // namespace

int main(int argc, char** argv) {
    std::string root = TT_RUNTIME_DIR;
    int runs = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            // The extra ++i consumes the number so it is not taken for the folder. atoi gives 0
            // for text, which max raises to 1, so totals below is never empty.
            runs = std::max(1, std::atoi(argv[++i]));
        } else {
            root = argv[i];
        }
    }
    for (const char* f : kRequired) {
        if (!fs::exists(fs::path(root) / f)) {
            std::fprintf(stderr, "bench_startup: %s/%s missing: generate the content first\n", root.c_str(), f);
            return 2;
        }
    }
    // The last argument 0 keeps a driver already set in the environment. Both must be set before
    // SDL starts its video or audio, because it reads them then.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SetDebugOutputEnabled(false);

    platform::OffscreenGL gl;
    if (!gl.Create(640, 480)) {
        std::fprintf(stderr, "bench_startup: no GL context: %s\n", gl.Error().c_str());
        return 2;
    }
    ResizeViewport(640, 480);
    InitSound(nullptr);
    // Comes after the kRequired check, which resolves root from the starting directory. From here
    // on a relative root would no longer resolve, which is why the file count below uses ".".
    fs::current_path(root);
    InstallRenderStartupSteps();
    StartupSteps.startHum = StartHum;

    std::printf("start-up benchmark: %s (%zu files in Data/, data/ and the root)\n", root.c_str(), CountFiles("."));
    std::printf("GL: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::vector<double> totals;
    for (int r = 0; r < runs; ++r) {
        if (LoadModelTable() != 1) {
            std::fprintf(stderr, "bench_startup: LoadModelTable failed\n");
            return 1;
        }
        // Waits until GL has finished the work this load queued, so none of it runs on into the
        // teardown or the next run.
        glFinish();
        const LoadTableTimes& t = LastLoadTableTimes();
        std::printf("run %d: LoadModelTable %.3f s = textures %.3f + models %.3f + animation sets %.3f + rest %.3f\n",
                    r + 1, t.total, t.textures, t.models, t.animations, t.rest);
        totals.push_back(t.total);
        Teardown();
    }
    std::sort(totals.begin(), totals.end());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // With an even number of runs this is the upper of the two middle values: 4 runs pick index 2,
    // the third smallest.
    std::printf("median LoadModelTable: %.3f s (target 0.5 s)\n", totals[totals.size() / 2]);
    // Linux reports ru_maxrss in kilobytes, hence the division by 1024. The peak covers the whole
    // process, all runs together.
    std::printf("peak memory (max resident set): %.1f MB (target 150 MB)\n", usage.ru_maxrss / 1024.0);
    ReleaseSound();
    return 0;
}
