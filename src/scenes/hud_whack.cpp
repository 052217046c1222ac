/*
 * Draws the head-up display of the whack games and lends its texts, gauges and message block to
 * the fist fights. DrawWhackHud first formats the numbers, then draws the flying medals, the flat
 * top row and finally the blended texts in front of the camera. Drawing also moves the game on:
 * medals are paid out, the hit grade and the hint expire, and a stale shop button is dropped here.
 * The display routines should therefore run once per frame, since a second call would advance the
 * medals twice.
 */
#include "scenes/hud_whack.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>

#include "assets/font.h"
#include "assets/modeltable.h"
#include "assets/textures.h"
#include "core/overlay.h"
#include "core/state.h"
#include "game/controls.h"
#include "game/items.h"
#include "game/moles.h"
#include "game/progress.h"
#include "game/timers.h"
#include "render/camera.h"
#include "render/scene_helpers.h"
#include "scenes/loading_screens.h"
#include "scenes/screen_common.h"
#include "scenes/shop_items.h"

namespace {
// Null means nobody listens. Texts are reported just before they are drawn, so an observer sees
// them in drawing order.
HudTextObserver gObserver = nullptr;

void Tell(const char* text) {
    if (gObserver != nullptr) gObserver(text);
}

// 3D text with the pen semantics of the display: a printed line moves the
// pen to its end, so the next move starts from there.
void Say(const char* text) {
    Tell(text);
    PrintText3D(text, 1);
    glTranslatef(10.0f * static_cast<float>(std::strlen(text)), 0.0f, 0.0f);
}
void Move(float dx, float dy) { glTranslatef(dx, dy, 0.0f); }
void Scale(float s) { glScalef(s, s, s); }

// One text of the table at an eye position and scale; `tail` follows `head`.
void SayAt(float x, float y, float scale, const char* head, const char* tail = nullptr) {
    // The tail starts where the head ended: "Your Points " has 12 characters, so at scale 0.0007
    // the number begins 0.084 to the right of x. The push and pop keep that pen movement from
    // reaching the next text.
    glPushMatrix();
    glTranslatef(x, y, -0.5f);
    Scale(scale);
    Say(head);
    if (tail != nullptr) Say(tail);
    glPopMatrix();
}

// Writes only when one of the two flags is 0, so calling it every frame leaves an armed timer
// alone.
void Rearm(BlinkTimer& t) {
    if (t.on == 0 || t.restart == 0) {
        t.on = 1;
        t.restart = 1;
    }
}

// Leaves the pen moved and the scale at 0.7, so the caller has to wrap it in its own matrix push
// and pop.
void GameOverLines() {
    Move(-16.0f, -18.0f);
    Say("Game Over");
    Move(-70.0f, -18.0f);
    Scale(0.7f);
    Say("This Game");
}

// A downward swing raises the hint, and a hit on either mole or five seconds without one takes it
// away. The swing is tested first, so a swing that hits in the same frame shows no hint.
void HintLines(WhackRoutineState& g) {
    if (swingState == SwingState::Down && hammerAngle < 0.0f && ShopInView == 0) g.hintFlag = 1;
    if (WasHit(MoleInfoMultiPos1) || WasHit(MoleInfoMultiPos2)) {
        g.hintFlag = 0;
        Rearm(DelayTimer2);
    } else if (g.hintFlag != 0) {
        if (DelayTimer2.Elapsed(5000) != 0) {
            g.hintFlag = 0;
        } else {
            glPushMatrix();
            Move(100.0f, -18.0f);
            Scale(0.6f);
            Say("Hit the Center of the Hole");
            Move(-210.0f, -18.0f);
            Say("for Effective Hit!");
            glPopMatrix();
        }
    }
}
}  // namespace

