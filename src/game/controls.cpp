/*
 * Turns held keys, mouse motion and key presses into player movement, hammer swings, view turns,
 * arm reach and the commands of the mole fighter. The routines that run over time take the frame
 * value t and scale their steps by it, mostly with smaller factors for longer frames so a slow
 * machine doesn't lurch. Held keys are read from keyState, whereas PlayKeyDown and PlayKeyUp react
 * to single events by virtual-key code. Results are left in shared globals and records for other
 * code to use; leaving for the intro, for example, is only requested through
 * LevelInfo.loadingStep.
 */
#include "game/controls.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/gamedata.h"
#include "core/state.h"
#include "game/fighter.h"
#include "game/hooks.h"
#include "game/items.h"
#include "game/moles.h"
#include "game/progress.h"

// Indexed by the keys' dik codes, not by virtual-key codes; the 0x80 bit means held.
uint8_t keyState[256] = {};
MouseStateRecord mouseState;

float moveVelocity[2] = {0.0f, 0.0f};
float playerHeading = 0.0f;
float playerHeadingCopy = 0.0f;
// In degrees: 40 is the raised rest position, and the downswing ends once the angle falls below 0.
float hammerAngle = 40.0f;
SwingState swingState = SwingState::Rest;
int32_t quickSwingCount = 0;
int32_t fpsShown = 0;

float WrapHeading(float h) {
    // A heading is only ever turned by less than a circle, but one that
    // went far off (a wild sensitivity) must still come back into range.
    if (!std::isfinite(h)) return 0.0f;
    // Beyond 540 a single correction of 360 would not be enough. 1000 first becomes 280 and then
    // -80, while 190 goes straight to -170. The result lies within -180 to 180.
    if (h > 540.0f || h < -540.0f) h = std::fmod(h, 360.0f);
    if (h > 180.0f)
        h -= 360.0f;
    else if (h < -180.0f)
        h += 360.0f;
    return h;
}

namespace {

constexpr float kDegToRad = 0.017453292f;

bool Held(int key) { return (keyState[key] & 0x80) != 0; }

// A small mouse motion is 1 or 2 counts either way; 3 or more is large.
bool LargeMotion(int32_t d) { return d >= 3 || d <= -3; }

struct TurnFactors {
    float small, large;
};

// Bands of the frame span; each row holds up to its upper bound.
struct TurnBand {
    float upTo;
    TurnFactors firstStages, otherStages, versus;
};
// Rows must stay in rising order of upTo, as the first that fits is taken. The factors are
// multiplied by t, so they shrink as t grows: a large versus motion gives 10 at t = 100 and 7 at t
// = 200, before the sensitivity scale.
constexpr TurnBand kTurnBands[] = {
    {100.0f, {0.02f, 0.1f}, {0.02f, 0.1f}, {0.02f, 0.1f}},
    {125.0f, {0.015f, 0.042f}, {0.012f, 0.042f}, {0.011f, 0.035f}},
    {166.0f, {0.015f, 0.05f}, {0.015f, 0.05f}, {0.011f, 0.035f}},
    {200.0f, {0.012f, 0.04f}, {0.013f, 0.05f}, {0.011f, 0.035f}},
    {250.0f, {0.008f, 0.03f}, {0.011f, 0.04f}, {0.009f, 0.02f}},
    {300.0f, {0.008f, 0.025f}, {0.01f, 0.035f}, {0.007f, 0.015f}},
};
// Used for any longer span; its upTo is never compared.
constexpr TurnBand kTurnAbove300 = {0.0f, {0.004f, 0.015f}, {0.008f, 0.02f}, {0.007f, 0.015f}};

const TurnBand& TurnBandFor(float t) {
    for (const TurnBand& b : kTurnBands)
        if (t <= b.upTo) return b;
    return kTurnAbove300;
}

float KeyTurnFactor(float t) {
    // At t = 100 this makes a turn of 2 degrees and at t = 300 one of 1.8, so long frames don't
    // spin the player.
    if (t <= 100.0f) return 0.02f;
    if (t <= 166.0f) return 0.015f;
    if (t <= 200.0f) return 0.012f;
    if (t <= 250.0f) return 0.008f;
    if (t <= 300.0f) return 0.006f;
    return 0.004f;
}

// Signed turn for this frame's mouse x motion: moving right lowers the angle.
float MouseTurn(int32_t dx, float a, float t, const TurnFactors& k) {
    if (dx == 0) return 0.0f;
    // The distance moved only picks the small or large factor: 3 counts turn as far as 30.
    const float step = a * t * (LargeMotion(dx) ? k.large : k.small);
    return dx > 0 ? -step : step;
}

}  // namespace

