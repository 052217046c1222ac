#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "content/content.h"
#include "file_reader.h"
#include "kit/synth.h"
#include "kit/writers.h"

namespace fs = std::filesystem;

namespace {

enum class Kind { Bmp, Tga, KeyedRaw, Wav };

struct Entry {
    const char* path;
    Kind kind;
    int rate = 0;  // wave files only
};

// Every picture, the font and every sound the game opens, under the spelling it opens.
std::vector<Entry> Manifest() {
    std::vector<Entry> list;
    const char* bmps[] = {"Data/brownhair.bmp",      "Data/redsuit.raw",        "Data/femskin.bmp",
                          "Data/prince2.raw",        "Data/lung.bmp",           "Data/legs.bmp",
                          "Data/medalgold.bmp",      "Data/mechpl.raw",         "Data/manface0.bmp",
                          "Data/molemanA.bmp",       "Data/moleface.bmp",       "Data/molemanAface.bmp",
                          "Data/molemanB.bmp",       "Data/molemanBface.bmp",   "Data/molemanC.bmp",
                          "Data/molemanCface.bmp",   "Data/molemanD.bmp",       "Data/molemanDface.bmp",
                          "Data/molemanE.bmp",       "Data/molemanEface.bmp",   "Data/molemanF.bmp",
                          "Data/molemanFface.bmp",   "Data/molemanG.bmp",       "Data/molemanGface.bmp",
                          "Data/molemanH.bmp",       "Data/molemanHface.bmp",   "Data/molemanI.bmp",
                          "Data/molemanIface.bmp",   "Data/femfaceA.bmp",       "Data/femfaceAg.bmp",
                          "Data/femfaceB.bmp",       "Data/femfaceBface.bmp",   "Data/femfaceC.bmp",
                          "Data/femfaceCface.bmp",   "Data/femfaceD.bmp",       "Data/femfaceDface.bmp",
                          "Data/femfaceE.bmp",       "Data/femfaceEface.bmp",   "Data/femfaceF.bmp",
                          "Data/femfaceFface.bmp",   "Data/femfaceG.bmp",       "Data/femfaceGface.bmp",
                          "Data/femfaceH.bmp",       "Data/femfaceHface.bmp",   "Data/femfaceI.bmp",
                          "Data/femfaceIface.bmp",   "Data/brick.bmp",          "Data/brickd.bmp",
                          "Data/brickbrwn.bmp",      "Data/brickbrwndk.bmp",    "Data/lake.bmp",
                          "Data/back1A.bmp",         "Data/back1B.bmp",         "Data/back1C.bmp",
                          "Data/back1D.bmp",         "Data/back2A.bmp",         "Data/back2B.bmp",
                          "Data/back2C.bmp",         "Data/back2D.bmp",         "Data/lightwoods.bmp",
                          "Data/lightwoodsdark.bmp", "Data/lightwoodsmed.bmp",  "Data/woodpole.bmp",
                          "Data/lawnA.bmp",          "Data/stratum01.bmp",      "Data/floor01.bmp",
                          "Data/floor02.bmp",        "Data/stratum02.bmp",      "Data/stratum03.bmp",
                          "Data/spectex.bmp",        "Data/shadowinv.bmp",      "Data/shadowinv2.bmp",
                          "Data/StarpartiY.bmp",     "Data/StarpartiR.bmp",     "Data/ratbrown.bmp",
                          "Data/ratbrowmpr.bmp",     "Data/eyeball.bmp",        "Data/nose.bmp",
                          "Data/reddark.bmp",        "Data/redbright.bmp",      "Data/bluebright.bmp",
                          "Data/bluedark.bmp",       "Data/yellowbright.bmp",   "Data/yellowdark.bmp",
                          "Data/greenbright.bmp",    "Data/greendark.bmp",      "Data/blkdark.bmp",
                          "Data/lightbaser.bmp",     "Data/smoke.bmp",          "Data/greenind.bmp",
                          "Data/indicator1.bmp",     "Data/indicator2.bmp",     "Data/start1.bmp",
                          "Data/start2.bmp",         "Data/option.bmp",         "Data/optionA.bmp",
                          "Data/option2.bmp",        "Data/tttitle.bmp",        "Data/battleinfo1.bmp",
                          "Data/battleinfo2.bmp",    "Data/bombad.bmp",         "Data/deelecad.bmp",
                          "Data/foodad.bmp",         "Data/wormad.bmp",         "Data/dollar.bmp",
                          "Data/jewery.bmp",         "Data/woodwbevellock.bmp", "Data/woodwbevel.bmp",
                          "Data/basetex.bmp",        "Data/bump.bmp",           "Data/Font.bmp"};
    for (const char* p : bmps) list.push_back({p, Kind::Bmp});
    list.push_back({"Data/temnes.tga", Kind::Tga});
    list.push_back({"Data/lightbasel.raw", Kind::KeyedRaw});
    const char* waves[] = {"Data/misshit.wav",  "Data/realhit.wav", "Data/gonghit.wav",  "Data/nicehit1.wav",
                           "Data/Scratch7.wav", "Data/Roar.wav",    "Data/nicehit2.wav", "Data/nicehit3.wav",
                           "Data/shu.wav",      "Data/bought.wav",  "Data/moleelec.wav", "Data/numbsound.wav",
                           "elecloop.wav"};
    for (const char* p : waves) list.push_back({p, Kind::Wav, 22050});
    // The game plays this slot at 44100 samples per second.
    list.push_back({"Data/Scratch8.wav", Kind::Wav, 44100});
    return list;
}

bool PowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// The content the build generated (assetgen run by the build into its
// runtime folder), read where the game reads it.
class Generated : public ::testing::Test {
protected:
    static fs::path Root() {
        const char* env = std::getenv("TT_CONTENT_DIR");
        return env ? fs::path(env) : fs::path(TT_CONTENT_DIR_DEFAULT);
    }
    static std::string Path(const std::string& rel) { return (Root() / rel).string(); }
    static agtest::Picture Bmp(const std::string& rel) { return agtest::DecodeBmp(agtest::ReadAll(Path(rel))); }
};

TEST_F(Generated, EveryManifestFileHasItsFormatAndAPowerOfTwoSize) {
    ASSERT_TRUE(fs::is_directory(Root() / "Data")) << "no generated content in " << Root();
    EXPECT_EQ(Manifest().size(), 113u + 14u);
    for (const Entry& e : Manifest()) {
        SCOPED_TRACE(e.path);
        agtest::Bytes b = agtest::ReadAll(Path(e.path));
        ASSERT_FALSE(b.empty()) << "missing";
        switch (e.kind) {
        case Kind::Bmp: {
            agtest::Picture p = agtest::DecodeBmp(b);
            ASSERT_TRUE(p.ok) << p.error;
            EXPECT_TRUE(PowerOfTwo(p.w) && PowerOfTwo(p.h)) << p.w << "x" << p.h;
            EXPECT_LE(std::max(p.w, p.h), 256);
            break;
        }
        case Kind::Tga:
            ASSERT_GE(b.size(), 18u);
            EXPECT_EQ(b[0], 0);
            EXPECT_EQ(b[1], 0);
            EXPECT_EQ(b[2], 2);
            EXPECT_EQ(b[16], 32);
            EXPECT_TRUE(PowerOfTwo(int(agtest::U16(b, 12))) && PowerOfTwo(int(agtest::U16(b, 14))));
            EXPECT_EQ(b.size(), 18u + agtest::U16(b, 12) * agtest::U16(b, 14) * 4);
            break;
        case Kind::KeyedRaw:
            EXPECT_EQ(b.size(), 256u * 256u * 3u);
            break;
        case Kind::Wav: {
            agtest::Wave w = agtest::DecodeWav(b);
            ASSERT_TRUE(w.ok) << w.error;
            EXPECT_EQ(w.format, 1u);
            EXPECT_EQ(w.bits, 16u);
            EXPECT_EQ(w.channels, 1u);
            EXPECT_EQ(w.rate, uint32_t(e.rate));
            ASSERT_FALSE(w.samples.empty());
            int peak = 0;
            for (int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
            EXPECT_LT(peak, 32767) << "clipped";
            EXPECT_GT(peak, 32767 / 5) << "nearly silent";
            // Starts at once: the first 10 ms already carry signal.
            int early = 0;
            for (size_t i = 0; i < w.rate / 100; ++i) early = std::max(early, std::abs(int(w.samples[i])));
            EXPECT_GT(early, peak / 50);
            break;
        }
        }
    }
    EXPECT_TRUE(fs::exists(Path("mhlp.3dh")));
    EXPECT_TRUE(fs::exists(Path("fhlp.3dh")));
    EXPECT_TRUE(fs::is_directory(Path("data")));
}

// Two runs of the whole generator into scratch folders write the same files
// byte for byte.
TEST(GeneratorRuns, SecondRunWritesIdenticalBytes) {
    const fs::path base = fs::temp_directory_path() / ("assetgen_test_" + std::to_string(::getpid()));
    fs::remove_all(base);
    for (const char* run : {"a", "b"}) {
        ag::Output out((base / run).string());
        ASSERT_TRUE(ag::GenerateAll(out)) << "run " << run;
    }
    size_t files = 0;
    for (const auto& f : fs::recursive_directory_iterator(base / "a")) {
        if (!f.is_regular_file()) continue;
        auto rel = fs::relative(f.path(), base / "a");
        SCOPED_TRACE(rel.string());
        EXPECT_EQ(agtest::ReadAll(f.path().string()), agtest::ReadAll((base / "b" / rel).string()));
        ++files;
    }
    EXPECT_GE(files, Manifest().size() + 2);
    fs::remove_all(base);
}

TEST_F(Generated, EmbossPairHasEqualSizes) {
    agtest::Picture a = Bmp("Data/basetex.bmp"), b = Bmp("Data/bump.bmp");
    ASSERT_TRUE(a.ok && b.ok);
    EXPECT_EQ(a.w, b.w);
    EXPECT_EQ(a.h, b.h);
}

// Across each border of a repeating texture the picture changes no more abruptly than at the
// sharpest boundary inside it (joints between bricks or slabs included).
TEST_F(Generated, TiledTexturesMatchAcrossTheirEdges) {
    for (const char* path :
         {"Data/lawnA.bmp", "Data/stratum01.bmp", "Data/stratum02.bmp", "Data/stratum03.bmp", "Data/floor01.bmp",
          "Data/floor02.bmp", "Data/brick.bmp", "Data/brickd.bmp", "Data/brickbrwn.bmp", "Data/brickbrwndk.bmp",
          "Data/ratbrown.bmp", "Data/ratbrowmpr.bmp"}) {
        SCOPED_TRACE(path);
        agtest::Picture p = Bmp(path);
        ASSERT_TRUE(p.ok);
        auto diff = [&](int x0, int y0, int x1, int y1) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(int(p.at(x0, y0)[c]) - int(p.at(x1, y1)[c]));
            return double(d);
        };
        // Summed difference between column x and the next one (wrapping), likewise for rows.
        auto columnStep = [&](int x) {
            double d = 0;
            for (int y = 0; y < p.h; ++y) d += diff(x, y, (x + 1) % p.w, y);
            return d;
        };
        auto rowStep = [&](int y) {
            double d = 0;
            for (int x = 0; x < p.w; ++x) d += diff(x, y, x, (y + 1) % p.h);
            return d;
        };
        double maxColumn = 0, maxRow = 0;
        for (int x = 0; x + 1 < p.w; ++x) maxColumn = std::max(maxColumn, columnStep(x));
        for (int y = 0; y + 1 < p.h; ++y) maxRow = std::max(maxRow, rowStep(y));
        EXPECT_LE(columnStep(p.w - 1), maxColumn * 1.1);
        EXPECT_LE(rowStep(p.h - 1), maxRow * 1.1);
    }
}

// The looping sounds join end to start without a jump bigger than their ordinary steps.
TEST_F(Generated, LoopingSoundsWrapWithoutAClick) {
    for (const char* path : {"Data/moleelec.wav", "Data/numbsound.wav", "elecloop.wav"}) {
        SCOPED_TRACE(path);
        agtest::Wave w = agtest::DecodeWav(agtest::ReadAll(Path(path)));
        ASSERT_TRUE(w.ok);
        std::vector<int> steps;
        for (size_t i = 1; i < w.samples.size(); ++i) steps.push_back(std::abs(w.samples[i] - w.samples[i - 1]));
        std::sort(steps.begin(), steps.end());
        int typical = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(w.samples.front() - w.samples.back()), typical);
    }
}

