// Frame times of the play scenes as a player sees them, after the real
// start-up loader on a runtime folder: the whack routines with their texts
// (the new game, hits, the bomb, the shop, the eating mole out, the helper's
// rescue, the game-over points), the Mole Battle and both versus games.
// Scripted players drive the game with the clock, input and the rand() seed
// only, at two window sizes, with the reflection on and off and the helper
// shown. The picture goes to SDL's offscreen context, to a real window on
// the X display with the buffer swap (--window), or to both back to back.
// Also times the empty clear-and-finish loop (the floor) and one
// screen-filling textured layer, the unit the frames are given in.
// --full-screen adds, after each size's window, the same size drawn full
// screen over the whole X screen (the picture scaled to it, with the bars),
// so the two compare in one run.
//
//   bench_scene [runtime-folder] [--frames N] [--warmup N] [--size WxH]...
//               [--only STAGE] [--shots DIR] [--steps] [--window | --window-only] [--full-screen]
//               [--reflection on|off] [--no-fights] [--no-whack] [--no-phases]
//               [--alloc-trace N | --alloc-trace-ours N] [--verbose]
//
// --shots writes PPM pictures at fixed points of the offscreen run, so two
// builds can be compared picture for picture. --steps finishes the GL work
// after every drawing step of the whack frame and reports each step's mean
// time per group (the finishes themselves make the frames slower).
// Heap allocations are counted by the malloc family below, per thread.

#include <GL/gl.h>
#include <execinfo.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "app/input.h"
#include "app/mainloop.h"
#include "app/startup.h"
#include "app/window.h"
#include "assets/modeltable.h"
#include "assets/sound.h"
#include "assets/textures.h"
#include "core/gamedata.h"
#include "core/log.h"
#include "core/screens.h"
#include "core/state.h"
#include "core/ticks.h"
#include "game/bases.h"
#include "game/controls.h"
#include "game/fighter.h"
#include "game/hooks.h"
#include "game/items.h"
#include "game/moles.h"
#include "game/progress.h"
#include "platform/glstate.h"
#include "platform/offscreen_gl.h"
#include "platform/picture_buffer.h"
#include "platform/window.h"
#include "play_common.h"
#include "render/camera.h"
#include "render/scene_startup.h"
#include "scenes/register.h"
#include "scenes/screen_common.h"
#include "scenes/whack_rules.h"
#include "scenes/whack_scene.h"

// ---- heap allocation count ----
// The bench's own malloc family counts every allocation per thread and in
// all, then hands it to glibc's allocator; free and the rest stay glibc's,
// which is the same heap.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

// The executable's code, which holds all of the game's code (its libraries
// are linked in statically): an allocation called from there is ours.
extern "C" char __executable_start;
extern "C" char etext;

namespace {
std::atomic<uint64_t> gAllocsAll{0};
thread_local uint64_t tAllocs = 0;
thread_local uint64_t tAllocsOurs = 0;
thread_local bool tInTrace = false;

inline bool InExecutable(const void* code) {
    const char* c = static_cast<const char*>(code);
    return c >= &__executable_start && c < &etext;
}

thread_local bool tInCheck = false;

// Library templates instantiated in the executable (std::string, say) are
// called by the GL driver too (the shader compiler's strings): such a
// caller is ours only when its own caller is in the executable as well.
bool FromOurCode(const void* caller) {
    if (!InExecutable(caller)) return false;
    if (tInCheck) return true;
    tInCheck = true;  // backtrace may allocate once, when it loads its unwinder
    std::array<void*, 8> frames{};
    const int n = backtrace(frames.data(), static_cast<int>(frames.size()));
    tInCheck = false;
    for (int i = 0; i + 1 < n; ++i)
        if (frames[static_cast<size_t>(i)] == caller) return InExecutable(frames[static_cast<size_t>(i) + 1]);
    return true;
}

// Optional stack samples of the main thread's allocations in timed frames.
constexpr int kTraceDepth = 14;
struct TraceSample {
    int depth = 0;
    std::array<void*, kTraceDepth> frames{};
};
std::array<TraceSample, 256> gTraces;
std::atomic<int> gTraceCount{0};
int gTraceLimit = 0;
bool gTracing = false;  // set by the main thread around timed frames
bool gTraceOursOnly = false;

inline void CountAllocation(const void* caller) {
    ++tAllocs;
    const bool ours = FromOurCode(caller);
    if (ours) ++tAllocsOurs;
    gAllocsAll.fetch_add(1, std::memory_order_relaxed);
    if (gTracing && !tInTrace && (ours || !gTraceOursOnly) &&
        gTraceCount.load(std::memory_order_relaxed) < gTraceLimit) {
        tInTrace = true;
        const int n = gTraceCount.fetch_add(1);
        if (n < static_cast<int>(gTraces.size())) {
            TraceSample& s = gTraces[static_cast<size_t>(n)];
            s.depth = backtrace(s.frames.data(), kTraceDepth);
        }
        tInTrace = false;
    }
}
}  // namespace

