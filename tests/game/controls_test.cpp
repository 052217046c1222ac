// The player's controls as the game reads them each frame: walking,
// turning, the hammer's swing, the arm in the fights, the second player's
// mole keys and the play keys.
#include "game/controls.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "core/gamedata.h"
#include "core/state.h"
#include "game/fighter.h"
#include "game/hooks.h"
#include "game/items.h"
#include "game/moles.h"
#include "game/progress.h"

namespace {

// The controls, the arm and the fight records are globals that outlive a test, so SetUp puts them
// back to a neutral state: playing, in the menus, no battle, nothing loading.
class Controls : public ::testing::Test {
protected:
    void SetUp() override {
        ResetControls();
        armStretch = 0.0f;
        armAtFar = armAtNear = false;
        whackYaw = 0.0f;
        playerState = PlayerState::Playing;
        Settings.mouseSensitivity = 1.0f;
        PlayerInfo = PlayerInfoRecord{};
        BombInfo = BombInfoRecord{};
        HelperInfo = HelperInfoRecord{};
        BattleInfo = BattleInfoRecord{};
        MoleInfoEating = MoleEatingRecord{};
        MoleFighterInfo.state = FighterState::Stand;
        MoleFighterInfo.p2Command = FighterState::Idle;
        MoleFighterInfo.jumpStarted = 0;
        GameInfo.gameMode = GameMode::Menus;
        LevelInfo.battlePhase = BattlePhase::None;
        LevelInfo.loadingStep = LoadingStep::None;
    }
    void TearDown() override { ResetControls(); }

    // Keys and mouse as the game sees them after a poll.
    void Hold(std::initializer_list<int> keys) {
        // The high bit marks a key as held, as in DirectInput. Hold only adds keys; a test that
        // loops over cases has to clear keyState first.
        for (int k : keys) keyState[k] = 0x80;
    }
    // Replaces the whole record, so the button is up unless left is given. The motion stays until
    // the next Mouse call: repeated updates see the same dx and dy again.
    void Mouse(int32_t dx, int32_t dy, bool left = false) {
        mouseState = MouseStateRecord{};
        mouseState.x = dx;
        mouseState.y = dy;
        mouseState.buttons[0] = left ? 0x80 : 0;
    }
};

constexpr float kEps = 1e-5f;

}  // namespace

