// Fuzz entry for the keyframe reader and the check that a later key fits
// its first key: two little-endian bytes give the length of key 0's text
// (read with faces), the rest is a later key (vertices only). A key the
// check accepts is then walked with key 0's faces, as loading a set does.
#include <cstdint>
#include <string>
#include <string_view>

#include "assets/animation.h"
#include "assets/model.h"
#include "core/log.h"

namespace {
const MaterialSource kNoLibraries = [](const std::string&, Model*, int& error) {
    error = 2;  // ENOENT
    return false;
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetDebugOutputEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t rest = size - 2;
    const size_t split = (data[0] | (data[1] << 8)) % (rest + 1);
    const char* text = reinterpret_cast<const char*>(data + 2);
    ModelReadFailure failure;
    Model* key0 =
        DecodeModel(std::string_view(text, split), "data/k0.3tt", ModelDialect::Keyframe, true, kNoLibraries, failure);
    if (key0 == nullptr) return 0;
    Model* key1 = DecodeModel(std::string_view(text + split, rest - split), "data/k1.3tt", ModelDialect::Keyframe,
                              false, kNoLibraries, failure);
    if (key1 != nullptr) {
        if (KeyframeMismatch(key0, key1).empty()) {
            if (key1->vertexCount != key0->vertexCount) __builtin_trap();
            // Both directions, as consecutive keys of a set are compared.
            MarkMovingTriangles(key0, key0, key1);
            MarkMovingTriangles(key0, key1, key0);
        }
        FreeModel(key1);
    }
    FreeModel(key0);
    return 0;
}
