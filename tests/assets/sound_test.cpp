// The wave reader and the sound slots on the device path (SDL's dummy and
// disk drivers): loading, playing, ending, lengths, the hum and the hooks.
#include "assets/sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/content_errors.h"
#include "core/log.h"
#include "game/hooks.h"
#include "platform/audio.h"
#include "support/temp_dir.h"

namespace {

// Values wrap when they leave the 16-bit range: with the defaults, frame 327 is 100 + 327 * 100 =
// 32800, which is stored as -32736. Long ramps are therefore sawtooth waves.
std::vector<int16_t> Ramp(int frames, int16_t start = 100, int16_t step = 100) {
    std::vector<int16_t> s;
    for (int i = 0; i < frames; ++i) s.push_back(static_cast<int16_t>(start + i * step));
    return s;
}

}  // namespace

// ---- wave files ----------------------------------------------------------

namespace {

// Low byte first, as wave files store numbers. Bits above the lowest 16 are dropped, which lets
// Put32 and the signed samples share it.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
// The low half goes first, so 0x12345678 comes out as 78 56 34 12.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Copies exactly four characters and no terminator, so short names need their trailing space, as
// in "fmt ".
void PutId(std::vector<uint8_t>& b, const char* id) { b.insert(b.end(), id, id + 4); }

// Without `declared`, the size is the body's own and an odd body gets a pad byte that the size
// does not count: three bytes are declared as 3 but take up 4. A `declared` value of zero or more
// is written as given, whatever the body holds, and turns the padding off. The parameter is 64
// bits wide so that 0xFFFFFFFF can be told from the -1 default.
std::vector<uint8_t> Chunk(const char* id, const std::vector<uint8_t>& body, int64_t declared = -1) {
    std::vector<uint8_t> b;
    PutId(b, id);
    Put32(b, declared < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(declared));
    b.insert(b.end(), body.begin(), body.end());
    if (declared < 0 && body.size() % 2) b.push_back(0);
    return b;
}

// Builds the 16 bytes common to all formats; callers append the extra-size field themselves where
// a format needs it. The derived alignment suits whole-byte samples: 2 channels of 16 bits give 4.
// For one channel of 4 bits the division gives 0, so those callers pass 256 instead.
std::vector<uint8_t> Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, int blockAlign = -1) {
    std::vector<uint8_t> b;
    const uint16_t align =
        blockAlign < 0 ? static_cast<uint16_t>(channels * bits / 8) : static_cast<uint16_t>(blockAlign);
    Put16(b, tag);
    Put16(b, channels);
    Put32(b, rate);
    // Bytes per second: 11025 frames of 4 bytes make 44100.
    Put32(b, rate * align);
    Put16(b, align);
    Put16(b, bits);
    return b;
}

std::vector<uint8_t> Pcm16(const std::vector<int16_t>& s) {
    std::vector<uint8_t> b;
    // The cast keeps the bit pattern, so -1 is written as FF FF.
    for (int16_t v : s) Put16(b, static_cast<uint16_t>(v));
    return b;
}

// A RIFF file is itself one chunk whose body opens with the form name, so Chunk can write the
// outer header too. The size therefore counts those four bytes: with no chunks inside it is 4.
std::vector<uint8_t> Riff(const std::vector<std::vector<uint8_t>>& chunks, const char* form = "WAVE",
                          int64_t declared = -1) {
    std::vector<uint8_t> body;
    PutId(body, form);
    for (const auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
    return Chunk("RIFF", body, declared);
}

// Takes `a` by value and extends that copy, so the caller's bytes stay as they were. Chunks added
// this way are not counted in the RIFF size already written.
std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

using fixtures::TempDir;

// The smallest file a slot can play: mono, 16-bit, plain PCM. Its length in seconds is the sample
// count divided by `rate`.
std::vector<uint8_t> GoodWave(const std::vector<int16_t>& samples, uint32_t rate = 22050) {
    return Riff({Chunk("fmt ", Fmt(1, 1, rate, 16)), Chunk("data", Pcm16(samples))});
}

}  // namespace

