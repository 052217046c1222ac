// The wave files: 16-bit mono PCM. Data/Scratch8.wav is recorded at 44100 Hz because the game
// plays that slot at 44100 samples per second; everything else is 22050 Hz.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/content.h"
#include "kit/synth.h"

namespace ag {

namespace {
// The sample counts quoted in the loops further down hold at this rate only: 22050 / 105 Hz gives
// exactly 210 samples a period.
constexpr int kRate = 22050;
constexpr float kPeak = 0.89f;  // about -1 dBFS
constexpr float kPi = 3.14159265f;

// Declared ahead because Level needs it, while its body needs the sound table, which can only
// follow the role constants near the end.
SoundRole RoleOf(const std::string& path);

// Peaks above `peak` are bent down smoothly; everything under 60 % of it is left alone.
void Limit(Samples& s, float peak) {
    // With peak 0.89 the knee is 0.534 and the room above it 0.356. A sample of 1.2 becomes 0.534
    // + 0.356 * tanh(1.87), about 0.87. The curve leaves the knee with slope 1, so there is no
    // corner, and tanh stays within 1, so the result can't pass the peak.
    const float knee = 0.6f * peak, room = peak - knee;
    for (float& v : s) {
        float a = std::fabs(v);
        if (a > knee) v = std::copysign(knee + room * std::tanh((a - knee) / room), v);
    }
}

// Scales the sound to its role's loudness, limiting the peaks to -1 dBFS.
void Level(Samples& s, int rate, const std::string& path) {
    const float target = RoleOf(path).target;
    // Limiting lowers the loudness that the gain has just set, so the sound is measured and
    // corrected again, four times in all. A sound 6 dB under its target gets a gain of about 2.
    // Limit comes last in each pass, so the final gain can't leave peaks above kPeak.
    for (int pass = 0; pass < 4; ++pass) {
        float gain = std::pow(10.f, (target - LoudestALevel(s, rate)) / 20.f);
        for (float& v : s) v *= gain;
        if (Peak(s) > kPeak) Limit(s, kPeak);
    }
}

// The samples come by value, so the changes stay in this copy. Trimming comes before levelling, so
// the loudness is measured on what is written. The rate must be the one the samples were made at,
// since both the measurement and the WAV encoding use it.
void Save(Output& out, const std::string& path, Samples s, int rate = kRate) {
    TrimLead(s, 0.002f);
    Level(s, rate, path);
    out.Save(path, EncodeWav(s, rate));
}

// Loops are not trimmed, so their lengths stay whole periods; they start where they rise through
// zero, as a sound started from silence must.
void SaveLoop(Output& out, const std::string& path, Samples s) {
    StartAtZeroCrossing(s);
    // The gain and the limiter treat each sample alike wherever it stands, and both keep zero at
    // zero, so levelling spoils neither the join nor the start at the crossing.
    Level(s, kRate, path);
    out.Save(path, EncodeWav(s, kRate));
}

// A struck bell / chime partial stack.
Samples Bell(int rate, float seconds, float f0, const std::vector<std::pair<float, float>>& partials, float tau) {
    Samples s(SampleCount(rate, seconds), 0.f);
    int k = 0;
    for (auto [ratio, amp] : partials) {
        Samples p = Tone(rate, seconds, f0 * ratio);
        // Later partials die sooner, so the order of the list matters as well as its numbers. With
        // tau 0.22 the first four get 0.22, 0.138, 0.1 and 0.079 s.
        ApplyExpDecay(p, rate, 0.002f, tau / (1.f + 0.6f * float(k++)));
        MixInto(s, p, 0, amp);
    }
    return s;
}

Samples MissSwish() {
    float len = 0.34f;
    Samples s = WhiteNoise(kRate, len, 11);
    // The band sweeps from 500 Hz up to 3100 Hz at 0.15 s and back to 500 Hz at 0.3 s. The min
    // holds it there for the last 0.04 s, where the sine would otherwise go negative.
    BandPass(
        s, kRate, [](float t) { return 500.f + 2600.f * std::sin(kPi * std::min(t / 0.3f, 1.f)); }, 1.6f);
    ApplyCurve(s, kRate, [](float t) {
        float a = std::min(t / 0.05f, 1.f);
        // The swell peaks at 0.11 s, with a small quick burst ahead of it. The factor a brings
        // both up from zero over 50 ms; without it the sound would start with a jump to about
        // 0.52.
        return a * std::exp(-std::pow((t - 0.11f) / 0.11f, 2.f)) + 0.15f * a * std::exp(-t / 0.05f);
    });
    FadeEdges(s, kRate, 0.002f, 0.03f);
    return s;
}

Samples Thump() {
    float len = 0.4f;
    // The pitch falls from 150 Hz towards 55 Hz and is near 90 Hz after 40 ms.
    Samples body = Tone(kRate, len, [](float t) { return 55.f + 95.f * std::exp(-t / 0.04f); });
    ApplyExpDecay(body, kRate, 0.001f, 0.11f);
    Samples slap = WhiteNoise(kRate, 0.08f, 21);
    LowPass(slap, kRate, 1800.f);
    ApplyExpDecay(slap, kRate, 0.0005f, 0.018f);
    Samples knock = Tone(
        kRate, 0.12f, [](float t) { return 320.f - 120.f * t / 0.12f; }, Wave::Triangle);
    ApplyExpDecay(knock, kRate, 0.0005f, 0.03f);
    // The woody "bonk" of the hammer's head on the mole: a few body modes of a hollow block and a
    // short click, all between 200 Hz and 3 kHz, where small speakers carry the hit.
    Samples bonk(SampleCount(kRate, len), 0.f);
    const std::pair<float, float> modes[] = {{410.f, 1.f}, {690.f, 0.7f}, {1180.f, 0.45f}, {2150.f, 0.25f}};
    int k = 0;
    for (auto [f, a] : modes) {
        // Each mode starts 4 % sharp and settles within a few hundredths of a second: the first
        // goes from 426 Hz to 410 Hz. The decays shorten down the list, from 0.05 s to 0.02 s.
        Samples m = Tone(kRate, 0.2f, [f](float t) { return f * (1.f + 0.04f * std::exp(-t / 0.01f)); });
        ApplyExpDecay(m, kRate, 0.0004f, 0.05f / (1.f + 0.5f * float(k++)));
        MixInto(bonk, m, 0, a);
    }
    Samples click = WhiteNoise(kRate, 0.02f, 22);
    BandPass(click, kRate, 2200.f, 1.2f);
    ApplyExpDecay(click, kRate, 0.0002f, 0.004f);
    MixInto(bonk, click, 0, 0.9f);
    Samples s = Scaled(body, 0.6f);
    MixInto(s, slap, 0, 0.8f);
    MixInto(s, knock, 0, 0.35f);
    MixInto(s, bonk, 0, 1.6f);
    // The four layers' gains add up to 3.35, so they can stack well past full scale here. Because
    // the clipping bends the sum, scaling all the gains together changes the tone and not just the
    // loudness, which Level sets afterwards anyway.
    SoftClip(s, 1.6f);
    FadeEdges(s, kRate, 0.0005f, 0.05f);
    return s;
}

Samples Gong() {
    float len = 1.7f;
    const float f0 = 164.f;
    Samples s(SampleCount(kRate, len), 0.f);
    // The first two partials are 164 Hz and about 165 Hz, so the fundamental itself beats roughly
    // once a second. Decay times run from 0.75 s for the first down to about 0.22 s for the last.
    const std::pair<float, float> partials[] = {{1.0f, 1.0f},   {1.006f, 0.6f}, {1.52f, 0.55f}, {2.03f, 0.45f},
                                                {2.61f, 0.35f}, {3.17f, 0.25f}, {3.9f, 0.18f},  {4.62f, 0.12f}};
    int k = 0;
    for (auto [ratio, amp] : partials) {
        Samples p = Tone(kRate, len, f0 * ratio);
        ApplyExpDecay(p, kRate, 0.003f, 0.75f / (1.f + 0.35f * float(k++)));
        MixInto(s, p, 0, amp);
    }
    // The metal's inharmonic upper partials, up to about 5.4 kHz: each a pair a hair apart, so
    // they beat slowly (0.6 to 2.5 times a second) as the ring dies away.
    const std::array<float, 4> upper[] = {{5.43f, 0.6f, 0.26f, 0.9f},  {7.18f, 1.1f, 0.2f, 0.7f},
                                          {9.61f, 0.8f, 0.16f, 0.55f}, {12.9f, 1.7f, 0.13f, 0.45f},
                                          {17.3f, 1.3f, 0.11f, 0.38f}, {22.4f, 2.5f, 0.1f, 0.32f},
                                          {27.6f, 0.9f, 0.09f, 0.28f}, {33.1f, 1.9f, 0.08f, 0.24f}};
    for (const auto& [ratio, beat, amp, tau] : upper) {
        // The detune is in Hz, not a ratio, so the pair lies exactly `beat` apart at any pitch:
        // the first pair is 890.5 Hz plus and minus 0.3 Hz, which beats 0.6 times a second.
        for (float detune : {-0.5f * beat, 0.5f * beat}) {
            Samples p = Tone(kRate, len, f0 * ratio + detune);
            ApplyExpDecay(p, kRate, 0.002f, tau);
            MixInto(s, p, 0, amp);
        }
    }
    Samples strike = WhiteNoise(kRate, 0.06f, 31);
    BandPass(strike, kRate, 900.f, 0.8f);
    ApplyExpDecay(strike, kRate, 0.0005f, 0.012f);
    MixInto(s, strike, 0, 1.2f);
    // The slowest partial is still ringing when the 1.7 s run out, so a long fade of 0.25 s brings
    // it down instead of cutting it off.
    FadeEdges(s, kRate, 0.001f, 0.25f);
    return s;
}

Samples Sting(const std::vector<float>& notes, float step, float tail, uint32_t seed, float sparkle) {
    float len = step * float(notes.size()) + tail;
    Samples s(SampleCount(kRate, len), 0.f);
    for (size_t i = 0; i < notes.size(); ++i) {
        // Every note rings on to the end of the sound, so later notes are made shorter. With four
        // notes, a step of 0.07 and a tail of 0.35, the sound lasts 0.63 s and the last note
        // starts at 0.21 s with 0.42 s left.
        float dur = len - step * float(i);
        Samples n = Bell(kRate, dur, notes[i], {{1.f, 1.f}, {2.f, 0.35f}, {3.01f, 0.12f}, {4.2f, 0.06f}}, 0.22f);
        Samples sq = Tone(kRate, dur, notes[i], Wave::Square);
        LowPass(sq, kRate, 2400.f);
        ApplyExpDecay(sq, kRate, 0.002f, 0.07f);
        MixInto(n, sq, 0, 0.25f);
        // The last note is mixed louder, 1.1 against 0.8, so the phrase lands on it.
        MixInto(s, n, SampleCount(kRate, step * float(i)), i + 1 == notes.size() ? 1.1f : 0.8f);
    }
    // With a sparkle of zero or less no noise is made and the seed goes unused.
    if (sparkle > 0) {
        Samples sp = WhiteNoise(kRate, len, seed);
        HighPass(sp, kRate, 6000.f);
        // The sparkle fades over about a third of the sound while its strength swings between 0.2
        // and 1 some 14 times a second.
        ApplyCurve(sp, kRate,
                   [len](float t) { return std::exp(-t / (len * 0.35f)) * (0.6f + 0.4f * std::sin(t * 90.f)); });
        MixInto(s, sp, 0, sparkle);
    }
    FadeEdges(s, kRate, 0.001f, 0.08f);
    return s;
}

// Claws on earth: bursts of filtered noise in a quick rhythm.
Samples Scratch(int rate, uint32_t seed, const std::vector<float>& strokes, float centre) {
    // The strokes are start times in seconds. The list must not be empty, and the latest must
    // stand last, since the length is taken from it: a last stroke at 0.34 gives 0.5 s.
    float len = strokes.back() + 0.16f;
    Samples s = WhiteNoise(rate, len, seed);
    // The crackle takes the next seed, so callers should keep their seeds at least two apart to
    // avoid sharing a noise sequence.
    Samples grit = Crackle(rate, len, 1800.f, seed + 1);
    MixInto(s, grit, 0, 1.5f);
    BandPass(
        s, rate, [centre](float t) { return centre * (1.f + 0.25f * std::sin(t * 37.f)); }, 1.1f);
    ApplyCurve(s, rate, [strokes](float t) {
        float g = 0;
        for (float st : strokes) {
            float d = t - st;
            // Each stroke rises in 12 ms and decays over 50 ms. Taking the maximum, not the sum,
            // keeps close strokes from piling up: at 0.21 s, strokes at 0.11 and 0.2 give 0.14 and
            // 0.68, and 0.68 is used.
            if (d >= 0) g = std::max(g, std::min(d / 0.012f, 1.f) * std::exp(-d / 0.05f));
        }
        return g;
    });
    FadeEdges(s, rate, 0.0005f, 0.02f);
    return s;
}

Samples Roar() {
    float len = 1.25f;
    // The voice climbs from 78 Hz to about 118 Hz at 0.48 s and is back by 0.96 s, where the min
    // holds it. A wobble of 4 Hz either way, about five times a second, lies on top.
    auto pitch = [len](float t) {
        float u = t / len;
        return 78.f + 40.f * std::sin(kPi * std::min(u * 1.3f, 1.f)) + 4.f * std::sin(t * 31.f);
    };
    Samples src = Tone(kRate, len, pitch, Wave::Saw);
    Samples breath = WhiteNoise(kRate, len, 41);
    MixInto(src, breath, 0, 0.35f);
    Samples s(src.size(), 0.f);
    const std::pair<float, float> formants[] = {{650.f, 1.f}, {1100.f, 0.6f}, {2500.f, 0.25f}};
    for (auto [fc, g] : formants) {
        // Each formant filters a fresh copy of the source and the results are added. Run one after
        // another, the narrow bands would remove nearly everything. The centres drift upward over
        // the roar, the first from about 553 Hz to 748 Hz.
        Samples f = src;
        BandPass(
            f, kRate, [fc, len](float t) { return fc * (0.85f + 0.3f * t / len); }, 5.f);
        MixInto(s, f, 0, g);
    }
    Samples low = src;
    LowPass(low, kRate, 300.f);
    MixInto(s, low, 0, 0.5f);
    ApplyCurve(s, kRate, [len](float t) {
        float env = std::min(t / 0.06f, 1.f) * std::min((len - t) / 0.45f, 1.f);
        return env * (0.75f + 0.25f * std::sin(t * 2 * kPi * 28.f));  // growl flutter
    });
    // Bringing the peak to a known level first makes the drive of the clipper below mean the same
    // however the layers added up.
    Normalise(s, 1.f);
    SoftClip(s, 2.2f);
    FadeEdges(s, kRate, 0.002f, 0.05f);
    return s;
}

Samples Hiss() {
    float len = 1.5f;
    Samples s = WhiteNoise(kRate, len, 51);
    HighPass(
        s, kRate, [](float t) { return 1500.f + 1500.f * t; }, 0.8f);
    Samples rumble = WhiteNoise(kRate, len, 52);
    LowPass(rumble, kRate, 250.f);
    MixInto(s, rumble, 0, 1.8f);
    ApplyCurve(s, kRate, [len](float t) {
        // This envelope starts at zero and runs down to zero at the end, so this sound needs no
        // FadeEdges.
        return std::min(t / 0.02f, 1.f) * (0.7f + 0.3f * std::sin(t * 9.f)) * std::min((len - t) / 0.35f, 1.f);
    });
    return s;
}

Samples Register() {
    float len = 0.9f;
    Samples s(SampleCount(kRate, len), 0.f);
    Samples clack = WhiteNoise(kRate, 0.05f, 61);
    BandPass(clack, kRate, 2500.f, 1.5f);
    ApplyExpDecay(clack, kRate, 0.0005f, 0.01f);
    MixInto(s, clack, 0, 1.f);
    // The same clack is used twice, 45 ms apart and softer the second time, for a double click.
    MixInto(s, clack, SampleCount(kRate, 0.045f), 0.7f);
    const std::vector<std::pair<float, float>> bell = {{1.f, 1.f}, {2.76f, 0.4f}, {5.4f, 0.2f}, {8.9f, 0.1f}};
    // Each bell is shortened by its own start time, so both end with the sound: 0.84 s from 0.06
    // s, and 0.74 s from 0.16 s.
    MixInto(s, Bell(kRate, len - 0.06f, 1318.5f, bell, 0.35f), SampleCount(kRate, 0.06f), 0.9f);
    MixInto(s, Bell(kRate, len - 0.16f, 1760.f, bell, 0.3f), SampleCount(kRate, 0.16f), 0.8f);
    FadeEdges(s, kRate, 0.0005f, 0.1f);
    return s;
}

// Loops: every periodic part repeats a whole number of times over the loop length.
Samples Electric() {
    // The sound is made longer than the loop by this much, and MakeLoop gets the same figure for
    // joining the ends. The noise layers need it, since unlike the tones they don't repeat.
    const float overlap = 0.1f;
    const float loop = 2.0f;  // 44100 samples: 105 Hz (210 samples) fits exactly
    float len = loop + overlap;
    Samples s = Tone(kRate, len, 105.f, Wave::Square);
    Samples h = Tone(kRate, len, 315.f, Wave::Saw);
    MixInto(s, h, 0, 0.4f);
    LowPass(s, kRate, 1400.f);
    // 3.5 Hz makes 7 whole swings in 2 s, so the tremolo meets itself at the join.
    ApplyCurve(s, kRate, [](float t) { return 0.25f + 0.1f * std::sin(2 * kPi * 3.5f * t); });
    Samples zap = Crackle(kRate, len, 900.f, 71);
    Samples zap2 = Crackle(kRate, len, 140.f, 72);
    MixInto(zap, Scaled(zap2, 3.f), 0);
    HighPass(zap, kRate, 1800.f);
    // Bursts of sparks that come and go, each of its own strength, length and place in the loop,
    // so the ear finds no repeat inside it. Each burst wraps round the loop's length.
    struct Burst {
        float at, width, strength;
    };
    const Burst bursts[] = {{0.22f, 0.09f, 1.f}, {0.71f, 0.05f, 0.55f}, {1.08f, 0.14f, 0.8f}, {1.63f, 0.07f, 0.65f}};
    ApplyCurve(zap, kRate, [bursts, loop](float t) {
        float a = 0.f;
        for (const Burst& b : bursts)
            for (float shift : {-loop, 0.f, loop}) {
                // The shifted copies make the envelope periodic: at 2.05 s the burst at 0.22
                // counts through its copy at 2.22 and gives the same value as at 0.05 s. The
                // overlap therefore matches the start of the loop.
                float d = (t - b.at - shift) / b.width;
                a += b.strength * std::exp(-d * d);
            }
        // The floor of 0.3 keeps a faint crackle going between bursts.
        return 0.3f + 0.9f * std::min(a, 1.2f);
    });
    MixInto(s, zap, 0, 1.f);
    SoftClip(s, 1.5f);
    // Joining comes last, after everything that varies with time. An edge fade here would be heard
    // as a dip at every repeat.
    MakeLoop(s, kRate, overlap);
    return s;
}

Samples Numb() {
    const float overlap = 0.1f;
    const float loop = 2.0f;  // 210 Hz = 105 samples, tremolo 10.5 Hz = 2100 samples
    float len = loop + overlap;
    Samples s = Tone(kRate, len, 210.f, Wave::Saw);
    // 422 Hz lies 2 Hz above the second harmonic of the 210 Hz saw, so the two beat twice a
    // second. It makes 844 whole periods in the 2 s loop.
    Samples b = Tone(kRate, len, 211.f * 2.f, Wave::Saw);  // slow beating, loops at 2 s too
    MixInto(s, b, 0, 0.3f);
    BandPass(s, kRate, 900.f, 1.2f);
    Samples fizz = WhiteNoise(kRate, len, 81);
    BandPass(fizz, kRate, 4000.f, 1.f);
    MixInto(s, fizz, 0, 0.5f);
    ApplyCurve(s, kRate, [](float t) { return 0.55f + 0.45f * std::sin(2 * kPi * 10.5f * t); });
    MakeLoop(s, kRate, overlap);
    return s;
}

Samples Hum() {
    const float overlap = 0.2f;
    const float loop = 4.0f;  // 52.5 Hz = 420 samples
    float len = loop + overlap;
    // Every tone in the hum is a multiple of 52.5 Hz, up to seven times at 367.5 Hz, so the tones
    // together repeat every 420 samples. A new tone must keep to whole periods in 4 s.
    Samples s = Tone(kRate, len, 52.5f);
    for (float& v : s) v *= 0.4f;
    MixInto(s, Tone(kRate, len, 105.f), 0, 0.3f);
    MixInto(s, Tone(kRate, len, 157.5f, Wave::Triangle), 0, 0.18f);
    MixInto(s, Tone(kRate, len, 315.f), 0, 0.05f);
    // The transformer's buzz: harmonics between 100 and 400 Hz, what a laptop's speaker carries.
    const std::pair<float, float> buzz[] = {{210.f, 0.32f}, {262.5f, 0.22f}, {315.f, 0.26f}, {367.5f, 0.14f}};
    for (auto [f, a] : buzz) MixInto(s, Tone(kRate, len, f, Wave::Triangle), 0, a);
    Samples air = WhiteNoise(kRate, len, 91);
    LowPass(air, kRate, 900.f);
    MixInto(s, air, 0, 0.15f);
    // One single swing over the 4 s; a slower one would not close at the join.
    ApplyCurve(s, kRate, [](float t) { return 0.85f + 0.15f * std::sin(2 * kPi * 0.25f * t); });
    MakeLoop(s, kRate, overlap);
    return s;
}
}  // namespace

// The paths here must match those in SoundTable exactly. One that is missing there is still
// written, but at the plain effect loudness.
void MakeSounds(Output& out) {
    Save(out, "Data/misshit.wav", MissSwish());
    Save(out, "Data/realhit.wav", Thump());
    Save(out, "Data/gonghit.wav", Gong());
    // C major, G major and a rising fourth: three cheerful "nice hit" stings.
    Save(out, "Data/nicehit1.wav", Sting({523.25f, 659.26f, 783.99f, 1046.5f}, 0.07f, 0.35f, 101, 0.08f));
    Save(out, "Data/nicehit2.wav", Sting({783.99f, 987.77f, 1174.7f, 1568.f}, 0.06f, 0.4f, 102, 0.12f));
    Save(out, "Data/nicehit3.wav", Sting({659.26f, 880.f, 659.26f, 880.f, 1318.5f}, 0.05f, 0.4f, 103, 0.1f));
    Save(out, "Data/Scratch7.wav", Scratch(kRate, 111, {0.f, 0.11f, 0.2f, 0.34f}, 2200.f));
    // The rate is given twice, once to make the samples and once to level and encode them; if the
    // two differed, the file would play at the wrong speed and pitch.
    Save(out, "Data/Scratch8.wav", Scratch(44100, 121, {0.f, 0.09f, 0.17f, 0.25f, 0.38f}, 3000.f), 44100);
    Save(out, "Data/Roar.wav", Roar());
    Save(out, "Data/shu.wav", Hiss());
    Save(out, "Data/bought.wav", Register());
    SaveLoop(out, "Data/moleelec.wav", Electric());
    SaveLoop(out, "Data/numbsound.wav", Numb());
    SaveLoop(out, "elecloop.wav", Hum());
}

namespace {
// Loudness roles: hits and stings loudest, a miss and the other effects under them, the loops
// under those, the hum that never stops under everything.
constexpr SoundRole kHit{"hit", -10.f, -12.f, -8.f};
// The numbers are the target that Level aims for, then the low and high ends of the band that
// PrintSoundLevels shows, here 2 dB either side. Stings share the figures of hits but keep a name
// of their own in the printed table.
constexpr SoundRole kSting{"sting", -10.f, -12.f, -8.f};
constexpr SoundRole kMiss{"miss", -13.f, -15.f, -11.f};
constexpr SoundRole kEffect{"effect", -13.f, -15.f, -11.f};
constexpr SoundRole kLoop{"loop", -18.f, -20.f, -16.f};
constexpr SoundRole kHum{"hum", -26.f, -28.f, -24.f};
}  // namespace

// One list serves both the levelling and the printed report. It is built on the first call and
// lives until the program ends, so the returned reference stays valid.
const std::vector<SoundFile>& SoundTable() {
    static const std::vector<SoundFile> table = {
        {"Data/realhit.wav", kHit},     {"Data/gonghit.wav", kHit},     {"Data/nicehit1.wav", kSting},
        {"Data/nicehit2.wav", kSting},  {"Data/nicehit3.wav", kSting},  {"Data/misshit.wav", kMiss},
        {"Data/Scratch7.wav", kEffect}, {"Data/Scratch8.wav", kEffect}, {"Data/Roar.wav", kEffect},
        {"Data/shu.wav", kEffect},      {"Data/bought.wav", kEffect},   {"Data/moleelec.wav", kLoop},
        {"Data/numbsound.wav", kLoop},  {"elecloop.wav", kHum},
    };
    return table;
}

namespace {
SoundRole RoleOf(const std::string& path) {
    for (const SoundFile& f : SoundTable())
        if (path == f.path) return f.role;
    return kEffect;
}
}  // namespace

bool PrintSoundLevels(const std::string& folder) {
    std::printf("| File | Role | Band (dB) | A-weighted, loudest 50 ms (dB) | RMS (dB) | Peak (dB) |\n");
    std::printf("|---|---|---|---:|---:|---:|\n");
    bool ok = true;
    for (const SoundFile& f : SoundTable()) {
        Samples s;
        int rate = 0;
        // An unreadable file is reported and skipped, so one run shows every missing file. The
        // result is false only for such failures; a level outside its band is printed but doesn't
        // change it.
        if (!DecodeWav(ReadFileBytes(folder + "/" + f.path), s, rate)) {
            std::fprintf(stderr, "assetgen: cannot read %s/%s\n", folder.c_str(), f.path);
            ok = false;
            continue;
        }
        std::printf("| `%s` | %s | %.0f to %.0f | %.1f | %.1f | %.1f |\n", f.path, f.role.name, f.role.low, f.role.high,
                    LoudestALevel(s, rate), RmsLevel(s), PeakLevel(s));
    }
    return ok;
}

}  // namespace ag
