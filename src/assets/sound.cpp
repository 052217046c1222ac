/*
 * Turns wave files into clips for a shared mixer and controls the numbered sound slots and the
 * looping hum that play there. WaveReader loads a file whole and parses its RIFF chunks;
 * BuildSoundClip then converts the data to 16-bit samples, which are handed to a mixer voice with
 * the same number as the slot. The hum takes the voice after the last slot and has its own start
 * and switch. Mixer access happens under platform::AudioLock because the device thread mixes from
 * the same object. An installed recorder diverts play, stop and frequency calls away from the
 * mixer, and a filter can override the playing answer.
 */
#include "assets/sound.h"

#include "core/content_errors.h"
#include "core/log.h"
#include "game/hooks.h"
#include "platform/audio.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>

// The index is the slot number. Two slots may name the same file, such as 11 and 12; each still
// gets its own reader, voice and playback rate.
const std::array<const char*, kSoundSlotCount> kSoundSlotFiles = {
    "Data/misshit.wav",  "Data/realhit.wav",  "Data/gonghit.wav",  "Data/nicehit1.wav",  "Data/Scratch7.wav",
    "Data/Scratch8.wav", "Data/Roar.wav",     "Data/nicehit2.wav", "Data/nicehit3.wav",  "Data/shu.wav",
    "Data/bought.wav",   "Data/moleelec.wav", "Data/moleelec.wav", "Data/numbsound.wav", "Data/gonghit.wav",
};

namespace {

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more never lands in
// the sign bit of an int. Working by bytes also avoids alignment and host byte order concerns.
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

struct Chunk {
    uint64_t body = 0;       // offset of the chunk's data
    uint32_t declared = 0;   // size the header claims
    uint64_t available = 0;  // bytes of it inside the file and the parent
};

// Walks the chunks in [begin, end) for `id`. Offsets are 64-bit so a huge
// declared size cannot wrap; a chunk that runs past `end` is cut there.
std::optional<Chunk> FindChunk(const std::vector<uint8_t>& bytes, uint64_t begin, uint64_t end, const char* id) {
    uint64_t pos = begin;
    // The 8 bytes are the chunk's id and size. This test also guarantees body <= end, so the
    // subtraction end - body below cannot wrap.
    while (pos + 8 <= end) {
        const uint8_t* h = bytes.data() + pos;
        const uint32_t size = Le32(h + 4);
        const uint64_t body = pos + 8;
        if (std::memcmp(h, id, 4) == 0) return Chunk{body, size, std::min<uint64_t>(size, end - body)};
        // A chunk of 5 bytes at position 12 has its body at 20, and the next header is at 20 + 5 +
        // 1 = 26.
        pos = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    return std::nullopt;
}

// False with `why` set when the file cannot be read whole.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& out, std::string& why) {
    std::error_code ec;
    if (!path) {
        why = "no file name";
        return false;
    }
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    // Tested ahead of ec so that a missing file gets the plain "no such file" text whatever ec
    // holds.
    if (status.type() == std::filesystem::file_type::not_found) {
        why = std::strerror(ENOENT);
        return false;
    }
    if (ec || status.type() != std::filesystem::file_type::regular) {
        why = ec ? ec.message() : std::string("not a regular file");
        return false;
    }
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return false;
    }
    out.resize(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size));
    out.resize(static_cast<size_t>(in.gcount()));
    return true;
}

}  // namespace

int32_t WaveReader::Fail(const char* why) {
    // Close clears failure_, so the reason must be stored after it.
    Close();
    failure_ = why;
    return kSoundFail;
}

int32_t WaveReader::Open(const char* path) {
    Close();
    // The reason is collected in a local because Close, which drops any partly read bytes, would
    // wipe failure_.
    std::string why;
    try {
        if (!ReadWholeFile(path, bytes_, why)) {
            Close();
            failure_ = why;
            return kSoundFail;
        }
    } catch (const std::bad_alloc&) {
        Close();
        failure_ = "out of memory";
        return kSoundOutOfMemory;
    }
    return Parse();
}

