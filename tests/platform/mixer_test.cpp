// The software mixer the audio device pulls from: voices, rates, loops,
// volume and the held mix.
#include "platform/audio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

using platform::AudioClip;
using platform::Mixer;

namespace {

// The default rate equals that of most mixers below, so one output frame uses one clip frame and
// expected values can be read straight from the samples. The shared pointer lets a clip outlive
// the expression that made it.
std::shared_ptr<const AudioClip> MonoClip(std::vector<int16_t> samples, uint32_t rate = 22050) {
    auto c = std::make_shared<AudioClip>();
    c->samples = std::move(samples);
    c->channels = 1;
    c->sampleRate = rate;
    return c;
}

// Each frame has its own value, so a sample tells its position: with the defaults, frame 0 is 100
// and frame 4 is 500.
std::vector<int16_t> Ramp(int frames, int16_t start = 100, int16_t step = 100) {
    std::vector<int16_t> s;
    for (int i = 0; i < frames; ++i) s.push_back(static_cast<int16_t>(start + i * step));
    return s;
}

// Left channel of a mix of n frames.
std::vector<int16_t> MixLeft(Mixer& m, size_t n) {
    // Mix counts frames, and each frame is a left and a right sample, hence n * 2. The odd fill
    // value makes frames that Mix failed to write stand out from silence.
    std::vector<int16_t> out(n * 2, 12345);
    m.Mix(out.data(), n);
    std::vector<int16_t> left;
    for (size_t i = 0; i < n; ++i) left.push_back(out[2 * i]);
    return left;
}

}  // namespace

TEST(Mixer, PlaysClipAtItsOwnRateOnBothChannels) {
    Mixer m(22050);
    m.SetClip(0, MonoClip({10, 20, 30}));
    ASSERT_TRUE(m.Play(0, false));
    // Four frames are asked of a three-frame clip. The buffer starts at 7, so the closing zeros
    // prove that Mix writes silence past the end of the clip.
    std::vector<int16_t> out(8, 7);
    m.Mix(out.data(), 4);
    EXPECT_EQ(out, (std::vector<int16_t>{10, 10, 20, 20, 30, 30, 0, 0}));
}

TEST(Mixer, StereoClipKeepsItsChannels) {
    Mixer m(22050);
    // The clip's rate is left at its default, and its frames are expected one for one, so that
    // default must play at the mixer's rate.
    auto c = std::make_shared<AudioClip>();
    c->channels = 2;
    c->samples = {1, -1, 2, -2};
    m.SetClip(3, c);
    m.Play(3, false);
    std::vector<int16_t> out(4);
    m.Mix(out.data(), 2);
    EXPECT_EQ(out, (std::vector<int16_t>{1, -1, 2, -2}));
}

TEST(Mixer, RetriggerWhilePlayingRestartsFromTheBeginning) {
    Mixer m(22050);
    m.SetClip(3, MonoClip(Ramp(10)));
    m.Play(3, false);
    EXPECT_EQ(MixLeft(m, 4), (std::vector<int16_t>{100, 200, 300, 400}));
    // The voice stands at frame 4 here. An overlapping copy would make the next sample 500 + 100 =
    // 600, not 100.
    ASSERT_TRUE(m.Play(3, false));
    EXPECT_TRUE(m.IsPlaying(3));
    EXPECT_EQ(m.Position(3), 0u);
    // Restarted, not overlapped: a second copy would have summed.
    EXPECT_EQ(MixLeft(m, 3), (std::vector<int16_t>{100, 200, 300}));
}

TEST(Mixer, RetriggerKeepsTheLoopingItStartedWith) {
    Mixer m(22050);
    m.SetClip(11, MonoClip({5, 6}));
    m.Play(11, true);
    m.Play(11, false);  // only rewinds
    // The looping flag counts only when a stopped voice is started. Had the second call cleared
    // it, the output would be 5, 6 and then zeros.
    EXPECT_EQ(MixLeft(m, 5), (std::vector<int16_t>{5, 6, 5, 6, 5}));
    EXPECT_TRUE(m.IsPlaying(11));
}

