// Frame times of the whack scene on the offscreen GL context (Mesa's
// software renderer) after the real start-up loader on a runtime folder.
// A scripted player (fixed clock, fixed rand() seed) aims at the popped
// moles and swings, per stage-type group, at two window sizes, with the
// reflection on and off and the helper shown. Also times the empty
// clear-and-finish loop as the floor.
//
//   bench_scene [runtime-folder] [--frames N] [--warmup N] [--size WxH]...
//               [--only STAGE] [--shots DIR] [--steps]
//
// --shots writes one PPM per stage type and setting after the warm-up, so
// two builds can be compared picture for picture. --steps finishes the GL
// work after every drawing step of the frame and reports each step's mean
// time per group (the finishes themselves make the frames slower).
// Besides the floor, each size reports one layer: the clear plus one
// screen-filling quad with a backdrop picture, what a single textured
// full-screen layer costs on this renderer.

#include <GL/gl.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/input.h"
#include "app/mainloop.h"
#include "assets/modeltable.h"
#include "assets/sound.h"
#include "assets/textures.h"
#include "core/log.h"
#include "core/screens.h"
#include "core/state.h"
#include "core/ticks.h"
#include "game/bases.h"
#include "game/hooks.h"
#include "game/items.h"
#include "game/moles.h"
#include "game/progress.h"
#include "platform/glstate.h"
#include "platform/offscreen_gl.h"
#include "render/camera.h"
#include "render/scene_startup.h"
#include "scenes/register.h"
#include "scenes/whack_rules.h"
#include "scenes/whack_scene.h"

namespace fs = std::filesystem;

namespace {

const char* const kRequired[] = {"Data/Font.bmp", "data/molebase01a.obj", "data/seller.obj", "data/moleframe001.3tt",
                                 "data/tulipframe01.obj"};

constexpr uint32_t kTickMs = 16;  // the fixed clock's step per frame

uint32_t gNow = 0;
SoundRecorder gSounds;  // no audio device: the plays are only recorded
uint32_t Now() { return gNow; }

using Clock = std::chrono::steady_clock;

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The update part's time of the current frame (from the scene's seam).
Clock::time_point gUpdateStart;
double gUpdateSeconds = 0.0;
void OnUpdate(bool after) {
    if (!after) {
        gUpdateStart = Clock::now();
    } else {
        gUpdateSeconds += std::chrono::duration<double>(Clock::now() - gUpdateStart).count();
    }
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Group {
    const char* name;
    std::vector<int> stages;
};

struct Sample {
    std::vector<double> frame;   // wall time incl. glFinish
    std::vector<double> cpu;     // this thread's CPU time
    std::vector<double> update;  // the scene's update part
};

// The scripted player's target: the first mole that is up and not yet hit.
int Target() {
    for (int m = 0; m < 2; ++m) {
        const MoleInfoMultiPos& mole = WhackMole(m);
        const int hole = moleHole[static_cast<size_t>(m)];
        if (hole < 0 || hole >= mole.SlotCount()) continue;
        const size_t h = static_cast<size_t>(hole);
        if (mole.state == MoleState::Rising && mole.positions[h][1] > mole.startPositions[h][1] + 0.1f) return m;
    }
    return -1;
}

WhackRoutineState& GroupState() {
    const int stage = LevelInfo.stageType;
    return GroupOf(stage < 3 ? WhackVariant::Fixed : (stage == 3 ? WhackVariant::Turntable : WhackVariant::Moving));
}

// The scripted player's hands: what the game's own polling reads.
uint8_t gKeys[256] = {};
MouseStateRecord gMouse{};
bool Keyboard(uint8_t out[256]) {
    std::memcpy(out, gKeys, sizeof gKeys);
    return true;
}
bool Mouse(MouseStateRecord& out) {
    out = gMouse;
    gMouse.x = gMouse.y = 0;  // motion is relative to the last poll
    return true;
}

// One pass of the main loop: the clock moves, the dispatched screen draws,
// the after-frame sequence polls the scripted player's input. The player
// walks forward when asked, steers the cross onto a popped mole with the
// mouse and clicks when it is close; the game computes everything else.
void PlayFrame(int i, bool walk) {
    gNow += kTickMs;
    gSounds.calls.clear();
    gKeys[key::Up.dik] = walk ? 0x80 : 0;
    gMouse.buttons[0] = 0;
    const int m = Target();
    if (m >= 0 && swingState != 1) {
        const Vec3& eye = GroupState().moleEye[static_cast<size_t>(m)];
        const float ex = eye[0] - crossPos[0];
        const float ez = eye[2] - crossPos[2];
        if (ex > 0.02f) gMouse.x += ex > 0.1f ? 3 : 1;
        if (ex < -0.02f) gMouse.x -= ex < -0.1f ? 3 : 1;
        if (ez > 0.05f) gMouse.y += 1;
        if (ez < -0.05f) gMouse.y -= 1;
        if (std::fabs(ex) + std::fabs(ez) < 0.04f && hammerAngle >= 20.0f) gMouse.buttons[0] = 0x80;
    } else if (m < 0) {
        gMouse.x += (i / 40) % 2 == 0 ? 1 : -1;  // looks about while no mole is up
    }
    if (DrawOneScreen() == PassResult::Continue) AfterFrame();
}

// The level played for each stage type: the first level whose layout is it.
constexpr uint32_t kLevelForStage[11] = {0, 0, 6, 2, 4, 12, 14, 16, 10, 8, 18};

// Starts a game as the intro does and moves it to a level of the stage
// type, set up by the game's own next-level step.
void StartStage(int stage, unsigned seed) {
    std::srand(seed);
    MenuState.chosenGameType = 2;
    StartGameFromIntro();
    GameInfo.level = kLevelForStage[stage];
    // The next-level step as the main loop runs it: it waits two seconds.
    Screens.nextLevelStep(2);
    gNow += 2001;
    Screens.nextLevelStep(2);
}

void WritePpm(const fs::path& path, int w, int h, const std::vector<uint8_t>& rgba) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << w << " " << h << "\n255\n";
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x)
            out.write(reinterpret_cast<const char*>(
                          &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4]),
                      3);
}

