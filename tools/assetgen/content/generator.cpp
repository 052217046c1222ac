#include "content/characters.h"
#include "content/content.h"
#include "content/models.h"

namespace ag {

void SaveBmp(Output& out, const std::string& path, const Image& img) { out.Save(path, EncodeBmp(img)); }

void MakeMarkers(Output& out) {
    // Their existence makes both helpers available; the game never reads their contents.
    out.Save("mhlp.3dh", {});
    out.Save("fhlp.3dh", {});
}

bool GenerateAll(Output& out) {
    out.MakeFolder("Data");
    out.MakeFolder("data");  // models and the game's own data file live here
    MakePictures(out);
    MakeFaces(out);
    MakeScreenPictures(out);
    MakeFont(out);
    MakeSounds(out);
    MakeMarkers(out);
    MakeModels(out);
    MakeCharacters(out);
    return !out.Failed();
}

}  // namespace ag
