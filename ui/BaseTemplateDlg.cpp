// The main dialog: construction, initialisation and the message map.
// (Scaffold: initialisation is still to be completed.)
#include "ui/BaseTemplateDlg.h"

#include "autoplay/TimerIds.h"
#include "framework/App.h"
#include "resources/ResourceIds.h"
#include "support/Support.h"
#include "ui/Config.h"

NOTIFYICONDATAA g_trayIcon = {};
HICON g_iconBrowse = nullptr;
HICON g_iconTest = nullptr;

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

BOOL CBaseTemplateDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    m_display.SubclassDlgItem(IDC_DISPLAY, this);
    BuildBlankScreenState();
    LoadSettings();
    g_mainWindow = m_hWnd;
    SetTimer(kTimerMonitor, kMonitorPeriodMs);
    SetTimer(kTimerClockEnable, kClockEnableDelayMs);
    return TRUE;
}
