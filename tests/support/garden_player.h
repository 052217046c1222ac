// A scripted player. It looks at what the last picture showed (where the
// moles' holes and the cross sign were, which moles are up, where it stands
// and faces, the shop's lit button, the bet screen, the fighter) and acts
// only through play::Driver's input: mouse motion to aim, the button to
// swing, the arrows to walk and turn, Space for a bomb, the bet screen's
// keys. One call of Frame() or Play() is one main-loop pass. Its skill (see
// boxer.h) sets how many swings go where it aims and how soon it acts on a
// mole that comes up.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>

#include "core/keys.h"
#include "core/state.h"
#include "game/controls.h"
#include "game/items.h"
#include "game/moles.h"
#include "scenes/whack_rules.h"
#include "scenes/bet_screen.h"
#include "support/boxer.h"
#include "support/play_driver.h"
#include "support/scene_fixture.h"

namespace play {

class GardenPlayer {
public:
    explicit GardenPlayer(Driver& driver, Skill skill = kSureHand, unsigned seed = 1)
        : boxer(skill, seed + 1), driver_(driver), skill_(skill), rng_(seed) {}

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
    static float Aim(int m, float wide = 0.0f) {
        const Vec3& eye = scenetest::Garden().moleEye[static_cast<size_t>(m)];
        const float ex = eye[0] + wide - crossPos[0];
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
    // and the hammer is raised. A mole is a target once the player's
    // reaction time has passed since it left its hole; a swing the skill
    // fumbles is aimed wide of the hole (a miss).
    PassResult Frame() {
        const bool playing = playerState == PlayerState::Playing;
        const bool facing = TurnToward(0.0f, 3.0f);
        const bool back = playing && avoidSparks && !Daring() && SparkNear();
        Hold(key::Down, back);
        Hold(key::Up, playing && facing && !back && scenetest::Garden().playerPos[2] < 1.9f);
        const int m = Chosen();
        bool press = false;
        if (m >= 0 && swingState != SwingState::Down) {
            if (!rolled_) {
                wide_ = !Sure();
                rolled_ = true;
            }
            press = Aim(m, wide_ ? kWide : 0.0f) < 0.08f && hammerAngle >= 20.0f;
        }
        if (press) rolled_ = false;
        Driver::MouseButton(0, press);
        return Pass();
    }

    // The target the player goes for: Target(), or with `takeChances` while
    // healthy also a charged mole; either only once it has been up for the
    // reaction time.
    int Chosen() {
        const uint32_t now = play::Now();
        for (int m = 0; m < 2; ++m) {
            const size_t i = static_cast<size_t>(m);
            if (WhackMole(m).state == MoleState::Idle)
                upSince_[i] = 0;
            else if (upSince_[i] == 0)
                upSince_[i] = now;
        }
        auto ready = [&](int m) { return now - upSince_[static_cast<size_t>(m)] >= skill_.reactionMs; };
        const int m = Target();
        if (m >= 0 && ready(m)) return m;
        if (!Daring()) return -1;
        for (int d = 0; d < 2; ++d) {
            const MoleInfoMultiPos& mole = WhackMole(d);
            const size_t hole = static_cast<size_t>(moleHole[static_cast<size_t>(d)]);
            if (hole >= mole.positions.size() || !Dangerous(d) || !ready(d)) continue;
            if ((mole.state == MoleState::Rising || mole.state == MoleState::Sinking) &&
                mole.positions[hole][1] > mole.startPositions[hole][1] + 0.1f)
                return d;
        }
        return -1;
    }
    // Taking chances now: on, and healthy enough for a shock.
    bool Daring() const { return takeChances && PlayerInfo.health >= daringHealth; }

    // One frame of whatever the game shows a player in a game: the garden
    // (shopping when short of something, a bomb on a busy level, whacking),
    // the bet screen (a bet of at most `stake`, then the fight or the skip
    // row), a fight (boxing while the bout lasts). Menus just pass.
    PassResult Play() {
        if (IsVersusGame(GameInfo.gameMode)) {
            const FightKind k = GameInfo.gameMode == GameMode::VersusOnePlayer ? FightKind::VersusOne
                                                                                : FightKind::VersusTwo;
            return Box(k);
        }
        if (!IsWhackGame(GameInfo.gameMode)) return Pass();
        if (LevelInfo.battlePhase == BattlePhase::Betting) return Bet();
        if (LevelInfo.battlePhase == BattlePhase::Fighting) return Box(FightKind::MoleBattle);
        return Garden();
    }

    // The garden: shopping, bombs, whacking.
    PassResult Garden() {
        Hold(key::Space, false);
        const bool playing = playerState == PlayerState::Playing && HelperInfo.state == HelperState::Idle &&
                             chanceLevel != 4 && bgotgameovertime == 0;
        if (shopFor_ < 0 && playing && shopping && play::Now() >= shopPause_) shopFor_ = Wanted();
        if (shopFor_ >= 0) {
            if (!playing || ++shopFrames_ > 1500) {
                // Called away (a shock, the level's end) or lost at the
                // counter: back to the moles for a while.
                shopFor_ = -1;
                shopFrames_ = 0;
                shopPause_ = play::Now() + 10000;
                LetGoOfEverything();
                return Pass();
            }
            if (ShopFrame(shopFor_)) {
                shopFor_ = -1;
                shopFrames_ = 0;
                for (int i = 0; i < 300 && ShopInfo.state != ShopState::Idle; ++i) Pass();
            }
            return PassResult::Continue;
        }
        if (throwBombs && playing && BombInfo.state == BombState::Ready && BombInfo.armed != 0 &&
            PlayerInfo.bombStock >= 0.0999f && MoleActivity >= bombAbove) {
            Hold(key::Space, true);
            return Pass();
        }
        return Frame();
    }

    // What the player goes to the shop for (a button), or -1: food when
    // health is low, anti-static power when none is left, a second bomb
    // when rich.
    static int Wanted() {
        const PlayerInfoRecord& p = PlayerInfo;
        if (p.health <= 0.55f && p.money >= p.foodPrice) return 3;
        if (p.antiStatic < 0.01f && p.money >= p.antiStaticPrice + 15) return 2;
        if (p.bombStock < 0.19f && p.money >= p.bombPrice + 80 && GameInfo.level >= 2) return 0;
        return -1;
    }

    // The bet screen, played out in its own passes: the bet lowered to the
    // stake, then the fight row (or the skip row) and Enter.
    PassResult Bet() {
        LetGoOfEverything();
        Pass();
        while (betCursor != 0 && LevelInfo.battlePhase == BattlePhase::Betting) Tap(key::Up, 1);
        while (BattleInfo.bet > stake && BattleInfo.bet > 1 && LevelInfo.battlePhase == BattlePhase::Betting)
            Tap(key::Left, 1);
        // The bet's multiplier tells the opponent's strength: a cautious
        // player takes on only the weaker ones (multiplier 2).
        const bool fight = fightBattles && (!cautious || LevelInfo.betMultiplier <= 2);
        const int row = fight ? 2 : 3;
        while (betCursor != row && LevelInfo.battlePhase == BattlePhase::Betting) Tap(key::Down, 1);
        Hold(key::Return, true);
        const PassResult r = Pass();
        Hold(key::Return, false);
        return r;
    }

    // One frame of a fight: boxing while the bout lasts, resting between.
    PassResult Box(FightKind k) {
        if (BattleInfo.state == BoutState::Fighting) {
            // The Mole Battle lets its point latch go only with a later
            // punch: there the boxer punches on through it.
            boxer.eager = k == FightKind::MoleBattle;
            boxer.Step(FightOf(k).hitLatch);
        } else {
            Boxer::LetGo();
            Hold(key::Up, false);
            Hold(key::Down, false);
        }
        return Pass();
    }

    // True with the skill's hit rate (the player's own dice, not the game's).
    bool Sure() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < skill_.hitRate; }
    const Skill& skill() const { return skill_; }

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
    // On: while healthy, also hits a mole that sparks or carries the shock
    // charge, and stays among the holes when one sparks.
    bool takeChances = false;
    float daringHealth = 0.9f;  // ... while the health is at least this
    bool shopping = true;      // Play() goes shopping
    bool throwBombs = true;    // Play() throws a bomb when the activity is at least bombAbove
    int bombAbove = 200;
    bool fightBattles = true;  // the bet screen's fight row, else its skip row
    bool cautious = true;      // ... and only against a weaker opponent
    int stake = 10;            // the most it bets
    Boxer boxer;

private:
    // How far beside the hole a fumbled swing lands: past the outer ring.
    static constexpr float kWide = 0.7f;

    Driver& driver_;
    Skill skill_;
    std::minstd_rand rng_;
    bool held_[256] = {};
    uint32_t upSince_[2] = {0, 0};
    bool rolled_ = false;
    bool wide_ = false;
    int shopFor_ = -1;
    int shopFrames_ = 0;
    uint32_t shopPause_ = 0;
};

}  // namespace play
