// Paths through the menus as a player takes them with the keys, from the
// intro and from a game: the options cursor over the settings and the sound
// rows, and X from the bet screen's help page.
#include "scenes/battle_fixture.h"

#include <ostream>

#include "support/case_names.h"

namespace {

class MenuPaths : public BattleFixture {
protected:
    // The intro's options row, Enter: the options screen on its first row.
    void OpenOptions() {
        RunFor(400);
        for (int i = 0; i < 4; ++i) Tap(key::Down.vk);
        Tap(key::Return.vk);
        ASSERT_EQ(MenuState.menuScreen, MenuScreen::Options);
        ASSERT_EQ(MenuState.menuCursor, 0);
    }
};

struct CursorCase {
    const char* name;
    int row;
    int key;
    int next;
};

void PrintTo(const CursorCase& c, std::ostream* os) {
    *os << c.name << " (row " << c.row << (c.key == key::Up.vk ? ", Up" : ", Down") << " -> row " << c.next << ")";
}

class OptionsCursor : public MenuPaths, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(OptionsCursor, UpAndDownKeepTheSettingsWrapAndReachTheSoundRowsFromBack) {
    const CursorCase& c = GetParam();
    OpenOptions();
    // Down walks the rows as they are drawn, top to bottom.
    for (int i = 0; i < c.row; ++i) Tap(key::Down.vk);
    ASSERT_EQ(MenuState.menuCursor, c.row);
    Tap(c.key);
    EXPECT_EQ(MenuState.menuCursor, c.next);
    EXPECT_EQ(MenuState.menuScreen, MenuScreen::Options);
}

// Rows: 0 reflection .. 4 difficulty, 5 Back, 6 volume, 7 hum, 8 pad rumble.
INSTANTIATE_TEST_SUITE_P(
    Keys, OptionsCursor,
    ::testing::Values(CursorCase{"UpOnTheFirstRowGoesToBack", 0, key::Up.vk, 5},
                      CursorCase{"DownOnTheFirstRow", 0, key::Down.vk, 1},
                      CursorCase{"UpOnDifficulty", 4, key::Up.vk, 3},
                      CursorCase{"DownOnDifficultyGoesToBack", 4, key::Down.vk, 5},
                      CursorCase{"UpOnBack", 5, key::Up.vk, 4},
                      CursorCase{"DownOnBackGoesToVolume", 5, key::Down.vk, 6},
                      CursorCase{"DownOnVolumeGoesToHum", 6, key::Down.vk, 7},
                      CursorCase{"UpOnVolumeReturnsToBack", 6, key::Up.vk, 5},
                      CursorCase{"UpOnHum", 7, key::Up.vk, 6},
                      CursorCase{"DownOnHumGoesToPadRumble", 7, key::Down.vk, 8},
                      CursorCase{"UpOnPadRumble", 8, key::Up.vk, 7},
                      CursorCase{"DownOnPadRumbleWrapsToTheTop", 8, key::Down.vk, 0}),
    cases::ByName());

TEST_F(MenuPaths, XOnTheBetScreensHelpPageLeadsBackToTheIntro) {
    // Seed 3: the garden's first battle is offered while the helper stands
    // idle, so X acts on the bet screen.
    std::srand(3);
    driver.SetStep(30);
    StartFromIntro(1);
    PlayUntilBetScreen(300000);
    ASSERT_EQ(HelperInfo.state, HelperState::Idle);
    Tap(key::Down.vk);
    Tap(key::Return.vk);
    ASSERT_EQ(MenuState.menuScreen, MenuScreen::HelpPage1) << "the controls over the bet screen";
    Tap(key::X.vk);
    ASSERT_EQ(GameInfo.gameMode, GameMode::Menus) << "back through the loading message";
    EXPECT_EQ(MenuState.menuScreen, MenuScreen::Intro);
    // The intro's keys act: Down moves its cursor (a help page ignores it).
    const int row = MenuState.menuCursor;
    Tap(key::Down.vk);
    EXPECT_EQ(MenuState.menuCursor, row + 1);
}

}  // namespace
