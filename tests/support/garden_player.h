// A scripted garden player. It looks at what the last picture showed (where
// the moles' holes and the cross sign were, which moles are up, where it
// stands and faces) and acts only through play::Driver's input: mouse
// motion to aim, the button to swing, the arrows to walk and turn. One call
// of Frame() is one main-loop pass.
#pragma once

#include <cmath>
#include <cstddef>

#include "core/keys.h"
#include "core/state.h"
#include "game/controls.h"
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
    void LetGoOfEverything() {
        for (const KeyCode& k : {key::Up, key::Down, key::Left, key::Right}) Hold(k, false);
        Driver::MouseButton(0, false);
    }

    // The mole worth going for: the first one up, out of its hole and not
    // yet hit, or -1.
    static int Target() {
        for (int m = 0; m < 2; ++m) {
            const MoleInfoMultiPos& mole = WhackMole(m);
            const size_t hole = static_cast<size_t>(moleHole[static_cast<size_t>(m)]);
            if (hole >= mole.positions.size()) continue;
            if ((mole.state == MoleState::Rising || mole.state == MoleState::Sinking) &&
                mole.positions[hole][1] > mole.startPositions[hole][1] + 0.1f)
                return m;
        }
        return -1;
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

    // One frame of whacking: walks up to the holes when a level starts
    // (or a helper scene moved the player back), aims at the target and
    // swings when the cross is on it and the hammer is raised.
    PassResult Frame() {
        Hold(key::Up, playerState == PlayerState::Playing && scenetest::Garden().playerPos[2] < 1.9f);
        const int m = Target();
        bool press = false;
        if (m >= 0 && swingState != SwingState::Down) press = Aim(m) < 0.08f && hammerAngle >= 20.0f;
        Driver::MouseButton(0, press);
        return driver_.Pass();
    }

private:
    Driver& driver_;
    bool held_[256] = {};
};

}  // namespace play
