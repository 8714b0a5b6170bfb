// The main window's test fixtures.
#include "MainWindowFixtures.h"

#include <cstdio>
#include <fstream>

#include "autoplay/AutomationFlags.h"
#include "gamescreen/GameScreen.h"
#include "support/Support.h"
#include "ui/ProgramFolder.h"
#include "ui/Settings.h"
#include "ui/WebPages.h"

namespace mainwindow {

// Run points this object's m_pMainWnd at the dialog only while DoModal runs and sets it back to
// null afterwards.
CBaseTemplateApp g_app;
std::vector<OpenedPage> g_openedPages;
std::vector<PlayedSound> g_playedSounds;
// The DPI that FakeDpi hands back. SetUp resets it to 96 by 96 before each test, so a test sets it
// before it builds its dialog.
ScreenDpi g_fakeDpi{96, 96};

namespace {

void RecordPage(const char* url, const char* parameters)
{
    // A null url is stored as empty text. The hasParameters flag tells null parameters apart from
    // empty ones, so a call with "" is not mistaken for a call with none.
    g_openedPages.push_back({url ? url : "", parameters != nullptr, parameters ? parameters : ""});
}

void RecordSound(const char* path, unsigned flags)
{
    g_playedSounds.push_back({path ? path : "", flags});
}

ScreenDpi FakeDpi()
{
    return g_fakeDpi;
}

// Sends one button event with no movement, so it acts wherever the pointer already is;
// ClickScreenPoint moves the pointer first.
void SendMouse(DWORD flags)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    SendInput(1, &in, sizeof in);
}

}  // namespace

int ProbeDialog::TicksOf(UINT_PTR id) const
{
    int n = 0;
    // Each recorded tick equal to id adds 1, because the comparison converts to 0 or 1.
    for (UINT_PTR t : ticks) n += t == id;
    return n;
}

const CMessageMap* ProbeDialog::GetMessageMap() const
{
    using M = CMessageMapOf<ProbeDialog>;
    // These statics are built once. The map chains to the base dialog's map, so every other
    // message still reaches CBaseTemplateDlg, while WM_TIMER goes to OnTimerSeen.
    static const CMessageEntry entries[] = {M::Message<WM_TIMER, &ProbeDialog::OnTimerSeen>()};
    static const CMessageMap map(CBaseTemplateDlg::GetMessageMap(), entries);
    return &map;
}

void ProbeDialog::OnTimerSeen(UINT_PTR id)
{
    ticks.push_back(id);
    // The tick is recorded first and then handed to the dialog's own OnTimer, so its timer
    // behaviour is unchanged.
    OnTimer(id);
}

std::string MainWindowTest::RunnerFolder()
{
    return GetModuleDirectory();
}

std::string MainWindowTest::IniPath()
{
    return RunnerFolder() + "\\Vantrik.ini";
}

void MainWindowTest::WriteIni(const std::string& content)
{
    // The file is deleted first so that empty content leaves no file at all. Binary mode writes
    // any \r\n exactly as given.
    DeleteFileA(IniPath().c_str());
    if (content.empty()) return;
    std::ofstream(IniPath(), std::ios::binary) << content;
}

void MainWindowTest::SetUp()
{
    WriteIni("");
    g_openedPages.clear();
    g_playedSounds.clear();
    g_fakeDpi = {96, 96};
    SetWebPageOpener(&RecordPage);
    SetSoundPlayer(&RecordSound);
    SetScreenDpiReader(&FakeDpi);
    g_mainWindow = nullptr;
    g_optionsChanged = 0;
    g_autoPlay = 0;
    // The pointer starts in a screen corner where no test window lies.
    MovePointerAway();
}

void MainWindowTest::TearDown()
{
    // TearDown undoes SetUp: it closes support windows, removes any tray icon a test added, and
    // gives null in place of the recorders.
    CloseSupportWindows();
    Shell_NotifyIconA(NIM_DELETE, &g_trayIcon);
    SetWebPageOpener(nullptr);
    SetSoundPlayer(nullptr);
    SetScreenDpiReader(nullptr);
    WriteIni("");
    g_autoPlay = 0;
}

namespace {

HWND g_lateWindow = nullptr;
bool g_closedLate = false;

void CALLBACK CloseLate(HWND, UINT, UINT_PTR timer, DWORD)
{
    // The timer kills itself, so the callback fires once. It posts WM_CLOSE only while the window
    // still exists, and g_closedLate makes Run fail the test.
    KillTimer(nullptr, timer);
    if (g_lateWindow && IsWindow(g_lateWindow)) {
        g_closedLate = true;
        PostMessageA(g_lateWindow, WM_CLOSE, 0, 0);
    }
}

}  // namespace

