/*
 * Checks picture decoding, pixel conversion and texture loading against small files whose bytes
 * are built in the test. The first tests need no GL: they pass byte vectors to the decoders and
 * compare the pixels that come out. The TextureGL tests write files to a temporary directory, run
 * the loaders, then read the texture or the drawn frame back from GL. Texture ids, the log and
 * message box observers and the GL state outlive a single test, so tests that change the ids or
 * observers put them back before they end.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "assets/textures.h"
#include "core/content_errors.h"
#include "core/log.h"
#include "game/progress.h"
#include "platform/messagebox.h"
#include "support/gl_context.h"
#include "support/picture_files.h"
#include "support/temp_dir.h"

namespace {

using fixtures::BmpBytes;
using fixtures::TempDir;
using fixtures::TgaBytes;
using Rgb = std::array<uint8_t, 3>;

// Rows are taken as tightly packed, width * 3 bytes each, with R first. Nothing is range checked,
// so the image must be decoded and x and y must lie inside it. The cast makes the offset a size_t
// calculation rather than an int one.
Rgb PixelOf(const BitmapImage& img, int x, int y) {
    const uint8_t* p = img.Rgb().data() + (static_cast<size_t>(y) * img.Width() + x) * 3;
    return {p[0], p[1], p[2]};
}

TEST(BitmapImageDecode, ConvertsEveryDepth) {
    // Palette entries are B, G, R, reserved.
    const std::vector<uint8_t> palette = {30, 20, 10, 0, 60, 50, 40, 0};
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        Rgb first, second;
    };
    // In the 4-bit case 0x10 holds index 1, then index 0. Palette entry 1 is the bytes 60, 50, 40,
    // which read as B, G, R give the colour 40, 50, 60. The zeros that end the pixel data pad each
    // row to a multiple of 4 bytes, as in the 24-bit case, where 6 bytes become 8.
    const std::vector<Case> cases = {
        {"4 bits, high nibble first", BmpBytes(2, 1, 4, palette, {0x10, 0, 0, 0}, 2), Rgb{40, 50, 60}, Rgb{10, 20, 30}},
        {"8 bits", BmpBytes(2, 1, 8, palette, {1, 0, 0, 0}, 2), Rgb{40, 50, 60}, Rgb{10, 20, 30}},
        // 0x7FFF -> 31,31,31 and 0x0421 -> 1,1,1: stored unscaled
        {"16 bits", BmpBytes(2, 1, 16, {}, {0xFF, 0x7F, 0x21, 0x04}), Rgb{31, 31, 31}, Rgb{1, 1, 1}},
        {"24 bits", BmpBytes(2, 1, 24, {}, {1, 2, 3, 4, 5, 6, 0, 0}), Rgb{3, 2, 1}, Rgb{6, 5, 4}},
        {"32 bits", BmpBytes(2, 1, 32, {}, {1, 2, 3, 9, 4, 5, 6, 9}), Rgb{3, 2, 1}, Rgb{6, 5, 4}},
    };
    for (const Case& c : cases) {
        BitmapImage img;
        // Has to be an ASSERT: PixelOf reads through the pixel pointer, which a failed decode
        // leaves with nothing behind it.
        ASSERT_TRUE(img.Decode(c.file.data(), c.file.size())) << c.name;
        EXPECT_EQ(img.Width(), 2) << c.name;
        EXPECT_EQ(PixelOf(img, 0, 0), c.first) << c.name;
        EXPECT_EQ(PixelOf(img, 1, 0), c.second) << c.name;
    }
    // Rows stay in file order and skip their padding.
    const auto two = BmpBytes(1, 2, 24, {}, {1, 2, 3, 0, 4, 5, 6, 0});
    // Each row is 3 bytes of pixel and 1 of padding. A decoder that forgot the padding would start
    // the second pixel at the 0 and give 5, 4, 0 instead of 6, 5, 4.
    BitmapImage img;
    ASSERT_TRUE(img.Decode(two.data(), two.size()));
    EXPECT_EQ(PixelOf(img, 0, 1), (Rgb{6, 5, 4}));
}

TEST(BitmapImageDecode, RejectsMalformedFiles) {
    const std::vector<uint8_t> pal2 = {0, 0, 0, 0, 255, 255, 255, 0};
    // Two rows of 6 bytes, each padded to 8, make the 16 bytes of pixel data. The cases below
    // spoil one thing at a time from this shape.
    auto good = BmpBytes(2, 2, 24, {}, std::vector<uint8_t>(16, 7));
    auto badMagic = good;
    badMagic[0] = 'X';
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    };
    // Several cases sit right at a limit: 15 bytes where 16 are needed, or index 5 with a
    // two-entry palette. The last two guard the size arithmetic: 70000 * 70000 is 4.9 billion and
    // 0x7FFFFFFF * 32 is larger still, so 32-bit products would wrap and could pass for a small
    // picture.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"short header", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
        {"not BM", badMagic},
        {"1 bit is not converted", BmpBytes(8, 1, 1, pal2, {0xFF, 0, 0, 0})},
        {"zero width", BmpBytes(0, 2, 24, {}, {})},
        {"top-down (negative height)", BmpBytes(2, -2, 24, {}, std::vector<uint8_t>(16, 0))},
        {"short pixel data", BmpBytes(2, 2, 24, {}, std::vector<uint8_t>(15, 0))},
        {"image size below the rows", BmpBytes(2, 2, 24, {}, std::vector<uint8_t>(16, 0), 0, 8)},
        {"image size beyond the file", BmpBytes(2, 2, 24, {}, std::vector<uint8_t>(16, 0), 0, 4096)},
        {"palette index outside the palette", BmpBytes(2, 1, 8, pal2, {1, 5, 0, 0}, 2)},
        {"palette larger than 256", BmpBytes(1, 1, 8, {}, {0, 0, 0, 0}, 100000)},
        {"short palette", BmpBytes(1, 1, 8, {1, 2, 3}, {})},
        {"huge size", BmpBytes(70000, 70000, 24, {}, {})},
        {"width times bits overflows", BmpBytes(0x7FFFFFFF, 1, 32, {}, {})},
    };
    for (const Case& c : cases) {
        BitmapImage img;
        EXPECT_FALSE(img.Decode(c.file.data(), c.file.size())) << c.name;
        // A refused file must leave no pixels behind, so a caller can't go on with a
        // half-converted picture.
        EXPECT_TRUE(img.Rgb().empty()) << c.name;
    }
    BitmapImage img;
    EXPECT_FALSE(img.Read("/nonexistent/picture.bmp"));
}

// The nearest power of two wins, and a tie goes down: 200 is closer to 256 than to 128, while 384,
// 96 and 3 lie exactly half-way and become 256, 64 and 2.
TEST(BitmapImageScale, PowerOfTwoSizes) {
    struct Case {
        int n, max, expected;
    };
    const std::vector<Case> cases = {
        {300, 16384, 256}, {200, 16384, 256}, {384, 16384, 256}, {96, 16384, 64},
        {256, 16384, 256}, {1, 16384, 1},     {3, 16384, 2},     {700, 512, 512},
    };
    for (const Case& c : cases) EXPECT_EQ(PowerOfTwoSize(c.n, c.max), c.expected) << c.n;
}

TEST(TargaDecode, ConvertsToTheRequestedFormat) {
    // Two pixels, B G R (A).
    const auto tga24 = TgaBytes(2, 1, 24, {1, 2, 3, 4, 5, 6}, "id");
    const auto tga32 = TgaBytes(2, 1, 32, {1, 2, 3, 200, 4, 5, 6, 100});
    struct Case {
        const char* name;
        // Points at the local vectors above, which must outlive the case list.
        const std::vector<uint8_t>* file;
        GLenum format;
        std::vector<uint8_t> expected;
    };
    const std::vector<Case> cases = {
        {"24-bit as RGBA gets alpha 0", &tga24, GL_RGBA, {3, 2, 1, 0, 6, 5, 4, 0}},
        {"32-bit RGBA", &tga32, GL_RGBA, {3, 2, 1, 200, 6, 5, 4, 100}},
        {"RGB", &tga32, GL_RGB, {3, 2, 1, 6, 5, 4}},
        {"red", &tga32, GL_RED, {3, 6}},
        {"blue", &tga32, GL_BLUE, {1, 4}},
        {"luminance takes alpha", &tga32, GL_LUMINANCE, {200, 100}},
        {"luminance alpha is B then A", &tga32, GL_LUMINANCE_ALPHA, {1, 200, 4, 100}},
    };
    for (const Case& c : cases) {
        TargaImage img;
        std::string error;
        ASSERT_TRUE(DecodeTarga(c.file->data(), c.file->size(), c.format, img, error)) << c.name;
        EXPECT_EQ(img.pixels, c.expected) << c.name;
    }
}

// The error text is compared whole, so each case shows not just that the file is refused but at
// which stage.
TEST(TargaDecode, RejectsMalformedFiles) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        const char* error;
    };
    auto idPastEnd = TgaBytes(1, 1, 24, {});
    // Byte 0 of a Targa header is the length of the identification text. Claiming 200 bytes puts
    // the start of the pixels beyond the end of this tiny file.
    idPastEnd[0] = 200;
    // Targa rows have no padding, so 2 x 2 at 24 bits needs 12 bytes and 11 is one short. The
    // largest header asks for 65535 * 65535 * 4 bytes, about 17 GB, and has no data either; its
    // error shows that the texture size is judged before the missing pixels are noticed.
    const std::vector<Case> cases = {
        {"short header", std::vector<uint8_t>(10, 0), "Bad Targa header"},
        {"16-bit is not converted", TgaBytes(1, 1, 16, {0, 0}), "Bad Targa header"},
        {"zero width", TgaBytes(0, 1, 24, {}), "Bad Targa header"},
        {"identification past the end", idPastEnd, "Couldn't seek past Targa header"},
        {"short pixel data", TgaBytes(2, 2, 24, std::vector<uint8_t>(11, 0)), "Couldn't allocate scratch buffer"},
        {"largest header, no data", TgaBytes(65535, 65535, 32, {}), "Couldn't allocate texture memory"},
    };
    for (const Case& c : cases) {
        TargaImage img;
        std::string error;
        EXPECT_FALSE(DecodeTarga(c.file.data(), c.file.size(), GL_RGBA, img, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

TEST(KeyedRaw, KeyColourBecomesTransparentAndMissingBytesStayBlack) {
    const std::vector<uint8_t> raw = {0, 0, 0, 0, 0, 1, 9, 8, 7, 0, 0};  // 3 whole pixels
    // Four pixels are asked for but 11 bytes hold three and a fraction. The result still has 16
    // bytes: the odd two bytes are dropped and the fourth pixel is 0 with alpha 0. Only an exact
    // match is keyed out, so 0, 0, 1 stays opaque.
    const std::vector<uint8_t> rgba = KeyRawPixels(raw.data(), raw.size(), 4, KeyColour{0, 0, 0});
    EXPECT_EQ(rgba, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 1, 255, 9, 8, 7, 255, 0, 0, 0, 0}));
    const std::vector<uint8_t> keyed = KeyRawPixels(raw.data() + 6, 3, 1, KeyColour{9, 8, 7});
    EXPECT_EQ(keyed[3], 0);
}

// Choices count from 1, two to a skin: 1 and 2 give the first, 35 and 36 the last. Numbers outside
// 1 to 36 must leave the caller's value alone.
TEST(FaceSkin, ChoicesComeInPairs) {
    ResetTextureIds();
    texMolemanA = 101;
    texFemfaceA = 102;
    texFemfaceI = 118;
    texMolemanI = 117;
    struct Case {
        int choice;
        TextureId expected;
    };
    for (const Case& c : std::vector<Case>{
             {1, 101}, {2, 101}, {3, 102}, {4, 102}, {33, 117}, {35, 118}, {36, 118}, {0, 5}, {37, 5}, {-1, 5}}) {
        // Set anew for each case, so an untouched 5 can't be confused with the result of the case
        // before.
        TextureId skin = 5;
        FaceSkinForChoice(c.choice, &skin);
        EXPECT_EQ(skin, c.expected) << c.choice;
    }
    // The ids set above are plain numbers that GL never handed out, so they must not stay in the
    // globals for later tests.
    ResetTextureIds();
}

// ---------------------------------------------------------------- with GL

class TextureGL : public GLSuite {};

// Reads level 0 back from GL and reports its size through w and h. Use GL_RGB or GL_RGBA, since
// the buffer is sized for 3 or 4 bytes a pixel. The texture stays bound afterwards.
std::vector<uint8_t> TextureImage(TextureId id, GLenum format, int& w, int& h) {
    glBindTexture(GL_TEXTURE_2D, id);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    const int comps = format == GL_RGBA ? 4 : 3;
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * comps);
    // With the default alignment of 4, GL would pad a 9-byte row to 12 and write past the end of
    // the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, out.data());
    return out;
}

// Read, unlike Decode, rescales each side on its own, so 300 x 200 turns square. Sides that are
// already powers of two keep their size.
TEST_F(TextureGL, BitmapImageScalesToPowersOfTwo) {
    TempDir dir;
    struct Case {
        int w, h, ew, eh;
    };
    for (const Case& c : std::vector<Case>{{300, 200, 256, 256}, {384, 96, 256, 64}, {64, 32, 64, 32}}) {
        const std::string path = dir.WriteBytes("s.bmp", fixtures::SolidBmp(c.w, c.h, 200, 100, 50));
        BitmapImage img;
        ASSERT_TRUE(img.Read(path.c_str())) << c.w;
        EXPECT_EQ(img.Width(), c.ew) << c.w;
        EXPECT_EQ(img.Height(), c.eh) << c.w;
        EXPECT_EQ(img.Rgb().size(), static_cast<size_t>(c.ew) * c.eh * 3);
        // A solid picture must keep its exact colour through the rescale.
        EXPECT_EQ(PixelOf(img, c.ew / 2, c.eh / 2), (Rgb{200, 100, 50}));
    }
}

TEST_F(TextureGL, BmpUploadsAreBottomUpAndTightlyPacked) {
    TempDir dir;
    // 3 x 2: an odd row length that a 4-byte unpack alignment would skew.
    const std::string path =
        dir.WriteBytes("p.bmp", fixtures::Bmp24(3, 2, [](int x, int y) {
                           // Red tells the column and green the row of the file, so a swapped,
                           // shifted or flipped pixel shows up in the comparison.
                           return Rgb{static_cast<uint8_t>(10 * x + 1), static_cast<uint8_t>(100 + y), 7};
                       }));
    using Loader = int (*)(const char*, TextureId*);
    for (Loader load : {LoadBitmapTexture, LoadTiledTexture, LoadClampedTexture}) {
        // Put back before each loader, so that none passes merely because an earlier one left a
        // tighter alignment set.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        TextureId id = 0;
        ASSERT_EQ(load(path.c_str(), &id), 1);
        ASSERT_NE(id, 0u);
        int w = 0, h = 0;
        const std::vector<uint8_t> img = TextureImage(id, GL_RGB, w, h);
        ASSERT_EQ(w, 3);
        ASSERT_EQ(h, 2);
        // Row 0 of the texture is the picture's bottom row.
        EXPECT_EQ(std::vector<uint8_t>(img.begin(), img.begin() + 9),
                  (std::vector<uint8_t>{1, 100, 7, 11, 100, 7, 21, 100, 7}));
        EXPECT_EQ(std::vector<uint8_t>(img.begin() + 9, img.end()),
                  (std::vector<uint8_t>{1, 101, 7, 11, 101, 7, 21, 101, 7}));
        glDeleteTextures(1, &id);
    }
    // The mipmapping loaders rescale to powers of two; they still upload.
    for (Loader load : {LoadMipmappedTexture, LoadEnvironmentTexture}) {
        TextureId id = 0;
        ASSERT_EQ(load(path.c_str(), &id), 1);
        int w = 0, h = 0;
        const std::vector<uint8_t> img = TextureImage(id, GL_RGB, w, h);
        // This rescale takes 3 up to 4, whereas PowerOfTwoSize takes 3 down to 2.
        EXPECT_EQ(w, 4);
        // Blue is 7 in all of the source pixels, so filtering can't change it, while red and green
        // may blend.
        EXPECT_EQ(img[2], 7);
    }
    // A failed load must not touch the caller's id, whether the file is missing or is there but
    // can't be decoded.
    TextureId kept = 42;
    EXPECT_EQ(LoadBitmapTexture(dir.File("missing.bmp").c_str(), &kept), 0);
    EXPECT_EQ(kept, 42u);
    const std::string junk = dir.Write("junk.bmp", "not a picture");
    EXPECT_EQ(LoadClampedTexture(junk.c_str(), &kept), 0);
    EXPECT_EQ(kept, 42u);
}

// A clamped picture drawn edge to edge keeps its colour in its side columns:
// the backdrop's panels meet there, side by side, and a darkened edge shows
// as a seam.
TEST_F(TextureGL, AClampedPictureKeepsItsColourToItsEdges) {
    TempDir dir;
    const std::string path = dir.WriteBytes("c.bmp", fixtures::SolidBmp(16, 16, 200, 100, 50));
    TextureId id = 0;
    ASSERT_EQ(LoadClampedTexture(path.c_str(), &id), 1);
    // Each of the 16 texels covers 8 screen pixels. Column 0 is sampled at 0.0625 of a texel, well
    // short of the first texel's centre at 0.5, so a linear filter reaches past the edge there.
    // That is where a border colour would mix in.
    glViewport(0, 0, 128, 128);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    // Replace mode takes the texel as it is, so the current colour left by other drawing has no
    // effect.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindTexture(GL_TEXTURE_2D, id);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-1.0f, -1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(1.0f, -1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(1.0f, 1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(-1.0f, 1.0f);
    glEnd();
    glFinish();
    // The two outer columns are the ones at risk; the middle one shows that the picture was drawn
    // at all.
    for (const int x : {0, 64, 127}) {
        uint8_t px[4] = {};
        glReadPixels(x, 64, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        EXPECT_EQ((Rgb{px[0], px[1], px[2]}), (Rgb{200, 100, 50})) << "column " << x;
    }
    glDeleteTextures(1, &id);
}

TEST_F(TextureGL, KeyedRawAndTarga) {
    TempDir dir;
    TextureId id = 0;
    const std::string missing = dir.File("none.raw");
    testing::internal::CaptureStdout();
    EXPECT_EQ(LoadKeyedRawTexture(&id, missing.c_str(), 2, 2, KeyColour{}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Unable to find " + missing + "\n!");
    EXPECT_NE(id, 0u);  // the name exists even without an image

    // A short file: the last pixel stays transparent black.
    const std::string raw = dir.WriteBytes("k.raw", {0, 0, 0, 0, 0, 1, 5, 5, 5});
    // 9 of the 12 bytes are there. The default key matches black, so the first pixel becomes
    // transparent too, but by its colour and not for want of data.
    ASSERT_EQ(LoadKeyedRawTexture(&id, raw.c_str(), 2, 2, KeyColour{}), 1);
    int w = 0, h = 0;
    EXPECT_EQ(TextureImage(id, GL_RGBA, w, h),
              (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 1, 255, 5, 5, 5, 255, 0, 0, 0, 0}));
    EXPECT_EQ(LoadKeyedRawTexture(&id, raw.c_str(), -1, 2, KeyColour{}), 0);

    EXPECT_EQ(LoadTargaTexture(missing.c_str(), 0, false, GL_RGBA, GL_RGBA8), 0);
    EXPECT_EQ(TargaError(), "Could not open texture map " + missing);
    const std::string tga = dir.WriteBytes("t.tga", TgaBytes(1, 1, 24, {1, 2, 3}));
    GLuint name = 0;
    // LoadTargaTexture fills a name that the caller supplies, unlike the loaders that hand back an
    // id.
    glGenTextures(1, &name);
    ASSERT_EQ(LoadTargaTexture(tga.c_str(), name, false, GL_RGBA, GL_RGBA8), 1);
    EXPECT_EQ(TextureImage(name, GL_RGBA, w, h), (std::vector<uint8_t>{3, 2, 1, 0}));
}

TEST_F(TextureGL, EachUnreadablePictureIsLoggedOnceWithItsReason) {
    TempDir dir;
    std::vector<std::string> lines;
    // The observer holds a reference to the local list, so it must be removed before the test
    // returns.
    SetLogObserver([&](const std::string& line) { lines.push_back(line); });
    SetDebugOutputEnabled(false);
    ClearUnreadableContent();
    auto cut = BmpBytes(4, 4, 24, {}, std::vector<uint8_t>(48, 7));
    // The rows need 4 * 12 = 48 bytes and 28 remain, while the headers stay whole, so the failure
    // is a bad picture and not a foreign file.
    cut.resize(cut.size() - 20);  // the pixel rows cut short
    const std::string noBmp = dir.Write("text.bmp", "not a picture at all");
    const std::string shortBmp = dir.WriteBytes("cut.bmp", cut);
    const std::string badTga = dir.WriteBytes("bad.tga", TgaBytes(1, 1, 16, {1, 2}));
    const std::string missing = dir.File("none.bmp");
    struct Case {
        std::string path;
        std::function<int()> load;
        std::string reason;
    };
    TextureId id = 0;
    const std::vector<Case> cases = {
        {noBmp, [&] { return LoadBitmapTexture(noBmp.c_str(), &id); }, "not a BMP picture"},
        {shortBmp, [&] { return LoadMipmappedTexture(shortBmp.c_str(), &id); }, "bad BMP picture ("},
        {missing, [&] { return LoadClampedTexture(missing.c_str(), &id); }, "No such file or directory"},
        {badTga, [&] { return LoadTargaTexture(badTga.c_str(), 0, false, GL_RGBA, GL_RGBA8); }, "Bad Targa header"},
        {noBmp, [&] { return BitmapImage().Read(noBmp.c_str()) ? 1 : 0; }, "not a BMP picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        lines.clear();
        // Files already reported are remembered. The text file appears in two cases, and without
        // this the later one would log nothing.
        ClearUnreadableContent();
        EXPECT_EQ(c.load(), 0);
        EXPECT_EQ(id, 0u) << "the texture stays 0";
        ASSERT_EQ(lines.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: details after the reason may vary.
        EXPECT_EQ(lines[0].rfind("Can't read " + c.path + ": " + c.reason, 0), 0u) << lines[0];
    }
    // The same file failing twice is one line.
    lines.clear();
    LoadBitmapTexture(noBmp.c_str(), &id);
    LoadBitmapTexture(noBmp.c_str(), &id);
    EXPECT_EQ(lines.size(), 1u);
    ClearUnreadableContent();
    SetLogObserver(nullptr);
    SetDebugOutputEnabled(true);
}

TEST_F(TextureGL, TextureTableFollowsTheHelperMarkers) {
    TempDir dir;
    const auto pic = fixtures::SolidBmp(4, 4, 9, 9, 9);
    for (const char* name :
         {"Data/redsuit.raw", "Data/femskin.bmp", "Data/prince2.raw", "Data/lung.bmp", "Data/legs.bmp",
          "Data/brick.bmp", "Data/smoke.bmp", "Data/tttitle.bmp", "Data/basetex.bmp", "Data/lake.bmp"}) {
        dir.WriteBytes(name, pic);
    }
    // At 8 x 4 this differs from the 4 x 4 pictures, which sets off the size warning expected
    // below.
    dir.WriteBytes("Data/bump.bmp", fixtures::SolidBmp(8, 4, 1, 1, 1));
    dir.WriteBytes("Data/temnes.tga", TgaBytes(1, 1, 24, {10, 20, 30}));
    // An empty file is enough: the marker counts by being present.
    dir.Write("mhlp.3dh", "");
    std::vector<std::string> boxes;
    platform::SetMessageBoxObserver([&](const std::string& text, const std::string& caption) {
        boxes.push_back(caption + ": " + text);
        return BoxResult::Cancel;
    });
    ResetTextureIds();
    {
        // The table's paths are relative, so the load must run from inside the temporary
        // directory. The inner scope returns to the old directory before the checks.
        fixtures::ScopedChdir cd(dir.Path());
        // Success is expected even though many pictures are missing and the warning box is
        // answered with Cancel.
        EXPECT_EQ(LoadGameTextures(), 1);
    }
    platform::SetMessageBoxObserver(nullptr);
    EXPECT_EQ(GameInfo.manHelperInstalled, 1);
    EXPECT_EQ(GameInfo.womanHelperInstalled, 0);
    // Both femskin.bmp and redsuit.raw were written above, so a 0 here means the picture was
    // passed over, not that its file was missing.
    EXPECT_EQ(texFemSkin, 0u);
    EXPECT_EQ(texRedsuit, 0u);
    EXPECT_NE(texPrince2, 0u);
    EXPECT_NE(texLung, 0u);
    EXPECT_NE(texLegs, 0u);
    EXPECT_NE(texBrick, 0u);
    EXPECT_NE(texTitle, 0u);
    EXPECT_NE(texLightbasel, 0u);  // named although its file is missing
    EXPECT_EQ(texStart1, 0u);
    // The emboss pair differs in size: the warning comes once.
    EXPECT_EQ(boxes, std::vector<std::string>{"Warning: Both bitmaps must be same size!"});
    EXPECT_NE(texEmbossCombined, 0u);
    // Texture name 0 holds the Targa picture.
    int w = 0, h = 0;
    EXPECT_EQ(TextureImage(0, GL_RGBA, w, h), (std::vector<uint8_t>{30, 20, 10, 0}));
    GLint env = 0;
    // Loading the table also leaves the texture environment in decal mode, which later drawing
    // inherits.
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
    EXPECT_EQ(env, GL_DECAL);
    ResetTextureIds();
}

}  // namespace
