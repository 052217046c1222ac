// assetgen <runtime folder>: writes the game's data folders there.
#include <cstdio>

#include "content/content.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: assetgen <runtime folder>\n");
    return 2;
  }
  ag::Output out(argv[1]);
  if (!ag::GenerateAll(out)) return 1;
  std::printf("assetgen: wrote %zu files into %s\n", out.Written().size(), argv[1]);
  return 0;
}
