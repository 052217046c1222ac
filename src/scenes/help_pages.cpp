/*
 * Shows four pages of fixed text and handles the keys that leave them. Each page keeps its text in
 * a constant table and draws it between BeginPage, which sets up the flat frame, font and
 * distance, and EndPage, which closes the frame. The pages hold no state of their own: MenuState
 * decides which one is shown, and the key handler changes only that screen and the menu cursor.
 */
#include "scenes/help_pages.h"

#include <GL/gl.h>

#include "assets/font.h"
#include "core/state.h"
#include "game/progress.h"
#include "game/timers.h"
#include "scenes/menu_screens.h"
#include "scenes/screen_common.h"

namespace {
// A free-standing line with its own x, for pages whose text is indented by hand.
struct Line {
    float x;
    float y;
    const char* text;
};

// A control and its key on one row. It has no x because PrintPairs puts both parts in fixed
// columns.
struct Pair {
    float y;
    const char* label;
    const char* value;
};

constexpr float kScale = 0.0025f;
constexpr const char* kGoBack = "Hit Enter Key to Go Back";

// The whole page is moved to its viewing distance here, which is why Print passes a z of 0.
// Printing outside BeginPage and EndPage would miss this shift.
void BeginPage() {
    BeginFlatFrame();
    glBindTexture(GL_TEXTURE_2D, texFont);
    glTranslatef(0.0f, 0.0f, -2.06f);
}

// The colour goes back to white so that a tint left by the text does not carry over into what is
// drawn next.
void EndPage() {
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    EndFlatFrame();
}

void Print(float x, float y, const char* text) { PrintScaled(x, y, 0.0f, kScale, 0.0f, 0.0f, text); }

// The row count is taken from the array type, so a table can grow or shrink without a count to
// keep in step.
template <size_t N>
void PrintLines(const Line (&lines)[N]) {
    for (const Line& line : lines) Print(line.x, line.y, line.text);
}

// Labels start at -1.0 and values at -0.5, so a label has half a unit of width before it runs into
// its value.
template <size_t N>
void PrintPairs(const Pair (&pairs)[N]) {
    for (const Pair& pair : pairs) {
        Print(-1.0f, pair.y, pair.label);
        Print(-0.5f, pair.y, pair.value);
    }
}
}  // namespace

// Rows are 0.05 apart, from 0.5 down to -0.15, and the loose lines follow from -0.2. The blinking
// "<- New Control" mark is placed by hand at -0.05, the height of the "Guard Head" row; if that
// row moves, the mark must move with it.
int DrawHelpPage1() {
    static constexpr Pair kPairs[] = {
        {0.5f, "Move Left", "<- key"},
        {0.45f, "Move Right", "-> key"},
        {0.4f, "Move Forward", "up arrow key"},
        {0.35f, "Move Back", "down arrow key"},
        {0.3f, "Rotate Left", "Move Mouse to Left"},
        {0.25f, "Rotate Right", "Move Mouse to Right"},
        {0.2f, "Stretch Arm", "Move Mouse Forward"},
        {0.15f, "Shrink Arm", "Move Mouse Backward"},
        {0.1f, "Hit", "Mouse Left Button"},
        {0.05f, "Throw a Bomb", "Space Key         (Vivi Zidar Scene Only)"},
        {0.0f, "Buy an Item", "Mouse Left Button"},
        {-0.05f, "Guard Head", "Mouse Right Button (Mole Battle Scene Only)"},
        {-0.1f, "Back to Intro Scene", "X key"},
        {-0.15f, "Toggle FPS", "F1 key"},
    };
    BeginPage();
    Print(-1.0f, 0.6f, "Key & Mouse Control for Human Player");
    PrintPairs(kPairs);
    Print(-1.0f, -0.2f, "(Frame Per Second)");
    Print(-1.0f, -0.27f, "Game Pad: left stick or d-pad walk and turn, right stick aims, right trigger hits,");
    Print(-1.0f, -0.32f, "left trigger guards, A bomb, B back to intro, Start pause (menus: A Enter, B Escape)");
    Print(-1.0f, -0.4f, kGoBack);
    // Shown over the bet screen the page points at the guard control.
    if (LevelInfo.battlePhase == BattlePhase::Betting && BlinkTimer1.Blink(1000)) Print(0.6f, -0.05f, "<- New Control");
    EndPage();
    return 1;
}