// Picks the messages by priority. Zero activity means a win and hides everything else. Otherwise
// there are three layers: game state and low health, which a hit grade of 6 hides; bomb, hit and
// chance lines, which ten bites hide; and the activity figure. Each layer has its own matrix push,
// so its pen movements do not shift the next one.
void MessageBlock(WhackRoutineState& g, MessageStyle style) {
    const bool battle = style == MessageStyle::Battle;
    glPushMatrix();
    // The font is bound again because both displays draw their gauges, with other textures, just
    // before this.
    glBindTexture(GL_TEXTURE_2D, texFont);
    glTranslatef(-0.1f, -0.23f, -1.36f);
    Scale(0.003f);
    const uint32_t bites = MoleInfoEating.tulipsEaten;
    if (MoleActivity != 0) {
        if (g.hitGrade != 6) {
            glPushMatrix();
            // The first match wins, so the order matters. With no bites, chanceLevel 4 and the
            // bomb Ready, "New Game" is shown even if health is 0.
            if (bites == 9 && chanceLevel == 0) {
                Move(-16.0f, 35.0f);
                Say("All Tulips");
                Move(-100.0f, -18.0f);
                Scale(0.7f);
                Say("Almost Damaged");
            } else if (bites == 10) {
                GameOverLines();
            } else if (bites == 0 && chanceLevel == 4 &&
                       (BombInfo.state == BombState::Ready || BombInfo.state == BombState::LastFlight)) {
                Move(-16.0f, -18.0f);
                Say("New Game");
            } else if (PlayerInfo.health == 0.0f) {
                GameOverLines();
            }
            glPopMatrix();

            // Reasons to hold back the low-health lines: the shocked player has anti-static power
            // or more money than it costs, health is at least half, or a popup is showing.
            // BlinkTimer1 is kept armed meanwhile.
            const bool quiet = (playerState == PlayerState::Shocked &&
                                (PlayerInfo.antiStaticPrice < PlayerInfo.money || PlayerInfo.antiStatic > 0.0f)) ||
                               PlayerInfo.health >= 0.5f || SparkBurstInfo.popupMessage != 0;
            if (battle) {
                // The fights show no low-health lines.
            } else if (quiet) {
                Rearm(BlinkTimer1);
            } else if (BlinkTimer1.Blink(500) != 0) {
                glPushMatrix();
                Move(-150.0f, 35.0f);
                Scale(0.7f);
                Say("You are slow because of");
                // Moves after Scale are in scaled units. The line above has 23 characters, so -230
                // brings the pen back exactly to its start.
                Move(-230.0f, -18.0f);
                Say("low health level");
                Move(-160.0f, -18.0f);
                Say("You need Food");
                glPopMatrix();
            }
        }
        if (bites < 10) {
            glPushMatrix();
            const BombState bomb = BombInfo.state;
            if (bomb == BombState::Ready || bomb == BombState::LastFlight) {
                if (g.hitGrade == 6) {
                    glPushMatrix();
                    Move(-8.0f, -18.0f);
                    Say("Nice Hit!");
                    glPopMatrix();
                    // The grade itself keeps "Nice Hit!" on screen. Clearing it after a second
                    // also lets the first layer show again.
                    if (DelayTimer1.Elapsed(1000) != 0) g.hitGrade = 0;
                } else if (needAntiStatic == 0 && chanceLevel >= 1 && chanceLevel <= 3) {
                    static const char* const kChance[3] = {"Chance1", "Chance2", "Chance3"};
                    glPushMatrix();
                    Move(-10.0f, -18.0f);
                    Say(kChance[chanceLevel - 1]);
                    glPopMatrix();
                    // This is the timer that limits "Nice Hit!", so in the whack games it is
                    // already armed when a hit follows the chance text.
                    if (!battle) Rearm(DelayTimer1);
                }
                // A separate test and not an else, so this can appear together with "Nice Hit!".
                // It cannot meet the chance text, which needs needAntiStatic to be 0.
                if (needAntiStatic == 1 && PlayerInfo.health > 0.0f) {
                    glPushMatrix();
                    Move(-16.0f, -18.0f);
                    Scale(0.6f);
                    Say("You need to buy");
                    Move(-160.0f, -18.0f);
                    Say("Anti-static power");
                    glPopMatrix();
                }
            } else if (bomb == BombState::FirstFlight || bomb == BombState::SecondFlight) {
                Move(-10.0f, -18.0f);
                Scale(0.7f);
                Say("Mole Bomb!");
            } else if (bomb == BombState::Blast) {
                Move(-16.0f, -18.0f);
                Scale(0.6f);
                Say("Activity Reduced");
                Move(-110.0f, -18.0f);
                // Only the wording depends on the style; the activity is not changed here.
                Say(battle ? "To Half!" : "To 70%!");
            }
            glPopMatrix();

            if (!battle) HintLines(g);  // no hint in the fights
        }
        glPushMatrix();
        Move(-16.0f, -55.0f);
        Scale(0.7f);
        Say("Mole Activity:");
        Move(-70.0f, -18.0f);
        // Shows the text as last formatted, so the caller must format the activity before it calls
        // MessageBlock.
        Say(whackTexts.activity);
        glPopMatrix();
    } else {
        Move(-16.0f, -18.0f);
        Say("You Win!");
        Move(-85.0f, -18.0f);
        Scale(0.7f);
        Say("Mole Terminated");
    }
    glPopMatrix();
}

