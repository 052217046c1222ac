// The game's model list with each model's compile style and start-up texture list, for the
// preview and its reader tests.
#pragma once

#include <vector>

#include "assets/textures.h"

namespace preview {

enum class Style { Plain, Untextured, Glowing, Shiny, GroupLists, None };

struct ModelRow {
    const char* path;
    Style style;
    std::vector<TextureId*> textures;  // empty: no list; nullptr entries mean texture 0
    TextureId* shinyColour = nullptr;
    TextureId* shinyEnvironment = nullptr;
};

const std::vector<ModelRow>& ModelTable();

}  // namespace preview