// At heading 0 forward is +z and left is +x; heading 90 turns them to +x and -z. Forward speed is
// 0.0009 x t, so 100 gives 0.09. Backward takes half of that below 200 and 0.7 of it from 200 on.
// Sideways is 0.0003 x t and replaces forward or backward motion instead of adding to it.
TEST_F(Controls, WalkingByArrowKeys) {
    const struct {
        const char* name;
        std::initializer_list<int> keys;
        float heading, t, vx, vz;
    } cases[] = {
        {"nothing", {}, 0, 100, 0, 0},
        {"up", {key::Up.dik}, 0, 100, 0, 0.09f},
        {"up, heading 90", {key::Up.dik}, 90, 100, 0.09f, 0},
        {"down, fast frames", {key::Down.dik}, 0, 199, 0, -0.0009f * 199 * 0.5f},
        {"down, slow frames", {key::Down.dik}, 0, 200, 0, -0.0009f * 200 * 0.7f},
        {"up and down walk forward", {key::Up.dik, key::Down.dik}, 0, 100, 0, 0.09f},
        {"up and left walk sideways only", {key::Up.dik, key::Left.dik}, 0, 100, 0.03f, 0},
        {"down and right", {key::Down.dik, key::Right.dik}, 0, 100, -0.03f, 0},
        {"left and right: right wins", {key::Left.dik, key::Right.dik}, 0, 100, -0.03f, 0},
        {"left, heading 90", {key::Left.dik}, 90, 100, 0, -0.03f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(keyState, 0, sizeof keyState);
        Hold(c.keys);
        SetPlayerHeading(c.heading);
        // Junk values: with no key held the call must write zeros, and otherwise overwrite the old
        // velocity, not add to it.
        moveVelocity[0] = moveVelocity[1] = 99.0f;
        PlayerMoveAndHammer(c.t);
        EXPECT_NEAR(moveVelocity[0], c.vx, kEps);
        EXPECT_NEAR(moveVelocity[1], c.vz, kEps);
    }
}

TEST_F(Controls, SwingRunsDownUpAndBackToRest) {
    // Press and first step happen in one call, so the angle is already at 35 after it.
    Mouse(0, 0, true);
    PlayerMoveAndHammer(100);
    EXPECT_EQ(swingState, SwingState::Down);
    EXPECT_FLOAT_EQ(hammerAngle, 35.0f);  // 40 - 0.05 x 100
    Mouse(0, 0, false);
    // One counter caps both loops, so a swing that gets stuck fails the test instead of hanging
    // it.
    int frames = 0;
    while (swingState == SwingState::Down && frames++ < 100) PlayerMoveAndHammer(100);
    EXPECT_EQ(swingState, SwingState::Back);
    // A call turns the swing only if it starts below 0, so the last step down, 0.05 x 100 = 5, can
    // carry the angle as far as -5.
    EXPECT_LT(hammerAngle, 0.0f);
    EXPECT_GE(hammerAngle, -5.0f);
    while (swingState == SwingState::Back && frames++ < 200) PlayerMoveAndHammer(100);
    EXPECT_EQ(swingState, SwingState::Rest);
    EXPECT_GT(hammerAngle, 40.0f);
    EXPECT_EQ(quickSwingCount, 0);
}

// From 250 on, the rates are halved: down from 0.05 to 0.025, up from 0.02 to 0.01. So 249 lowers
// the hammer by 12.45, but 250 by only 6.25. After three quick swings the rates up are halved once
// more. Past either end, the call only changes the state.
TEST_F(Controls, SwingFactorsByFrameSpan) {
    const struct {
        SwingState state;
        int quick;
        float t, angle, expected;
    } cases[] = {
        {SwingState::Down, 0, 249, 30, 30 - 0.05f * 249},   // down, fast frames
        {SwingState::Down, 0, 250, 30, 30 - 0.025f * 250},  // exactly 250 is slow
        {SwingState::Down, 0, 100, -0.1f, -0.1f},           // below 0: turns, no motion
        {SwingState::Back, 0, 249, 0, 0.02f * 249},         // up
        {SwingState::Back, 2, 250, 0, 0.01f * 250},
        {SwingState::Back, 3, 249, 0, 0.01f * 249},  // up after three quick swings
        {SwingState::Back, 3, 250, 0, 0.005f * 250},
        {SwingState::Back, 0, 100, 40.5f, 40.5f},  // above 40: rests, no motion
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(c.state) << " quick " << c.quick << " t "
                                        << c.t);
        swingState = c.state;
        quickSwingCount = c.quick;
        hammerAngle = c.angle;
        PlayerMoveAndHammer(c.t);
        EXPECT_NEAR(hammerAngle, c.expected, 1e-4f);
    }
    hammerAngle = -0.1f;
    swingState = SwingState::Down;
    PlayerMoveAndHammer(100);
    EXPECT_EQ(swingState, SwingState::Back);
    hammerAngle = 40.5f;
    quickSwingCount = 3;
    PlayerMoveAndHammer(100);
    EXPECT_EQ(swingState, SwingState::Rest);
    EXPECT_EQ(quickSwingCount, 0);
}

// While the hammer rises, a held button sends it down again once it is above 20. At 25 this counts
// as a quick swing, at 35 it does not. With three counted, the restart is refused and the hammer
// goes on rising.
TEST_F(Controls, HeldButtonRestartsSwingAndCountsQuickSwings) {
    Mouse(0, 0, true);
    const struct {
        float angle;
        int quickBefore, quickAfter;
        SwingState stateAfter;
    } cases[] = {
        {25, 0, 1, SwingState::Down},     // back above 20 but below 30: a quick swing
        {35, 1, 1, SwingState::Down},     // above 30: a plain restart
        {19.9f, 0, 0, SwingState::Back},  // not back above 20 yet
        {25, 3, 3, SwingState::Back},     // three quick swings: no more restarts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " quick " << c.quickBefore);
        swingState = SwingState::Back;
        hammerAngle = c.angle;
        quickSwingCount = c.quickBefore;
        // A t of 1 moves the hammer by 0.05 at most, so 19.9 stays below 20 and the given angle
        // decides the outcome.
        PlayerMoveAndHammer(1);
        EXPECT_EQ(quickSwingCount, c.quickAfter);
        EXPECT_EQ(swingState, c.stateAfter);
    }
}

