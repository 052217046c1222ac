// How fast things move at a given frame rate: whole games from the intro
// through the main loop's passes, a frame every 1/fps seconds of a
// millisecond clock (above 1000 frames a second the clock moves by 0 or 1
// between frames, as a real one does), a fixed rand seed, and input held or
// moved at a fixed physical rate (a mouse moved at so many counts a second
// gives each frame the counts gathered since the last one). Everything
// measured is what the game computed; speeds are per second of imitated
// time. Shared by the frame-rate table program and its test.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "game/controls.h"
#include "game/fighter.h"
#include "game/moles.h"
#include "game/progress.h"
#include "scenes/whack_rules.h"
#include "support/play_driver.h"

namespace rates {

// The motions of one frame rate, in units a player would notice.
struct Motions {
    double walk = 0;              // garden, up arrow held: units per second
    double keyTurn = 0;           // garden, left arrow held: degrees per second
    double mouseTurn = 0;         // fight, mouse moved sideways at kMouseCounts/s: degrees per second
    double armPerCount = 0;       // garden, mouse pushed at kMouseCounts/s: stretch per count
    double swing = 0;             // garden hammer on its way down: degrees per second
    double moleRiseMs = 0;        // a mole from leaving its hole to the top
    double moleSinkMs = 0;        // ... and from starting to sink until back in
    double popsPerMinute = 0;     // both moles leaving their holes, idle player
    double eatingBackMs = 0;      // the eating mole from the tulips back into its hole
    double fighterTurn = 0;       // the computer fighter while turning: degrees per second
    double fighterJumpMs = 0;     // its jumping punch, from take-off to landing
    double fighterJumpSpeed = 0;  // ... across the floor: units per second
    double punch = 0;             // the player's punch in a fight on its way out: degrees per second
};

inline constexpr double kMouseCounts = 400.0;  // counts a second: an unhurried hand

class RatePlayer {
public:
    RatePlayer(play::Driver& driver, double fps) : d_(driver), frameUs_(1e6 / fps), base_(driver.Tick()) {}

    // One frame of the imitated machine.
    PassResult Pass() {
        elapsedUs_ += frameUs_;
        const uint32_t tick = base_ + static_cast<uint32_t>(elapsedUs_ / 1000.0);
        d_.SetStep(tick - d_.Tick());
        const double moved = (elapsedUs_ - mouseStartUs_) / 1e6;
        const long nx = std::lround(std::floor(mouseX_ * moved)) - sentX_;
        const long ny = std::lround(std::floor(mouseY_ * moved)) - sentY_;
        sentX_ += nx;
        sentY_ += ny;
        if (nx != 0 || ny != 0) play::Driver::MoveMouse(static_cast<int>(nx), static_cast<int>(ny));
        return d_.Pass();
    }
    void RunFor(double ms) {
        const double end = elapsedUs_ + ms * 1000.0;
        while (elapsedUs_ < end) Pass();
    }
    double FrameMs() const { return frameUs_ / 1000.0; }
    double NowMs() const { return elapsedUs_ / 1000.0; }

    // The mouse moved steadily at this many counts a second from now on
    // (0: still).
    void MoveMouse(double countsX, double countsY) {
        mouseStartUs_ = elapsedUs_;
        sentX_ = sentY_ = 0;
        mouseX_ = countsX;
        mouseY_ = countsY;
    }
    // Counts sent since the last MoveMouse.
    long CountsY() const { return sentY_; }

    // A key pressed for a tenth of a second.
    void Tap(int vk) {
        play::Driver::KeyDownMessage(vk);
        RunFor(100);
        play::Driver::KeyUpMessage(vk);
        Pass();
    }

