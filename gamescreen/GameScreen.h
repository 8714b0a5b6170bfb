// The game screen: finds the game's browser window and the game area in it once per beat,
// tells which screen shows, reads the board and the end-of-game numbers, keeps the pictures the
// board display shows, and plays action lists with synthesised clicks. The object carries the
// window, the anchor and the click rectangles; everything else it shares is global, as below.
// User-interface thread only.
#pragma once

#include <windows.h>

#include "engine/Board.h"
#include "engine/Engine.h"
#include "gamescreen/GameLayout.h"
#include "glyphs/TextRecog.h"
#include "imaging/GdiBitmap.h"
#include "ui/TransBmp.h"

#include <array>
#include <cstdint>
#include <string>

// Which screen the last pass recognised: 0 none, 1..6 by template (3 = the board in play,
// 4 = the end of a game).
using ScreenMode = int32_t;
constexpr ScreenMode kModeNone = 0;
constexpr ScreenMode kModeScreen1 = 1;
constexpr ScreenMode kModeScreen2 = 2;
constexpr ScreenMode kModeBoard = 3;
constexpr ScreenMode kModeEndOfGame = 4;
constexpr ScreenMode kModeScreen5 = 5;
constexpr ScreenMode kModeScreen6 = 6;

constexpr char kScreenShowing = 'X';
constexpr char kScreenAbsent = '.';
constexpr const char* kSevenDots = ".......";

// Set by the main dialog; the game-window search never takes it.
extern HWND g_mainWindow;
// Seven '.' made by the main dialog; every screen state starts as a copy of it. Until the
// dialog has made it, the reader starts from seven dots of its own.
extern std::string g_blankScreenState;

// The locator's state between passes.
extern ScreenMode g_screenMode;   // the mode of the last pass
extern uint8_t g_gameFound;       // found on the previous pass: this pass tracks the last hit
extern int32_t g_searchArea;      // the sub-area of the current pass, 1..7
extern uint8_t g_zoomResetPending;  // a new game window awaits the zoom reset
extern uint8_t g_endButtonAtLeft;   // the end-of-game button lies in the window's left third
extern POINT g_lastFoundPoint;      // centre of the last template match; centre of area 7
extern uint8_t g_pageMarkerSeen;    // the page marker was found in the last pass
extern POINT g_pageMarkerPoint;     // centre of that match
extern HWND g_prevGameWindow;       // the game window of the previous pass
extern uint32_t g_windowChangeTick;  // when the game window last changed
extern RECT g_windowRect;            // the game window's rectangle in this pass (screen)
extern RECT g_prevWindowRect;        // ... and in the previous pass

// The screen reader's state and pictures.
extern ScreenState g_lastScreenState;  // the last reading; empty until the first
extern RECT g_boardRect;                // the board area of the last board reading
extern CTransBmp g_boardImage;          // its picture
constexpr int kButtonImageCount = kButtonRectCount;
// Seven pictures: entry k is captured the first time screen k shows and kept for the run.
std::array<CTransBmp, kButtonImageCount> InitButtonImages();
extern std::array<CTransBmp, kButtonImageCount> g_buttonImages;

class GameScreen {
public:
    GameScreen();
    virtual ~GameScreen();
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    // Window discovery: sets hwnd; false when no window can hold the game.
    bool FindGameWindow();

    // One locating pass: the window, its zoom and size, one snapshot, the template search.
    // True when the game area is located (while the primary button is held: the last answer).
    bool LocateGame();
    bool HasWindow() const;
    bool IsLocated() const;
    bool IsForeground() const;
    void BringToFront();
    void LayoutButtonRects();

    // One reading of the game as a screen state; reads the board on the board screen.
    ScreenState AnalyseScreen();
    char FindButtonMode1();
    char FindButtonMode2();
    char FindButtonMode4();
    char FindButtonMode5();
    char FindButtonMode6();
    void CaptureButtonImages(const ScreenState& state);
    void CaptureBoardImage(RECT rect);

    // The 64 cells into g_newestBoard, from the pass's snapshot.
    void ReadBoard();

    // Numbers of the end-of-game screen and of the token screen.
    int32_t ReadEndTokens();
    int32_t ReadEndScore();
    int32_t ReadTokenScreenNumber();

    // Presses the buttons or plays the move of the list; always true.
    bool PlayActions(const ActionList& actions);

    HWND hwnd = nullptr;  // not owned: the game's top-level browser window
    TextRecog textRecog;
    int32_t anchorX = 0;
    int32_t anchorY = 0;
    RECT buttonRect[kButtonRectCount];  // click targets by action code; laid out on every hit

private:
    int32_t ReadNumber(RECT place, int32_t glyphSet, COLORREF ink, COLORREF background);
    int32_t ReadNumberWithFallback(RECT first, RECT second, int32_t glyphSet);
};

// The pass's resize step: brings a Chrome or Edge page to 848 pixels wide and 600 high (Edge: 520
// rows below the page marker), one step per call. Nothing happens while the window is minimised
// or when the page child does not hold the point where the last pass saw the page marker.
void ResizeBrowserPage(HWND window);

// Replaces the bitmap with a screen capture of the window's rectangle, through the desktop.
// False, with the bitmap emptied, when the window's rectangle cannot be read or the copy fails.
bool SnapshotWindow(HWND window, OwnedBitmap& bitmap);