// Heading changes go through here so that the copy never differs from the heading.
void SetPlayerHeading(float degrees) {
    playerHeading = degrees;
    playerHeadingCopy = degrees;
}

void PlayerMoveAndHammer(float t) {
    const bool up = Held(key::Up.dik), down = Held(key::Down.dik);
    const bool left = Held(key::Left.dik), right = Held(key::Right.dik);
    const float h = playerHeading * kDegToRad;

    if (up && !left && !right) {
        moveVelocity[0] = std::sin(h) * 0.0009f * t;
        moveVelocity[1] = std::cos(h) * 0.0009f * t;
    } else if (down && !left && !right) {
        const float back = t < 200.0f ? -0.5f : -0.7f;
        moveVelocity[0] = std::sin(h) * 0.0009f * t * back;
        moveVelocity[1] = std::cos(h) * 0.0009f * t * back;
    } else {
        moveVelocity[0] = moveVelocity[1] = 0.0f;
    }
    // Sideways steps replace the forward motion; Right wins over Left.
    if (left) {
        const float s = (playerHeading + 90.0f) * kDegToRad;
        moveVelocity[0] = std::sin(s) * 0.0003f * t;
        moveVelocity[1] = std::cos(s) * 0.0003f * t;
    }
    if (right) {
        const float s = (playerHeading - 90.0f) * kDegToRad;
        moveVelocity[0] = std::sin(s) * 0.0003f * t;
        moveVelocity[1] = std::cos(s) * 0.0003f * t;
    }

    // Holding the button restarts the swing whenever the hammer is back above
    // 20 degrees; a restart below 30 counts as a quick swing.
    if ((mouseState.buttons[0] & 0x80) && hammerAngle >= 20.0f && quickSwingCount < 3) {
        if (hammerAngle < 30.0f) ++quickSwingCount;
        swingState = SwingState::Down;
    }

    const bool fast = t < 250.0f;
    // At t = 100 the hammer falls about 5 degrees a frame and rises 2. The change from Down to
    // Back takes a frame of its own without motion, so the angle dips slightly below 0 first.
    // Factors halve from t = 250 on.
    if (swingState == SwingState::Down) {
        if (hammerAngle < 0.0f)
            swingState = SwingState::Back;
        else
            hammerAngle -= (fast ? 0.05f : 0.025f) * t;
    } else if (swingState == SwingState::Back) {
        if (hammerAngle > 40.0f) {
            swingState = SwingState::Rest;
            quickSwingCount = 0;
        } else if (quickSwingCount < 3) {
            hammerAngle += (fast ? 0.02f : 0.01f) * t;
        } else {
            hammerAngle += (fast ? 0.01f : 0.005f) * t;
        }
    }

    // Overrides whatever the swing just did. At 10 the hammer is below the 20 needed to start a
    // swing, so the button has no effect while shocked.
    if (playerState == PlayerState::Shocked) hammerAngle = 10.0f;
}

void MolePlayerKeys() {
    MoleFighterRecord& mole = MoleFighterInfo;
    const bool s = Held(key::S.dik), w = Held(key::W.dik), a = Held(key::A.dik), d = Held(key::D.dik);
    // Acts only when the last key is let go, so frames that are already idle don't touch
    // jumpStarted.
    if (mole.p2Command != FighterState::Idle && !s && !w && !a && !d) {
        mole.p2Command = FighterState::Idle;
        mole.jumpStarted = 0;
    }
    // The mole faces the player: S brings it nearer, A steps to its own right
    // (the screen's left).
    const struct {
        bool held;
        FighterState command;
    } keys[] = {{s, FighterState::WalkForward},
                {w, FighterState::WalkBack},
                {a, FighterState::StepRight},
                {d, FighterState::StepLeft}};
    // There is no early exit, so the last held key in the list wins: D over A, A over W, W over S.
    for (const auto& k : keys) {
        if (k.held) {
            mole.p2Command = k.command;
            mole.jumpStarted = 0;
        }
    }
}

void KeyTurn(TurnDirection direction, float t) {
    const float step = t * KeyTurnFactor(t);
    SetPlayerHeading(WrapHeading(playerHeading + (direction == TurnDirection::Left ? step : -step)));
}

void VersusMouseTurn(float t) {
    // Lower health turns the view more slowly, but the floor of 0.3 keeps it turning even at zero
    // health.
    const float a = std::max(PlayerInfo.health * EffectiveMouseSensitivity(), 0.3f);
    const float turn = MouseTurn(mouseState.x, a, t, TurnBandFor(t).versus);
    SetPlayerHeading(WrapHeading(playerHeading + turn));
}

