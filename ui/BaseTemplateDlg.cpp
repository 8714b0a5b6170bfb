// The main dialog: construction, initialisation and the message map.
#include "ui/BaseTemplateDlg.h"

#include <cstdlib>
#include <ctime>

#include "autoplay/TimerIds.h"
#include "framework/App.h"
#include "resources/ResourceIds.h"
#include "support/Support.h"
#include "ui/Config.h"
#include "ui/LargeDpi.h"
#include "ui/ProgramFolder.h"
#include "ui/Settings.h"

NOTIFYICONDATAA g_trayIcon = {};
HICON g_iconBrowse = nullptr;
HICON g_iconTest = nullptr;

namespace {

constexpr const char* kGamesAtStart = "Games: 0";
constexpr const char* kHiScoreAtStart = "HiScore: 0";
constexpr const char* kTokensAtStart = "Tokens: 0";

// The skinned buttons' places on the skin, in client pixels; every button look is 100 x 33.
constexpr POINT kShowHintPlace = {10, 235};
constexpr POINT kPlayHintPlace = {10, 269};
constexpr POINT kAutoPlayPlace = {118, 235};
constexpr POINT kCollapsePlace = {118, 269};
constexpr SIZE kButtonSize = {100, 33};

// The hidden text 1010 sits in the bottom strip, from the client's bottom-right corner.
constexpr int kSpareTextRightInset = 75;
constexpr int kSpareTextBottomInset = 17;
constexpr SIZE kSpareTextSize = {71, 14};

constexpr int kSmallIconSize = 16;

// The Browse and Test icons live until the process ends; a second dialog in the same process
// (the tests run many) reuses them rather than loading another pair.
HICON LoadSmallIcon(HICON loaded, WORD id)
{
    if (loaded) return loaded;
    return static_cast<HICON>(LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id), IMAGE_ICON, kSmallIconSize,
                                         kSmallIconSize, LR_DEFAULTCOLOR));
}

void FillTrayRecord(HWND dialog)
{
    g_trayIcon = {};
    // The record's size in this build: the whole record with the balloon icon field.
    g_trayIcon.cbSize = sizeof(NOTIFYICONDATAA);
    g_trayIcon.hWnd = dialog;
    g_trayIcon.uID = kTrayIconId;
    g_trayIcon.uCallbackMessage = WM_TRAY_NOTIFY;
    g_trayIcon.hIcon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_PROGRAM));
    lstrcpynA(g_trayIcon.szTip, kTrayTip, sizeof g_trayIcon.szTip);
    g_trayIcon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
}

// Above 96 DPI the system draws the frame, the title bar and the menu bar larger, so the window is
// sized for its client area to be exactly the skin's, which the buttons and the text slots are
// laid out for; the board display takes a fixed larger rectangle. At 96 and below nothing is
// resized.
void SizeForLargeDpi(const CWindow& dialog, const CWindow& boardDisplay)
{
    const int dpi = MeanDpi(ReadScreenDpi());
    if (dpi <= kPlainDpi) return;
    BITMAP skin{};
    {
        CBitmap bitmap;
        bitmap.LoadBitmap(IDB_SKIN);
        bitmap.GetBitmap(&skin);
    }
    const RECT& display = kLargeDpiDisplay;
    boardDisplay.MoveWindow(display.left, display.top, display.right - display.left, display.bottom - display.top, TRUE);
    RECT window = {0, 0, skin.bmWidth, skin.bmHeight};
    AdjustWindowRectEx(&window, dialog.GetStyle(), ::GetMenu(dialog) != nullptr, dialog.GetExStyle());
    const LONG width = window.right - window.left;
    const LONG height = window.bottom - window.top;
    // No insert-after window: the window also goes to the top of its band.
    dialog.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE);
    // A menu bar that wraps onto a second row, or a frame that the platform measures otherwise,
    // leaves the client off the skin's size: the window is corrected once by the difference.
    RECT client{};
    dialog.GetClientRect(&client);
    const LONG dx = skin.bmWidth - (client.right - client.left);
    const LONG dy = skin.bmHeight - (client.bottom - client.top);
    if (dx != 0 || dy != 0) dialog.SetWindowPos(nullptr, 0, 0, width + dx, height + dy, SWP_NOMOVE | SWP_NOZORDER);
}

}  // namespace

// The record holds every field up to the balloon icon's: the tray reads all of them.
static_assert(sizeof(NOTIFYICONDATAA) >= offsetof(NOTIFYICONDATAA, hBalloonIcon) + sizeof(HICON),
              "the tray record lacks its later fields");

CBaseTemplateDlg::CBaseTemplateDlg(CWnd* parent) : CSkinDialog(IDD_MAIN, IDB_SKIN, parent)
{
    m_autoPlayStart = COleDateTime(0.0);
    m_hIcon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_PROGRAM));
}

CBaseTemplateDlg::~CBaseTemplateDlg() = default;