INT_PTR MainWindowTest::Run(ProbeDialog& dialog, Steps steps, RunEnd end)
{
    g_closedLate = false;
    // The prepended step waits until the dialog is visible and has no pending paint, so the first
    // test step sees a painted window.
    steps.insert(steps.begin(), {"main window shown", [&dialog] {
                                     return dialog.m_hWnd && IsWindowVisible(dialog.m_hWnd) &&
                                            GetUpdateRect(dialog.m_hWnd, nullptr, FALSE) == FALSE;
                                 }});
    Script script(std::move(steps), [&dialog, end] {
        if (!dialog.m_hWnd) return;
        if (end == RunEnd::Close) {
            dialog.PostMessage(WM_CLOSE);
        } else {
            g_lateWindow = dialog.m_hWnd;
            // A thread timer with no window runs through the message loop of DoModal; after 5000
            // ms it closes a dialog that the steps left open.
            SetTimer(nullptr, 0, 5000, &CloseLate);
        }
    }, 8000);
    script.Start();
    g_app.m_pMainWnd = &dialog;
    const INT_PTR result = dialog.DoModal();
    g_app.m_pMainWnd = nullptr;
    // Cleared so that a timer still pending from this run finds null and does nothing.
    g_lateWindow = nullptr;
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(g_closedLate) << "the steps did not end the dialog";
    return result;
}

RECT PlaceOf(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

RECT ClientPlaceOf(HWND parent, HWND child)
{
    RECT r = PlaceOf(child);
    // Both corners of the RECT count as two POINTs and are mapped from screen coordinates into the
    // parent's client area.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::string TextOf(HWND window)
{
    char text[2048] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Describe(const RECT& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

void ClickScreenPoint(POINT p, bool right, bool twice)
{
    MoveMouseTo(p.x, p.y);
    const DWORD down = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    const DWORD up = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    for (int i = 0; i < (twice ? 2 : 1); ++i) {
        SendMouse(down);
        SendMouse(up);
    }
}

void ClickScreen(const RECT& r, bool right, bool twice)
{
    // The centre comes from integer division. For example, left 10 and right 110 give x 60.
    ClickScreenPoint({(r.left + r.right) / 2, (r.top + r.bottom) / 2}, right, twice);
}

HWND OpenPopupMenuWindow()
{
    return FindVisible("#32768", nullptr);
}

bool ClickMenuBar(HWND window, int position)
{
    RECT r{};
    // GetMenuItemRect gives screen coordinates. It fails when the window has no menu or the
    // position is out of range.
    if (!GetMenuItemRect(window, GetMenu(window), static_cast<UINT>(position), &r)) return false;
    ClickScreen(r);
    return true;
}

bool ClickOpenMenuItem(UINT command)
{
    HWND menuWindow = OpenPopupMenuWindow();
    if (!menuWindow) return false;
    HMENU menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
    if (!menu) return false;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        // A submenu's item yields -1 from GetMenuItemID, so only command items can match.
        if (GetMenuItemID(menu, i) != command) continue;
        RECT r{};
        if (!GetMenuItemRect(menuWindow, menu, static_cast<UINT>(i), &r)) return false;
        ClickScreen(r);
        return true;
    }
    return false;
}

void MovePointerAway()
{
    // The point is two pixels in from the bottom-right corner. On a 1024 by 768 screen that is
    // (1022, 766).
    MoveMouseTo(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
}

bool TrayIconShown()
{
    NOTIFYICONDATAA probe = g_trayIcon;
    // With no flags, NIM_MODIFY changes nothing. It still succeeds only when the shell holds an
    // icon with this hWnd and uID.
    probe.uFlags = 0;
    return probe.hWnd && Shell_NotifyIconA(NIM_MODIFY, &probe) != FALSE;
}

HWND TrayWindow()
{
    // Wine's X11 driver shows the icons in a small window of its own when the X server has no
    // tray (Xvfb has none).
    return FindVisible("__winex11_standalone_tray", nullptr);
}

bool TrayIconRect(RECT* rect)
{
    HWND tray = TrayWindow();
    if (!tray) return false;
    // The program's icon is the tray's only one: the first place of its row.
    RECT client{};
    GetClientRect(tray, &client);
    // The icon is taken as a square whose side is the tray's client height. A height of 24 gives
    // origin to origin plus 24, and a zero height returns false.
    const int size = client.bottom - client.top;
    POINT origin{0, 0};
    ClientToScreen(tray, &origin);
    *rect = {origin.x, origin.y, origin.x + size, origin.y + size};
    return size > 0;
}

HWND FindVisible(const char* className, const char* title)
{
    for (HWND w = FindWindowExA(nullptr, nullptr, className, title); w; w = FindWindowExA(nullptr, w, className, title))
        if (IsWindowVisible(w)) return w;
    return nullptr;
}

void CloseSupportWindows()
{
    // The loop looks the class up again after each synchronous close, until no such window
    // remains.
    for (HWND w; (w = FindWindowA(kSupportInfoClass, nullptr)) != nullptr;) SendMessageA(w, WM_CLOSE, 0, 0);
    if (HWND w = FindWindowA(kBugReportClass, kBugReportTitle)) SendMessageA(w, WM_CLOSE, 0, 0);
    PumpUntil([] { return true; }, 0);
}

}  // namespace mainwindow
