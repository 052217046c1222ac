/*
 * Draws the intro, the options and the help menu, and turns key presses into changes of what they
 * show. RegisterMenuScreens puts the draw and key functions into the Screens table, and
 * MenuKeyDown hands a key to the handler of the current menuScreen. The handlers write MenuState,
 * which the next frame's drawing reads. The three menus share one menuCursor, so a move between
 * them sets it to 0. Reflection, helper, mouse, difficulty and rumble changes are saved by the key
 * handler, but a new resolution is stored by DrawOptionsScreen.
 */
#include "scenes/menu_screens.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "assets/font.h"
#include "assets/textures.h"
#include "core/gamedata.h"
#include "core/log.h"
#include "core/screens.h"
#include "core/state.h"
#include "core/ticks.h"
#include "game/hooks.h"
#include "game/progress.h"
#include "game/timers.h"
#include "platform/cardid.h"
#include "platform/window.h"
#include "scenes/bet_screen.h"
#include "scenes/help_pages.h"
#include "scenes/loading_screens.h"
#include "scenes/screen_common.h"
#include "scenes/sound_settings.h"

uint32_t moleSkinTexture = 0;
int moleKind = 0;
// DrawIntroScreen flips this between 0 and 1 when it starts a title slide, so the first slide it
// starts uses 0.
int sloganIndex = 1;

