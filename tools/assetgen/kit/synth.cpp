#include "kit/synth.h"

#include <algorithm>
#include <cmath>

#include "kit/image.h"  // Rng

namespace ag {

namespace {
constexpr float kTwoPi = 6.28318530718f;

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

void Design(Biquad& f, Kind k, int rate, float fc, float q) {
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
        if (i % 16 == 0) Design(f, k, rate, fc(float(i) / float(rate)), q);
        s[i] = f.Run(s[i]);
    }
}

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
        ph += double(freq(float(i) / float(rate))) / rate;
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
        float tr = total - t;
        if (tr < r) g *= std::max(0.f, tr / r);
        return g;
    });
}

void ApplyExpDecay(Samples& s, int rate, float a, float tau) {
    ApplyCurve(s, rate, [=](float t) { return (a > 0 && t < a) ? t / a : std::exp(-(t - a) / tau); });
}

void FadeEdges(Samples& s, int rate, float in, float out) {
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
    float norm = std::tanh(drive);
    for (float& v : s) v = std::tanh(v * drive) / norm;
}

void MixInto(Samples& dst, const Samples& src, size_t offset, float gain) {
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
    float p = Peak(s);
    if (p > 0)
        for (float& v : s) v *= peak / p;
}

void MakeLoop(Samples& s, int rate, float overlap) {
    size_t n = SampleCount(rate, overlap);
    if (n == 0 || s.size() <= 2 * n) return;
    size_t keep = s.size() - n;
    // Equal-power cross-fade: the tail fades out over the head, so sample keep-1 flows into sample 0.
    for (size_t i = 0; i < n; ++i) {
        float t = (float(i) + 0.5f) / float(n);
        float fin = std::sin(t * kTwoPi / 4), fout = std::cos(t * kTwoPi / 4);
        s[i] = s[i] * fin + s[keep + i] * fout;
    }
    s.resize(keep);
}

void TrimLead(Samples& s, float threshold) {
    size_t i = 0;
    while (i < s.size() && std::fabs(s[i]) < threshold) ++i;
    if (i > 0 && i < s.size()) s.erase(s.begin(), s.begin() + long(i));
}

}  // namespace ag