TEST(WaveReader, ReadsPcmFormatAndBoundedData) {
    TempDir dir;
    // An odd-sized chunk before "fmt " checks the even padding of the walk.
    const auto path = dir.WriteBytes("a.wav", Riff({Chunk("LIST", {1, 2, 3}), Chunk("fmt ", Fmt(1, 2, 11025, 16)),
                                                    Chunk("data", Pcm16({1, 2, 3, 4, 5, 6}))}));
    WaveReader r;
    ASSERT_EQ(r.Open(path.c_str()), kSoundOk);
    EXPECT_EQ(r.Format().formatTag, 1);
    EXPECT_EQ(r.Format().channels, 2);
    EXPECT_EQ(r.Format().samplesPerSec, 11025u);
    EXPECT_EQ(r.Format().blockAlign, 4);
    EXPECT_EQ(r.Format().bitsPerSample, 16);
    EXPECT_TRUE(r.Format().extra.empty());
    EXPECT_EQ(r.DataSize(), 12u);

    // The filler differs from the sample bytes, so a byte that Read failed to write would show up
    // in the comparison below.
    std::vector<uint8_t> buf(64, 0xEE);
    // Five bytes end in the middle of a sample. Read counts bytes, not frames, and the next call
    // has to go on from that exact byte.
    EXPECT_EQ(r.Read(buf.data(), 5), 5u);
    EXPECT_EQ(r.Read(buf.data() + 5, 64), 7u);  // only what is left
    EXPECT_EQ(r.Read(buf.data(), 64), 0u);
    EXPECT_EQ(std::vector<uint8_t>(buf.begin(), buf.begin() + 12), Pcm16({1, 2, 3, 4, 5, 6}));
    // Reading had reached the end, so getting all 12 bytes again shows that the position went back
    // to the start of the data.
    r.ResetToData();
    EXPECT_EQ(r.Read(buf.data(), 64), 12u);
}

TEST(WaveReader, NonPcmFormatLoadsWithItsExtraBytes) {
    TempDir dir;
    auto fmt = Fmt(2, 1, 22050, 4, 256);
    // A non-PCM header goes on with a 16-bit count of extra bytes. Here the count is 4 and the
    // four bytes follow, which makes the chunk 22 bytes long.
    Put16(fmt, 4);
    fmt.insert(fmt.end(), {9, 8, 7, 6});
    const auto path = dir.WriteBytes("adpcm.wav", Riff({Chunk("fmt ", fmt), Chunk("data", {1, 2, 3, 4})}));
    WaveReader r;
    ASSERT_EQ(r.Open(path.c_str()), kSoundOk);
    EXPECT_EQ(r.Format().formatTag, 2);
    EXPECT_EQ(r.Format().extra, (std::vector<uint8_t>{9, 8, 7, 6}));
    // Opening a file and being able to play it are separate questions: Open accepts this format,
    // and IsPlayableFormat is what turns it down.
    EXPECT_FALSE(IsPlayableFormat(r.Format()));
}

TEST(WaveReader, SizesBeyondTheFileAreCutToWhatItHolds) {
    TempDir dir;
    // The RIFF and data sizes both claim far more than the file holds.
    auto bytes = Riff({Chunk("fmt ", Fmt(1, 1, 22050, 16))}, "WAVE", 0xFFFFFFF0);
    // Added behind the finished RIFF chunk, yet still inside it as far as the reader can tell,
    // because the outer size claims nearly 4 GB. Three samples leave 6 bytes of real data, and
    // DataSize must report those rather than the claim.
    bytes = Concat(bytes, Chunk("data", Pcm16({7, 8, 9}), 0x7FFFFFFF));
    const auto path = dir.WriteBytes("long.wav", bytes);
    WaveReader r;
    ASSERT_EQ(r.Open(path.c_str()), kSoundOk);
    EXPECT_EQ(r.DataSize(), 6u);
    std::vector<uint8_t> buf(16);
    EXPECT_EQ(r.Read(buf.data(), buf.size()), 6u);
}

