// Overdraw of the game frames on the offscreen GL context (Mesa's software
// renderer) after the real start-up loader: for each drawing step, the
// fragments it writes (an occlusion query counts the samples that pass)
// and its time with the GL work finished after every step, beside the
// plain frame time in one-layer units. Covers the whack frame (scripted
// player as in bench_scene, reflection on, helper shown) and the fight
// frames (Mole Battle, one- and two-player versus games, scripted boxer).
//
//   bench_overdraw [runtime-folder] [--size WxH] [--frames N] [--warmup N]
//                  [--only STAGE] [--shots DIR] [--no-whack] [--no-fight]
//
// Fragments are counted in screens (one screen = width x height), so 1.00
// is one full-screen layer; the whole frame's count is its overdraw. The
// one-layer line is bench_scene's: the clear plus one screen-filling quad
// with a backdrop picture, then glFinish. Frames and the layer are given in
// wall time and in the CPU time of the whole process (the rasteriser
// threads included), which a machine busy with other work stretches less. --shots writes one PPM per stage
// type and fight after the warm-up (deterministic, compare with cmp).

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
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
#include "app/window.h"
#include "assets/modeltable.h"
#include "assets/sound.h"
#include "assets/textures.h"
#include "core/log.h"
#include "core/screens.h"
#include "core/state.h"
#include "core/ticks.h"
#include "game/bases.h"
#include "game/fighter.h"
#include "game/hooks.h"
#include "game/items.h"
#include "game/moles.h"
#include "game/progress.h"
#include "platform/glstate.h"
#include "platform/offscreen_gl.h"
#include "platform/window.h"
#include "play_common.h"
#include "render/camera.h"
#include "render/scene_startup.h"
#include "scenes/battle_scene.h"
#include "scenes/register.h"
#include "scenes/whack_rules.h"
#include "scenes/whack_scene.h"

namespace fs = std::filesystem;