struct Options {
    std::string root = TT_RUNTIME_DIR;
    int frames = 150;
    int warmup = 150;
    std::vector<std::pair<int, int>> sizes;
    std::string shots;
    int only = 0;  // one stage type only (0: all)
    bool steps = false;
};

// Drawing steps of a frame as the scene reports them (the last step number
// done) with what they draw.
struct StepName {
    int last;
    const char* name;
};
constexpr StepName kSteps[] = {
    {1, "1 clear"},
    {2, "2 backdrop"},
    {4, "3-4 victory pose, camera"},
    {6, "5-6 reflection ground"},
    {9, "7-9 stage pieces, lamps, meters, screen"},
    {12, "10-12 garden (and mirrored copy), bomb, shadows"},
    {15, "13-15 spark burst, moles, eating mole"},
    {16, "16 tulips"},
    {17, "17 helper"},
    {19, "18-19 smoke, shop (and mirrored copy)"},
    {20, "20 floor"},
    {21, "21 hammer, cross"},
    {22, "22 head-up display"},
};
constexpr int kStepSlots = 23;

std::array<double, kStepSlots> gStepMs{};
Clock::time_point gStepMark;
void OnStep(int last) {
    glFinish();
    const auto now = Clock::now();
    if (last > 0 && last < kStepSlots)
        gStepMs[static_cast<size_t>(last)] += std::chrono::duration<double, std::milli>(now - gStepMark).count();
    gStepMark = now;
}

double FloorMs(int frames) {
    std::vector<double> t;
    for (int i = 0; i < frames + 20; ++i) {
        const auto a = Clock::now();
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
        if (i >= 20) t.push_back(std::chrono::duration<double, std::milli>(Clock::now() - a).count());
    }
    return Median(t);
}

// The clear plus one screen-filling quad textured with a backdrop panel,
// drawn in window coordinates with the scene's usual state (depth test on).
double OneLayerMs(int frames, int w, int h) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, w, 0.0, h, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texBack1A);
    std::vector<double> t;
    for (int i = 0; i < frames + 20; ++i) {
        const auto a = Clock::now();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBegin(GL_QUADS);
        glTexCoord2f(0.01f, 0.0f);
        glVertex3f(0.0f, 0.0f, 0.0f);
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f(static_cast<float>(w), 0.0f, 0.0f);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(static_cast<float>(w), static_cast<float>(h), 0.0f);
        glTexCoord2f(0.01f, 1.0f);
        glVertex3f(0.0f, static_cast<float>(h), 0.0f);
        glEnd();
        glFinish();
        if (i >= 20) t.push_back(std::chrono::duration<double, std::milli>(Clock::now() - a).count());
    }
    glPopAttrib();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    return Median(t);
}

