/*
 * Checks the model reader by writing small text files to a temporary folder, reading them back and
 * comparing counts, corner indices, groups, materials and bounds with values worked out by hand.
 * The readers that take a path end the process on a malformed file, so those cases run as death
 * tests, while DecodeModel takes text from memory and returns null with a filled ModelReadFailure.
 * Indices in faces count from one, because entry zero of the normal and texture arrays is kept for
 * a part the corner leaves out.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/model.h"
#include "core/content_errors.h"
#include "support/temp_dir.h"

namespace {

using fixtures::TempDir;

struct ModelDeleter {
    void operator()(Model* m) const { FreeModel(m); }
};
using ModelPtr = std::unique_ptr<Model, ModelDeleter>;

// The index counts triangles from zero, but the returned numbers are the file's own vertex
// numbers, which start at one. The caller must check triangleCount first.
std::vector<int32_t> TriangleVertices(const Model& m, uint32_t index) {
    const ModelTriangle& t = m.triangles[index];
    return {t.vertex[0], t.vertex[1], t.vertex[2]};
}

const char* kFiveVertices = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv -1 1 0\n";

// Five corners give the quad 1 2 3 4 and the triangle 1 4 5, which closes the rest of the polygon
// from corner 1. Four corners give the second quad and three the second triangle, so both counts
// are 2.
TEST(ModelReader, SplitsFacesIntoQuadsAndFans) {
    TempDir dir;
    const std::string path = dir.Write("five.obj", std::string(kFiveVertices) +
                                                       "f 1 2 3 4 5\n"
                                                       "f 1 2 3 4\n"
                                                       "f 1 2 3\n"
                                                       "f 1 2\n"  // not a face: skipped
                                                       "f\n");
    ModelPtr m(ReadModel(path.c_str()));
    ASSERT_EQ(m->quadCount, 2u);
    ASSERT_EQ(m->triangleCount, 2u);
    const ModelQuad& q = m->quads[0];
    EXPECT_EQ(std::vector<int32_t>(q.vertex, q.vertex + 4), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(TriangleVertices(*m, 0), (std::vector<int32_t>{1, 4, 5}));
    EXPECT_EQ(TriangleVertices(*m, 1), (std::vector<int32_t>{1, 2, 3}));
    // Everything before a group line belongs to "default", the only group.
    ASSERT_EQ(m->groupCount, 1u);
    EXPECT_EQ(m->groups->name, "default");
    EXPECT_EQ(m->groups->triangleCount, 2u);
    EXPECT_EQ(m->groups->quadCount, 2u);
}

// A part the corner leaves out is stored as index 0. Normal and texture indices differ within the
// full form, so swapping the two would show.
TEST(ModelReader, ReadsEveryCornerForm) {
    struct Case {
        const char* face;
        ModelTriangle expected;
    };
    // Text corners go vertex/texture/normal, while the expected triangle lists vertices, normals,
    // then texture coordinates. So 1/2/1 2/1/2 3/2/2 becomes vertices 1 2 3, normals 1 2 2 and
    // texture coordinates 2 1 2.
    const std::vector<Case> cases = {
        {"f 1//2 2//1 3//2", {{1, 2, 3}, {2, 1, 2}, {0, 0, 0}}},
        {"f 1/2/1 2/1/2 3/2/2", {{1, 2, 3}, {1, 2, 2}, {2, 1, 2}}},
        {"f 1/2 2/1 3/2", {{1, 2, 3}, {0, 0, 0}, {2, 1, 2}}},
        {"f 3 2 1", {{3, 2, 1}, {0, 0, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.Write(
            "m.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nvn 0 1 0\nvt 0 0\nvt 1 1\n" + std::string(c.face) + "\n");
        ModelPtr m(ReadModel(path.c_str()));
        ASSERT_EQ(m->triangleCount, 1u) << c.face;
        const ModelTriangle& t = m->triangles[0];
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(t.vertex[k], c.expected.vertex[k]) << c.face;
            EXPECT_EQ(t.normal[k], c.expected.normal[k]) << c.face;
            EXPECT_EQ(t.texcoord[k], c.expected.texcoord[k]) << c.face;
        }
    }
}

TEST(ModelReader, GroupsMaterialsAndTextures) {
    TempDir dir;
    dir.Write("lib.mtl",
              "# comment\nnewmtl red\nKd 1 0 0\nKa 0.1 0.2 0.3\nKs 0.5 0.5 0.5\nNs 500\n"
              "newmtl blue\nKd 0 0 1\nNi 250\n");
    // The first face comes before any group line, and the second "g a" returns to an existing
    // group, so three groups result and "a" holds two triangles.
    const std::string path = dir.Write("g.obj", std::string("mtllib lib.mtl\n") + kFiveVertices +
                                                    "f 1 2 3\ng a\nusemtl red\nf 1 2 3\ng b\nusemtl blue\nf 2 3 4\n"
                                                    "g a\nusemtl nosuch\nf 3 4 5\n");
    testing::internal::CaptureStdout();
    ModelPtr m(ReadModel(path.c_str()));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "material cannot be found  \"nosuch\".\n");

    ASSERT_EQ(m->materialCount, 3u);
    EXPECT_EQ(m->materials[0].name, "default");
    EXPECT_FLOAT_EQ(m->materials[0].shininess, 65.0f);
    const ModelMaterial& red = m->materials[1];
    EXPECT_EQ(red.name, "red");
    EXPECT_EQ(red.diffuse, (std::array<float, 4>{1, 0, 0, 1}));
    EXPECT_EQ(red.ambient, (std::array<float, 4>{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(red.specular, (std::array<float, 4>{0.5f, 0.5f, 0.5f, 1}));
    // Ns 500 and Ni 250 both end up in shininess, scaled by 0.128: 500 gives 64 and 250 gives 32.
    EXPECT_FLOAT_EQ(red.shininess, 64.0f);
    EXPECT_FLOAT_EQ(m->materials[2].shininess, 32.0f);

    // Newest group first: b, a, default.
    ASSERT_EQ(m->groupCount, 3u);
    ModelGroup* b = m->groups;
    ModelGroup* a = b->next;
    ModelGroup* def = a->next;
    EXPECT_EQ(b->name, "b");
    EXPECT_EQ(a->name, "a");
    EXPECT_EQ(def->name, "default");
    EXPECT_EQ(def->next, nullptr);
    EXPECT_EQ(a->triangleCount, 2u);
    // Resuming "a" after the unknown material gave it material 0.
    EXPECT_EQ(a->material, 0u);
    EXPECT_EQ(b->material, 2u);
    EXPECT_EQ(FindGroup(m.get(), "b"), b);
    EXPECT_EQ(FindGroup(m.get(), "c"), nullptr);

    const TextureId ids[] = {10, 11, 12};
    // Ids are handed out in creation order although the list runs newest first: "default" takes
    // 10, "a" takes 11 and "b" takes 12.
    EXPECT_EQ(AssignGroupTextures(m.get(), ids, 3), 1);
    EXPECT_EQ(def->texture, 10u);
    EXPECT_EQ(a->texture, 11u);
    EXPECT_EQ(b->texture, 12u);
    // A list shorter than the groups: the earliest group gets texture 0.
    const TextureId two[] = {20, 21};
    // Ids are matched from the newest group back: 21 goes to "b" and 20 to "a". The 10 that
    // "default" held must be overwritten, not kept.
    AssignGroupTextures(m.get(), two, 2);
    EXPECT_EQ(b->texture, 21u);
    EXPECT_EQ(a->texture, 20u);
    EXPECT_EQ(def->texture, 0u);
}

TEST(ModelReader, BoundsAndDialects) {
    TempDir dir;
    // The "q" line must be ignored here; read as a vertex, it would raise the count to 4 and
    // stretch the box to 9.
    const std::string obj = dir.Write("box.obj", "v -1 0 -2\nv 1 2 2\nv 0 1 0\nq 9 9 9\n");
    ModelPtr m(ReadModel(obj.c_str()));
    EXPECT_EQ(m->vertexCount, 3u);
    EXPECT_FLOAT_EQ(m->bounds.centreX, 0.0f);
    EXPECT_FLOAT_EQ(m->bounds.centreY, 1.0f);
    EXPECT_FLOAT_EQ(m->bounds.centreZ, 0.0f);
    // The box is 2 by 2 by 4, so its diagonal is the root of 4 + 4 + 16 = 24, and the radius is
    // half of it.
    EXPECT_NEAR(m->bounds.radius, std::sqrt(24.0f) / 2.0f, 1e-5);
    EXPECT_FLOAT_EQ(m->sphere.radius, m->bounds.radius);

    // The keyframe dialect skips "v" lines, the model dialect "q" lines.
    const std::string key =
        dir.Write("key.3tt", "q 0 0 0\nq 1 0 0\nq 0 1 0\nqn 0 0 1\nqt 0.5 0.5\nf 1/1/1 2/1/1 3/1/1\n");
    const std::string keyNoFaces = dir.Write("nofaces.3tt", "q 0 0 0\nq 1 0 0\n");
    // Read in the wrong dialect the file has no vertices, and the bounds must then be zeros rather
    // than leftover starting extremes.
    ModelPtr asObj(ReadModel(keyNoFaces.c_str()));
    EXPECT_EQ(asObj->vertexCount, 0u);
    EXPECT_EQ(asObj->bounds.radius, 0.0f);
    EXPECT_EQ(asObj->bounds.maxX, 0.0f);
    ModelPtr asKey(ReadKeyframeModel(key.c_str()));
    EXPECT_EQ(asKey->vertexCount, 3u);
    EXPECT_EQ(asKey->normalCount, 1u);
    // Floats 0 and 1 belong to entry zero, so the file's first texture coordinate starts at float
    // 2.
    EXPECT_FLOAT_EQ(asKey->texcoords[2], 0.5f);
    EXPECT_EQ(asKey->triangleCount, 1u);
    ModelPtr vertsOnly(ReadKeyframeVertices(key.c_str()));
    EXPECT_EQ(vertsOnly->vertexCount, 3u);
    EXPECT_TRUE(vertsOnly->triangles.empty());
    EXPECT_FALSE(vertsOnly->hasFaces);

    SetModelPosition(m.get(), 1, 2, 3);
    EXPECT_EQ(m->positionY, 2.0f);
}

TEST(ModelReader, ArraysAlwaysHaveEntryZeroAndLongWordsAreCut) {
    TempDir dir;
    const std::string longName(300, 'x');
    const std::string path = dir.Write("w.obj", "v 1 2 3\ng " + longName + "\nf 1 1 1\n");
    ModelPtr m(ReadModel(path.c_str()));
    // With no "vn" or "vt" lines the arrays still hold entry zero: three floats for a normal and
    // two for a texture coordinate. The parts missing from the face index that entry.
    EXPECT_EQ(m->normals.size(), 3u);
    EXPECT_EQ(m->texcoords.size(), 2u);
    EXPECT_EQ(m->materials.size(), 1u);
    EXPECT_EQ(m->materials[0].name, "default");
    EXPECT_EQ(m->groups->name, longName.substr(0, kMaxModelWord));
}

class ModelReaderDeath : public testing::Test {
protected:
    // Threadsafe style starts the test binary again for each death test, and the child repeats the
    // test up to that statement, so it writes its own files.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ModelReaderDeath, MalformedFilesEndTheProgramNamingTheFile) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;  // the reader's own line
        const char* named;    // the file and reason in the log line and the box
    };
    // The bad faces break different limits: corner 4 with three vertices, 3//2 with one normal,
    // 1/1 with no texture coordinates. In mixed.obj the numbers exist, but 2//1 does not follow
    // the form of the face's first corner. The last two strings are parts of a regular expression,
    // hence the escaped dots.
    const std::vector<Case> cases = {
        {"vp.obj", "v 0 0 0\nvp 1 2\n", "First Read Unknown \"vp\"", "vp: unknown record \"vp\""},
        {"qx.3tt", "qx 0 0 0\n", "First Read Unknown \"qx\"", "qx: unknown record \"qx\""},
        {"nolib.obj", "mtllib missing.mtl\n", "Reading material failed: can't open material file \".*missing.mtl\"",
         "missing\\.mtl: No such file or directory"},
        {"beyond.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "bad face index in \".*beyond.obj\"",
         "beyond\\.obj: face corner \"4\" is not a valid index"},
        {"negative.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -1 -2 -3\n", "bad face index",
         "negative\\.obj: face corner \"-1\""},
        {"unparsed.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 x\n", "bad face index", "unparsed\\.obj: face corner \"x\""},
        {"normal.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//1 3//2\n", "bad face index",
         "normal\\.obj: face corner \"3//2\""},
        {"texture.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/1 2/1 3/1\n", "bad face index", "texture\\.obj: face corner"},
        {"mixed.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nvt 0 0\nf 1/1/1 2//1 3/1/1\n", "bad face index",
         "mixed\\.obj: face corner \"2//1\""},
    };
    // The message box's stand-in: its text on standard error.
    SetFatalMessageShower([](const std::string& text) { std::fprintf(stderr, "BOX[%s]\n", text.c_str()); });
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.Write(c.name, c.text);
        const bool keyframe = std::string(c.name).find(".3tt") != std::string::npos;
        // Some messages go to standard output: fold it into the checked stream.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                keyframe ? ReadKeyframeModel(path.c_str()) : ReadModel(path.c_str());
            },
            testing::ExitedWithCode(1),
            std::string(c.message) + ".*\nCan't read [^\n]*" + c.named + ".*\nBOX\\[Can't read [^\n]*" + c.named)
            << c.name;
    }
    EXPECT_EXIT(ReadModel("/nonexistent/dir/none.obj"), testing::ExitedWithCode(1),
                "Reading Model failed: can't open data file \"/nonexistent/dir/none.obj\".*"
                "BOX\\[Can't read /nonexistent/dir/none.obj: No such file or directory");
    SetFatalMessageShower(nullptr);
}

TEST(ModelReader, DecodingFromMemoryReturnsTheFailureInsteadOfEnding) {
    // Plays a library that cannot be opened: the source returns false and gives the errno, which
    // the decoder turns into the reason text.
    const MaterialSource noLibrary = [](const std::string&, Model*, int& error) {
        error = ENOENT;
        return false;
    };
    ModelReadFailure failure;
    EXPECT_EQ(DecodeModel("v 0 0 0\nf 1 2 3\n", "data/x.obj", ModelDialect::Obj, true, noLibrary, failure), nullptr);
    EXPECT_EQ(failure.path, "data/x.obj");
    EXPECT_EQ(failure.reason, "face corner \"2\" is not a valid index");
    EXPECT_EQ(failure.message, "Reading Model failed: bad face index in \"data/x.obj\".\n");
    EXPECT_EQ(DecodeModel("mtllib m.mtl\n", "data/x.obj", ModelDialect::Obj, true, noLibrary, failure), nullptr);
    // The library name is joined to the model's folder: m.mtl named by data/x.obj is reported as
    // data/m.mtl, and the model's own path is not.
    EXPECT_EQ(failure.path, "data/m.mtl");
    EXPECT_EQ(failure.reason, "No such file or directory");

    // The same text from a file and from memory gives the same model.
    TempDir dir;
    const std::string text = std::string(kFiveVertices) + "vn 0 0 1\ng top\nf 1//1 2//1 3//1 4//1 5//1\n";
    ModelPtr fromFile(ReadModel(dir.Write("m.obj", text).c_str()));
    ModelPtr fromMemory(DecodeModel(text, dir.File("m.obj"), ModelDialect::Obj, true, noLibrary, failure));
    ASSERT_NE(fromMemory, nullptr);
    EXPECT_EQ(fromMemory->vertices, fromFile->vertices);
    EXPECT_EQ(fromMemory->quadCount, fromFile->quadCount);
    EXPECT_EQ(fromMemory->triangleCount, fromFile->triangleCount);
    EXPECT_EQ(TriangleVertices(*fromMemory, 0), TriangleVertices(*fromFile, 0));
}

TEST(ModelReader, HostileTextNeverOverrunsItsArrays) {
    // Inputs that stay off the fatal path but stress the bounds: binary
    // bytes, lines without newline, huge numbers, faces with many corners.
    std::string corners;
    for (int i = 0; i < 200; ++i) corners += " 1";
    // The array holds NUL bytes, so its length is taken from sizeof; the minus 1 below drops the
    // terminator.
    static const char kBinary[] = "\0\0\0v\r\n\xff\xfe f 1 1 1\n";
    const std::vector<std::string> texts = {
        "v 1e40 -1e40 nan\nv inf 0\nf 1 1 1",
        "g\nusemtl\nmtllib\t\n",  // a library without a name opens the folder: no materials
        "v 0 0 0\nf" + corners + "\n",
        std::string(kBinary, sizeof kBinary - 1),
    };
    for (const std::string& text : texts) {
        TempDir dir;
        const std::string path = dir.Write("h.obj", text);
        ModelPtr m(ReadModel(path.c_str()));
        ASSERT_NE(m, nullptr);
        for (uint32_t t = 0; t < m->triangleCount; ++t) {
            for (int k = 0; k < 3; ++k) {
                // The cast turns a negative index into a huge number, so this one comparison
                // checks both ends. Zero passes as well, being the reserved entry.
                EXPECT_LE(static_cast<uint32_t>(m->triangles[t].vertex[k]), m->vertexCount);
            }
        }
        // 1e40 is beyond a float's range of about 3.4e38, and the text also holds nan and inf;
        // none of them may reach the vertex array as a non-finite value.
        for (float v : m->vertices) EXPECT_TRUE(std::isfinite(v));
    }
}

}  // namespace
