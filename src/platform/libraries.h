// Shared libraries kept loaded to the end of the process, for the leak
// checker of sanitizer builds.
#pragma once

namespace platform {

// In a build with the address sanitizer, marks every library loaded so far
// to stay loaded until the process ends; does nothing in other builds. The
// GL driver (Mesa's EGL vendor library and its DRI driver) is unloaded with
// the window, and its one-time allocations would then read as leaks of an
// unknown module that no suppression can name. Kept loaded, they stay
// reachable, so the leak report at exit holds only real leaks.
void KeepLoadedLibraries();

}  // namespace platform
