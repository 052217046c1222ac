// assetgen <runtime folder>: writes the game's data folders there.
// assetgen --icons <folder>: writes the desktop icons there.
// assetgen --sound-levels <runtime folder>: prints the measured loudness table of its sounds.
#include <cstdio>
#include <cstring>

#include "content/content.h"

int main(int argc, char** argv) {
    const bool icons = argc == 3 && std::strcmp(argv[1], "--icons") == 0;
    if (argc == 3 && std::strcmp(argv[1], "--sound-levels") == 0) return ag::PrintSoundLevels(argv[2]) ? 0 : 1;
    if (argc != 2 && !icons) {
        std::fprintf(stderr,
                     "usage: assetgen <runtime folder>\n       assetgen --icons <folder>\n"
                     "       assetgen --sound-levels <runtime folder>\n");
        return 2;
    }
    const char* folder = icons ? argv[2] : argv[1];
    ag::Output out(folder);
    if (icons) {
        ag::MakeIcons(out);
        if (out.Failed()) return 1;
    } else if (!ag::GenerateAll(out)) {
        return 1;
    }
    std::printf("assetgen: wrote %zu files into %s\n", out.Written().size(), folder);
    return 0;
}
