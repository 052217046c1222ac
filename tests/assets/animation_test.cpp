/*
 * Loads small keyframe files into animation sets and checks what the loader derives from them:
 * textures per group, movement flags between neighbouring keys, step values, the running count of
 * loaded sets and the lines logged for it. One fixture collects log lines in memory for the cases
 * that succeed. The other runs loads that must end the program in a child process and judges them
 * by exit code, error output and the log file. Key 0 sets the shape that later keys must fit.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/animation.h"
#include "core/content_errors.h"
#include "core/log.h"
#include "support/keyframes.h"
#include "support/temp_dir.h"

namespace {

using fixtures::KeyframeText;
using fixtures::KeyShape;
using fixtures::TempDir;

// FindGroup takes a non-const Model, so the const is cast away for the lookup and put back on the
// result.
const ModelGroup* Group(const Model* m, const char* name) { return FindGroup(const_cast<Model*>(m), name); }

class AnimationSetTest : public testing::Test {
protected:
    // The observer captures this fixture, so it has to be cleared in TearDown before log_ is
    // destroyed.
    void SetUp() override {
        SetLogObserver([this](const std::string& line) { log_.push_back(line); });
        SetDebugOutputEnabled(false);
    }
    void TearDown() override { SetLogObserver(nullptr); }

    std::vector<std::string> log_;
    TempDir dir_;
};

TEST_F(AnimationSetTest, LoadsKeysFlagsMovementAndFreesInReverse) {
    // The first number shifts group a, the second shifts group b, and the third sets a normal that
    // only b uses.
    const std::string k0 = dir_.Write("k0.3tt", KeyframeText({0, 0, 1}));
    const std::string k1 = dir_.Write("k1.3tt", KeyframeText({0.5f, 0, 1}));     // "a" moves
    const std::string k2 = dir_.Write("k2.3tt", KeyframeText({0.5f, 0, 0.5f}));  // only b's normal
    // k1 appears twice so that one step of the set, key 1 to key 2, has nothing to move.
    const char* files[] = {k0.c_str(), k1.c_str(), k1.c_str(), k2.c_str()};
    const TextureId textures[] = {0, 7, 8};  // default, a, b
    AnimationSet set;
    // The counter is global to the process, so the log lines are checked against its value here,
    // not against zero.
    const int before = animationSetsLoaded;
    ASSERT_EQ(LoadAnimationSet(textures, 3, &set, files, 4), 1);
    EXPECT_EQ(set.keyCount, 4);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0], "animations laoded: " + std::to_string(before + 1) + "\n");

    const Model* key0 = set.keys[0].model;
    EXPECT_TRUE(key0->hasFaces);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Group(set.keys[k].model, "a")->texture, 7u) << k;
        EXPECT_EQ(Group(set.keys[k].model, "b")->texture, 8u) << k;
    }
    // key 0 -> 1: a moves, b stays.
    EXPECT_EQ(Group(set.keys[0].model, "a")->moveFlags, std::vector<int32_t>{1});
    EXPECT_EQ(Group(set.keys[0].model, "b")->moveFlags, std::vector<int32_t>{0});
    // key 1 -> 2: the same file twice: nothing moves.
    EXPECT_EQ(Group(set.keys[1].model, "a")->moveFlags, std::vector<int32_t>{0});
    EXPECT_EQ(Group(set.keys[1].model, "b")->moveFlags, std::vector<int32_t>{0});
    // key 2 -> 3: equal positions, different normal: moves.
    EXPECT_EQ(Group(set.keys[2].model, "a")->moveFlags, std::vector<int32_t>{0});
    // k1 and k2 differ only in b's normal, 1 against 0.5, so comparing positions alone would leave
    // this flag at 0.
    EXPECT_EQ(Group(set.keys[2].model, "b")->moveFlags, std::vector<int32_t>{1});
    // The last key has no flags.
    EXPECT_TRUE(Group(set.keys[3].model, "a")->moveFlags.empty());

    FreeAnimationSet(&set, 4);
    EXPECT_EQ(set.keyCount, 0);
    EXPECT_EQ(set.keys[0].model, nullptr);
    ASSERT_EQ(log_.size(), 2u);
    EXPECT_EQ(log_[1], "animations laoded: " + std::to_string(before) + "\n");
    EXPECT_EQ(animationSetsLoaded, before);
}

TEST_F(AnimationSetTest, ObjKeyframesLoadWithoutTextures) {
    // The "v" argument replaces the default line prefix, giving the same geometry to the OBJ
    // loader.
    const std::string k0 = dir_.Write("t0.obj", KeyframeText({0, 0, 1}, "v"));
    const std::string k1 = dir_.Write("t1.obj", KeyframeText({0, 1, 1}, "v"));
    const char* files[] = {k0.c_str(), k1.c_str()};
    AnimationSet set;
    ASSERT_EQ(LoadObjAnimationSet(&set, files, 2), 1);
    EXPECT_EQ(set.keys[1].model->vertexCount, 6u);
    EXPECT_EQ(Group(set.keys[0].model, "b")->moveFlags, std::vector<int32_t>{1});
    EXPECT_EQ(Group(set.keys[0].model, "b")->texture, 0u);
    FreeAnimationSet(&set, 2);
}

TEST_F(AnimationSetTest, CountedSetLoadsOnceAndUsesItsTables) {
    // The set's file names are relative, such as data/moleframe001.3tt, so the working directory
    // must be the temporary one while it loads.
    fixtures::ScopedChdir cd(dir_.Path());
    for (const std::string& name : MoleFrameFiles()) dir_.Write(name, KeyframeText({}));
    ASSERT_EQ(MoleFrameFiles().size(), 40u);
    EXPECT_EQ(MoleFrameFiles()[0], "data/moleframe001.3tt");
    ASSERT_EQ(moleFrameLoaded, 0);
    LoadMoleFrameSet();
    LoadMoleFrameSet();  // guarded by the counter
    EXPECT_EQ(moleFrameLoaded, 1);
    EXPECT_EQ(animMoleFrame.keyCount, 40);
    // One line after two loads shows that the second call did no work; the two frees below
    // likewise add just one more.
    EXPECT_EQ(log_.size(), 1u);
    // Steps differ by key: 32 and 39 have values of their own, 0.00007 and 0.00015, while key 0
    // has 0.0005.
    EXPECT_FLOAT_EQ(animMoleFrame.keys[32].step, 0.00007f);
    EXPECT_FLOAT_EQ(animMoleFrame.keys[39].step, 0.00015f);
    EXPECT_FLOAT_EQ(animMoleFrame.keys[0].step, 0.0005f);
    FreeMoleFrameSet();
    FreeMoleFrameSet();
    EXPECT_EQ(moleFrameLoaded, 0);
    EXPECT_EQ(animMoleFrame.keyCount, 0);
    EXPECT_EQ(log_.size(), 2u);
}

class AnimationSetDeath : public testing::Test {
protected:
    // In the threadsafe style the child process runs the test again from its start, so everything
    // set up before each EXPECT_EXIT also happens in the child.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    TempDir dir_;
};

TEST_F(AnimationSetDeath, KeysThatDoNotFitKeyZeroEndTheProgram) {
    const std::string k0 = dir_.Write("k0.3tt", KeyframeText({}));
    struct Case {
        std::string text;
        const char* reason;
    };
    // Each row names the first mismatch reported. The second row has too few vertices and also one
    // normal instead of two, yet the reason speaks of vertices, so that check comes before the
    // normals.
    const std::vector<Case> bad = {
        {"q 0 0 0\nq 1 0 0\nq 0 1 0\nq 0 0 1\nq 1 0 1\nq 0 1 1\nqn 0 0 1\nqn 0 1 1\n"
         "qt 0 0\nqt 1 0\nqt 0 1\ng a\n",
         "2 groups where its first key has 3"},
        {"q 0 0 0\nq 1 0 0\nqn 0 0 1\nqt 0 0\ng a\ng b\n", "2 vertices where its first key has 6"},
        // More vertices than key 0: the morph would blend unrelated vertices.
        {KeyframeText({}) + "q 5 5 5\n", "7 vertices where its first key has 6"},
        {"q 0 0 0\nq 1 0 0\nq 0 1 0\nq 0 0 1\nq 1 0 1\nq 0 1 1\nqn 0 0 1\nqt 0 0\nqt 1 0\nqt 0 1\ng a\ng b\n",
         "1 normals where its first key's faces use 2"},
    };
    // EXPECT_EXIT matches only the child's stderr, so the message box text is printed there,
    // inside BOX[...] to tell it from the logged copy.
    SetFatalMessageShower([](const std::string& text) { std::fprintf(stderr, "BOX[%s]\n", text.c_str()); });
    // The log's own file, at a name the re-run test process finds too.
    const std::string log = testing::TempDir() + "tt_keyframe_mismatch.wri";
    for (size_t i = 0; i < bad.size(); ++i) {
        const std::string name = "bad" + std::to_string(i) + ".3tt";
        const std::string k1 = dir_.Write(name, bad[i].text);
        const char* files[] = {k0.c_str(), k1.c_str()};
        AnimationSet set;
        std::remove(log.c_str());
        gLog.OpenLog(log.c_str());
        // The character class stands for the directory part of the path and can't cross a line
        // break, which keeps the match within one message.
        const std::string named = "Can't read [^[:cntrl:]]*" + name + ": keyframe has " + bad[i].reason;
        // The load happens in the child, so this process's set stays empty and needs no free. The
        // pattern wants three things in order: the log line, the full message naming k0 as the
        // first key, and the same message in the box.
        EXPECT_EXIT(LoadAnimationSet(nullptr, 0, &set, files, 2), testing::ExitedWithCode(1),
                    "keyframe does not match its first key \".*" + name + ".*\n" + named + " \\(.*k0\\.3tt\\)\n" +
                        "BOX\\[" + named)
            << i;
        // The child has exited by now, so finding the reason here proves it reached the disk
        // before the program ended.
        std::ifstream in(log);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_NE(text.find(name + ": keyframe has " + bad[i].reason), std::string::npos) << text;
    }
    gLog.Forget();
    // A key that can't be opened ends the program too, but with the model reader's message instead
    // of a mismatch.
    const char* missing[] = {k0.c_str(), "/nonexistent/k1.3tt"};
    AnimationSet set;
    EXPECT_EXIT(LoadAnimationSet(nullptr, 0, &set, missing, 2), testing::ExitedWithCode(1),
                "Reading Model failed: can't open data file");
    SetFatalMessageShower(nullptr);
}

TEST(KeyframeCheck, SameShapeFitsWhateverThePositions) {
    TempDir dir;
    const std::string k0 = dir.Write("k0.3tt", KeyframeText({}));
    const std::string k1 = dir.Write("k1.3tt", KeyframeText({0.5f, -2.0f, 0.0f}));
    Model* key0 = ReadKeyframeModel(k0.c_str());
    Model* key1 = ReadKeyframeVertices(k1.c_str());
    // An empty string means the key fits; otherwise the result is the reason.
    EXPECT_EQ(KeyframeMismatch(key0, key1), "");
    FreeModel(key1);
    FreeModel(key0);
}

}  // namespace