// The held button would otherwise start a swing, to 35 after this call; being shocked overrides
// it.
TEST_F(Controls, ShockedPlayerHoldsHammerAt10) {
    playerState = PlayerState::Shocked;
    Mouse(0, 0, true);
    PlayerMoveAndHammer(100);
    EXPECT_FLOAT_EQ(hammerAngle, 10.0f);
}

// A key sets the mole's command and zeroes jumpStarted. With none of the four held, the command
// drops to idle, and the counter is cleared only if it was not idle already. Later keys in the
// order S, W, A, D overwrite earlier ones, so S with D steps left.
TEST_F(Controls, SecondPlayerMoleKeys) {
    const struct {
        std::initializer_list<int> keys;
        FighterState commandBefore;
        int counterBefore;
        FighterState command;
        int counter;
    } cases[] = {
        {{}, FighterState::WalkForward, 5, FighterState::Idle, 0},  // released: back to idle
        {{}, FighterState::Idle, 5, FighterState::Idle, 5},         // already idle: untouched
        {{key::S.dik}, FighterState::Idle, 5, FighterState::WalkForward, 0},
        {{key::W.dik}, FighterState::Idle, 5, FighterState::WalkBack, 0},
        {{key::A.dik}, FighterState::Idle, 5, FighterState::StepRight, 0},
        {{key::D.dik}, FighterState::WalkBack, 5, FighterState::StepLeft, 0},
        {{key::S.dik, key::D.dik}, FighterState::Idle, 5, FighterState::StepLeft, 0},  // the last of S, W, A, D wins
        {{key::W.dik, key::A.dik}, FighterState::Idle, 5, FighterState::StepRight, 0},
        {{key::Up.dik}, FighterState::WalkForward, 5, FighterState::Idle, 0},  // other keys do not count
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "command before " << static_cast<int>(c.commandBefore));
        std::memset(keyState, 0, sizeof keyState);
        Hold(c.keys);
        MoleFighterInfo.p2Command = c.commandBefore;
        MoleFighterInfo.jumpStarted = c.counterBefore;
        MolePlayerKeys();
        EXPECT_EQ(MoleFighterInfo.p2Command, c.command);
        EXPECT_EQ(MoleFighterInfo.jumpStarted, c.counter);
    }
}

// The turn is t x k, and k falls in bands that include their upper limits: 100, 166, 200, 250 and
// 300. The rows sit on both sides of each limit: 100 turns by 2, 101 by 101 x 0.015 = 1.515.
TEST_F(Controls, KeyTurnBands) {
    const struct {
        float t, k;
    } cases[] = {
        {100, 0.02f},  {101, 0.015f}, {166, 0.015f}, {167, 0.012f}, {200, 0.012f},
        {201, 0.008f}, {250, 0.008f}, {251, 0.006f}, {300, 0.006f}, {301, 0.004f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "t " << c.t);
        SetPlayerHeading(10);
        KeyTurn(TurnDirection::Left, c.t);
        EXPECT_NEAR(playerHeading, 10 + c.t * c.k, 1e-4f);
        SetPlayerHeading(10);
        KeyTurn(TurnDirection::Right, c.t);
        EXPECT_NEAR(playerHeading, 10 - c.t * c.k, 1e-4f);
        EXPECT_EQ(playerHeadingCopy, playerHeading);
    }
}

// Past 180 a full turn is taken off, below -180 one is added: 181 becomes -179, and the mouse case
// -189.5 becomes 170.5. The copy of the heading has to follow the wrapped value.
TEST_F(Controls, HeadingWrapsIntoPlusMinus180) {
    SetPlayerHeading(179);
    KeyTurn(TurnDirection::Left, 100);  // 181
    EXPECT_NEAR(playerHeading, -179, 1e-4f);
    EXPECT_EQ(playerHeadingCopy, playerHeading);
    KeyTurn(TurnDirection::Right, 100);  // -181
    EXPECT_NEAR(playerHeading, 179, 1e-4f);

    SetPlayerHeading(-179.5f);
    Mouse(3, 0);
    VersusMouseTurn(100);  // -179.5 - 1 x 100 x 0.1
    EXPECT_NEAR(playerHeading, 170.5f, 1e-4f);
    EXPECT_EQ(playerHeadingCopy, playerHeading);
}

