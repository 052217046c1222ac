// The character rig: primitive winding, posing and reaching, and the keyframe text it writes.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "kit/rig.h"

namespace {

using namespace ag;
using namespace ag::rig;

// Every triangle's winding must agree with its vertex normals, or back-face culling (and the
// mirrored reflection pass) would show the inside.
void ExpectOutward(const Shape& s, const char* what) {
    // A failed ASSERT leaves only this helper, so the caller still goes on to its remaining
    // shapes.
    ASSERT_FALSE(s.tris.empty()) << what;
    for (auto t : s.tris) {
        V3 a = s.verts[t[0]].p, b = s.verts[t[1]].p, c = s.verts[t[2]].p;
        V3 face = Cross(b - a, c - a);
        // Summing the three corner normals gives the triangle's overall outward direction even
        // where they differ on a curved surface. A triangle without area has a zero cross product
        // and fails the check below.
        V3 n = s.verts[t[0]].n + s.verts[t[1]].n + s.verts[t[2]].n;
        ASSERT_GT(Dot(face, n), 0) << what;
    }
}

TEST(Rig, PrimitivesFaceOutwardAlsoWhenMirrored) {
    struct Case {
        const char* name;
        Shape shape;
    } cases[] = {{"ellipsoid", Ellipsoid({0.3, 0.2, 0.1}, 10, 6)},
                 {"limb", Limb(0.5, 0.05, 0.04)},
                 {"capsule", Capsule(0.5, 0.05, 0.03, 9, 3, 2)},
                 {"cone", Cone(0.1, 0.3, 7)},
                 {"disc", Disc(0.2, 0.02, 9)},
                 {"ring", Ring(0.2, 0.03, 10, 5)},
                 {"box", Box({-1, -2, -3}, {1, 2, 3})}};
    for (auto& c : cases) {
        ExpectOutward(c.shape, c.name);
        Shape mirrored = c.shape;
        // Mirroring reverses the apparent winding, so Apply has to reverse the corner order too,
        // or the faces would disagree with their normals.
        mirrored.Apply(Xf::Scale({-1, 1, 1}));
        ExpectOutward(mirrored, c.name);
    }
}

TEST(Rig, ChildrenFollowTheirParentsJoints) {
    Skeleton k;
    k.Add("root", "", {});
    k.Add("arm", "root", {0, 1, 0});
    k.Add("hand", "arm", {1, 0, 0});
    // Angles and solved transforms are indexed in the order the bones were added: root 0, arm 1,
    // hand 2.
    Pose p(k.Size());
    p.angles[1] = {0, 90, 0};  // turn the arm: its child's +x offset goes to -z
    p.rootMove = {0, 0, 5};
    auto w = Solve(k, p);
    V3 hand = w[2].t;
    // The hand's offset (1, 0, 0) turns to (0, 0, -1), then the arm's height adds 1 in y and the
    // root move 5 in z, giving (0, 1, 4).
    EXPECT_NEAR(hand.x, 0, 1e-9);
    EXPECT_NEAR(hand.y, 1, 1e-9);
    EXPECT_NEAR(hand.z, 4, 1e-9);
}

TEST(Rig, ReachPutsTheEndOnReachableTargetsAndStraightensTowardOthers) {
    Skeleton k;
    k.Add("root", "", {});
    k.Add("upper", "root", {0, 1, 0});
    // The offsets of the lower bone and the end must match the lengths 0.5 and 0.4 handed to
    // ReachChain.
    k.Add("lower", "upper", {0, -0.5, 0});
    k.Add("end", "lower", {0, -0.4, 0});
    struct Case {
        V3 target;
        // The chain starts at (0, 1, 0) and can span 0.9. The first two targets lie about 0.62 and
        // 0.81 away, the last one 3.
        bool reachable;
    } cases[] = {{{0.3, 1.2, 0.5}, true}, {{0, 0.2, 0.1}, true}, {{3, 1, 0}, false}};
    for (auto c : cases) {
        // ReachChain changes the solved transforms in place, so each case starts from a fresh rest
        // pose.
        auto w = Solve(k, Pose(k.Size()));
        ReachChain(w, k, "upper", "lower", "end", c.target, 0.5, 0.4, {0, -1, -1});
        V3 root = w[1].t, elbow = w[2].t, end = w[3].t;
        EXPECT_NEAR(Length(elbow - root), 0.5, 1e-9);
        EXPECT_NEAR(Length(end - elbow), 0.4, 1e-9);
        if (c.reachable) {
            EXPECT_NEAR(Length(end - c.target), 0, 1e-9);
        } else {
            // Out of reach, the bones keep their lengths and line up: the end stops 0.5 + 0.4 from
            // the start, on the line to the target.
            EXPECT_NEAR(Length(end - root), 0.9, 1e-9);
            EXPECT_NEAR(Dot(Normalize(end - root), Normalize(c.target - root)), 1, 1e-9);
        }
        // The bones hang along their -y: the end's -y continues the lower bone.
        V3 down = w[2].Normal({0, -1, 0});
        // Checks the lower bone's rotation as well as its position, since geometry attached to the
        // bone follows that rotation.
        EXPECT_NEAR(Dot(down, Normalize(end - elbow)), 1, 1e-9);
    }
}

TEST(Rig, WritesOneVertexRecordPerCornerAndGroupsInOrder) {
    Figure f("x.mtl");
    Material m;
    m.name = "m";
    f.AddMaterial(m);
    // Groups are added as b then a but filled in the opposite order below, so the output shows
    // which order the writer follows: that of AddGroup.
    f.AddGroup("b", "m");
    f.AddGroup("a", "m");
    f.skel.Add("root", "", {});
    f.Attach("root", "a", Box({0, 0, 0}, {1, 1, 1}));
    f.Attach("root", "b", Cone(1, 1, 3));
    Posed p = PoseFigure(f, Solve(f.skel, Pose(1)));
    std::string text = WriteMesh(f, p, Dialect::Keyframe, "test");
    std::istringstream in(text);
    std::string line, word;
    size_t q = 0, qn = 0, qt = 0, faces = 0;
    std::vector<std::string> groups;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        ls >> word;
        if (word == "q") ++q;
        if (word == "qn") ++qn;
        if (word == "qt") ++qt;
        if (word == "g") groups.push_back(line.substr(2));
        if (word == "f") {
            ++faces;
            int corners = 0;
            std::string c;
            while (ls >> c) {
                ++corners;
                // An index equal to the vertex count is allowed, as numbering from one requires.
                EXPECT_LE(std::stoul(c), p.verts.size());
            }
            EXPECT_EQ(corners, 3);
        }
        EXPECT_EQ(line.find("-0.00000 "), std::string::npos) << line;
    }
    EXPECT_EQ(q, p.verts.size());
    // Positions, normals and texture coordinates must come in equal numbers, because a corner's
    // one index serves all three.
    EXPECT_EQ(qn, q);
    EXPECT_EQ(qt, q);
    EXPECT_EQ(faces, f.TriangleCount());
    EXPECT_EQ(groups, (std::vector<std::string>{"b", "a"}));
    // The library line must start right after the first line break, making it the second line of
    // the text.
    EXPECT_EQ(text.find("mtllib x.mtl\n"), text.find('\n') + 1);
    // The default is five decimals, at which this value rounds to zero and must lose its sign;
    // -0.5 keeps its own.
    EXPECT_EQ(Num(-0.000001), "0.00000");
    EXPECT_EQ(Num(-0.5, 2), "-0.50");
}

}  // namespace