void FlyingDollars(WhackVariant v, WhackRoutineState& g) {
    const float xs[2] = {v == WhackVariant::Moving ? -0.1f : -0.2f, v == WhackVariant::Moving ? 0.1f : 0.0f};
    MedalInfo* medals[2] = {&MedalInfo1, &MedalInfo2};
    for (int m = 0; m < 2; ++m) {
        MedalInfo& medal = *medals[m];
        if (medal.flying == 0) continue;
        float& spin = g.dollarSpin[static_cast<size_t>(m)];
        spin += static_cast<float>(FrameSpanMs) * 0.25f;
        glPushMatrix();
        glTranslatef(xs[m], 0.1f, -0.5f);
        glRotatef(spin, 0.0f, 1.0f, 0.0f);
        CallList(listDollar);
        if (spin > 360.0f) {
            glPushMatrix();
            glTranslatef(0.0f, 0.05f, 0.0f);
            glRotatef(-spin, 0.0f, 1.0f, 0.0f);  // face the camera again
            glScalef(0.2f, 0.2f, 0.2f);
            DrawAdditiveGlowStar(texStarpartiY);
            glPopMatrix();
        }
        glPopMatrix();
        if (spin > 720.0f) {
            // Clearing the flying flag makes the next frame skip this medal, so it is paid once.
            // The spin returns to 0 so that the next medal starts its two turns from the
            // beginning.
            medal.Collect(PlayerInfo.money);
            medal.flying = 0;
            spin = 0.0f;
        }
    }
}

namespace {
// Clamps the fill to 0..1, so a value of 1.3 draws a full bar and -0.2 an empty one.
void Gauge(float x, float y, uint32_t texture, float w, float h, float fill) {
    glPushMatrix();
    glTranslatef(x, y, 0.0f);
    DrawGaugeBar(texture, w, h, fill < 0.0f ? 0.0f : (fill > 1.0f ? 1.0f : fill));
    glPopMatrix();
}
}  // namespace

void HudTell(const char* text) { Tell(text); }
void HudSayAt(float x, float y, float scale, const char* head, const char* tail) { SayAt(x, y, scale, head, tail); }

// The first two are plain pictures drawn full; the three bars below them follow the player's
// values.
void DrawWhackGauges() {
    Gauge(-0.23f, -0.205f, texIndicator1, 0.1f, 0.1f, 1.0f);
    Gauge(0.1f, -0.205f, texIndicator2, 0.1f, 0.1f, 1.0f);
    Gauge(-0.15f, -0.12f, texGreenind, 0.05f, 0.007f, PlayerInfo.health);
    Gauge(-0.15f, -0.135f, texGreenind, 0.05f, 0.007f, PlayerInfo.bombStock);
    Gauge(0.21f, -0.136f, texGreenind, 0.05f, 0.007f, PlayerInfo.antiStatic);
}

void SetHudTextObserver(HudTextObserver observer) { gObserver = observer; }

float DamageBarScale(unsigned bites) {
    static constexpr float kScale[11] = {0.0f, 0.5f, 0.7f, 1.0f, 1.22f, 1.5f, 1.75f, 2.0f, 2.27f, 2.7f, 3.0f};
    return bites <= 10 ? kScale[bites] : 3.0f;
}

// Draws the damage bar for the eaten tulips and the strength bar for the last hit. With no bites
// there is no damage bar, and every tulip is reset on each such frame.
void DrawGardenMeters(const WhackRoutineState& g) {
    const unsigned bites = MoleInfoEating.tulipsEaten;
    if (bites == 0) {
        for (TulipInfo& t : Tulips) t.Reset();
    } else if (bites != 9 || g.wobbleUp[0] == 1) {
        glPushMatrix();
        glTranslatef(-1.4f, 0.5f, -2.1f);
        glScalef(DamageBarScale(bites), 1.0f, 1.0f);
        CallList(listLongRLight);
        glPopMatrix();
    }
    float s = 0.0f;
    float fill = 0.0f;
    // Grades 3 to 6 have a bar, which grows in length and fill together; grade 4 gives 2.0 and
    // 0.65. Other grades return here, before any state is pushed, so the matrix and attribute
    // stacks stay balanced.
    switch (g.hitGrade) {
    case 3:
        s = 1.5f;
        fill = 0.52f;
        break;
    case 4:
        s = 2.0f;
        fill = 0.65f;
        break;
    case 5:
        s = 2.27f;
        fill = 0.78f;
        break;
    case 6:
        s = 3.0f;
        fill = 1.0f;
        break;
    default:
        return;
    }
    // Saves the enable flags so that switching texturing on does not outlast the bar.
    glPushAttrib(GL_ENABLE_BIT);
    glEnable(GL_TEXTURE_2D);
    glPushMatrix();
    glTranslatef(-1.4f, 0.13f, -1.57f);
    glScalef(s, 1.0f, 1.0f);
    DrawGaugeBar(texGreenbright, 0.75f, 0.12f, fill);
    glPopMatrix();
    glPopAttrib();
}

