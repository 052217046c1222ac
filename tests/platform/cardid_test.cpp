/*
 * Checks how driver strings become vendor and renderer ids, which detail defaults follow from the
 * renderer id, and how a name is looked up in the extension list. The driver strings come from
 * FakeStrings, installed with SetGLStringSource, and the log lines are gathered by an observer and
 * compared as exact text. The code under test works on globals, so the tests set them before a
 * call and put back the string source and the log hooks afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/gamedata.h"
#include "core/log.h"
#include "core/state.h"
#include "platform/cardid.h"
#include "platform/glstate.h"

namespace {
// The observer holds a reference to the local list, so it has to be removed before the function
// returns. Because action is a plain function pointer, only lambdas without captures can be
// passed, and their results must go into globals.
std::vector<std::string> Capture(void (*action)()) {
    std::vector<std::string> lines;
    SetDebugOutputEnabled(false);
    SetLogObserver([&](const std::string& l) { lines.push_back(l); });
    action();
    SetLogObserver(nullptr);
    SetDebugOutputEnabled(true);
    return lines;
}

// FakeStrings is a plain function and cannot capture, so a test chooses the extension list by
// pointing this at another literal before the call.
const char* gExtensions = "";
const char* FakeStrings(GLStringName name) {
    switch (name) {
    case GLStringName::Vendor:
        return "Intel Open Source Technology Center NVIDIA";
    case GLStringName::Renderer:
        return "Mesa RIVA TNT2 Ultra";
    case GLStringName::Version:
        return "1.1";
    case GLStringName::Extensions:
        return gExtensions;
    }
    return "";
}
}  // namespace

TEST(CardId, VendorAndRendererTables) {
    SetDebugOutputEnabled(false);
    struct V {
        const char* text;
        int id;
    };
    // "Intel and NVIDIA" must give NVIDIA although Intel comes first in the text, so the order of
    // the checks matters. "nvidia" falls to VendorOther because the match is case-sensitive.
    for (const V v :
         {V{"NVIDIA Corporation", VendorNvidia}, V{"3Dfx Interactive Inc.", Vendor3Dfx},
          V{"ATI Technologies Inc.", VendorAti}, V{"Intel and NVIDIA", VendorNvidia}, V{"Real3D", VendorReal3D},
          V{"Intel", VendorIntel}, V{"Mesa", VendorOther}, V{"nvidia", VendorOther}})
        EXPECT_EQ(VendorFromString(v.text), v.id) << v.text;
    struct R {
        const char* text;
        int id;
    };
    // Near misses matter here: "RIVA TNT2" contains "RIVA TNT" but must not count as a TNT, and
    // the "256" in the llvmpipe string must not make it a GeForce.
    for (const R r : {R{"GeForce 256", RendererGeForce}, R{"GEFORCE2", RendererGeForce}, R{"Voodoo3", RendererVoodoo3},
                      R{"RAGE 128 Pro", RendererRage128}, R{"Radeon DDR", RendererRadeon}, R{"RIVA TNT", RendererTnt},
                      R{"RIVA TNT2", RendererOther}, R{"Savage4", RendererSavage4},
                      R{"Starfighter", RendererStarfighter}, R{"Intel740", RendererIntel740},
                      R{"Intel81X", RendererIntel81X}, R{"llvmpipe (LLVM 15.0.6, 256 bits)", RendererOther}})
        EXPECT_EQ(RendererFromString(r.text), r.id) << r.text;
    SetDebugOutputEnabled(true);
}

TEST(CardId, IdentifyLogsStringThenDetection) {
    SetGLStringSource(FakeStrings);
    const auto lines = Capture([] {
        vendorId = IdentifyVendor();
        rendererId = IdentifyRenderer();
    });
    SetGLStringSource(nullptr);
    // The vendor call logs its string and a detection, while the unmatched renderer logs only its
    // string, which makes three. The assert also guards the indexing below.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "OpenGL Vender: Intel Open Source Technology Center NVIDIA\n");
    EXPECT_EQ(lines[1], "NVIDIA detected\n");
    EXPECT_EQ(lines[2], "OpenGL Renderer: Mesa RIVA TNT2 Ultra\n");
    EXPECT_EQ(vendorId, VendorNvidia);
    EXPECT_EQ(rendererId, RendererOther);
}

TEST(CardId, DetailDefaults) {
    // A marker of 0 means that no choice is stored, so the default for the renderer applies. With
    // a nonzero marker the stored value is used: Rage 128 gets helper 1 with marker 0, but 0 with
    // marker 32 and a stored 0.
    struct Case {
        int renderer;
        int reflMarker;
        int reflStored;
        int helperMarker;
        int helperStored;
        int expectReflection;
        int expectHelperInvisible;
    };
    const Case cases[] = {
        {RendererGeForce, 0, 0, 0, 0, 1, 0},  {RendererVoodoo3, 0, 0, 0, 0, 0, 0}, {RendererRage128, 0, 0, 0, 0, 0, 1},
        {RendererRage128, 0, 0, 32, 0, 0, 0},  // no data file: helper stays visible
        {RendererOther, 0, 0, 0, 0, 1, 0},     // unchanged from the initial 1
        {RendererVoodoo3, 1, 1, 1, 1, 1, 1},   // stored choices win
    };
    for (const Case& c : cases) {
        // Each case needs fresh records. The RendererOther row expects the initial reflection
        // value of 1, and the Rage 128 row before it leaves 0 behind.
        MenuState = MenuStateRecord{};
        Settings = SettingsBlock{};
        rendererId = c.renderer;
        Settings.reflectionMarker = c.reflMarker;
        Settings.reflectionOn = c.reflStored;
        Settings.helperMarker = c.helperMarker;
        Settings.helperInvisible = c.helperStored;
        ApplyDetailDefaults();
        EXPECT_EQ(MenuState.reflectionOn, c.expectReflection) << c.renderer;
        EXPECT_EQ(MenuState.helperInvisible, c.expectHelperInvisible) << c.renderer;
        // Without a stored choice the default is also written back to Settings, so the first Rage
        // 128 row turns helperInvisible there from 0 to 1.
        if (c.helperMarker == 0) {
            EXPECT_EQ(Settings.helperInvisible, c.expectHelperInvisible);
        }
    }
    MenuState = MenuStateRecord{};
    Settings = SettingsBlock{};
    rendererId = 0;
}

TEST(CardId, ExtensionSupportedMatchesWholeNamesOnly) {
    SetGLStringSource(FakeStrings);
    // The first entry begins with the wanted name but goes on with "_x", so the search must
    // continue after a failed hit to find the real one at the end.
    gExtensions = "GL_ARB_multitexture_x GL_EXT_abgr GL_ARB_multitexture";
    struct Case {
        const char* name;
        bool expected;
    };
    for (const Case c : {Case{"GL_ARB_multitexture", true}, Case{"GL_EXT_abgr", true}, Case{"GL_EXT", false},
                         Case{"abgr", false}, Case{"", false}, Case{"GL_EXT_abgr GL_ARB_multitexture", false}}) {
        std::vector<std::string> lines;
        SetDebugOutputEnabled(false);
        SetLogObserver([&](const std::string& l) { lines.push_back(l); });
        EXPECT_EQ(ExtensionSupported(c.name), c.expected) << c.name;
        // The observer goes before the ASSERT below, which leaves the test on failure and would
        // otherwise keep a reference to a dead list.
        SetLogObserver(nullptr);
        SetDebugOutputEnabled(true);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], std::string("OpenGl ") + c.name + " extension ");
        EXPECT_EQ(lines[1], c.expected ? "supported\n" : "not supported\n");
    }
    gExtensions = "GL_ARB_multitexture";  // at the very start and end
    SetDebugOutputEnabled(false);
    EXPECT_TRUE(ExtensionSupported("GL_ARB_multitexture"));
    SetDebugOutputEnabled(true);
    SetGLStringSource(nullptr);
}
