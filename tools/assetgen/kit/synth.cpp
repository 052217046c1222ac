/*
 * Generates and shapes mono sound held as float buffers, with times given in seconds and turned
 * into sample indices through the rate. A buffer typically starts in one of the generators, is
 * then changed in place by envelopes, filters, clipping and mixing, and may finally be closed into
 * a loop or have its level measured. Generators and filters keep their running state local to a
 * call, so nothing carries over between buffers. The level functions leave their input untouched
 * and share one decibel conversion with a floor of -200.
 */
#include "kit/synth.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "kit/image.h"  // Rng

namespace ag {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Second-order recursive filter in direct form: x1, x2 hold the last two inputs and y1, y2 the
// last two outputs. The defaults pass the signal through unchanged.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    float Run(float x) {
        float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

enum class Kind { Low, High, Band };

// Sets just the coefficients and leaves the x and y history alone, so a running filter can be
// retuned without a jump to silence. Everything is divided by a0, which is why Run has no a0 term.
void Design(Biquad& f, Kind k, int rate, float fc, float q) {
    // Keeps the cutoff above zero and below half the sample rate, where the formulas degenerate.
    // At 44100 Hz the upper limit is 19845 Hz.
    fc = std::clamp(fc, 10.f, float(rate) * 0.45f);
    float w = kTwoPi * fc / float(rate);
    float cs = std::cos(w), alpha = std::sin(w) / (2 * q);
    float a0 = 1 + alpha;
    switch (k) {
    case Kind::Low:
        f.b0 = (1 - cs) / 2 / a0;
        f.b1 = (1 - cs) / a0;
        f.b2 = f.b0;
        break;
    case Kind::High:
        f.b0 = (1 + cs) / 2 / a0;
        f.b1 = -(1 + cs) / a0;
        f.b2 = f.b0;
        break;
    case Kind::Band:
        f.b0 = alpha / a0;
        f.b1 = 0;
        f.b2 = -alpha / a0;
        break;
    }
    f.a1 = -2 * cs / a0;
    f.a2 = (1 - alpha) / a0;
}

void Filter(Samples& s, int rate, Kind k, const Curve& fc, float q) {
    Biquad f;
    for (size_t i = 0; i < s.size(); ++i) {
        // The cutoff curve is read once per 16 samples to save the trigonometry in Design. Index 0
        // meets the condition too, so the coefficients are set before the first Run.
        if (i % 16 == 0) Design(f, k, rate, fc(float(i) / float(rate)), q);
        s[i] = f.Run(s[i]);
    }
}

// One period for ph in [0, 1), with output in -1..1. The triangle starts at its lowest point: ph 0
// gives -1, 0.25 gives 0, 0.5 gives 1 and 0.75 gives 0 again.
float Shape(Wave w, float ph) {
    switch (w) {
    case Wave::Sine:
        return std::sin(kTwoPi * ph);
    case Wave::Triangle:
        return ph < 0.5f ? 4 * ph - 1 : 3 - 4 * ph;
    case Wave::Saw:
        return 2 * ph - 1;
    case Wave::Square:
        return ph < 0.5f ? 1.f : -1.f;
    }
    return 0;
}
}  // namespace

size_t SampleCount(int rate, float seconds) { return size_t(std::lround(double(rate) * seconds)); }

Samples Tone(int rate, float seconds, const Curve& freq, Wave wave, float phase) {
    Samples s(SampleCount(rate, seconds));
    double ph = phase;
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] = Shape(wave, float(ph));
        // Adds the fraction of a cycle covered by one sample: 441 Hz at rate 44100 adds 0.01.
        // Summing steps, rather than multiplying frequency by time, keeps the wave continuous when
        // the curve moves.
        ph += double(freq(float(i) / float(rate))) / rate;
        // Wrapping to [0, 1) keeps Shape within its range and stops precision fading in long
        // tones. Using floor also handles a negative frequency.
        ph -= std::floor(ph);
    }
    return s;
}

Samples Tone(int rate, float seconds, float freq, Wave wave) {
    return Tone(
        rate, seconds, [freq](float) { return freq; }, wave);
}

Samples WhiteNoise(int rate, float seconds, uint32_t seed) {
    Rng rng(seed);
    Samples s(SampleCount(rate, seconds));
    for (float& v : s) v = rng.Range(-1.f, 1.f);
    return s;
}

Samples Crackle(int rate, float seconds, float perSecond, uint32_t seed) {
    Rng rng(seed);
    Samples s(SampleCount(rate, seconds));
    // Chance that a given sample holds an impulse, so perSecond is an average and not an exact
    // count: 20 per second at 44100 Hz gives about 0.00045.
    float p = perSecond / float(rate);
    for (float& v : s)
        if (rng.Uniform() < p) v = rng.Range(-1.f, 1.f) * (0.3f + 0.7f * rng.Uniform());
    return s;
}

