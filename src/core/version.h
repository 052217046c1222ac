// The game's version, set by the build from the project's version.
#pragma once

const char* GameVersion();
