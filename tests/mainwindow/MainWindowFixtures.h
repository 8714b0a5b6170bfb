// The main dialog in the runner's own process: a probe class that shows its state to the tests,
// a fixture that writes the INI file beside the runner and puts recorders in place of the
// browser, the sound player and the screen's DPI, and helpers that click menus, buttons and
// the tray icon as a person would.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/DialogScript.h"
#include "tests/support/WindowTestSupport.h"
#include "ui/BaseTemplateApp.h"
#include "ui/BaseTemplateDlg.h"
#include "ui/LargeDpi.h"

namespace mainwindow {

using namespace test_support;

// The program's application object, so that the library's application commands (the tray
// menu's Exit) reach the main window as they do in the program.
extern CBaseTemplateApp g_app;

// CBaseTemplateDlg with its state open to the tests and its timer ticks counted.
class ProbeDialog : public CBaseTemplateDlg {
public:
    std::vector<UINT_PTR> ticks;

    const CString& SlotText(int slot) const { return m_text[slot]; }
    const RECT& SlotRect(int slot) const { return m_textRect[slot]; }
    BOOL Expanded() const { return m_expanded; }
    int CollapseOffset() const { return m_collapseOffset; }
    uint8_t ClockEnabled() const { return m_clockEnabled; }
    uint8_t Ready() const { return m_ready; }
    HICON Icon() const { return m_hIcon; }
    double AutoPlayStart() const { return m_autoPlayStart.m_dt; }
    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }
    int TicksOf(UINT_PTR id) const;

protected:
    const CMessageMap* GetMessageMap() const override;
    void OnTimerSeen(UINT_PTR id);
};

// One page that the program asked the shell to open.
struct OpenedPage {
    std::string url;
    bool hasParameters;
    std::string parameters;
};

// One sound that the program asked to play.
struct PlayedSound {
    std::string path;
    unsigned flags;
};

extern std::vector<OpenedPage> g_openedPages;
extern std::vector<PlayedSound> g_playedSounds;
extern ScreenDpi g_fakeDpi;

// How a run ends: the fixture closes the window after the last step, or the steps end it
// themselves (the fixture closes it only when they have not within a few seconds, which fails).
enum class RunEnd { Close, ByTheSteps };

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The INI file beside this runner, which the program reads; empty content removes it.
    static std::string IniPath();
    static std::string RunnerFolder();
    static void WriteIni(const std::string& content);

    // Runs the dialog modally as the application's main window; the steps run in its loop and
    // the window is closed (WM_CLOSE, as its close box does) after the last one.
    INT_PTR Run(ProbeDialog& dialog, Steps steps, RunEnd end = RunEnd::Close);
};

// A rectangle of a window in its parent's client coordinates (a top-level window's: the screen).
RECT PlaceOf(HWND window);
RECT ClientPlaceOf(HWND parent, HWND child);
std::string TextOf(HWND window);
bool SameRect(const RECT& a, const RECT& b);
std::string Describe(const RECT& r);

// Clicks the centre of a screen rectangle with the left (or right) button.
void ClickScreen(const RECT& r, bool right = false, bool twice = false);
void ClickScreenPoint(POINT p, bool right = false, bool twice = false);
// The menu window that a menu bar item or TrackPopupMenu showed; null when none is open.
HWND OpenPopupMenuWindow();
// Clicks the menu bar's item at that position, so its popup opens.
bool ClickMenuBar(HWND window, int position);
// Clicks the item with that command in the open popup menu; false when it is not there.
bool ClickOpenMenuItem(UINT command);
// Moves the pointer to a corner of the screen where no test window lies.
void MovePointerAway();

// Whether the tray holds the program's icon: the shell modifies only an icon it holds.
bool TrayIconShown();
// The tray's window with the program's icon in it (Wine shows icons in a small window of its
// own when no desktop tray exists); null when there is none.
HWND TrayWindow();
// The screen rectangle of the program's icon in the tray window.
bool TrayIconRect(RECT* rect);

// A top-level window of this class and title that is visible; null when there is none.
HWND FindVisible(const char* className, const char* title);
void CloseSupportWindows();

}  // namespace mainwindow