extern "C" {
void* malloc(size_t size) {
    CountAllocation(__builtin_return_address(0));
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    CountAllocation(__builtin_return_address(0));
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
    CountAllocation(__builtin_return_address(0));
    return __libc_realloc(p, size);
}
void* memalign(size_t alignment, size_t size) {
    CountAllocation(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    CountAllocation(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    CountAllocation(__builtin_return_address(0));
    void* p = __libc_memalign(alignment, size);
    if (p == nullptr) return ENOMEM;
    *out = p;
    return 0;
}
}

// operator new as well, so that its caller is seen (the default one would
// show up as libstdc++ calling malloc).
namespace {
void* NewBlock(size_t size, const void* caller) {
    CountAllocation(caller);
    if (void* p = __libc_malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* NewAligned(size_t size, std::align_val_t alignment, const void* caller) {
    CountAllocation(caller);
    if (void* p = __libc_memalign(static_cast<size_t>(alignment), size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
}  // namespace
void* operator new(size_t size) { return NewBlock(size, __builtin_return_address(0)); }
void* operator new[](size_t size) { return NewBlock(size, __builtin_return_address(0)); }
void* operator new(size_t size, std::align_val_t a) { return NewAligned(size, a, __builtin_return_address(0)); }
void* operator new[](size_t size, std::align_val_t a) { return NewAligned(size, a, __builtin_return_address(0)); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    CountAllocation(__builtin_return_address(0));
    return __libc_malloc(size == 0 ? 1 : size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    CountAllocation(__builtin_return_address(0));
    return __libc_malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }

namespace fs = std::filesystem;

namespace {

const char* const kRequired[] = {"Data/Font.bmp",         "data/molebase01a.obj",  "data/seller.obj",
                                 "data/moleframe001.3tt", "data/tulipframe01.obj", "data/arena.obj"};

constexpr uint32_t kTickMs = 16;  // the fixed clock's usual step per frame

uint32_t gNow = 0;
SoundRecorder gSounds;  // no audio device: the plays are only recorded
uint32_t Now() { return gNow; }

using Clock = std::chrono::steady_clock;

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

long ThreadMinorFaults() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_minflt;
}

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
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

using bench::Median;
double Mean(const std::vector<double>& v) {
    double s = 0.0;
    for (double x : v) s += x;
    return v.empty() ? 0.0 : s / static_cast<double>(v.size());
}

// What the timed frames of a group (or one of its parts) cost.
struct Sample {
    std::vector<double> frame;       // wall time of the pass incl. glFinish
    std::vector<double> cpu;         // this thread's CPU time
    std::vector<double> update;      // the scene's update part
    std::vector<double> allocsOurs;  // heap allocations called from our code
    std::vector<double> allocs;      // heap allocations of this thread
    std::vector<double> allocsAll;   // heap allocations of all threads
    std::vector<double> faults;      // this thread's minor page faults
    void Add(const Sample& o) {
        frame.insert(frame.end(), o.frame.begin(), o.frame.end());
        cpu.insert(cpu.end(), o.cpu.begin(), o.cpu.end());
        update.insert(update.end(), o.update.begin(), o.update.end());
        allocsOurs.insert(allocsOurs.end(), o.allocsOurs.begin(), o.allocsOurs.end());
        allocs.insert(allocs.end(), o.allocs.begin(), o.allocs.end());
        allocsAll.insert(allocsAll.end(), o.allocsAll.begin(), o.allocsAll.end());
        faults.insert(faults.end(), o.faults.begin(), o.faults.end());
    }
};

// ---- the player's hands and the main loop ----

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
void ReleaseAll() {
    std::memset(gKeys, 0, sizeof gKeys);
    gMouse = MouseStateRecord{};
}
void KeyMessage(int vk, bool down) {
    platform::Message m;
    m.kind = down ? platform::MessageKind::KeyDown : platform::MessageKind::KeyUp;
    m.virtualKey = vk;
    WindowProc(m);
}

bool gWindowed = false;
uint32_t gStep = kTickMs;
int gPasses = 0;

// One pass of the main loop as the game runs it: the window's messages,
// then the dispatched screen, the notice and the after-frame sequence (the
// swap, polling). The clock moves by the current step first. With a sample,
// the pass is timed up to the end of its GL work.
void Pass(Sample* s) {
    gNow += gStep;
    ++gPasses;
    gSounds.calls.clear();
    gUpdateSeconds = 0.0;
    const double c0 = ThreadCpuSeconds();
    const long f0 = ThreadMinorFaults();
    const uint64_t a0 = tAllocs;
    const uint64_t ours0 = tAllocsOurs;
    const uint64_t all0 = gAllocsAll.load();
    gTracing = s != nullptr;
    const auto t0 = Clock::now();
    if (gWindowed) {
        platform::Message message;
        while (platform::PollMessage(message)) WindowProc(message);
    }
    if (DrawOneScreen() == PassResult::Continue) {
        if (windowActive) DrawScreenNotice(GetTickCount());
        AfterFrame();
    }
    glFinish();
    const auto t1 = Clock::now();
    gTracing = false;
    if (s == nullptr) return;
    // All read before the sample's own vectors grow.
    const double cpu = (ThreadCpuSeconds() - c0) * 1000.0;
    const double faults = static_cast<double>(ThreadMinorFaults() - f0);
    const double ours = static_cast<double>(tAllocsOurs - ours0);
    const double mine = static_cast<double>(tAllocs - a0);
    const double all = static_cast<double>(gAllocsAll.load() - all0);
    s->frame.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    s->cpu.push_back(cpu);
    s->update.push_back(gUpdateSeconds * 1000.0);
    s->allocsOurs.push_back(ours);
    s->allocs.push_back(mine);
    s->allocsAll.push_back(all);
    s->faults.push_back(faults);
}

// Progress on standard error, for following a long run.
bool gVerbose = false;
void Note(const char* what);

// ---- the scripted whack player ----

// The scripted player's target: the battle-marked mole when it is up, else
// the first mole that is up and not yet hit.
int Target() {
    int found = -1;
    for (int m = 0; m < 2; ++m) {
        const MoleInfoMultiPos& mole = WhackMole(m);
        const int hole = moleHole[static_cast<size_t>(m)];
        if (hole < 0 || hole >= mole.SlotCount()) continue;
        const size_t h = static_cast<size_t>(hole);
        if (mole.state == MoleState::Rising && mole.positions[h][1] > mole.startPositions[h][1] + 0.1f) {
            if (m == 1 && battleMark == 1) return 1;
            if (found < 0) found = m;
        }
    }
    return found;
}

WhackRoutineState& GroupState() {
    const int stage = LevelInfo.stageType;
    return GroupOf(stage < 3 ? WhackVariant::Fixed : (stage == 3 ? WhackVariant::Turntable : WhackVariant::Moving));
}

void Note(const char* what) {
    if (!gVerbose) return;
    const WhackRoutineState& g = GroupState();
    std::fprintf(stderr,
                 "[pass %d, tick %u] %s: mode %d level %u stage %d heading %.1f pos (%.2f, %.2f) shop %d button %d "
                 "helper %d eating %d tulips %u bomb %d over %d phase %d near %d chance %d activity %d\n",
                 gPasses, gNow, what, static_cast<int>(GameInfo.gameMode), GameInfo.level, LevelInfo.stageType,
                 playerHeading, g.playerPos[0], g.playerPos[2], ShopInView, ShopInfo.pressedButton,
                 static_cast<int>(HelperInfo.state), static_cast<int>(MoleInfoEating.state), MoleInfoEating.tulipsEaten,
                 static_cast<int>(BombInfo.state), bgotgameovertime, static_cast<int>(LevelInfo.battlePhase), nearView,
                 chanceLevel, static_cast<int>(MoleActivity));
}

// The hands for the next whack pass: aim the cross sign at the hole of a
// mole standing at the top (the mouse turns and stretches the arm, the
// arrows walk where the arm does not reach), swing when it sits on the
// centre; walk forward when asked, look about while no mole is up. The
// game computes everything else.
void WhackHands(int i, bool walk) {
    std::memset(gKeys, 0, sizeof gKeys);
    gMouse.buttons[0] = 0;
    gKeys[key::Up.dik] = walk ? 0x80 : 0;
    const int m = Target();
    if (m < 0) {
        gMouse.x += (i / 40) % 2 == 0 ? 1 : -1;
        return;
    }
    if (playerState != PlayerState::Playing || swingState == SwingState::Down || walk) return;
    const Vec3& eye = GroupState().moleEye[static_cast<size_t>(m)];
    const float ex = eye[0] - crossPos[0];
    const float ez = eye[2] - crossPos[2];
    if (std::fabs(ex) + std::fabs(ez) < 0.6f * whackRadii.centre && WhackMole(m).atTop != 0) {
        gMouse.buttons[0] = 0x80;
        return;
    }
    if (ez < -0.05f && armStretch <= -2.15f) gKeys[key::Up.dik] = 0x80;
    if (ez > 0.05f && armStretch >= 0.05f) gKeys[key::Down.dik] = 0x80;
    if (ex > 0.05f && whackYaw <= -24.5f) gKeys[key::Right.dik] = 0x80;
    if (ex < -0.05f && whackYaw >= 24.5f) gKeys[key::Left.dik] = 0x80;
    gMouse.x += ex > 0.1f ? 5 : (ex > 0.01f ? 1 : (ex < -0.1f ? -5 : (ex < -0.01f ? -1 : 0)));
    gMouse.y += ez < -0.1f ? -5 : (ez < -0.01f ? -1 : (ez > 0.1f ? 5 : (ez > 0.01f ? 1 : 0)));
}

using bench::kLevelForStage;

// Starts a game of `type` as the intro does and moves it on to the level
// after `level`, set up by the game's own next-level step.
void StartLevel(int type, uint32_t level, unsigned seed) {
    std::srand(seed);
    gStep = kTickMs;
    ReleaseAll();
    MenuState.chosenGameType = type;
    StartGameFromIntro();
    GameInfo.level = level;
    // The next-level step as the main loop runs it: it waits two seconds.
    Screens.nextLevelStep(2);
    gNow += 2001;
    Screens.nextLevelStep(2);
}
void StartStage(int type, int stage, unsigned seed) { StartLevel(type, kLevelForStage[stage], seed); }

// ---- the scripted boxer ----

// Swings now and then with the arm stretched back and forth, steps in and
// out, guards now and then; in the two-player game the mole's player jumps
// at the face.
void BoxerHands(int i, bool twoPlayers) {
    ReleaseAll();
    gMouse.y = (i / 30) % 2 == 0 ? -3 : 3;
    gMouse.x = (i / 50) % 2 == 0 ? 1 : -1;
    gMouse.buttons[0] = i % 25 < 3 ? 0x80 : 0;
    gMouse.buttons[1] = i % 120 >= 100 ? 0x80 : 0;
    gKeys[(i / 60) % 2 == 0 ? key::Up.dik : key::Down.dik] = 0x80;
    if (twoPlayers && i % 100 == 50) KeyMessage(key::H.vk, true);
    if (twoPlayers && i % 100 == 53) KeyMessage(key::H.vk, false);
}

// ---- pictures ----

struct Shots {
    std::string dir;  // empty: none
    int w = 0, h = 0;
    void Take(const std::string& name) const {
        if (dir.empty() || gWindowed) return;
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        char file[128];
        std::snprintf(file, sizeof file, "%dx%d_%s.ppm", w, h, name.c_str());
        std::ofstream out(fs::path(dir) / file, std::ios::binary);
        out << "P6\n" << w << " " << h << "\n255\n";
        for (int y = h - 1; y >= 0; --y)
            for (int x = 0; x < w; ++x)
                out.write(reinterpret_cast<const char*>(
                              &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4]),
                          3);
    }
};

struct Options {
    std::string root = TT_RUNTIME_DIR;
    int frames = 150;
    int warmup = 150;
    std::vector<std::pair<int, int>> sizes;
    std::string shots;
    int only = 0;  // one stage type only (0: all)
    bool steps = false;
    bool offscreen = true;
    bool window = false;
    bool fullScreen = false;
    std::vector<int> reflections{1, 0};
    bool fights = true;
    bool whack = true;
    bool phases = true;
};

using bench::StepName;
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

// One row of the table: a group's or a part's frames.
void PrintRow(const char* name, const char* reflection, const Sample& s, double layerMs, bool indent) {
    if (s.frame.empty()) {
        std::printf("  %s%-*s %-4s  (not reached)\n", indent ? "  . " : "", indent ? 20 : 24, name, reflection);
        return;
    }
    const double ms = Median(s.frame);
    std::printf("  %s%-*s %-4s %8.3f %6.0f %8.3f %8.4f %7.2f %6.1f %8.1f %8.1f %8.1f %6zu\n", indent ? "  . " : "",
                indent ? 20 : 24, name, reflection, ms, 1000.0 / ms, Median(s.cpu), Median(s.update), ms / layerMs,
                Mean(s.allocsOurs), Mean(s.allocs), Mean(s.allocsAll), Mean(s.faults), s.frame.size());
}

void PrintHeader() {
    std::printf("  %-24s %-4s %8s %6s %8s %8s %7s %6s %8s %8s %8s %6s\n", "group", "refl", "ms/frame", "fps", "cpu ms",
                "update", "layers", "allocs", "allocs", "allocs", "faults", "frames");
    std::printf("  %-24s %-4s %8s %6s %8s %8s %7s %6s %8s %8s %8s %6s\n", "", "", "(median)", "", "(main)", "ms", "",
                "(ours)", "(main)", "(all)", "(main)", "");
}

// ---- the parts of a whack group ----

struct Part {
    const char* name;
    Sample s;
};

// Garden play: the walk in and the warm-up, then timed whacking.
void PlayWhack(const Options& o, Sample& s, const Shots& shots, const std::string& shotName) {
    int i = 0;
    for (; i < o.warmup; ++i) {
        WhackHands(i, GroupState().playerPos[2] < 2.0f);
        Pass(nullptr);
    }
    shots.Take(shotName);
    if (o.steps) SetWhackStepObserver(&OnStep);
    for (int f = 0; f < o.frames; ++f, ++i) {
        WhackHands(i, false);
        Pass(&s);
    }
    SetWhackStepObserver(nullptr);
}

bool InWhackGame() { return IsWhackGame(GameInfo.gameMode) && LevelInfo.battlePhase == BattlePhase::None; }

// Passes with `hands` until `reached` or `limit` passes; true when reached.
template <class Hands, class Until>
bool RunUntil(int limit, Hands hands, Until reached) {
    for (int i = 0; i < limit; ++i) {
        if (reached()) return true;
        hands(i);
        Pass(nullptr);
    }
    return reached();
}

// Timed passes while `showing` holds, at most `frames`; a picture at the
// tenth.
template <class Hands, class Showing>
void TimeWhile(int frames, Sample& s, Hands hands, Showing showing, const Shots& shots, const std::string& shotName) {
    for (int f = 0; f < frames && showing(); ++f) {
        hands(f);
        Pass(&s);
        if (f == 10) shots.Take(shotName);
    }
}

bool HelperCuring() {
    const HelperState h = HelperInfo.state;
    return h == HelperState::CurePickUp || h == HelperState::CureWalk || h == HelperState::CureTurn ||
           h == HelperState::CureHandOver;
}
bool EatingMoleOut() {
    const EatingMoleState e = MoleInfoEating.state;
    return e == EatingMoleState::WalkingOut || e == EatingMoleState::Eating || e == EatingMoleState::WalkingBack;
}

// The step of a pass while waiting for a game timer that runs `ms` from
// `from`: long frames (a slow machine's) until shortly before its end.
uint32_t TimerStep(uint32_t from, uint32_t ms) {
    const uint32_t elapsed = gNow - from;
    return elapsed != 0 && elapsed + 250 + 1500 < ms ? 250 : kTickMs;
}

// The texts beyond plain play, on one stage of the group: a bomb thrown,
// the helper's rescue after a shock, the shop turned to and a bomb bought,
// the eating mole out; with `gameOver`, the game played to its end and the
// points shown.
void PlayWhackParts(const Options& o, std::vector<Part>& parts, const Shots& shots, const std::string& tag,
                    bool gameOver) {
    const auto whack = [](int i) { WhackHands(i, false); };
    // The near view comes ten seconds into a new game: whack through them
    // at 20 frames a second, then walk in at the usual rate.
    gStep = 50;
    Note("parts");
    RunUntil(400, whack, [] { return nearView != 0; });
    Note("near view");
    gStep = kTickMs;
    RunUntil(
        400, [](int i) { WhackHands(i, true); }, [] { return GroupState().playerPos[2] >= 1.9f; });
    Note("walked in");
    Note("bomb");
    // The bomb: Space throws it; its flight and blast show their messages.
    KeyMessage(key::Space.vk, true);
    Pass(nullptr);
    KeyMessage(key::Space.vk, false);
    TimeWhile(
        o.frames, parts[0].s, whack, [] { return InWhackGame() && BombInfo.state != BombState::Ready; }, shots,
        tag + "_bomb");
    Note("helper");
    // The helper's rescue: whack on until an electric mole shocks the player.
    if (RunUntil(2000, whack, [] { return HelperCuring() || !InWhackGame(); }))
        TimeWhile(
            o.frames, parts[1].s, whack, [] { return InWhackGame() && HelperCuring(); }, shots, tag + "_helper");
    RunUntil(3000, whack, [] { return !HelperCuring() && playerState != PlayerState::Shocked; });
    Note("shop");
    // The shop behind the start: turn round, walk to it, sweep the cross
    // over its buttons (their descriptions show) and buy a bomb.
    ReleaseAll();
    KeyMessage(key::Left.vk, true);
    RunUntil(
        800, [](int) {}, [] { return std::fabs(playerHeading) > 165.0f; });
    KeyMessage(key::Left.vk, false);
    Note("turned to the shop");
    RunUntil(
        800, [](int) { gKeys[key::Up.dik] = 0x80; },
        [] { return ShopInView != 0 && GroupState().playerPos[2] < -0.6f; });
    ReleaseAll();
    Note("at the shop");
    bool bought = false;
    TimeWhile(
        o.frames, parts[2].s,
        [&bought](int i) {
            gMouse.buttons[0] = 0;
            gMouse.x += (i / 30) % 2 == 0 ? 2 : -2;
            gMouse.y += (i / 60) % 2 == 0 ? 1 : -1;
            if (!bought && ShopInfo.pressedButton == 0 && ShopInfo.state == ShopState::Idle) {
                gMouse.buttons[0] = 0x80;
                bought = true;
            }
        },
        [] { return InWhackGame() && ShopInView != 0; }, shots, tag + "_shop");
    Note("eating mole");
    // Back to the garden; the eating mole's visit is waited for with long
    // frames and timed as it walks out, eats and walks back.
    ReleaseAll();
    KeyMessage(key::Right.vk, true);
    RunUntil(
        800, [](int) {}, [] { return std::fabs(playerHeading) < 5.0f; });
    KeyMessage(key::Right.vk, false);
    Note("turned back");
    RunUntil(
        800, [](int) { gKeys[key::Up.dik] = 0x80; }, [] { return GroupState().playerPos[2] >= 2.0f; });
    ReleaseAll();
    for (int i = 0; i < 4000 && InWhackGame() && !EatingMoleOut(); ++i) {
        gStep = MoleInfoEating.state == EatingMoleState::Idle
                    ? TimerStep(MoleInfoEating.idleSinceTick, MoleInfoEating.visitIntervalMs)
                    : kTickMs;
        Pass(nullptr);
    }
    gStep = kTickMs;
    Note("eating mole out");
    for (int i = 0; i < 20; ++i) Pass(nullptr);  // the frame span settles
    TimeWhile(
        o.frames, parts[3].s, whack, [] { return InWhackGame() && EatingMoleOut(); }, shots, tag + "_eating");
    if (!gameOver) return;
    Note("game over");
    // The idle player loses the tulips; the points show for ten seconds.
    ReleaseAll();
    for (int i = 0; i < 40000 && InWhackGame() && bgotgameovertime == 0; ++i) {
        gStep = MoleInfoEating.state == EatingMoleState::Idle
                    ? TimerStep(MoleInfoEating.idleSinceTick, MoleInfoEating.visitIntervalMs)
                    : 100;
        Pass(nullptr);
    }
    gStep = kTickMs;
    Note("game over");
    for (int i = 0; i < 20; ++i) Pass(nullptr);
    TimeWhile(
        o.frames, parts[4].s, [](int) {}, [] { return IsWhackGame(GameInfo.gameMode) && bgotgameovertime != 0; }, shots,
        tag + "_gameover");
}

// ---- the fights ----

// The Mole Battle: "Vivi Zidar & Battle" played until a hit on a marked
// mole brings up the bet screen, the fight started there; then boxing.
bool ReachMoleBattle() {
    StartLevel(1, 4, 1001u);  // a level with two moles popping often
    int i = 0;
    // After a long whack run in the same process the marked mole can take
    // more than a level to come: allow several.
    RunUntil(
        60000,
        [&i](int) {
            WhackHands(i, GroupState().playerPos[2] < 2.0f);
            if (++i % 500 == 0) Note("seeking a battle");
        },
        [] { return LevelInfo.battlePhase == BattlePhase::Betting || !IsWhackGame(GameInfo.gameMode); });
    Note("battle");
    if (LevelInfo.battlePhase != BattlePhase::Betting) return false;
    ReleaseAll();
    for (int vk : {key::Down.vk, key::Down.vk, key::Return.vk}) {
        KeyMessage(vk, true);
        Pass(nullptr);
        KeyMessage(vk, false);
        Pass(nullptr);
    }
    return LevelInfo.battlePhase == BattlePhase::Fighting;
}

void PlayFight(const Options& o, int type, Sample& s, const Shots& shots) {
    ReleaseAll();
    gStep = kTickMs;
    bool fighting = false;
    if (type == 1) {
        fighting = ReachMoleBattle();
    } else {
        std::srand(2000u + static_cast<unsigned>(type));
        MenuState.chosenGameType = type;
        StartGameFromIntro();
        fighting = GameInfo.gameMode == static_cast<GameMode>(type);
    }
    if (!fighting) return;
    const auto inFight = [type] {
        return type == 1 ? LevelInfo.battlePhase == BattlePhase::Fighting
                         : GameInfo.gameMode == static_cast<GameMode>(type);
    };
    int i = 0;
    for (; i < o.warmup && inFight(); ++i) {
        BoxerHands(i, type == 4);
        Pass(nullptr);
    }
    shots.Take(type == 1 ? "mole_battle" : (type == 3 ? "versus_1p" : "versus_2p"));
    for (int f = 0; f < o.frames && inFight(); ++f, ++i) {
        BoxerHands(i, type == 4);
        Pass(&s);
    }
    ReleaseAll();
    KeyMessage(key::X.vk, true);
    Pass(nullptr);
    KeyMessage(key::X.vk, false);
    for (int k = 0; k < 600 && GameInfo.gameMode != GameMode::Menus; ++k) Pass(nullptr);
}

// ---- one size in one mode ----

enum class Mode { Offscreen, Window, FullScreen };

struct Surface {
    platform::OffscreenGL offscreen;
    bool window = false;
    bool Create(Mode mode, int w, int h) {
        if (mode == Mode::Offscreen) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            if (!offscreen.Create(w, h)) {
                std::fprintf(stderr, "bench_scene: no GL context: %s\n", offscreen.Error().c_str());
                return false;
            }
            return true;
        }
        setenv("SDL_VIDEODRIVER", "x11", 1);
        if (!platform::InitVideo()) {
            std::fprintf(stderr, "bench_scene: no X display: %s\n", platform::LastError());
            return false;
        }
        platform::WindowRequest request;
        request.title = "bench_scene";
        request.width = w;
        request.height = h;
        request.fullScreen = mode == Mode::FullScreen;
        int dw = w, dh = h;
        if (platform::CreateGameWindowAndContext(request, dw, dh) != platform::WindowResult::Ok) {
            std::fprintf(stderr, "bench_scene: no window: %s\n", platform::LastError());
            platform::QuitVideo();
            return false;
        }
        platform::ShowAndFocus();
        window = true;
        if (mode == Mode::FullScreen) {
            // As the game's window: the picture at the chosen size, scaled.
            UseDisplay(true, {w, h}, {dw, dh});
            std::printf("  (full screen: %dx%d, %s)\n", dw, dh,
                        platform::PictureBufferActive() ? "the picture scaled to it" : "no picture buffer");
        } else if (dw != w || dh != h) {
            std::printf("  (the window came out %dx%d)\n", dw, dh);
        }
        return true;
    }
    void Destroy() {
        if (window) {
            platform::StopPictureBuffer();
            platform::RestoreDisplay();
            platform::DestroyContext();
            platform::DestroyWindow();
            platform::QuitVideo();
        } else {
            offscreen.Destroy();
        }
        window = false;
    }
};

void PrintTraces();

int RunSize(const Options& o, Mode mode, int w, int h) {
    const bool windowed = mode != Mode::Offscreen;
    gWindowed = windowed;
    Surface surface;
    if (!surface.Create(mode, w, h)) return 2;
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
    // The input devices as start-up creates them: without them the polls
    // read nothing and the scripted hands would do nothing.
    CreateDirectInput();
    CreateKeyboardDevice();
    CreateMouseDevice();
    if (LoadModelTable() != 1) {
        std::fprintf(stderr, "bench_scene: LoadModelTable failed\n");
        return 1;
    }
    fs::current_path(old);
    glFinish();
    const Shots shots{o.shots, w, h};

    const char* where = mode == Mode::Offscreen ? "offscreen"
                        : mode == Mode::Window  ? "window (X, buffer swap)"
                                                : "full screen (X, scaled to the screen, buffer swap)";
    std::printf("\n%dx%d %s  (GL: %s)  load average %s\n", w, h, where,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)), LoadAverage().c_str());
    const double floorMs = FloorMs(o.frames * 2);
    std::printf("  floor (clear + glFinish): %.3f ms  = %.0f fps\n", floorMs, 1000.0 / floorMs);
    const double layerMs = OneLayerMs(o.frames * 2, w, h);
    std::printf("  one layer (clear + one screen-filling textured quad + glFinish): %.3f ms  = %.0f fps\n", layerMs,
                1000.0 / layerMs);

    // The parts beyond plain play are played on one level of the group's
    // layouts that has electric moles (the helper's rescue needs a shock).
    struct Group {
        const char* name;
        std::vector<int> stages;
        uint32_t partsLevel;
        bool gameOver;
    };
    const Group groups[] = {{"fixed bases (1-2)", {1, 2}, 6, true},
                            {"turntable (3)", {3}, 3, false},
                            {"moving bases (4-10)", {4, 5, 6, 7, 8, 9, 10}, 4, false}};
    PrintHeader();
    Sample whackAll;
    for (int reflection : o.whack ? o.reflections : std::vector<int>{}) {
        const char* refl = reflection ? "on" : "off";
        MenuState.reflectionOn = reflection;
        MenuState.helperInvisible = 0;
        MenuState.helperIsMan = 0;
        // A new game from the intro: its first level with "New Game" up.
        if (o.only == 0 || o.only == 1) {
            Sample s;
            std::srand(999u);
            gStep = kTickMs;
            ReleaseAll();
            MenuState.chosenGameType = 2;
            StartGameFromIntro();
            PlayWhack(o, s, shots, "newgame_refl" + std::to_string(reflection));
            PrintRow("new game (level 1)", refl, s, layerMs, false);
            whackAll.Add(s);
        }
        for (const Group& grp : groups) {
            Sample s;
            gStepMs.fill(0.0);
            std::vector<Part> parts = {
                {"bomb", {}}, {"helper's rescue", {}}, {"shop", {}}, {"eating mole out", {}}, {"game-over points", {}}};
            Sample play;
            for (int stage : grp.stages) {
                if (o.only != 0 && stage != o.only) continue;
                StartStage(2, stage, 1000u + static_cast<unsigned>(stage));
                char name[64];
                std::snprintf(name, sizeof name, "stage%02d_refl%d", stage, reflection);
                PlayWhack(o, play, shots, name);
                if (glGetError() != GL_NO_ERROR) std::printf("  (GL error in stage %d)\n", stage);
            }
            if (play.frame.empty()) continue;
            if (o.phases) {
                StartLevel(2, grp.partsLevel, 3000u + grp.partsLevel);
                char name[64];
                std::snprintf(name, sizeof name, "level%02u_refl%d", grp.partsLevel + 1, reflection);
                PlayWhackParts(o, parts, shots, name, grp.gameOver);
                if (glGetError() != GL_NO_ERROR) std::printf("  (GL error in the parts)\n");
            }
            s.Add(play);
            for (const Part& p : parts) s.Add(p.s);
            PrintRow(grp.name, refl, s, layerMs, false);
            PrintRow("play", refl, play, layerMs, true);
            if (o.phases) {
                for (const Part& p : parts) {
                    if (&p == &parts.back() && !grp.gameOver) continue;
                    PrintRow(p.name, refl, p.s, layerMs, true);
                }
            }
            if (o.steps) {
                const double n = static_cast<double>(play.frame.size());
                for (const StepName& step : bench::kWhackSteps)
                    std::printf("      %-48s %8.3f ms\n", step.name, gStepMs[static_cast<size_t>(step.last)] / n);
            }
            whackAll.Add(s);
        }
    }
    if (!whackAll.frame.empty()) PrintRow("all whack frames", "", whackAll, layerMs, false);
    if (o.fights && o.only == 0) {
        MenuState.reflectionOn = 1;
        Sample all;
        for (const auto& [type, name] :
             {std::pair<int, const char*>{1, "Mole Battle"}, {3, "versus, 1 player"}, {4, "versus, 2 players"}}) {
            Sample s;
            PlayFight(o, type, s, shots);
            PrintRow(name, "", s, layerMs, false);
            all.Add(s);
        }
        if (!all.frame.empty()) PrintRow("all fight frames", "", all, layerMs, false);
    }
    std::printf("  load average after: %s\n", LoadAverage().c_str());
    std::fflush(stdout);
    ForgetWhackLists();
    FreeLoadedAssets();
    ReleaseKeyboardDevice();
    ReleaseMouseDevice();
    ReleaseDirectInput();
    PrintTraces();  // while the driver's code is still mapped
    gTraceCount = 0;
    surface.Destroy();
    return 0;
}

void PrintTraces() {
    const int n = std::min(gTraceCount.load(), static_cast<int>(gTraces.size()));
    if (n == 0) return;
    gTraceLimit = 0;
    std::printf("\nmain-thread allocations in timed frames (first %d); code mappings:\n", n);
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(" r-xp ") != std::string::npos) std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    for (int i = 0; i < n; ++i) {
        std::printf("-- %d\n", i);
        std::fflush(stdout);
        backtrace_symbols_fd(gTraces[static_cast<size_t>(i)].frames.data(), gTraces[static_cast<size_t>(i)].depth,
                             STDOUT_FILENO);
    }
}

}  // namespace

int main(int argc, char** argv) {
    KeepFreedMemoryForReuse();                 // as the game's main does
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // rows show as they are done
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
        } else if (std::strcmp(argv[i], "--window") == 0) {
            o.window = true;
        } else if (std::strcmp(argv[i], "--window-only") == 0) {
            o.window = true;
            o.offscreen = false;
        } else if (std::strcmp(argv[i], "--full-screen") == 0) {
            o.fullScreen = true;
        } else if (std::strcmp(argv[i], "--reflection") == 0 && i + 1 < argc) {
            o.reflections = {std::strcmp(argv[++i], "off") == 0 ? 0 : 1};
        } else if (std::strcmp(argv[i], "--no-fights") == 0) {
            o.fights = false;
        } else if (std::strcmp(argv[i], "--no-whack") == 0) {
            o.whack = false;
        } else if (std::strcmp(argv[i], "--no-phases") == 0) {
            o.phases = false;
        } else if (std::strcmp(argv[i], "--verbose") == 0) {
            gVerbose = true;
        } else if (std::strcmp(argv[i], "--alloc-trace-ours") == 0 && i + 1 < argc) {
            gTraceOursOnly = true;
            gTraceLimit = std::clamp(std::atoi(argv[++i]), 0, static_cast<int>(gTraces.size()));
        } else if (std::strcmp(argv[i], "--alloc-trace") == 0 && i + 1 < argc) {
            gTraceLimit = std::clamp(std::atoi(argv[++i]), 0, static_cast<int>(gTraces.size()));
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
    if ((o.window || o.fullScreen) && std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "bench_scene: --window and --full-screen need an X display (DISPLAY)\n");
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SetDebugOutputEnabled(false);
    // The game's data file is not written here (the working folder is not
    // a runtime folder); as in play, a failed save does not end the run.
    SetSaveFailureIsFatal(false);
    // The game writes its data file (settings, high scores) into data/ of
    // the working folder: a scratch one, so no save fails or touches the
    // runtime folder.
    const fs::path scratch = fs::temp_directory_path() / ("tt_bench_scene_" + std::to_string(getpid()));
    fs::create_directories(scratch / "data");
    if (!o.shots.empty()) o.shots = fs::absolute(o.shots).string();
    if (fs::path(o.root).is_relative()) o.root = fs::absolute(o.root).string();
    fs::current_path(scratch);
    // The settings of a first start (mouse sensitivity, difficulty), as
    // start-up completes them when no data file was read.
    CompleteStartupSettings(GameInfo.highScores);
    SetLogObserver([](const std::string&) {});
    gNow = 5000000;
    SetTickSource(&Now);
    // The start-up seed (the clock's otherwise) shapes the spark strands
    // that the shock and the bomb show: fixed, so runs give the same pictures.
    SetStartupSeedSource([] { return 12345u; });
    SetInputSnapshotSources(&Keyboard, &Mouse);
    gSounds.calls.reserve(256);  // the recorder's own growth is not the game's
    SetSoundRecorder(&gSounds);
    SetWhackUpdateObserver(&OnUpdate);

    std::printf(
        "play scenes benchmark: %s, %d timed frames per stage type and part after %d warm-up frames,\n"
        "scripted players, helper shown; medians over each group's frames; layers = ms/frame over one layer;\n"
        "allocs and faults are means per frame\n",
        o.root.c_str(), o.frames, o.warmup);
    for (const auto& [w, h] : o.sizes) {
        for (Mode mode : {Mode::Offscreen, Mode::Window, Mode::FullScreen}) {
            if ((mode == Mode::Offscreen && !o.offscreen) || (mode == Mode::Window && !o.window) ||
                (mode == Mode::FullScreen && !o.fullScreen))
                continue;
            const int rc = RunSize(o, mode, w, h);
            if (rc != 0) return rc;
        }
    }
    SetWhackUpdateObserver(nullptr);
    SetSoundRecorder(nullptr);
    SetTickSource(nullptr);
    SetStartupSeedSource(nullptr);
    SetLogObserver(nullptr);
    std::error_code ec;
    fs::remove_all(scratch, ec);
    return 0;
}
