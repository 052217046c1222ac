// Fuzz entry for recordings, the files players share: whatever the bytes,
// decoding stays inside them, and a file that decodes encodes again to a
// file that decodes to the same recording.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/recording.h"

namespace {
std::vector<uint8_t> Encode(const recording::Recording& r) {
    std::vector<uint8_t> out;
    recording::AppendHeader(out, r.header);
    uint8_t keys[256];
    for (const recording::Event& e : r.events) {
        if (e.tag == recording::Tag::Keyboard) r.Keys(e, keys);
        recording::AppendEvent(out, e, e.tag == recording::Tag::Keyboard ? keys : nullptr);
    }
    recording::AppendEnd(out, r.frames, static_cast<uint32_t>(r.events.size()),
                         recording::Fnv1a(out.data(), out.size()));
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    recording::Recording first;
    std::string error;
    if (!recording::Decode(data, size, first, error)) {
        if (error.empty()) __builtin_trap();  // a refusal says why
        return 0;
    }
    const std::vector<uint8_t> bytes = Encode(first);
    recording::Recording second;
    if (!recording::Decode(bytes.data(), bytes.size(), second, error)) __builtin_trap();
    if (second.events.size() != first.events.size() || second.frames != first.frames ||
        second.header.seed != first.header.seed || second.header.dataFile != first.header.dataFile)
        __builtin_trap();
    if (Encode(second) != bytes) __builtin_trap();
    return 0;
}
