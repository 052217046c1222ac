// The game's content, kept apart from the toolkit: each file paints or synthesises
// one family of assets and saves it under the exact name the game opens.
#pragma once

#include <string>
#include <vector>

#include "kit/writers.h"

namespace ag {

void MakePictures(Output& out);  // content/pictures.cpp, faces.cpp, screens.cpp
void MakeFaces(Output& out);
void MakeScreenPictures(Output& out);
void MakeFont(Output& out);     // content/font.cpp
void MakeSounds(Output& out);   // content/sounds.cpp
void MakeMarkers(Output& out);  // content/generator.cpp

// The desktop icon, 256 and 48 pixels square (PNG), into its own folder:
// it is installed beside the content, not read by the game.
void MakeIcons(Output& out);

// Every family in order; false when any file could not be written.
bool GenerateAll(Output& out);

// Every sound's loudness role: the A-weighted level of its loudest 50 ms that the generator sets
// (dB relative to full scale) and the band the written file must measure within.
struct SoundRole {
    const char* name;
    float target, low, high;
};
struct SoundFile {
    const char* path;  // below the runtime folder
    SoundRole role;
};
const std::vector<SoundFile>& SoundTable();  // content/sounds.cpp
// The measured table of the sounds in a runtime folder, as Markdown; false when one is missing.
bool PrintSoundLevels(const std::string& folder);

// Shared by the picture families.
void SaveBmp(Output& out, const std::string& path, const Image& img);

}  // namespace ag