TEST(Mixer, LoopingVoiceWrapsAndKeepsPlaying) {
    Mixer m(22050);
    m.SetClip(13, MonoClip({1, 2, 3}));
    m.Play(13, true);
    EXPECT_EQ(MixLeft(m, 7), (std::vector<int16_t>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_TRUE(m.IsPlaying(13));
    // Seven frames of a three-frame loop are two full rounds and one frame, so the position is 1.
    EXPECT_EQ(m.Position(13), 1u);
}

TEST(Mixer, StopSilencesAndRewinds) {
    Mixer m(22050);
    m.SetClip(9, MonoClip(Ramp(8)));
    m.Play(9, true);
    // The output is dropped; the call only moves the voice away from frame 0, so that the rewind
    // in Stop can be seen.
    MixLeft(m, 5);
    m.Stop(9);
    EXPECT_FALSE(m.IsPlaying(9));
    EXPECT_EQ(m.Position(9), 0u);
    EXPECT_EQ(MixLeft(m, 2), (std::vector<int16_t>{0, 0}));
    m.Play(9, false);
    EXPECT_EQ(MixLeft(m, 2), (std::vector<int16_t>{100, 200}));
}

TEST(Mixer, OneShotEndsExactlyAfterItsLastFrameAndRewinds) {
    Mixer m(22050);
    m.SetClip(0, MonoClip({10, 20, 30, 40}));
    m.Play(0, false);
    MixLeft(m, 3);
    EXPECT_TRUE(m.IsPlaying(0));
    EXPECT_EQ(MixLeft(m, 1), (std::vector<int16_t>{40}));
    // The voice ends within the mix that delivers its last frame. No further, silent mix is needed
    // before IsPlaying turns false.
    EXPECT_FALSE(m.IsPlaying(0));
    EXPECT_EQ(MixLeft(m, 2), (std::vector<int16_t>{0, 0}));
    m.Play(0, false);
    EXPECT_EQ(MixLeft(m, 1), (std::vector<int16_t>{10}));
}

TEST(Mixer, EmptyVoiceCannotPlayOrChangeRate) {
    Mixer m(22050);
    EXPECT_FALSE(m.Play(4, false));
    EXPECT_FALSE(m.IsPlaying(4));
    EXPECT_FALSE(m.SetRate(4, 15000));
    // Valid voices run from 0 to kVoices - 1; these two calls try the numbers just outside.
    EXPECT_FALSE(m.Play(-1, false));
    EXPECT_FALSE(m.Play(Mixer::kVoices, false));
    m.SetClip(4, MonoClip({}));  // no frames: treated as no clip
    EXPECT_FALSE(m.HasClip(4));
}

TEST(Mixer, LowerRateTakesLonger) {
    const int frames = 1000;
    Mixer normal(22050), low(22050);
    normal.SetClip(4, MonoClip(Ramp(frames, 0, 1)));
    low.SetClip(4, MonoClip(Ramp(frames, 0, 1)));
    ASSERT_TRUE(low.SetRate(4, 15000));
    normal.Play(4, false);
    low.Play(4, false);
    MixLeft(normal, frames);
    // After the same 1000 output frames the slow voice has covered only about 1000 x 15000 / 22050
    // = 680 clip frames.
    MixLeft(low, frames);
    EXPECT_FALSE(normal.IsPlaying(4));
    EXPECT_TRUE(low.IsPlaying(4));
    // 1000 frames at 15000 Hz last 1000 x 22050 / 15000 = 1470 output frames
    // (one more at most from the fixed-point step).
    MixLeft(low, 469);
    // That makes 1469 output frames, one short of the computed end. The two below bring it to
    // 1471, which allows for the rounding of the step.
    EXPECT_TRUE(low.IsPlaying(4));
    MixLeft(low, 2);
    EXPECT_FALSE(low.IsPlaying(4));
}

TEST(Mixer, ResamplesBetweenFramesAndFollowsTheDeviceRate) {
    Mixer m(22050);
    m.SetClip(5, MonoClip({0, 1000, 2000}));
    ASSERT_TRUE(m.SetRate(5, 11025));  // half speed: midpoints in between
    m.Play(5, false);
    EXPECT_EQ(MixLeft(m, 5), (std::vector<int16_t>{0, 500, 1000, 1500, 2000}));

    // The same clip on a device that runs at twice its rate.
    Mixer fast(44100);
    fast.SetClip(5, MonoClip({0, 1000, 2000}, 22050));
    fast.Play(5, false);
    // The step is the voice's rate over the device's rate. Both 11025 / 22050 and 22050 / 44100
    // give 0.5, so every second output frame is halfway between two clip frames.
    EXPECT_EQ(MixLeft(fast, 4), (std::vector<int16_t>{0, 500, 1000, 1500}));
}

TEST(Mixer, RateOutsideTheBufferRangeIsRefused) {
    Mixer m(22050);
    m.SetClip(5, MonoClip({1, 2}));
    EXPECT_FALSE(m.SetRate(5, 0));
    EXPECT_FALSE(m.SetRate(5, Mixer::kMaxRate + 1));
    // A refused rate must leave the old one in place, here the clip's own.
    EXPECT_EQ(m.Rate(5), 22050u);
    EXPECT_TRUE(m.SetRate(5, 44100));
    EXPECT_EQ(m.Rate(5), 44100u);
}

TEST(Mixer, SumSaturatesInsteadOfWrapping) {
    Mixer m(22050);
    m.SetClip(1, MonoClip({30000, -30000, 1000}));
    m.SetClip(2, MonoClip({30000, -30000, -3000}));
    m.SetClip(15, MonoClip({30000, -30000, 0}));
    m.Play(1, false);
    m.Play(2, false);
    m.Play(15, false);
    // The sums are 90000, -90000 and -2000. Kept in 16 bits, 90000 would wrap to 24464, so the sum
    // needs a wider type and is clamped only at the end.
    EXPECT_EQ(MixLeft(m, 3), (std::vector<int16_t>{32767, -32768, -2000}));
}

// At volume 50 the sum of 60000 becomes 30000; clamping first would give 32767 x 50 / 100 = 16383.
// Fractions are cut towards zero: -7 at 50 is -3.5 and becomes -3, where an arithmetic shift would
// give -4.
TEST(Mixer, VolumeScalesTheSumBeforeItIsSaturated) {
    struct Case {
        int volume;
        std::vector<int16_t> expected;
    };
    // Two voices summing to 60000, -60000, 1200 and -7 before the volume.
    const Case cases[] = {
        {100, {32767, -32768, 1200, -7}},
        {50, {30000, -30000, 600, -3}},  // halved, not saturated first
        {10, {6000, -6000, 120, 0}},
        {0, {0, 0, 0, 0}},
        {150, {32767, -32768, 1200, -7}},  // above 100 is 100
        {-20, {0, 0, 0, 0}},               // below 0 is 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        Mixer m(22050);
        m.SetClip(0, MonoClip({30000, -30000, 1000, -4}));
        m.SetClip(1, MonoClip({30000, -30000, 200, -3}));
        m.Play(0, false);
        m.Play(1, false);
        // The volume is set after both voices have started, so it must act on voices that are
        // already playing.
        m.SetVolume(c.volume);
        EXPECT_EQ(MixLeft(m, 4), c.expected);
    }
}

TEST(Mixer, MutingSilencesWhileTheVoicesMoveOn) {
    // Both mixers get the same calls except for the muting, so the plain one supplies the expected
    // positions and samples.
    Mixer muted(22050), plain(22050);
    for (Mixer* m : {&muted, &plain}) {
        m->SetClip(3, MonoClip(Ramp(50)));
        m->Play(3, true);
        m->SetVolume(80);
    }
    muted.SetMuted(true);
    EXPECT_EQ(MixLeft(muted, 20), std::vector<int16_t>(20, 0));
    MixLeft(plain, 20);
    EXPECT_EQ(muted.Position(3), plain.Position(3));
    muted.SetMuted(false);
    EXPECT_EQ(muted.Volume(), 80) << "unmuting gives the volume back";
    // Both go on at frame 20, whose sample of 2100 comes out as 1680 at volume 80.
    EXPECT_EQ(MixLeft(muted, 10), MixLeft(plain, 10));
}

TEST(Mixer, HeldMixIsSilentAndEveryVoiceGoesOnFromItsPlace) {
    Mixer held(22050), plain(22050);
    for (Mixer* m : {&held, &plain}) {
        m->SetClip(0, MonoClip(Ramp(40)));
        m->SetClip(15, MonoClip(Ramp(30, 7, 3)));
        m->Play(0, false);  // a one-shot
        m->Play(15, true);  // a loop, as the hum
    }
    const std::vector<int16_t> start = MixLeft(held, 25);
    EXPECT_EQ(start, MixLeft(plain, 25));
    held.SetHeld(true);
    // Unlike muting, holding stops the positions. The 500 frames are far more than the 15 left in
    // the one-shot, which would have ended had it moved on.
    EXPECT_EQ(MixLeft(held, 500), std::vector<int16_t>(500, 0));
    EXPECT_TRUE(held.IsPlaying(0)) << "a held one-shot has not ended";
    EXPECT_TRUE(held.IsPlaying(15));
    EXPECT_EQ(held.Position(0), 25u);
    held.SetHeld(false);
    // Sixty frames take the one-shot past its end and the loop through its wrap, so both are
    // compared after the release.
    EXPECT_EQ(MixLeft(held, 60), MixLeft(plain, 60)) << "released, the sound goes on where it stopped";
}
