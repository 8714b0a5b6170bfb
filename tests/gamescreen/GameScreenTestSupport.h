// What the game-screen tests share: the stand-in game as a process with its event log, windows
// of the tests' own (decoys, click recorders, pictures), the screen reader's globals put back to
// their start, message pumping, synthesised buttons and synthetic window snapshots.
#pragma once

#include "gamescreen/GameScreen.h"
#include "standin/core/Board.h"
#include "standin/core/Image.h"
#include "standin/core/Layout.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace gstest {

// How long a test waits for something another process does (a window appearing, a log line, a
// repaint reaching the screen) before it gives up. Each wait ends as soon as its event comes, so
// the limit only matters on a machine so loaded that Wine starts programs in seconds.
constexpr DWORD kEventWaitMs = 60000;

// Handles the test thread's messages for about ms milliseconds.
void Pump(DWORD ms);
// Pumps until the condition holds or ms have passed; the condition's last answer.
bool PumpUntil(const std::function<bool()>& condition, DWORD ms = kEventWaitMs);

int CountOf(const std::string& text, const std::string& needle);

// The stand-in game started with the arguments and a log of its own; closed (and waited for)
// when the object goes.
class GameProcess {
public:
    GameProcess(const std::string& args, const std::string& logName);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return m_started; }
    HANDLE Process() const { return m_pi.hProcess; }
    // Its visible top-level window, waited for (null when the process ends without one).
    HWND Window();
    // The page child (either host).
    HWND Page();
    std::string Log() const;
    int Count(const std::string& needle) const { return CountOf(Log(), needle); }
    // Waits until the log holds at least `count` lines with the text.
    bool WaitFor(const std::string& needle, int count = 1, DWORD ms = kEventWaitMs) const;
    bool WaitForExit(DWORD ms = kEventWaitMs) const;
    // Waits for the screen's log line, brings the window to the front and waits until the
    // screen shows it (ShowsScreen).
    bool ShowInFront(const std::string& screen, standin::Point offset = {});
    // The 64 board characters of the last "board" event.
    std::string LastBoard() const;

private:
    std::string m_log;
    PROCESS_INFORMATION m_pi{};
    bool m_started = false;
    HWND m_window = nullptr;
};

// Writes a board file for --board; the path.
std::string WriteBoardFile(const std::string& name, const std::string& board);

// The screen reader's globals at their start values, the settings and flags as the tests want
// them (AutoPlay on, play speed 1, play again on), and seven dots as the blank screen state.
void ResetScreenReader();

// A window of the test's own. It records the mouse buttons it receives (in client coordinates),
// counts the pointer moves over it and its timer ticks, and paints a picture when it has one.
struct TestWindowOptions {
    std::string className = "GameScreenTestWindow";
    std::string title = "Test window";
    RECT rect{0, 0, 200, 200};  // screen position and size: {x, y, width, height}
    DWORD style = WS_POPUP | WS_VISIBLE;
    DWORD exStyle = 0;
    HWND parent = nullptr;
};

struct ButtonMessage {
    UINT message;
    POINT client;
};

class TestWindow {
public:
    explicit TestWindow(const TestWindowOptions& options);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Get() const { return m_hwnd; }
    void Destroy();
    // Shows the picture pixel for pixel from the window's top-left corner.
    void SetPicture(const standin::Image& picture);
    // Every 10 ms a tick; the handler (if any) runs on each.
    void StartTicks(std::function<void()> onTick = nullptr);

    std::vector<ButtonMessage> buttons;
    int moves = 0;
    int ticks = 0;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    HWND m_hwnd = nullptr;
    standin::Image m_picture;
    std::function<void()> m_onTick;
};

// Synthesised physical buttons and an absolute pointer move to a screen point.
void PressLeft(bool down);
void PressRight(bool down);
void PointerTo(int x, int y);
POINT CursorNow();

// Raises the window to the top and waits until it is the foreground window.
bool Foreground(HWND window);

// The stand-in paints in its own process and Wine copies its pictures to the screen when that
// process gets round to it, so a log line or a raised window does not mean that the screen shows
// the picture yet. True when the screen shows the stand-in's screen (title, level, board, end,
// message or reward) in the window: the template that locates that screen lies on the screen
// exactly where the stand-in draws it, its content moved by the offset.
bool ShowsScreen(HWND window, const std::string& screen, standin::Point offset = {});
// Waits until it does.
bool WaitScreenShown(HWND window, const std::string& screen, standin::Point offset = {});
// True when the screen shows the page marker where the stand-in draws it at the window's present
// size (after a resize, once the page has been painted at its new size).
bool ShowsPageMarker(HWND window);

// Swaps the mouse buttons for its lifetime.
class SwappedButtons {
public:
    SwappedButtons() { SwapMouseButton(TRUE); }
    ~SwappedButtons() { SwapMouseButton(FALSE); }
    SwappedButtons(const SwappedButtons&) = delete;
    SwappedButtons& operator=(const SwappedButtons&) = delete;
};

// Runs locating passes until one locates the game (at most `passes`); the last answer.
bool LocateWithin(GameScreen& screen, int passes = 8);

// Makes the picture the window snapshot (a bitmap in the screen's format, as a capture is).
void InstallSnapshot(const standin::Image& picture);

// Where the end-of-game screen shows its numbers, relative to the anchor.
constexpr RECT kTokensFirst{-217, -61, -143, -35};
constexpr RECT kTokensSecond{-314, 140, -243, 165};
constexpr RECT kScoreFirst{-257, -145, -167, -128};
constexpr RECT kScoreSecond{-367, 52, -267, 68};

// Draws a number of the glyph set in a place relative to the anchor, as the game draws it.
void DrawNumberAt(standin::Image& picture, POINT anchor, RECT place, int set, int value,
                  standin::Rgb ink = standin::MakeRgb(255, 255, 255));

// The stand-in's window point of a page point of its content.
POINT WindowPointOf(standin::Point page, standin::Point offset = {});

// A legal swap of the board text (row-major cells), as cell indices; false when there is none.
bool FindLegalSwap(const std::string& boardText, int* from, int* to);

}  // namespace gstest
