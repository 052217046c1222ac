// A scripted garden player. It looks at what the last picture showed (where
// the moles' holes and the cross sign were, which moles are up, where it
// stands and faces) and acts only through play::Driver's input: mouse
// motion to aim, the button to swing, the arrows to walk and turn. One call
// of Frame() is one main-loop pass.
#pragma once

#include <cmath>
#include <cstddef>
#include <functional>

#include "core/keys.h"
#include "core/state.h"
#include "game/controls.h"
#include "game/items.h"
#include "game/moles.h"
#include "scenes/whack_rules.h"
#include "support/play_driver.h"
#include "support/scene_fixture.h"

namespace play {

class GardenPlayer {
public:
    explicit GardenPlayer(Driver& driver) : driver_(driver) {}

    // A key held down or let go as a keyboard gives it: the window's key
    // message when it changes, and the polled snapshot.
    void Hold(const KeyCode& k, bool held) {
        bool& was = held_[static_cast<size_t>(k.dik & 0xFF)];
        if (held && !was) Driver::KeyDownMessage(k.vk);
        if (!held && was) Driver::KeyUpMessage(k.vk);
        was = held;
        Driver::Hold(k.dik, held);
    }
    // A key pressed for a few frames and let go, as a player taps it.
    void Tap(const KeyCode& k, int frames = 3) {
        Hold(k, true);
        for (int i = 0; i < frames; ++i) Pass();
        Hold(k, false);
        Pass();
    }
    void LetGoOfEverything() {
        for (const KeyCode& k : {key::Up, key::Down, key::Left, key::Right}) Hold(k, false);
        Driver::MouseButton(0, false);
    }

    // The mole worth going for: the first one up, out of its hole, not yet
    // hit, and neither sparking nor carrying a shock charge; or -1.
    static int Target() {
        for (int m = 0; m < 2; ++m) {
            const MoleInfoMultiPos& mole = WhackMole(m);
            const size_t hole = static_cast<size_t>(moleHole[static_cast<size_t>(m)]);
            if (hole >= mole.positions.size() || Dangerous(m)) continue;
            if ((mole.state == MoleState::Rising || mole.state == MoleState::Sinking) &&
                mole.positions[hole][1] > mole.startPositions[hole][1] + 0.1f)
                return m;
        }
        return -1;
    }
    // A mole out of its hole that sparks, or carries the shock charge.
    static bool Dangerous(int m) {
        const MoleInfoMultiPos& mole = WhackMole(m);
        if (mole.state == MoleState::Idle) return false;
        return electricMole[static_cast<size_t>(m)] != 0 || (m == 0 && MoleCarry() == Carried::ShockCharge);
    }
    // A sparking mole near enough to shock.
    static bool SparkNear() {
        for (int m = 0; m < 2; ++m)
            if (WhackMole(m).state != MoleState::Idle && electricMole[static_cast<size_t>(m)] != 0 &&
                scenetest::Garden().moleDistance[static_cast<size_t>(m)] < 3.3f)
                return true;
        return false;
    }

    // Mouse motion that brings the cross toward the hole of mole m, as the
    // last picture showed them: sideways motion turns (more for a large
    // error), forward and back motion stretches the arm. Returns the error
    // |dx| + |dz| seen.
    static float Aim(int m) {
        const Vec3& eye = scenetest::Garden().moleEye[static_cast<size_t>(m)];
        const float ex = eye[0] - crossPos[0];
        const float ez = eye[2] - crossPos[2];
        int dx = 0;
        if (ex > 0.02f) dx = ex > 0.1f ? 3 : 1;
        if (ex < -0.02f) dx = ex < -0.1f ? -3 : -1;
        int dy = 0;
        if (ez > 0.05f) dy = 1;
        if (ez < -0.05f) dy = -1;
        Driver::MoveMouse(dx, dy);
        return std::fabs(ex) + std::fabs(ez);
    }

    // One frame of whacking: keeps out of a sparking mole's reach, walks
    // up to the holes when a level starts (or a helper scene moved the
    // player back), aims at the target and swings when the cross is on it
    // and the hammer is raised.
    PassResult Frame() {
        const bool playing = playerState == PlayerState::Playing;
        const bool facing = TurnToward(0.0f, 3.0f);
        const bool back = playing && avoidSparks && SparkNear();
        Hold(key::Down, back);
        Hold(key::Up, playing && facing && !back && scenetest::Garden().playerPos[2] < 1.9f);
        const int m = Target();
        bool press = false;
        if (m >= 0 && swingState != SwingState::Down) press = Aim(m) < 0.08f && hammerAngle >= 20.0f;
        Driver::MouseButton(0, press);
        return Pass();
    }

    // Turns with the arrows toward `heading` (degrees, -180..180); true once
    // within `slack`. The arrows also step sideways, as they do for a player.
    bool TurnToward(float heading, float slack) {
        float error = heading - playerHeading;
        if (error > 180.0f) error -= 360.0f;
        if (error < -180.0f) error += 360.0f;
        Hold(key::Left, error > slack);
        Hold(key::Right, error < -slack);
        return std::fabs(error) <= slack;
    }

    // One frame of shopping for `button` (0 bomb, 1 not available, 2
    // anti-static power, 3 food), from anywhere in the garden: turns round to
    // the shop, walks up to it, slides along its counter (facing a little to
    // one side and walking on) until the wanted button lights, then clicks
    // it. Returns true on the frame it clicked. The buttons run from 0 on
    // the player's right to 3 on the left as it faces the shop.
    bool ShopFrame(int button) {
        const int lit = ShopInView != 0 ? ShopInfo.pressedButton : 100;
        Driver::MouseButton(0, false);
        if (lit == button && ShopInfo.state == ShopState::Idle) {
            LetGoOfEverything();
            Driver::MouseButton(0, true);
            Pass();
            Driver::MouseButton(0, false);
            return true;
        }
        // Facing the shop a little to the left walks the player along the
        // counter toward the higher buttons; a little to the right, toward
        // the lower ones. None lit yet: on round the way it is turning.
        const bool towardHigher = lit == 100 ? playerHeading >= 0.0f : lit < button;
        const float heading = towardHigher ? 172.0f : -172.0f;
        const bool facing = TurnToward(heading, 3.0f);
        Hold(key::Up, facing);
        Pass();
        return false;
    }

    // One main-loop pass; the head-up texts seen are this picture's only.
    PassResult Pass() {
        scenetest::hud::texts.clear();
        return pass ? pass() : driver_.Pass();
    }
    // A fixture's own pass, for one that runs more around the driver's (the
    // sound device's clock of the fight fixtures); the driver's when empty.
    std::function<PassResult()> pass;

    // Off: stays among the holes whatever sparks, as a careless player does.
    bool avoidSparks = true;

private:
    Driver& driver_;
    bool held_[256] = {};
};

}  // namespace play