// Both glyph sets hold every printable code, each glyph inked only in columns 2-11 (the 10-unit
// advance) and rows 2-13 of its cell: the rest is black, so linear filtering never carries one
// cell's ink into the glyph beside or below it.
TEST_F(Generated, FontGlyphsKeepAnEmptyMarginInTheirCells) {
    agtest::Picture p = Bmp("Data/Font.bmp");
    ASSERT_TRUE(p.ok);
    ASSERT_EQ(p.w, 256);
    ASSERT_EQ(p.h, 256);
    for (int set = 0; set < 2; ++set)
        for (int code = 32; code < 160; ++code) {
            int glyph = code - 32 + set * 128;
            int cx = (glyph % 16) * 16, cy = (glyph / 16) * 16;
            int ink = 0, outside = 0;
            for (int y = cy; y < cy + 16; ++y)
                for (int x = cx; x < cx + 16; ++x) {
                    int v = p.at(x, y)[0];
                    EXPECT_TRUE(p.at(x, y)[1] == v && p.at(x, y)[2] == v) << "font must be grey";
                    const bool inBox = x - cx >= 2 && x - cx < 12 && y - cy >= 2 && y - cy < 14;
                    if (v > 40 && inBox) ++ink;
                    if (v != 0 && !inBox) ++outside;
                }
            SCOPED_TRACE("set " + std::to_string(set) + " code " + std::to_string(code));
            EXPECT_EQ(outside, 0);
            if (code == 32 || code >= 127)
                EXPECT_EQ(ink, 0);
            else
                EXPECT_GT(ink, 0);
        }
}