// Mouse motion with negative y reaches out towards farLimit, positive y draws back towards 0.1. A
// large motion at t = 100 moves the arm 0.1, at t = 200 only 0.02. The arm may pass a limit by one
// step; the next motion that way sets it exactly on the limit and raises the flag, which blocks
// that direction until a step the other way clears it.
void VersusArmStretch(float t, float farLimit) {
    const int32_t dy = mouseState.y;
    const bool large = LargeMotion(dy);
    float k;
    if (t <= 150.0f)
        k = large ? 0.001f : 0.0001f;
    else if (t <= 250.0f)
        k = large ? 0.0001f : 0.00001f;
    else
        k = large ? 0.00005f : 0.00001f;

    if (dy < 0) {
        if (armStretch < farLimit) {
            armStretch = farLimit;
            armAtFar = true;
        } else if (!armAtFar) {
            armStretch -= t * k;
            armAtNear = false;
        }
    }
    if (dy > 0) {
        if (armStretch > 0.1f) {
            armStretch = 0.1f;
            armAtNear = true;
        } else if (!armAtNear) {
            armStretch += t * k;
            armAtFar = false;
        }
    }
}

void WhackMouseTurn(float t, WhackTurnTable table) {
    const float a = std::max(PlayerInfo.health * EffectiveMouseSensitivity() * 0.2f, 0.05f);
    const TurnBand& band = TurnBandFor(t);
    const TurnFactors& k = table == WhackTurnTable::FirstStages ? band.firstStages : band.otherStages;
    // The yaw stops at 25 degrees either side instead of wrapping, and playerHeading is not
    // involved.
    whackYaw = std::clamp(whackYaw + MouseTurn(mouseState.x, a, t, k), -25.0f, 25.0f);
}

namespace {

// A bomb needs a whack game outside the bet and the Mole Battle, stock left and no other bomb in
// flight; otherwise the key does nothing.
void ThrowBomb() {
    const BattlePhase phase = LevelInfo.battlePhase;
    if (IsWhackGame(GameInfo.gameMode) && phase != BattlePhase::Betting && phase != BattlePhase::Fighting &&
        !BombInfo.InFlight() && PlayerInfo.bombStock > 0.0f)
        BombInfo.Throw(PlayerInfo.bombStock);
}

void BackToIntroKey() {
    const GameMode mode = GameInfo.gameMode;
    // This and the following tests ignore the key once an ending is under way: the tally, a busy
    // helper, a decided match against the computer, no health left or all tulips eaten. Leaving
    // then would cut across that sequence.
    if (playerState == PlayerState::Tally || HelperInfo.state != HelperState::Idle) return;
    if (mode == GameMode::VersusOnePlayer &&
        (BattleInfo.hits1 == BattleInfo.winHits || BattleInfo.hits2 == BattleInfo.winHits))
        return;
    if (PlayerInfo.health <= 0.0f) return;
    if (IsWhackGame(mode) && MoleInfoEating.tulipsEaten == MoleInfoEating.tulipsMax) return;
    MoleInfoEating.ResetFull(-1.7f, 1.25f, -4.55f);
    LevelInfo.loadingStep = LoadingStep::BackToIntro;
}

void SetMoleAttack(FighterState action) {
    // Writes the fighter's state directly, whereas the walking keys go through p2Command.
    MoleFighterInfo.state = action;
    MoleFighterInfo.jumpStarted = 0;
}

}  // namespace

void PlayKeyDown(int vk) {
    switch (vk) {
    case key::Space.vk:
        ThrowBomb();
        break;
    case key::X.vk:
        BackToIntroKey();
        break;
    case key::H.vk:
        SetMoleAttack(FighterState::JumpAim);
        break;
    case key::G.vk:
        SetMoleAttack(FighterState::GuardLeft);
        break;
    case key::F1.vk:
        fpsShown = fpsShown ? 0 : 1;
        break;
    default:
        break;
    }
}

void PlayKeyUp(int vk) {
    // The guard lasts as long as G is held; no other release matters here.
    if (vk == key::G.vk) SetMoleAttack(FighterState::GuardLeftRelease);
}

// Puts back only what this code owns: the arm values and whackYaw keep theirs.
void ResetControls() {
    std::memset(keyState, 0, sizeof keyState);
    mouseState = MouseStateRecord{};
    moveVelocity[0] = moveVelocity[1] = 0.0f;
    SetPlayerHeading(0.0f);
    hammerAngle = 40.0f;
    swingState = SwingState::Rest;
    quickSwingCount = 0;
    fpsShown = 0;
}

// Lets other game code set the swing and zero the heading through Hooks. The heading goes through
// SetPlayerHeading so its copy is zeroed too.
void InstallInputHooks() {
    Hooks.setSwingState = [](SwingState state) { swingState = state; };
    Hooks.clearViewAngles = [] { SetPlayerHeading(0.0f); };
}
