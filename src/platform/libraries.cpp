#include "platform/libraries.h"

#if defined(__SANITIZE_ADDRESS__)
#define TT_KEEP_LIBRARIES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TT_KEEP_LIBRARIES 1
#endif
#endif

#ifdef TT_KEEP_LIBRARIES
#include <dlfcn.h>
#include <link.h>
#endif

namespace platform {

void KeepLoadedLibraries() {
#ifdef TT_KEEP_LIBRARIES
    // RTLD_NOLOAD: only libraries already loaded; RTLD_NODELETE: a later
    // dlclose leaves them in place.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

}  // namespace platform
