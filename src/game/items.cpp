/*
 * Runs the player's money and gauges and the timed effects around the moles, each as a small
 * record with one global instance. Most records are state machines stepped once per frame: an
 * outside call or state change starts them, and their update moves them on by the frame span in
 * milliseconds or by comparing tick counts. Results go back through reference arguments, such as
 * money, bomb stock or view pitch, or through a return value of 1. One-shot flags mark the first
 * frame of a phase and must be set again at its end, or the next run would use old time stamps.
 */
#include "game/items.h"

#include <span>

#include "core/geometry.h"
#include "core/ticks.h"

PlayerInfoRecord PlayerInfo;
ShopInfoRecord ShopInfo;
BombInfoRecord BombInfo;
SparkBurstRecord SparkBurstInfo;
MedalInfo MedalInfo1;
MedalInfo MedalInfo2;
TallyInfoRecord TallyInfo;
HelperInfoRecord HelperInfo;

int BombInfoRecord::blastFresh = 1;
uint32_t BombInfoRecord::blastTick = 0;

// ---- player -----------------------------------------------------------------

void PlayerInfoRecord::ResetStock() {
    money = 50;
    health = 1.0f;
    bombStock = 0.1f;
    antiStatic = 0.33f;
}

// The result stops at 0. With the default damage of 0.34 a full gauge goes 1.0, 0.66, 0.32, and
// the third shock empties it, because 0.32 is not above 0.34.
void PlayerInfoRecord::TakeShock() { health = health > shockDamage ? health - shockDamage : 0.0f; }

// Gives back the amount one TakeShock removes. antiStatic is only tested here, and health is not
// capped, so it can pass 1; Buy then treats the gauge as full.
void PlayerInfoRecord::CureShock() {
    if (antiStatic > 0.0f) health += shockDamage;
}

void PlayerInfoRecord::Starve() { health = health > starveStep ? health - starveStep : 0.0f; }

namespace {
// A purchase: refused when the money is short or the gauge is already full
// (a gauge above 1 counts as full, so buying never lowers it).
int Buy(int& money, int price, float& gauge, float amount) {
    // Both refusals come before any change, so a refused purchase leaves money and gauge
    // untouched. A gauge just short of full still costs the full price: health 0.9 plus food of
    // 0.25 makes 1.15 and is cut to 1.0.
    if (money < price || gauge >= 1.0f) return 0;
    money -= price;
    gauge += amount;
    if (gauge > 1.0f) gauge = 1.0f;
    return 1;
}
}  // namespace

int PlayerInfoRecord::BuyFood() { return Buy(money, foodPrice, health, foodValue); }
int PlayerInfoRecord::BuyBomb() { return Buy(money, bombPrice, bombStock, 0.1f); }
int PlayerInfoRecord::BuyAntiStatic() { return Buy(money, antiStaticPrice, antiStatic, antiStaticPack); }

// Taking 0.1 away repeatedly in float can leave a tiny remainder. Throw refuses anything below
// 0.1, so clearing it loses no usable bomb.
void PlayerInfoRecord::DropBombDust() {
    if (bombStock > 0.0f && bombStock < 0.1f) bombStock = 0.0f;
}

// ---- shop -------------------------------------------------------------------

void ShopInfoRecord::SetPressSpeed(float a, float b, float speedIn) {
    pressA = a;
    pressB = b;
    pressSpeed = speedIn;
}

void ShopInfoRecord::CaptureButtonPos(const float matrix[16], int button) {
    // An index outside the four buttons is ignored, as it would write past the array.
    if (button < 0 || button >= 4) return;
    buttonPos[static_cast<size_t>(button)] = {matrix[12], matrix[13], matrix[14]};
}