int32_t WaveReader::OpenMemory(const uint8_t* bytes, size_t size) {
    Close();
    try {
        // An empty input skips the copy, so bytes may be null when size is 0; Parse then rejects
        // it as too short.
        if (size > 0) bytes_.assign(bytes, bytes + size);
    } catch (const std::bad_alloc&) {
        Close();
        failure_ = "out of memory";
        return kSoundOutOfMemory;
    }
    return Parse();
}

int32_t WaveReader::Parse() {
    const uint64_t fileSize = bytes_.size();
    if (fileSize < 12 || std::memcmp(bytes_.data(), "RIFF", 4) != 0) return Fail("not a RIFF file");
    // The RIFF size excludes its own 8-byte header: a declared 36 ends at 44. Bytes beyond that
    // are ignored, and a declared size larger than the file is cut to the file.
    const uint64_t riffEnd = std::min<uint64_t>(8 + static_cast<uint64_t>(Le32(bytes_.data() + 4)), fileSize);
    // A tiny declared size can put the end before the form type at 8 to 11, hence the second check
    // against 12.
    if (riffEnd < 12 || std::memcmp(bytes_.data() + 8, "WAVE", 4) != 0) return Fail("not a WAVE file");

    const auto fmt = FindChunk(bytes_, 12, riffEnd, "fmt ");
    if (!fmt || fmt->declared < 16 || fmt->available < 16) return Fail("no complete \"fmt \" chunk");
    const uint8_t* f = bytes_.data() + fmt->body;
    format_.formatTag = Le16(f);
    format_.channels = Le16(f + 2);
    format_.samplesPerSec = Le32(f + 4);
    format_.avgBytesPerSec = Le32(f + 8);
    format_.blockAlign = Le16(f + 12);
    format_.bitsPerSample = Le16(f + 14);
    // Tag 1 is plain PCM, which carries no extra bytes. Other tags are parsed here without
    // complaint and turned down later by IsPlayableFormat.
    if (format_.formatTag != 1) {
        // The extra size and bytes are read only from inside the chunk.
        if (fmt->available < 18) return Fail("\"fmt \" chunk cut short");
        const uint16_t extraSize = Le16(f + 16);
        // With 50 bytes available, an extra size of 32 just fits, since 18 + 32 = 50; 33 fails.
        if (18 + static_cast<uint64_t>(extraSize) > fmt->available) return Fail("\"fmt \" chunk cut short");
        format_.extra.assign(f + 18, f + 18 + extraSize);
    }

    // The search restarts at the first chunk, so the data may come before the format. A data chunk
    // cut short by the end of the file is accepted with the bytes that are there.
    const auto data = FindChunk(bytes_, 12, riffEnd, "data");
    if (!data) return Fail("no \"data\" chunk");
    dataOffset_ = data->body;
    dataSize_ = data->available;
    dataLeft_ = dataSize_;
    open_ = true;
    return kSoundOk;
}

void WaveReader::Close() {
    failure_.clear();
    bytes_.clear();
    bytes_.shrink_to_fit();
    format_ = WaveFormat{};
    dataOffset_ = dataSize_ = dataLeft_ = 0;
    open_ = false;
}

void WaveReader::ResetToData() { dataLeft_ = open_ ? dataSize_ : 0; }

size_t WaveReader::Read(uint8_t* out, size_t n) {
    if (!open_ || !out) return 0;
    const size_t count = static_cast<size_t>(std::min<uint64_t>(n, dataLeft_));
    // The read position is derived from what is left: with 100 data bytes and 40 left, reading
    // resumes 60 bytes into the data.
    const uint64_t from = dataOffset_ + (dataSize_ - dataLeft_);
    std::memcpy(out, bytes_.data() + from, count);
    dataLeft_ -= count;
    return count;
}

