// A scripted boxer for the fights (the Mole Battle, the ladder, the human's
// side of the two-player game). It reads what the last picture showed (the
// fighter's head top, the arm's swing and stretch, the fighter's pose) and
// acts only through input: the mouse turns the view and stretches the arm,
// the left button punches, the right button guards, the arrows step.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>

#include "core/keys.h"
#include "core/state.h"
#include "game/controls.h"
#include "game/fighter.h"
#include "render/camera.h"
#include "scenes/battle_scene.h"
#include "support/play_driver.h"

namespace play {

// How well a scripted player plays: the share of its swings and punches that
// go where it aims, and how long it takes to act on what it sees.
struct Skill {
    const char* name = "sure";
    double hitRate = 1.0;
    uint32_t reactionMs = 0;
};
inline constexpr Skill kSureHand{"sure", 1.0, 0};
inline constexpr Skill kFairHand{"fair", 0.8, 200};
inline constexpr Skill kPoorHand{"poor", 0.3, 600};
inline constexpr Skill kWildHand{"wild", 0.05, 0};  // swings at everything, nearly always wide

// The player's fist as the fights draw the swinging arm (camera distance
// and pitch, the shoulder at (0, 0.88, 3), the swing about x, the stretch
// along the arm), in the arena frame where the punch is measured.
namespace fist {
inline void Translate(float m[16], float x, float y, float z) {
    for (int r = 0; r < 4; ++r) m[12 + r] += m[r] * x + m[4 + r] * y + m[8 + r] * z;
}
inline void RotateX(float m[16], float degrees) {
    const float a = degrees * 0.017453292f, c = std::cos(a), s = std::sin(a);
    for (int r = 0; r < 4; ++r) {
        const float y = m[4 + r], z = m[8 + r];
        m[4 + r] = y * c + z * s;
        m[8 + r] = -y * s + z * c;
    }
}
inline void Predict(float angle, float stretch, float out[3]) {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (nearView == 0)
        Translate(m, 0.0f, -1.6f, -3.0f);
    else
        Translate(m, 0.0f, -0.3f, -1.8f);
    RotateX(m, viewPitch);
    Translate(m, 0.0f, 0.88f, 3.0f);
    RotateX(m, angle);
    Translate(m, 0.0f, 0.0f, stretch);
    ToArenaFrame(m, kArmFist, out);
}
}  // namespace fist

class Boxer {
public:
    explicit Boxer(Skill skill = kSureHand, unsigned seed = 1) : skill_(skill), rng_(seed) {}

    bool attack = true;  // punch at the head top
    bool defend = true;  // guard while no punch is on its way
    bool eager = false;  // punch also while a point's latch would ignore it
    // Close in, where the angle to the head says little, turn a little
    // toward its side (off: the fight scene tests' recorded games keep the
    // boxer they were made with).
    bool turnCloseIn = true;

    // No key and no button of the fight held.
    static void LetGo() {
        Driver::MouseButton(0, false);
        Driver::MouseButton(1, false);
        Driver::Hold(key::Up.dik, false);
        Driver::Hold(key::Down.dik, false);
    }

