#include "app/mainloop.h"
#include "core/log.h"
#include "scenes/register.h"

namespace {
// The log exists before anything else runs, so every start-up line lands in it.
struct LogOpener {
    LogOpener() { gLog.OpenLog("ZOrizoro.wri"); }
} gLogOpener;
}  // namespace

int main() {
    RegisterScreens();
    return RunGame();
}