namespace {
// Rows from 0: start, game type, face, helper, options, help menu, quit. IntroKey tests these
// numbers directly, so a new row has to be matched there and in kIntroCursorY.
constexpr int kIntroRows = 7;
// The sound rows (volume, hum) and the pads' rumble come after Back, so the
// rows before keep their numbers and their label pictures.
constexpr int kOptionsRows = 9;
// Rows 0 to 4 are reflection, resolution, helper visibility, mouse sensitivity and difficulty;
// OptionsKey uses those numbers as they stand.
constexpr int kOptionsBackRow = 5;
constexpr int kVolumeRow = 6;
constexpr int kHumRow = 7;
constexpr int kRumbleRow = 8;
constexpr int kHelpMenuRows = 6;

constexpr float kIntroCursorY[kIntroRows] = {0.085f, 0.063f, 0.04f, 0.018f, -0.005f, -0.027f, -0.052f};
constexpr float kOptionsCursorY[kOptionsRows] = {0.098f, 0.065f, 0.032f, -0.001f, -0.034f, -0.067f, -0.100f, -0.133f, -0.166f};
constexpr float kHelpMenuCursorY[kHelpMenuRows] = {0.085f, 0.061f, 0.037f, 0.013f, -0.011f, -0.035f};

constexpr int kResolutions[3][2] = {{640, 480}, {800, 600}, {1024, 768}};
// After the three sizes: the desktop's own, whatever it is.
constexpr int kDesktopChoice = 3;
constexpr int kResolutionChoices = 4;

// The size a resolution choice stands for; 0 x 0 when it names none (the
// desktop's size before the window system is reached).
platform::ScreenSize ChoiceSize(int index) {
    if (index >= 0 && index < kDesktopChoice) return {kResolutions[index][0], kResolutions[index][1]};
    if (index == kDesktopChoice) return platform::DesktopSize();
    return {};
}

// The chosen size takes effect only at the next start, and a window may
// have been resized: below the choice, in smaller print, the size the game
// draws at now and the pace of play.
void SizeInUseLine() {
    char pace[24];
    const int32_t fps = PlayFramePace();
    if (fps == kPacedByDisplay)
        std::snprintf(pace, sizeof pace, "display refresh");
    else if (fps == 0)
        std::snprintf(pace, sizeof pace, "unpaced");
    else
        std::snprintf(pace, sizeof pace, "%d fps", static_cast<int>(fps));
    char text[80];
    std::snprintf(text, sizeof text, "In use: %dx%d %s, %s", static_cast<int>(windowWidth),
                  static_cast<int>(windowHeight), fullScreen ? "full screen" : "window", pace);
    // Drawn inside the options text frame, where the resolution is at -18 and the helper line at
    // -62, so the smaller print at -37 fits between them. The matrix is restored because the rows
    // printed afterwards use the same frame.
    glPushMatrix();
    glTranslatef(-16.0f, -37.0f, 0.0f);
    glScalef(0.75f, 0.75f, 0.75f);
    PrintText3D(text, 0);
    glPopMatrix();
}

// A step off either end comes back at the other: with 7 rows, -1 gives 6 and 7 gives 0. It takes
// no remainder, so it is meant for steps of one.
int Wrap(int value, int count) {
    if (value < 0) return count - 1;
    if (value >= count) return 0;
    return value;
}

void DrawCursorMark(float y) {
    glPushMatrix();
    glTranslatef(-0.17f, y, 0.0f);
    DrawGaugeBar(texGreenind, 0.06f, 0.007f, 0.09f);
    glPopMatrix();
}

void DrawLabelPicture(uint32_t texture, float x, float y) {
    glPushMatrix();
    glTranslatef(x, y, 0.0f);
    DrawGaugeBar(texture, 0.1f, 0.1f, 1.0f);
    glPopMatrix();
}

// Callers write the new value first, then call this. The high scores go into the same call, so
// clearing them in the help menu is saved this way too.
void SaveSettings() { SaveGameData(GameInfo.highScores); }

// The game type line with its high score, in the scaled text frame.
void DrawGameTypeLine() {
    char digits[6];
    static const char* const kLabels[4] = {"Vivi Zidar & Battle: High Score ", "Vivi Zidar (no battle): High Score ",
                                           "Human vs Mole (1Player): High Score ", "Human vs Mole (2Player)"};
    // The labels and the score table follow the game type numbers.
    const int type = MenuState.chosenGameType;
    const GameMode mode = static_cast<GameMode>(type);
    // These types use kLabels[type - 1] and highScores[type]; the range test keeps an unexpected
    // type from reading outside the labels.
    if (mode >= GameMode::WhackWithBattle && mode <= GameMode::VersusOnePlayer) {
        char line[64];
        const int score = GameInfo.highScores[type];
        // A score of 0 counts as none yet, and the label is printed with no number after it.
        if (score != 0) {
            FormatNumber5(digits, score);
            std::snprintf(line, sizeof line, "%s%s", kLabels[type - 1], digits);
        } else {
            std::snprintf(line, sizeof line, "%s", kLabels[type - 1]);
        }
        PrintAtPen(-16.0f, -18.0f, line);
    } else if (mode == GameMode::VersusTwoPlayers) {
        const char* label = kLabels[3];
        PrintAtPen(-16.0f, -18.0f, label);
        // The win counts stand one above the other right after the label.
        const float end = -16.0f + 10.0f * static_cast<float>(std::strlen(label));
        // With 10 units for each character, the 23-character label ends at -16 + 230 = 214, so the
        // win counts start at 219, one 9 units above the label's line and one 9 below.
        char line[32];
        // The two-player game keeps wins, not scores: entry 4 for the human and entry 5 for the
        // mole.
        const int human = GameInfo.highScores[4];
        const int mole = GameInfo.highScores[5];
        if (human != 0) {
            FormatNumber5(digits, human);
            std::snprintf(line, sizeof line, "human win: %s", digits);
        } else {
            std::snprintf(line, sizeof line, "human win: ");
        }
        PrintAtPen(end + 5.0f, -18.0f + 9.0f, line);
        if (mole != 0) {
            FormatNumber5(digits, mole);
            std::snprintf(line, sizeof line, "mole win:  %s", digits);
        } else {
            std::snprintf(line, sizeof line, "mole win:  ");
        }
        PrintAtPen(end + 5.0f, -18.0f - 9.0f, line);
    }
}

// Which helper the intro names; forces the choice when only one is installed.
const char* HelperLine() {
    // Called from the intro's drawing, so helperIsMan is forced even if no key is pressed. With
    // both helpers installed the choice made on row 3 stands; with neither, null tells the caller
    // to print no line.
    const bool woman = GameInfo.womanHelperInstalled != 0;
    const bool man = GameInfo.manHelperInstalled != 0;
    if (woman && !man) {
        MenuState.helperIsMan = 0;
        return "Woman Helper";
    }
    if (man && !woman) {
        MenuState.helperIsMan = 1;
        return "Man Helper";
    }
    if (man && woman) return MenuState.helperIsMan ? "Man Helper" : "Woman Helper";
    return nullptr;
}

void IntroKey(int key) {
    int& cursor = MenuState.menuCursor;
    switch (key) {
    case key::Up.vk:
        cursor = Wrap(cursor - 1, kIntroRows);
        break;
    case key::Down.vk:
        cursor = Wrap(cursor + 1, kIntroRows);
        break;
    case key::Return.vk:
        if (cursor == 0) {
            StartGameFromIntro();
        } else if (cursor == 4) {
            MenuState.menuScreen = MenuScreen::Options;
            cursor = 0;
        } else if (cursor == 5) {
            MenuState.menuScreen = MenuScreen::HelpMenu;
            cursor = 0;
        } else if (cursor == 6) {
            MenuState.quitRequested = 1;
        }
        break;
    case key::Left.vk:
    case key::Right.vk: {
        const int step = key == key::Right.vk ? 1 : -1;
        if (cursor == 1) {
            // Game types run from 1 to maxGameType, so the wrap skips 0: with a maximum of 4,
            // Right from 4 gives 1 and Left from 1 gives 4.
            int type = MenuState.chosenGameType + step;
            if (type > MenuState.maxGameType) type = 1;
            if (type < 1) type = MenuState.maxGameType;
            MenuState.chosenGameType = type;
        } else if (cursor == 2) {
            // The face changes only for whack games; for versus types the intro shows texMoleface
            // and chosenFace keeps its value. Unlike the game types, faces start at 0, so 0 is
            // part of the cycle.
            if (IsWhackGame(static_cast<GameMode>(MenuState.chosenGameType))) {
                int face = MenuState.chosenFace + step;
                if (face > MenuState.maxFace) face = 0;
                if (face < 0) face = MenuState.maxFace;
                MenuState.chosenFace = face;
            }
            if (MenuState.chosenFace != 0) FaceSkinForChoice(MenuState.chosenFace, &moleSkinTexture);
            // The low two bits of the choice: face 6 gives kind 2, face 8 gives kind 0.
            moleKind = MenuState.chosenFace & 3;
        } else if (cursor == 3) {
            // With only one helper installed there is nothing to switch, and HelperLine sets the
            // flag.
            if (GameInfo.womanHelperInstalled && GameInfo.manHelperInstalled)
                MenuState.helperIsMan = MenuState.helperIsMan ? 0 : 1;
        }
        break;
    }
    default:
        break;
    }
}

// Up and Down wrap over the six settings rows as they always did (Up on
// the first row goes to Back). The sound rows are drawn below Back and are
// reached the way they are drawn: Down from Back walks on to Volume, Hum and
// Pad Rumble, Down from the last wraps to the top, Up from them walks back to
// Back.
int NextOptionsRow(int cursor, bool down) {
    if (cursor >= kVolumeRow) return down ? (cursor == kOptionsRows - 1 ? 0 : cursor + 1) : cursor - 1;
    // This must come before the wrap, which would send Down from Back to row 0.
    if (down && cursor == kOptionsBackRow) return kVolumeRow;
    // The count here is 6, not 9, so Up from row 0 gives Back (5) and not the last sound or rumble
    // row.
    return Wrap(cursor + (down ? 1 : -1), kOptionsBackRow + 1);
}

// Works in two stages: Up, Down, Return and unknown keys return from the first switch, so only
// Left and Right reach the second, which changes the setting on the cursor's row. Back has no case
// there, so Left and Right leave it alone.
void OptionsKey(int key) {
    int& cursor = MenuState.menuCursor;
    switch (key) {
    case key::Up.vk:
    case key::Down.vk:
        cursor = NextOptionsRow(cursor, key == key::Down.vk);
        return;
    case key::Return.vk:
        if (cursor == kOptionsBackRow) {
            MenuState.menuScreen = MenuScreen::Intro;
            cursor = 0;
        }
        return;
    case key::Left.vk:
    case key::Right.vk:
        break;
    default:
        return;
    }
    const bool right = key == key::Right.vk;
    switch (cursor) {
    case 0:
        // A two-way switch, so Left and Right do the same. The menu screens read MenuState and the
        // save follows Settings, so both are written before SaveSettings.
        MenuState.reflectionOn = MenuState.reflectionOn ? 0 : 1;
        Settings.reflectionOn = MenuState.reflectionOn;
        Settings.reflectionMarker = 1;
        SaveSettings();
        break;
    case 1:
        // Written by the next options frame.
        MenuState.resolutionIndex = Wrap(MenuState.resolutionIndex + (right ? 1 : -1), kResolutionChoices);
        break;
    case 2:
        MenuState.helperInvisible = MenuState.helperInvisible ? 0 : 1;
        Settings.helperInvisible = MenuState.helperInvisible;
        Settings.helperMarker = 1;
        SaveSettings();
        break;
    case 3: {
        // A stored value that is not a number counts as the default.
        float s = EffectiveMouseSensitivity();
        // Steps of 0.05 are held within 0.3 and 2.0: from 1.98 Right gives 2.0, and from 0.32 Left
        // gives 0.3. The bar in DrawOptionsScreen relies on the same two limits.
        if (right) {
            s += 0.05f;
            if (s > 2.0f) s = 2.0f;
        } else {
            s -= 0.05f;
            if (s < 0.3f) s = 0.3f;
        }
        Settings.mouseSensitivity = s;
        SaveSettings();
        break;
    }
    case kVolumeRow: {
        SoundSettings sound = StoredSoundSettings();
        // The volume is clamped, not wrapped: a step past either end stays at 0 or kFullVolume.
        const int v = sound.volume + (right ? kVolumeStep : -kVolumeStep);
        sound.volume = v < 0 ? 0 : (v > kFullVolume ? kFullVolume : v);
        ChangeSoundSettings(sound);
        break;
    }
    case kHumRow: {
        SoundSettings sound = StoredSoundSettings();
        sound.humOn = !sound.humOn;
        ChangeSoundSettings(sound);
        break;
    }
    case kRumbleRow:
        StoreRumbleOn(!RumbleOn());
        SaveSettings();
        break;
    case 4: {
        int d = Settings.difficulty;
        // The three levels wrap: Right goes 0, 1, 2, 0 and Left goes 0, 2, 1, 0. A stored value
        // above 2 becomes 0 on Right and 2 on Left.
        if (right) {
            d = d + 1 > 2 ? 0 : d + 1;
        } else {
            d = d <= 0 || d > 2 ? 2 : d - 1;
        }
        Settings.difficulty = d;
        SaveSettings();
        break;
    }
    default:
        break;
    }
}

void HelpMenuKey(int key) {
    int& cursor = MenuState.menuCursor;
    switch (key) {
    case key::Up.vk:
        cursor = Wrap(cursor - 1, kHelpMenuRows);
        break;
    case key::Down.vk:
        cursor = Wrap(cursor + 1, kHelpMenuRows);
        break;
    case key::Return.vk:
        if (cursor >= 0 && cursor <= 3) {
            MenuState.menuScreen = HelpPage(cursor);
        } else if (cursor == 4) {
            // Clears the whole table, the two-player win counts included, and saves it at once
            // without asking again.
            for (int& score : GameInfo.highScores) score = 0;
            SaveSettings();
        } else if (cursor == 5) {
            MenuState.menuScreen = MenuScreen::Intro;
            cursor = 0;
        }
        break;
    default:
        break;
    }
}
}  // namespace