// While Idle this only records which button is nearest; the change to Pressing must come from
// outside. From there the button sinks and comes back up by itself, ending in Idle.
void ShopInfoRecord::Update(const float hammerHead[3], const uint32_t* frameSpan) {
    const float f = static_cast<float>(*frameSpan);
    if (state == ShopState::Idle) {
        // Reach is measured as the sum of the x and z offsets, not as a straight line: offsets of
        // 0.3 and 0.4 give 0.7 and miss the default reach of 0.6. With no button in reach,
        // pressedButton keeps its earlier value.
        bool inReach = false;
        for (size_t i = 0; i < 4; ++i) {
            const Vec3& b = buttonPos[i];
            // Across the floor only: at the shop the cross stays well above
            // the buttons, and the mouse cannot lower it.
            distances[i] = AbsoluteValue(b[0] - hammerHead[0]) + AbsoluteValue(b[2] - hammerHead[2]);
            if (distances[i] < reach) inReach = true;
        }
        if (inReach) pressedButton = IndexOfSmallest(distances.data(), 4);
    } else if (state == ShopState::Pressing) {
        // A step that would pass maxDepth is dropped, so pressDepth never exceeds it. At a speed
        // of 0.0001 per millisecond the default depth of 0.2 takes about two seconds.
        const float depth = pressDepth + f * pressSpeed;
        if (depth > maxDepth) {
            state = ShopState::Releasing;
        } else {
            pressDepth = depth;
        }
    } else if (state == ShopState::Releasing) {
        pressDepth -= f * pressSpeed;
        if (pressDepth < 0.0f) {
            pressDepth = 0.0f;
            state = ShopState::Idle;
        }
    }
}

// ---- bomb -------------------------------------------------------------------

void BombInfoRecord::SetStartPos(float x, float y, float z, float floor) {
    launchPos = {x, y, z};
    floorY = floor;
}

void BombInfoRecord::Throw(float& stock) {
    // A throw would cut the blast short and its own blast would take nothing.
    if (state == BombState::Blast) return;
    // armed is cleared by a throw and set again in the second flight, so a new throw is refused
    // until the first bounce. A throw after that restarts the bomb from launchPos.
    if (!armed || !(stock >= 0.1f)) return;
    pos = launchPos;
    velocity = launchVelocity;
    state = BombState::FirstFlight;
    throwTick = GetTickCount();
    stock -= 0.1f;
    armed = 0;
}

// Moves the bomb first and then lets the state react to the new height. The switch runs once per
// call, so the call that returns 1 only enters Blast, and the cut to moleActivity follows on the
// next call.
int BombInfoRecord::Update(const uint32_t* frameSpan, int& moleActivity, int divisor) {
    const float f = static_cast<float>(*frameSpan);
    int landed = 0;
    if (InFlight())
        for (size_t i = 0; i < 3; ++i) pos[i] += velocity[i] * f;

    switch (state) {
    case BombState::FirstFlight:
        // The first flight feels a tenth of the gravity. With the defaults, an upward speed of
        // 0.0004 is used up after about 4000 ms here, but after 400 ms in the later flights.
        if (pos[1] > floorY) {
            velocity[1] -= f * gravity * 0.1f;
        } else {
            velocity[1] = -velocity[1];
            state = BombState::SecondFlight;
        }
        break;
    case BombState::SecondFlight:
        armed = 1;
        if (pos[1] > floorY) {
            velocity[1] -= f * gravity;
        } else {
            velocity[1] = -velocity[1];
            state = BombState::LastFlight;
        }
        break;
    case BombState::LastFlight:
        // The last flight falls through the floor level and ends 0.3 below it.
        if (pos[1] > floorY - 0.3f) {
            velocity[1] -= f * gravity;
        } else {
            state = BombState::Blast;
            landed = 1;
        }
        break;
    case BombState::Blast: {
        const uint32_t now = GetTickCount();
        // Runs once per blast: it stamps the start and cuts the activity. The division is on
        // integers, so an activity of 100 with a divisor of 3 becomes 67.
        if (blastFresh) {
            blastTick = now;
            blastFresh = 0;
            // A divisor of 0 would divide by zero; it takes nothing away.
            if (divisor != 0) moleActivity -= moleActivity / divisor;
        }
        // The unsigned difference stays right when the tick counter wraps round to 0.
        if (now - blastTick > blastMs) {
            blastFresh = 1;
            state = BombState::Ready;
        }
        break;
    }
    default:
        break;
    }
    // Placed after the switch so that a blast ending in this call arms the bomb at once.
    if (state == BombState::Ready) armed = 1;
    return landed;
}

// ---- spark burst ------------------------------------------------------------

SparkBurstRecord::SparkBurstRecord() { DrawLaunchVelocities(); }

