// Screen state and frame timing shared by every subsystem: the values the
// main loop dispatches on, the menu choices and the frame span that scales
// every per-frame motion.
#pragma once

#include <cstdint>

#include "core/keys.h"

// What the main loop runs: the menus or one of the four game types. The
// intro's game-type choice (MenuStateRecord::chosenGameType) holds the same
// numbers, and the high-score table is indexed by them.
enum class GameMode : int32_t {
    Menus = 0,
    WhackWithBattle = 1,  // a marked mole can challenge the player to the Mole Battle
    WhackNoBattle = 2,
    VersusOnePlayer = 3,   // the ladder against the computer
    VersusTwoPlayers = 4,  // the second player steers the mole
};
constexpr bool IsWhackGame(GameMode m) { return m == GameMode::WhackWithBattle || m == GameMode::WhackNoBattle; }
constexpr bool IsVersusGame(GameMode m) { return m == GameMode::VersusOnePlayer || m == GameMode::VersusTwoPlayers; }

// The waiting work the after-frame sequence runs (LevelInfo.loadingStep).
// The screen table's steps hand the next one back as an int.
enum class LoadingStep : int32_t {
    None = 0,
    BackToIntro = 1,
    NextLevel = 2,
    PreparingBattle = 3,  // while PrepareMoleBattle chooses the bout
};

// Where a whack level stands with the Mole Battle (LevelInfo.battlePhase).
enum class BattlePhase : int32_t {
    None = 0,
    Betting = 1,   // the bet screen
    Fighting = 2,  // the Mole Battle itself
};

// Which screen of the menus the main loop shows.
enum class MenuScreen : int32_t {
    Intro = 0,
    Options = 1,
    HelpMenu = 2,
    HelpPage1 = 3,
    HelpPage2 = 4,
    HelpPage3 = 5,
    HelpPage4 = 6,
};
// Help page `index` (0..3).
constexpr MenuScreen HelpPage(int index) {
    return static_cast<MenuScreen>(static_cast<int32_t>(MenuScreen::HelpPage1) + index);
}
constexpr bool IsHelpPage(MenuScreen s) { return s >= MenuScreen::HelpPage1 && s <= MenuScreen::HelpPage4; }
// 0..3 for a help page.
constexpr int HelpPageIndex(MenuScreen s) { return static_cast<int>(s) - static_cast<int>(MenuScreen::HelpPage1); }

// The hammer (or fist): at rest, swinging down (a hit counts only now), or
// coming back up.
enum class SwingState : int32_t {
    Rest = 0,
    Down = 1,
    Back = 2,
};

// The whack scene's player: playing, shocked, or one of the level-end steps
// (in the order they follow each other: LevelWon, Tally, MedalWalk, LevelDone).
enum class PlayerState : int32_t {
    Playing = 0,
    Shocked = 1,    // numb from an electric mole until the helper's cure or a timeout
    MedalWalk = 2,  // the helper walks out with the level's medal
    LevelDone = 3,  // waiting for the next level
    Tally = 5,      // the tulips left are counted into money
    LevelWon = 6,   // no mole activity left; a mole strikes its pose
};

struct MenuStateRecord {
    int32_t menuCursor = 0;
    int32_t chosenGameType = 1;   // 1..4, a GameMode
    int32_t chosenFace = 0;       // 0..36
    int32_t helperIsMan = 0;      // 0 woman, 1 man
    int32_t resolutionIndex = 0;  // 0 = 640x480, 1 = 800x600, 2 = 1024x768, 3 = the desktop's size
    MenuScreen menuScreen = MenuScreen::Intro;
    int32_t reflectionOn = 1;
    int32_t drawFlag2 = 1;  // always 1; read with reflectionOn by the whack scene
    int32_t helperInvisible = 1;
    int32_t quitRequested = 0;
    int32_t maxGameType = 4;
    int32_t maxFace = 36;
};
extern MenuStateRecord MenuState;

// Indexed by virtual-key code (KeyCode::vk); 1 while the key is held (messages).
extern uint8_t keyDown[256];
// Set with keyDown by a press and cleared only after the next frame, so a
// tap whose release arrives before that frame is still seen once.
extern uint8_t keyPressed[256];
// What a frame reads for a key: held now, or pressed since the last frame.
inline bool KeySeen(int vk) { return vk > 0 && vk < 256 && (keyDown[vk] != 0 || keyPressed[vk] != 0); }
// After a frame: the presses it saw are forgotten (held keys stay held).
void ClearKeyPresses();
extern bool windowActive;

// Milliseconds the last eleven frames took, refreshed every eleventh frame.
extern uint32_t FrameSpanMs;
extern uint32_t framesPerSecond;

// Window size in pixels: the drawable size actually obtained.
extern int32_t windowWidth;
extern int32_t windowHeight;
extern bool fullScreen;

// Returns true once each time the accumulated span exceeds periodMs.
// After a timed screen follows frames that no screen timed, its first call
// restarts the count from that frame, so the span never covers the wait.
bool FrameTimer(uint32_t& fps, uint32_t& spanMs, uint32_t periodMs);
// Called once per frame shown, after its screen ran (or was skipped).
void FrameShown();
// Clears FrameTimer's shared counter, last tick and accumulator, and puts
// the span and the rate back to their start values (tests).
void ResetFrameTimer();

// Values the after-frame sequence shares with the scenes and input routines.
extern float armStretch;  // offset along the view axis; more negative reaches further
extern bool armAtFar;
extern bool armAtNear;
extern float whackYaw;
extern int32_t rightButtonHeld;
extern PlayerState playerState;  // the whack scene's player
extern bool seeThroughOn;