uint32_t FacePictureForChoice(int choice) {
    // Filled anew on each call, so it holds the texture names as they are now; a static table
    // would keep those of the first call.
    const uint32_t faces[37] = {texMoleface,     texMolemanA,     texMolemanAface, texFemfaceA,     texFemfaceAg,
                                texMolemanB,     texMolemanBface, texFemfaceB,     texFemfaceBface, texMolemanC,
                                texMolemanCface, texFemfaceC,     texFemfaceCface, texMolemanD,     texMolemanDface,
                                texFemfaceD,     texFemfaceDface, texMolemanE,     texMolemanEface, texFemfaceE,
                                texFemfaceEface, texMolemanF,     texMolemanFface, texFemfaceF,     texFemfaceFface,
                                texMolemanG,     texMolemanGface, texFemfaceG,     texFemfaceGface, texMolemanH,
                                texMolemanHface, texFemfaceH,     texFemfaceHface, texMolemanI,     texMolemanIface,
                                texFemfaceI,     texFemfaceIface};
    // The table has 37 entries, so 36 is the last valid choice.
    if (choice < 0 || choice > 36) return 0;
    return faces[choice];
}

AdviceLines CurrentHardwareAdvice() {
    AdviceLines advice;
    // The first matching case decides. The 3Dfx case also sets threeDfx, which the intro uses to
    // choose the height and size of the two lines.
    if (vendorId == Vendor3Dfx) {
        advice.threeDfx = true;
        advice.first = "3Dfx board detected. Please adjust gamma setting to 1.0";
        advice.second = "for Glide/OpenGL in 3Dfx display control, if not adjusted yet.";
        return advice;
    }
    // These are the three things the Intel advice asks for, index 0 being 640x480. Once all are
    // set, that advice goes away.
    const bool lightestSettings =
        MenuState.reflectionOn == 0 && MenuState.helperInvisible != 0 && MenuState.resolutionIndex == 0;
    const bool intelClass =
        rendererId == RendererStarfighter || rendererId == RendererIntel740 || rendererId == RendererIntel81X;
    if (intelClass && !lightestSettings) {
        advice.first = "For smooth game play with Intel740/810 video chip, please go to option,";
        advice.second = "and disable reflection, select 640x480 resolution, and invisible helper.";
        return advice;
    }
    // Intel chips end here, so they do not fall through to the general advice and its frame rate
    // test.
    if (intelClass) return advice;
    // For the remaining cards, an average of 50 or more is enough to show nothing. Below that, the
    // advice stays until reflection is off and the helper invisible, whatever the resolution.
    const bool noAdvice = vendorId == VendorNvidia || rendererId == RendererRadeon ||
                          (MenuState.reflectionOn == 0 && MenuState.helperInvisible != 0) || FpsAverage.value >= 50;
    if (noAdvice) return advice;
    advice.first = "For smoother game play, please go to option, and disable reflection,";
    advice.second = "select smaller resolution, or/and invisible helper.";
    return advice;
}