// launchVelocities keeps the untouched start values, because flight changes velocities; later
// bursts copy them back and so repeat the same spread until this is called again.
void SparkBurstRecord::DrawLaunchVelocities() {
    for (size_t i = 0; i < launchVelocities.size(); ++i) {
        float d[3];
        RandomDirection(d);
        // Turns steep downward directions up: with floorDir at -0.7, a y of -0.8 becomes 0.8,
        // while -0.5 stays.
        if (d[1] < floorDir) d[1] = -d[1];
        launchVelocities[i] = {d[0] * speed, d[1] * speed, d[2] * speed};
        velocities[i] = launchVelocities[i];
        positions[i] = {0.0f, 0.0f, 0.0f};
    }
}

// Only marks the burst as started; SetOrigin must follow before Update moves the sparks. The life
// time already counts from here, so a wait for SetOrigin shortens the flight.
void SparkBurstRecord::Start() {
    if (carry == Carried::Nothing) return;
    startTick = GetTickCount();
    if (state == SparkBurstState::Flying) {
        velocities = launchVelocities;
        positions.fill(Vec3{0.0f, 0.0f, 0.0f});
    }
    state = SparkBurstState::Started;
    // Emptying carry makes one charge set off one burst.
    carry = Carried::Nothing;
    popupMessage = 2;
}

void SparkBurstRecord::SetOrigin(const float p[3]) {
    if (state != SparkBurstState::Started) return;
    positions.fill(Vec3{p[0], p[1], p[2]});
    state = SparkBurstState::Flying;
}

void SparkBurstRecord::Update(const float* f) {
    const uint32_t now = GetTickCount();
    if (state == SparkBurstState::Flying) {
        if (now - startTick < lifeMs) {
            for (size_t i = 0; i < positions.size(); ++i) {
                for (size_t k = 0; k < 3; ++k) positions[i][k] += velocities[i][k] * *f;
                velocities[i][1] -= gravity;
            }
        } else {
            velocities = launchVelocities;
            positions.fill(Vec3{0.0f, 0.0f, 0.0f});
            state = SparkBurstState::Idle;
        }
    }
    // The popup timer runs apart from the burst state, so a message set elsewhere is timed too.
    // popupShown makes sure the start is stamped once, not on every frame.
    if (popupMessage != 0 && popupShown == 0) {
        popupTick = now;
        popupShown = 1;
    }
    if (popupShown == 1 && now - popupTick > 1000) {
        popupMessage = 0;
        popupShown = 0;
    }
    // If the message was cleared from outside, this drops the latch so that the next message gets
    // its full second.
    if (popupMessage == 0) popupShown = 0;
}

// ---- dollar bonus -----------------------------------------------------------

void MedalInfo::Follow(const uint32_t* /*frameSpan*/, MoleState moleState) {
    // An armed medal waits for Rising, so one armed while the mole is going down stays hidden
    // until a later rise.
    if (state == MedalState::Armed && moleState == MoleState::Rising)
        state = MedalState::Shown;
    else if (state == MedalState::Shown && moleState == MoleState::Idle)
        state = MedalState::Idle;
}

void MedalInfo::SetPosIfShown(const float p[3]) {
    if (state != MedalState::Shown) return;
    pos = {p[0], p[1], p[2]};
    flying = 1;
}

// Poorer players get more, and both limits are exclusive. With a value of 5, money of 51 gains 5,
// 50 gains 10 and 30 gains 15.
void MedalInfo::Collect(int& money) const {
    if (money > 50)
        money += value;
    else if (money > 30)
        money += 2 * value;
    else
        money += 3 * value;
}

void MedalInfo::ValueFromStreak(int streak) {
    if (streak >= 1 && streak <= 3) value = 5;
}

// ---- tally ------------------------------------------------------------------

int TallyInfoRecord::Update(uint32_t eaten, int& money, float& viewPitch) {
    const uint32_t now = GetTickCount();
    if (fresh) {
        stepTick = now;
        savedPitch = viewPitch;
        // The start step decides how many payments follow. None eaten starts at 0 and pays one
        // unit now and four more, 25 in all with a unit of 5; three eaten starts at 2 and pays 15;
        // nine or ten start at 5 and pay nothing. Above ten, step keeps the 5 left by the previous
        // tally.
        if (eaten == 0)
            step = 0;
        else if (eaten <= 10)
            step = static_cast<int>((eaten + 1) / 2);
        if (eaten <= 8) {
            money += unit;
            total += unit;
        }
        if (eaten <= 10) viewPitch = tallyPitch;
        fresh = 0;
    }
    if (now - stepTick > 1000) {
        stepTick = now;
        if (step < 4) {
            ++step;
            money += unit;
            total += unit;
        }
        return 0;
    }
    // After the last payment the result stays up for over a second before the tally ends.
    if (step >= 4) {
        if (finishFresh) {
            finishTick = now;
            finishFresh = 0;
        }
        if (now - finishTick > 1000) {
            // Readies the record for the next level: without fresh set again, the next tally would
            // skip its first payment and its pitch change.
            step = 5;
            fresh = 1;
            finishFresh = 1;
            viewPitch = savedPitch;
            total = 0;
            return 1;
        }
    }
    return 0;
}