int DrawHelpPage2() {
    static constexpr Pair kPairs[] = {
        {0.5f, "Move Left", "A key"},  {0.45f, "Move Right", "D key"}, {0.4f, "Move Forward", "S key"},
        {0.35f, "Move Back", "W key"}, {0.3f, "Hit", "H key"},         {0.25f, "Guard", "G key"},
    };
    BeginPage();
    Print(-1.0f, 0.6f, "Key & Mouse Control for Mole Player (2 Player Game Only)");
    PrintPairs(kPairs);
    Print(-1.0f, 0.1f, "Second Game Pad: left stick or d-pad move, A or right trigger hit,");
    Print(-1.0f, 0.05f, "B or left trigger guard");
    Print(-1.0f, -0.4f, kGoBack);
    EndPage();
    return 1;
}

// There is no line wrapping: a long sentence is split over several entries, each with its own
// height, so a longer text needs a new entry and lower heights for those after it.
int DrawHelpPage3() {
    static constexpr Line kLines[] = {
        {-1.0f, 0.6f, "How To Get Smooth Game Play"},
        {-1.0f, 0.5f, "To get smooth game play, at least 30 frame per second (fps) is necessary."},
        {-1.0f, 0.45f, "With hardware T&L video board, the game play will be very smooth."},
        {-1.0f, 0.4f, "F1 key toggles fps indicator at the left corner of the screen."},
        {-1.0f, 0.3f, "Restart of the system is strongly recommended: it often retrieves resources."},
        {-1.0f, 0.2f, "Some old 3D video card may not have enough power for 30 frame per second"},
        {-1.0f, 0.15f, "in default setting of Tunnelthump 3D. To get smooth game play"},
        {-1.0f, 0.1f, "with an old 3D video card, please disable reflection, select"},
        {-1.0f, 0.05f, "small resolution, or/and make an helper human invisible."},
        {-1.0f, 0.0f, "You can choose these setting after you push"},
        {-1.0f, -0.05f, "Enter key with Option selected (Intro Scene), "},
        {-1.0f, -0.4f, kGoBack},
    };
    BeginPage();
    PrintLines(kLines);
    EndPage();
    return 1;
}

// Headings start at -1.0 and the advice under them at -0.9.
int DrawHelpPage4() {
    static constexpr Line kLines[] = {
        {-1.0f, 0.6f, "Game Play Tip"},
        {-1.0f, 0.5f, "Where To Hit: "},
        {-0.9f, 0.45f, "During Vivi Zidar, please try to set cross sign at the center of the hole."},
        {-0.9f, 0.4f, "During Mole Battle, please try to hit top of the mole head."},
        {-1.0f, 0.3f, "How to hit while holes (mole base) are moving:"},
        {-0.9f, 0.25f, "Please use arrow keys to change your location suitable to whack."},
        {-0.9f, 0.2f, "You may try to locate yourself just in front of the mole base."},
        {-1.0f, -0.4f, kGoBack},
    };
    BeginPage();
    PrintLines(kLines);
    EndPage();
    return 1;
}

// Up changes the cursor while the page stays open, so the move shows only after Enter has returned
// to the help menu. From 0 it goes to 4, from 4 to 3.
void HelpPageKeyDown(int virtualKey) {
    if (GameInfo.gameMode != GameMode::Menus) return;
    if (!IsHelpPage(MenuState.menuScreen)) return;
    if (virtualKey == key::Return.vk) {
        MenuState.menuScreen = MenuScreen::HelpMenu;
    } else if (virtualKey == key::Up.vk) {
        // The page's Up wraps to the clear-scores row, not to "Back".
        MenuState.menuCursor = MenuState.menuCursor <= 0 ? 4 : MenuState.menuCursor - 1;
    }
}