TEST_F(Generated, KeyedRawHasTransparentBackgroundAndOpaquePlate) {
    agtest::Bytes b = agtest::ReadAll(Path("Data/lightbasel.raw"));
    ASSERT_EQ(b.size(), 196608u);
    auto black = [&](int x, int y) {
        size_t o = (size_t(255 - y) * 256 + x) * 3;  // first row in the file is the bottom one
        return b[o] == 0 && b[o + 1] == 0 && b[o + 2] == 0;
    };
    EXPECT_TRUE(black(0, 0));
    EXPECT_TRUE(black(255, 255));
    EXPECT_FALSE(black(40, 128));   // plate body
    EXPECT_FALSE(black(128, 128));  // lamp socket, dark but not the key
}

struct Sound {
    std::vector<float> samples;
    int rate = 0;
};

class GeneratedSounds : public Generated {
protected:
    static Sound Read(const std::string& rel) {
        Sound s;
        EXPECT_TRUE(ag::DecodeWav(ag::ReadFileBytes(Path(rel)), s.samples, s.rate)) << rel;
        return s;
    }
};

// Loudness as a player hears it, not peak: each sound's A-weighted loudest 50 ms lies in the
// band of its role (hits and stings loudest, loops under them, the hum lowest), no sound clips,
// and a hit is clearly louder than a miss.
TEST_F(GeneratedSounds, EverySoundsLoudnessLiesInItsRolesBand) {
    for (const ag::SoundFile& f : ag::SoundTable()) {
        SCOPED_TRACE(f.path);
        const Sound s = Read(f.path);
        const float level = ag::LoudestALevel(s.samples, s.rate);
        EXPECT_GE(level, f.role.low) << f.role.name;
        EXPECT_LE(level, f.role.high) << f.role.name;
        EXPECT_LE(ag::PeakLevel(s.samples), -0.9f);
    }
    const Sound hit = Read("Data/realhit.wav"), miss = Read("Data/misshit.wav");
    EXPECT_GT(ag::LoudestALevel(hit.samples, hit.rate), ag::LoudestALevel(miss.samples, miss.rate) + 1.5f);
}