TEST(WaveReader, MalformedFilesFailCleanly) {
    const auto fmt = Chunk("fmt ", Fmt(1, 1, 22050, 16));
    const auto data = Chunk("data", Pcm16({1, 2}));
    auto shortFmt = Fmt(1, 1, 22050, 16);
    // Cuts off the last two bytes, which hold the bits per sample.
    shortFmt.resize(14);
    auto extraPastChunk = Fmt(2, 1, 22050, 4, 256);
    Put16(extraPastChunk, 40);  // claims 40 extra bytes, the chunk has 2
    extraPastChunk.insert(extraPastChunk.end(), {1, 2});
    // A tag other than 1 with only the 16 common bytes, so the extra-size count that such a format
    // needs is absent.
    auto noExtraSize = Fmt(3, 1, 22050, 32);
    // Declared 16 but the file ends inside the header.
    auto truncatedFmt = Riff({});
    truncatedFmt = Concat(truncatedFmt, Chunk("fmt ", {1, 0, 1, 0, 0x22, 0x56}, 16));
    // A chunk whose size jumps past the end hides everything after it.
    auto hugeSkip = Riff({Chunk("junk", {}, 0xFFFFFFFF), fmt, data});

    // Each row is expected to fail in Open. The name appears in the failure message through
    // SCOPED_TRACE, since the loop body is the same for all rows.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"too short", {'R', 'I', 'F', 'F', 4, 0, 0, 0}},
        {"not RIFF", Concat({'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, Concat(fmt, data))},
        {"not WAVE", Riff({fmt, data}, "AVI ")},
        {"RIFF too small for its form", Riff({fmt, data}, "WAVE", 2)},
        {"no fmt", Riff({data})},
        {"fmt below 16", Riff({Chunk("fmt ", shortFmt), data})},
        {"fmt cut by the file", truncatedFmt},
        {"extra bytes past the chunk", Riff({Chunk("fmt ", extraPastChunk), data})},
        {"non-PCM without extra size", Riff({Chunk("fmt ", noExtraSize), data})},
        {"no data", Riff({fmt})},
        {"data outside RIFF", Concat(Riff({fmt}), data)},
        {"huge chunk skip", hugeSkip},
    };
    TempDir dir;
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir.WriteBytes("bad" + std::to_string(i++) + ".wav", c.bytes);
        WaveReader r;
        // After a failed Open the reader must report itself closed and hand out no bytes, so a
        // caller that goes on to Read gets 0 rather than stale data.
        EXPECT_EQ(r.Open(path.c_str()), kSoundFail);
        EXPECT_FALSE(r.IsOpen());
        uint8_t buf[8];
        EXPECT_EQ(r.Read(buf, sizeof buf), 0u);
    }
    // The same reader is used for both calls, so a failed Open is also followed by another
    // attempt.
    WaveReader r;
    EXPECT_EQ(r.Open(dir.File("missing.wav").c_str()), kSoundFail);
    EXPECT_EQ(r.Open(dir.Path().c_str()), kSoundFail);  // a folder
}

TEST(WaveReader, OnlyPlainPcmFormatsArePlayable) {
    // The arguments run in the order tag, channels, rate, bits, alignment.
    auto f = [](uint16_t tag, uint16_t ch, uint32_t rate, uint16_t bits, uint16_t align) {
        WaveFormat w;
        w.formatTag = tag;
        w.channels = ch;
        w.samplesPerSec = rate;
        w.bitsPerSample = bits;
        w.blockAlign = align;
        return w;
    };
    // In the playable rows the alignment equals channels * bits / 8, for example 2 * 16 / 8 = 4.
    // The refused rows cover a non-PCM tag, three or zero channels, 24 bits, a zero rate and an
    // alignment that doesn't match, such as 2 for 16-bit stereo.
    const struct {
        WaveFormat format;
        bool playable;
    } cases[] = {
        {f(1, 1, 22050, 16, 2), true},  {f(1, 2, 44100, 16, 4), true},  {f(1, 1, 11025, 8, 1), true},
        {f(1, 2, 22050, 8, 2), true},   {f(2, 1, 22050, 16, 2), false}, {f(1, 3, 22050, 16, 6), false},
        {f(1, 0, 22050, 16, 0), false}, {f(1, 1, 22050, 24, 3), false}, {f(1, 2, 22050, 16, 2), false},
        {f(1, 1, 0, 16, 2), false},     {f(1, 1, 22050, 16, 0), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlayableFormat(c.format), c.playable)
            << c.format.channels << "ch " << c.format.bitsPerSample << "bit align " << c.format.blockAlign << " rate "
            << c.format.samplesPerSec;
}

// ---- slots on the real device path ------------------------------------

namespace {

// Polls every 5 ms and returns as soon as the condition holds, so the limit can be generous
// without slowing a passing run. `cond` is a plain function pointer, so lambdas passed here can't
// capture anything.
bool WaitUntil(bool (*cond)(), int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        if (cond()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last look after the deadline, in case the condition came true during the final sleep.
    return cond();
}

// Opens the device on SDL's silent dummy driver unless the run chose one.
struct SoundSession {
    // The last argument, 0, leaves an existing value alone. DeviceOutput relies on this when it
    // selects the disk driver before creating a session.
    SoundSession() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
    // Runs on early exits too: a failed ASSERT returns from the test, and the device must not stay
    // open for the next one.
    ~SoundSession() { ReleaseSound(); }
};

}  // namespace

TEST(SoundSlots, LoadPlayAndEndThroughTheDevice) {
    TempDir dir;
    // Owns the text that `files` points into, so it has to stay alive and unchanged for as long as
    // those pointers are used.
    std::array<std::string, kSoundSlotCount> names;
    std::array<const char*, kSoundSlotCount> files{};
    for (int i = 0; i < kSoundSlotCount; ++i) {
        names[i] = dir.File("s" + std::to_string(i) + ".wav");
        files[i] = names[i].c_str();
    }
    dir.WriteBytes("s0.wav", GoodWave(Ramp(2205)));  // 0.1 s
    dir.Write("s1.wav", "not a wave");
    // s2 is missing; s3 is 8-bit stereo; s4 is a non-PCM format.
    dir.WriteBytes("s3.wav", Riff({Chunk("fmt ", Fmt(1, 2, 11025, 8)), Chunk("data", std::vector<uint8_t>(400, 200))}));
    auto adpcm = Fmt(2, 1, 22050, 4, 256);
    // An extra-size count of zero makes the header complete, so it is the format that rules this
    // file out and not a damaged header.
    Put16(adpcm, 0);
    dir.WriteBytes("s4.wav", Riff({Chunk("fmt ", adpcm), Chunk("data", std::vector<uint8_t>(512, 1))}));
    dir.WriteBytes("s14.wav", GoodWave(Ramp(22050, 0, 1)));  // 1 s, long enough to catch playing

    SoundSession session;
    ASSERT_EQ(InitSound(nullptr), kSoundOk);
    EXPECT_EQ(LoadSounds(nullptr, files), kSoundOk);  // the last slot loaded

    // Slot 1 holds text, 2 and 5 have no file and 4 has a format that can't be played. None of
    // them may start or count as playing.
    for (int slot : {1, 2, 4, 5}) {
        EXPECT_EQ(PlaySlot(slot, false), kSoundFail) << slot;
        EXPECT_FALSE(IsSlotPlaying(slot)) << slot;
        SetSlotFrequency(slot, 15000);  // harmless on an empty slot
    }
    ASSERT_EQ(PlaySlot(3, false), kSoundOk);
    ASSERT_EQ(PlaySlot(14, false), kSoundOk);
    EXPECT_TRUE(IsSlotPlaying(14));
    EXPECT_EQ(PlaySlot(14, false), kSoundOk);  // retrigger while playing
    EXPECT_TRUE(IsSlotPlaying(14));
    StopSlot(14);
    EXPECT_FALSE(IsSlotPlaying(14));

    ASSERT_EQ(PlaySlot(0, false), kSoundOk);
    EXPECT_TRUE(WaitUntil([] { return !IsSlotPlaying(0); }, 3000)) << "a one-shot must end by itself";
    // Slot 3 holds 400 bytes of 2-byte frames, which is 200 frames or about 18 ms at 11025 Hz.
    EXPECT_TRUE(WaitUntil([] { return !IsSlotPlaying(3); }, 3000));

    ASSERT_EQ(PlaySlot(0, true), kSoundOk);
    // Three times the length of the 0.1 s clip, so a slot that ignored the loop flag would have
    // ended by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(IsSlotPlaying(0)) << "a looping slot keeps playing past its end";

    // The session's destructor calls this again at the end of the test, so releasing twice has to
    // work.
    ReleaseSound();
    EXPECT_EQ(PlaySlot(0, false), kSoundFail);
}

TEST(SoundSlots, ClipLengthsComeFromTheFilesWithOrWithoutADevice) {
    TempDir dir;
    const std::string wave = dir.WriteBytes("g.wav", GoodWave(Ramp(33075)));  // 1.5 s at 22050
    std::array<const char*, kSoundSlotCount> files{};
    files.fill(wave.c_str());
    const std::string missing = dir.File("missing.wav");
    files[3] = missing.c_str();
    // Without a device InitSound is never called, and the lengths must still come out the same,
    // worked out from the files alone.
    for (bool device : {false, true}) {
        SCOPED_TRACE(device ? "with a device" : "without a device");
        // Created inside the loop, so each pass ends with the sound released and the next starts
        // afresh.
        SoundSession session;
        if (device) {
            ASSERT_EQ(InitSound(nullptr), kSoundOk);
        }
        LoadSounds(nullptr, files);
        EXPECT_EQ(SlotLengthMs(2), 1500u);
        EXPECT_EQ(SlotLengthMs(3), 0u) << "no file";
        // 33075 frames at 44100 per second last 0.75 s, hence the 750 expected below.
        SetSlotFrequency(2, 44100);  // twice its own rate
        EXPECT_EQ(SlotLengthMs(2), 750u);
        LoadSounds(nullptr, files);
        EXPECT_EQ(SlotLengthMs(2), 1500u) << "loading again plays at the file's own rate";
    }
}

namespace {
// The stereo samples the device received while slot 6 played `marker` once
// (SDL's disk driver writes the device stream to a file we can inspect), at
// a volume and mute setting; empty when the driver is missing.
std::vector<int16_t> DeviceOutput(const std::vector<int16_t>& marker, int volume, bool muted, bool& skipped) {
    TempDir dir;
    const std::string out = dir.File("out.raw");
    // Copied into a string because the setenv calls that follow may invalidate the pointer getenv
    // returned.
    const std::string oldDriver = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);

    const std::string clip = dir.WriteBytes("m.wav", GoodWave(marker));
    std::array<const char*, kSoundSlotCount> files{};
    files.fill(clip.c_str());
    skipped = false;
    {
        // The block ends the session, and with it the device, before the output file is read back.
        SoundSession session;
        // Volume and mute are set before the device opens, so they apply from the first sample
        // written. The muted case depends on this, as it checks the whole file.
        SetSoundVolume(volume);
        SetSoundMuted(muted);
        if (InitSound(nullptr) != kSoundOk) {
            skipped = true;
        } else {
            LoadSounds(nullptr, files);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            EXPECT_EQ(PlaySlot(6, false), kSoundOk);
            EXPECT_TRUE(WaitUntil([] { return !IsSlotPlaying(6); }, 3000));
        }
        // Put back to the normal values on both paths, skipped or not, since these settings are
        // not tied to the session and would carry over into later tests.
        SetSoundVolume(100);
        SetSoundMuted(false);
    }
    if (oldDriver.empty())
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", oldDriver.c_str(), 1);

    // Reads the raw stream as 16-bit values in the machine's own byte order, left and right
    // alternating.
    std::ifstream in(out, std::ios::binary);
    std::vector<int16_t> samples;
    int16_t v;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
    return samples;
}

// Turns the mono clip into what a stereo device gets, each sample once per side: {17, 5} becomes
// {17, 17, 5, 5}. The run must appear unbroken, but may start anywhere, because silence surrounds
// the clip.
bool Contains(const std::vector<int16_t>& samples, const std::vector<int16_t>& mono) {
    std::vector<int16_t> stereo;
    for (int16_t s : mono) {
        stereo.push_back(s);
        stereo.push_back(s);
    }
    return std::search(samples.begin(), samples.end(), stereo.begin(), stereo.end()) != samples.end();
}
}  // namespace

TEST(SoundSlots, MixedSamplesReachTheOutputDeviceAtTheChosenVolume) {
    // Mixes signs, odd values and samples near the 16-bit limits, so rounding, clipping or a
    // changed sign would break the match.
    const std::vector<int16_t> marker = {1234, -4321, 2222, -3333, 4444, 31000, -31000, 17};
    bool skipped = false;
    const std::vector<int16_t> full = DeviceOutput(marker, 100, false, skipped);
    if (skipped) GTEST_SKIP() << "no disk audio driver in this SDL";
    EXPECT_TRUE(Contains(full, marker)) << "the clip's samples must appear unchanged in the stereo output";

    const std::vector<int16_t> half = DeviceOutput(marker, 50, false, skipped);
    // Half volume rounds toward zero: -4321 / 2 is -2160.5 and becomes -2160, and 17 becomes 8.
    EXPECT_TRUE(Contains(half, {617, -2160, 1111, -1666, 2222, 15500, -15500, 8}));
    EXPECT_FALSE(Contains(half, marker));

    const std::vector<int16_t> muted = DeviceOutput(marker, 100, true, skipped);
    // Needed before the next check, because all_of is true for an empty range and would pass with
    // no output at all.
    ASSERT_FALSE(muted.empty()) << "a muted device still runs";
    EXPECT_TRUE(std::all_of(muted.begin(), muted.end(), [](int16_t s) { return s == 0; }));
}

TEST(SoundSlots, EachUnplayableFileIsLoggedOnceWithItsReason) {
    TempDir dir;
    const std::string good = dir.WriteBytes("good.wav", GoodWave(Ramp(220)));
    const std::string garbage = dir.Write("garbage.wav", "not a wave");
    const std::string missing = dir.File("missing.wav");
    auto adpcm = Fmt(2, 1, 22050, 4, 256);
    Put16(adpcm, 0);
    const std::string odd = dir.WriteBytes("adpcm.wav", Riff({Chunk("fmt ", adpcm), Chunk("data", {1, 2, 3, 4})}));
    std::array<const char*, kSoundSlotCount> files{};
    files.fill(good.c_str());
    files[1] = garbage.c_str();
    files[2] = missing.c_str();
    files[3] = odd.c_str();
    files[4] = garbage.c_str();  // one file in two slots: one line

    std::vector<std::string> lines;
    // The observer writes to the local `lines`, so it must be removed before the test ends. That
    // happens right after the load, ahead of any check.
    SetLogObserver([&](const std::string& line) { lines.push_back(line); });
    SetDebugOutputEnabled(false);
    ClearUnreadableContent();
    SoundSession session;
    ASSERT_EQ(InitSound(nullptr), kSoundOk);
    lines.clear();  // the device's own line, logged as it opens
    LoadSounds(nullptr, files);
    SetLogObserver(nullptr);
    SetDebugOutputEnabled(true);
    ClearUnreadableContent();
    // The lines follow slot order, 1 to 3. Slot 4 repeats the file of slot 1 and adds nothing, and
    // the good slots log nothing.
    EXPECT_EQ(lines, (std::vector<std::string>{"Can't read " + garbage + ": not a RIFF file\n",
                                               "Can't read " + missing + ": No such file or directory\n",
                                               "Can't read " + odd + ": a format no slot can play\n"}));
    EXPECT_EQ(PlaySlot(0, false), kSoundOk) << "the good slots still play";
    EXPECT_EQ(PlaySlot(1, false), kSoundFail);
}

TEST(SoundSlots, HumLoopsFromTheWorkingDirectory) {
    fixtures::WorkDir dir("tt_sound");
    // StartHum takes no path, so the file has to lie in the working directory under the name
    // kHumFile.
    dir.WriteBytes(kHumFile, GoodWave(Ramp(100)));
    {
        SoundSession session;
        InitSound(nullptr);
        StartHum();
        // The clip is 100 frames at 22050 Hz, about 4.5 ms, so it can still be playing after 100
        // ms only if it loops.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_TRUE(IsHumPlaying());
        // The hum is not a slot: stopping every slot leaves it going.
        for (int s = 0; s < kSoundSlotCount; ++s) StopSlot(s);
        EXPECT_TRUE(IsHumPlaying());
    }
    // Checked after the block, when the session's destructor has released the sound: that must end
    // the hum as well.
    EXPECT_FALSE(IsHumPlaying());
}

TEST(SoundSlots, HumRowStopsAndRestartsTheHumAndHoldingKeepsIt) {
    fixtures::WorkDir dir("tt_sound");
    dir.WriteBytes(kHumFile, GoodWave(Ramp(100)));
    {
        SoundSession session;
        InitSound(nullptr);
        // Set before StartHum, so the choice has to be remembered and then respected at start-up.
        // Turning it on later starts the hum without a second StartHum.
        SetHumOn(false);
        StartHum();
        EXPECT_FALSE(IsHumPlaying()) << "a hum turned off before start-up stays off";
        SetHumOn(true);
        EXPECT_TRUE(IsHumPlaying());
        // Holding pauses the output as a whole and leaves the hum's own state alone, so it still
        // reports playing.
        HoldSound(true);
        EXPECT_TRUE(CurrentSoundOutput().held);
        EXPECT_TRUE(IsHumPlaying()) << "held, not stopped";
        HoldSound(false);
        SetHumOn(false);
        EXPECT_FALSE(IsHumPlaying());
        // Leaves the hum switched on, because the setting would otherwise stay off for later tests
        // in the same process.
        SetHumOn(true);
    }
}

TEST(SoundSlots, HumMissingFileIsSilent) {
    fixtures::WorkDir dir("tt_sound");
    {
        SoundSession session;
        InitSound(nullptr);
        // The working directory has no hum file here. StartHum must simply leave the hum off.
        StartHum();
        EXPECT_FALSE(IsHumPlaying());
    }
}

TEST(SoundSlots, RecorderAnswersThePlayingQuery) {
    // No session is opened: while a recorder is set, slot calls go to it and it answers the
    // playing query from the plays and stops it was given.
    SoundRecorder rec;
    SetSoundRecorder(&rec);
    EXPECT_EQ(PlaySlot(11, true), kSoundOk);
    EXPECT_TRUE(IsSlotPlaying(11));
    StopSlot(11);
    EXPECT_FALSE(IsSlotPlaying(11));
    EXPECT_EQ(PlaySlot(15, false), kSoundFail);  // no such slot
    // Detached before the ASSERT, which may return early and destroy `rec` while the sound code
    // still points to it.
    SetSoundRecorder(nullptr);
    // Only the play and the stop are noted. The two queries and the refused slot 15 leave no
    // entry.
    ASSERT_EQ(rec.calls.size(), 2u);
    EXPECT_EQ(rec.calls[0].kind, SoundRecorder::Kind::Play);
    // The value of a Play entry is the loop flag, 1 for looping.
    EXPECT_EQ(rec.calls[0].value, 1);
    EXPECT_EQ(rec.calls[1].kind, SoundRecorder::Kind::Stop);
}

TEST(SoundSlots, GameHooksReachTheSlots) {
    ResetGameHooks();
    InstallSoundHooks();
    SoundRecorder rec;
    // Preset by hand, as no play comes before the query; the hook must bring this answer back as
    // the integer 1.
    rec.playing[13] = true;
    SetSoundRecorder(&rec);
    HookSetSlotFrequency(5, 15000);
    const int playing = HookIsSlotPlaying(13);
    HookStopSlot(9);
    // Recorder and hooks are both taken down before the checks, so a failing ASSERT can't leave
    // them in place for another test.
    SetSoundRecorder(nullptr);
    ResetGameHooks();
    EXPECT_EQ(playing, 1);
    ASSERT_EQ(rec.calls.size(), 2u);
    EXPECT_EQ(rec.calls[0].kind, SoundRecorder::Kind::Frequency);
    EXPECT_EQ(rec.calls[0].slot, 5);
    EXPECT_EQ(rec.calls[0].value, 15000);
    EXPECT_EQ(rec.calls[1].kind, SoundRecorder::Kind::Stop);
    EXPECT_EQ(rec.calls[1].slot, 9);
}

// A recording notes the device's "is it playing" answers and its replay
// replaces them: the filter sees every answer to a valid slot and decides.
TEST(SoundSlots, PlayingAnswersPassThroughTheFilter) {
    // Static so that the filter lambda can reach it without a capture. It outlives the test, so it
    // is cleared first in case the test is repeated in one process.
    static std::vector<std::pair<int, bool>> seen;
    seen.clear();
    SoundRecorder device;
    device.playing[2] = true;
    SetSoundRecorder(&device);
    SetSlotPlayingFilter([](int slot, bool answer) {
        seen.emplace_back(slot, answer);
        // Returns the opposite of the device's answer, so the results show that the filter's word
        // is final: slot 2 plays but reads false, and slot 3 is idle but reads true.
        return !answer;
    });
    const bool two = IsSlotPlaying(2);
    const bool three = IsSlotPlaying(3);
    // Must not reach the filter at all, which would turn the false into true; `seen` therefore
    // ends with two entries.
    const bool outside = IsSlotPlaying(-1);
    SetSlotPlayingFilter(nullptr);
    const bool unfiltered = IsSlotPlaying(2);
    SetSoundRecorder(nullptr);
    EXPECT_FALSE(two);
    EXPECT_TRUE(three);
    EXPECT_FALSE(outside) << "a slot that does not exist is never playing";
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{2, true}, {3, false}}));
    EXPECT_TRUE(unfiltered);
}
