// Fuzz entry for the WAVE reader, from memory, and the conversion of its
// samples into a clip the mixer plays.
#include <cstdint>
#include <memory>
#include <vector>

#include "assets/sound.h"
#include "platform/audio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WaveReader reader;
    if (reader.OpenMemory(data, size) != kSoundOk) {
        if (reader.Failure().empty() || reader.IsOpen()) __builtin_trap();
        return 0;
    }
    if (reader.DataSize() > size) __builtin_trap();
    // Reads in uneven pieces must deliver exactly the data chunk's bytes.
    uint8_t piece[97];
    uint64_t total = 0;
    for (size_t got; (got = reader.Read(piece, sizeof piece)) > 0;) total += got;
    if (total != reader.DataSize()) __builtin_trap();
    std::shared_ptr<const platform::AudioClip> clip;
    const int32_t built = BuildSoundClip(reader, clip);
    if (built == kSoundOk) {
        if (!clip || !IsPlayableFormat(reader.Format()) || clip->samples.empty()) __builtin_trap();
        if (clip->samples.size() % clip->channels != 0) __builtin_trap();
    }
    return 0;
}
