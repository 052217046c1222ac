// Keys of the intro, options and help menu screens and the help pages, as
// the window procedure delivers them, and the settings they write at once.
#include "menu_fixture.h"

#include <SDL.h>

#include <cmath>

#include "assets/sound.h"
#include "assets/textures.h"
#include "game/progress.h"
#include "scenes/menu_screens.h"

namespace {

// Sends key presses through RunKeyDownActions to the registered screens and checks what they
// change in MenuState, Settings and GameInfo. Tests choose a screen and a cursor row directly,
// press keys, then compare the globals and, for settings, the bytes of the game data file read
// back from the scratch folder. Most option rows write the file on the key press itself; the
// resolution waits for the next drawn options frame. The file offsets used here are fixed
// positions in a 312-byte file.
class MenuKeys : public MenuFixture {};

// The options screen's cursor, with its sound rows below Back:
// tests/games/menu_paths_test.cpp.
TEST_F(MenuKeys, CursorWrapsOnTheIntroAndTheHelpMenu) {
    // The row counts are those the cursor can reach: from the top, rows - 1 presses of Down land
    // on the bottom row and one more returns to 0.
    struct Case {
        MenuScreen screen;
        int rows;
    };
    for (const Case c : {Case{MenuScreen::Intro, 7}, Case{MenuScreen::HelpMenu, 6}}) {
        SCOPED_TRACE(static_cast<int>(c.screen));
        MenuState.menuScreen = c.screen;
        MenuState.menuCursor = 0;
        Press(key::Up.vk);
        EXPECT_EQ(MenuState.menuCursor, c.rows - 1);
        Press(key::Down.vk);
        EXPECT_EQ(MenuState.menuCursor, 0);
        Press(key::Down.vk, c.rows - 1);
        EXPECT_EQ(MenuState.menuCursor, c.rows - 1);
        Press(key::Down.vk);
        EXPECT_EQ(MenuState.menuCursor, 0);
        EXPECT_EQ(MenuState.menuScreen, c.screen);
    }
}

TEST_F(MenuKeys, EnterMovesBetweenIntroOptionsAndHelpMenu) {
    // Intro row 4 -> options, its Back row -> intro, intro row 5 -> help menu,
    // its Back row -> intro; the cursor starts at the top each time.
    MenuState.menuCursor = 4;
    Press(key::Return.vk);
    EXPECT_EQ(MenuState.menuScreen, MenuScreen::Options);
    EXPECT_EQ(MenuState.menuCursor, 0);
    Press(key::Return.vk);  // row 0 of the options: nothing
    EXPECT_EQ(MenuState.menuScreen, MenuScreen::Options);
    // Row 5 is Back on the options and on the help menu, while on the intro row 5 opens the help
    // menu.
    MenuState.menuCursor = 5;
    Press(key::Return.vk);
    EXPECT_EQ(MenuState.menuScreen, MenuScreen::Intro);
    EXPECT_EQ(MenuState.menuCursor, 0);
    MenuState.menuCursor = 5;
    Press(key::Return.vk);
    EXPECT_EQ(MenuState.menuScreen, MenuScreen::HelpMenu);
    EXPECT_EQ(MenuState.menuCursor, 0);
    MenuState.menuCursor = 5;
    Press(key::Return.vk);
    EXPECT_EQ(MenuState.menuScreen, MenuScreen::Intro);
    EXPECT_EQ(MenuState.menuCursor, 0);
    EXPECT_EQ(MenuState.quitRequested, 0);
}

TEST_F(MenuKeys, IntroEnterOnValueRowsDoesNothingAndOnExitQuits) {
    // These are the game type, face and helper rows, which answer to Left and Right only.
    for (int row : {1, 2, 3}) {
        MenuState.menuCursor = row;
        Press(key::Return.vk);
        EXPECT_EQ(MenuState.menuScreen, MenuScreen::Intro);
        EXPECT_EQ(MenuState.menuCursor, row);
        EXPECT_EQ(GameInfo.gameMode, GameMode::Menus);
    }
    EXPECT_EQ(MenuState.quitRequested, 0);
    MenuState.menuCursor = 6;
    Press(key::Return.vk);
    // Exit only raises a flag here; the test goes on running after it.
    EXPECT_EQ(MenuState.quitRequested, 1);
}

TEST_F(MenuKeys, IntroEnterOnStartBeginsTheChosenGame) {
    for (int type : {2, 3}) {
        SCOPED_TRACE(type);
        // Both resets are needed on each pass, because the first pass ends inside a running game,
        // where the menu keys no longer act. The fresh MenuState also puts the cursor on row 0,
        // the start row.
        ResetGameObjects();
        MenuState = MenuStateRecord{};
        MenuState.chosenGameType = type;
        Press(key::Return.vk);
        // The game mode has the same number as the game type, so type 3 must give mode 3.
        EXPECT_EQ(GameInfo.gameMode, static_cast<GameMode>(type));
        // Once a game runs the menu keys no longer act.
        Press(key::Down.vk);
        EXPECT_EQ(MenuState.menuCursor, 0);
    }
}

TEST_F(MenuKeys, GameTypeWrapsBothWays) {
    MenuState.menuCursor = 1;
    // The choice starts at 1 of 4 types, so Left wraps to 4 and Right comes back to 1.
    Press(key::Left.vk);
    EXPECT_EQ(MenuState.chosenGameType, 4);
    Press(key::Right.vk);
    EXPECT_EQ(MenuState.chosenGameType, 1);
    Press(key::Right.vk, 2);
    EXPECT_EQ(MenuState.chosenGameType, 3);
}

TEST_F(MenuKeys, FaceChoiceSetsSkinAndKind) {
    ResetTextureIds();
    // These ids are plain numbers to compare, not textures made by GL, so nothing may be drawn
    // with them; the reset at the end of the test removes them.
    texMolemanA = 101;
    texFemfaceI = 135;
    texMolemanB = 105;
    // The skin and the kind start at values that no face used here gives, so each check shows that
    // the key press wrote them.
    moleSkinTexture = 7;
    moleKind = -1;
    MenuState.menuCursor = 2;

    Press(key::Left.vk);  // 0 -> 36
    EXPECT_EQ(MenuState.chosenFace, 36);
    EXPECT_EQ(moleSkinTexture, 135u);
    EXPECT_EQ(moleKind, 0);
    Press(key::Right.vk);  // 36 -> 0: the skin of the last face stays
    EXPECT_EQ(MenuState.chosenFace, 0);
    EXPECT_EQ(moleSkinTexture, 135u);
    Press(key::Right.vk);
    EXPECT_EQ(MenuState.chosenFace, 1);
    EXPECT_EQ(moleSkinTexture, 101u);
    EXPECT_EQ(moleKind, 1);
    // Four steps lead from face 1 to face 5, whose skin is texMolemanB; both faces are of kind 1.
    Press(key::Right.vk, 4);
    EXPECT_EQ(MenuState.chosenFace, 5);
    EXPECT_EQ(moleSkinTexture, 105u);
    EXPECT_EQ(moleKind, 1);
    // The registered hook hands the kind to the game objects.
    EXPECT_EQ(HookMoleKind(), 1);
    ResetTextureIds();
}

// Versus games do not let the face be changed, but the key still works out the kind again from the
// face in force: face 7 gives kind 3. Setting moleKind back to 0 after each pass makes type 4
// prove this on its own.
TEST_F(MenuKeys, VersusTypesFreezeTheFaceButRecomputeTheKind) {
    MenuState.chosenFace = 7;
    moleKind = 0;
    for (int type : {3, 4}) {
        MenuState.chosenGameType = type;
        MenuState.menuCursor = 2;
        Press(key::Right.vk);
        EXPECT_EQ(MenuState.chosenFace, 7);
        EXPECT_EQ(moleKind, 3);
        moleKind = 0;
    }
}

TEST_F(MenuKeys, HelperRowFlipsOnlyWithBothHelpers) {
    struct Case {
        int woman, man;
        bool flips;
    };
    // With only the man installed the key still leaves helperIsMan at 0. Putting in the only
    // installed helper is done when the intro is drawn, not here.
    for (const Case c : {Case{1, 1, true}, Case{1, 0, false}, Case{0, 1, false}, Case{0, 0, false}}) {
        GameInfo.womanHelperInstalled = c.woman;
        GameInfo.manHelperInstalled = c.man;
        MenuState.helperIsMan = 0;
        MenuState.menuCursor = 3;
        Press(key::Right.vk);
        EXPECT_EQ(MenuState.helperIsMan, c.flips ? 1 : 0) << c.woman << c.man;
        Press(key::Left.vk);
        EXPECT_EQ(MenuState.helperIsMan, 0);
    }
}

TEST_F(MenuKeys, ReflectionTwiceKeepsTheValueAndSetsTheMarker) {
    MenuState.menuScreen = MenuScreen::Options;
    MenuState.reflectionOn = 1;
    // Row 0 is the reflection row, and Left and Right both simply flip it. The value is stored at
    // offset 32 and its marker at 36; the marker is 1 even when the value is 0.
    Press(key::Right.vk);
    EXPECT_EQ(MenuState.reflectionOn, 0);
    std::vector<uint8_t> file = DataFile();
    ASSERT_EQ(file.size(), 312u);
    EXPECT_EQ(IntAt(file, 32), 0);
    EXPECT_EQ(IntAt(file, 36), 1);
    Press(key::Left.vk);
    file = DataFile();
    EXPECT_EQ(MenuState.reflectionOn, 1);
    EXPECT_EQ(IntAt(file, 32), 1);
    EXPECT_EQ(IntAt(file, 36), 1);
}

TEST_F(MenuKeys, HelperVisibilityIsWrittenWithItsMarker) {
    MenuState.menuScreen = MenuScreen::Options;
    // Row 2 flips the helper's visibility, stored at offset 40 with its marker at 44.
    MenuState.menuCursor = 2;
    MenuState.helperInvisible = 1;
    Press(key::Left.vk);
    const std::vector<uint8_t> file = DataFile();
    EXPECT_EQ(MenuState.helperInvisible, 0);
    EXPECT_EQ(IntAt(file, 40), 0);
    EXPECT_EQ(IntAt(file, 44), 1);
}

TEST_F(MenuKeys, SensitivityStepsAndClamps) {
    struct Case {
        float start;
        int key;
        float expected;
    };
    MenuState.menuScreen = MenuScreen::Options;
    // One press moves the value by 0.05 and keeps it within 0.3 to 2.0: 1.98 would become 2.03 and
    // is cut to 2.0, 0.32 would become 0.27 and is raised to 0.3. A value that is not a number
    // counts as 1.0 before the step, so Right gives 1.05.
    for (const Case c :
         {Case{1.0f, key::Right.vk, 1.05f}, Case{1.98f, key::Right.vk, 2.0f}, Case{2.0f, key::Right.vk, 2.0f},
          Case{0.32f, key::Left.vk, 0.3f}, Case{0.3f, key::Left.vk, 0.3f}, Case{1.0f, key::Left.vk, 0.95f},
          Case{std::nanf(""), key::Right.vk, 1.05f}}) {
        SCOPED_TRACE(c.start);
        Settings.mouseSensitivity = c.start;
        MenuState.menuCursor = 3;
        Press(c.key);
        EXPECT_NEAR(Settings.mouseSensitivity, c.expected, 1e-6f);
        EXPECT_NEAR(FloatAt(DataFile(), 300), c.expected, 1e-6f);
    }
}

TEST_F(MenuKeys, DifficultyWrapsAndIsWritten) {
    struct Case {
        int start;
        int key;
        int expected;
    };
    MenuState.menuScreen = MenuScreen::Options;
    MenuState.menuCursor = 4;
    // There are three levels, 0 to 2, wrapping at both ends. A start value outside them, such as
    // 7, also ends at 0 after Right.
    for (const Case c : {Case{2, key::Right.vk, 0}, Case{0, key::Right.vk, 1}, Case{0, key::Left.vk, 2},
                         Case{2, key::Left.vk, 1}, Case{7, key::Right.vk, 0}}) {
        Settings.difficulty = c.start;
        Press(c.key);
        EXPECT_EQ(Settings.difficulty, c.expected) << c.start;
        EXPECT_EQ(IntAt(DataFile(), 308), c.expected) << c.start;
    }
}

TEST_F(MenuKeys, SoundRowsAndMuteAreWrittenBehindTheirMarkerAndPutInForce) {
    struct Step {
        int row;  // -1: the M key
        int key;
        int volume;
        bool hum;
        bool muted;
    };
    MenuState.menuScreen = MenuScreen::Options;
    // The steps build on one another, so their order matters: each line holds the whole expected
    // state after its key. Volume moves by 10 and stops at 100, either arrow flips the hum, and
    // volume and hum can still be changed while muted.
    const Step steps[] = {
        {6, key::Left.vk, 90, true, false},   {6, key::Right.vk, 100, true, false},
        {6, key::Right.vk, 100, true, false}, {7, key::Right.vk, 100, false, false},
        {-1, 'M', 100, false, true},          {7, key::Left.vk, 100, true, true},
        {6, key::Left.vk, 90, true, true},    {-1, 'M', 90, true, false},
    };
    for (const Step& s : steps) {
        // The M key is pressed with the cursor left where the step before put it, since mute does
        // not belong to a row.
        if (s.row >= 0) MenuState.menuCursor = s.row;
        Press(s.key);
        const std::vector<uint8_t> file = DataFile();
        ASSERT_EQ(file.size(), 312u);
        EXPECT_EQ(IntAt(file, 280), kSoundSettingsMarker);
        EXPECT_EQ(IntAt(file, 284), s.volume);
        EXPECT_EQ(IntAt(file, 288), s.hum ? 1 : 0);
        EXPECT_EQ(IntAt(file, 292), s.muted ? 1 : 0);
        EXPECT_EQ(IntAt(file, 308), 1) << "the difficulty keeps its bytes";
        // The file and the sound output are checked apart, because a setting could be saved
        // without being put in force, or the other way round.
        const SoundOutputState out = CurrentSoundOutput();
        EXPECT_EQ(out.volume, s.volume);
        EXPECT_EQ(out.humOn, s.hum);
        EXPECT_EQ(out.muted, s.muted);
    }
    // The volume is 90 and the cursor still on row 6, so nine presses reach 0 and the other three
    // must leave it there.
    for (int i = 0; i < 12; ++i) Press(key::Left.vk);
    EXPECT_EQ(IntAt(DataFile(), 284), 0) << "the volume stops at 0";
    EXPECT_EQ(MenuState.menuCursor, 6);
    // The sound output is shared state, so volume and hum go back to full and on; the last step
    // already ended the mute.
    SetSoundVolume(100);
    SetHumOn(true);
}

TEST_F(MenuKeys, PadRumbleRowTurnsItOffAndOnAndKeepsItInTheDataFile) {
    MenuState.menuScreen = MenuScreen::Options;
    MenuState.menuCursor = 8;
    ASSERT_TRUE(RumbleOn());
    for (const int k : {key::Right.vk, key::Left.vk}) {
        Press(k);
        const std::vector<uint8_t> file = DataFile();
        ASSERT_EQ(file.size(), 312u);
        EXPECT_EQ(IntAt(file, 264), kRumbleSettingMarker);
        // The stored number means off: 1 after Right turns the rumble off, 0 after Left turns it
        // on again. The order of the two keys also leaves the rumble on at the end, as the check
        // at the start expects.
        EXPECT_EQ(IntAt(file, 268), k == key::Right.vk ? 1 : 0);
        EXPECT_EQ(RumbleOn(), k != key::Right.vk);
    }
    EXPECT_EQ(MenuState.menuCursor, 8);
}

// The key only changes resolutionIndex; DrawOptionsScreen stores the size when it differs from the
// one already stored. Indexes 0 to 2 stand for 640 x 480, 800 x 600 and 1024 x 768, and index 3
// for the desktop's size. The count of save messages in the log shows how many frames really wrote
// the file.
TEST_F(MenuKeys, ResolutionIsStoredByTheNextOptionsFrameOnce) {
    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
    ASSERT_FALSE(desktop.w == 640 && desktop.h == 480) << "the desktop must differ from the choice before it";
    // The stored size and the index agree at the start, so the first save can only come from the
    // key press.
    Settings.windowWidth = 800;
    Settings.windowHeight = 600;
    MenuState.resolutionIndex = 1;
    MenuState.menuScreen = MenuScreen::Options;
    MenuState.menuCursor = 1;
    Press(key::Right.vk);
    EXPECT_EQ(MenuState.resolutionIndex, 2);
    EXPECT_FALSE(DataFileExists());
    DrawOptionsScreen();
    std::vector<uint8_t> file = DataFile();
    EXPECT_EQ(IntAt(file, 24), 1024);
    EXPECT_EQ(IntAt(file, 28), 768);
    // A second frame with the same choice must not save again, so the count stays at 1.
    DrawOptionsScreen();
    EXPECT_EQ(CountLog("gamedata saved\n"), 1);
    Press(key::Right.vk);  // the desktop's own size
    EXPECT_EQ(MenuState.resolutionIndex, 3);
    Press(key::Right.vk);  // wraps to 640x480
    EXPECT_EQ(MenuState.resolutionIndex, 0);
    // No frame was drawn while index 3 was chosen, so the desktop's size was passed over and this
    // is only the second save.
    DrawOptionsScreen();
    EXPECT_EQ(IntAt(DataFile(), 24), 640);
    Press(key::Left.vk);  // back round to the desktop's size, stored as its pixels
    EXPECT_EQ(MenuState.resolutionIndex, 3);
    DrawOptionsScreen();
    file = DataFile();
    EXPECT_EQ(IntAt(file, 24), desktop.w);
    EXPECT_EQ(IntAt(file, 28), desktop.h);
    EXPECT_EQ(CountLog("gamedata saved\n"), 3);
    Press(key::Left.vk);
    Press(key::Left.vk);
    EXPECT_EQ(MenuState.resolutionIndex, 1);
    DrawOptionsScreen();
    file = DataFile();
    EXPECT_EQ(IntAt(file, 24), 800);
    EXPECT_EQ(IntAt(file, 28), 600);
    EXPECT_EQ(CountLog("gamedata saved\n"), 4);
}

TEST_F(MenuKeys, ClearHighScoresZeroesTheFileAndTheIntroText) {
    for (int i = 0; i < 6; ++i) GameInfo.highScores[i] = 100 + i;
    // Nonzero scores are saved first, so the zeros found afterwards must come from the clearing.
    SaveGameData(GameInfo.highScores);
    MenuState.menuScreen = MenuScreen::HelpMenu;
    MenuState.menuCursor = 4;
    Press(key::Return.vk);
    const std::vector<uint8_t> file = DataFile();
    ASSERT_EQ(file.size(), 312u);
    // Six scores of four bytes each fill the first 24 bytes of the file.
    for (size_t i = 0; i < 24; ++i) EXPECT_EQ(file[i], 0) << i;
    for (int score : GameInfo.highScores) EXPECT_EQ(score, 0);
    EXPECT_EQ(MenuState.menuScreen, MenuScreen::HelpMenu);
}

TEST_F(MenuKeys, HelpPagesOpenAndCloseKeepingTheCursor) {
    for (int row = 0; row < 4; ++row) {
        MenuState.menuScreen = MenuScreen::HelpMenu;
        MenuState.menuCursor = row;
        Press(key::Return.vk);
        EXPECT_EQ(MenuState.menuScreen, HelpPage(row));
        // Up is left out on purpose, as it does move the cursor on a help page; the next test
        // covers it.
        for (int key : {key::Down.vk, key::Left.vk, key::Right.vk}) Press(key);
        EXPECT_EQ(MenuState.menuScreen, HelpPage(row));
        EXPECT_EQ(MenuState.menuCursor, row);
        Press(key::Return.vk);
        EXPECT_EQ(MenuState.menuScreen, MenuScreen::HelpMenu);
        EXPECT_EQ(MenuState.menuCursor, row);
    }
}

TEST_F(MenuKeys, UpOnAHelpPageMovesTheHelpMenuCursorWrappingToClearScores) {
    MenuState.menuScreen = MenuScreen::HelpPage3;
    MenuState.menuCursor = 0;
    Press(key::Up.vk);
    // Up from row 0 goes to row 4, not to Back on row 5, so the cursor wraps differently here than
    // on the help menu itself.
    EXPECT_EQ(MenuState.menuCursor, 4);
    Press(key::Up.vk);
    EXPECT_EQ(MenuState.menuCursor, 3);
    EXPECT_EQ(MenuState.menuScreen, MenuScreen::HelpPage3);
    // Enter closes the page whatever row the cursor has reached, and the help menu opens with the
    // cursor on that row.
    Press(key::Return.vk);
    EXPECT_EQ(MenuState.menuScreen, MenuScreen::HelpMenu);
    EXPECT_EQ(MenuState.menuCursor, 3);
}

TEST_F(MenuKeys, HeldArrowRepeatsStepTheCursor) {
    // Auto-repeat arrives as further key-down messages without key-ups.
    MenuState.menuScreen = MenuScreen::Options;
    Press(key::Down.vk, 3);
    EXPECT_EQ(MenuState.menuCursor, 3);
    Settings.mouseSensitivity = 1.0f;
    // Row 3 is the sensitivity. Twenty steps of 0.05 take it from 1.0 to 2.0, and the remaining
    // ten must not push it further.
    Press(key::Right.vk, 30);
    EXPECT_FLOAT_EQ(Settings.mouseSensitivity, 2.0f);
}

}  // namespace
