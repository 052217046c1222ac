// Loads the generated game content through the readers when it has been
// built (the folder "game" beside the tests, or TT_CONTENT_DIR).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/animation.h"
#include "assets/font.h"
#include "assets/model.h"
#include "assets/textures.h"
#include "core/log.h"
#include "game/progress.h"
#include "platform/messagebox.h"
#include "support/gl_context.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs the picture, font, model and keyframe readers over a whole generated content folder and
// checks that they load it without a message box or a line of output. ContentDir picks the folder,
// and the fixture skips the test when the font picture is not in it. The test works from inside
// that folder, gathers complaints while the readers run, and compares them once the observer and
// the capture are released.
std::string ContentDir() {
    if (const char* env = std::getenv("TT_CONTENT_DIR")) return env;
    const fs::path beside = fs::current_path() / ".." / ".." / "game";
    return beside.string();
}

class GeneratedContent : public GLSuite {
protected:
    void SetUp() override {
        GLSuite::SetUp();
        dir_ = ContentDir();
        // GTEST_SKIP returns from SetUp and marks the test skipped, so its body does not run on an
        // unbuilt tree.
        if (!fs::exists(fs::path(dir_) / "Data" / "Font.bmp")) {
            GTEST_SKIP() << "no generated content in " << dir_;
        }
    }
    std::string dir_;
};

TEST_F(GeneratedContent, EveryPictureModelAndKeyframeSetLoadsSilently) {
    fixtures::ScopedChdir cd(dir_);
    std::vector<std::string> boxes;
    platform::SetMessageBoxObserver([&](const std::string& text, const std::string&) {
        boxes.push_back(text);
        return BoxResult::Ok;
    });
    testing::internal::CaptureStdout();
    ResetTextureIds();
    LoadGameTextures();
    const bool font = LoadFontTexture();
    std::vector<std::string> missing;
#define TT_CHECK_TEXTURE(name) \
    if (name == 0) missing.push_back(#name);
    // The list macro applies the check to its texture names; #name turns a zero id into readable
    // text for the failure message.
    TT_TEXTURE_IDS(TT_CHECK_TEXTURE)
#undef TT_CHECK_TEXTURE
    BitmapImage base, bump;
    const bool embossRead = base.Read("Data/basetex.bmp") && bump.Read("Data/bump.bmp");

    size_t models = 0;
    // Lower-case "data" is a different folder from "Data" on a case-sensitive file system.
    for (const auto& entry : fs::directory_iterator("data")) {
        if (entry.path().extension() != ".obj") continue;
        Model* m = ReadModel(entry.path().string().c_str());
        EXPECT_GT(m->vertexCount, 0u) << entry.path();
        FreeModel(m);
        ++models;
    }
    LoadMoleFrameSet();
    LoadMolemanASet();
    LoadTulipSet();
    if (GameInfo.womanHelperInstalled) LoadFemMorphSet();
    if (GameInfo.manHelperInstalled) LoadManMorphSet();
    LoadMoleBattleSet();
    const std::string printed = testing::internal::GetCapturedStdout();
    // The observer's lambda holds boxes by reference, so it must be removed before that vector
    // goes out of scope.
    platform::SetMessageBoxObserver(nullptr);

    EXPECT_TRUE(font);
    EXPECT_TRUE(embossRead);
    EXPECT_EQ(missing, std::vector<std::string>{});
    EXPECT_EQ(boxes, std::vector<std::string>{});
    EXPECT_EQ(printed, "");
    // Without a lower bound, an empty folder would pass the loop above unnoticed.
    EXPECT_GE(models, 53u);
    // These two flags guard the helper sets above, so a cleared flag must fail here, not quietly
    // skip a set.
    EXPECT_EQ(GameInfo.womanHelperInstalled, 1);
    EXPECT_EQ(GameInfo.manHelperInstalled, 1);
    for (const AnimationSet* set :
         {&animMoleFrame, &animMolemanA, &animTulip, &animFemMorph, &animManMorph, &animMoleBattle}) {
        EXPECT_GT(set->keyCount, 0);
    }
    FreeMoleFrameSet();
    FreeMolemanASet();
    FreeTulipSet();
    FreeFemMorphSet();
    FreeManMorphSet();
    FreeMoleBattleSet();
    ResetTextureIds();
}

}  // namespace