bool IsPlayableFormat(const WaveFormat& f) {
    if (f.formatTag != 1) return false;
    if (f.channels != 1 && f.channels != 2) return false;
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16) return false;
    // 16-bit stereo must give 4 bytes per frame. This also rules out a zero blockAlign, which
    // BuildSoundClip divides by.
    if (f.blockAlign != f.channels * (f.bitsPerSample / 8)) return false;
    return f.samplesPerSec >= platform::Mixer::kMinRate && f.samplesPerSec <= platform::Mixer::kMaxRate;
}

namespace {

// Voices below this number belong to the slots one to one, so the hum never displaces a slot's
// clip.
constexpr int kHumVoice = kSoundSlotCount;
static_assert(kHumVoice < platform::Mixer::kVoices, "the hum needs its own voice");
// Keeps fixed-point positions far from overflow (about 27 hours at 22 kHz).
constexpr uint64_t kMaxClipFrames = uint64_t{1} << 31;

// Never destroyed: the device thread may still mix while the process exits
// through a path that skips ReleaseSound.
platform::Mixer& gMixer = *new platform::Mixer(kSoundDeviceRate);
// Kept after loading because SlotLengthMs needs each file's format and data size, even when no
// device is open.
std::array<std::unique_ptr<WaveReader>, kSoundSlotCount> gReaders;
// Not owned: whoever installs a recorder must keep it alive until it is replaced or set to null.
SoundRecorder* gRecorder = nullptr;
// The rate each slot was last set to play at (0: its file's own), kept with
// or without a device so the clips' lengths are known either way.
std::array<uint32_t, kSoundSlotCount> gSlotRates{};
// The wanted state, remembered even while no hum is loaded so that StartHum can follow it.
bool gHumOn = true;
SlotPlayingFilter gSlotPlayingFilter = nullptr;

bool ValidSlot(int slot) { return slot >= 0 && slot < kSoundSlotCount; }

}  // namespace

int32_t BuildSoundClip(WaveReader& reader, std::shared_ptr<const platform::AudioClip>& out) {
    // Cleared first, so the caller holds no clip after any failure.
    out.reset();
    const WaveFormat& f = reader.Format();
    if (!IsPlayableFormat(f)) return kSoundFail;
    try {
        reader.ResetToData();
        std::vector<uint8_t> block(static_cast<size_t>(reader.DataSize()));
        const size_t got = reader.Read(block.data(), block.size());
        // An incomplete last frame is dropped: 10 bytes at 4 bytes per frame give 2 frames, and
        // the last 2 bytes go unused.
        uint64_t frames = got / f.blockAlign;
        frames = std::min(frames, kMaxClipFrames);
        if (frames == 0) return kSoundFail;
        auto clip = std::make_shared<platform::AudioClip>();
        clip->channels = f.channels;
        clip->sampleRate = f.samplesPerSec;
        const size_t samples = static_cast<size_t>(frames) * f.channels;
        clip->samples.resize(samples);
        // 8-bit wave samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes 0
        // and 255 becomes 32512.
        if (f.bitsPerSample == 8) {
            for (size_t i = 0; i < samples; ++i)
                clip->samples[i] = static_cast<int16_t>((static_cast<int>(block[i]) - 128) * 256);
        } else {
            for (size_t i = 0; i < samples; ++i) clip->samples[i] = static_cast<int16_t>(Le16(block.data() + 2 * i));
        }
        out = std::move(clip);
        return kSoundOk;
    } catch (const std::bad_alloc&) {
        return kSoundOutOfMemory;
    }
}

namespace {
// One log line for a wave file the game cannot play; the slot stays silent.
void NoteUnplayable(const char* path, const WaveReader& reader, int32_t result) {
    if (result == kSoundOk) return;
    std::string why = reader.Failure();
    // An empty reason means the file parsed but BuildSoundClip refused it, so the text is chosen
    // from the result code.
    if (why.empty()) why = result == kSoundOutOfMemory ? "out of memory" : "a format no slot can play";
    NoteUnreadableContent(path, why);
}
}  // namespace