const char* SloganFor(float titleX, int index) {
    // On this side only index 0 has a slogan, while the right side has one for either index: -3.0
    // with index 1 gives null, 2.0 with index 1 gives the second text.
    if (titleX < -2.8f) return index == 0 ? "Whack a mole at the garden and in the battle in 3D!" : nullptr;
    if (titleX > 1.9f)
        return index == 0 ? "You can change mole face to solve your frustration!"
                          : "Enjoy Both Vivi Zidar Game and Fighting Game!";
    return nullptr;
}

int DrawIntroScreen() {
    FrameTimer(framesPerSecond, FrameSpanMs, 500);
    // A resting title starts to slide again once DelayTimer1 reports 10000 elapsed. The slogan
    // index flips together with that start, so it is not changed here in the middle of a slide.
    if (TitleSlideInfo.active == 0 && DelayTimer1.Elapsed(10000)) {
        TitleSlideInfo.active = 1;
        DelayTimer1.Reset();
        sloganIndex = sloganIndex ? 0 : 1;
    }
    TitleSlideInfo.Update(&FrameSpanMs);

    BeginFlatFrame();
    glPushMatrix();
    glTranslatef(TitleSlideInfo.x, 0.5f, -2.06f);
    DrawTextureStrip(texTitle, 0.7f, 0.25f, 0.75f, 1.0f);
    // This shift adds to the one above, so the second strip follows the first across the screen.
    glTranslatef(0.62f, 0.0f, 0.0f);
    DrawTextureStrip(texTitle, 0.7f, 0.25f, 0.191f, 0.441f);
    glPopMatrix();

    glBindTexture(GL_TEXTURE_2D, texFont);
    if (const char* slogan = SloganFor(TitleSlideInfo.x, sloganIndex))
        PrintScaled(-0.5f, 0.45f, -2.06f, 0.0025f, -16.0f, -18.0f, slogan, 1);

    // Everything below sits a little lower.
    glTranslatef(0.0f, -0.05f, 0.0f);

    const AdviceLines advice = CurrentHardwareAdvice();
    if (advice.first != nullptr) {
        const float y = advice.threeDfx ? -0.4f : -0.45f;
        const float scale = advice.threeDfx ? 0.0025f : 0.0023f;
        PrintScaled(-0.5f, y, -2.06f, scale, -16.0f, -18.0f, advice.first);
        PrintScaled(-0.5f, y, -2.06f, scale, -16.0f, -36.0f, advice.second);
    }

    PrintScaled(-0.13f, 0.12f, -0.5f, 0.00055f, 0.0f, 0.0f, "Use Up/Down keys to change item to execute/change");
    PrintScaled(-0.13f, 0.11f, -0.5f, 0.00055f, 0.0f, 0.0f, "Push Enter key to execute/use <- -> to change setting");

    glPushMatrix();
    glTranslatef(0.0f, -0.16f, 0.0f);
    glTranslatef(-0.16f, 0.3f, -2.06f);
    glScalef(0.003f, 0.003f, 0.003f);
    DrawGameTypeLine();
    if (const char* helper = HelperLine()) PrintAtPen(-16.0f, -80.0f, helper);
    glPopMatrix();

    glPushMatrix();
    glTranslatef(0.0f, -0.18f, 0.0f);
    glTranslatef(-0.16f, 0.14f, -2.06f);
    const bool versus = IsVersusGame(static_cast<GameMode>(MenuState.chosenGameType));
    const uint32_t face = versus ? texMoleface : FacePictureForChoice(MenuState.chosenFace);
    DrawGaugeBar(face, 0.15f, 0.15f, 1.0f);
    glPopMatrix();

    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    DrawLabelPicture(texStart1, -0.15f, 0.0f);
    DrawLabelPicture(texStart2, -0.15f, -0.0935f);
    const int row = MenuState.menuCursor;
    // The row is checked before it is used as an index; one outside the table simply draws no
    // mark.
    if (row >= 0 && row < kIntroRows) DrawCursorMark(kIntroCursorY[row]);
    EndFlatFrame();
    return 1;
}