const CMessageMap* CBaseTemplateDlg::GetMessageMap() const
{
    using M = CMessageMapOf<CBaseTemplateDlg>;
    static const CMessageEntry entries[] = {
        M::Message<WM_SYSCOMMAND, &CBaseTemplateDlg::OnSysCommand>(),
        M::Message<WM_PAINT, &CBaseTemplateDlg::OnPaint>(),
        M::Message<WM_QUERYDRAGICON, &CBaseTemplateDlg::OnQueryDragIcon>(),
        M::Message<WM_TRAY_NOTIFY, &CBaseTemplateDlg::OnTrayNotify>(),
        M::Message<WM_CLOSE, &CBaseTemplateDlg::OnClose>(),
        M::Message<WM_TIMER, &CBaseTemplateDlg::OnTimer>(),
        M::Command<ID_PROGRAM_OPTIONS, &CBaseTemplateDlg::OnOptions>(),
        M::Command<ID_REQUEST_FEATURE, &RequestAFeature>(),
        M::Command<ID_REFER_A_KELTO, &ReferAKelto>(),
        M::Command<ID_ABOUT, &CBaseTemplateDlg::OnAbout>(),
        M::Command<ID_WEBSITE, &Forum>(),
        M::Command<ID_BUG_REPORT, &CBaseTemplateDlg::OnBugReport>(),
        M::Command<ID_ROOM_PAGE, &CBaseTemplateDlg::OnRoomPage>(),
        M::Command<ID_ROOM_BOOKMARK, &CBaseTemplateDlg::OnRoomBookmark>(),
        M::Command<ID_INSTRUCTIONS, &HelpFile>(),
        M::Command<ID_ROOM_TAB20, &CBaseTemplateDlg::OnRoomTab20>(),
        M::Command<ID_ROOM_TAB30, &CBaseTemplateDlg::OnRoomTab30>(),
        M::Command<ID_ROOM_TAB40, &CBaseTemplateDlg::OnRoomTab40>(),
        M::Command<ID_ROOM_TAB50, &CBaseTemplateDlg::OnRoomTab50>(),
        M::Command<ID_NOTHING_A, &CBaseTemplateDlg::OnNothing>(),
        M::Command<ID_NOTHING_B, &CBaseTemplateDlg::OnNothing>(),
        M::Command<ID_TRAY_RESTORE, &CBaseTemplateDlg::OnTrayRestore>(),
        M::Command<ID_TRAY_OPTIONS, &CBaseTemplateDlg::OnOptions>(),
        M::Command<IDC_AUTOPLAY, &CBaseTemplateDlg::ToggleAutoPlay>(),
        M::Command<IDC_SHOWHINT, &CBaseTemplateDlg::OnShowHint>(),
        M::Command<IDC_PLAYHINT, &CBaseTemplateDlg::OnPlayHint>(),
        M::Command<IDC_COLLAPSE, &CBaseTemplateDlg::OnCollapse>(),
        M::Command<IDC_TEST_BUTTON, &CBaseTemplateDlg::OnNothing>(),
    };
    static const CMessageMap map(CSkinDialog::GetMessageMap(), entries);
    return &map;
}

void CBaseTemplateDlg::LoadSettings()
{
    ::LoadSettings();
}

void CBaseTemplateDlg::BuildBlankScreenState()
{
    g_blankScreenState.clear();
    g_blankScreenState.append(7, kScreenAbsent);
}

void CBaseTemplateDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinDialog::DoDataExchange(dx);
}

// Runs once, when the dialog's window exists: everything the automation cycle needs is set up
// here, and its two first timers started last.
BOOL CBaseTemplateDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    m_display.SubclassDlgItem(IDC_DISPLAY, this);
    g_iconBrowse = LoadSmallIcon(g_iconBrowse, IDI_BROWSE);
    g_iconTest = LoadSmallIcon(g_iconTest, IDI_TEST_SOUND);
    BuildBlankScreenState();
    // The click jitter of the move player draws from the runtime's generator.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    LoadSettings();

    if (g_alwaysOnTop) {
        SetForegroundWindow();
        SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    } else {
        SetWindowPos(HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    }

    if (g_playSoundOnStart && !g_soundFile.empty()) PlaySoundFile(g_soundFile);

    m_clockEnabled = 0;
    m_ready = 1;
    SetText(2, kGamesAtStart, TRUE);
    SetText(3, kHiScoreAtStart, TRUE);
    SetText(4, kTokensAtStart, TRUE);
    g_mainWindow = m_hWnd;
    FillTrayRecord(m_hWnd);

    RECT client;
    GetClientRect(&client);
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    GetDlgItem(IDC_SPARE_TEXT)
        .MoveWindow(w - kSpareTextRightInset, h - kSpareTextBottomInset, kSpareTextSize.cx, kSpareTextSize.cy, FALSE);
    const struct {
        int id;
        POINT place;
    } buttons[] = {{IDC_SHOWHINT, kShowHintPlace},
                   {IDC_PLAYHINT, kPlayHintPlace},
                   {IDC_AUTOPLAY, kAutoPlayPlace},
                   {IDC_COLLAPSE, kCollapsePlace}};
    for (const auto& button : buttons)
        GetDlgItem(button.id).MoveWindow(button.place.x, button.place.y, kButtonSize.cx, kButtonSize.cy, TRUE);

    SizeForLargeDpi(*this, m_display);

    SetTimer(kTimerMonitor, kMonitorPeriodMs);
    SetTimer(kTimerClockEnable, kClockEnableDelayMs);
    return TRUE;
}