void DrawWhackHud(WhackVariant v, WhackRoutineState& g) {
    // The numbers the texts show this frame.
    FormatNumber5(whackTexts.money, PlayerInfo.money);
    FormatNumber5(whackTexts.tally, TallyInfo.total);
    FormatNumber3(whackTexts.activity, MoleActivity);
    // At level 1 with chanceLevel 4 the level text is written anew, so it cannot still show the
    // level of an earlier run.
    if (GameInfo.level == 1 && chanceLevel == 4) FormatNumber3(levelText, 1);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    // Runs after the money text was formatted, so a medal paid in this frame shows in the amount
    // from the next frame on.
    FlyingDollars(v, g);
    // The flat texts at the top: frame rate and level.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor3f(0.5f, 1.0f, 1.0f);
    const OverlaySpace space = CurrentOverlaySpace();
    const int top = space.height - 30;
    if (fpsShown != 0) {
        Tell(whackTexts.frameRate);
        PrintText(20, top, whackTexts.frameRate, 0, space.width, space.height);
    }
    Tell("Level");
    PrintText(100, top, "Level", 1, space.width, space.height);
    Tell(levelText);
    PrintText(160, top, levelText, 1, space.width, space.height);
    glColor3f(1.0f, 1.0f, 1.0f);
    // The 3D texts in front of the camera.
    glLoadIdentity();
    // With this blend black texels leave the scene as it is, so only the glyphs show. The depth
    // test is off so that nearer scenery cannot cover them.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
    glDisable(GL_DEPTH_TEST);
    glBindTexture(GL_TEXTURE_2D, texFont);
    SayAt(-0.23f, -0.1f, 0.001f, "$", whackTexts.money);
    if (playerState == PlayerState::Tally) SayAt(-0.08f, 0.0f, 0.001f, "You earned $", whackTexts.tally);
    const GameMode mode = GameInfo.gameMode;
    const int type = static_cast<int>(mode);  // the points and scores are kept by game type number
    if (bgotgameovertime != 0) {
        // The type number is used as an index only for whack games; other modes get an empty text.
        // A score equal to the record does not count as the highest.
        const char* points = IsWhackGame(mode) ? whackTexts.gamePoints[static_cast<size_t>(type)].data() : "";
        SayAt(-0.06f, 0.07f, 0.0007f, "Your Points ", points);
        if (IsWhackGame(mode) && GameInfo.highScores[type] < GameInfo.gamePoints)
            SayAt(-0.06f, 0.05f, 0.0007f, "You Got Highest Score! ");
        SayAt(-0.06f, 0.03f, 0.0007f, "Your points = level x 100 + your money");
    }
    if (SparkBurstInfo.popupMessage == 4) {
        char value[4];
        FormatNumber3(value, PlayerInfo.treasureValue);
        SayAt(-0.2f, -0.05f, 0.0009f, "You got treasure: $", value);
    }
    if (SparkBurstInfo.popupMessage == 2) SayAt(-0.2f, -0.02f, 0.0009f, "Your health is reduced to half");
    // Only the turntable hides shop descriptions during the medal handover; the other variants can
    // show both, at different heights.
    const bool descriptionsHidden = v == WhackVariant::Turntable && HelperInfo.state == HelperState::MedalHandOver;
    if (ShopInView != 0 && std::fabs(playerHeading) > 45.0f && !descriptionsHidden) {
        if (const char* d = ShopDescription(ShopInfo.pressedButton)) SayAt(-0.08f, 0.17f, 0.0007f, d);
    }
    if (HelperInfo.state == HelperState::MedalHandOver) {
        char bonus[4];
        FormatNumber3(bonus, LevelInfo.TimeBonus(GameInfo.tenSeconds));
        SayAt(-0.08f, 0.0f, 0.001f, "Excellent!  Medal Value $", bonus);
    }
    // Drops the pressed button once no shop is in view, so an old choice is not carried into the
    // next visit.
    if (ShopInView == 0 && ShopInfo.pressedButton < 4) ShopInfo.pressedButton = 100;
    DrawWhackGauges();
    MessageBlock(g, MessageStyle::Whack);
    // Blending and the depth test are put back before the column lamps, which belong to the scene
    // and not to the flat texts.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    if (v == WhackVariant::Moving) DrawSideColumnLamps();
}