int32_t InitSound(void* /*window*/) {
    platform::AudioLock lock;
    // The hum voice is skipped, so a hum loaded earlier keeps its clip when the slots are set up
    // again.
    for (int v = 0; v < platform::Mixer::kVoices; ++v)
        if (v != kHumVoice) gMixer.SetClip(v, nullptr);
    for (auto& r : gReaders) r.reset();
    const bool opened = platform::OpenAudioDevice(gMixer, kSoundDeviceRate);
    LogMessage("%s\n", platform::AudioDeviceDescription().c_str());
    return opened ? kSoundOk : kSoundFail;
}

int32_t LoadSounds(void* /*window*/, const std::array<const char*, kSoundSlotCount>& files) {
    int32_t result = kSoundOk;
    gSlotRates = {};
    for (int i = 0; i < kSoundSlotCount; ++i) {
        gReaders[i] = std::make_unique<WaveReader>();
        // Each file is opened even without a device, so its length can still be asked for. The
        // variable is overwritten per slot, so the return value reports the last slot alone.
        result = gReaders[i]->Open(files[i]);
        std::shared_ptr<const platform::AudioClip> clip;
        if (result == kSoundOk) {
            // Without a device nothing is built, and nothing is wrong with the file.
            if (!platform::AudioDeviceOpen()) {
                result = kSoundFail;
            } else {
                result = BuildSoundClip(*gReaders[i], clip);
                NoteUnplayable(files[i], *gReaders[i], result);
            }
        } else {
            NoteUnplayable(files[i], *gReaders[i], result);
        }
        // The lock is taken only for the swap, after the slow reading and conversion. A null clip
        // from a failed load replaces whatever the voice held.
        platform::AudioLock lock;
        gMixer.SetClip(i, clip);
    }
    return result;
}

int32_t PlaySlot(int slot, bool looping) {
    if (!ValidSlot(slot)) return kSoundFail;
    // With a recorder the call is noted and counts as a success, whether or not the slot has a
    // clip.
    if (gRecorder) {
        gRecorder->calls.push_back({SoundRecorder::Kind::Play, slot, looping ? 1 : 0});
        gRecorder->playing[slot] = true;
        return kSoundOk;
    }
    platform::AudioLock lock;
    return gMixer.Play(slot, looping) ? kSoundOk : kSoundFail;
}

void StopSlot(int slot) {
    if (!ValidSlot(slot)) return;
    if (gRecorder) {
        gRecorder->calls.push_back({SoundRecorder::Kind::Stop, slot, 0});
        gRecorder->playing[slot] = false;
        return;
    }
    platform::AudioLock lock;
    gMixer.Stop(slot);
}

namespace {
bool DeviceSlotPlaying(int slot) {
    // Indexes with the slot unchecked; IsSlotPlaying validates it first.
    if (gRecorder) return gRecorder->playing[slot];
    platform::AudioLock lock;
    return gMixer.IsPlaying(slot);
}
}  // namespace

bool IsSlotPlaying(int slot) {
    if (!ValidSlot(slot)) return false;
    const bool answer = DeviceSlotPlaying(slot);
    // The filter has the last word, over the recorder's answer as well as the mixer's.
    return gSlotPlayingFilter ? gSlotPlayingFilter(slot, answer) : answer;
}

void SetSlotFrequency(int slot, uint32_t samplesPerSecond) {
    if (!ValidSlot(slot)) return;
    // Stored ahead of the recorder branch, so SlotLengthMs follows the new rate even when the
    // mixer is never told.
    gSlotRates[static_cast<size_t>(slot)] = samplesPerSecond;
    if (gRecorder) {
        gRecorder->calls.push_back({SoundRecorder::Kind::Frequency, slot, samplesPerSecond});
        return;
    }
    platform::AudioLock lock;
    gMixer.SetRate(slot, samplesPerSecond);
}