namespace {

const char* const kRequired[] = {"Data/Font.bmp", "data/molebase01a.obj", "data/seller.obj", "data/moleframe001.3tt",
                                 "data/tulipframe01.obj"};

constexpr uint32_t kTickMs = 16;

uint32_t gNow = 0;
SoundRecorder gSounds;
uint32_t Now() { return gNow; }

using Clock = std::chrono::steady_clock;

// CPU time of the whole process, the rasteriser threads included: the work
// a frame costs, which a busy machine stretches less than the wall time.
double ProcessCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

using bench::Median;

// ---- occlusion queries, one per drawing step ----

constexpr int kSlots = 24;

// Per step: summed time (finished) and summed fragments.
struct StepTotals {
    std::array<double, kSlots> ms{};
    std::array<double, kSlots> fragments{};
};

StepTotals gTotals;
std::array<GLuint, kSlots> gQueries{};
int gOpenStep = -1;  // the slot whose query is running
Clock::time_point gMark;
bool gProbe = false;

// The observer of both scenes: closes the step just done, opens the next.
// A query covers the GL calls between two observer calls; the slot named by
// the next call (the step just done) gets its count.
std::array<bool, kSlots> gUsed{};
void OnStep(int last) {
    if (!gProbe) return;
    if (gOpenStep >= 0) {
        glEndQuery(GL_SAMPLES_PASSED);
        glFinish();
        const auto now = Clock::now();
        if (last > 0 && last < kSlots) {
            GLuint n = 0;
            glGetQueryObjectuiv(gQueries[static_cast<size_t>(gOpenStep)], GL_QUERY_RESULT, &n);
            gTotals.ms[static_cast<size_t>(last)] += std::chrono::duration<double, std::milli>(now - gMark).count();
            gTotals.fragments[static_cast<size_t>(last)] += n;
            gUsed[static_cast<size_t>(last)] = true;
        }
    } else {
        glFinish();
    }
    gMark = Clock::now();
    gOpenStep = 0;
    glBeginQuery(GL_SAMPLES_PASSED, gQueries[0]);
}
void CloseProbe() {
    if (gOpenStep >= 0) glEndQuery(GL_SAMPLES_PASSED);
    gOpenStep = -1;
}

// ---- the scripted players' hands ----

uint8_t gKeys[256] = {};
MouseStateRecord gMouse{};
bool Keyboard(uint8_t out[256]) {
    std::memcpy(out, gKeys, sizeof gKeys);
    return true;
}
bool Mouse(MouseStateRecord& out) {
    out = gMouse;
    gMouse.x = gMouse.y = 0;
    return true;
}

WhackRoutineState& GroupState() {
    const int stage = LevelInfo.stageType;
    return GroupOf(stage < 3 ? WhackVariant::Fixed : (stage == 3 ? WhackVariant::Turntable : WhackVariant::Moving));
}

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

// The whack player of bench_scene: walks in, steers the cross onto a
// popped mole, swings when close.
void WhackPass(int i, bool walk) {
    gNow += kTickMs;
    gSounds.calls.clear();
    gKeys[key::Up.dik] = walk ? 0x80 : 0;
    gMouse.buttons[0] = 0;
    const int m = Target();
    if (m >= 0 && swingState != SwingState::Down) {
        const Vec3& eye = GroupState().moleEye[static_cast<size_t>(m)];
        const float ex = eye[0] - crossPos[0];
        const float ez = eye[2] - crossPos[2];
        if (ex > 0.02f) gMouse.x += ex > 0.1f ? 3 : 1;
        if (ex < -0.02f) gMouse.x -= ex < -0.1f ? 3 : 1;
        if (ez > 0.05f) gMouse.y += 1;
        if (ez < -0.05f) gMouse.y -= 1;
        if (std::fabs(ex) + std::fabs(ez) < 0.04f && hammerAngle >= 20.0f) gMouse.buttons[0] = 0x80;
    } else if (m < 0) {
        gMouse.x += (i / 40) % 2 == 0 ? 1 : -1;
    }
    if (DrawOneScreen() == PassResult::Continue) AfterFrame();
}

// The boxer: swings every second, turns to and fro.
void FightPass(int i) {
    gNow += kTickMs;
    gSounds.calls.clear();
    std::memset(gKeys, 0, sizeof gKeys);
    gMouse.buttons[0] = (i % 60) < 8 ? 0x80 : 0;
    gMouse.x += (i / 50) % 2 == 0 ? 2 : -2;
    if (DrawOneScreen() == PassResult::Continue) AfterFrame();
}

using bench::kLevelForStage;

void StartGame(int type, unsigned seed) {
    std::srand(seed);
    std::memset(gKeys, 0, sizeof gKeys);
    MenuState.chosenGameType = type;
    StartGameFromIntro();
}

void StartStage(int stage, unsigned seed) {
    StartGame(2, seed);
    GameInfo.level = kLevelForStage[stage];
    Screens.nextLevelStep(2);
    gNow += 2001;
    Screens.nextLevelStep(2);
}

void Key(int vk) {
    platform::Message m;
    m.kind = platform::MessageKind::KeyDown;
    m.virtualKey = vk;
    WindowProc(m);
    m.kind = platform::MessageKind::KeyUp;
    WindowProc(m);
}

// A "Vivi Zidar & Battle" game led into the Mole Battle through the bet
// screen, as the battle mark's hit does.
bool StartMoleBattle(unsigned seed) {
    StartGame(1, seed);
    for (int i = 0; i < 30; ++i) WhackPass(i, false);
    PrepareMoleBattle();
    for (int i = 0; i < 5; ++i) FightPass(i);
    Key(key::Down.vk);
    Key(key::Down.vk);
    Key(key::Return.vk);
    return LevelInfo.battlePhase == BattlePhase::Fighting;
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

struct Cost {
    double ms = 0.0;   // wall time
    double cpu = 0.0;  // process CPU time
};

Cost OneLayer(int frames, int w, int h) {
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
    std::vector<double> t, c;
    for (int i = 0; i < frames + 20; ++i) {
        const auto a = Clock::now();
        const double c0 = ProcessCpuMs();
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
        if (i >= 20) {
            t.push_back(std::chrono::duration<double, std::milli>(Clock::now() - a).count());
            c.push_back(ProcessCpuMs() - c0);
        }
    }
    glPopAttrib();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    return {Median(t), Median(c)};
}

using bench::StepName;
constexpr StepName kFightSteps[] = {
    {1, "1 clear, camera"}, {2, "2 arena, poles, statues"},
    {3, "3 floor decals"},  {4, "4 fighter"},
    {5, "5 balls"},         {6, "6 helper"},
    {7, "7 arm, cross"},    {8, "8 head-up display"},
};

struct Options {
    std::string root = TT_RUNTIME_DIR;
    int frames = 60;
    int warmup = 100;
    int w = 1024;
    int h = 768;
    int only = 0;
    std::string shots;
    bool whack = true;
    bool fight = true;
};

// Times `frames` plain passes, then probes `frames` more step by step, and
// prints both.
template <typename Pass>
void Measure(int frames, int& i, Pass pass, std::vector<double>& plain, std::vector<double>& cpu, StepTotals& totals,
             int& probed) {
    for (int f = 0; f < frames; ++f, ++i) {
        const auto t0 = Clock::now();
        const double c0 = ProcessCpuMs();
        pass(i);
        glFinish();
        plain.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        cpu.push_back(ProcessCpuMs() - c0);
    }
    gTotals = {};
    gProbe = true;
    for (int f = 0; f < frames; ++f, ++i) {
        pass(i);
        CloseProbe();
    }
    gProbe = false;
    for (size_t s = 0; s < kSlots; ++s) {
        totals.ms[s] += gTotals.ms[s];
        totals.fragments[s] += gTotals.fragments[s];
    }
    probed += frames;
}

template <size_t N>
void Report(const char* name, const std::vector<double>& plain, const std::vector<double>& cpu, const StepTotals& t,
            int probed, const StepName (&steps)[N], double screen, Cost layer) {
    const double ms = Median(plain);
    const double cpuMs = Median(cpu);
    double fragments = 0.0;
    for (const StepName& s : steps) fragments += t.fragments[static_cast<size_t>(s.last)];
    const double n = std::max(1, probed);
    std::printf("  %-22s %8.3f ms/frame %5.2f layers | cpu %7.3f ms/frame %5.2f layers | fragments %5.2f screens\n",
                name, ms, ms / layer.ms, cpuMs, cpuMs / layer.cpu, fragments / n / screen);
    for (const StepName& s : steps)
        std::printf("      %-48s %7.3f ms  %5.2f screens\n", s.name, t.ms[static_cast<size_t>(s.last)] / n,
                    t.fragments[static_cast<size_t>(s.last)] / n / screen);
}

void Shot(const Options& o, platform::OffscreenGL& gl, const char* name) {
    if (o.shots.empty()) return;
    glFinish();
    char file[128];
    std::snprintf(file, sizeof file, "%dx%d_%s.ppm", o.w, o.h, name);
    WritePpm(fs::path(o.shots) / file, o.w, o.h, gl.ReadPixels());
}

int Run(const Options& o) {
    platform::OffscreenGL gl;
    if (!gl.Create(o.w, o.h)) {
        std::fprintf(stderr, "bench_overdraw: no GL context: %s\n", gl.Error().c_str());
        return 2;
    }
    glGenQueries(kSlots, gQueries.data());
    windowWidth = o.w;
    windowHeight = o.h;
    windowActive = true;
    ResizeViewport(o.w, o.h);
    const fs::path old = fs::current_path();
    fs::current_path(o.root);
    InstallRenderStartupSteps();
    Screens = ScreenTable{};
    RegisterScreens();
    InstallInputHooks();
    if (LoadModelTable() != 1) {
        std::fprintf(stderr, "bench_overdraw: LoadModelTable failed\n");
        return 1;
    }
    fs::current_path(old);
    glFinish();
    const double screen = static_cast<double>(o.w) * static_cast<double>(o.h);
    const Cost layer = OneLayer(120, o.w, o.h);
    std::printf("\n%dx%d  (GL: %s)\n", o.w, o.h, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::printf("  one layer: %.3f ms, process cpu %.3f ms\n", layer.ms, layer.cpu);
    SetWhackStepObserver(&OnStep);
    SetFightStepObserver(&OnStep);

    if (o.whack) {
        struct Group {
            const char* name;
            std::vector<int> stages;
        };
        const Group groups[] = {
            {"fixed bases (1-2)", {1, 2}}, {"turntable (3)", {3}}, {"moving bases (4-10)", {4, 5, 6, 7, 8, 9, 10}}};
        for (const Group& grp : groups) {
            std::vector<double> plain, cpu;
            StepTotals totals;
            int probed = 0;
            for (int stage : grp.stages) {
                if (o.only != 0 && stage != o.only) continue;
                MenuState.reflectionOn = 1;
                MenuState.helperInvisible = 0;
                MenuState.helperIsMan = 0;
                StartStage(stage, 1000u + static_cast<unsigned>(stage));
                int i = 0;
                for (; i < o.warmup; ++i) WhackPass(i, GroupState().playerPos[2] < 2.0f);
                char name[32];
                std::snprintf(name, sizeof name, "stage%02d", stage);
                Shot(o, gl, name);
                Measure(
                    o.frames, i, [](int k) { WhackPass(k, false); }, plain, cpu, totals, probed);
            }
            if (!plain.empty()) Report(grp.name, plain, cpu, totals, probed, bench::kWhackSteps, screen, layer);
        }
    }
    if (o.fight) {
        for (int kind = 0; kind < 3; ++kind) {
            const char* const names[] = {"Mole Battle", "versus, one player", "versus, two players"};
            const char* const files[] = {"battle", "versus1", "versus2"};
            MenuState.helperInvisible = 0;
            MenuState.helperIsMan = 0;
            if (kind == 0) {
                if (!StartMoleBattle(77u)) {
                    std::printf("  %-26s (the bet screen did not start the fight)\n", names[kind]);
                    continue;
                }
            } else {
                StartGame(kind + 2, 78u + static_cast<unsigned>(kind));
            }
            int i = 0;
            for (; i < o.warmup; ++i) FightPass(i);
            Shot(o, gl, files[kind]);
            std::vector<double> plain, cpu;
            StepTotals totals;
            int probed = 0;
            Measure(o.frames, i, FightPass, plain, cpu, totals, probed);
            Report(names[kind], plain, cpu, totals, probed, kFightSteps, screen, layer);
        }
    }
    SetWhackStepObserver(nullptr);
    SetFightStepObserver(nullptr);
    glDeleteQueries(kSlots, gQueries.data());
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
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
                o.w = w;
                o.h = h;
            }
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            o.only = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--shots") == 0 && i + 1 < argc) {
            o.shots = argv[++i];
        } else if (std::strcmp(argv[i], "--no-whack") == 0) {
            o.whack = false;
        } else if (std::strcmp(argv[i], "--no-fight") == 0) {
            o.fight = false;
        } else {
            o.root = argv[i];
        }
    }
    for (const char* f : kRequired) {
        if (!fs::exists(fs::path(o.root) / f)) {
            std::fprintf(stderr, "bench_overdraw: %s/%s missing: generate the content first\n", o.root.c_str(), f);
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
    // The start-up seed (the clock's otherwise) shapes the spark strands
    // that the shock and the bomb show: fixed, so runs give the same pictures.
    SetStartupSeedSource([] { return 12345u; });
    SetInputSnapshotSources(&Keyboard, &Mouse);
    SetSoundRecorder(&gSounds);
    std::printf(
        "overdraw benchmark: %s, %d plain and %d probed frames per stage type or fight after %d warm-up frames;\n"
        "fragments per step in screens (%dx%d pixels = 1), step times with the GL work finished after each step\n",
        o.root.c_str(), o.frames, o.frames, o.warmup, o.w, o.h);
    const int rc = Run(o);
    SetSoundRecorder(nullptr);
    SetTickSource(nullptr);
    SetStartupSeedSource(nullptr);
    SetLogObserver(nullptr);
    return rc;
}
