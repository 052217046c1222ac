// The audio output: a small mixer of our own (pure, testable without a
// device) and the one output device whose callback runs it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A decoded PCM clip at its file's own rate: interleaved signed 16-bit
// samples, one or two channels.
struct AudioClip {
    std::vector<int16_t> samples;
    int channels = 1;
    uint32_t sampleRate = 22050;

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// Mixes a fixed set of voices into 16-bit stereo at the output rate. Each
// voice plays one clip, resampled from its own playback rate; the sum is
// saturated, never wrapped. Not thread-safe by itself: the device locks
// around every call made outside its callback.
class Mixer {
public:
    static constexpr int kVoices = 16;
    // Playback rates a voice accepts (the usual range of a sound buffer).
    static constexpr uint32_t kMinRate = 100;
    static constexpr uint32_t kMaxRate = 100000;

    explicit Mixer(uint32_t outputRate = 22050);

    void SetOutputRate(uint32_t outputRate);
    uint32_t OutputRate() const { return outputRate_; }

    // Replaces the voice's clip (nullptr empties it); the voice stops, rewinds
    // and takes the clip's own rate.
    void SetClip(int voice, std::shared_ptr<const AudioClip> clip);
    bool HasClip(int voice) const;
    // A playing voice only rewinds and keeps its looping; a stopped one starts
    // from its position with the given looping. False without a clip.
    bool Play(int voice, bool looping);
    // Stops and rewinds.
    void Stop(int voice);
    bool IsPlaying(int voice) const;
    // Samples per second the voice's clip is read at. False (and no change)
    // for an empty voice or a rate outside kMinRate..kMaxRate.
    bool SetRate(int voice, uint32_t rate);
    uint32_t Rate(int voice) const;
    // Position in clip frames (the integer part).
    uint64_t Position(int voice) const;

    // Master volume in percent, 0 to 100 (clamped); 100 leaves the mix as
    // it is. Muting sounds nothing and keeps the volume for the unmute.
    void SetVolume(int percent);
    int Volume() const { return volumePercent_; }
    void SetMuted(bool muted) { muted_ = muted; }
    bool Muted() const { return muted_; }
    // While held, the mix is silence and no voice moves on; voices keep
    // their places and playing states and go on from there when released.
    void SetHeld(bool held) { held_ = held; }
    bool Held() const { return held_; }

    // Writes `frames` stereo frames (2 x frames samples) to out.
    void Mix(int16_t* out, size_t frames);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        uint64_t pos = 0;   // 32.32 fixed point, in clip frames
        uint64_t step = 0;  // 32.32 fixed point, clip frames per output frame
        uint32_t rate = 0;
        bool playing = false;
        bool looping = false;
    };
    void UpdateStep(Voice& v) const;
    static bool Valid(int voice) { return voice >= 0 && voice < kVoices; }

    uint32_t outputRate_;
    int volumePercent_ = 100;
    bool muted_ = false;
    bool held_ = false;
    std::array<Voice, kVoices> voices_{};
    std::vector<int32_t> accum_;
};

// The output device. Opening asks for `rate` Hz, 16-bit stereo and accepts
// another rate (the mixer is told the rate obtained); SDL converts anything
// else. The callback mixes `mixer`, which must outlive the device.
bool OpenAudioDevice(Mixer& mixer, uint32_t rate);
void CloseAudioDevice();
bool AudioDeviceOpen();
// One line naming the open device and its format, or why none opened.
std::string AudioDeviceDescription();
// Starts the audio subsystem (the device opens later) and names the driver
// it chose; null when there is none.
const char* StartAudioDriver();
void LockAudioDevice();
void UnlockAudioDevice();

// Holds the device lock for a scope; harmless without a device.
class AudioLock {
public:
    AudioLock() { LockAudioDevice(); }
    ~AudioLock() { UnlockAudioDevice(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
};

}  // namespace platform
