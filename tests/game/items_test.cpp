/*
 * Checks the economy and the helper objects around the game: purchases and gauges, shop buttons,
 * bomb, spark burst, medals, the closing tally and the walking helper. Purchases and gauges use
 * local player records; the rest act on global objects that the fixture resets per test, so steps
 * within a test build on each other. Most of these objects are small state machines that advance
 * one Update, Follow or WalkOut call at a time. Movement follows the span passed in, while time
 * limits follow the fake clock, so a test has to move both by itself.
 */
#include <cstdlib>
#include <vector>

#include "game/items.h"
#include "game_fixture.h"

namespace {
using Items = GameFixture;

TEST_F(Items, PurchaseRules) {
    // Pointers to members let one loop run every purchase: buy selects the method and gauge the
    // field it should fill.
    struct Case {
        const char* what;
        int (PlayerInfoRecord::*buy)();
        float PlayerInfoRecord::*gauge;
        int money;
        float before;
        int bought;
        int moneyAfter;
        float after;
    };
    // Food costs 7 and adds 0.25; a bomb and anti-static cost 20 each, the latter adding 0.33.
    // Having exactly the price is enough, and the gauge is capped at 1. A gauge at or above 1
    // refuses the purchase without taking money, and a value such as 1.34, which CureShock can
    // produce, is not cut back.
    const Case cases[] = {
        {"food", &PlayerInfoRecord::BuyFood, &PlayerInfoRecord::health, 7, 0.9f, 1, 0, 1.0f},
        {"food full", &PlayerInfoRecord::BuyFood, &PlayerInfoRecord::health, 50, 1.0f, 0, 50, 1.0f},
        {"food above full", &PlayerInfoRecord::BuyFood, &PlayerInfoRecord::health, 50, 1.34f, 0, 50, 1.34f},
        {"food poor", &PlayerInfoRecord::BuyFood, &PlayerInfoRecord::health, 6, 0.2f, 0, 6, 0.2f},
        {"food", &PlayerInfoRecord::BuyFood, &PlayerInfoRecord::health, 10, 0.5f, 1, 3, 0.75f},
        {"bomb capped", &PlayerInfoRecord::BuyBomb, &PlayerInfoRecord::bombStock, 20, 0.95f, 1, 0, 1.0f},
        {"bomb full", &PlayerInfoRecord::BuyBomb, &PlayerInfoRecord::bombStock, 90, 1.0f, 0, 90, 1.0f},
        {"bomb poor", &PlayerInfoRecord::BuyBomb, &PlayerInfoRecord::bombStock, 19, 0.0f, 0, 19, 0.0f},
        {"anti-static", &PlayerInfoRecord::BuyAntiStatic, &PlayerInfoRecord::antiStatic, 25, 0.33f, 1, 5, 0.66f},
        {"anti-static capped", &PlayerInfoRecord::BuyAntiStatic, &PlayerInfoRecord::antiStatic, 40, 0.9f, 1, 20, 1.0f},
        {"anti-static full", &PlayerInfoRecord::BuyAntiStatic, &PlayerInfoRecord::antiStatic, 40, 1.0f, 0, 40, 1.0f},
    };
    for (const Case& c : cases) {
        PlayerInfoRecord p;
        p.money = c.money;
        p.*c.gauge = c.before;
        // The outer parentheses are required, since a call binds tighter than the member-pointer
        // operator.
        EXPECT_EQ((p.*c.buy)(), c.bought) << c.what;
        EXPECT_EQ(p.money, c.moneyAfter) << c.what;
        EXPECT_NEAR(p.*c.gauge, c.after, 1e-6f) << c.what;
    }
}

TEST_F(Items, ShockCureStarveAndDust) {
    PlayerInfoRecord p;
    p.health = 0.3f;
    // The loss is larger than the 0.3 left, so health stops at 0 instead of going negative.
    p.TakeShock();
    EXPECT_FLOAT_EQ(p.health, 0.0f);
    p.CureShock();
    EXPECT_FLOAT_EQ(p.health, 0.34f);
    p.health = 0.9f;
    p.CureShock();  // no upper cap
    EXPECT_FLOAT_EQ(p.health, 1.24f);
    p.antiStatic = 0.0f;
    // With antiStatic at 0 the cure has no effect, and health stays at 1.24.
    p.CureShock();
    EXPECT_FLOAT_EQ(p.health, 1.24f);
    p.health = 0.01f;
    p.Starve();
    EXPECT_FLOAT_EQ(p.health, 0.0f);
    p.health = 0.5f;
    p.Starve();
    EXPECT_FLOAT_EQ(p.health, 0.49f);
    // Less than 0.1 is too little for a throw and is cleared away. Exactly 0.1 is still one bomb
    // and must stay.
    for (float stock : {0.05f, 0.0999f}) {
        p.bombStock = stock;
        p.DropBombDust();
        EXPECT_FLOAT_EQ(p.bombStock, 0.0f);
    }
    p.bombStock = 0.1f;
    p.DropBombDust();
    EXPECT_FLOAT_EQ(p.bombStock, 0.1f);
    p.money = 3;
    p.AddTreasure();
    EXPECT_EQ(p.money, 23);
}

TEST_F(Items, ShopPicksNearestButtonAndPresses) {
    // Puts the four buttons at x = 0 to 3, y = 1, z = -2, using the translation elements 12 to 14
    // of a column-major matrix. The positions must be captured before Update can pick a button.
    for (int b = 0; b < 4; ++b) {
        float m[16] = {};
        m[12] = static_cast<float>(b);
        m[13] = 1.0f;
        m[14] = -2.0f;
        ShopInfo.CaptureButtonPos(m, b);
    }
    uint32_t span = 100;
    const float far[3] = {1.5f, 1.0f, -1.4f};  // every distance 0.5 + 0.6 or more
    ShopInfo.Update(far, &span);
    // 100 stands for no button in reach.
    EXPECT_EQ(ShopInfo.pressedButton, 100);
    // Distance is the sum of the two floor offsets, not a straight line: 0.5 in x plus 0.1 in z is
    // 0.6. A straight line would measure about 0.51.
    const float between[3] = {1.5f, 1.0f, -1.9f};  // 0.6 from 1 and 2 across the floor
    ShopInfo.Update(between, &span);
    EXPECT_EQ(ShopInfo.pressedButton, 100) << "0.6 is not within reach";
    // The cross hangs half a unit above the buttons at the shop: only the
    // floor distance counts. Ties pick the first.
    const float above[3] = {1.5f, 1.52f, -2.0f};
    ShopInfo.Update(above, &span);
    EXPECT_EQ(ShopInfo.pressedButton, 1);
    // Exactly 0.5 from buttons 1 and 2, which is still in reach.
    const float near[3] = {1.5f, 1.0f, -2.0f};
    ShopInfo.Update(near, &span);
    EXPECT_EQ(ShopInfo.pressedButton, 1);
    const float on3[3] = {3.1f, 1.0f, -2.0f};
    ShopInfo.Update(on3, &span);
    EXPECT_EQ(ShopInfo.pressedButton, 3);

    ShopInfo.SetPressSpeed(1, 2, 0.0001f);
    ShopInfo.state = ShopState::Pressing;
    // The counter runs on through the release loop below, so both loops end even if the state gets
    // stuck.
    int calls = 0;
    while (ShopInfo.state == ShopState::Pressing && calls++ < 100) ShopInfo.Update(near, &span);
    EXPECT_EQ(ShopInfo.state, ShopState::Releasing);
    EXPECT_LE(ShopInfo.pressDepth, 0.2f);  // never beyond the full depth
    EXPECT_GT(ShopInfo.pressDepth, 0.18f);
    // The loop passed a position that would select button 1, yet the 3 chosen before the press is
    // kept.
    EXPECT_EQ(ShopInfo.pressedButton, 3);  // no picking while pressed
    while (ShopInfo.state == ShopState::Releasing && calls++ < 200) ShopInfo.Update(near, &span);
    EXPECT_EQ(ShopInfo.state, ShopState::Idle);
    EXPECT_FLOAT_EQ(ShopInfo.pressDepth, 0.0f);
}

TEST_F(Items, BombFlightAndBlast) {
    float stock = 0.09f;
    BombInfo.SetStartPos(0, 0, 0, 0);
    // A throw needs 0.1 of stock and takes it through the reference; 0.09 is refused and the bomb
    // stays Ready.
    BombInfo.Throw(stock);
    EXPECT_EQ(BombInfo.state, BombState::Ready);
    stock = 0.1f;
    BombInfo.Throw(stock);
    EXPECT_EQ(BombInfo.state, BombState::FirstFlight);
    EXPECT_NEAR(stock, 0.0f, 1e-7f);
    EXPECT_EQ(BombInfo.armed, 0);
    EXPECT_EQ(BombInfo.throwTick, fixtures::FakeClock::Now());
    float more = 0.5f;
    BombInfo.Throw(more);  // not armed: no second bomb in flight
    EXPECT_FLOAT_EQ(more, 0.5f);

    int activity = 10;
    uint32_t span = 50;
    // Starts with the state the throw has already entered; the loop then appends a state only when
    // it changes, which gives the order of the flights.
    std::vector<BombState> states{BombState::FirstFlight};
    int landedCalls = 0;
    for (int i = 0; i < 20000 && BombInfo.state != BombState::Blast; ++i) {
        // Update returns 1 on a single call over all the flights, so the sum counts how often a
        // landing is reported.
        landedCalls += BombInfo.Update(&span, activity, 3);
        if (BombInfo.state != states.back()) states.push_back(BombInfo.state);
        if (BombInfo.state == BombState::LastFlight) {
            EXPECT_EQ(BombInfo.armed, 1) << "re-armed during the second flight";
        }
    }
    EXPECT_EQ(states, (std::vector<BombState>{BombState::FirstFlight, BombState::SecondFlight, BombState::LastFlight,
                                              BombState::Blast}));
    EXPECT_EQ(landedCalls, 1);
    EXPECT_LE(BombInfo.pos[1], -0.3f);
    // Entering Blast takes nothing yet. The share goes with the next Update: 10 / 3 = 3 in
    // integers, leaving 7.
    EXPECT_EQ(activity, 10);
    BombInfo.Update(&span, activity, 3);
    EXPECT_EQ(activity, 7);  // a third (rounded down) of 10 goes
    // The blast lasts through 3000 ms and ends with the first update after that, which also
    // returns the bomb to Ready.
    Advance(3000);
    BombInfo.Update(&span, activity, 3);
    EXPECT_EQ(activity, 7) << "the blast takes its share once";
    EXPECT_EQ(BombInfo.state, BombState::Blast);
    Advance(1);
    BombInfo.Update(&span, activity, 3);
    EXPECT_EQ(BombInfo.state, BombState::Ready);
    EXPECT_EQ(BombInfo.armed, 1);

    // Small activities and the battle's halving.
    const struct { int activity, divisor, left; } blasts[] = {{2, 3, 2}, {10, 2, 5}, {9, 0, 9}};
    // The share is a whole-number division: 2 / 3 takes nothing, 10 / 2 takes 5, and a divisor of
    // 0 takes nothing. Each blast is run to its end so that the next one can take a share again.
    for (const auto& b : blasts) {
        BombInfo.state = BombState::Blast;
        int a = b.activity;
        BombInfo.Update(&span, a, b.divisor);
        EXPECT_EQ(a, b.left);
        Advance(3001);
        BombInfo.Update(&span, a, b.divisor);
        EXPECT_EQ(BombInfo.state, BombState::Ready);
    }
}

TEST_F(Items, SparkBurstAndPopup) {
    // Each launch speed is 0.0005 in length, and no spark points down by more than 0.7 of it.
    for (const Vec3& v : SparkBurstInfo.launchVelocities) {
        EXPECT_GE(v[1], -0.7f * 0.0005f);
        EXPECT_NEAR(v[0] * v[0] + v[1] * v[1] + v[2] * v[2], 0.0005f * 0.0005f, 1e-10f);
    }
    SparkBurstInfo.Start();
    EXPECT_EQ(SparkBurstInfo.state, SparkBurstState::Idle) << "nothing carried, no burst";
    SparkBurstInfo.carry = Carried::ShockCharge;
    SparkBurstInfo.Start();
    EXPECT_EQ(SparkBurstInfo.state, SparkBurstState::Started);
    EXPECT_EQ(SparkBurstInfo.carry, Carried::Nothing);
    EXPECT_EQ(SparkBurstInfo.popupMessage, 2);
    const float origin[3] = {1, 2, 3};
    // The burst starts in two steps: Start uses up the carried item, and SetOrigin places the
    // sparks and lets them fly.
    SparkBurstInfo.SetOrigin(origin);
    EXPECT_EQ(SparkBurstInfo.state, SparkBurstState::Flying);
    EXPECT_FLOAT_EQ(SparkBurstInfo.positions[5][1], 2.0f);
    const float f = 100.0f;
    // A copy, because Update lowers the y velocity in place, by 1e-6 for 100 units of time.
    const Vec3 v0 = SparkBurstInfo.velocities[0];
    SparkBurstInfo.Update(&f);
    EXPECT_FLOAT_EQ(SparkBurstInfo.positions[0][0], 1.0f + v0[0] * 100.0f);
    EXPECT_FLOAT_EQ(SparkBurstInfo.velocities[0][1], v0[1] - 1e-6f);
    EXPECT_EQ(SparkBurstInfo.popupShown, 1);
    // The two limits differ. The popup is still there at 1000 ms and goes at 1001, while the burst
    // ends on reaching 2000 ms: 1000 + 1 + 998 = 1999 still flies.
    Advance(1000);
    SparkBurstInfo.Update(&f);
    EXPECT_EQ(SparkBurstInfo.popupMessage, 2);
    Advance(1);
    SparkBurstInfo.Update(&f);
    EXPECT_EQ(SparkBurstInfo.popupMessage, 0);
    EXPECT_EQ(SparkBurstInfo.state, SparkBurstState::Flying);
    Advance(998);  // 1999 ms after the start: still flying
    SparkBurstInfo.Update(&f);
    EXPECT_EQ(SparkBurstInfo.state, SparkBurstState::Flying);
    Advance(1);
    SparkBurstInfo.Update(&f);
    EXPECT_EQ(SparkBurstInfo.state, SparkBurstState::Idle);
    EXPECT_EQ(SparkBurstInfo.velocities, SparkBurstInfo.launchVelocities);
    EXPECT_FLOAT_EQ(SparkBurstInfo.positions[0][0], 0.0f);

    // A new burst while the old one flies starts from fresh velocities.
    SparkBurstInfo.carry = Carried::Treasure;
    SparkBurstInfo.Start();
    SparkBurstInfo.SetOrigin(origin);
    // One update lets gravity change the velocities. Without it, the comparison below would hold
    // even if Start restored nothing.
    SparkBurstInfo.Update(&f);
    SparkBurstInfo.carry = Carried::ShockCharge;
    SparkBurstInfo.Start();
    EXPECT_EQ(SparkBurstInfo.velocities, SparkBurstInfo.launchVelocities);
    EXPECT_FLOAT_EQ(SparkBurstInfo.positions[3][2], 0.0f);
}

TEST_F(Items, DollarBonus) {
    // The bonus shrinks with wealth: 15 up to 30, 10 from 31 to 50, and 5 above that.
    const struct { int money, after; } collects[] = {{30, 45}, {31, 41}, {50, 60}, {51, 56}, {0, 15}};
    for (const auto& c : collects) {
        int money = c.money;
        MedalInfo1.Collect(money);
        EXPECT_EQ(money, c.after) << c.money;
    }
    uint32_t span = 10;
    // A rising mole has no effect on a medal that has not been armed.
    MedalInfo1.Follow(&span, MoleState::Rising);
    EXPECT_EQ(MedalInfo1.state, MedalState::Idle);
    MedalInfo1.Arm();
    MedalInfo1.Follow(&span, MoleState::Sinking);
    EXPECT_EQ(MedalInfo1.state, MedalState::Armed);
    const float p[3] = {1, 2, 3};
    // The position is ignored until the medal is Shown, which takes an armed medal and a rising
    // mole.
    MedalInfo1.SetPosIfShown(p);
    EXPECT_EQ(MedalInfo1.flying, 0);
    MedalInfo1.Follow(&span, MoleState::Rising);
    EXPECT_EQ(MedalInfo1.state, MedalState::Shown);
    MedalInfo1.SetPosIfShown(p);
    EXPECT_EQ(MedalInfo1.flying, 1);
    EXPECT_FLOAT_EQ(MedalInfo1.pos[2], 3.0f);
    MedalInfo1.Follow(&span, MoleState::Idle);
    EXPECT_EQ(MedalInfo1.state, MedalState::Idle);
    MedalInfo2.value = 9;
    // A streak of 4 leaves the value alone, while a streak of 2 sets it to 5.
    MedalInfo2.ValueFromStreak(4);
    EXPECT_EQ(MedalInfo2.value, 9);
    MedalInfo2.ValueFromStreak(2);
    EXPECT_EQ(MedalInfo2.value, 5);
}

// Runs a tally to the end with one call every 100 ms; returns the money won.
int RunTally(uint32_t eaten, float& pitch, int& calls) {
    // Stops after 200 calls, so a tally that does not finish shows up in the caller's check of
    // calls instead of hanging.
    int money = 0;
    calls = 0;
    while (calls < 200) {
        ++calls;
        if (TallyInfo.Update(eaten, money, pitch)) break;
        if (calls == 1) {
            EXPECT_FLOAT_EQ(pitch, 10.0f);
        }
        // Update is given no elapsed time, so the clock has to be moved between calls.
        fixtures::FakeClock::Advance(100);
    }
    return money;
}

TEST_F(Items, TallyPaysByTulipsEaten) {
    const struct {
        uint32_t eaten;
        int paid;
    } rows[] = {{0, 25}, {1, 20}, {2, 20}, {5, 10}, {7, 5}, {8, 5}, {9, 0}, {10, 0}};
    // The pay drops by 5 for every pair of tulips begun: 5 eaten is three pairs, so 25 - 15 = 10,
    // and 9 is five pairs, so nothing is left. The rows run without a reset, which works because a
    // finished tally restores total, fresh and step itself.
    for (const auto& r : rows) {
        float pitch = 20.0f;
        int calls = 0;
        EXPECT_EQ(RunTally(r.eaten, pitch, calls), r.paid) << r.eaten;
        EXPECT_LT(calls, 200);
        EXPECT_FLOAT_EQ(pitch, 20.0f) << "the view pitch comes back";
        EXPECT_EQ(TallyInfo.total, 0);
        EXPECT_EQ(TallyInfo.fresh, 1);
        EXPECT_EQ(TallyInfo.step, 5);
    }
}

TEST_F(Items, HelperWalks) {
    HelperInfo.SetStartPos(1.9f, -0.2f, -4.0f);
    uint32_t span = 1000;
    EXPECT_EQ(HelperInfo.WalkOutA(&span), 0);
    EXPECT_EQ(HelperInfo.state, HelperState::CurePickUp);
    HelperInfo.WalkOutA(&span);
    EXPECT_EQ(HelperInfo.state, HelperState::CurePickUp) << "waits for its pose";
    // The pick-up ends when the pose reaches key 30 with its blend nearly complete. The test sets
    // both by hand because WalkOutA waits for them.
    HelperInfo.poseKey = 30;
    HelperInfo.poseBlend = 0.95f;
    HelperInfo.WalkOutA(&span);
    EXPECT_EQ(HelperInfo.state, HelperState::CureWalk);
    int calls = 0;
    while (HelperInfo.state == HelperState::CureWalk && calls++ < 100) HelperInfo.WalkOutA(&span);
    // From z = -4 to -0.5 is 3.5, which takes 35 steps of 0.1 at 1000 ms each.
    EXPECT_NEAR(calls, 36, 1);  // about 35 steps of 0.1, then the switch
    EXPECT_GE(HelperInfo.pos[2], -0.5f - 1e-4f);
    while (HelperInfo.state == HelperState::CureTurn && calls++ < 200) {
        HelperInfo.WalkOutA(&span);
        // The call that finishes the turn sets it back to 0, so the sign is checked only while the
        // turn is still going on.
        if (HelperInfo.state == HelperState::CureTurn) {
            EXPECT_LT(HelperInfo.turn, 0.0f);
        }
    }
    EXPECT_EQ(HelperInfo.state, HelperState::CureHandOver);
    EXPECT_FLOAT_EQ(HelperInfo.turn, 0.0f);
    EXPECT_EQ(HelperInfo.WalkOutA(&span), 0);
    // The blend of 0.95 is still set, so the key alone completes the hand-over. That call returns
    // 1 and puts the helper back at its start position and first pose.
    HelperInfo.poseKey = 37;
    EXPECT_EQ(HelperInfo.WalkOutA(&span), 1);
    EXPECT_EQ(HelperInfo.state, HelperState::Idle);
    EXPECT_FLOAT_EQ(HelperInfo.pos[2], -4.0f);
    EXPECT_EQ(HelperInfo.poseKey, 1);

    std::vector<HelperState> states;
    int done = 0;
    for (int i = 0; i < 500 && !done; ++i) {
        // Route B has no pick-up and waits for a pose only at its hand-over. The loop supplies
        // that pose as soon as the state appears; otherwise the walk would stay there until the
        // bound of 500.
        if (HelperInfo.state == HelperState::MedalHandOver) {
            HelperInfo.poseKey = 27;
            HelperInfo.poseBlend = 0.91f;
        }
        done = HelperInfo.WalkOutB(&span);
        if (states.empty() || states.back() != HelperInfo.state) states.push_back(HelperInfo.state);
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(states, (std::vector<HelperState>{HelperState::MedalWalk, HelperState::MedalTurn,
                                                HelperState::MedalHandOver, HelperState::Idle}));
}
}  // namespace
