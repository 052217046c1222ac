// Every test executable runs headless by default: GL on the offscreen video
// driver (Mesa's software renderer), sound on the dummy device. Values set by
// the caller win.
#include <cstdlib>

namespace {
struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The software renderer draws in the test's own thread: ctest runs
        // tests side by side, and rasterizer threads per test would only
        // compete with the other tests for the same cores.
        setenv("LP_NUM_THREADS", "0", 0);
        setenv("TT_SOURCE_DIR", TT_SOURCE_DIR_DEFAULT, 0);
        if (TT_CONTENT_DIR_DEFAULT[0] != '\0') setenv("TT_CONTENT_DIR", TT_CONTENT_DIR_DEFAULT, 0);
    }
} gTestEnvironment;
}  // namespace