    // Decides the input of the next pass from the frame just drawn (`hitLatch`
    // is the running fight's point latch): turn so the head is straight
    // ahead, keep it a step away, stretch the arm so the swing passes through
    // it and press the left button when a swing started now will land. A
    // defending boxer holds the right button while no punch of its own could
    // count, and lets go when one is ready. A fumble (the skill's misses)
    // leaves it standing idle, neither punching nor guarding, for its
    // reaction time and a little more.
    void Step(int hitLatch) {
        const uint32_t now = play::Now();
        if (dazedUntil_ != 0 && static_cast<int32_t>(dazedUntil_ - now) > 0) {
            LetGo();
            return;
        }
        dazedUntil_ = 0;
        const MoleFighterRecord& f = MoleFighterInfo;
        if (lastSwing_ == SwingState::Down && swingState == SwingState::Down && hammerAngle < lastAngle_)
            swingStep_ = lastAngle_ - hammerAngle;
        float head[3];
        float v[3];
        for (int i = 0; i < 3; ++i) {
            v[i] = moleHead[i] - lastHead_[i];
            if (std::fabs(v[i]) > 0.5f) v[i] = 0.0f;
            head[i] = moleHead[i];
            lastHead_[i] = moleHead[i];
        }
        lastAngle_ = hammerAngle;
        lastSwing_ = swingState;

        // The samples a swing started now would be tested at: one per frame
        // on the way down, the head moving on as it did.
        auto closest = [&](float stretch, float& dxOut) {
            float bestD = 1e9f;
            dxOut = 1e9f;
            float angle = hammerAngle;
            for (int k = 1; k < 16; ++k) {
                angle -= swingStep_;
                if (angle < 0.0f) break;
                float p[3];
                fist::Predict(angle, stretch, p);
                float dx = 0.0f, d = 0.0f;
                for (int i = 0; i < 3; ++i) {
                    const float e = std::fabs(p[i] - (head[i] + v[i] * static_cast<float>(k)));
                    d += e;
                    if (i == 0) dx = e;
                }
                if (d < bestD) {
                    bestD = d;
                    dxOut = dx;
                }
            }
            return bestD;
        };
        const bool canSwing =
            swingState == SwingState::Rest || (swingState == SwingState::Back && hammerAngle >= 30.0f);
        float dxHere = 0.0f;
        const float here = closest(armStretch, dxHere);
        float target = armStretch;
        float targetD = here;
        for (float s = -1.6f; s <= 0.1f; s += 0.02f) {
            float dx = 0.0f;
            const float d = closest(s, dx);
            if (d < targetD) {
                targetD = d;
                target = s;
            }
        }
        const bool aimed = here < 0.5f && dxHere < 0.2f;
        const bool fighterGuards = f.state == FighterState::GuardLeft || f.state == FighterState::GuardRight;
        const bool wouldCount = (hitLatch == 0 || eager) && BattleInfo.state == BoutState::Fighting;
        bool guard = false;
        if (defend) {
            if (f.state == FighterState::CloseJump)
                guard = false;
            else if (f.state == FighterState::JumpAim || f.state == FighterState::Jump)
                guard = true;
            else
                guard = !(attack && aimed && wouldCount) && swingState != SwingState::Down;
        }
        bool punch = attack && !guard && canSwing && aimed && !fighterGuards && (wouldCount || !defend);
        if (punch && !Sure()) {
            dazedUntil_ = now + skill_.reactionMs + 500;
            LetGo();
            return;
        }
        Driver::MouseButton(1, guard);
        Driver::MouseButton(0, punch);
        if (!attack) {
            Driver::Hold(key::Down.dik, false);
            Driver::Hold(key::Up.dik, false);
            return;
        }
        // Stretch toward the best reach, turn the head straight ahead; keep
        // the mouse still while a swing is on its way.
        int my = 0;
        const float ds = target - armStretch;
        if (ds < -0.15f)
            my = -5;
        else if (ds < -0.06f)
            my = -1;
        else if (ds > 0.15f)
            my = 5;
        else if (ds > 0.06f)
            my = 1;
        int mx = 0;
        if (head[2] < -0.2f) {
            const float turn = -head[0] / head[2];  // radians the view should turn
            if (turn > 0.06f)
                mx = 5;
            else if (turn > 0.015f)
                mx = 1;
            else if (turn < -0.06f)
                mx = -5;
            else if (turn < -0.015f)
                mx = -1;
        } else if (turnCloseIn && std::fabs(head[0]) > 0.1f) {
            // Close in, where the angle says little: a little toward its side.
            mx = head[0] > 0.0f ? 1 : -1;
        }
        if (!punch && swingState != SwingState::Down) Driver::MoveMouse(mx, my);
        // Keep the head near, where a swing from the rest position meets it;
        // where the stretch cannot make a punch land, step about until it
        // can, turning back when it gets worse.
        int walk = 0;
        if (head[2] > -0.05f) {
            walk = -1;
        } else if (head[2] < -1.0f) {
            walk = 1;
        } else if (!aimed && my == 0) {
            if (here > lastHere_ + 0.01f) walkDir_ = -walkDir_;
            walk = walkDir_;
        }
        lastHere_ = here;
        Driver::Hold(key::Down.dik, walk < 0);
        Driver::Hold(key::Up.dik, walk > 0);
    }

    // True with the skill's hit rate (the boxer's own dice, not the game's).
    bool Sure() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < skill_.hitRate; }
    const Skill& skill() const { return skill_; }

private:
    Skill skill_;
    std::minstd_rand rng_;
    uint32_t dazedUntil_ = 0;
    float lastHead_[3] = {0.0f, 0.0f, 0.0f};
    float swingStep_ = 11.0f;  // degrees per frame of the last downswing seen
    float lastAngle_ = 40.0f;
    SwingState lastSwing_ = SwingState::Rest;
    float lastHere_ = 0.0f;
    int walkDir_ = 1;  // +1 toward the mole, -1 away
};

}  // namespace play