void ApplyCurve(Samples& s, int rate, const Curve& gain) {
    for (size_t i = 0; i < s.size(); ++i) s[i] *= gain(float(i) / float(rate));
}

void ApplyAdsr(Samples& s, int rate, float a, float d, float sus, float r) {
    float total = float(s.size()) / float(rate);
    ApplyCurve(s, rate, [=](float t) {
        float g;
        if (t < a)
            g = t / a;
        else if (t < a + d)
            g = 1 - (1 - sus) * (t - a) / d;
        else
            g = sus;
        // The release is laid over whatever stage is running, measured back from the end of the
        // buffer, so it doesn't lengthen the sound. With 1 s in total, sustain 0.5 and release
        // 0.4, the gain at 0.8 s is 0.5 * 0.2 / 0.4 = 0.25.
        float tr = total - t;
        if (tr < r) g *= std::max(0.f, tr / r);
        return g;
    });
}

void ApplyExpDecay(Samples& s, int rate, float a, float tau) {
    // Linear rise to 1 over a seconds, then a fall to about 37% for each further tau. The a > 0
    // test skips the rise, and its division, when there is no attack.
    ApplyCurve(s, rate, [=](float t) { return (a > 0 && t < a) ? t / a : std::exp(-(t - a) / tau); });
}

void FadeEdges(Samples& s, int rate, float in, float out) {
    // A fade of zero samples skips its loop, so the division by ni or no never sees zero.
    // Otherwise the very first or very last sample becomes exactly 0.
    size_t ni = SampleCount(rate, in), no = SampleCount(rate, out);
    for (size_t i = 0; i < ni && i < s.size(); ++i) s[i] *= float(i) / float(ni);
    for (size_t i = 0; i < no && i < s.size(); ++i) s[s.size() - 1 - i] *= float(i) / float(no);
}

void LowPass(Samples& s, int rate, const Curve& fc, float q) { Filter(s, rate, Kind::Low, fc, q); }
void HighPass(Samples& s, int rate, const Curve& fc, float q) { Filter(s, rate, Kind::High, fc, q); }
void BandPass(Samples& s, int rate, const Curve& fc, float q) { Filter(s, rate, Kind::Band, fc, q); }
void LowPass(Samples& s, int rate, float fc, float q) {
    LowPass(
        s, rate, [fc](float) { return fc; }, q);
}
void HighPass(Samples& s, int rate, float fc, float q) {
    HighPass(
        s, rate, [fc](float) { return fc; }, q);
}
void BandPass(Samples& s, int rate, float fc, float q) {
    BandPass(
        s, rate, [fc](float) { return fc; }, q);
}

void SoftClip(Samples& s, float drive) {
    // Dividing by tanh(drive) maps an input of 1 back to 1, so drive changes the curvature and not
    // the full-scale level. Drive must not be zero.
    float norm = std::tanh(drive);
    for (float& v : s) v = std::tanh(v * drive) / norm;
}

void MixInto(Samples& dst, const Samples& src, size_t offset, float gain) {
    // Grows dst with silence when src runs past its end: 100 samples at offset 50 need at least
    // 150. A longer dst keeps its length.
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.f);
    for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

Samples Scaled(Samples s, float gain) {
    for (float& v : s) v *= gain;
    return s;
}