TEST_F(Controls, AnyFiniteHeadingWrapsIntoRange) {
    const struct {
        // Both ends belong to the range and keep their sign: 540 gives 180, -540 gives -180.
        // Several turns can come off, so -725 + 2 x 360 = -5.
        float in, out;
    } cases[] = {{190, -170},  {-190, 170}, {180, 180}, {-180, -180}, {540, 180},
                 {-540, -180}, {541, -179}, {720, 0},   {-725, -5},   {3600.5f, 0.5f}};
    for (const auto& c : cases) EXPECT_NEAR(WrapHeading(c.in), c.out, 1e-3f) << c.in;
    // Floats this large can lie more than a full turn apart, so only the range is checked. The
    // comparison is false for NaN, so that would fail too.
    for (const float h : {1e30f, -1e30f, 3e38f, -3e38f, 12345678.0f}) {
        const float w = WrapHeading(h);
        EXPECT_TRUE(w >= -180.0f && w <= 180.0f) << h << " gave " << w;
    }
    EXPECT_EQ(WrapHeading(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(WrapHeading(std::numeric_limits<float>::infinity()), 0.0f);

    // A wild sensitivity from the data file turns the view as the default does.
    for (const float wild : {1e30f, 3e38f, -5.0f}) {
        // These are not multiplied in but count as 1: 10 + 100 x 0.1 = 20.
        Settings.mouseSensitivity = wild;
        PlayerInfo.health = 1.0f;
        SetPlayerHeading(10);
        Mouse(-3, 0);
        VersusMouseTurn(100);
        EXPECT_NEAR(playerHeading, 20.0f, 1e-4f) << wild;
    }
}

// The counts do not scale the turn: -40 is just large, like 3. With health and sensitivity at full
// rate, whack play adds a factor of 0.2 and versus none, so t 100 with dx 3 turns 2 and 10. The
// whack turns here stay far below the limit of 25.
TEST_F(Controls, MouseTurnFactorsByBandAndMotion) {
    // k for the whack table of stage types 1-2, the other stage types, and
    // versus play. Motion of 1-2 counts is small, 3 or more is large.
    const struct {
        float t;
        int32_t dx;
        float first, other, versus;
    } cases[] = {
        {100, 2, 0.02f, 0.02f, 0.02f},    {100, 3, 0.1f, 0.1f, 0.1f},        {101, -2, 0.015f, 0.012f, 0.011f},
        {125, 3, 0.042f, 0.042f, 0.035f}, {126, 1, 0.015f, 0.015f, 0.011f},  {166, -3, 0.05f, 0.05f, 0.035f},
        {167, 2, 0.012f, 0.013f, 0.011f}, {200, 3, 0.04f, 0.05f, 0.035f},    {201, 2, 0.008f, 0.011f, 0.009f},
        {250, -3, 0.03f, 0.04f, 0.02f},   {251, 2, 0.008f, 0.01f, 0.007f},   {300, 3, 0.025f, 0.035f, 0.015f},
        {301, 2, 0.004f, 0.008f, 0.007f}, {301, -40, 0.015f, 0.02f, 0.015f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "t " << c.t << " dx " << c.dx);
        const float sign = c.dx > 0 ? -1.0f : 1.0f;  // moving right lowers the angle
        Mouse(c.dx, 0);
        whackYaw = 0;
        WhackMouseTurn(c.t, WhackTurnTable::FirstStages);
        EXPECT_NEAR(whackYaw, sign * 0.2f * c.t * c.first, 1e-4f);
        whackYaw = 0;
        WhackMouseTurn(c.t, WhackTurnTable::OtherStages);
        EXPECT_NEAR(whackYaw, sign * 0.2f * c.t * c.other, 1e-4f);
        SetPlayerHeading(0);
        VersusMouseTurn(c.t);
        EXPECT_NEAR(playerHeading, sign * c.t * c.versus, 1e-4f);
    }
    Mouse(0, 5);
    whackYaw = 3;
    WhackMouseTurn(100, WhackTurnTable::OtherStages);
    EXPECT_FLOAT_EQ(whackYaw, 3.0f);
}

// The turn is scaled by health x sensitivity, so half health with double sensitivity gives the
// full rate. Health 0.1 would give 0.2 x 0.1 = 0.02 in whack play and 0.1 in versus, but the
// floors raise these to 0.05 and 0.3.
TEST_F(Controls, MouseTurnScalesWithHealthAndSensitivityWithFloors) {
    const struct {
        float health, sensitivity, whackA, versusA;
    } cases[] = {
        {1.0f, 1.0f, 0.2f, 1.0f},  {0.5f, 2.0f, 0.2f, 1.0f},
        {0.5f, 1.0f, 0.1f, 0.5f},  {0.0f, 1.0f, 0.05f, 0.3f},  // floors
        {0.1f, 1.0f, 0.05f, 0.3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "health " << c.health << " sensitivity " << c.sensitivity);
        PlayerInfo.health = c.health;
        Settings.mouseSensitivity = c.sensitivity;
        Mouse(-3, 0);
        whackYaw = 0;
        WhackMouseTurn(100, WhackTurnTable::FirstStages);
        EXPECT_NEAR(whackYaw, c.whackA * 100 * 0.1f, 1e-4f);
        SetPlayerHeading(0);
        VersusMouseTurn(100);
        EXPECT_NEAR(playerHeading, c.versusA * 100 * 0.1f, 1e-4f);
    }
}

// dx 3 at t 100 is a turn of 2, so 24 would reach 26 and stops at 25, while 20 goes freely to 22.
// The clamp also runs without motion, which pulls 30 back to 25.
TEST_F(Controls, WhackYawStaysWithin25) {
    const struct {
        float start;
        int32_t dx;
        float expected;
    } cases[] = {{24.0f, -3, 25.0f}, {-24.0f, 3, -25.0f}, {30.0f, 0, 25.0f}, {20.0f, -3, 22.0f}};
    for (const auto& c : cases) {
        whackYaw = c.start;
        Mouse(c.dx, 0);
        WhackMouseTurn(100, WhackTurnTable::FirstStages);
        EXPECT_FLOAT_EQ(whackYaw, c.expected) << "from " << c.start;
    }
}

// Negative dy lowers armStretch, positive dy raises it at the same rate. Motion of 3 counts or
// more uses 0.001 up to t 150, 0.0001 up to 250 and 0.00005 beyond; smaller motion uses 0.0001,
// then 0.00001. So t 150 with dy -3 goes from -0.5 to -0.65.
TEST_F(Controls, VersusArmStretchFactors) {
    const struct {
        float t;
        int32_t dy;
        float k;
    } cases[] = {
        {150, -3, 0.001f},   {151, -3, 0.0001f},  {250, -30, 0.0001f}, {251, -3, 0.00005f}, {150, -2, 0.0001f},
        {151, -1, 0.00001f}, {251, -2, 0.00001f}, {100, 3, 0.001f},    {100, 2, 0.0001f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "t " << c.t << " dy " << c.dy);
        armStretch = -0.5f;
        armAtFar = armAtNear = false;
        Mouse(0, c.dy);
        VersusArmStretch(c.t);
        EXPECT_NEAR(armStretch, -0.5f + (c.dy < 0 ? -1 : 1) * c.t * c.k, 1e-6f);
    }
    armStretch = -0.5f;
    Mouse(7, 0);
    VersusArmStretch(100);
    EXPECT_FLOAT_EQ(armStretch, -0.5f);
}

TEST_F(Controls, VersusArmStopsAtItsLimitsWithLatches) {
    // Pushed beyond the far limit: clamped and latched.
    armStretch = -1.65f;
    Mouse(0, -5);
    VersusArmStretch(100);
    EXPECT_FLOAT_EQ(armStretch, -1.6f);
    EXPECT_TRUE(armAtFar);
    VersusArmStretch(100);  // further pushes do nothing
    EXPECT_FLOAT_EQ(armStretch, -1.6f);

    // Pulling back clears the far latch and moves again.
    Mouse(0, 5);
    VersusArmStretch(100);
    EXPECT_FALSE(armAtFar);
    EXPECT_NEAR(armStretch, -1.5f, 1e-5f);

    // The near end mirrors the far one: past 0.1 the arm is clamped and latched, and a push the
    // other way frees it.
    armStretch = 0.12f;
    VersusArmStretch(100);
    EXPECT_FLOAT_EQ(armStretch, 0.1f);
    EXPECT_TRUE(armAtNear);
    VersusArmStretch(100);
    EXPECT_FLOAT_EQ(armStretch, 0.1f);
    Mouse(0, -5);
    VersusArmStretch(100);
    EXPECT_FALSE(armAtNear);
    EXPECT_NEAR(armStretch, 0.0f, 1e-5f);

    // The limit is the caller's.
    armStretch = -1.0f;
    armAtFar = false;
    // The second argument takes the place of the default limit of -1.6, so -1.0 is already too far
    // and is brought back to -0.9.
    VersusArmStretch(100, -0.9f);
    EXPECT_FLOAT_EQ(armStretch, -0.9f);
    EXPECT_TRUE(armAtFar);
}

// The toggle sits on key-down; the release must leave it alone, or the display would last only
// while F1 is held.
TEST_F(Controls, FunctionKeyTogglesFrameRate) {
    PlayKeyDown(key::F1.vk);
    EXPECT_EQ(fpsShown, 1);
    PlayKeyUp(key::F1.vk);
    EXPECT_EQ(fpsShown, 1);
    PlayKeyDown(key::F1.vk);
    EXPECT_EQ(fpsShown, 0);
}

// The steps run in order on one mole, and the state carries over. G changes it on press and on
// release, H only on press, so the last step still finds the GuardLeftRelease that G left.
TEST_F(Controls, HitAndGuardKeysDriveTheBattleMole) {
    const struct {
        bool down;
        int vk;
        FighterState state;
    } steps[] = {{true, 'H', FighterState::JumpAim},
                 {true, 'G', FighterState::GuardLeft},
                 {false, 'G', FighterState::GuardLeftRelease},
                 {false, 'H', FighterState::GuardLeftRelease}};
    for (const auto& s : steps) {
        MoleFighterInfo.jumpStarted = 7;
        if (s.down)
            PlayKeyDown(s.vk);
        else
            PlayKeyUp(s.vk);
        EXPECT_EQ(MoleFighterInfo.state, s.state) << char(s.vk) << (s.down ? " down" : " up");
        if (s.state != FighterState::GuardLeftRelease || s.vk == 'G')
            EXPECT_EQ(MoleFighterInfo.jumpStarted, 0) << char(s.vk);
        else
            EXPECT_EQ(MoleFighterInfo.jumpStarted, 7) << "H has no key-up action";
    }
}

// Four conditions have to hold together: a whack mode, no battle phase, a bomb that is Ready and
// some stock. The refused rows break just one of them. A throw takes 0.1, so a stock of 0.1 is
// enough for one last bomb.
TEST_F(Controls, SpaceThrowsABombOnlyInWhackPlay) {
    const struct {
        const char* name;
        GameMode mode;
        BattlePhase phase;
        BombState bombState;
        float stock;
        bool thrown;
    } cases[] = {
        {"whack play", GameMode::WhackWithBattle, BattlePhase::None, BombState::Ready, 0.1f, true},
        {"no battle game", GameMode::WhackNoBattle, BattlePhase::None, BombState::Ready, 0.5f, true},
        {"menus", GameMode::Menus, BattlePhase::None, BombState::Ready, 0.5f, false},
        {"versus", GameMode::VersusOnePlayer, BattlePhase::None, BombState::Ready, 0.5f, false},
        {"bet screen", GameMode::WhackWithBattle, BattlePhase::Betting, BombState::Ready, 0.5f, false},
        {"mole battle", GameMode::WhackWithBattle, BattlePhase::Fighting, BombState::Ready, 0.5f, false},
        {"bomb in flight", GameMode::WhackWithBattle, BattlePhase::None, BombState::SecondFlight, 0.5f, false},
        {"no bombs", GameMode::WhackNoBattle, BattlePhase::None, BombState::Ready, 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BombInfo = BombInfoRecord{};
        BombInfo.state = c.bombState;
        GameInfo.gameMode = c.mode;
        LevelInfo.battlePhase = c.phase;
        PlayerInfo.bombStock = c.stock;
        PlayKeyDown(key::Space.vk);
        if (c.thrown) {
            EXPECT_EQ(BombInfo.state, BombState::FirstFlight);
            EXPECT_NEAR(PlayerInfo.bombStock, c.stock - 0.1f, 1e-6f);
        } else {
            EXPECT_EQ(BombInfo.state, c.bombState);
            EXPECT_FLOAT_EQ(PlayerInfo.bombStock, c.stock);
        }
    }
}

// Leaving is refused during the level-end tally, while the helper is busy, at zero health and, in
// whack play, once 10 tulips are eaten. One-player versus also refuses when either side has 5
// hits; 4 to 4 is still running. Two-player versus ignores both the tulips and the hits.
TEST_F(Controls, XReturnsToTheIntroOnlyWhenAllowed) {
    const struct {
        const char* name;
        GameMode mode;
        PlayerState playerState;
        HelperState helperState;
        int hits1, hits2;
        float health;
        uint32_t tulips;
        bool back;
    } cases[] = {
        {"menus", GameMode::Menus, PlayerState::Playing, HelperState::Idle, 0, 0, 1.0f, 0, true},
        {"whack play", GameMode::WhackWithBattle, PlayerState::Playing, HelperState::Idle, 0, 0, 1.0f, 3, true},
        {"level-end tally", GameMode::WhackWithBattle, PlayerState::Tally, HelperState::Idle, 0, 0, 1.0f, 0, false},
        {"helper busy", GameMode::WhackNoBattle, PlayerState::Playing, HelperState::CureWalk, 0, 0, 1.0f, 0, false},
        {"no health", GameMode::WhackNoBattle, PlayerState::Playing, HelperState::Idle, 0, 0, 0.0f, 0, false},
        {"all tulips eaten", GameMode::WhackNoBattle, PlayerState::Playing, HelperState::Idle, 0, 0, 1.0f, 10, false},
        {"tulips do not matter in versus", GameMode::VersusTwoPlayers, PlayerState::Playing, HelperState::Idle, 0, 0,
         1.0f, 10, true},
        {"versus bout won", GameMode::VersusOnePlayer, PlayerState::Playing, HelperState::Idle, 0, 5, 1.0f, 0, false},
        {"versus bout lost", GameMode::VersusOnePlayer, PlayerState::Playing, HelperState::Idle, 5, 0, 1.0f, 0, false},
        {"versus running", GameMode::VersusOnePlayer, PlayerState::Playing, HelperState::Idle, 4, 4, 1.0f, 0, true},
        {"2-player bout over still leaves", GameMode::VersusTwoPlayers, PlayerState::Playing, HelperState::Idle, 5, 0,
         1.0f, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameInfo.gameMode = c.mode;
        LevelInfo.loadingStep = LoadingStep::None;
        playerState = c.playerState;
        HelperInfo.state = c.helperState;
        BattleInfo.hits1 = c.hits1;
        BattleInfo.hits2 = c.hits2;
        PlayerInfo.health = c.health;
        MoleInfoEating = MoleEatingRecord{};
        MoleInfoEating.tulipsEaten = c.tulips;
        // 5.0 is a marker: a reset brings 0.0001, and a refused press must leave 5.0 standing.
        MoleInfoEating.walkSpeed = 5.0f;
        PlayKeyDown(key::X.vk);
        EXPECT_EQ(LevelInfo.loadingStep, c.back ? LoadingStep::BackToIntro : LoadingStep::None);
        // The eating mole is fully reset on the way out.
        EXPECT_FLOAT_EQ(MoleInfoEating.walkSpeed, c.back ? 0.0001f : 5.0f);
    }
}

TEST_F(Controls, HooksReachSwingAndHeading) {
    ResetGameHooks();
    InstallInputHooks();
    swingState = SwingState::Down;
    SetPlayerHeading(50);
    HookSetSwingState(SwingState::Back);
    HookClearViewAngles();
    EXPECT_EQ(swingState, SwingState::Back);
    EXPECT_EQ(playerHeading, 0.0f);
    EXPECT_EQ(playerHeadingCopy, 0.0f);
    // TearDown calls only ResetControls, so the hooks are reset here.
    ResetGameHooks();
}
