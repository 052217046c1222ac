// The generated model files, read back with a strict parser of the text format the game reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/models.h"

namespace {

struct Parsed {
    std::string error;
    std::string library;
    std::vector<std::string> groups{"default"};  // creation order
    std::map<std::string, std::vector<std::array<double, 3>>> groupPoints;
    std::vector<std::array<double, 3>> v;
    size_t faces = 0;
    // Every face's corners and lighting normals, as read.
    struct Face {
        std::vector<std::array<double, 3>> p, n;
    };
    std::vector<Face> faceList;
};

// Only the records the game's reader knows, with v/vt/vn corners in range, 3 or 4 corners per
// face, and lines the reader does not cut.
Parsed Parse(const std::string& text) {
    Parsed p;
    std::vector<std::array<int, 3>> corners;
    std::vector<std::array<double, 3>> normals;
    size_t vt = 0, vn = 0;
    std::string group = "default";
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        auto fail = [&](const std::string& why) {
            p.error = "line " + std::to_string(lineNo) + ": " + why + ": " + line;
        };
        if (line.size() > 127) return fail("too long"), p;
        std::istringstream ls(line);
        std::string kw;
        ls >> kw;
        if (kw.empty() || kw[0] == '#') continue;
        if (kw == "v" || kw == "vn") {
            std::array<double, 3> a{};
            if (!(ls >> a[0] >> a[1] >> a[2])) return fail("short vector"), p;
            if (kw == "v") {
                p.v.push_back(a);
            } else {
                ++vn;
                normals.push_back(a);
            }
        } else if (kw == "vt") {
            double u, w;
            if (!(ls >> u >> w)) return fail("short coordinate"), p;
            ++vt;
        } else if (kw == "mtllib") {
            ls >> p.library;
        } else if (kw == "g") {
            ls >> group;
            bool known = false;
            for (auto& g : p.groups) known |= g == group;
            if (!known) p.groups.push_back(group);
        } else if (kw == "usemtl") {
        } else if (kw == "f") {
            std::string c;
            int n = 0;
            while (ls >> c) {
                int a, b, d;
                char s1, s2;
                std::istringstream cs(c);
                if (!(cs >> a >> s1 >> b >> s2 >> d) || s1 != '/' || s2 != '/') return fail("corner not v/vt/vn"), p;
                corners.push_back({a, b, d});
                ++n;
            }
            if (n != 3 && n != 4) return fail("face with " + std::to_string(n) + " corners"), p;
            ++p.faces;
            Parsed::Face face;
            for (int k = 0; k < n; ++k) {
                auto cr = corners[corners.size() - size_t(n) + size_t(k)];
                if (cr[0] < 1 || size_t(cr[0]) > p.v.size() || cr[1] < 1 || size_t(cr[1]) > vt || cr[2] < 1 ||
                    size_t(cr[2]) > vn)
                    return fail("index out of range"), p;
                p.groupPoints[group].push_back(p.v[size_t(cr[0]) - 1]);
                face.p.push_back(p.v[size_t(cr[0]) - 1]);
                face.n.push_back(normals[size_t(cr[2]) - 1]);
            }
            p.faceList.push_back(face);
        } else {
            return fail("unknown record"), p;
        }
    }
    return p;
}

const ag::ModelFile* Find(const std::vector<ag::ModelFile>& all, const std::string& stem) {
    for (const auto& f : all)
        if (f.objPath == "data/" + stem + ".obj") return &f;
    return nullptr;
}

