// The moles: the whack mole (also the eating mole), the mole man with a painted face and
// glasses, and the big battle mole with boxing gloves. One body plan serves all three; the
// whack moles stand about 0.52 tall with the head top at their origin, the battle mole 0.88
// tall with its feet at its origin.
#include <cmath>
#include <optional>

#include "content/characters.h"

namespace ag::chars {

using namespace rig;

namespace {

enum class MoleKind { Whack, Moleman, Battle };

// Body plan in "unit" size (feet at 0, head top at about 0.51); everything scales with s.
struct MolePlan {
    MoleKind kind;
    double s;                  // size factor
    double upperArm, foreArm;  // the right arm's (at -x)
    // The left arm's lengths against the right's: the battle mole's punching arm reaches far
    // out, its guarding arm only to its chest.
    double leftArm = 1.0;
    V3 headRadii{0.115, 0.1, 0.115};

    double UpperArm(int side) const { return side > 0 ? upperArm * leftArm : upperArm; }
    double ForeArm(int side) const { return side > 0 ? foreArm * leftArm : foreArm; }
};

MolePlan PlanFor(MoleKind kind) {
    if (kind == MoleKind::Battle) return {kind, 0.88 / 0.51, 0.43, 0.43, 0.36};
    return {kind, 1.0, 0.085, 0.075};
}

// Group names of each kind, in the order of the game's texture lists.
Figure BuildMole(const MolePlan& plan, const std::string& library) {
    const double s = plan.s;
    Figure f(library);
    f.AddMaterial(MolePaint("fur", {0.85, 0.78, 0.72}, 0.05, 50));
    f.AddMaterial(MolePaint("ivory", {0.96, 0.93, 0.82}, 0.5, 400));
    f.AddMaterial(MolePaint("pink", {0.93, 0.55, 0.6}, 0.2, 250));
    f.AddMaterial(MolePaint("white", {1, 1, 1}, 0.3, 400));
    f.AddMaterial(MolePaint("darkface", {0.04, 0.035, 0.03}, 0.0, 10));
    f.AddMaterial(MolePaint("frame", {0.12, 0.12, 0.14}, 0.8, 800));
    f.AddMaterial(MolePaint("glove_red", {0.85, 0.08, 0.06}, 0.6, 600));
    f.AddMaterial(MolePaint("glove_blue", {0.1, 0.2, 0.85}, 0.6, 600));
    const bool moleman = plan.kind == MoleKind::Moleman;
    std::string limbs = "body", paws = "pink";
    if (moleman) {
        f.AddGroup("body", "fur");
        f.AddGroup("limbs", "fur");
        f.AddGroup("claws", "ivory");
        f.AddGroup("head", "fur");
        f.AddGroup("face", "darkface");
        f.AddGroup("glass", "frame");
        limbs = "limbs";
        paws = "limbs";
    } else {
        f.AddGroup("body", "fur");
        f.AddGroup("claws", "ivory");
        f.AddGroup("pink", "pink");
        f.AddGroup("head", "fur");
        f.AddGroup("nose", "white");
        f.AddGroup("eyes", "white");
        if (plan.kind == MoleKind::Battle) {
            f.AddGroup("gloveR", "glove_red");
            f.AddGroup("gloveL", "glove_blue");
        }
    }

    Skeleton& k = f.skel;
    k.Add("root", "", {});
    k.Add("hips", "root", V3{0, 0.16, 0} * s);
    k.Add("chest", "hips", V3{0, 0.13, 0} * s);
    k.Add("head", "chest", V3{0, 0.12, 0} * s);
    k.Add("jaw", "head", V3{0, -0.045, 0.07} * s);
    for (int side : {1, -1}) {
        std::string sfx = side > 0 ? "L" : "R";
        k.Add("arm" + sfx, "chest", V3{0.12 * side, 0.03, 0.02} * s);
        k.Add("fore" + sfx, "arm" + sfx, V3{0, -plan.UpperArm(side), 0} * s);
        k.Add("hand" + sfx, "fore" + sfx, V3{0, -plan.ForeArm(side), 0} * s);
        k.Add("leg" + sfx, "hips", V3{0.075 * side, -0.04, 0} * s);
        k.Add("foot" + sfx, "leg" + sfx, V3{0, -0.1, 0} * s);
    }

    auto S = [&](Shape sh) { return sh.Apply(Xf::Scale({s, s, s})); };
    // Torso: a pear of two ellipsoids.
    f.Attach("hips", "body", S(Ellipsoid({0.15, 0.16, 0.13}, 14, 9).Move({0, 0.07, 0})));
    f.Attach("chest", "body", S(Ellipsoid({0.125, 0.11, 0.115}, 12, 8).Move({0, 0.02, 0.005})));

    // Head with snout and ears.
    const V3 hr = plan.headRadii;
    Shape skull = Ellipsoid(hr, 14, 10);
    Shape snout = Ellipsoid({0.055, 0.045, 0.075}, 10, 7).Move({0, -0.025, 0.1});
    if (moleman) {
        // The face skin is a front view of a whole head: a planar mapping of the front half makes
        // one picture serve as portrait and skin (head ellipse centre (128, 136), radii 96 x 104
        // of 256).
        Shape front, back;
        SplitByNormal(skull, {0, 0, 1}, 0.05, front, back);
        front.Add(snout);
        front.PlanarUv({0, 0, 0}, 0.375 / hr.x, 0.406 / hr.y, 0.5, 1.0 - 136.0 / 256.0);
        f.Attach("head", "face", S(front));
        f.Attach("head", "head", S(back));
        // Glasses where the portraits paint them: lenses at (90 | 166, 112) of 256, radius 24.
        Shape glasses;
        for (int side : {1, -1}) {
            double x = side * 38.0 / 96.0 * hr.x, y = 24.0 / 104.0 * hr.y;
            double z = hr.z * std::sqrt(std::max(0.0, 1 - (x / hr.x) * (x / hr.x) - (y / hr.y) * (y / hr.y))) + 0.018;
            glasses.Add(
                Ring(24.0 / 96.0 * hr.x, 0.0045, 14, 5).Apply(Xf::Translate({x, y, z}) * Xf::RotY(side * 22.0)));
            // Temple arm back to the ear.
            glasses.Add(Limb(0.1, 0.004, 0.004, 5, 3)
                            .Apply(Xf::Translate({side * (hr.x * 0.8 + 0.006), y, z - 0.02}) * Xf::RotX(90) *
                                   Xf::RotZ(side * -8.0)));
        }
        glasses.Add(Limb(2 * (14.0 / 96.0) * hr.x, 0.004, 0.004, 5, 3)
                        .Apply(Xf::Translate({-(14.0 / 96.0) * hr.x, 0.028, hr.z + 0.02}) * Xf::RotZ(90)));
        f.Attach("head", "glass", S(glasses));
    } else {
        skull.Add(snout);
        f.Attach("head", "head", S(skull));
        Shape nose = Ellipsoid({0.032, 0.026, 0.024}, 10, 7).Move({0, -0.015, 0.172});
        nose.PlanarUv({0, -0.015, 0}, 0.5 / 0.032, 0.5 / 0.026);
        f.Attach("head", "nose", S(nose));
        for (int side : {1, -1}) {
            Shape eye = Ellipsoid({0.021, 0.021, 0.013}, 10, 6);
            eye.PlanarUv({}, 0.5 / 0.021, 0.5 / 0.021);
            eye.Apply(Xf::Translate({side * 0.05, 0.032, 0.097}) * Xf::RotY(side * 25.0) * Xf::RotX(-10));
            f.Attach("head", "eyes", S(eye));
        }
    }
    for (int side : {1, -1})
        f.Attach("head", "head",
                 S(Ellipsoid({0.032, 0.036, 0.014}, 8, 5)
                       .Apply(Xf::Translate({side * 0.092, 0.06, -0.015}) * Xf::RotZ(side * -30.0))));
    // Mouth and two front teeth under the snout.
    if (!moleman) {
        f.Attach("jaw", "pink", S(Ellipsoid({0.032, 0.014, 0.03}, 8, 5).Move({0, -0.006, 0.03})));
    }
    for (int side : {1, -1})
        f.Attach("head", "claws",
                 S(rig::Box({-0.009, -0.028, 0}, {0.009, 0, 0.006}).Move({side * 0.0095, -0.045, 0.128})));

    // Arms, paws (or gloves) and claws.
    for (int side : {1, -1}) {
        std::string sfx = side > 0 ? "L" : "R";
        if (plan.kind == MoleKind::Battle) {
            // Round arms, thick at the shoulder, whose half-sphere ends make a round elbow at
            // any bend; the long punching arm gets more facets than the short guarding one.
            const bool punching = side < 0;
            const int segs = punching ? 12 : 10;
            f.Attach("arm" + sfx, limbs, S(Capsule(plan.UpperArm(side), 0.05, 0.04, segs, 3, punching ? 4 : 2)));
            f.Attach("fore" + sfx, limbs, S(Capsule(plan.ForeArm(side), 0.04, 0.034, segs, 3, punching ? 4 : 2)));
            // A boxing glove: a smooth round fist with a thumb along its side and a cuff at the
            // wrist, centred on the hand joint (the fist point).
            Shape glove = Ellipsoid({0.066, 0.072, 0.064}, punching ? 20 : 16, punching ? 14 : 10).Move({0, -0.01, 0});
            glove.Add(Ellipsoid({0.026, 0.04, 0.026}, 10, 6)
                          .Apply(Xf::Translate({side * 0.056, 0.012, 0.022}) * Xf::RotZ(side * 14.0)));
            glove.Add(Capsule(0.03, 0.05, 0.052, punching ? 16 : 12, 2, 1).Move({0, 0.085, 0}));
            glove.Move(glove.Centroid() * -1.0);
            f.Attach("hand" + sfx, side > 0 ? "gloveL" : "gloveR", S(glove));
        } else {
            double armR = 0.036;
            f.Attach("arm" + sfx, limbs, S(Limb(plan.upperArm + 0.03, armR, armR).Move({0, 0.015, 0})));
            f.Attach("fore" + sfx, limbs, S(Limb(plan.foreArm + 0.02, armR * 0.9, armR * 0.9).Move({0, 0.01, 0})));
            f.Attach("hand" + sfx, paws, S(Ellipsoid({0.05, 0.045, 0.022}, 10, 6).Move({0, -0.035, 0})));
            for (int c = -1; c <= 1; ++c)
                f.Attach(
                    "hand" + sfx, "claws",
                    S(Cone(0.008, 0.035, 5)
                          .Apply(Xf::Translate({c * 0.026, -0.07, 0.004}) * Xf::RotX(180 - 15) * Xf::RotZ(c * -12.0))));
        }
        f.Attach("leg" + sfx, limbs, S(Limb(0.12, 0.05, 0.05).Move({0, 0.02, 0})));
        f.Attach("foot" + sfx, plan.kind == MoleKind::Moleman ? limbs : "pink",
                 S(Ellipsoid({0.042, 0.022, 0.06}, 8, 5).Move({0, 0.0, 0.025})));
        for (int c = -1; c <= 1; ++c)
            f.Attach("foot" + sfx, "claws",
                     S(Cone(0.007, 0.025, 5).Apply(Xf::Translate({c * 0.02, -0.005, 0.075}) * Xf::RotX(90))));
    }
    return f;
}

// ---- posing ----

struct Limbs {
    V3 arm, hand;
    double elbow = 0;         // bend about x; negative lifts the forearm forward
    std::optional<V3> reach;  // paw target in the unit frame (feet at 0); overrides the angles
};

struct MoleCtl {
    V3 move;  // unit frame
    double yaw = 0;
    V3 hips, chest, head;
    double jaw = 0;
    Limbs l, r;  // left arm at +x, right at -x
    double legL = 0, legR = 0, footL = 0, footR = 0, spread = 0;
};

Limbs Alert(int side) {
    Limbs a;
    a.arm = {-55, 0, side * 18.0};
    a.elbow = -75;
    a.hand = {10, 0, 0};
    return a;
}

MoleCtl Neutral() {
    MoleCtl c;
    c.l = Alert(1);
    c.r = Alert(-1);
    return c;
}

Limbs Raised(int side, double spread, double elbow) {
    Limbs a;
    a.arm = {-20, 0, side * spread};
    a.elbow = elbow;
    return a;
}

std::vector<Xf> PoseMole(const Figure& f, const MolePlan& plan, const MoleCtl& c, V3 origin) {
    const Skeleton& k = f.skel;
    Pose p(k.Size());
    auto set = [&](const char* bone, V3 a) { p.angles[size_t(k.Find(bone))] = a; };
    set("root", {0, c.yaw, 0});
    set("hips", c.hips);
    set("chest", c.chest);
    set("head", c.head);
    set("jaw", {c.jaw, 0, 0});
    set("armL", c.l.arm);
    set("foreL", {c.l.elbow, 0, 0});
    set("handL", c.l.hand);
    set("armR", c.r.arm);
    set("foreR", {c.r.elbow, 0, 0});
    set("handR", c.r.hand);
    set("legL", {c.legL, 0, c.spread});
    set("legR", {c.legR, 0, -c.spread});
    set("footL", {c.footL, 0, 0});
    set("footR", {c.footR, 0, 0});
    p.rootMove = origin + c.move * plan.s;
    std::vector<Xf> w = Solve(k, p);
    // Reaching paws: place the upper arm, forearm and paw along a two-bone chain.
    for (int side : {1, -1}) {
        const Limbs& lm = side > 0 ? c.l : c.r;
        if (!lm.reach) continue;
        std::string sfx = side > 0 ? "L" : "R";
        V3 target = Xf::Translate(p.rootMove).Point(*lm.reach * plan.s);
        ReachChain(w, k, "arm" + sfx, "fore" + sfx, "hand" + sfx, target, plan.UpperArm(side) * plan.s,
                   plan.ForeArm(side) * plan.s, V3{side * 0.6, -1, -0.3});
    }
    return w;
}

// ---- the whack mole's poses, by file number ----

MoleCtl WhackPose(int n) {
    MoleCtl c = Neutral();
    switch (n) {
    case 1:
        break;
    case 7:  // a glance to the left
        c.head = {0, 8, 4};
        c.chest = {0, 3, 0};
        break;
    case 17:  // a look to the right, shading the eyes
        c.head = {-6, -32, -4};
        c.chest = {0, -10, 0};
        c.r.reach = V3{-0.05, 0.47, 0.15};
        break;
    case 25:  // paws up, ready to dig
        c.l = Raised(1, 40, -70);
        c.r = Raised(-1, 40, -70);
        c.l.arm.x = c.r.arm.x = -120;
        c.head = {-8, 0, 0};
        c.jaw = 10;
        break;
    case 35:  // scratching the air
        c.l = Raised(1, 30, -40);
        c.l.arm.x = -60;
        c.r = Raised(-1, 15, -10);
        c.r.arm.x = -40;
        c.chest = {14, 8, 0};
        c.head = {10, 10, -8};
        c.jaw = 18;
        break;
    case 65:  // alert
        c.head = {-8, 0, 0};
        c.move = {0, -0.01, 0};
        break;
    case 75:  // sniffing the air
        c.head = {-28, 6, 0};
        c.chest = {-8, 0, 0};
        c.jaw = 10;
        c.l.elbow = c.r.elbow = -100;
        break;
    case 85:  // scratching the head
        c.l.reach = V3{0.1, 0.52, 0.0};
        c.head = {6, 0, 16};
        c.chest = {0, 0, 6};
        c.r.arm = {-30, 0, -10};
        c.r.elbow = -60;
        break;
    case 95:  // taunting, leaning one way
        c.l = Raised(1, 70, -70);
        c.r = Raised(-1, 70, -70);
        c.chest = {0, 0, 10};
        c.head = {0, 10, 14};
        c.jaw = 25;
        break;
    case 105:  // and the other way
        c.l = Raised(1, 85, -90);
        c.r = Raised(-1, 85, -90);
        c.chest = {0, 0, -10};
        c.head = {0, -10, -14};
        c.jaw = 10;
        break;
    case 140:  // hit: dazed, squashed down, paws flung up
        c.move = {0, -0.04, 0};
        c.chest = {12, 0, 8};
        c.head = {22, 10, 24};
        c.jaw = 30;
        c.l = Raised(1, 55, -20);
        c.r = Raised(-1, 35, -30);
        c.l.arm.x = -150;
        c.r.arm.x = -140;
        break;
    case 150:  // winding up a roar
        c.l = Raised(1, 120, -40);
        c.r = Raised(-1, 120, -40);
        c.chest = {-12, 0, 0};
        c.head = {-22, 0, 0};
        c.jaw = 30;
        break;
    case 170:  // roaring, claws forward
        c.l.arm = {-95, 0, 22};
        c.r.arm = {-95, 0, -22};
        c.l.elbow = c.r.elbow = -20;
        c.chest = {16, 0, 0};
        c.head = {-6, 0, 0};
        c.jaw = 42;
        break;
    case 215:  // settling, paws a little lower
        c.l.arm.x = c.r.arm.x = -48;
        c.head = {5, 0, 0};
        break;
    case 225:
    case 230:
    case 240:
    case 245: {  // walk: contact, passing, other contact, passing
        double ph = n == 225 ? 0 : n == 230 ? 0.25 : n == 240 ? 0.5 : 0.75;
        double sw = std::cos(ph * 2 * 3.14159265358979);
        c.legL = -32 * sw;
        c.legR = 32 * sw;
        c.footL = 20 * sw;
        c.footR = -20 * sw;
        c.l.arm.x = -55 + 25 * sw;
        c.r.arm.x = -55 - 25 * sw;
        c.hips = {8, 0, 0};
        c.chest = {6, 6 * sw, 4 * std::sin(ph * 2 * 3.14159265358979)};  // rolls onto the leading side
        c.head = {-6, -4 * sw, 0};
        c.move = {0, 0.012 * std::fabs(std::sin(ph * 2 * 3.14159265358979)) - 0.006, 0};
        break;
    }
    case 250:  // biting the tulip in front
        c.hips = {18, 0, 0};
        c.chest = {22, 0, 0};
        c.head = {6, 0, 0};
        c.jaw = 36;
        c.l.reach = V3{0.06, 0.22, 0.25};
        c.r.reach = V3{-0.06, 0.22, 0.25};
        break;
    case 255:  // chewing, paws at the mouth
        c.hips = {4, 0, 0};
        c.head = {-14, 0, 8};
        c.jaw = 6;
        c.l.reach = V3{0.05, 0.32, 0.17};
        c.r.reach = V3{-0.05, 0.32, 0.17};
        break;
    case 270:  // charging up: stiff, arms in a V, legs apart
        c.l = Raised(1, 145, 0);
        c.r = Raised(-1, 145, 0);
        c.head = {-16, 0, 0};
        c.jaw = 30;
        c.spread = 14;
        c.move = {0, 0.015, 0};
        break;
    case 275:  // shocking: paws pointed at the viewer
        c.l.arm = {-88, 0, 12};
        c.r.arm = {-88, 0, -12};
        c.l.elbow = c.r.elbow = 0;
        c.l.hand = c.r.hand = {-30, 0, 0};
        c.chest = {10, 0, 0};
        c.head = {-4, 0, 0};
        c.jaw = 40;
        c.spread = 14;
        break;
    case 280:  // victory: arms up
        c.l = Raised(1, 150, -20);
        c.r = Raised(-1, 150, -20);
        c.head = {-10, 0, 8};
        c.jaw = 20;
        break;
    case 290:  // victory: a hop, one paw waving high
        c.l = Raised(1, 165, -35);
        c.r = Raised(-1, 60, -100);
        c.chest = {-6, 0, -8};
        c.head = {-14, 0, -14};
        c.jaw = 30;
        c.move = {0, 0.04, 0};
        c.legL = -30;
        c.footL = 30;
        break;
    case 305:  // victory: flexing both arms
        c.l = Raised(1, 85, -110);
        c.r = Raised(-1, 85, -110);
        c.l.arm.x = c.r.arm.x = 0;
        c.chest = {-10, 0, 0};
        c.head = {-12, 0, 0};
        c.jaw = 20;
        c.spread = 8;
        break;
    case 315:  // victory: a bow, one arm sweeping out
        c.hips = {20, 0, 0};
        c.chest = {22, 0, 0};
        c.head = {10, 0, 0};
        c.l = Raised(1, 80, -10);
        c.r.reach = V3{0.02, 0.25, 0.17};
        break;
    case 325:  // shy: paws clasped, head tilted
        c.l.reach = V3{0.015, 0.29, 0.15};
        c.r.reach = V3{-0.015, 0.29, 0.15};
        c.head = {8, 10, 20};
        c.chest = {4, 0, 6};
        c.legL = -8;
        c.spread = -4;
        c.move = {0, -0.01, 0};
        break;
    case 330:  // blowing a kiss
        c.l = Raised(1, 110, -20);
        c.r.reach = V3{-0.02, 0.37, 0.2};
        c.head = {-8, 12, 14};
        c.chest = {-4, 8, 6};
        break;
    default:
        break;
    }
    return c;
}

// ---- the battle mole ----

const V3 kHeadTop{0, 0.88, 0};
const V3 kFist{0, 0.49, 1.382};

MoleCtl BattlePose(int key) {
    MoleCtl c;
    // Guard stance: the right glove held far out toward the opponent, the left before the
    // chest, under the snout and beside it, so the face stays in view.
    c.l.reach = V3{0.09, 0.25, 0.19};
    c.chest = {8, 0, 0};
    c.head = {-8, 0, 0};
    c.hips = {4, 0, 0};
    c.legL = -18, c.legR = 14, c.footL = 10, c.footR = -10;
    switch (key) {
    case 1:  // crouch before the leap
        c.hips = {18, 0, 0}, c.chest = {10, 0, 0}, c.head = {-20, 0, 0};
        c.legL = c.legR = -50, c.footL = c.footR = 40;
        break;
    case 2:  // leaping forward
        c.hips = {26, 0, 0}, c.chest = {10, 0, 0}, c.head = {-22, 0, 0};
        c.legL = 30, c.legR = 45, c.footL = c.footR = 20;
        c.jaw = 25;
        break;
    case 3:  // in flight, legs tucked
        c.hips = {10, 0, 0};
        c.legL = -60, c.legR = -30, c.footL = 40, c.footR = 30;
        c.jaw = 20;
        break;
    case 4:  // landing
        c.legL = -30, c.legR = 20, c.footL = 20;
        break;
    case 5:  // turning: a step with the left foot
        c.legL = -35, c.legR = 5, c.footL = 30;
        c.chest = {8, 10, 0}, c.head = {-8, 10, 0};
        break;
    case 6:  // and with the right
        c.legL = 5, c.legR = -35, c.footR = 30;
        c.chest = {8, -10, 0}, c.head = {-8, -10, 0};
        break;
    case 8:  // bobbing down in the stance
        c.legL = -24, c.legR = 20;
        c.chest = {12, 0, 0};
        c.head = {-12, 0, 0};
        break;
    case 9:  // and nearly back up
        c.legL = -20, c.legR = 16;
        break;
    case 10:  // winding up a hook high to the side
        c.chest = {0, -25, 0};
        c.head = {-8, 20, 0};
        break;
    case 11:  // swinging the fist far back
        c.chest = {-5, -40, 0};
        c.head = {-6, 35, 0};
        break;
    case 12:  // ducking far back
        c.hips = {-100, -10, 0};
        c.chest = {-10, 0, 0};
        c.head = {20, 0, 0};
        c.legL = -70, c.legR = -60;
        break;
    case 14:  // guard: right glove up over the head
        c.l.reach = V3{0.12, 0.29, 0.2};
        c.head = {4, 0, 0};
        break;
    case 16:  // the other guard: the right glove crossed over to the left
        c.l.reach = V3{0.13, 0.27, 0.18};
        c.head = {4, -10, 0};
        c.chest = {8, 10, 0};
        break;
    case 18:  // close jump: crouch
        c.hips = {14, 0, 0}, c.head = {-16, 0, 0};
        c.legL = c.legR = -55, c.footL = c.footR = 45;
        break;
    case 19:  // springing up, legs stretched down
        c.legL = 20, c.legR = 10, c.footL = c.footR = -30;
        c.jaw = 28;
        break;
    case 20:  // landing
        c.legL = -25, c.legR = 15, c.footL = 15;
        break;
    case 13:  // about to guard: the left glove rising
        c.l.reach = V3{0.11, 0.27, 0.2};
        break;
    case 15:  // back down from the guard, head still low
        c.head = {-2, 0, 0};
        break;
    case 17:  // back down from the other guard
        c.chest = {10, 0, 0};
        break;
    case 0:  // the stance, a little more upright than key 7 (it only supplies the faces)
        c.chest = {6, 0, 0};
        break;
    default:
        break;  // 7: the stance
    }
    return c;
}

}  // namespace

V3 BattleHeadTarget(int key) {
    if (key == 2) return {0, 0.81, 0.31};
    if (key == 12) return {0, 0.12, -0.66};
    return kHeadTop;
}

V3 BattleFistTarget(int key) {
    switch (key) {
    case 8:
        return {0, 0.4, 1.4};
    case 9:
        return {0, 0.48, 1.38};
    case 10:
        return {-0.576, 0.887, 0.92};
    case 11:
        return {-0.55, 0.073, -1.35};
    case 12:
        return {-0.568, 0.023, -1.364};
    case 14:
        return {-0.135, 1.472, 0.537};
    case 16:
        return {0.2, 1.39, 0.724};
    default:
        return kFist;
    }
}

namespace {

std::vector<Xf> PoseBattle(const Figure& f, const MolePlan& plan, int key) {
    MoleCtl c = BattlePose(key);
    const Skeleton& k = f.skel;
    const int head = k.Find("head");
    const V3 topLocal{0, plan.headRadii.y * plan.s, 0};
    // Pose, then shift the whole figure so the crown lands on the key's head point.
    std::vector<Xf> w = PoseMole(f, plan, c, {});
    V3 shift = BattleHeadTarget(key) - w[size_t(head)].Point(topLocal);
    w = PoseMole(f, plan, c, shift);
    ReachChain(w, k, "armR", "foreR", "handR", BattleFistTarget(key), plan.upperArm * plan.s, plan.foreArm * plan.s,
               {-1, -0.6, 0});
    return w;
}

void AddMoleFiles(CharacterSet& set, const MolePlan& plan, const std::vector<int>& numbers, int digits) {
    for (int n : numbers) {
        KeyFile kf;
        char num[16];
        std::snprintf(num, sizeof num, "%0*d", digits, n);
        kf.path = "data/" + set.name + num + ".3tt";
        // The whack moles hang below their origin: head top near 0.
        kf.mesh = PoseFigure(set.figure, PoseMole(set.figure, plan, WhackPose(n), {0, -0.51, 0}));
        set.files.push_back(std::move(kf));
    }
}

}  // namespace

CharacterSet BuildMoleFrameSet() {
    CharacterSet set;
    set.name = "moleframe";
    MolePlan plan = PlanFor(MoleKind::Whack);
    set.figure = BuildMole(plan, "moleframe.mtl");
    AddMoleFiles(
        set, plan,
        {1, 7, 17, 25, 35, 65, 75, 85, 95, 105, 140, 150, 170, 215, 225, 230, 240, 250, 255, 270, 275, 280, 290}, 3);
    return set;
}

CharacterSet BuildMolemanSet() {
    CharacterSet set;
    set.name = "molemanA";
    MolePlan plan = PlanFor(MoleKind::Moleman);
    set.figure = BuildMole(plan, "molemanA.mtl");
    AddMoleFiles(
        set, plan,
        {1, 7, 17, 25, 35, 75, 85, 95, 140, 150, 170, 225, 230, 240, 245, 250, 270, 275, 290, 305, 315, 325, 330}, 2);
    return set;
}

CharacterSet BuildBattleSet() {
    CharacterSet set;
    set.name = "molebattle";
    MolePlan plan = PlanFor(MoleKind::Battle);
    set.figure = BuildMole(plan, "molebattle.mtl");
    const int numbers[21] = {1, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 65, 70, 75, 80, 85, 90, 95, 100, 105};
    for (int key = 0; key < 21; ++key) {
        KeyFile kf;
        char num[16];
        std::snprintf(num, sizeof num, "%02d", numbers[key]);
        kf.path = "data/molebattle" + std::string(num) + ".3tt";
        kf.mesh = PoseFigure(set.figure, PoseBattle(set.figure, plan, key));
        set.files.push_back(std::move(kf));
    }
    return set;
}

}  // namespace ag::chars
