#include <gtest/gtest.h>

#include <cmath>

#include "file_reader.h"
#include "kit/image.h"
#include "kit/synth.h"
#include "kit/writers.h"

namespace {

ag::Image Pattern(int w, int h) {
    ag::Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.at(x, y) = {float(x) / float(w), float(y) / float(h), float((x + y) % 3) / 2.f};
    return img;
}

TEST(Writers, BmpRoundTripsThroughAnIndependentReader) {
    // Odd widths exercise the row padding; the 1-pixel case pads 3 bytes to 4.
    for (auto [w, h] : {std::pair{5, 3}, std::pair{1, 1}, std::pair{4, 2}, std::pair{7, 6}}) {
        ag::Image img = Pattern(w, h);
        agtest::Picture p = agtest::DecodeBmp(ag::EncodeBmp(img));
        ASSERT_TRUE(p.ok) << p.error << " for " << w << "x" << h;
        ASSERT_EQ(p.w, w);
        ASSERT_EQ(p.h, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* px = p.at(x, y);
                EXPECT_EQ(px[0], ag::ToByte(img.at(x, y).r));
                EXPECT_EQ(px[1], ag::ToByte(img.at(x, y).g));
                EXPECT_EQ(px[2], ag::ToByte(img.at(x, y).b));
            }
    }
}

TEST(Writers, TargaIsUncompressed32BitBottomUpBgra) {
    ag::Image img(3, 2);
    img.at(0, 0) = {1, 0, 0};  // top-left red
    img.at(0, 1) = {0, 0, 1};  // bottom-left blue
    agtest::Bytes b = ag::EncodeTga32(img, 7);
    ASSERT_EQ(b.size(), 18u + 3 * 2 * 4);
    EXPECT_EQ(b[0], 0);  // no identification field
    EXPECT_EQ(b[1], 0);  // no colour map
    EXPECT_EQ(b[2], 2);  // uncompressed true colour
    EXPECT_EQ(agtest::U16(b, 12), 3u);
    EXPECT_EQ(agtest::U16(b, 14), 2u);
    EXPECT_EQ(b[16], 32);
    // First stored pixel is the bottom-left one (blue), as B, G, R, A.
    EXPECT_EQ((std::vector<uint8_t>(b.begin() + 18, b.begin() + 22)), (std::vector<uint8_t>{255, 0, 0, 7}));
    // First pixel of the second stored row is the top-left one (red).
    EXPECT_EQ((std::vector<uint8_t>(b.begin() + 30, b.begin() + 34)), (std::vector<uint8_t>{0, 0, 255, 7}));
}

TEST(Writers, RawRgbStartsWithTheBottomRow) {
    ag::Image img(2, 2);
    img.at(1, 1) = {0, 1, 0};
    agtest::Bytes b = ag::EncodeRawRgb(img);
    ASSERT_EQ(b.size(), 12u);
    EXPECT_EQ((std::vector<uint8_t>(b.begin() + 3, b.begin() + 6)), (std::vector<uint8_t>{0, 255, 0}));
}

TEST(Writers, WaveHasPlainRiffLayoutAndClampedSamples) {
    std::vector<float> s = {0.f, 0.5f, -0.5f, 1.f, -1.f, 2.f, -3.f};
    agtest::Bytes b = ag::EncodeWav(s, 22050);
    ASSERT_EQ(b.size(), 44u + s.size() * 2);
    EXPECT_EQ(agtest::U32(b, 16), 16u);  // fmt chunk of exactly 16 bytes
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    agtest::Wave w = agtest::DecodeWav(b);
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_EQ(w.format, 1u);
    EXPECT_EQ(w.channels, 1u);
    EXPECT_EQ(w.rate, 22050u);
    EXPECT_EQ(w.byteRate, 44100u);
    EXPECT_EQ(w.blockAlign, 2u);
    EXPECT_EQ(w.bits, 16u);
    EXPECT_EQ(w.samples, (std::vector<int16_t>{0, 16384, -16384, 32767, -32767, 32767, -32767}));
}

TEST(Synth, MakeLoopJoinsTheEndToTheStart) {
    // 97.25 Hz ends a quarter cycle off after one second: cut there, the wrap would jump by 1.
    ag::Samples s = ag::Tone(22050, 1.1f, 97.25f);
    ag::MakeLoop(s, 22050, 0.1f);
    ASSERT_EQ(s.size(), 22050u);
    float wrap = std::fabs(s.front() - s.back());
    EXPECT_LT(wrap, 0.05f);
    // A tone of whole periods (105 Hz: 210 samples) meets itself in phase at the join: its level
    // holds there instead of swelling on every turn of the loop.
    ag::Samples whole = ag::Tone(22050, 1.2f, 105.f);
    ag::MakeLoop(whole, 22050, 0.2f);
    EXPECT_LT(ag::Peak(whole), 1.01f);
    EXPECT_GT(ag::Peak(whole), 0.99f);
}

TEST(Noise, PeriodicFieldsWrapAcrossTheEdges) {
    ag::Mask m = ag::FbmField(64, 64, 5, 4, 4, 4);
    float edge = 0, inner = 0;
    for (int y = 0; y < 64; ++y) {
        edge += std::fabs(m.at(63, y) - m.at(0, y));
        inner += std::fabs(m.at(31, y) - m.at(32, y));
    }
    EXPECT_LT(edge, inner * 2.f + 0.5f);
    ag::Mask a = ag::FbmField(64, 64, 5, 4, 4, 4), b = ag::FbmField(64, 64, 6, 4, 4, 4);
    EXPECT_EQ(a.v, m.v);  // same seed, same field
    EXPECT_NE(a.v, b.v);
}

}  // namespace