TEST(Models, EveryFileParsesStrictlyWithItsOwnLibrary) {
    auto all = ag::BuildModels();
    std::set<std::string> paths;
    for (const auto& f : all) {
        SCOPED_TRACE(f.objPath);
        EXPECT_TRUE(paths.insert(f.objPath).second);
        Parsed p = Parse(f.obj);
        ASSERT_EQ(p.error, "");
        EXPECT_EQ("data/" + p.library, f.mtlPath);
        EXPECT_GT(p.faces, 0u);
        for (const auto& g : p.groups) EXPECT_FALSE(p.groupPoints[g].empty()) << "empty group " << g;
        // The library: only records the game reads, never an Ni line (it would overwrite Ns), and
        // every material a group uses is defined.
        std::set<std::string> defined;
        std::istringstream in(f.mtl);
        std::string line;
        while (std::getline(in, line)) {
            std::string kw = line.substr(0, line.find(' '));
            EXPECT_TRUE(kw == "#" || kw == "newmtl" || kw == "Kd" || kw == "Ka" || kw == "Ks" || kw == "Ns") << line;
            if (kw == "newmtl") defined.insert(line.substr(7));
        }
        std::istringstream obj(f.obj);
        while (std::getline(obj, line)) {
            if (line.rfind("usemtl ", 0) == 0) {
                EXPECT_TRUE(defined.count(line.substr(7))) << line;
            }
        }
    }
    EXPECT_EQ(all.size(), 53u);  // the model table's 48 files and the five number boxes
}

TEST(Models, GroupsMatchTheTextureListsTheGameAssigns) {
    auto all = ag::BuildModels();
    const std::pair<const char*, size_t> counts[] = {
        {"molebasetop", 2}, {"seller", 6},       {"dollar", 2},        {"arena", 4},       {"woodpole", 1},
        {"statuebase", 2},  {"smallfloor01", 4}, {"treasure", 7},      {"molebase01a", 6}, {"molebase01adetail", 6},
        {"molebase02", 3},  {"basestat02", 4},   {"basestat03", 4},    {"1holebase", 4},   {"squarebase", 4},
        {"2holebaseA", 4},  {"3holebase", 4},    {"trianglebase3", 4}, {"molebase01d", 4}, {"lampbaseflat", 1}};
    for (auto [stem, n] : counts) {
        SCOPED_TRACE(stem);
        const ag::ModelFile* f = Find(all, stem);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(Parse(f->obj).groups.size(), n);
    }
    // The reflecting floor is found by name; the one-hole base's lawn is its second group like
    // the square base whose texture list the level set-up gives it.
    EXPECT_EQ(Parse(Find(all, "smallfloor01")->obj).groups[3], "floor");
    EXPECT_EQ(Parse(Find(all, "1holebase")->obj).groups[1], "lawn");
}

TEST(Models, BoundsFitWhereTheScenesPlaceThem) {
    auto all = ag::BuildModels();
    struct Box {
        const char* stem;
        ag::V3 lo, hi;                    // the bounds must lie within these
        ag::V3 mustReachLo, mustReachHi;  // and cover at least these
    };
    const Box boxes[] = {
        // Small, centred coin for the head-up display and the hole.
        {"dollar", {-0.06, -0.06, -0.02}, {0.06, 0.06, 0.02}, {-0.04, -0.04, 0}, {0.04, 0.04, 0}},
        // Number boxes: hanging below the origin, at most 0.03 above it (they are drawn at the top
        // of the fights' view), narrower than their 0.6 spacing.
        {"boxblue3", {-0.12, -0.2, -0.12}, {0.12, 0.03, 0.12}, {-0.09, -0.17, -0.09}, {0.09, 0.01, 0.1}},
        // Lamps stay under 0.25 across; the light bar grows from its origin along +x.
        {"lamp", {-0.125, -0.125, -0.125}, {0.125, 0.125, 0.125}, {-0.08, -0.08, -0.1}, {0.08, 0.08, 0.05}},
        {"longrlight", {0, -0.05, -0.05}, {0.75, 0.05, 0.05}, {0, -0.02, -0.02}, {0.69, 0.02, 0.02}},
        // The shop stand: its foot on the mirror plane 0.25 above its origin.
        {"seller", {-1.4, 0.25, -0.7}, {1.4, 3.2, 0.6}, {-1.1, 0.3, -0.3}, {1.1, 2.7, 0.4}},
        // The arena's ring top and outer ground, inside a hall that stays well within the far plane.
        {"arena", {-11, -0.65, -11}, {11, 5, 11}, {-6.5, -0.645, -6.5}, {6.5, -0.002, 6.5}},
        // The courtyard covers the player's walking range and the shop.
        {"smallfloor01", {-5.5, -0.75, -7}, {5.5, 0.5, 5.2}, {-3.5, -0.41, -4.5}, {3.5, 0.2, 3.5}},
        // The first garden stands on the mirror plane and tops out at the lawn.
        {"molebase01a", {-1.6, -0.41, -3.5}, {1.6, 0.95, -2.1}, {-1.2, -0.41, -3.0}, {1.2, 0.9, -2.25}},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.stem);
        const ag::ModelFile* f = Find(all, b.stem);
        ASSERT_NE(f, nullptr);
        EXPECT_GE(f->lo.x, b.lo.x - 1e-6);
        EXPECT_GE(f->lo.y, b.lo.y - 1e-6);
        EXPECT_GE(f->lo.z, b.lo.z - 1e-6);
        EXPECT_LE(f->hi.x, b.hi.x + 1e-6);
        EXPECT_LE(f->hi.y, b.hi.y + 1e-6);
        EXPECT_LE(f->hi.z, b.hi.z + 1e-6);
        EXPECT_LE(f->lo.x, b.mustReachLo.x + 1e-6);
        EXPECT_LE(f->lo.y, b.mustReachLo.y + 1e-6);
        EXPECT_LE(f->lo.z, b.mustReachLo.z + 1e-6);
        EXPECT_GE(f->hi.x, b.mustReachHi.x - 1e-6);
        EXPECT_GE(f->hi.y, b.mustReachHi.y - 1e-6);
        EXPECT_GE(f->hi.z, b.mustReachHi.z - 1e-6);
    }
}

