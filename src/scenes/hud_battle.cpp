#include "scenes/hud_battle.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>

#include "assets/font.h"
#include "assets/model.h"
#include "assets/modeltable.h"
#include "assets/textures.h"
#include "core/overlay.h"
#include "core/state.h"
#include "game/controls.h"
#include "game/fighter.h"
#include "game/items.h"
#include "game/progress.h"
#include "scenes/hud_whack.h"
#include "scenes/loading_screens.h"
#include "scenes/shop_items.h"

namespace {

void Print2D(int x, int y, const char* text, int set) {
    HudTell(text);
    const OverlaySpace space = CurrentOverlaySpace();
    PrintText(x, y, text, set, space.width, space.height);
}

// Twice the size: the font's screen space is halved, which is what scaling
// the text by 2 means there (PrintText sets its own matrices).
void Print2DDouble(int x, int y, const char* text) {
    HudTell(text);
    const OverlaySpace space = CurrentOverlaySpace();
    PrintText(x / 2, y / 2, text, 1, space.width / 2, space.height / 2);
}

// Box N shows the count N; nothing for 0.
void HitBox(int count, float x) {
    const Model* boxes[5] = {mdlBoxBlue1, mdlBoxBlue2, mdlBoxBlue3, mdlBoxBlue4, mdlBoxBlue5};
    if (count < 1 || count > 5 || boxes[count - 1] == nullptr) return;
    glPushMatrix();
    glTranslatef(x, 0.104f, -0.3f);
    glScalef(0.2f, 0.2f, 0.2f);
    DrawModelTextured(boxes[count - 1]);
    glPopMatrix();
}

// Unlit, so each box shows its material colours (blue with a light numeral);
// under the arena's lights the face towards the viewer washes out to white.
void HitBoxes() {
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    HitBox(BattleInfo.hits2, -0.062f);
    HitBox(BattleInfo.hits1, 0.061f);
}

// Frame rate, optionally the level, both sides' labels and the winner.
void TopRow(bool withLevel) {
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor3f(0.5f, 1.0f, 1.0f);
    const OverlaySpace space = CurrentOverlaySpace();
    const int w = space.width;
    const int h = space.height;
    const int top = h - 30;
    if (fpsShown != 0) Print2D(20, top, whackTexts.frameRate, 0);
    if (withLevel) {
        if (GameInfo.level == 1 && chanceLevel == 4) FormatNumber3(levelText, 1);
        Print2D(100, top, "Level", 1);
        Print2D(160, top, levelText, 1);
    }
    Print2D(100, h - 60, "Human Points", 1);
    Print2D(w / 2, h - 60, "Mole Points", 1);
    const char* winner = BattleInfo.state == BoutState::PlayerWon ? "Human-being Wins"
                         : BattleInfo.state == BoutState::MoleWon ? "Mole Wins"
                                                                  : nullptr;
    if (winner != nullptr) {
        const int x = static_cast<int>(0.4f * static_cast<float>(w));
        Print2D(x, top, winner, 1);
        Print2DDouble(x, h / 2, winner);
    }
    glColor3f(1.0f, 1.0f, 1.0f);
}

void BeginEyeTexts() {
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
    glDisable(GL_DEPTH_TEST);
    glBindTexture(GL_TEXTURE_2D, texFont);
}

void EndEyeTexts() {
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

// The one-player game's points and, when they beat the table, the record.
void PointsLines() {
    if (bgotgameovertime == 0) return;
    HudSayAt(-0.06f, -0.02f, 0.0007f, "Your Points ", versusPointsText);
    if (GameInfo.highScores[3] < GameInfo.gamePoints) HudSayAt(-0.06f, -0.04f, 0.0007f, "You Got Highest Score! ");
}

void ShopDescriptionLine(float x, float y, float scale) {
    if (ShopInView != 0 && std::fabs(playerHeading) > 45.0f && HelperInfo.state != HelperState::MedalHandOver) {
        if (const char* d = ShopDescription(ShopInfo.pressedButton)) HudSayAt(x, y, scale, d);
    }
}

void MedalLine(float x, float y, float scale) {
    if (HelperInfo.state != HelperState::MedalHandOver) return;
    char bonus[4];
    FormatNumber3(bonus, LevelInfo.TimeBonus(GameInfo.tenSeconds));
    HudSayAt(x, y, scale, "Excellent!  Medal Value $", bonus);
}

// A glyph-set-0 text at a pen position of the scaled frame; the pen moves
// to its end.
void SayPlain(const char* text) {
    HudTell(text);
    PrintText3D(text, 0);
    glTranslatef(10.0f * static_cast<float>(std::strlen(text)), 0.0f, 0.0f);
}

void WinCountLine(float y, const char* label, int index) {
    glPushMatrix();
    glTranslatef(5.0f, y, 0.0f);
    SayPlain(label);
    if (GameInfo.highScores[index] != 0) SayPlain(highScoreTexts[static_cast<size_t>(index)].data());
    glPopMatrix();
}
}  // namespace

void DrawBattleHud(FightRoutineState& /*r*/) {
    // The message block praises the paused level's hit: "Nice Hit!" stands
    // on the grade of the garden routine the battle interrupted.
    const int stage = LevelInfo.stageType;
    WhackRoutineState& g =
        GroupOf(stage < 3 ? WhackVariant::Fixed : (stage == 3 ? WhackVariant::Turntable : WhackVariant::Moving));
    // The numbers the texts show this frame.
    FormatNumber5(whackTexts.money, PlayerInfo.money);
    FormatNumber5(whackTexts.tally, TallyInfo.total);
    FormatNumber3(whackTexts.activity, MoleActivity);
    HitBoxes();
    TopRow(true);
    // The 3D texts in front of the camera.
    BeginEyeTexts();
    HudSayAt(-0.23f, -0.1f, 0.001f, "$", whackTexts.money);
    if (playerState == PlayerState::Tally) HudSayAt(-0.08f, 0.17f, 0.0007f, "You earned $", whackTexts.tally);
    PointsLines();
    if (SparkBurstInfo.popupMessage == 4) {
        char value[4];
        FormatNumber3(value, PlayerInfo.treasureValue);
        HudSayAt(-0.2f, -0.05f, 0.0009f, "You got treasure: $", value);
    }
    if (SparkBurstInfo.popupMessage == 2) HudSayAt(-0.2f, -0.02f, 0.0009f, "Your health is reduced to half");
    ShopDescriptionLine(-0.08f, 0.17f, 0.0007f);
    MedalLine(-0.08f, 0.17f, 0.0007f);
    if (ShopInView == 0 && ShopInfo.pressedButton < 4) ShopInfo.pressedButton = 100;
    DrawWhackGauges();
    MessageBlock(g, MessageStyle::Battle);
    EndEyeTexts();
}

void DrawVersusHud(FightKind k, FightRoutineState& r) {
    const bool one = k == FightKind::VersusOne;
    HitBoxes();
    if (one) {
        // Medals cannot fly in this game; the display keeps them all the same.
        glDisable(GL_LIGHTING);
        FlyingDollars(WhackVariant::Fixed, r.background);
    }
    TopRow(one);
    // The 3D texts in front of the camera.
    BeginEyeTexts();
    if (one) {
        PointsLines();
        if (playerState == PlayerState::Tally) {
            FormatNumber5(whackTexts.tally, TallyInfo.total);
            HudSayAt(-0.08f, 0.0f, 0.001f, "You earned $", whackTexts.tally);
        }
        ShopDescriptionLine(-0.08f, 0.17f, 0.0007f);
        MedalLine(-0.08f, 0.0f, 0.001f);
    } else if (bgotgameovertime != 0) {
        glPushMatrix();
        glTranslatef(-0.06f, -0.02f, -0.5f);
        glScalef(0.0007f, 0.0007f, 0.0007f);
        WinCountLine(7.0f, "human win: ", 4);
        WinCountLine(-7.0f, "mole win:  ", 5);
        glPopMatrix();
    }
    EndEyeTexts();
}
