// Game sounds: fifteen numbered slots loaded once at start-up from wave
// files, plus the looping background hum. Every failure is silent: a slot
// without a loaded clip simply does not sound.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr int kSoundSlotCount = 15;

// Result codes of the sound calls (the usual COM-style values).
constexpr int32_t kSoundOk = 0;
constexpr int32_t kSoundFail = static_cast<int32_t>(0x80004005u);
constexpr int32_t kSoundOutOfMemory = static_cast<int32_t>(0x8007000Eu);

// The device format asked for; the mixer follows whatever rate is obtained.
constexpr uint32_t kSoundDeviceRate = 22050;

// Slot table: file per slot, relative to the working directory.
extern const std::array<const char*, kSoundSlotCount> kSoundSlotFiles;
constexpr const char* kHumFile = "elecloop.wav";

// Wave format header: the 16-byte PCM header plus any extra format bytes.
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    std::vector<uint8_t> extra;  // empty for PCM
};

// Reads a RIFF WAVE file. No size in the file is trusted: every chunk walk
// stays inside the file and its parent chunk, and the sample data reported
// is at most what the file actually holds.
class WaveReader {
public:
    // kSoundOk, or kSoundFail for a missing, non-RIFF/WAVE or malformed file
    // (the reader is then empty).
    int32_t Open(const char* path);
    // The same from the file's bytes in memory (the reader keeps a copy).
    int32_t OpenMemory(const uint8_t* bytes, size_t size);
    // Why the last Open failed, in a few words; empty after a success.
    const std::string& Failure() const { return failure_; }
    void Close();
    bool IsOpen() const { return open_; }

    const WaveFormat& Format() const { return format_; }
    // Sample bytes in the "data" chunk that the file holds.
    uint64_t DataSize() const { return dataSize_; }
    // Back to the start of the "data" chunk.
    void ResetToData();
    // Copies at most n of the bytes not yet read; returns the number copied.
    size_t Read(uint8_t* out, size_t n);

private:
    int32_t Parse();
    int32_t Fail(const char* why);

    std::vector<uint8_t> bytes_;
    std::string failure_;
    WaveFormat format_;
    uint64_t dataOffset_ = 0;
    uint64_t dataSize_ = 0;
    uint64_t dataLeft_ = 0;
    bool open_ = false;
};

// True for the formats a slot can play: PCM, 8 or 16 bits, 1 or 2
// channels, block align = channels x bytes per sample, a usable rate.
bool IsPlayableFormat(const WaveFormat& format);

namespace platform {
struct AudioClip;
}
// The reader's sample data as a clip the mixer plays: kSoundOk, kSoundFail
// (a format no slot can play, or no whole sample frame) or kSoundOutOfMemory.
int32_t BuildSoundClip(WaveReader& reader, std::shared_ptr<const platform::AudioClip>& out);

// Opens the output device and clears the slots. The window handle is not
// needed by this platform and may be null.
int32_t InitSound(void* window = nullptr);
// Loads every slot from its file (replacing what it held); returns the code
// of the last slot. A missing or unplayable file, or no device, leaves that
// slot empty.
int32_t LoadSounds(void* window, const std::array<const char*, kSoundSlotCount>& files);
// A playing slot rewinds and keeps playing; a stopped one starts (looping
// when asked). kSoundFail for an empty slot.
int32_t PlaySlot(int slot, bool looping);
// Stops and rewinds.
void StopSlot(int slot);
bool IsSlotPlaying(int slot);
// Playback rate in samples per second; an empty slot is left alone.
void SetSlotFrequency(int slot, uint32_t samplesPerSecond);
// How long the slot's clip lasts at the rate it is set to play at, in
// milliseconds, taken from its file whether or not a device plays it; 0 when
// the slot's file could not be read.
uint32_t SlotLengthMs(int slot);
// Frees every slot and the hum and closes the device.
void ReleaseSound();
// Starts the background hum ("elecloop.wav", looping, independent of the
// slots); a missing file or device leaves it silent.
void StartHum();
bool IsHumPlaying();

// The player's sound settings, in force at once for everything that plays.
// Volume in percent (0 to 100); 100 and not muted is the mix as it was made.
void SetSoundVolume(int percent);
void SetSoundMuted(bool muted);
// Off stops the hum; on starts it again (once it is loaded). Off before
// StartHum loads it without starting it.
void SetHumOn(bool on);
bool HumOn();
// Held while play is paused: silence, and every sound, the hum and the
// loops included, keeps its place until released.
void HoldSound(bool held);
struct SoundOutputState {
    int volume = 100;
    bool muted = false;
    bool held = false;
    bool humOn = true;
};
SoundOutputState CurrentSoundOutput();

// Lets the game objects reach the slots (frequency, playing query, stop).
void InstallSoundHooks();

// Test seam: while a recorder is installed the slot calls go to it instead
// of the device; tests set `playing` to answer IsSlotPlaying.
struct SoundRecorder {
    enum class Kind { Play, Stop, Frequency };
    struct Call {
        Kind kind;
        int slot;
        int64_t value;  // looping flag for Play, rate for Frequency
    };
    std::vector<Call> calls;
    std::array<bool, kSoundSlotCount> playing{};
};
void SetSoundRecorder(SoundRecorder* recorder);

// Sees every answer of IsSlotPlaying and may replace it: the device's
// playback runs on its own clock, so a recording notes the answers and its
// replay gives them back. nullptr removes it.
using SlotPlayingFilter = bool (*)(int slot, bool answer);
void SetSlotPlayingFilter(SlotPlayingFilter filter);
