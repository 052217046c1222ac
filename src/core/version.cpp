/*
 * Returns the version string the build supplies as TT_VERSION.
 */
#include "core/version.h"

#ifndef TT_VERSION
#error "the build defines TT_VERSION"
#endif

const char* GameVersion() { return TT_VERSION; }