namespace ring {
using P3 = std::array<double, 3>;
P3 Sub(P3 a, P3 b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double Dot(P3 a, P3 b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
P3 Cross(P3 a, P3 b) { return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}; }
P3 TurnX(P3 v, double deg) {
    double a = deg * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    return {v[0], c * v[1] - s * v[2], s * v[1] + c * v[2]};
}
P3 TurnY(P3 v, double deg) {
    double a = deg * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    return {c * v[0] + s * v[2], v[1], -s * v[0] + c * v[2]};
}
}  // namespace ring

// The fight scenes draw the arena 0.4 below the world through the rig: eye lifted and pulled
// back, pitched down, turned by the view yaw about the player's spot. Wherever the player stands
// and whichever way they face, every part of the screen must meet a face of the arena that looks
// at the camera (the others are culled), within the far plane, lit by the light behind the eye.
TEST(Models, ArenaFillsEveryFightViewWithLitFaces) {
    using namespace ring;
    auto all = ag::BuildModels();
    const ag::ModelFile* f = Find(all, "arena");
    ASSERT_NE(f, nullptr);
    Parsed arena = Parse(f->obj);
    ASSERT_EQ(arena.error, "");
    struct Tri {
        P3 a, b, c, n;
    };
    std::vector<Tri> tris;
    for (const auto& face : arena.faceList)
        for (size_t k = 1; k + 1 < face.p.size(); ++k) tris.push_back({face.p[0], face.p[k], face.p[k + 1], face.n[0]});

    struct Camera {
        const char* name;
        double lift, back, pitch;
    };
    // The far view holds the player at the centre facing ahead, but the helper's shots move it:
    // every camera is swept over the fighters' square and the full turn.
    const Camera cameras[] = {{"far", 1.6, 3.0, 35}, {"near", 0.3, 1.8, 35}, {"near, play pitch", 0.3, 1.8, 20}};
    const double tanHalf = std::tan(22.5 * std::numbers::pi / 180), aspect = 4.0 / 3.0;
    int rays = 0, misses = 0;
    std::string first;
    for (const Camera& cam : cameras)
        for (double px = -2.8; px <= 2.81; px += 1.4)
            for (double pz = -2.8; pz <= 2.81; pz += 1.4)
                for (int yaw = 0; yaw < 360; yaw += 10) {
                    // Eye space back to the arena's frame.
                    auto toArena = [&](P3 e) { return TurnY(TurnX(e, -cam.pitch), -yaw); };
                    P3 shift{-px, 0.4, -pz};
                    P3 eye = toArena({0, cam.lift, cam.back});
                    eye = {eye[0] + shift[0], eye[1] + shift[1], eye[2] + shift[2]};
                    P3 light = toArena({0, cam.lift, cam.back + 2});
                    light = {light[0] + shift[0], light[1] + shift[1], light[2] + shift[2]};
                    for (double sx : {-1.0, -0.5, 0.0, 0.5, 1.0})
                        for (double sy : {1.0, 0.75, 0.5, 0.0, -1.0}) {
                            // z -1 in eye space, so the ray parameter is the depth the far plane cuts at.
                            P3 dir = toArena({sx * tanHalf * aspect, sy * tanHalf, -1});
                            double best = 1e9;
                            const Tri* hit = nullptr;
                            for (const Tri& t : tris) {
                                P3 e1 = Sub(t.b, t.a), e2 = Sub(t.c, t.a);
                                if (Dot(Cross(e1, e2), dir) >= 0) continue;  // culled
                                P3 pv = Cross(dir, e2);
                                double det = Dot(e1, pv);
                                P3 tv = Sub(eye, t.a);
                                double u = Dot(tv, pv) / det;
                                const double edge = 1e-9;  // a ray along a shared edge meets both neighbours
                                if (u < -edge || u > 1 + edge) continue;
                                P3 qv = Cross(tv, e1);
                                double v = Dot(dir, qv) / det, d = Dot(e2, qv) / det;
                                if (v < -edge || u + v > 1 + edge || d <= 0.1 || d >= best) continue;
                                best = d;
                                hit = &t;
                            }
                            ++rays;
                            bool ok = hit != nullptr && best < 100;
                            if (ok) {
                                P3 at{eye[0] + dir[0] * best, eye[1] + dir[1] * best, eye[2] + dir[2] * best};
                                ok = Dot(hit->n, Sub(light, at)) > 0;
                            }
                            if (!ok && misses++ == 0) {
                                std::ostringstream s;
                                s << cam.name << " view at (" << px << ", " << pz << ") yaw " << yaw << ", screen ("
                                  << sx << ", " << sy << "): " << (hit ? "unlit or beyond the far plane" : "no face");
                                first = s.str();
                            }
                        }
                }
    EXPECT_EQ(misses, 0) << "of " << rays << " rays; first: " << first;
}

TEST(Models, ArenaHallLeavesTheRingPolesAndStatuesInTheOpen) {
    // The poles and statues stand 5 out and the fighters within 2.8: inside 7 nothing of the
    // arena may rise above the ring's apron.
    auto all = ag::BuildModels();
    Parsed arena = Parse(Find(all, "arena")->obj);
    ASSERT_EQ(arena.error, "");
    for (const auto& p : arena.v) {
        if (std::max(std::fabs(p[0]), std::fabs(p[2])) < 6.99) {
            EXPECT_LE(p[1], 0.05) << p[0] << " " << p[1] << " " << p[2];
        }
    }
}

TEST(Models, HammerHeadSitsAtTheFistPointAndTheHandReachesTheCross) {
    auto all = ag::BuildModels();
    const ag::ModelFile* head = Find(all, "hammerhead01");
    ASSERT_NE(head, nullptr);
    EXPECT_NEAR((head->lo.x + head->hi.x) / 2, 0, 0.01);
    EXPECT_NEAR((head->lo.y + head->hi.y) / 2, -0.5, 0.02);
    EXPECT_NEAR((head->lo.z + head->hi.z) / 2, -2.42, 0.02);
    const ag::ModelFile* hand = Find(all, "handtopush");
    ASSERT_NE(hand, nullptr);
    EXPECT_NEAR(hand->lo.z, -2.6, 0.01);  // the fingertip is the farthest point
}

TEST(Models, SameOutputEveryRun) {
    auto a = ag::BuildModels();
    auto b = ag::BuildModels();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].obj, b[i].obj) << a[i].objPath;
        EXPECT_EQ(a[i].mtl, b[i].mtl) << a[i].mtlPath;
    }
}

}  // namespace