// Where small speakers play them: the hit's woody knock between 200 Hz and 3 kHz, the gong's ring
// above 1 kHz after its strike (partials up to 4-6 kHz), the hum's buzz between 100 and 400 Hz.
TEST_F(GeneratedSounds, HitsAndTheHumCarryEnergyWhereSmallSpeakersPlay) {
    const Sound hit = Read("Data/realhit.wav");
    EXPECT_GT(ag::BandEnergyShare(hit.samples, hit.rate, 200.f, 3000.f), 0.3f);
    Sound gong = Read("Data/gonghit.wav");
    gong.samples.erase(gong.samples.begin(), gong.samples.begin() + gong.rate * 6 / 100);
    EXPECT_GT(ag::BandEnergyShare(gong.samples, gong.rate, 1000.f, 11025.f), 0.05f);
    EXPECT_GT(ag::BandEnergyShare(gong.samples, gong.rate, 4000.f, 6000.f), 0.002f);
    const Sound hum = Read("elecloop.wav");
    EXPECT_GT(ag::BandEnergyShare(hum.samples, hum.rate, 100.f, 400.f), 0.3f);
}

// A loop started from silence begins at a zero crossing (no click); the electric mole's loop has
// no pattern that repeats inside it: its two seconds differ in where the sparks burst.
TEST_F(GeneratedSounds, LoopsStartAtZeroAndTheElectricLoopDoesNotRepeatWithin) {
    for (const char* loop : {"Data/moleelec.wav", "Data/numbsound.wav", "elecloop.wav"}) {
        SCOPED_TRACE(loop);
        const Sound s = Read(loop);
        ASSERT_FALSE(s.samples.empty());
        EXPECT_LE(std::fabs(s.samples.front()), 0.02f);
    }
    // The sparks' loudness over time (above 2 kHz, in 100 ms steps) in the first second against
    // the second: the same bursts again (or the first second's quiet parts bursting in the second,
    // as the old loop had it) correlate near 1 (or -1); this loop's measure about 0.
    Sound e = Read("Data/moleelec.wav");
    ag::HighPass(e.samples, e.rate, 2000.f);
    const size_t block = size_t(e.rate) / 10, half = e.samples.size() / 2;
    std::vector<double> first, second;
    for (size_t b = 0; (b + 1) * block <= half; ++b) {
        double p = 0, q = 0;
        for (size_t i = b * block; i < (b + 1) * block; ++i) {
            p += double(e.samples[i]) * e.samples[i];
            q += double(e.samples[half + i]) * e.samples[half + i];
        }
        first.push_back(std::sqrt(p));
        second.push_back(std::sqrt(q));
    }
    const auto mean = [](const std::vector<double>& v) {
        return std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
    };
    const double mp = mean(first), mq = mean(second);
    double cov = 0, vp = 0, vq = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        cov += (first[i] - mp) * (second[i] - mq);
        vp += (first[i] - mp) * (first[i] - mp);
        vq += (second[i] - mq) * (second[i] - mq);
    }
    EXPECT_LT(std::fabs(cov / std::sqrt(vp * vq)), 0.5);
}