int DrawOptionsScreen() {
    const int index = MenuState.resolutionIndex;
    // This is 0 x 0 when there is no size to store, and the test below then leaves the saved size
    // as it is.
    const platform::ScreenSize chosen = ChoiceSize(index);
    // Saves only on a difference, as this runs for each options frame: once Settings holds the
    // chosen size, later frames write nothing.
    if (chosen.width > 0 && chosen.height > 0 &&
        (Settings.windowWidth != chosen.width || Settings.windowHeight != chosen.height)) {
        Settings.windowWidth = chosen.width;
        Settings.windowHeight = chosen.height;
        SaveSettings();
        LogMessage("gamedata saved\n");
    }

    BeginFlatFrame();
    glBindTexture(GL_TEXTURE_2D, texFont);
    glPushMatrix();
    glTranslatef(-0.16f, 0.3f, -2.06f);
    glScalef(0.003f, 0.003f, 0.003f);
    // The text rows are about 45 units apart. The gaps near -107 and -197 belong to the mouse
    // sensitivity bar, drawn further down, and to Back.
    PrintAtPen(-16.0f, 28.0f, MenuState.reflectionOn ? "Reflection Enabled" : "Reflection Disabled");
    static const char* const kSizes[3] = {"640x480 (needs restart of game)", "800x600 (needs restart of game)",
                                          "1024x768 (needs restart of game)"};
    if (index >= 0 && index < kDesktopChoice) {
        PrintAtPen(-16.0f, -18.0f, kSizes[index]);
    } else if (index == kDesktopChoice) {
        char desktop[64];
        if (chosen.width > 0)
            std::snprintf(desktop, sizeof desktop, "Desktop %dx%d (needs restart of game)", chosen.width,
                          chosen.height);
        else
            std::snprintf(desktop, sizeof desktop, "Desktop (needs restart of game)");
        PrintAtPen(-16.0f, -18.0f, desktop);
    }
    SizeInUseLine();
    PrintAtPen(-16.0f, -62.0f, MenuState.helperInvisible ? "Helper Invisible: Speed Increase" : "Helper Always Seen");
    static const char* const kDifficulty[3] = {"Easy", "Medium", "Hard"};
    PrintAtPen(-16.0f, -152.0f, kDifficulty[EffectiveDifficulty()]);
    const SoundSettings sound = StoredSoundSettings();
    char volume[48];
    std::snprintf(volume, sizeof volume, "%d%%%s", sound.volume, sound.muted ? " (Muted: M)" : "");
    PrintAtPen(-16.0f, -242.0f, volume);
    PrintAtPen(-16.0f, -287.0f, sound.humOn ? "On" : "Off");
    PrintAtPen(-16.0f, -332.0f, RumbleOn() ? "On" : "Off");
    // The display has no row: Alt+Enter switches it anywhere, and is kept.
    PrintAtPen(-150.0f, -377.0f, "Alt+Enter: full screen or window");
    glPopMatrix();

    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    DrawLabelPicture(texOption, -0.15f, 0.02f);
    DrawLabelPicture(texOptionA, -0.15f, 0.02f - 0.099f);
    // The sound and rumble rows' labels, the next picture down.
    DrawLabelPicture(texOption2, -0.15f, 0.02f - 0.198f);
    const int row = MenuState.menuCursor;
    if (row >= 0 && row < kOptionsRows) DrawCursorMark(kOptionsCursorY[row]);

    glPushMatrix();
    glTranslatef(-0.04f, -0.003f, 0.0f);
    // Maps 0.3 to 2.0 onto 0 to 1, since 0.58823526 is 1 / 1.7: a sensitivity of 1.15 gives 0.85 *
    // 0.588 = 0.5. New limits in OptionsKey need a new factor here.
    DrawGaugeBar(texGreenind, 0.06f, 0.007f, (EffectiveMouseSensitivity() - 0.3f) * 0.58823526f);
    glPopMatrix();
    EndFlatFrame();
    return 1;
}

