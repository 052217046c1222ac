/*
 * Draws the offer made before a mole battle and turns key presses into a bet, a fight or a skip.
 * The drawing reads betCursor and BattleInfo.bet afresh each time, so the key handler only has to
 * change those values. Keys count only while battlePhase is Betting; starting or skipping the
 * battle moves the phase on, which ends the key handling here.
 */
#include "scenes/bet_screen.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

#include "assets/font.h"
#include "assets/textures.h"
#include "core/state.h"
#include "game/fighter.h"
#include "game/hooks.h"
#include "game/items.h"
#include "game/progress.h"
#include "game/timers.h"
#include "platform/glstate.h"
#include "scenes/menu_screens.h"
#include "scenes/screen_common.h"

int betCursor = 0;

namespace {
constexpr int kBetRows = 4;
// Row 0 stands apart: it is 0.052 above row 1 while the other rows are 0.033 apart, so the marker
// heights come from a table and not from a fixed step.
constexpr float kBetCursorY[kBetRows] = {0.01f, -0.042f, -0.075f, -0.108f};

void DrawAt(uint32_t texture, float x, float y, float z, float size) {
    glPushMatrix();
    glTranslatef(x, y, z);
    DrawGaugeBar(texture, size, size, 1.0f);
    glPopMatrix();
}

}  // namespace

// Any menu screen other than help page 1 is left as it is, so the call changes nothing when the
// page was not open.
void LeaveBetHelpOverlay() {
    if (MenuState.menuScreen == MenuScreen::HelpPage1) MenuState.menuScreen = MenuScreen::Intro;
}

int DrawBetScreen() {
    char bet[6];
    char limit[6];
    char multiplier[4];
    FormatNumber5(bet, BattleInfo.bet);
    FormatNumber5(limit, LevelInfo.betLimit);
    FormatNumber3(multiplier, LevelInfo.betMultiplier);

    BeginFlatFrame();
    glBindTexture(GL_TEXTURE_2D, texFont);
    glPushMatrix();
    glTranslatef(-0.5f, 0.7f, -2.06f);
    glScalef(0.003f, 0.003f, 0.003f);
    PrintAtPen(-16.0f, -18.0f, "Chance! If you win the mole battle,");
    PrintAtPen(-16.0f, -40.0f, "Your bet will become");
    PrintAtPen(80.0f, -65.0f, "X");
    PrintAtPen(100.0f, -65.0f, multiplier);
    PrintAtPen(-16.0f, -85.0f, "Your bet can be up to");
    PrintAtPen(80.0f, -112.0f, "$");
    PrintAtPen(100.0f, -112.0f, limit);
    if (BlinkTimer1.Blink(1000)) PrintAtPen(0.0f, -430.0f, "Tip: ");
    PrintAtPen(40.0f, -430.0f, " Hit Mole Head Top for an Effective Point!");
    glPopMatrix();

    // Two characters for "$ ", five digits and the terminator fill the eight bytes exactly.
    char amount[8];
    std::snprintf(amount, sizeof amount, "$ %s", bet);
    PrintScaled(-0.16f, 0.07f, -2.06f, 0.003f, -16.0f, -18.0f, amount);

    DrawAt(texMoleface, -0.16f, 0.14f, -2.06f, 0.15f);

    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    DrawAt(texBattleinfo1, -0.15f, -0.04f, 0.0f, 0.1f);
    DrawAt(texBattleinfo2, -0.15f, -0.126f, 0.0f, 0.1f);
    if (betCursor >= 0 && betCursor < kBetRows) {
        glPushMatrix();
        glTranslatef(-0.17f, kBetCursorY[betCursor], 0.0f);
        DrawGaugeBar(texGreenind, 0.06f, 0.007f, 0.09f);
        glPopMatrix();
    }
    EndFlatFrame();
    CheckGLError();
    return 1;
}

// Once the phase is Fighting, BetKeyDown ignores further keys, so a repeated Enter cannot count or
// set up the same battle twice.
void StartMoleBattle() {
    LevelInfo.battlePhase = BattlePhase::Fighting;
    LevelInfo.CountBattle();
    SetUpFight();
    HookClearViewAngles();
}

// Up from row 0 goes to row 3 and Down from row 3 to row 0. Left and Right act on the bet row
// alone.
void BetKeyDown(int virtualKey) {
    if (LevelInfo.battlePhase != BattlePhase::Betting) return;
    switch (virtualKey) {
    case key::Up.vk:
        betCursor = betCursor <= 0 ? kBetRows - 1 : betCursor - 1;
        break;
    case key::Down.vk:
        betCursor = betCursor >= kBetRows - 1 ? 0 : betCursor + 1;
        break;
    case key::Right.vk:
        if (betCursor == 0) BattleInfo.RaiseBet(&LevelInfo.betLimit, &PlayerInfo.money);
        break;
    case key::Left.vk:
        if (betCursor == 0) {
            BattleInfo.LowerBet();
            // Never more than the player has: with no money the bet is 0, so
            // a lost battle cannot leave a debt.
            BattleInfo.bet = std::max(0, std::min(BattleInfo.bet, PlayerInfo.money));
        }
        break;
    case key::Return.vk: {
        // HelpPageKeyDown acts only in Menus mode and this case only outside it, so one Enter on
        // help page 1 is not handled twice.
        if (GameInfo.gameMode == GameMode::Menus) break;
        const float grey[4] = {0.8f, 0.8f, 0.8f, 1.0f};
        glLightfv(GL_LIGHT0, GL_AMBIENT, grey);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, grey);
        if (betCursor == 1) {
            // The phase stays Betting under the help page, so a second Enter on this row arrives
            // here again and closes it.
            MenuState.menuScreen =
                MenuState.menuScreen == MenuScreen::HelpPage1 ? MenuScreen::Intro : MenuScreen::HelpPage1;
        } else if (betCursor == 2) {
            LeaveBetHelpOverlay();
            StartMoleBattle();
        } else if (betCursor == 3) {
            LeaveBetHelpOverlay();
            ResumeAfterBattle();
            LevelInfo.battlePhase = BattlePhase::None;
        }
        break;
    }
    default:
        break;
    }
}
