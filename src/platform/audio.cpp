/*
 * Resamples up to sixteen clip voices into one saturated 16-bit stereo stream and feeds it to a
 * single SDL output device. The mixer is plain arithmetic on its own state; the device part opens
 * SDL, registers a callback that runs Mix, and tells the mixer the rate obtained. A voice needs a
 * clip before it can play or change rate; Mix then moves it on by its step until it ends or is
 * stopped. The callback runs on SDL's audio thread, so mixer calls from elsewhere need the device
 * lock while the device is running.
 */
#include "platform/audio.h"

#include <SDL.h>

#include <algorithm>
#include <limits>

namespace platform {

Mixer::Mixer(uint32_t outputRate) : outputRate_(outputRate > 0 ? outputRate : 22050) {}

// Every step depends on the output rate, so all are recomputed; positions count clip frames and
// stay valid. Zero is refused because UpdateStep divides by the rate.
void Mixer::SetOutputRate(uint32_t outputRate) {
    if (outputRate == 0) return;
    outputRate_ = outputRate;
    for (Voice& v : voices_) UpdateStep(v);
}

// A 22050 Hz clip on a 44100 Hz output gives 0x80000000, half a clip frame per output frame. The
// rate is widened first, since a 32-bit value cannot be shifted by 32.
void Mixer::UpdateStep(Voice& v) const { v.step = (static_cast<uint64_t>(v.rate) << 32) / outputRate_; }

void Mixer::SetClip(int voice, std::shared_ptr<const AudioClip> clip) {
    if (!Valid(voice)) return;
    Voice& v = voices_[voice];
    // A clip without frames or rate cannot be played; treat it as none.
    if (clip && (clip->Frames() == 0 || clip->sampleRate == 0 || clip->channels < 1 || clip->channels > 2))
        clip.reset();
    // A fresh Voice clears position, step, rate and both flags at once, so nothing of the old clip
    // carries over and an emptied voice reports rate 0.
    v = Voice{};
    v.clip = std::move(clip);
    if (v.clip) {
        v.rate = v.clip->sampleRate;
        UpdateStep(v);
    }
}

bool Mixer::HasClip(int voice) const { return Valid(voice) && voices_[voice].clip != nullptr; }

bool Mixer::Play(int voice, bool looping) {
    if (!HasClip(voice)) return false;
    Voice& v = voices_[voice];
    if (v.playing) {
        v.pos = 0;
        return true;
    }
    v.playing = true;
    v.looping = looping;
    return true;
}

void Mixer::Stop(int voice) {
    if (!Valid(voice)) return;
    voices_[voice].playing = false;
    voices_[voice].pos = 0;
}

bool Mixer::IsPlaying(int voice) const { return Valid(voice) && voices_[voice].playing; }

bool Mixer::SetRate(int voice, uint32_t rate) {
    if (!HasClip(voice) || rate < kMinRate || rate > kMaxRate) return false;
    Voice& v = voices_[voice];
    v.rate = rate;
    UpdateStep(v);
    return true;
}

uint32_t Mixer::Rate(int voice) const { return Valid(voice) ? voices_[voice].rate : 0; }

uint64_t Mixer::Position(int voice) const { return Valid(voice) ? voices_[voice].pos >> 32 : 0; }

void Mixer::SetVolume(int percent) { volumePercent_ = std::clamp(percent, 0, 100); }

void Mixer::Mix(int16_t* out, size_t frames) {
    if (!out || frames == 0) return;
    // SDL does not promise a cleared buffer, so silence has to be written out.
    if (held_) {
        std::fill(out, out + frames * 2, int16_t{0});
        return;
    }
    // Sizes and zeroes the sums in one go. Sixteen full-scale voices reach only 16 x 32768 =
    // 524288, far inside 32 bits.
    accum_.assign(frames * 2, 0);
    for (Voice& v : voices_) {
        if (!v.playing || !v.clip) continue;
        const AudioClip& c = *v.clip;
        const uint64_t count = c.Frames();
        const uint64_t end = count << 32;
        const int ch = c.channels;
        const int16_t* s = c.samples.data();
        for (size_t n = 0; n < frames; ++n) {
            const uint64_t i = v.pos >> 32;
            const int64_t frac = static_cast<int64_t>((v.pos >> 16) & 0xFFFF);  // 16-bit fraction
            // The frame to blend towards: at the last frame a loop takes frame 0 and a one-shot
            // repeats itself, so no read passes the end.
            const uint64_t next = i + 1 < count ? i + 1 : (v.looping ? 0 : i);
            for (int k = 0; k < 2; ++k) {
                // A mono clip feeds its one channel to both sides.
                const int src = ch == 2 ? k : 0;
                const int64_t a = s[i * ch + src];
                const int64_t b = s[next * ch + src];
                // Linear interpolation: a = 100, b = 200 and frac = 0x8000 give 150.
                accum_[n * 2 + k] += static_cast<int32_t>(a + (((b - a) * frac) >> 16));
            }
            v.pos += v.step;
            if (v.pos >= end) {
                if (v.looping) {
                    // The overshoot is kept, so a loop does not drift: in a clip of 100 frames,
                    // 100.5 becomes 0.5. The modulo also covers a step longer than the clip, and
                    // end is not zero because SetClip refuses clips without frames.
                    v.pos %= end;
                } else {
                    // A one-shot that has played its last frame stops and
                    // rewinds, so the next play starts from the beginning.
                    v.playing = false;
                    v.pos = 0;
                    break;
                }
            }
        }
    }
    constexpr int32_t lo = std::numeric_limits<int16_t>::min();
    constexpr int32_t hi = std::numeric_limits<int16_t>::max();
    // Voices still advance while muted, so unmuting picks the sound up where
    // it would be.
    const int32_t volume = muted_ ? 0 : volumePercent_;
    // Scaling by 100 percent would change nothing, so it is skipped. Below that, a sum of 60000 at
    // 50 percent comes out as 30000; saturating first would give 16383.
    if (volume == 100) {
        for (size_t n = 0; n < frames * 2; ++n) out[n] = static_cast<int16_t>(std::clamp(accum_[n], lo, hi));
    } else {
        // The volume scales the sum before it is saturated, as a fader would.
        for (size_t n = 0; n < frames * 2; ++n)
            out[n] = static_cast<int16_t>(std::clamp(static_cast<int32_t>(int64_t{accum_[n]} * volume / 100), lo, hi));
    }
}

namespace {
// SDL does not use 0 as the id of an opened device, so 0 stands for none.
SDL_AudioDeviceID gDevice = 0;
// Shared by OpenAudioDevice and StartAudioDriver, so that the subsystem is started once and quit
// once.
bool gSubsystemStarted = false;
std::string gDeviceDescription = "no audio device opened: not tried";

void SDLCALL AudioCallback(void* user, Uint8* stream, int len) {
    auto* mixer = static_cast<Mixer*>(user);
    // len is in bytes and a stereo frame takes 4, so 4096 bytes are 1024 frames.
    const size_t frames = static_cast<size_t>(len) / (2 * sizeof(int16_t));
    mixer->Mix(reinterpret_cast<int16_t*>(stream), frames);
}
}  // namespace

bool OpenAudioDevice(Mixer& mixer, uint32_t rate) {
    // An open device keeps its mixer and rate; the arguments are then ignored.
    if (gDevice != 0) return true;
    if (!gSubsystemStarted) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            gDeviceDescription = std::string("no audio device opened: ") + SDL_GetError();
            return false;
        }
        gSubsystemStarted = true;
    }
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(rate);
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = AudioCallback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    gDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (gDevice == 0) {
        // The error text is copied before the shutdown, which could replace it.
        gDeviceDescription = std::string("no audio device opened: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gSubsystemStarted = false;
        return false;
    }
    // SDL opens the device paused, so the callback cannot run yet and no lock is needed here.
    mixer.SetOutputRate(static_cast<uint32_t>(have.freq));
    // The default device has no name of its own; ask the driver which one
    // that is, where it can tell.
    char* name = nullptr;
    SDL_AudioSpec defaultSpec{};
    std::string device = "default device";
    if (SDL_GetDefaultAudioInfo(&name, &defaultSpec, 0) == 0 && name) device += std::string(" (") + name + ")";
    // SDL allocates the name for the caller to free; null is accepted.
    SDL_free(name);
    const char* driver = SDL_GetCurrentAudioDriver();
    gDeviceDescription = "audio device opened: " + device + " on driver " + (driver ? driver : "?") + ", " +
                         std::to_string(have.freq) + " Hz, " + std::to_string(have.channels) + " channels";
    SDL_PauseAudioDevice(gDevice, 0);
    return true;
}

std::string AudioDeviceDescription() { return gDeviceDescription; }

const char* StartAudioDriver() {
    if (!gSubsystemStarted) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
        gSubsystemStarted = true;
    }
    return SDL_GetCurrentAudioDriver();
}

// The device closes first, which ends the callbacks; after that the mixer may be destroyed.
void CloseAudioDevice() {
    if (gDevice != 0) {
        SDL_CloseAudioDevice(gDevice);
        gDevice = 0;
    }
    if (gSubsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gSubsystemStarted = false;
    }
}

bool AudioDeviceOpen() { return gDevice != 0; }

void LockAudioDevice() {
    if (gDevice != 0) SDL_LockAudioDevice(gDevice);
}

void UnlockAudioDevice() {
    if (gDevice != 0) SDL_UnlockAudioDevice(gDevice);
}

}  // namespace platform