uint32_t SlotLengthMs(int slot) {
    if (!ValidSlot(slot)) return 0;
    const WaveReader* reader = gReaders[static_cast<size_t>(slot)].get();
    if (reader == nullptr || !reader->IsOpen()) return 0;
    const WaveFormat& f = reader->Format();
    const uint32_t set = gSlotRates[static_cast<size_t>(slot)];
    const uint32_t rate = set != 0 ? set : f.samplesPerSec;
    if (f.blockAlign == 0 || rate == 0) return 0;
    // Multiplying before the division by rate keeps the fraction of a second: 11025 frames at
    // 22050 Hz give 500 ms, and 1000 ms if the slot is set to 11025 Hz.
    const uint64_t ms = reader->DataSize() / f.blockAlign * 1000 / rate;
    return static_cast<uint32_t>(std::min<uint64_t>(ms, UINT32_MAX));
}

void ReleaseSound() {
    {
        platform::AudioLock lock;
        // Unlike InitSound, this drops the hum's clip too. The enclosing scope ends the lock
        // before the device is closed.
        for (int v = 0; v < platform::Mixer::kVoices; ++v) gMixer.SetClip(v, nullptr);
    }
    for (auto& r : gReaders) {
        if (r) r->Close();
        r.reset();
    }
    platform::CloseAudioDevice();
}

void StartHum() {
    // The hum may start before or after InitSound, so the device is opened here only when it is
    // not open yet.
    if (!platform::AudioDeviceOpen()) {
        if (!platform::OpenAudioDevice(gMixer, kSoundDeviceRate)) return;
        LogMessage("%s\n", platform::AudioDeviceDescription().c_str());
    }
    // A local reader is enough, since the clip holds its own converted samples.
    WaveReader reader;
    std::shared_ptr<const platform::AudioClip> clip;
    int32_t result = reader.Open(kHumFile);
    if (result == kSoundOk) result = BuildSoundClip(reader, clip);
    if (result != kSoundOk) {
        NoteUnplayable(kHumFile, reader, result);
        return;
    }
    platform::AudioLock lock;
    gMixer.SetClip(kHumVoice, clip);
    if (gHumOn) gMixer.Play(kHumVoice, true);
}

void SetHumOn(bool on) {
    gHumOn = on;
    platform::AudioLock lock;
    // Switching on a hum that is already playing leaves it alone, so the loop does not jump back
    // to its start.
    if (!on) {
        gMixer.Stop(kHumVoice);
    } else if (!gMixer.IsPlaying(kHumVoice)) {
        gMixer.Play(kHumVoice, true);  // nothing without a loaded hum
    }
}

bool HumOn() { return gHumOn; }

void SetSoundVolume(int percent) {
    platform::AudioLock lock;
    gMixer.SetVolume(percent);
}

void SetSoundMuted(bool muted) {
    platform::AudioLock lock;
    gMixer.SetMuted(muted);
}

void HoldSound(bool held) {
    platform::AudioLock lock;
    gMixer.SetHeld(held);
}

SoundOutputState CurrentSoundOutput() {
    platform::AudioLock lock;
    // Read under one lock, so the mixer's three values belong to the same moment.
    return {gMixer.Volume(), gMixer.Muted(), gMixer.Held(), gHumOn};
}

bool IsHumPlaying() {
    platform::AudioLock lock;
    return gMixer.IsPlaying(kHumVoice);
}

void SetSoundRecorder(SoundRecorder* recorder) { gRecorder = recorder; }

void SetSlotPlayingFilter(SlotPlayingFilter filter) { gSlotPlayingFilter = filter; }

void InstallSoundHooks() {
    // The hooks go through the slot functions instead of the mixer, so slot checks, the recorder
    // and the filter apply to their callers too.
    Hooks.setSlotFrequency = [](int slot, uint32_t hertz) { SetSlotFrequency(slot, hertz); };
    Hooks.isSlotPlaying = [](int slot) { return IsSlotPlaying(slot) ? 1 : 0; };
    Hooks.stopSlot = [](int slot) { StopSlot(slot); };
}
