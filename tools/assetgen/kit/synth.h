// A small synthesiser: oscillators, noise, envelopes, filters and mixing on float buffers.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace ag {

using Samples = std::vector<float>;
using Curve = std::function<float(float t)>;  // value over time in seconds

enum class Wave { Sine, Triangle, Saw, Square };

size_t SampleCount(int rate, float seconds);
// An oscillator whose frequency follows a curve (phase is integrated, so sweeps stay smooth).
Samples Tone(int rate, float seconds, const Curve& freq, Wave wave = Wave::Sine, float phase = 0.f);
Samples Tone(int rate, float seconds, float freq, Wave wave = Wave::Sine);
Samples WhiteNoise(int rate, float seconds, uint32_t seed);
// Band-limited-ish random crackle: sparse impulses of random height.
Samples Crackle(int rate, float seconds, float perSecond, uint32_t seed);

// Envelopes (multiply in place).
void ApplyCurve(Samples& s, int rate, const Curve& gain);
void ApplyAdsr(Samples& s, int rate, float attack, float decay, float sustain, float release);
void ApplyExpDecay(Samples& s, int rate, float attack, float tau);
void FadeEdges(Samples& s, int rate, float fadeIn, float fadeOut);

// Filters. Cutoff curves are evaluated per sample.
void LowPass(Samples& s, int rate, const Curve& cutoff, float q = 0.707f);
void HighPass(Samples& s, int rate, const Curve& cutoff, float q = 0.707f);
void BandPass(Samples& s, int rate, const Curve& centre, float q);
void LowPass(Samples& s, int rate, float cutoff, float q = 0.707f);
void HighPass(Samples& s, int rate, float cutoff, float q = 0.707f);
void BandPass(Samples& s, int rate, float centre, float q);
void SoftClip(Samples& s, float drive);

// Mixing.
void MixInto(Samples& dst, const Samples& src, size_t offset, float gain = 1.f);
Samples Scaled(Samples s, float gain);
void Normalise(Samples& s, float peak);
float Peak(const Samples& s);
// Turns a buffer into a seamless loop: its last `overlap` seconds are cross-faded into the start,
// and the buffer is shortened by that much.
void MakeLoop(Samples& s, int rate, float overlap);
// Removes leading near-silence so a sound starts at once.
void TrimLead(Samples& s, float threshold);
// Turns a seamless loop round so that it starts where it rises through zero with the smallest
// step: a loop started from silence then begins without a click.
void StartAtZeroCrossing(Samples& s);

// Loudness, in dB relative to full scale (a full-scale square wave is 0 dB, a full-scale sine -3).
// The A-weighted level of the loudest 50 ms: roughly how loud a short sound seems on small
// speakers, which carry little below 200 Hz.
float LoudestALevel(const Samples& s, int rate, float window = 0.05f);
// The RMS level of the whole buffer.
float RmsLevel(const Samples& s);
// The level of the peak sample.
float PeakLevel(const Samples& s);
// The share (0..1) of the buffer's energy between lo and hi Hz.
float BandEnergyShare(const Samples& s, int rate, float lo, float hi);

}  // namespace ag
