#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "assets/animation.h"
#include "core/state.h"
#include "game/items.h"
#include "render/morph.h"
#include "support/gl_context.h"
#include "support/keyframes.h"
#include "support/temp_dir.h"

namespace {

using fixtures::KeyframeText;
using fixtures::KeyShape;

// A set of keys read from fixture files; freed with the object.
class FixtureSet {
public:
    explicit FixtureSet(const std::vector<KeyShape>& keys, float step = 0.0005f) {
        std::vector<std::string> names;
        for (size_t i = 0; i < keys.size(); ++i) {
            names.push_back(dir_.Write("k" + std::to_string(i) + ".3tt", KeyframeText(keys[i])));
        }
        std::vector<const char*> files;
        for (const std::string& n : names) files.push_back(n.c_str());
        testing::internal::CaptureStderr();  // the load's log line
        LoadAnimationSet(nullptr, 0, &set, files.data(), static_cast<int>(files.size()));
        testing::internal::GetCapturedStderr();
        for (AnimationKey& k : set.keys) k.step = step;
    }
    ~FixtureSet() {
        testing::internal::CaptureStderr();
        FreeAnimationSet(&set, set.keyCount);
        testing::internal::GetCapturedStderr();
    }
    const ModelGroup* Group0(const char* name) const { return FindGroup(set.keys[0].model, name); }
    AnimationSet set;

private:
    fixtures::TempDir dir_;
};

struct StepCase {
    const char* name;
    uint32_t first, last;
    MorphKeyRules rules;
    MorphState before;
    uint32_t frameTime;
    uint32_t source, target;
    float blendDrawn;  // blend when the segment is drawn
    float blendAfter;  // after the advance
    bool wrapped;
};

TEST(MorphKeyLogic, SegmentsAndBlends) {
    MorphKeyRules hold;  // DrawMorph-like, no loop
    MorphKeyRules loop;
    loop.loop = true;
    MorphKeyRules keepTarget;  // scrolling members: no range reset
    keepTarget.rangeReset = false;
    keepTarget.holdSourceIsTarget = true;
    MorphKeyRules follow;
    follow.keyLogic = false;
    const std::vector<StepCase> cases = {
        {"90% toward the last key", 14, 15, hold, {15, 0.9f}, 400, 14, 15, 0.9f, 1.1f, false},
        {"held: clamped to 1 and drawn exactly", 14, 15, hold, {15, 1.1f}, 400, 14, 15, 1.0f, 1.2f, false},
        {"held with source = target", 14, 15, keepTarget, {15, 1.1f}, 400, 15, 15, 1.0f, 1.2f, false},
        {"next segment", 0, 21, hold, {5, 1.0f}, 0, 5, 6, 0.0f, 0.0f, false},
        {"loop wraps to the start", 0, 21, loop, {21, 1.0f}, 0, 0, 1, 0.0f, 0.0f, true},
        {"loop not yet due", 0, 21, loop, {21, 0.5f}, 0, 20, 21, 0.5f, 0.5f, false},
        {"range reset moves the target in", 14, 15, hold, {3, 0.4f}, 0, 14, 15, 0.4f, 0.4f, false},
        {"no range reset keeps it", 14, 15, keepTarget, {3, 0.4f}, 0, 2, 3, 0.4f, 0.4f, false},
        {"no key logic", 14, 15, follow, {3, 1.5f}, 0, 2, 3, 1.5f, 1.5f, false},
    };
    AnimationSet steps;
    for (auto& k : steps.keys) k.step = 0.0005f;
    for (const StepCase& c : cases) {
        MorphState s = c.before;
        const MorphSegment seg = MorphKeyStep(s, c.first, c.last, c.rules);
        EXPECT_EQ(seg.source, c.source) << c.name;
        EXPECT_EQ(seg.target, c.target) << c.name;
        EXPECT_EQ(seg.wrapped, c.wrapped) << c.name;
        EXPECT_FLOAT_EQ(s.blend, c.blendDrawn) << c.name;
        AdvanceMorphBlend(steps, s, c.frameTime);
        EXPECT_NEAR(s.blend, c.blendAfter, 1e-6) << c.name;
    }
}

TEST(MorphKeyLogic, ScrollStartsAgainPastTen) {
    float offset = 0.0f;
    for (int frame = 1; frame <= 56; ++frame) AdvanceScroll(offset, 176, 0.001f);
    EXPECT_NEAR(offset, 56 * 0.176f, 1e-3);
    EXPECT_EQ(AdvanceScroll(offset, 176, 0.001f), 0.0f);  // 57th frame: 10.03 starts again
    EXPECT_NEAR(AdvanceScroll(offset, 176, 0.001f), 0.176f, 1e-6);
}

TEST(MorphInterpolation, MovingTrianglesBlendOthersStay) {
    // Key 1 moves "a" by 2 in x and turns b's normal; key 2 equals key 1.
    FixtureSet f({{0, 3, 1}, {2, 3, 0}, {2, 3, 0}});
    std::vector<MorphVertex> v;
    const MorphSegment seg{0, 1, false};
    const ModelGroup* a0 = f.Group0("a");
    const ModelGroup* b0 = f.Group0("b");
    ASSERT_TRUE(MorphGroupVertices(f.set, seg, 0.25f, a0, a0, 0.5f, v));
    ASSERT_EQ(v.size(), 3u);
    EXPECT_FLOAT_EQ(v[0].position[0], 0.5f);
    EXPECT_FLOAT_EQ(v[1].position[0], 1.5f);
    EXPECT_FLOAT_EQ(v[2].position[1], 1.0f);
    EXPECT_FLOAT_EQ(v[1].texcoord[0], 1.0f);
    EXPECT_FLOAT_EQ(v[1].texcoord[1], 0.5f);  // shifted v of a moving triangle
    // b: same positions, normal (0,1,1) -> (0,1,0), not renormalised.
    ASSERT_TRUE(MorphGroupVertices(f.set, seg, 0.5f, b0, b0, 0.5f, v));
    EXPECT_FLOAT_EQ(v[0].position[0], 3.0f);
    EXPECT_FLOAT_EQ(v[0].normal[1], 1.0f);
    EXPECT_FLOAT_EQ(v[0].normal[2], 0.5f);
    // Keys 1 -> 2 come from equal files: drawn from the source unchanged.
    const ModelGroup* a1 = FindGroup(f.set.keys[1].model, "a");
    ASSERT_TRUE(MorphGroupVertices(f.set, {1, 2, false}, 0.5f, a0, a1, 0.5f, v));
    EXPECT_FLOAT_EQ(v[0].position[0], 2.0f);
    EXPECT_FLOAT_EQ(v[0].texcoord[1], 0.0f);
    // The last key as source has no flags; keys beyond the set draw nothing.
    const ModelGroup* a2 = FindGroup(f.set.keys[2].model, "a");
    EXPECT_TRUE(MorphGroupVertices(f.set, {2, 2, false}, 1.0f, a0, a2, 0.0f, v));
    EXPECT_FLOAT_EQ(v[0].position[0], 2.0f);
    EXPECT_FALSE(MorphGroupVertices(f.set, {2, 3, false}, 0.0f, a0, a2, 0.0f, v));
    EXPECT_FALSE(MorphGroupVertices(f.set, {0xFFFFFFFFu, 0, false}, 0.0f, a0, a0, 0.0f, v));
    EXPECT_TRUE(v.empty());
}

// ---------------------------------------------------------------- with GL

class MorphGL : public GLSuite {
protected:
    void SetUp() override {
        GLSuite::SetUp();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 4, 0, 4, -5, 5);  // 32 pixels per unit
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    static bool Lit(int x, int y) { return Gl().ReadPixel(x, y).r > 100; }
};

TEST_F(MorphGL, DrawsTheBlendedPoseAndHidesNamedGroups) {
    // "a" slides from x 0 to x 2; "b" stays at x 3.
    FixtureSet f({{0, 3, 1}, {2, 3, 1}});
    MorphState s{1, 0.5f};
    const uint32_t frame = 0;
    EXPECT_EQ(DrawMorph(f.set, 0, 1, &frame, &s, false), 0u);
    EXPECT_TRUE(Lit(38, 6));   // a at x 1..2 halfway
    EXPECT_FALSE(Lit(6, 6));   // not where key 0 had it
    EXPECT_TRUE(Lit(102, 6));  // b
    const auto grey = Gl().ReadPixel(38, 6);
    EXPECT_NEAR(grey.g, 204, 2);  // the default material's diffuse colour

    glClear(GL_COLOR_BUFFER_BIT);
    const char* hidden[] = {"b"};
    EXPECT_EQ(DrawMorphHide(f.set, 0, 1, &frame, &s, false, hidden, 1, false), 0);
    EXPECT_TRUE(Lit(38, 6));
    EXPECT_FALSE(Lit(102, 6));
}

TEST_F(MorphGL, HideWrapsAndFreezes) {
    FixtureSet f({{0, 3, 1}, {2, 3, 1}, {0, 3, 1}});
    MorphState s{2, 1.0f};
    const uint32_t frame = 100;
    EXPECT_EQ(DrawMorphHide(f.set, 0, 2, &frame, &s, true, nullptr, 0, true), 1);
    EXPECT_EQ(s.targetKey, 1u);
    EXPECT_EQ(s.blend, 0.0f);  // frozen: not advanced
    EXPECT_EQ(DrawMorphHide(f.set, 0, 2, &frame, &s, true, nullptr, 0, false), 0);
    EXPECT_FLOAT_EQ(s.blend, 0.05f);
}

TEST_F(MorphGL, HelperAdvancesOncePerFrameAndEvenWhenNotLoaded) {
    FixtureSet f({{0, 3, 1}, {2, 3, 1}, {0, 3, 1}});
    const uint32_t saved = FrameSpanMs;
    FrameSpanMs = 100;
    struct Case {
        const AnimationSet* set;
        bool reflection;
    };
    AnimationSet notLoaded;
    for (auto& k : notLoaded.keys) k.step = 0.0005f;
    for (const Case& c : {Case{&f.set, false}, Case{&f.set, true}, Case{&notLoaded, true}}) {
        // CureWalk plays keys 30..33: beyond the fixture's keys nothing is
        // drawn, but the key logic and the blend still run.
        MorphState s{1, 0.0f};
        DrawHelperCharacter(*c.set, s, HelperState::CureWalk, 0.0f, c.reflection, false);
        EXPECT_EQ(s.targetKey, 31u);
        EXPECT_FLOAT_EQ(s.blend, 100 * 0.0005f) << c.reflection;
    }
    // States outside the table draw nothing and leave the state alone.
    MorphState s{5, 0.3f};
    DrawHelperCharacter(f.set, s, static_cast<HelperState>(1), 0.0f, false, false);
    EXPECT_EQ(s.targetKey, 5u);
    EXPECT_FLOAT_EQ(s.blend, 0.3f);
    FrameSpanMs = saved;
}

// A helper without its marker file never loads its set (none is loaded in
// this executable), yet its scenes run on the set's key timing: at the
// frame span a new program starts with, every helper state moves on from
// its first key.
TEST_F(MorphGL, NeverLoadedHelperSetsStillPlayEveryHelperState) {
    ResetFrameTimer();
    for (const AnimationSet* set : {&animFemMorph, &animManMorph}) {
        ASSERT_EQ(set->keyCount, 0);
        for (HelperState state : {HelperState::Idle, HelperState::Cheering, HelperState::CurePickUp,
                                  HelperState::CureWalk, HelperState::CureTurn, HelperState::CureHandOver,
                                  HelperState::MedalWalk, HelperState::MedalTurn, HelperState::MedalHandOver}) {
            MorphState s{0, 0.0f};
            DrawHelperCharacter(*set, s, state, 0.0f, false, false);
            const uint32_t first = s.targetKey;
            int frames = 1;
            for (; frames < 5000 && s.targetKey == first; ++frames)
                DrawHelperCharacter(*set, s, state, 0.0f, false, false);
            EXPECT_NE(s.targetKey, first) << (set == &animFemMorph ? "woman" : "man") << ", helper state "
                                          << static_cast<int>(state) << ", " << frames << " frames";
        }
    }
}

TEST_F(MorphGL, HelperObjectKeepsItsPose) {
    const uint32_t saved = FrameSpanMs;
    FrameSpanMs = 10;
    HelperInfo.state = HelperState::Idle;
    HelperInfo.poseKey = 15;
    HelperInfo.poseBlend = 1.0f;
    MenuState.helperInvisible = 0;
    DrawWomanHelper();  // not loaded: loops 0..15 back to the start
    EXPECT_EQ(HelperInfo.poseKey, 1);
    EXPECT_FLOAT_EQ(HelperInfo.poseBlend, 10 * 0.001f);
    MenuState.helperInvisible = 1;
    DrawWomanHelper();  // invisible while idle: not drawn, not advanced
    EXPECT_FLOAT_EQ(HelperInfo.poseBlend, 10 * 0.001f);
    FrameSpanMs = saved;
}

}  // namespace
