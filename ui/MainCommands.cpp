// The main dialog's menus, commands, tray icon and collapse.
#include "ui/BaseTemplateDlg.h"

#include "autoplay/AutomationFlags.h"
#include "autoplay/TimerIds.h"
#include "framework/App.h"
#include "resources/ResourceIds.h"
#include "support/Support.h"
#include "ui/AboutDlg.h"
#include "ui/Settings.h"
#include "ui/WebPages.h"

namespace {

// The About item that generated dialogs put in the system menu; compared with its low four bits
// masked off, as system commands are.
constexpr UINT kSysCommandAbout = 0x0010;
// The source the bug report is tagged with; not const, as the library's signature asks.
char bugReportTag[] = "hlpmenu";

constexpr const char* kCollapseText = "Collapse";
constexpr const char* kExpandText = "Expand";

// While collapsed the board display is hidden and everything below it moves up by this much.
constexpr int kCollapseOffset = 232;

// Takes the icon out of the tray; nothing happens when it is not there.
void RemoveTrayIcon()
{
    Shell_NotifyIconA(NIM_DELETE, &g_trayIcon);
}

}  // namespace

// Runs for every system command. A minimise always happens; with the tray option the timer
// handler hides the window and adds the tray icon 100 ms later.
void CBaseTemplateDlg::OnSysCommand(UINT id, LPARAM)
{
    if (id == SC_MINIMIZE && g_minimizeToTray) SetTimer(kTimerHideToTray, kHideToTrayDelayMs);
    if ((id & 0xFFF0) == kSysCommandAbout) {
        CAboutDlg about;
        about.DoModal();
        return;
    }
    Default();
}

// Runs for every repaint: the skin, or the program's icon while minimised.
void CBaseTemplateDlg::OnPaint()
{
    if (!IsIconic()) {
        CSkinDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int iconWidth = GetSystemMetrics(SM_CXICON);
    const int iconHeight = GetSystemMetrics(SM_CYICON);
    RECT client;
    GetClientRect(&client);
    const int x = (client.right - client.left - iconWidth + 1) / 2;
    const int y = (client.bottom - client.top - iconHeight + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

// Runs when the platform asks for the picture to show while the minimised window is dragged.
HCURSOR CBaseTemplateDlg::OnQueryDragIcon()
{
    return m_hIcon;
}

// Runs for every mouse message of the tray icon: a double click brings the window back, a right
// click or the context-menu key shows the tray menu.
LRESULT CBaseTemplateDlg::OnTrayNotify(WPARAM wParam, LPARAM lParam)
{
    if (wParam != kTrayIconId) return 0;
    if (lParam == WM_LBUTTONDBLCLK) {
        ShowWindow(SW_RESTORE);
        RemoveTrayIcon();
        SetForegroundWindow();
    } else if (lParam == WM_RBUTTONDOWN || lParam == WM_CONTEXTMENU) {
        POINT cursor{};
        GetCursorPos(&cursor);
        // A popup menu only closes on a click elsewhere when its owner is the foreground window.
        SetForegroundWindow();
        HMENU menu = LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_TRAYMENU));
        TrackPopupMenu(GetSubMenu(menu, 0), TPM_RIGHTBUTTON | TPM_RIGHTALIGN | TPM_BOTTOMALIGN, cursor.x, cursor.y,
                       0, m_hWnd, nullptr);
        // Makes the menu's next opening work: the platform needs a message after it closes.
        PostMessage(WM_NULL);
        DestroyMenu(menu);
    }
    return 0;
}

// Runs when the window is closed (its close box, or Exit in the tray menu): the icon goes, then
// the dialog ends and with it the program.
void CBaseTemplateDlg::OnClose()
{
    RemoveTrayIcon();
    Default();
}


// Help > About.
void CBaseTemplateDlg::OnAbout()
{
    CAboutDlg about;
    about.DoModal();
}

// Help > Submit a bug report.
void CBaseTemplateDlg::OnBugReport()
{
    BugReport(bugReportTag, m_hWnd);
}

// The room's pages: the Rooms menu's one item and the commands that have no menu item.
void CBaseTemplateDlg::OnRoomPage()
{
    OpenWebPage(kRoomGamePage, nullptr);
}

void CBaseTemplateDlg::OnRoomBookmark()
{
    OpenWebPage(kRoomBookmarkPage, nullptr);
}

void CBaseTemplateDlg::OnRoomTab20()
{
    OpenWebPage(kRoomTab20Page, nullptr);
}

void CBaseTemplateDlg::OnRoomTab30()
{
    OpenWebPage(kRoomTab30Page, nullptr);
}

void CBaseTemplateDlg::OnRoomTab40()
{
    OpenWebPage(kRoomTab40Page, nullptr);
}

void CBaseTemplateDlg::OnRoomTab50()
{
    OpenWebPage(kRoomTab50Page, nullptr);
}

// The tray menu's Restore. Unlike the double click it does not ask for the foreground.
void CBaseTemplateDlg::OnTrayRestore()
{
    ShowWindow(SW_RESTORE);
    RemoveTrayIcon();
}

// The Collapse / Expand button: collapsed, the board display is hidden, the four buttons move up
// and the window is shorter by the collapse offset; expanding undoes each step.
void CBaseTemplateDlg::OnCollapse()
{
    RECT window;
    GetWindowRect(&window);
    const int buttonIds[] = {IDC_AUTOPLAY, IDC_SHOWHINT, IDC_PLAYHINT, IDC_COLLAPSE};
    RECT buttons[4];
    for (int i = 0; i < 4; ++i) {
        GetDlgItem(buttonIds[i]).GetWindowRect(&buttons[i]);
        ScreenToClient(&buttons[i]);
    }
    m_collapseOffset = kCollapseOffset;
    const bool collapse = m_expanded != FALSE;
    const int dy = collapse ? -m_collapseOffset : m_collapseOffset;

    m_display.ShowWindow(collapse ? SW_HIDE : SW_SHOW);
    for (int i = 0; i < 4; ++i) {
        const RECT& r = buttons[i];
        GetDlgItem(buttonIds[i]).MoveWindow(r.left, r.top + dy, r.right - r.left, r.bottom - r.top, TRUE);
    }
    MoveWindow(window.left, window.top, window.right - window.left, window.bottom - window.top + dy, TRUE);
    // Show Hint works only expanded, and never while AutoPlay plays.
    m_btnShowHint.EnableWindow(!collapse && !g_autoPlay);
    SetDlgItemText(IDC_COLLAPSE, collapse ? kExpandText : kCollapseText);
    m_expanded = collapse ? FALSE : TRUE;
    UpdateCollapseButton(m_expanded);
}

// Commands kept from earlier versions that no longer do anything.
void CBaseTemplateDlg::OnNothing() {}
