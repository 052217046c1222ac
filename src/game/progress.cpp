#include "game/progress.h"

GameInfoRecord GameInfo;
LevelInfoRecord LevelInfo;
