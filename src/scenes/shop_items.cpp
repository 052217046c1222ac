/*
 * Draws the garden shop and the loose item pictures from display lists, and makes the shop's
 * purchases. DrawShop works out from the player's heading whether the shop is drawn and whether it
 * can be used, then draws seller, labels and buttons and runs the purchase step. ShopInView, the
 * purchase latch and ShopInfo are shared with the whack rules, which update the buttons and start
 * a press. The item pictures are drawn in the caller's current matrix, which they put back.
 */
#include "scenes/shop_items.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "assets/font.h"
#include "assets/model.h"
#include "assets/modeltable.h"
#include "assets/sound.h"
#include "assets/textures.h"
#include "core/geometry.h"
#include "core/state.h"
#include "game/items.h"
#include "platform/glstate.h"
#include "render/scene_helpers.h"

void CallList(uint32_t list) {
    if (list != 0) glCallList(list);
}

int ShopPurchaseStep() {
    int bought = 0;
    const int b = ShopInfo.pressedButton;
    // Buttons 0, 2 and 3 sell something. Button 1, and the 100 that DrawShop sets when the player
    // turns away, buy nothing and leave the latch as it is.
    if (ShopInfo.state == ShopState::Releasing && purchaseLatch == 1 && (b == 0 || b == 2 || b == 3)) {
        const int ok = b == 0 ? PlayerInfo.BuyBomb() : (b == 2 ? PlayerInfo.BuyAntiStatic() : PlayerInfo.BuyFood());
        if (ok == 1) {
            PlaySlot(10, false);
            bought = 1;
        }
        // Closed even when the purchase was refused, so one press makes one attempt however many
        // frames the release lasts. The idle state opens it again.
        purchaseLatch = 0;
    }
    if (ShopInfo.state == ShopState::Idle) purchaseLatch = 1;
    return bought;
}

const char* ShopDescription(int button) {
    switch (button) {
    case 0:
        return "30% of moles will die";
    case 1:
        return "Not available in this level";
    case 2:
        return "Health recovery from electric shock";
    case 3:
        return "Food to increase health";
    default:
        return nullptr;
    }
}

namespace {
void Label(float x, float scale, const char* first, float dx, const char* second) {
    glPushMatrix();
    glTranslatef(x, 0.0f, 0.6f);
    glScalef(scale, scale, scale);
    PrintText3D(first, 1);
    // The second text is shifted by 10 units for each character of the first, plus dx, and 18
    // down, all before scaling: "Mole Bomb" has 9 characters, so dx -60 gives 90 - 60 = 30.
    glTranslatef(10.0f * static_cast<float>(std::char_traits<char>::length(first)) + dx, -18.0f, 0.0f);
    PrintText3D(second, 1);
    glPopMatrix();
}

void DrawLabels() {
    // Without depth writes: each glyph's square would hide the left of the
    // next one, whose square starts inside it.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, texFont);
    glPushMatrix();
    glTranslatef(0.89f, 2.0f, 0.25f);
    // The half turn makes x run the other way, so the labels advance by positive steps while the
    // buttons in DrawButtons advance by negative ones.
    glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
    Label(0.0f, 0.003f, "Mole Bomb", -60.0f, "$20");
    glTranslatef(0.506f, 0.0f, 0.0f);
    Label(-0.03f, 0.0025f, "Not Available", -70.0f, "$");
    glTranslatef(0.55f, 0.0f, 0.0f);
    Label(-0.015f, 0.0025f, "Anti-static", -100.0f, " Power $20");
    glTranslatef(0.502f, 0.0f, 0.0f);
    Label(-0.015f, 0.0025f, "Food Supply", -70.0f, " $7");
    glPopMatrix();
    glPopAttrib();
}

void DrawButtons() {
    // Each step is relative to the button before, and the steps add up: button 3 ends at 0.755 -
    // 0.508 - 0.554 - 0.502 = -0.809.
    static constexpr float kStep[4] = {0.0f, -0.508f, -0.554f, -0.502f};
    glPushMatrix();
    glTranslatef(0.755f, 1.82f, -0.41f);
    for (int i = 0; i < 4; ++i) {
        glTranslatef(kStep[i], 0.0f, 0.0f);
        glPushMatrix();
        float m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        // Captured before the press depth is applied, so the matrix handed over is that of the
        // button at rest.
        ShopInfo.CaptureButtonPos(m, i);
        if (ShopInfo.pressedButton == i) {
            glTranslatef(0.0f, 0.0f, ShopInfo.pressDepth);
            CallList(listSellerButtonBr);
        } else {
            CallList(listSellerButton);
        }
        glPopMatrix();
    }
    glPopMatrix();
}

}  // namespace

