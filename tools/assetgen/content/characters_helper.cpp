// The woman and the man helper: about 1.6 tall with the feet at the origin, facing +z. Both
// carry a gold medal on a ribbon ("golad", "clothprize") and the anti-static cure, a metal
// canister ("metal") with its handle and electrodes ("deelect"); the game hides whichever
// props a motion does not use.
#include <cmath>
#include <cstdio>

#include "content/characters.h"

namespace ag::chars {

using namespace rig;

namespace {

// Builds the mesh and skeleton of either helper. Groups, clothes and hair differ, but the bones
// are the same for both, which is what lets one set of poses in HelperPose serve the woman and the
// man.
Figure BuildHelper(bool man) {
    Figure f(man ? "manmorph.mtl" : "femmorph.mtl");
    f.AddMaterial(FigurePaint("cloth", {0.9, 0.9, 0.9}, 0.05, 60));
    f.AddMaterial(FigurePaint("skin", {0.96, 0.78, 0.66}, 0.15, 150));
    f.AddMaterial(FigurePaint("dark", {0.2, 0.13, 0.08}, 0.2, 200));
    f.AddMaterial(FigurePaint("gold", {1.0, 0.9, 0.6}, 0.9, 800));
    f.AddMaterial(FigurePaint("steel", {0.85, 0.85, 0.9}, 0.8, 700));
    f.AddMaterial(FigurePaint("electrode", {0.9, 0.75, 0.1}, 0.5, 500));
    // Groups in the order of the texture lists.
    if (man) {
        f.AddGroup("head", "skin");
        f.AddGroup("hands", "skin");
        f.AddGroup("dark", "dark");
        f.AddGroup("jacket", "cloth");
        f.AddGroup("sleeveL", "cloth");
        f.AddGroup("sleeveR", "cloth");
        f.AddGroup("lapels", "cloth");
        f.AddGroup("shirt", "cloth");
        f.AddGroup("collar", "cloth");
        f.AddGroup("cuffL", "cloth");
        f.AddGroup("cuffR", "cloth");
        f.AddGroup("scarf", "cloth");
        f.AddGroup("golad", "gold");
        f.AddGroup("metal", "steel");
        f.AddGroup("deelect", "electrode");
        f.AddGroup("trousers", "cloth");
        f.AddGroup("clothprize", "cloth");
    } else {
        f.AddGroup("head", "cloth");
        f.AddGroup("arms", "cloth");
        f.AddGroup("hands", "cloth");
        f.AddGroup("legs", "cloth");
        f.AddGroup("torso", "cloth");
        f.AddGroup("skirt", "cloth");
        f.AddGroup("sleeveL", "cloth");
        f.AddGroup("sleeveR", "cloth");
        f.AddGroup("shoes", "cloth");
        f.AddGroup("belt", "cloth");
        f.AddGroup("clothprize", "cloth");
        f.AddGroup("golad", "gold");
        f.AddGroup("metal", "steel");
        f.AddGroup("deelect", "electrode");
        f.AddGroup("hair", "cloth");
    }

    // Heights add up from the root: the head bone is at 0.92 + 0.12 + 0.2 + 0.14 + 0.06 = 1.44 and
    // the skull ends near 1.6. Downwards, the foot bone is at 0.92 - 0.02 - 0.42 - 0.42 = 0.06,
    // and the shoe reaches 0.06 below it, so the soles rest at 0.
    Skeleton& k = f.skel;
    k.Add("root", "", {});
    k.Add("hips", "root", {0, 0.92, 0});
    k.Add("spine", "hips", {0, 0.12, 0});
    k.Add("chest", "spine", {0, 0.2, 0});
    k.Add("neck", "chest", {0, 0.14, 0});
    k.Add("head", "neck", {0, 0.06, 0});
    for (int side : {1, -1}) {
        // L is the figure's own left, at +x, since it faces +z. The forearm and hand offsets, 0.28
        // and 0.25, are repeated as bone lengths in PoseHelper's ReachChain call and must change
        // together with it.
        std::string s = side > 0 ? "L" : "R";
        k.Add("arm" + s, "chest", {0.17 * side, 0.1, 0});
        k.Add("fore" + s, "arm" + s, {0, -0.28, 0});
        k.Add("hand" + s, "fore" + s, {0, -0.25, 0});
        k.Add("leg" + s, "hips", {0.09 * side, -0.02, 0});
        k.Add("shin" + s, "leg" + s, {0, -0.42, 0});
        k.Add("foot" + s, "shin" + s, {0, -0.42, 0});
    }
    // The props hang from the root without an offset because PoseHelper replaces both transforms
    // after solving the body.
    k.Add("medal", "root", {});
    k.Add("device", "root", {});

    // Head, face and hair.
    const std::string skinHead = "head";
    f.Attach("head", skinHead, Ellipsoid({0.085, 0.105, 0.095}, 14, 10).Move({0, 0.06, 0.005}));
    f.Attach("head", skinHead, Ellipsoid({0.016, 0.022, 0.02}, 6, 4).Move({0, 0.045, 0.098}));  // nose
    f.Attach("neck", skinHead, Limb(0.12, 0.04, 0.04).Move({0, 0.08, 0}));
    for (int side : {1, -1})
        f.Attach("head", skinHead, Ellipsoid({0.012, 0.022, 0.012}, 6, 4).Move({side * 0.086, 0.055, 0}));  // ears
    // The woman has no "dark" group, so her eyes share the group of her hair.
    const std::string eyes = man ? "dark" : "hair";
    for (int side : {1, -1})
        f.Attach("head", eyes, Ellipsoid({0.013, 0.011, 0.006}, 6, 4).Move({side * 0.033, 0.075, 0.09}));
    if (man) {
        // Short hair, brows and a moustache.
        Shape hair = Ellipsoid({0.09, 0.07, 0.1}, 12, 7).Move({0, 0.1, -0.008});
        Shape in, out;
        // Faces of the hair that point forward and a little down land in "in" and are dropped;
        // "out" is the cap that remains around the face.
        SplitByNormal(hair, {0, -0.35, 1}, 0.55, in, out);  // open the face
        f.Attach("head", "dark", out);
        for (int side : {1, -1})
            f.Attach("head", "dark",
                     rig::Box({-0.018, -0.003, 0}, {0.018, 0.004, 0.006}).Move({side * 0.034, 0.098, 0.088}));
        f.Attach("head", "dark", Ellipsoid({0.03, 0.008, 0.008}, 8, 4).Move({0, 0.022, 0.095}));
    } else {
        Shape hair = Ellipsoid({0.098, 0.11, 0.105}, 14, 9).Move({0, 0.075, -0.012});
        Shape in, out;
        SplitByNormal(hair, {0, -0.3, 1}, 0.5, in, out);
        // The bun and the long part are added after the split, so the opening for the face does
        // not cut into them.
        out.Add(Ellipsoid({0.05, 0.05, 0.05}, 10, 6).Move({0, 0.14, -0.085}));  // bun
        out.Add(Ellipsoid({0.08, 0.13, 0.05}, 10, 7).Move({0, -0.02, -0.07}));  // long at the back
        f.Attach("head", "hair", out);
        // The lips belong to the shoes group and share its material: changing the look of one
        // changes the other.
        f.Attach("head", "shoes", Ellipsoid({0.02, 0.007, 0.008}, 8, 4).Move({0, 0.018, 0.09}));  // lips
    }

    // Torso.
    if (man) {
        f.Attach("chest", "jacket", Ellipsoid({0.19, 0.2, 0.115}, 14, 9).Move({0, 0.0, -0.005}));
        f.Attach("spine", "jacket", Ellipsoid({0.17, 0.16, 0.11}, 14, 8).Move({0, 0.02, 0}));
        f.Attach("hips", "trousers", Ellipsoid({0.165, 0.12, 0.11}, 14, 8).Move({0, 0.0, 0}));
        // The layers are stacked by depth: the jacket's front is at -0.005 + 0.115 = 0.11, the
        // shirt's at 0.095 + 0.03 = 0.125 and the scarf's at 0.137. Moving one back hides it
        // inside the layer behind.
        Shape shirt = Ellipsoid({0.08, 0.17, 0.03}, 8, 7).Move({0, 0.01, 0.095});
        shirt.PlanarUv({}, 4, 4);
        f.Attach("chest", "shirt", shirt);
        for (int side : {1, -1}) {
            // The box hangs down from its origin, so the turn swings the lapel about its top edge
            // before it is moved into place. The side factor mirrors both the turn and the
            // position.
            f.Attach("chest", "lapels",
                     rig::Box({-0.03, -0.17, 0}, {0.03, 0.0, 0.012})
                         .Apply(Xf::Translate({side * 0.075, 0.15, 0.1}) * Xf::RotZ(side * 14.0)));
            f.Attach("chest", "collar",
                     rig::Box({-0.035, -0.02, 0}, {0.035, 0.02, 0.01})
                         .Apply(Xf::Translate({side * 0.035, 0.17, 0.075}) * Xf::RotZ(side * -25.0)));
        }
        f.Attach("chest", "scarf", Ellipsoid({0.03, 0.08, 0.012}, 6, 5).Move({0, 0.06, 0.125}));
    } else {
        f.Attach("chest", "torso", Ellipsoid({0.16, 0.19, 0.11}, 14, 9).Move({0, 0.0, 0}));
        for (int side : {1, -1})
            f.Attach("chest", "torso", Ellipsoid({0.06, 0.06, 0.06}, 8, 6).Move({side * 0.065, 0.0, 0.07}));
        f.Attach("spine", "torso", Ellipsoid({0.13, 0.15, 0.1}, 12, 8).Move({0, 0.02, 0}));
        f.Attach("hips", "belt", Ellipsoid({0.14, 0.035, 0.11}, 14, 4).Move({0, 0.1, 0}));
        // A flared skirt from the waist to above the knee.
        Shape skirt = Ellipsoid({0.24, 0.26, 0.2}, 16, 10);
        Shape top, rest;
        // Faces that point clearly downward go to "rest" and are dropped, which leaves the skirt
        // open underneath.
        SplitByNormal(skirt, {0, 1, 0}, -0.2, top, rest);
        top.Apply(Xf::Translate({0, -0.3, 0}) * Xf::Scale({0.8, 1.1, 0.85}));
        f.Attach("hips", "skirt", top.Move({0, 0.35, 0}));
    }

    // Arms: upper arm in the sleeve, forearm bare (woman) or in the sleeve with a cuff (man).
    for (int side : {1, -1}) {
        std::string s = side > 0 ? "L" : "R";
        // Pieces are made a little longer than the bone spacing, here 0.32 against 0.28, so that
        // they overlap at the elbow and no gap opens when it bends.
        f.Attach("arm" + s, "sleeve" + s, Limb(0.32, 0.05, 0.05).Move({0, 0.03, 0}));
        if (man) {
            f.Attach("fore" + s, "sleeve" + s, Limb(0.24, 0.043, 0.043).Move({0, 0.01, 0}));
            f.Attach("fore" + s, "cuff" + s, Ellipsoid({0.042, 0.02, 0.042}, 8, 4).Move({0, -0.22, 0}));
        } else {
            f.Attach("fore" + s, "arms", Limb(0.27, 0.036, 0.036).Move({0, 0.01, 0}));
        }
        Shape hand = Ellipsoid({0.035, 0.055, 0.022}, 8, 6).Move({0, -0.045, 0});
        // The thumb is on the side towards the body and slightly forward, hence the negative side
        // factor.
        hand.Add(Ellipsoid({0.012, 0.03, 0.012}, 5, 4)
                     .Apply(Xf::Translate({side * -0.03, -0.03, 0.015}) * Xf::RotZ(side * 30.0)));
        f.Attach("hand" + s, "hands", hand);
        // Legs: trousers (man) or bare legs below the skirt (woman), shoes.
        if (man) {
            f.Attach("leg" + s, "trousers", Limb(0.46, 0.07, 0.07).Move({0, 0.02, 0}));
            f.Attach("shin" + s, "trousers", Limb(0.44, 0.055, 0.055).Move({0, 0.01, 0}));
            f.Attach("foot" + s, "dark", Ellipsoid({0.045, 0.035, 0.11}, 10, 5).Move({0, -0.025, 0.05}));
        } else {
            f.Attach("leg" + s, "legs", Limb(0.46, 0.06, 0.06).Move({0, 0.02, 0}));
            f.Attach("shin" + s, "legs", Limb(0.44, 0.045, 0.045).Move({0, 0.01, 0}));
            f.Attach("foot" + s, "shoes", Ellipsoid({0.04, 0.035, 0.1}, 10, 5).Move({0, -0.025, 0.045}));
        }
    }

    // The medal: a gold disc on a ribbon loop, centred on its bone, facing +z.
    Shape medal = Disc(0.055, 0.008, 18);
    f.Attach("medal", "golad", medal);
    // The straps start at 0.05, just inside the disc's radius of 0.055, so they stay joined to it.
    // The second is tilted by 20 degrees and set 0.01 back to form the loop.
    Shape ribbon = rig::Box({-0.02, 0.05, -0.004}, {0.02, 0.22, 0.004});
    ribbon.Add(
        rig::Box({-0.02, 0.05, -0.004}, {0.02, 0.22, 0.004}).Apply(Xf::RotZ(-20) * Xf::Translate({0.0, 0.0, -0.01})));
    f.Attach("medal", "clothprize", ribbon.Apply(Xf::Scale({1, 1, 1})));
    // The cure: a canister with a handle on top and two electrodes in front.
    Shape can = Ellipsoid({0.07, 0.1, 0.07}, 12, 8).Move({0, -0.14, 0});
    can.Add(rig::Box({-0.06, -0.2, -0.06}, {0.06, -0.08, 0.06}));
    f.Attach("device", "metal", can);
    Shape handle = Ring(0.04, 0.01, 12, 5).Apply(Xf::Translate({0, -0.02, 0}) * Xf::RotY(90));
    for (int side : {1, -1})
        handle.Add(Cone(0.012, 0.09, 6).Apply(Xf::Translate({side * 0.03, -0.15, 0.05}) * Xf::RotX(90)));
    f.Attach("device", "deelect", handle);
    return f;
}

// ---- poses ----

struct Arm {
    // Angles are in degrees about x, y and z. A negative elbow angle bends the forearm forward.
    V3 arm{0, 0, 0}, hand;
    double elbow = -8;
    // When set, the arm is bent after the pose is solved so that the wrist meets the target;
    // otherwise the angles alone place it and the target is ignored.
    bool reach = false;
    V3 target;  // wrist target in the figure frame
};

// The controls of one keyframe, which HelperPose fills in and PoseHelper turns into bone
// transforms. A negative leg angle swings the leg forward and a positive knee angle folds the shin
// back. Unless a pose says otherwise, the medal is on the chest and the cure at the hip.
struct HelperCtl {
    V3 move;
    V3 hips, spine, chest, head;
    Arm l, r;
    double legL = 0, legR = 0, kneeL = 0, kneeR = 0, footL = 0, footR = 0;
    enum class Medal { Chest, HandR, Forward } medal = Medal::Chest;
    enum class Device { Hip, HandL, Forward } device = Device::Hip;
    V3 medalAt, deviceAt;  // for Forward: where the prop's bone goes
};

HelperCtl Rest() {
    HelperCtl c;
    // Positive z swings the left arm outwards and negative z the right one, so mirrored poses use
    // opposite signs.
    c.l.arm = {0, 0, 8};
    c.r.arm = {0, 0, -8};
    return c;
}

// A walk step; phase 0..1 runs the whole cycle.
void Walk(HelperCtl& c, double phase) {
    // The quarter turn makes phase 0 the moment the legs pass each other: sw is 0 and only the
    // right knee is bent, by 25. At phase 1/3 the angle is 210 degrees, sw is about -0.87, and the
    // legs are at about 24 and -24.
    double a = 2 * kPi * phase + kPi / 2;
    double sw = std::cos(a);
    c.legL = -28 * sw;
    c.legR = 28 * sw;
    c.kneeL = 25 * std::max(0.0, -std::sin(a));
    c.kneeR = 25 * std::max(0.0, std::sin(a));
    c.footL = -0.5 * c.kneeL;
    c.footR = -0.5 * c.kneeR;
    // Each arm swings against the leg of its own side. Walk overwrites the arms, chest, hips and
    // move, so a pose calls it first and then sets what differs.
    c.l.arm = {24 * sw, 0, 6};
    c.r.arm = {-24 * sw, 0, -6};
    c.l.elbow = c.r.elbow = -20;
    c.chest = {4, -5 * sw, 0};
    c.hips = {0, 5 * sw, 0};
    double lift = std::fabs(std::sin(a));
    // The body is highest as the legs pass and sinks by up to 0.035 at full stride, when both legs
    // slant.
    c.move = {0, -0.035 * (1 - lift), 0};
}

// Starts from Rest and changes only what key n needs. A number without a case gives the plain rest
// pose and no error, so a key added to the list in BuildHelperSet needs a case here too.
HelperCtl HelperPose(int n) {
    HelperCtl c = Rest();
    switch (n) {
    case 0:
        break;
    case 30:  // back to rest, the head not quite level yet
        c.head = {1, 0, 0};
        break;
    case 5:  // a small dip at the knees
    case 20:
        c.move = {0, n == 5 ? -0.025 : -0.03, 0};
        c.kneeL = c.kneeR = n == 5 ? 12 : 14;
        c.legL = c.legR = -6;
        // The foot turns back what the leg and knee add up to, which keeps the sole level: -6 + 12
        // - 6 = 0 for key 5, and 2 degrees for key 20.
        c.footL = c.footR = -6;
        c.l.elbow = c.r.elbow = -20;
        break;
    case 10:  // weight to one side, head tilted
        c.hips = {0, 0, 3};
        c.chest = {0, 0, -4};
        c.head = {0, 8, 6};
        c.legR = -4;
        c.kneeR = 6;
        c.r.arm = {-10, 0, -12};
        break;
    case 15:  // and back
        c.hips = {0, 0, -3};
        c.chest = {0, 0, 4};
        c.head = {0, -8, -4};
        c.l.arm = {-10, 0, 12};
        break;
    case 24:
        c.head = {4, 0, 0};
        break;
    case 25:
        c.head = {3, 2, 0};
        c.l.elbow = c.r.elbow = -12;
        break;
    case 26:
        c.head = {2, 1, 0};
        break;
    case 35:  // cheering: fists up, ready to jump
        c.move = {0, -0.05, 0};
        c.kneeL = c.kneeR = 25;
        c.legL = c.legR = -12;
        c.footL = c.footR = -12;
        c.l.arm = {-30, 0, 130};
        c.r.arm = {-30, 0, -130};
        c.l.elbow = c.r.elbow = -40;
        c.head = {-10, 0, 0};
        break;
    case 40:  // jumping with both arms high
        c.move = {0, 0.09, 0};
        c.l.arm = {-10, 0, 160};
        c.r.arm = {-10, 0, -160};
        c.l.elbow = c.r.elbow = -10;
        // Only the left leg is tucked up; the right hangs straight.
        c.legL = -20;
        c.kneeL = 40;
        c.footL = 20;
        c.head = {-16, 0, 0};
        break;
    case 55:
    case 60:
    case 70: {  // walking with the medal held up
        // The three keys are a third of a cycle apart, so the step after key 70 would be key 55
        // again.
        Walk(c, n == 55 ? 0.0 : n == 60 ? 1.0 / 3 : 2.0 / 3);
        c.r.reach = true;
        // About shoulder height and 0.25 in front. Only the right arm is held; the left keeps the
        // swing Walk gave it.
        c.r.target = {-0.2, 1.32, 0.25};
        c.medal = HelperCtl::Medal::HandR;
        break;
    }
    case 90:  // stopping, the medal in front of the chest
    case 93:
    case 94:
    case 95:
    case 100: {
        // The keys are unevenly spaced samples of one movement. At key 94, t is 0.6 and the wrist
        // target is (-0.096, 1.38, 0.376). At key 100 it is about 0.52 from the shoulder, close to
        // the arm's full 0.28 + 0.25 = 0.53, so moving it further out would put it beyond reach.
        double t = n == 90 ? 0 : n == 93 ? 0.35 : n == 94 ? 0.6 : n == 95 ? 0.8 : 1.0;
        c.r.reach = true;
        c.r.target = Lerp(V3{-0.12, 1.2, 0.22}, V3{-0.08, 1.5, 0.48}, t);
        c.medal = HelperCtl::Medal::HandR;
        c.l.arm = {0, 0, 8 + 30 * t};
        c.l.elbow = -8 - 90 * t;  // a hand on the hip
        c.head = {-10 * t, 0, 6 * t};
        c.chest = {-4 * t, 0, 0};
        break;
    }
    case 105:  // reaching down for the cure at the hip
        c.chest = {12, 0, 8};
        c.spine = {8, 0, 4};
        c.head = {14, 0, 0};
        c.l.reach = true;
        c.l.target = {0.23, 0.94, 0.02};
        // From this key to 130 the cure follows the left hand, so the wrist target also decides
        // where the cure is.
        c.device = HelperCtl::Device::HandL;
        break;
    case 110:  // lifting it
        c.l.reach = true;
        c.l.target = {0.18, 1.2, 0.25};
        c.device = HelperCtl::Device::HandL;
        c.head = {6, 8, 0};
        break;
    case 115:
    case 120:
    case 130:  // carrying it on the walk
        Walk(c, n == 115 ? 0.0 : n == 120 ? 1.0 / 3 : 2.0 / 3);
        // Set after Walk, so the left hand holds the cure steady while the right arm still swings.
        c.l.reach = true;
        c.l.target = {0.23, 0.98, 0.14};
        c.device = HelperCtl::Device::HandL;
        break;
    case 140:  // stopping, both hands on the cure
    case 144:
    case 145:
    case 146: {
        double t = n == 140 ? 0 : n == 144 ? 0.6 : 1.0;
        V3 at = Lerp(V3{0, 1.1, 0.25}, V3{0, 1.22, 0.45}, t);
        // Key 145 pushes the cure a little past its end point, to (0, 1.27, 0.48), and key 146
        // settles at (0, 1.22, 0.45).
        if (n == 145) at = at + V3{0, 0.05, 0.03};
        c.device = HelperCtl::Device::Forward;
        c.deviceAt = at;
        c.l.reach = c.r.reach = true;
        // Both wrists are placed from the cure's own position, 0.085 to each side of a canister of
        // radius 0.07, so the hands stay on it wherever it goes.
        c.l.target = at + V3{0.085, -0.08, 0};
        c.r.target = at + V3{-0.085, -0.08, 0};
        c.chest = {6 * t, 0, 0};
        c.head = {8, 0, 0};
        c.legL = -6 * t;
        break;
    }
    default:
        break;
    }
    return c;
}

// Solves the body from the angles, then bends the reaching arms, then places the props. The order
// matters: a prop held in a hand needs that hand's final transform.
std::vector<Xf> PoseHelper(const Figure& f, const HelperCtl& c) {
    const Skeleton& k = f.skel;
    Pose p(k.Size());
    auto set = [&](const char* bone, V3 a) { p.angles[size_t(k.Find(bone))] = a; };
    set("hips", c.hips);
    set("spine", c.spine);
    set("chest", c.chest);
    set("head", c.head);
    set("armL", c.l.arm);
    set("foreL", {c.l.elbow, 0, 0});
    set("handL", c.l.hand);
    set("armR", c.r.arm);
    set("foreR", {c.r.elbow, 0, 0});
    set("handR", c.r.hand);
    set("legL", {c.legL, 0, 0});
    set("legR", {c.legR, 0, 0});
    set("shinL", {c.kneeL, 0, 0});
    set("shinR", {c.kneeR, 0, 0});
    set("footL", {c.footL, 0, 0});
    set("footR", {c.footR, 0, 0});
    p.rootMove = c.move;
    std::vector<Xf> w = Solve(k, p);
    for (int side : {1, -1}) {
        const Arm& a = side > 0 ? c.l : c.r;
        if (!a.reach) continue;
        std::string s = side > 0 ? "L" : "R";
        // The target moves with the body: at key 60 the walk dips by 0.0175, so the wrist aims at
        // 1.3025 instead of 1.32. The last vector points outwards, down and back, the side to
        // which the elbow should bend.
        ReachChain(w, k, "arm" + s, "fore" + s, "hand" + s, a.target + c.move, 0.28, 0.25, {side * 0.5, -0.6, -1});
    }
    // Takes a point in a bone's own frame to the figure's frame, reading the transforms as they
    // are at the time of the call.
    auto at = [&](const char* bone, V3 local) { return w[size_t(k.Find(bone))].Point(local); };
    // Props: upright in the figure frame, hung from where they are held.
    V3 medal;
    switch (c.medal) {
    case HelperCtl::Medal::Chest:
        medal = at("chest", {0, -0.07, 0.13});
        break;
    case HelperCtl::Medal::HandR:
        // The first offset turns with the hand, the second does not: the disc hangs 0.13 straight
        // below the grip, which falls on the ribbon between 0.05 and 0.22 above the disc's centre.
        medal = at("handR", {0, -0.06, 0.03}) + V3{0, -0.13, 0.02};
        break;
    case HelperCtl::Medal::Forward:
        medal = c.medalAt;
        break;
    }
    // A translation alone drops the turn of the chest or hand, which is what keeps the medal
    // upright.
    w[size_t(k.Find("medal"))] = Xf::Translate(medal);
    V3 device;
    switch (c.device) {
    case HelperCtl::Device::Hip:
        device = at("hips", {0.2, 0.08, 0.0});
        break;
    case HelperCtl::Device::HandL:
        device = at("handL", {0, -0.07, 0});
        break;
    case HelperCtl::Device::Forward:
        // Shifted by the body's move just as the wrist targets are, so the cure stays between the
        // hands.
        device = c.deviceAt + c.move;
        break;
    }
    w[size_t(k.Find("device"))] = Xf::Translate(device);
    return w;
}

}  // namespace

CharacterSet BuildHelperSet(bool man) {
    CharacterSet set;
    // The name is also the start of each file name, and the number is padded to three digits: key
    // 5 of the woman is "data/femmorph005.3tt". The dialect stays at its default, Keyframe.
    set.name = man ? "manmorph" : "femmorph";
    set.figure = BuildHelper(man);
    for (int n : {0,  5,  10, 15, 20,  24,  25,  26,  30,  35,  40,  55,  60,  70,
                  90, 93, 94, 95, 100, 105, 110, 115, 120, 130, 140, 144, 145, 146}) {
        KeyFile kf;
        char num[16];
        std::snprintf(num, sizeof num, "%03d", n);
        kf.path = "data/" + set.name + num + ".3tt";
        kf.mesh = PoseFigure(set.figure, PoseHelper(set.figure, HelperPose(n)));
        set.files.push_back(std::move(kf));
    }
    return set;
}

}  // namespace ag::chars