int RunSize(const Options& o, int w, int h) {
    platform::OffscreenGL gl;
    if (!gl.Create(w, h)) {
        std::fprintf(stderr, "bench_scene: no GL context: %s\n", gl.Error().c_str());
        return 2;
    }
    windowWidth = w;
    windowHeight = h;
    windowActive = true;
    ResizeViewport(w, h);
    const fs::path old = fs::current_path();
    fs::current_path(o.root);
    InstallRenderStartupSteps();
    Screens = ScreenTable{};
    RegisterScreens();
    InstallInputHooks();
    if (LoadModelTable() != 1) {
        std::fprintf(stderr, "bench_scene: LoadModelTable failed\n");
        return 1;
    }
    fs::current_path(old);
    glFinish();

    std::printf("\n%dx%d  (GL: %s)\n", w, h, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    const double floorMs = FloorMs(o.frames * 2);
    std::printf("  floor (clear + glFinish): %.3f ms  = %.0f fps\n", floorMs, 1000.0 / floorMs);
    const double layerMs = OneLayerMs(o.frames * 2, w, h);
    std::printf("  one layer (clear + one screen-filling textured quad + glFinish): %.3f ms  = %.0f fps\n", layerMs,
                1000.0 / layerMs);

    const Group groups[] = {
        {"fixed bases (1-2)", {1, 2}}, {"turntable (3)", {3}}, {"moving bases (4-10)", {4, 5, 6, 7, 8, 9, 10}}};
    std::printf("  %-22s %-10s %10s %8s %12s %12s\n", "group", "reflection", "ms/frame", "fps", "cpu ms/frame",
                "update ms");
    for (int reflection : {1, 0}) {
        for (const Group& grp : groups) {
            Sample s;
            gStepMs.fill(0.0);
            for (int stage : grp.stages) {
                if (o.only != 0 && stage != o.only) continue;
                MenuState.reflectionOn = reflection;
                MenuState.helperInvisible = 0;
                MenuState.helperIsMan = 0;
                StartStage(stage, 1000u + static_cast<unsigned>(stage));
                int i = 0;
                for (; i < o.warmup; ++i) PlayFrame(i, GroupState().playerPos[2] < 2.0f);
                if (!o.shots.empty()) {
                    glFinish();
                    char name[96];
                    std::snprintf(name, sizeof name, "%dx%d_stage%02d_refl%d.ppm", w, h, stage, reflection);
                    WritePpm(fs::path(o.shots) / name, w, h, gl.ReadPixels());
                }
                glFinish();
                if (o.steps) SetWhackStepObserver(&OnStep);
                for (int f = 0; f < o.frames; ++f, ++i) {
                    gUpdateSeconds = 0.0;
                    const double c0 = ThreadCpuSeconds();
                    const auto t0 = Clock::now();
                    PlayFrame(i, false);
                    glFinish();
                    const auto t1 = Clock::now();
                    const double c1 = ThreadCpuSeconds();
                    s.frame.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
                    s.cpu.push_back((c1 - c0) * 1000.0);
                    s.update.push_back(gUpdateSeconds * 1000.0);
                }
                SetWhackStepObserver(nullptr);
                if (glGetError() != GL_NO_ERROR) std::printf("  (GL error in stage %d)\n", stage);
            }
            if (s.frame.empty()) continue;
            const double ms = Median(s.frame);
            std::printf("  %-22s %-10s %10.3f %8.0f %12.3f %12.4f\n", grp.name, reflection ? "on" : "off", ms,
                        1000.0 / ms, Median(s.cpu), Median(s.update));
            if (o.steps) {
                const double n = static_cast<double>(s.frame.size());
                for (const StepName& step : kSteps)
                    std::printf("      %-48s %8.3f ms\n", step.name, gStepMs[static_cast<size_t>(step.last)] / n);
            }
        }
    }
    std::fflush(stdout);
    ForgetWhackLists();
    FreeLoadedAssets();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            o.frames = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--warmup") == 0 && i + 1 < argc) {
            o.warmup = std::max(0, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            int w = 0, h = 0;
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) == 2 && w > 0 && h > 0) o.sizes.emplace_back(w, h);
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            o.only = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--steps") == 0) {
            o.steps = true;
        } else if (std::strcmp(argv[i], "--shots") == 0 && i + 1 < argc) {
            o.shots = argv[++i];
        } else {
            o.root = argv[i];
        }
    }
    if (o.sizes.empty()) o.sizes = {{800, 600}, {1024, 768}};
    for (const char* f : kRequired) {
        if (!fs::exists(fs::path(o.root) / f)) {
            std::fprintf(stderr, "bench_scene: %s/%s missing: generate the content first\n", o.root.c_str(), f);
            return 2;
        }
    }
    if (!o.shots.empty()) fs::create_directories(o.shots);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SetDebugOutputEnabled(false);
    SetLogObserver([](const std::string&) {});
    gNow = 5000000;
    SetTickSource(&Now);
    SetInputSnapshotSources(&Keyboard, &Mouse);
    SetSoundRecorder(&gSounds);
    SetWhackUpdateObserver(&OnUpdate);

    std::printf(
        "whack scene benchmark: %s, %d frames per stage type after %d warm-up frames,\n"
        "scripted player, helper shown; medians over each group's frames\n",
        o.root.c_str(), o.frames, o.warmup);
    for (const auto& [w, h] : o.sizes) {
        const int rc = RunSize(o, w, h);
        if (rc != 0) return rc;
    }
    SetWhackUpdateObserver(nullptr);
    SetSoundRecorder(nullptr);
    SetTickSource(nullptr);
    SetLogObserver(nullptr);
    return 0;
}
