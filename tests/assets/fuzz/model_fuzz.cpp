// Fuzz entry for the text model, keyframe and material readers. The fatal
// path (exit status 1) is turned into an exception so one run can go on.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "assets/model.h"
#include "core/gamedata.h"

namespace {
struct FatalPath {};
[[noreturn]] void ThrowInsteadOfExit() { throw FatalPath{}; }

std::string Folder() {
    static std::string dir = [] {
        char pattern[] = "/tmp/tt_fuzz_model_XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    return dir;
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return;
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetFatalCleanup(ThrowInsteadOfExit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t mode = data[0];
    const std::string model = Folder() + "/m.obj";
    // The same bytes serve as the material library any "mtllib" line names.
    WriteFile(model, data + 1, size - 1);
    WriteFile(Folder() + "/lib.mtl", data + 1, size - 1);
    try {
        Model* m = nullptr;
        switch (mode % 4) {
        case 0:
            m = ReadModel(model.c_str());
            break;
        case 1:
            m = ReadKeyframeModel(model.c_str());
            break;
        case 2:
            m = ReadModelVertices(model.c_str());
            break;
        default:
            m = ReadKeyframeVertices(model.c_str());
            break;
        }
        const TextureId ids[3] = {1, 2, 3};
        AssignGroupTextures(m, ids, static_cast<int>((mode >> 2) % 4));
        FreeModel(m);
    } catch (const FatalPath&) {}
    return 0;
}
