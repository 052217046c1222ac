/*
 * Runs the asset start-up against a folder written per test, then checks what it left in the
 * global models, display lists, texture ids, animations and game records. The ModelTable fixture
 * needs a live GL context and puts recorders in place of the log observer and the outside steps,
 * so that both land in one ordered event list. Tests enter the folder before calling
 * LoadModelTable, because its paths are relative. One pair of tests uses the generated content
 * instead and is skipped when that is absent. The floor box tests at the end need neither files
 * nor GL and call Insert directly.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <unistd.h>
#include <cstdlib>

#include <cmath>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/animation.h"
#include "assets/font.h"
#include "assets/model.h"
#include "assets/modeltable.h"
#include "assets/textures.h"
#include "core/log.h"
#include "game/bases.h"
#include "game/fighter.h"
#include "game/hooks.h"
#include "game/items.h"
#include "game/moles.h"
#include "game/objects.h"
#include "game/progress.h"
#include "support/gl_context.h"
#include "support/keyframes.h"
#include "support/picture_files.h"
#include "support/temp_dir.h"

namespace {

using fixtures::ScopedChdir;
using fixtures::TempDir;
namespace fs = std::filesystem;

// Every static model file the start-up reads, written out here rather than
// taken from the loader so a wrong name there shows up as a reader failure.
const char* const kModelFiles[] = {
    "data/molebasetop.obj",     "data/seller.obj",
    "data/sellerbutton.obj",    "data/sellerbuttonbr.obj",
    "data/dollar.obj",          "data/smallfloor.obj",
    "data/arena.obj",           "data/woodpole.obj",
    "data/statuebase.obj",      "data/molestatue.obj",
    "data/smallfloor01.obj",    "data/smallflooronly.obj",
    "data/hammerandskin01.obj", "data/hammersmall2.obj",
    "data/hammerhead01.obj",    "data/cross.obj",
    "data/handtopush.obj",      "data/bomb.obj",
    "data/bombsp.obj",          "data/treasure.obj",
    "data/molebase01a.obj",     "data/molebase01adetail.obj",
    "data/molebase02.obj",      "data/basestat02.obj",
    "data/basestat03.obj",      "data/1holebase.obj",
    "data/squarebase.obj",      "data/2holebaseA.obj",
    "data/3holebase.obj",       "data/trianglebase3.obj",
    "data/molebase01d.obj",     "data/lampbase.obj",
    "data/lampbaseflat.obj",    "data/ball.obj",
    "data/basesuur2e.obj",      "data/lamp.obj",
    "data/lampg.obj",           "data/lampgbright.obj",
    "data/lampr.obj",           "data/lamprbright.obj",
    "data/ballsmall.obj",       "data/lampy.obj",
    "data/lampybright.obj",     "data/lampb.obj",
    "data/lampbbright.obj",     "data/longrlight.obj",
    "data/longglight.obj",      "data/screen.obj",
    "data/boxblue1.obj",        "data/boxblue2.obj",
    "data/boxblue3.obj",        "data/boxblue4.obj",
    "data/boxblue5.obj",
};

// A model of `groups` groups of one triangle each: "default", then g1, g2, ...
// The rows with textures need exactly as many groups as they list ids.
std::string GroupModel(int groups) {
    std::string s = "v -1 0 -1\nv 1 0 -1\nv 0 1 1\nvn 0 0 1\nvt 0 0\nvt 1 0\nvt 0 1\n";
    s += "f 1/1/1 2/2/1 3/3/1\n";
    // Counting starts at 1 because the face above, read before any "g" line, already made the
    // default group. Six groups are therefore "default" and g1 to g5.
    for (int g = 1; g < groups; ++g) s += "g g" + std::to_string(g) + "\nf 1/1/1 2/2/1 3/3/1\n";
    return s;
}

// A file not listed gets one group. Ids are matched from the newest group back, so a wrong count
// here would shift textures to other groups.
int GroupsOf(const std::string& file) {
    static const std::pair<const char*, int> counts[] = {
        {"data/molebasetop.obj", 2}, {"data/seller.obj", 6},        {"data/dollar.obj", 2},
        {"data/arena.obj", 4},       {"data/statuebase.obj", 2},    {"data/smallfloor01.obj", 4},
        {"data/treasure.obj", 7},    {"data/molebase01a.obj", 6},   {"data/molebase01adetail.obj", 6},
        {"data/molebase02.obj", 3},  {"data/basestat02.obj", 4},    {"data/basestat03.obj", 4},
        {"data/1holebase.obj", 3},   {"data/squarebase.obj", 4},    {"data/2holebaseA.obj", 4},
        {"data/3holebase.obj", 4},   {"data/trianglebase3.obj", 4}, {"data/molebase01d.obj", 4},
    };
    for (const auto& [name, n] : counts) {
        if (file == name) return n;
    }
    return 1;
}

// The defaults describe a complete folder; a test switches off just the piece it wants missing.
// skipModel must equal an entry of kModelFiles exactly, or nothing is left out.
struct RuntimeOptions {
    bool font = true;
    bool womanMarker = true;
    bool manMarker = true;
    const char* skipModel = nullptr;
};

// A runtime folder small enough to write per test: the font, a few
// pictures, every model as a tiny mesh and every keyframe as a tiny key.
void WriteRuntime(const TempDir& dir, const RuntimeOptions& o) {
    if (o.font) dir.WriteBytes("Data/Font.bmp", fixtures::SolidBmp(16, 16, 255, 255, 255));
    for (const char* pic : {"Data/foodad.bmp", "Data/lawnA.bmp", "Data/femskin.bmp", "Data/smoke.bmp"}) {
        dir.WriteBytes(pic, fixtures::SolidBmp(8, 8, 10, 200, 10));
    }
    // The markers are empty files: being there is what counts as the helper being installed.
    if (o.womanMarker) dir.Write("fhlp.3dh", "");
    if (o.manMarker) dir.Write("mhlp.3dh", "");
    for (const char* file : kModelFiles) {
        if (o.skipModel == nullptr || std::string(file) != o.skipModel) dir.Write(file, GroupModel(GroupsOf(file)));
    }
    const std::string key = fixtures::KeyframeText({});
    for (auto table : {MoleFrameFiles, MolemanAFiles, FemMorphFiles, ManMorphFiles, MoleBattleFiles}) {
        for (const std::string& f : table()) dir.Write(f, key);
    }
    for (const std::string& f : TulipFiles()) dir.Write(f, fixtures::KeyframeText({}, "v"));
}

// Matches whole lines, trailing newline included. A caller that passes the position after an
// earlier match can check order as well as presence.
size_t IndexOf(const std::vector<std::string>& lines, const std::string& text, size_t from = 0) {
    for (size_t i = from; i < lines.size(); ++i) {
        if (lines[i] == text) return i;
    }
    return std::string::npos;
}

// A group's texture; a missing group fails the test and reads as ~0.
TextureId GroupTexture(Model* model, const char* group) {
    ModelGroup* g = model ? FindGroup(model, group) : nullptr;
    if (g == nullptr) {
        ADD_FAILURE() << "no group " << group;
        return ~0u;
    }
    return g->texture;
}

// Shared between the recorder hooks and the test body.
std::vector<std::string>* gEvents = nullptr;
void Record(const std::string& what) {
    if (gEvents) gEvents->push_back(what);
}

// Start-up writes to many globals, so the fixture saves the hook tables, installs recorders and
// puts the tables back after each test. The GL context itself is shared by the suite, which makes
// freeing the lists and resetting the ids between tests necessary.
class ModelTable : public GLSuite {
protected:
    void SetUp() override {
        GLSuite::SetUp();
        savedHooks_ = Hooks;
        savedSteps_ = StartupSteps;
        gEvents = &events_;
        SetLogObserver([](const std::string& line) { Record(line); });
        // The steps from other libraries record where they ran.
        StartupSteps.checkPolygonOffset = [] {
            Record("<polygon offset>");
            // The checks pin the moment of the call: the dollar row is already loaded and
            // compiled, the small floor row after it is not.
            EXPECT_NE(mdlDollar, nullptr);
            EXPECT_NE(listDollar, 0u);
            EXPECT_EQ(mdlSmallFloor, nullptr);
        };
        StartupSteps.startHum = [] {
            Record("<hum>");
            EXPECT_NE(mdlBoxBlue5, nullptr);
        };
        StartupSteps.initSparks = [] { Record("<sparks>"); };
        StartupSteps.createSmokePuffs = [] { Record("<smoke>"); };
    }
    void TearDown() override {
        // Freeing runs first, while the recorder and events_ are still valid, since it writes log
        // lines. gEvents must be cleared before events_ is destroyed with the fixture.
        FreeLoadedAssets();
        SetLogObserver(nullptr);
        gEvents = nullptr;
        Hooks = savedHooks_;
        StartupSteps = savedSteps_;
        SetTextureExtensionQuery(nullptr);
        ResetTextureIds();
        ResetGameObjects();
    }

    std::vector<std::string> events_;
    GameHooks savedHooks_;
    LoadTableSteps savedSteps_;
};

TEST_F(ModelTable, StartupRunsInOrderAndPlacesTheObjects) {
    TempDir dir;
    WriteRuntime(dir, {});
    ScopedChdir cd(dir.Path());
    // Entry 0 is a value to keep and entry 4 a win count to be cleared, so the two show both
    // treatments: 123 becomes 00123 and 7 becomes 00000.
    GameInfo.highScores[0] = 123;
    GameInfo.highScores[4] = 7;

    ASSERT_EQ(LoadModelTable(), 1);

    // The log lines and the outside steps, in the loader's order.
    const std::vector<std::string> expected = {
        "OpenGl GL_ARB_multitexture extension ",
        "Loading Textures...\n",
        "Initiating lights parameters\n",
        "Setting render states\n",
        "<polygon offset>",
        "object was to be in floorbox 0 \n",
        "animations laoded: 1\n",
        "animations laoded: 2\n",
        "animations laoded: 3\n",
        "animations laoded: 4\n",
        "animations laoded: 5\n",
        "animations laoded: 6\n",
        "<hum>",
        "<sparks>",
        "<smoke>",
    };
    // Each search starts just after the previous match, so other lines may lie between but a
    // swapped pair fails.
    size_t at = 0;
    for (const std::string& line : expected) {
        const size_t found = IndexOf(events_, line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line;
        at = found + 1;
    }
    // Card identification comes before the textures.
    const auto vendor = std::find_if(events_.begin(), events_.end(),
                                     [](const std::string& l) { return l.rfind("OpenGL Vender: ", 0) == 0; });
    ASSERT_NE(vendor, events_.end());
    EXPECT_LT(vendor - events_.begin(), static_cast<long>(IndexOf(events_, "OpenGl GL_ARB_multitexture extension ")));
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "object was to be in floorbox 0 \n"), 1);

    // High scores: the win counts are cleared before formatting.
    EXPECT_STREQ(highScoreTexts[0].data(), "00123");
    EXPECT_EQ(GameInfo.highScores[4], 0);
    EXPECT_STREQ(highScoreTexts[4].data(), "00000");

    // Row textures go to the groups in creation order ("default" first).
    ASSERT_NE(texFoodad, 0u);
    // The tiny seller has six groups, "default" and g1 to g5, so g2 takes the third id of its row.
    EXPECT_EQ(GroupTexture(mdlSeller, "g2"), texFoodad);
    EXPECT_EQ(GroupTexture(mdlSeller, "g1"), 0u);
    EXPECT_EQ(GroupTexture(mdlMoleBaseTop, "default"), texLawnA);
    EXPECT_EQ(GroupTexture(mdlMoleBaseTop, "g1"), texLawnA);
    EXPECT_EQ(GroupTexture(mdlMoleBase01a, "g5"), texLawnA);
    ASSERT_NE(FindGroup(mdlTreasure, "g3"), nullptr);
    EXPECT_NE(FindGroup(mdlTreasure, "g3")->displayList, 0u);

    // Lists exist for the compiled rows and the extra lists.
    for (uint32_t list : {listMoleBaseTop, listDollar, listMoleStatue, listScreen, listLampGBright, listBackdrop1,
                          listBackdrop2, listGlowQuad, listLampGreen, listLampRed, listLampYellow, listLampBlue}) {
        EXPECT_NE(list, 0u);
        // A non-zero number alone does not show that a list is there, so GL is asked whether it
        // exists.
        EXPECT_TRUE(glIsList(list));
    }
    EXPECT_NE(mdlLampG, nullptr);
    EXPECT_NE(fontListBase, 0u);

    // Objects placed between the rows and the sets.
    EXPECT_FLOAT_EQ(mdlSmallFloor->positionY, -0.4f);
    EXPECT_FLOAT_EQ(BaseFiveHoleInfo1.holeOffsets[0][1], 0.73f);
    EXPECT_FLOAT_EQ(BaseTwoHoleInfo2.speed, 3e-5f);
    EXPECT_FLOAT_EQ(Tulips[4].pos[0], 0.3f);
    EXPECT_FLOAT_EQ(Tulips[0].pos[2], -4.55f);
    EXPECT_FLOAT_EQ(HelperInfo.startPos[0], 1.9f);
    EXPECT_FLOAT_EQ(MoleFighterInfo.startPos[1], -0.45f);
    EXPECT_FLOAT_EQ(ShopInfo.pressSpeed, 0.0001f);
    EXPECT_FLOAT_EQ(MoleInfoEating.startPos[0], -1.7f);
    EXPECT_EQ(LevelInfo.stageType, 1);
    EXPECT_EQ(animMoleBattle.keyCount, kMoleBattleKeys);
    EXPECT_FLOAT_EQ(animTulip.keys[1].step, 0.0002f);

    // The layout hooks now reach the loaded models and lists.
    ASSERT_NE(Hooks.retextureModel, nullptr);
    const uint32_t ids[4] = {11, 12, 13, 14};
    // The square base has four groups, so the four ids go to "default", g1, g2 and g3 in that
    // order. The list must still exist after the model is retextured.
    HookRetexture(LayoutModel::SquareBase, ids, 4, true);
    EXPECT_EQ(GroupTexture(mdlSquareBase, "default"), 11u);
    EXPECT_EQ(GroupTexture(mdlSquareBase, "g3"), 14u);
    EXPECT_TRUE(glIsList(listSquareBase));
    EXPECT_EQ(LayoutTextures.lawnA, texLawnA);
}

TEST_F(ModelTable, TeardownFreesWhatWasLoaded) {
    TempDir dir;
    WriteRuntime(dir, {});
    ScopedChdir cd(dir.Path());
    ASSERT_EQ(LoadModelTable(), 1);
    // Copied because the teardown sets the global to 0, and the old number is needed to ask GL
    // whether the list is gone.
    const uint32_t lamp = listLampBlue;
    events_.clear();

    FreeLoadedAssets();
    // Six sets were loaded, and each one freed logs the count that remains, from 5 down to 0. The
    // whole list is compared, so any further log line fails the test.
    const std::vector<std::string> down = {"animations laoded: 5\n", "animations laoded: 4\n",
                                           "animations laoded: 3\n", "animations laoded: 2\n",
                                           "animations laoded: 1\n", "animations laoded: 0\n"};
    EXPECT_EQ(events_, down);
    EXPECT_EQ(mdlSeller, nullptr);
    EXPECT_EQ(mdlBoxBlue5, nullptr);
    EXPECT_EQ(listLampBlue, 0u);
    EXPECT_FALSE(glIsList(lamp));
    EXPECT_EQ(animMoleFrame.keyCount, 0);
    EXPECT_EQ(animManMorph.keyCount, 0);

    // A second teardown (or one after a failed start-up) finds nothing to free.
    events_.clear();
    FreeLoadedAssets();
    EXPECT_TRUE(events_.empty());
    // The layout hook stays harmless without models.
    const uint32_t ids[4] = {1, 2, 3, 4};
    // The models are null by now, so the hook has nothing to retexture and must not compile a list
    // either.
    HookRetexture(LayoutModel::SmallFloor01, ids, 4, true);
    EXPECT_EQ(listSmallFloor01, 0u);
}

TEST_F(ModelTable, MissingHelperMarkersSkipTheirPicturesAndSets) {
    TempDir dir;
    // Only the woman's marker is missing; her picture and key files are still written. That shows
    // the marker alone decides, not whether the files exist.
    WriteRuntime(dir, {.womanMarker = false});
    ScopedChdir cd(dir.Path());
    ASSERT_EQ(LoadModelTable(), 1);

    EXPECT_EQ(GameInfo.womanHelperInstalled, 0);
    EXPECT_EQ(texFemSkin, 0u) << "Data/femskin.bmp exists but the woman helper is not installed";
    EXPECT_EQ(animFemMorph.keyCount, 0);
    EXPECT_EQ(animManMorph.keyCount, kHelperKeys);
    // Its scenes keep the timing of the installed helper's.
    for (int k = 0; k < kHelperKeys; ++k)
        EXPECT_EQ(animFemMorph.keys[k].step, animManMorph.keys[k].step) << "key " << k;
    EXPECT_EQ(IndexOf(events_, "animations laoded: 5\n") != std::string::npos, true);
    EXPECT_EQ(IndexOf(events_, "animations laoded: 6\n"), std::string::npos);

    // The first start-up must be freed and its lines cleared before the second, or its count of 5
    // would be found by the last check.
    FreeLoadedAssets();
    events_.clear();

    TempDir none;
    WriteRuntime(none, {.womanMarker = false, .manMarker = false});
    ScopedChdir cd2(none.Path());
    ASSERT_EQ(LoadModelTable(), 1);
    EXPECT_EQ(animManMorph.keyCount, 0);
    for (int k = 0; k < kHelperKeys; ++k) EXPECT_GT(animManMorph.keys[k].step, 0.0f) << "key " << k;
    EXPECT_NE(IndexOf(events_, "animations laoded: 4\n"), std::string::npos);
    EXPECT_EQ(IndexOf(events_, "animations laoded: 5\n"), std::string::npos);
}

TEST_F(ModelTable, MissingFontStopsBeforeTheFixedState) {
    TempDir dir;
    WriteRuntime(dir, {.font = false});
    ScopedChdir cd(dir.Path());

    // A missing font is an ordinary failure that returns 0, unlike a missing model, which ends the
    // process.
    EXPECT_EQ(LoadModelTable(), 0);
    // The textures were loaded, nothing after the font was.
    EXPECT_NE(IndexOf(events_, "Loading Textures...\n"), std::string::npos);
    EXPECT_NE(texFoodad, 0u);
    EXPECT_EQ(IndexOf(events_, "Initiating lights parameters\n"), std::string::npos);
    EXPECT_EQ(mdlMoleBaseTop, nullptr);
    EXPECT_EQ(listBackdrop1, 0u);
    EXPECT_EQ(animMoleFrame.keyCount, 0);
    EXPECT_TRUE(std::find(events_.begin(), events_.end(), "<hum>") == events_.end());
}

TEST_F(ModelTable, MissingModelEndsStartupWithTheReadersMessage) {
    // Loading runs in a freshly started process, which creates its own GL context in the fixture;
    // a plain fork would inherit the state of this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    WriteRuntime(dir, {.skipModel = "data/lampg.obj"});
    ScopedChdir cd(dir.Path());
    // No scene draws this model; start-up still needs it.
    EXPECT_EXIT(LoadModelTable(), testing::ExitedWithCode(1),
                "Reading Model failed: can't open data file \"data/lampg.obj\"");
}

// ---- the generated runtime folder of this build ----

std::string GeneratedRuntime() {
    // TT_CONTENT_DIR overrides the default, which is a game folder beside the working directory.
    // Call this before changing folder, as the default depends on the current one.
    if (const char* env = std::getenv("TT_CONTENT_DIR")) return env;
    const fs::path dir = fs::current_path().parent_path() / "game";
    return dir.string();
}

// Why the generated content cannot serve, or empty when it can.
std::string MissingContent(const std::string& root) {
    // A sample is enough: some names are high-numbered frames of a set, such as femmorph146, so
    // generation that stopped halfway is likely to be noticed.
    for (const char* f :
         {"Data/Font.bmp", "data/lampg.obj", "data/screen.obj", "data/boxblue5.obj", "data/moleframe001.3tt",
          "data/molebattle105.3tt", "data/tulipframe01.obj", "data/femmorph146.3tt", "data/manmorph146.3tt"}) {
        if (!fs::exists(fs::path(root) / f)) return root + "/" + f;
    }
    return "";
}

TEST_F(ModelTable, GeneratedContentStartsUp) {
    const std::string root = GeneratedRuntime();
    const std::string missing = MissingContent(root);
    if (!missing.empty()) GTEST_SKIP() << "content not generated in this build: " << missing;
    ScopedChdir cd(root);

    ASSERT_EQ(LoadModelTable(), 1);
    for (const char* line : {"object was to be in floorbox 0 \n", "animations laoded: 6\n", "<polygon offset>",
                             "OpenGl GL_ARB_multitexture extension "}) {
        EXPECT_NE(IndexOf(events_, line), std::string::npos) << line;
    }
    // The driver decides which answer follows, so either is accepted, but it has to be the very
    // next event.
    EXPECT_EQ(IndexOf(events_, "OpenGl GL_ARB_multitexture extension ") + 1,
              IndexOf(events_, "supported\n") == std::string::npos ? IndexOf(events_, "not supported\n")
                                                                   : IndexOf(events_, "supported\n"));
    // Every picture the table names is there, so the tables fill their ids.
    EXPECT_NE(texLawnA, 0u);
    EXPECT_NE(texFont, 0u);
    EXPECT_NE(texLightbasel, 0u);
    EXPECT_GT(mdlMoleBase01a->triangleCount + mdlMoleBase01a->quadCount, 0u);
    EXPECT_GT(mdlSeller->groupCount, 1u);
}

TEST_F(ModelTable, GeneratedContentWithoutOneModelEndsStartup) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string root = GeneratedRuntime();
    const std::string missing = MissingContent(root);
    if (!missing.empty()) GTEST_SKIP() << "content not generated in this build: " << missing;
    TempDir copy;
    // The model is removed from a copy, so the generated folder keeps its file for other tests.
    fs::copy(root, copy.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::remove(fs::path(copy.Path()) / "data/lampg.obj");
    ScopedChdir cd(copy.Path());
    EXPECT_EXIT(LoadModelTable(), testing::ExitedWithCode(1),
                "Reading Model failed: can't open data file \"data/lampg.obj\"");
}

// ---- floor boxes ----

Model BoxModel(float minX, float maxX, float minZ, float maxZ, float px = 0, float pz = 0) {
    Model m;
    // The fields are the minimum corner, the maximum corner, the radius and then the centre. The
    // radius is a fixed 0.5 whatever the extents, which lets a test tell a copied radius from a
    // computed one.
    m.bounds = ModelBox{minX, -1, minZ, maxX, 1, maxZ, 0.5f, (minX + maxX) / 2, 0, (minZ + maxZ) / 2};
    m.positionX = px;
    m.positionZ = pz;
    return m;
}

TEST(FloorBoxes, RegionsAtTheOriginSendEverythingToTheFallback) {
    FloorBoxesRecord boxes;
    std::string logged;
    SetLogObserver([&](const std::string& line) { logged += line; });
    const Model floor = BoxModel(-5, 5, -5, 5, 0, 0);
    // Regions not yet set are single points at the origin, so a floor of 10 by 10 fits in none and
    // falls back to slot 0.
    EXPECT_EQ(boxes.Insert(floor), 0u);
    SetLogObserver(nullptr);
    EXPECT_EQ(logged, "object was to be in floorbox 0 \n");
    for (const FloorBoxSlot& s : boxes.slots) EXPECT_EQ(s.count, 0u);
    // A point-sized object at the origin is contained by the point regions.
    EXPECT_EQ(boxes.Insert(BoxModel(0, 0, 0, 0)), 5u);
}

TEST(FloorBoxes, ObjectsGoToTheFirstContainingTopBoxAndSubBox) {
    FloorBoxesRecord boxes;
    auto region = [&](int slot, float minX, float maxX, float minZ, float maxZ) {
        // Height is left at 0 while the models reach from -1 to 1, so these cases only work if
        // containment looks at x and z alone.
        boxes.slots[slot].region = ModelBox{minX, 0, minZ, maxX, 0, maxZ, 0, 0, 0, 0};
    };
    region(1, -10, 0, -10, 0);
    region(2, 0, 10, -10, 0);
    // Sub-boxes of top box t start at slot 4 * t + 1, so those of box 2 begin at 9.
    region(4 * 2 + 1, 0, 5, -10, -5);  // first sub-box of top box 2
    region(4 * 2 + 2, 5, 10, -10, 0);

    struct Case {
        Model model;
        uint32_t slot;
    };
    // The third case spans -1 to 1 in x and sits at 7, which makes 6 to 8: inside top box 2 and
    // past sub-box 9, which ends at 5. The last one, 1 to 9, crosses the line at 5 and so stays in
    // the top box.
    const Case cases[] = {
        {BoxModel(-3, -1, -3, -1), 1},        // top box 1, no sub-box holds it
        {BoxModel(1, 2, -8, -6), 9},          // top 2, sub-box 9
        {BoxModel(-1, 1, -8, -6, 7, 0), 10},  // moved by its position into sub-box 10
        {BoxModel(-1, 1, -1, 1), 0},          // straddles: fallback
        {BoxModel(1, 9, -9, -1), 2},          // in top box 2 but no sub-box
    };
    for (const Case& c : cases) EXPECT_EQ(boxes.Insert(c.model), c.slot);

    // Top box 2 collected three objects; its union spans them all.
    const FloorBoxSlot& top2 = boxes.slots[2];
    // An object put into a sub-box also counts in its top box: the cases answered with 9, 10 and 2
    // give the three.
    EXPECT_EQ(top2.count, 3u);
    EXPECT_EQ(top2.occupied, 1u);
    EXPECT_FLOAT_EQ(top2.objects.minX, 1);
    EXPECT_FLOAT_EQ(top2.objects.maxX, 9);
    EXPECT_FLOAT_EQ(top2.objects.minZ, -9);
    EXPECT_FLOAT_EQ(top2.objects.maxZ, -1);
    EXPECT_FLOAT_EQ(top2.objects.centreX, 5);
    // The union is 8 wide, 2 high and 8 deep, so the half sizes 4, 1 and 4 give the root of 33,
    // about 5.74.
    EXPECT_FLOAT_EQ(top2.objects.radius, std::sqrt(4.0f * 4 + 1 * 1 + 4 * 4));
    // A slot's first object defines its box exactly (not grown from zero).
    const FloorBoxSlot& sub = boxes.slots[9];
    EXPECT_EQ(sub.count, 1u);
    EXPECT_FLOAT_EQ(sub.objects.minX, 1);
    EXPECT_FLOAT_EQ(sub.objects.maxZ, -6);
    // The single object's own 0.5 is kept; from its half sizes 0.5, 1 and 1 the radius would come
    // out as 1.5.
    EXPECT_FLOAT_EQ(sub.objects.radius, 0.5f);
}

}  // namespace