    // A frame of a slow machine while a game timer runs out (see
    // play::Driver::TimerStep): a quarter of a second until shortly before
    // its end, then 20 ms.
    void TimerPass(uint32_t from, uint32_t ms) {
        d_.SetStep(20);
        const uint32_t step = d_.TimerStep(from, ms);
        d_.SetStep(step);
        elapsedUs_ = (static_cast<double>(d_.Tick() + step - base_)) * 1000.0;
        d_.Pass();
    }

private:
    play::Driver& d_;
    double frameUs_;
    uint32_t base_;
    double elapsedUs_ = 0;
    double mouseStartUs_ = 0;
    double mouseX_ = 0, mouseY_ = 0;
    long sentX_ = 0, sentY_ = 0;
};

inline double Unwrapped(double degrees) {
    while (degrees > 180.0) degrees -= 360.0;
    while (degrees < -180.0) degrees += 360.0;
    return degrees;
}

// From the intro: the game type on its second row, Enter on the first.
inline void StartFromIntro(RatePlayer& p, int type) {
    // The intro times its frames: the span settles to this rate.
    p.RunFor(500);
    p.Tap(key::Down.vk);
    for (int i = 0; i < 6 && MenuState.chosenGameType != type; ++i) p.Tap(key::Right.vk);
    p.Tap(key::Up.vk);
    play::Driver::KeyDownMessage(key::Return.vk);
    play::Driver::KeyUpMessage(key::Return.vk);
}

inline void BackToIntro(RatePlayer& p) {
    play::Driver::KeyDownMessage(key::X.vk);
    play::Driver::KeyUpMessage(key::X.vk);
    const double t0 = p.NowMs();
    while (GameInfo.gameMode != GameMode::Menus && p.NowMs() - t0 < 30000) p.Pass();
}

// "Vivi Zidar (no battle)", level 1, the player alone in the garden.
inline void MeasureGarden(RatePlayer& p, Motions& m) {
    StartFromIntro(p, 2);
    WhackRoutineState& g = GroupOf(WhackVariant::Fixed);
    // The overview ends 10000 span units into the game.
    const double start = p.NowMs();
    while (chanceLevel == 4 && p.NowMs() - start < 30000) p.Pass();
    p.RunFor(300);

    // Walking to the garden's front edge.
    {
        play::Driver::Hold(key::Up.dik, true);
        const double z0 = g.playerPos[2];
        double z = z0, last = p.NowMs(), t0 = p.NowMs();
        while (p.NowMs() - t0 < 5000) {
            p.Pass();
            if (g.playerPos[2] != z) {
                z = g.playerPos[2];
                last = p.NowMs();
            } else if (p.NowMs() - last > 200) {
                break;
            }
            // Far enough from the edge, where the last step is refused.
            if (z > 1.8) break;
        }
        play::Driver::Hold(key::Up.dik, false);
        if (last > t0) m.walk = (z - z0) / ((last - t0) / 1000.0);
        p.RunFor(200);
    }
    // Turning with the left arrow.
    {
        const double h0 = playerHeading, t0 = p.NowMs();
        play::Driver::KeyDownMessage(key::Left.vk);
        double turned = 0, last = h0;
        while (p.NowMs() - t0 < 500) {
            p.Pass();
            turned += Unwrapped(playerHeading - last);
            last = playerHeading;
        }
        play::Driver::KeyUpMessage(key::Left.vk);
        m.keyTurn = turned / ((p.NowMs() - t0) / 1000.0);
        // Back to the holes.
        play::Driver::KeyDownMessage(key::Right.vk);
        p.RunFor(500);
        play::Driver::KeyUpMessage(key::Right.vk);
        p.RunFor(200);
    }
    // The arm stretched by pushing the mouse, up to near its far limit.
    {
        const double s0 = armStretch;
        p.MoveMouse(0, -kMouseCounts);
        double stretched = 0;
        long counts = 0;
        const double t0 = p.NowMs();
        while (p.NowMs() - t0 < 5000) {
            p.Pass();
            if (armStretch < -1.9f || armAtFar) break;
            stretched = s0 - armStretch;
            counts = -p.CountsY();
        }
        p.MoveMouse(0, 0);
        if (counts > 0) m.armPerCount = stretched / static_cast<double>(counts);
        p.RunFor(200);
    }
    // One swing of the hammer.
    {
        play::Driver::MouseButton(0, true);
        double a0 = -1, t0 = 0;
        const double pressed = p.NowMs();
        while (swingState != SwingState::Back && p.NowMs() - pressed < 3000) {
            p.Pass();
            if (p.NowMs() - pressed > 40) play::Driver::MouseButton(0, false);
            if (swingState == SwingState::Down && hammerAngle >= 0.0f) {
                if (a0 < 0) {
                    a0 = hammerAngle;
                    t0 = p.NowMs();
                } else if (p.NowMs() > t0) {
                    m.swing = (a0 - hammerAngle) * 1000.0 / (p.NowMs() - t0);
                }
            }
        }
        play::Driver::MouseButton(0, false);
        p.RunFor(1000);
    }
    // The moles over fifteen seconds of an idle player.
    {
        MoleState last[2] = {MoleInfoMultiPos1.state, MoleInfoMultiPos2.state};
        double riseStart = -1, sinkStart = -1, riseSum = 0, sinkSum = 0;
        int rises = 0, sinks = 0, pops = 0;
        const double t0 = p.NowMs();
        while (p.NowMs() - t0 < 15000) {
            p.Pass();
            const MoleState now[2] = {MoleInfoMultiPos1.state, MoleInfoMultiPos2.state};
            for (int k = 0; k < 2; ++k)
                if (last[k] == MoleState::Idle && now[k] == MoleState::Rising) ++pops;
            if (last[0] == MoleState::Idle && now[0] == MoleState::Rising) riseStart = p.NowMs();
            if (riseStart >= 0 && MoleInfoMultiPos1.atTop) {
                riseSum += p.NowMs() - riseStart;
                ++rises;
                riseStart = -1;
            }
            if (last[0] == MoleState::Rising && now[0] == MoleState::Sinking) sinkStart = p.NowMs();
            if (sinkStart >= 0 && now[0] == MoleState::Idle) {
                sinkSum += p.NowMs() - sinkStart;
                ++sinks;
                sinkStart = -1;
            }
            last[0] = now[0];
            last[1] = now[1];
        }
        m.popsPerMinute = pops * 60000.0 / (p.NowMs() - t0);
        m.moleRiseMs = rises ? riseSum / rises : 0;
        m.moleSinkMs = sinks ? sinkSum / sinks : 0;
    }
    // The eating mole's way back from the tulips; its idle interval is
    // waited out with a slow machine's frames.
    {
        const double waited = p.NowMs();
        while (MoleInfoEating.state != EatingMoleState::WalkingOut && p.NowMs() - waited < 120000) {
            if (MoleInfoEating.state == EatingMoleState::Idle)
                p.TimerPass(MoleInfoEating.idleSinceTick, MoleInfoEating.visitIntervalMs);
            else
                p.Pass();
        }
        const double out = p.NowMs();
        while (MoleInfoEating.state != EatingMoleState::WalkingBack && p.NowMs() - out < 30000) p.Pass();
        const double back = p.NowMs();
        while (MoleInfoEating.state == EatingMoleState::WalkingBack && p.NowMs() - back < 30000) p.Pass();
        // 0 when it never got back (or never set out).
        if (MoleInfoEating.state != EatingMoleState::WalkingBack && back > out) m.eatingBackMs = p.NowMs() - back;
    }
    BackToIntro(p);
}

// "Human vs Mole", one player, against the computer's fighter.
inline void MeasureFight(RatePlayer& p, Motions& m) {
    StartFromIntro(p, 3);
    p.RunFor(500);
    // The player turned by the mouse.
    {
        const double t0 = p.NowMs();
        p.MoveMouse(kMouseCounts, 0);
        double turned = 0, last = playerHeading;
        while (p.NowMs() - t0 < 500) {
            p.Pass();
            turned += Unwrapped(playerHeading - last);
            last = playerHeading;
        }
        p.MoveMouse(0, 0);
        m.mouseTurn = -turned / ((p.NowMs() - t0) / 1000.0);
        // And back, for the fighter to come at the player.
        p.MoveMouse(-kMouseCounts, 0);
        p.RunFor(500);
        p.MoveMouse(0, 0);
    }
    // The player's punch on its way out.
    {
        play::Driver::MouseButton(0, true);
        double a0 = -1, t0 = 0;
        const double start = p.NowMs();
        while (swingState != SwingState::Back && p.NowMs() - start < 3000) {
            p.Pass();
            if (p.NowMs() - start > 40) play::Driver::MouseButton(0, false);
            if (swingState == SwingState::Down && hammerAngle >= 0.0f) {
                if (a0 < 0) {
                    a0 = hammerAngle;
                    t0 = p.NowMs();
                } else if (p.NowMs() > t0) {
                    m.punch = (a0 - hammerAngle) * 1000.0 / (p.NowMs() - t0);
                }
            }
        }
        play::Driver::MouseButton(0, false);
    }
    // The computer's fighter against an idle player for twelve seconds.
    {
        double turnedDeg = 0, turningMs = 0, jumpMs = 0, jumpDist = 0;
        int jumps = 0;
        float angle = MoleFighterInfo.angle;
        Vec3 pos = MoleFighterInfo.pos;
        FighterState state = MoleFighterInfo.state;
        const double t0 = p.NowMs();
        while (p.NowMs() - t0 < 12000 && GameInfo.gameMode == GameMode::VersusOnePlayer) {
            p.Pass();
            const MoleFighterRecord& f = MoleFighterInfo;
            const bool jumping = f.state == FighterState::Jump;
            if (jumping) {
                jumpMs += p.FrameMs();
                jumpDist += std::hypot(f.pos[0] - pos[0], f.pos[2] - pos[2]);
                if (state != FighterState::Jump) ++jumps;
            } else if (f.angle != angle) {
                turnedDeg += std::fabs(Unwrapped(f.angle - angle));
                turningMs += p.FrameMs();
            }
            angle = f.angle;
            pos = f.pos;
            state = f.state;
        }
        if (turningMs > 0) m.fighterTurn = turnedDeg * 1000.0 / turningMs;
        if (jumps > 0) m.fighterJumpMs = jumpMs / jumps;
        if (jumpMs > 0) m.fighterJumpSpeed = jumpDist * 1000.0 / jumpMs;
    }
    BackToIntro(p);
}

// Every motion at one frame rate, from the intro and back to it.
inline Motions Measure(play::Driver& driver, double fps, unsigned seed) {
    std::srand(seed);
    RatePlayer p(driver, fps);
    Motions m;
    MeasureGarden(p, m);
    MeasureFight(p, m);
    return m;
}

}  // namespace rates
