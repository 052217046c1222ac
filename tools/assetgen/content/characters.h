// The animated characters: the whack mole, the mole man, the tulip, the battle mole and the two
// helpers, each a rigged figure posed once per distinct keyframe file.
#pragma once

#include <string>
#include <vector>

#include "kit/rig.h"
#include "kit/writers.h"

namespace ag {

void MakeCharacters(Output& out);

namespace chars {

// One distinct keyframe file of a set.
struct KeyFile {
    std::string path;  // relative to the runtime folder, e.g. "data/moleframe001.3tt"
    rig::Posed mesh;
};

struct CharacterSet {
    std::string name;  // e.g. "moleframe"
    rig::Figure figure{""};
    rig::Dialect dialect = rig::Dialect::Keyframe;
    std::vector<KeyFile> files;
};

// Every set with all its distinct files, posed (nothing written).
std::vector<CharacterSet> BuildCharacterSets();
// Writes one set's files and its material library; false when a write failed.
bool WriteCharacterSet(Output& out, const CharacterSet& set);

// The figures' materials (tulip, helpers); the moles' fur takes a little less ambient light.
inline constexpr Palette FigurePaint{0.4};
inline constexpr Palette MolePaint{0.35};

CharacterSet BuildMoleFrameSet();
CharacterSet BuildMolemanSet();
CharacterSet BuildBattleSet();
CharacterSet BuildTulipSet();
CharacterSet BuildHelperSet(bool man);

// Where the battle mole's head top and punching fist are meant to be in each of its 21 keys
// (model frame); the mesh is posed to put them there.
V3 BattleHeadTarget(int key);
V3 BattleFistTarget(int key);

}  // namespace chars
}  // namespace ag