bool DrawShop(WhackVariant v, float heading, const Vec3& playerPos, bool& pushingHand) {
    pushingHand = false;
    glPushMatrix();
    glTranslatef(0.0f, -0.6f, 2.6f);
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    const float a = std::fabs(heading);
    // Within 45 degrees of straight ahead, or with the seller outside the view, nothing is drawn
    // and no purchase step runs.
    if (!InView(mdlSeller, m, ViewTest::Garden) || a <= 45.0f) {
        ShopInView = 0;
        glPopMatrix();
        return false;
    }
    if (v == WhackVariant::Turntable) {
        // The turning garden leaves no room to step back: turning round is enough.
        if (a > 120.0f) {
            ShopInView = 1;
        } else {
            ShopInView = 0;
            ShopInfo.pressedButton = 100;
        }
        pushingHand = playerPos[2] < 0.0f;
    } else {
        // From above 45 up to 135 degrees (120 on the turntable) the shop is drawn but cannot be
        // used: heading 100 clears ShopInView and sets the button to 100.
        if (heading > 135.0f || heading < -135.0f) {
            ShopInView = 1;
        } else {
            ShopInView = 0;
            ShopInfo.pressedButton = 100;
        }
        if (playerPos[2] > -0.5f) ShopInView = 0;
        pushingHand = ShopInView != 0;
    }
    CallList(listSeller);
    if (MenuState.reflectionOn != 0) {
        // Mirroring in y reverses the winding of the faces, so the other side must be culled while
        // the reflection is drawn. A point at height y lands at 0.5 - y, a mirror at height 0.25
        // of the shop's frame.
        glCullFace(GL_FRONT);
        glPushMatrix();
        glTranslatef(0.0f, 0.5f, 0.0f);
        glScalef(1.0f, -1.0f, 1.0f);
        CallList(listSeller);
        glPopMatrix();
        glCullFace(GL_BACK);
    }
    DrawLabels();
    DrawButtons();
    ShopPurchaseStep();
    glPopMatrix();
    return true;
}

void DrawBombInFlight() {
    if (!BombInfo.InFlight()) return;
    glPushMatrix();
    glTranslatef(0.0f + BombInfo.pos[0], 1.0f + BombInfo.pos[1], 0.1f + BombInfo.pos[2]);
    CallList(listBomb);
    glPopMatrix();
}

void DrawGlowStar(uint32_t texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    CallList(listGlowQuad);
}

void DrawAdditiveGlowStar(uint32_t texture) {
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    DrawGlowStar(texture);
    glPopAttrib();
}

void DrawSparkBurst(float yaw) {
    if (SparkBurstInfo.state != SparkBurstState::Flying) return;
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDepthMask(GL_FALSE);
    for (const Vec3& p : SparkBurstInfo.positions) {
        glPushMatrix();
        glTranslatef(p[0], p[1], p[2]);
        // Turned against the view's yaw so that the flat star keeps facing the viewer.
        glRotatef(-yaw, 0.0f, 1.0f, 0.0f);
        DrawGlowStar(texStarpartiR);
        glPopMatrix();
    }
    // Set back by hand, because the depth mask belongs to GL_DEPTH_BUFFER_BIT, which is not among
    // the groups pushed above.
    glDepthMask(GL_TRUE);
    glPopAttrib();
}

void DrawCarriedItem(Carried carry) {
    if (carry == Carried::ShockCharge) {
        glPushMatrix();
        glTranslatef(0.0f, 0.12f, 0.0f);
        glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT);
        BeginSphereMap();
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texSpectex);
        CallList(listBombSp);
        EndSphereMap();
        glPopAttrib();
        glPopMatrix();
    } else if (carry == Carried::Treasure && mdlTreasure != nullptr) {
        glPushMatrix();
        glTranslatef(0.0f, 0.11f, 0.0f);
        glPushAttrib(GL_TEXTURE_BIT | GL_ENABLE_BIT);
        glEnable(GL_TEXTURE_2D);
        DrawModelGroupLists(mdlTreasure);
        glPopAttrib();
        glPopMatrix();
    }
}

void DrawDollarSign(float faceAngle) {
    glPushMatrix();
    glTranslatef(0.0f, 0.08f, 0.0f);
    glRotatef(faceAngle, 0.0f, 1.0f, 0.0f);
    glPushAttrib(GL_TEXTURE_BIT | GL_ENABLE_BIT);
    glEnable(GL_TEXTURE_2D);
    CallList(listDollar);
    glPopAttrib();
    glPopMatrix();
}
