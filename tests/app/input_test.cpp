// The keyboard and mouse devices: polling their snapshots, failed reads and
// released devices, and play without a mouse.
#include "app/input.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/state.h"
#include "game/controls.h"

namespace {

// Snapshot sources the tests fill.
uint8_t gKeys[256];
MouseStateRecord gMouse;
// Cleared, these make the fakes report failure, which stands for a missing device at creation and
// for a failed read at polling.
bool gKeyboardOk = true;
bool gMouseOk = true;
// On failure the output is left untouched, so any change in the snapshot after a failed poll comes
// from the polling code.
bool FakeKeyboard(uint8_t out[256]) {
    if (!gKeyboardOk) return false;
    std::memcpy(out, gKeys, 256);
    return true;
}
bool FakeMouse(MouseStateRecord& out) {
    if (!gMouseOk) return false;
    out = gMouse;
    return true;
}

// Devices, snapshots and sources are globals, so they are reset on both sides of a test; otherwise
// fakes set by one would still serve the next.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetInputState();
        std::memset(gKeys, 0, sizeof gKeys);
        gMouse = MouseStateRecord{};
        gKeyboardOk = gMouseOk = true;
        armStretch = 0.0f;
        armAtFar = armAtNear = false;
    }
    void TearDown() override { ResetInputState(); }
};

}  // namespace

TEST_F(InputTest, WithoutMouseTheHammerNeverSwingsAndTheArmStays) {
    SetInputSnapshotSources(FakeKeyboard, FakeMouse);
    gMouseOk = false;  // no mouse device
    // A pressed button and a forward motion wait in the fake, so a poll that let them through
    // would swing the hammer or move the arm.
    gMouse.buttons[0] = 0x80;
    gMouse.y = -10;
    CreateDirectInput();
    CreateKeyboardDevice();
    EXPECT_FALSE(CreateMouseDevice());
    armStretch = -0.5f;
    for (int i = 0; i < 5; ++i) {
        PollKeyboard();
        PollMouse();
        PlayerMoveAndHammer(100);
        VersusArmStretch(100);
    }
    EXPECT_EQ(swingState, SwingState::Rest);
    EXPECT_FLOAT_EQ(hammerAngle, 40.0f);
    EXPECT_FLOAT_EQ(armStretch, -0.5f);
}

TEST_F(InputTest, PollingFollowsTheDevices) {
    SetInputSnapshotSources(FakeKeyboard, FakeMouse);
    gKeys[key::W.dik] = 0x80;
    gMouse.x = 4;
    gMouse.buttons[1] = 0x80;

    // Devices need the input object first.
    EXPECT_FALSE(CreateKeyboardDevice());
    // W is already down in the fake, but with no keyboard device the poll must leave the key at 0.
    PollKeyboard();
    EXPECT_EQ(keyState[key::W.dik], 0);

    ASSERT_TRUE(CreateDirectInput());
    ASSERT_TRUE(CreateKeyboardDevice());
    ASSERT_TRUE(CreateMouseDevice());
    PollKeyboard();
    PollMouse();
    EXPECT_EQ(keyState[key::W.dik], 0x80);
    EXPECT_EQ(mouseState.x, 4);
    EXPECT_EQ(mouseState.buttons[1], 0x80);

    // A failed read keeps the last snapshot.
    gKeyboardOk = gMouseOk = false;
    // The values expected after this are non-zero, so a failed poll that cleared the snapshot
    // would show.
    PollKeyboard();
    PollMouse();
    EXPECT_EQ(keyState[key::W.dik], 0x80);
    EXPECT_EQ(mouseState.x, 4);

    // Released devices read as idle.
    gKeyboardOk = gMouseOk = true;
    // The sources work again and still hold W and x = 4, so the zeros below can come only from the
    // release.
    ReleaseKeyboardDevice();
    ReleaseMouseDevice();
    ReleaseDirectInput();
    PollKeyboard();
    PollMouse();
    EXPECT_EQ(keyState[key::W.dik], 0);
    EXPECT_EQ(mouseState.x, 0);
    EXPECT_EQ(mouseState.buttons[1], 0);
}