// ---- helper -----------------------------------------------------------------

void HelperInfoRecord::SetStartPos(float x, float y, float z) {
    startPos = {x, y, z};
    pos = {x, y, z};
}

void HelperInfoRecord::Reset() {
    pos = startPos;
    turn = 0.0f;
    state = HelperState::Idle;
    poseKey = 1;
    poseBlend = 0.0f;
}

namespace {
bool KeyReached(const HelperInfoRecord& h, int key) { return h.poseKey == key && h.poseBlend > 0.9f; }

// Walks forward along z; true once the walk distance is covered.
bool WalkStep(HelperInfoRecord& h, float f) {
    // The default distance of 3.5 at 0.0001 per millisecond takes about 35 seconds.
    if (h.pos[2] >= h.startPos[2] + h.walkDistance) return true;
    h.pos[2] += f * 0.0001f;
    return false;
}

// Turns toward -90 degrees; true once there (the turn is then cleared).
bool TurnStep(HelperInfoRecord& h, float f) {
    // At 0.03 degrees per millisecond the quarter turn takes about three seconds.
    if (h.turn > -90.0f) {
        h.turn -= f * 0.03f;
        return false;
    }
    h.turn = 0.0f;
    return true;
}

// One leg of a walk-out: the state the helper is in and what ends it.
enum class LegEnd { PoseKey, Walked, Turned };
struct WalkLeg {
    HelperState state;
    LegEnd end;
    int poseKey;  // the animation key that ends a PoseKey leg
};

// The order of the entries is the order of the walk. WalkOut finds the current leg by its state,
// so a state may appear only once in a table.
constexpr WalkLeg kCureWalk[] = {
    {HelperState::CurePickUp, LegEnd::PoseKey, 30},
    {HelperState::CureWalk, LegEnd::Walked, 0},
    {HelperState::CureTurn, LegEnd::Turned, 0},
    {HelperState::CureHandOver, LegEnd::PoseKey, 37},
};
constexpr WalkLeg kMedalWalk[] = {
    {HelperState::MedalWalk, LegEnd::Walked, 0},
    {HelperState::MedalTurn, LegEnd::Turned, 0},
    {HelperState::MedalHandOver, LegEnd::PoseKey, 27},
};

// An idle helper starts the first leg; each finished leg starts the next,
// the last one ends the walk. A helper in any other state is left alone.
int WalkOut(HelperInfoRecord& h, std::span<const WalkLeg> legs, float f) {
    if (h.state == HelperState::Idle) {
        h.state = legs.front().state;
        return 0;
    }
    for (size_t i = 0; i < legs.size(); ++i) {
        const WalkLeg& leg = legs[i];
        if (h.state != leg.state) continue;
        bool ended = false;
        switch (leg.end) {
        case LegEnd::PoseKey:
            ended = KeyReached(h, leg.poseKey);
            break;
        case LegEnd::Walked:
            ended = WalkStep(h, f);
            break;
        case LegEnd::Turned:
            ended = TurnStep(h, f);
            break;
        }
        // One call works on one leg at most; a leg that begins here takes its first step on the
        // next call.
        if (!ended) return 0;
        if (i + 1 == legs.size()) {
            h.Reset();
            return 1;
        }
        h.state = legs[i + 1].state;
        return 0;
    }
    return 0;
}
}  // namespace

// Stop calling once this returns 1: Reset leaves the helper Idle, and a further call would start
// the walk again.
int HelperInfoRecord::WalkOutA(const uint32_t* frameSpan) {
    return WalkOut(*this, kCureWalk, static_cast<float>(*frameSpan));
}

int HelperInfoRecord::WalkOutB(const uint32_t* frameSpan) {
    return WalkOut(*this, kMedalWalk, static_cast<float>(*frameSpan));
}