int DrawHelpMenu() {
    BeginFlatFrame();
    glBindTexture(GL_TEXTURE_2D, texFont);
    glPushMatrix();
    glTranslatef(-0.16f, 0.3f, -2.06f);
    glScalef(0.003f, 0.003f, 0.003f);
    // The lines are 34 units apart and must stay in the order HelpMenuKey numbers them: 0 to 3
    // open the pages, 4 clears the scores, 5 goes back.
    PrintAtPen(-135.0f, 13.0f, "Key & Mouse Control for Human Player");
    PrintAtPen(-135.0f, -21.0f, "Key & Mouse Control for Mole Player (2 player mode)");
    PrintAtPen(-135.0f, -55.0f, "How to get smooth game play");
    PrintAtPen(-135.0f, -89.0f, "Game Play Tip");
    PrintAtPen(-135.0f, -123.0f, "Clear High Score (Push Enter Key)");
    PrintAtPen(-135.0f, -157.0f, "Back");
    glPopMatrix();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    const int row = MenuState.menuCursor;
    if (row >= 0 && row < kHelpMenuRows) DrawCursorMark(kHelpMenuCursorY[row]);
    EndFlatFrame();
    return 1;
}

void MenuKeyDown(int virtualKey) {
    if (GameInfo.gameMode != GameMode::Menus) return;
    // The screen is read once per key, so a key that changes menuScreen is not handled a second
    // time by the new screen.
    switch (MenuState.menuScreen) {
    case MenuScreen::Intro:
        IntroKey(virtualKey);
        break;
    case MenuScreen::Options:
        OptionsKey(virtualKey);
        break;
    case MenuScreen::HelpMenu:
        HelpMenuKey(virtualKey);
        break;
    default:
        if (IsHelpPage(MenuState.menuScreen)) HelpPageKeyDown(virtualKey);
        break;
    }
}

void RegisterMenuScreens() {
    Screens.introScreen = DrawIntroScreen;
    Screens.optionsScreen = DrawOptionsScreen;
    Screens.helpMenu = DrawHelpMenu;
    Screens.helpPages[0] = DrawHelpPage1;
    Screens.helpPages[1] = DrawHelpPage2;
    Screens.helpPages[2] = DrawHelpPage3;
    Screens.helpPages[3] = DrawHelpPage4;
    Screens.betScreen = DrawBetScreen;
    Screens.backToIntroScreen = DrawBackToIntroScreen;
    Screens.nextLevelScreen = DrawNextLevelScreen;
    Screens.backToIntroStep = BackToIntroStep;
    Screens.nextLevelStep = NextLevelStep;
    Screens.menuKeyDown = MenuKeyDown;
    Screens.betKeyDown = BetKeyDown;
    // Both hooks reach their globals when they are called, not when they are registered, so
    // moleKind follows a later change of face.
    Hooks.setBetCursor = [](int row) { betCursor = row; };
    Hooks.moleKind = [] { return moleKind; };
}