float Peak(const Samples& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

void Normalise(Samples& s, float peak) {
    // Measured once before scaling starts; a silent buffer has peak 0 and is left as it is.
    float p = Peak(s);
    if (p > 0)
        for (float& v : s) v *= peak / p;
}

void MakeLoop(Samples& s, int rate, float overlap) {
    size_t n = SampleCount(rate, overlap);
    // The buffer must be longer than two overlaps, otherwise it stays unchanged and uncrossed.
    if (n == 0 || s.size() <= 2 * n) return;
    size_t keep = s.size() - n;
    // Equal-gain cross-fade: the tail fades out over the head, so sample keep-1 flows into sample 0.
    // The loops are whole periods of their tones, so head and tail are in phase and add up: an
    // equal-power fade would swell them by 3 dB at the join on every turn of the loop.
    for (size_t i = 0; i < n; ++i) {
        // The half-sample offset makes the weights symmetric: with n = 100 they run from 0.005 to
        // 0.995, never quite 0 or 1.
        float t = (float(i) + 0.5f) / float(n);
        s[i] = s[i] * t + s[keep + i] * (1.f - t);
    }
    s.resize(keep);
}

void TrimLead(Samples& s, float threshold) {
    size_t i = 0;
    while (i < s.size() && std::fabs(s[i]) < threshold) ++i;
    // A buffer that stays below the threshold throughout is kept whole instead of being emptied.
    if (i > 0 && i < s.size()) s.erase(s.begin(), s.begin() + long(i));
}

void StartAtZeroCrossing(Samples& s) {
    if (s.size() < 2) return;
    size_t best = 0;
    float bestScore = 1e9f;
    for (size_t i = 0; i < s.size(); ++i) {
        // Neighbours are taken around the end, since the buffer is a loop. Adding size before
        // subtracting 1 avoids unsigned wrap-around at i = 0.
        float prev = s[(i + s.size() - 1) % s.size()];
        if (!(prev <= 0.f && s[i] >= 0.f)) continue;
        float next = s[(i + 1) % s.size()];
        // Small values on both sides of the crossing count most, and a gentle slope after it
        // breaks near ties. With no rising crossing best stays 0 and the rotation changes nothing.
        float score = std::fabs(s[i]) + std::fabs(prev) + 0.25f * std::fabs(next - s[i]);
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    std::rotate(s.begin(), s.begin() + long(best), s.end());
}

namespace {
// In-place radix-2 FFT (size a power of two); inverse without the 1/n.
void Fft(std::vector<std::complex<double>>& a, bool inverse) {
    const size_t n = a.size();
    // Reorders the input by bit-reversed index, with j counting up from its top bit: for n = 8, i
    // = 1, 2, 3 pairs with j = 4, 2, 6. The i < j test swaps each pair once; a second swap would
    // undo it.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        double ang = 2 * 3.14159265358979323846 / double(len) * (inverse ? 1 : -1);
        std::complex<double> wl(std::cos(ang), std::sin(ang));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (size_t k = 0; k < len / 2; ++k) {
                std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= wl;
            }
        }
    }
}

// The A-weighting curve's gain (1 at 1 kHz).
double AWeight(double f) {
    const double f2 = f * f;
    const double c1 = 20.6 * 20.6, c2 = 107.7 * 107.7, c3 = 737.9 * 737.9, c4 = 12194.0 * 12194.0;
    const double r = c4 * f2 * f2 / ((f2 + c1) * std::sqrt((f2 + c2) * (f2 + c3)) * (f2 + c4));
    return r * 1.2589254;  // +2.00 dB
}

// Takes power, not amplitude. The limit of 1e-20 is exactly -200 dB, so silence joins the scale
// without a step and log10 never sees 0.
float ToDb(double power) { return power > 1e-20 ? float(10.0 * std::log10(power)) : -200.f; }
}  // namespace

float LoudestALevel(const Samples& s, int rate, float window) {
    if (s.empty()) return -200.f;
    size_t n = 1;
    while (n < s.size()) n <<= 1;
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < s.size(); ++i) a[i] = s[i];
    Fft(a, false);
    for (size_t k = 0; k < n; ++k) {
        // The upper half of the spectrum mirrors the lower: with n = 8, bin 6 stands for frequency
        // 2. Weighting both alike keeps the inverse transform real.
        size_t m = k <= n / 2 ? k : n - k;
        a[k] *= AWeight(double(m) * double(rate) / double(n));
    }
    Fft(a, true);
    std::vector<double> power(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        double v = a[i].real() / double(n);
        power[i] = v * v;
    }
    // The loudest window (a short sound shorter than it counts over its own length).
    size_t w = std::min(s.size(), std::max<size_t>(1, SampleCount(rate, window)));
    double sum = 0, best = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        sum += power[i];
        // Running sum over the last w samples: the one that leaves is subtracted, and best is
        // updated once a full window has been gathered.
        if (i >= w) sum -= power[i - w];
        if (i + 1 >= w) best = std::max(best, sum);
    }
    return ToDb(best / double(w));
}

float BandEnergyShare(const Samples& s, int rate, float lo, float hi) {
    if (s.empty()) return 0.f;
    size_t n = 1;
    while (n < s.size()) n <<= 1;
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < s.size(); ++i) a[i] = s[i];
    Fft(a, false);
    double in = 0, all = 0;
    // Leaves out bin 0, so a constant offset doesn't count as energy, and stops below half the
    // rate. The band includes lo but not hi, so adjacent bands don't count a bin twice.
    for (size_t k = 1; k < n / 2; ++k) {
        double e = std::norm(a[k]), f = double(k) * double(rate) / double(n);
        all += e;
        if (f >= lo && f < hi) in += e;
    }
    return all > 0 ? float(in / all) : 0.f;
}

float RmsLevel(const Samples& s) {
    if (s.empty()) return -200.f;
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return ToDb(sum / double(s.size()));
}

float PeakLevel(const Samples& s) {
    double p = Peak(s);
    // Squared because ToDb expects power: a peak of 0.5 gives 0.25, about -6 dB.
    return ToDb(p * p);
}

}  // namespace ag
