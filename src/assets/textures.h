// Texture objects of every picture the game draws, and their loaders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using TextureId = uint32_t;  // a GL texture name, 0 when missing

// The X-macro lists every texture-id variable of the texture table.
#define TT_TEXTURE_IDS(X)                                                                                             \
    X(texBrownhair)                                                                                                   \
    X(texRedsuit) X(texFemSkin) X(texPrince2) X(texLung) X(texLegs) X(texMedalgold) X(texMechpl) X(texManface0) X(    \
        texMolemanA) X(texMoleface) X(texMolemanAface) X(texMolemanB) X(texMolemanBface) X(texMolemanC)               \
        X(texMolemanCface) X(texMolemanD) X(texMolemanDface) X(texMolemanE) X(texMolemanEface) X(texMolemanF) X(      \
            texMolemanFface) X(texMolemanG) X(texMolemanGface) X(texMolemanH) X(texMolemanHface) X(texMolemanI)       \
            X(texMolemanIface) X(texFemfaceA) X(texFemfaceAg) X(texFemfaceB) X(texFemfaceBface) X(texFemfaceC) X(     \
                texFemfaceCface) X(texFemfaceD) X(texFemfaceDface) X(texFemfaceE) X(texFemfaceEface) X(texFemfaceF)   \
                X(texFemfaceFface) X(texFemfaceG) X(texFemfaceGface) X(texFemfaceH) X(texFemfaceHface) X(texFemfaceI) \
                    X(texFemfaceIface) X(texBrick) X(texBrickd) X(texBrickbrwn) X(texBrickbrwndk) X(texLake)          \
                        X(texBack1A) X(texBack1B) X(texBack1C) X(texBack1D) X(texBack2A) X(texBack2B) X(texBack2C)    \
                            X(texBack2D) X(texLightwoods) X(texLightwoodsdark) X(texLightwoodsmed) X(texWoodpole)     \
                                X(texLawnA) X(texStratum01) X(texFloor01) X(texFloor02) X(texStratum02)               \
                                    X(texStratum03) X(texSpectex) X(texShadowinv) X(texShadowinv2) X(texStarpartiY)   \
                                        X(texStarpartiR) X(texRatbrown) X(texRatbrowmpr) X(texEyeball) X(texNose)     \
                                            X(texReddark) X(texRedbright) X(texBluebright) X(texBluedark)             \
                                                X(texYellowbright) X(texYellowdark)                                   \
                                                    X(texGreenbright) X(texGreendark) X(texBlkdark) X(texLightbasel)  \
                                                        X(texLightbaser) X(texSmoke) X(texGreenind) X(texIndicator1)  \
                                                            X(texIndicator2) X(texStart1) X(texStart2) X(texOption)   \
                                                                X(texOptionA) X(texOption2) X(texTitle)               \
                                                                    X(texBattleinfo1) X(texBattleinfo2) X(texBombad)  \
                                                                        X(texDeelecad) X(texFoodad) X(texWormad)      \
                                                                            X(texDollar) X(texJewery)                 \
                                                                                X(texWoodwbevellock) X(texWoodwbevel) \
                                                                                    X(texEmbossBase) X(texEmbossBump) \
                                                                                        X(texEmbossBumpInverted)      \
                                                                                            X(texEmbossCombined)

#define TT_DECLARE_TEXTURE(name) extern TextureId name;
TT_TEXTURE_IDS(TT_DECLARE_TEXTURE)
#undef TT_DECLARE_TEXTURE

// Zeroes every texture-id variable (tests; the GL names are not deleted).
void ResetTextureIds();

// BMP loaders: 1 on success; on failure 0 and the variable keeps its value.
int LoadBitmapTexture(const char* path, TextureId* id);
int LoadMipmappedTexture(const char* path, TextureId* id);
int LoadEnvironmentTexture(const char* path, TextureId* id);
int LoadTiledTexture(const char* path, TextureId* id);
int LoadClampedTexture(const char* path, TextureId* id);

struct KeyColour {
    uint8_t r = 0, g = 0, b = 0;
};
// Raw R,G,B bytes made RGBA: pixels equal to the key become transparent.
// The name is generated even when the file is missing.
int LoadKeyedRawTexture(TextureId* id, const char* path, int width, int height, KeyColour key);
// The CPU half of the keyed reader: width*height RGBA pixels (size checked
// by the caller); bytes the file does not supply stay transparent black.
std::vector<uint8_t> KeyRawPixels(const uint8_t* raw, size_t rawBytes, size_t pixelCount, KeyColour key);
// Largest picture the keyed RAW, Targa and BitmapImage readers accept.
constexpr int64_t kMaxImagePixels = 64LL * 1024 * 1024;
constexpr int32_t kMaxImageSide = 65535;

// Uncompressed true-colour Targa (24 or 32 bits). Binds `id` (0 is allowed:
// the default texture object). 1 on success; on failure the error text is
// kept in TargaError().
int LoadTargaTexture(const char* path, TextureId id, bool buildMipmaps, uint32_t format, uint32_t internalFormat);
const std::string& TargaError();

// Decoded Targa pixels before upload (exposed for tests and the fuzzer).
struct TargaImage {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0;
    int32_t components = 0;
    std::vector<uint8_t> pixels;  // converted to `format`, rows in file order
};
bool DecodeTarga(const uint8_t* bytes, size_t size, uint32_t format, TargaImage& out, std::string& error);

// The game's own BMP reader (used by the emboss set).
class BitmapImage {
public:
    // Reads and converts the file, then scales to powers of two (needs a GL
    // context for that step). false on any failure, leaving the image empty.
    bool Read(const char* path);
    // Parse and convert in memory without the scaling step.
    bool Decode(const uint8_t* bytes, size_t size);
    // Scales to the nearest powers of two no larger than maxSide's power.
    bool ScaleToPowerOfTwo(int maxTextureSize);
    void Clear();

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    const std::vector<uint8_t>& Rgb() const { return rgb_; }

    int32_t headerWidth = 0;
    int32_t headerHeight = 0;
    int32_t bitsPerPixel = 0;
    uint32_t imageSize = 0;
    uint32_t coloursUsed = 0;
    uint32_t stride = 0;
    uint32_t paletteEntries = 0;

private:
    std::vector<uint8_t> fileBits_;
    std::vector<uint8_t> palette_;
    std::vector<uint8_t> rgb_;
    int32_t width_ = 0;
    int32_t height_ = 0;
};

// The power-of-two size a side of n pixels is scaled to.
int32_t PowerOfTwoSize(int32_t n, int32_t maxTextureSize);

int BuildEmbossTextures(TextureId baseId, TextureId bumpId, TextureId invertedId, TextureId combinedId,
                        const char* basePath, const char* bumpPath, bool buildMipmaps);

// The start-up texture table; returns 1.
int LoadGameTextures();
// Optional hook that asks the GL extension string (set by the window code).
using ExtensionQuery = bool (*)(const char* name);
void SetTextureExtensionQuery(ExtensionQuery query);

// Face skin of the options screen's mole-face choice (1..36); other choices
// leave *skin unchanged.
void FaceSkinForChoice(int choice, TextureId* skin);