// Pictures added onto or multiplied into the scene: the smoke's centre is a dark dust (fifteen puffs
// are added onto the sky), a shadow's centre darkens the ground to 30 % rather than to black.
TEST_F(Generated, EffectPicturesStayWithinTheirCentreLevels) {
    struct Case {
        const char* path;
        int low, high;  // the centre pixel's brightest channel
    };
    for (const Case& c : {Case{"Data/smoke.bmp", 60, 100}, Case{"Data/shadowinv.bmp", 160, 185},
                          Case{"Data/shadowinv2.bmp", 160, 185}}) {
        SCOPED_TRACE(c.path);
        agtest::Picture p = Bmp(c.path);
        ASSERT_TRUE(p.ok);
        const uint8_t* centre = p.at(p.w / 2, p.h / 2);
        const int v = std::max({centre[0], centre[1], centre[2]});
        EXPECT_GE(v, c.low);
        EXPECT_LE(v, c.high);
    }
}

// The red "SOLD OUT" stamp on the worm poster stays on the board, clear of the frame.
TEST_F(Generated, SoldOutStampStaysClearOfThePosterFrame) {
    agtest::Picture p = Bmp("Data/wormad.bmp");
    ASSERT_TRUE(p.ok);
    int left = p.w, right = -1;
    for (int y = 180; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const uint8_t* c = p.at(x, y);
            if (c[0] > 150 && c[1] < 90 && c[2] < 90) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    ASSERT_GE(right, 0) << "no stamp";
    EXPECT_GE(left, 24);
    EXPECT_LE(right, p.w - 25);
}

}  // namespace
