// The program's main dialog: the skinned window with the board display, the menus and the tray
// icon, which owns the engine and the game screen. Its timers and the AutoPlay, Show Hint and
// Play Hint buttons drive the automation cycle, whose handlers live in autoplay/.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "framework/DateTime.h"
#include "gamescreen/GameScreen.h"
#include "ui/KeltoDisplay.h"
#include "ui/SkinDialog.h"

// The tray icon's callback message, its id and its tip.
constexpr UINT WM_TRAY_NOTIFY = WM_USER + 25;
constexpr UINT kTrayIconId = 1;
constexpr const char* kTrayTip = "Sparvolen 3 Kelto";

// The tray icon's record, filled once at dialog initialisation; the icon itself is added when
// the window hides to the tray and removed when it comes back or the program ends.
extern NOTIFYICONDATAA g_trayIcon;
// 16 x 16 icons of the options dialog's Browse and Test buttons, loaded at initialisation and
// kept until the process ends.
extern HICON g_iconBrowse;
extern HICON g_iconTest;

class CBaseTemplateDlg : public CSkinDialog {
public:
    explicit CBaseTemplateDlg(CWnd* parent = nullptr);
    ~CBaseTemplateDlg() override;

    // Reads every setting from the INI file into the globals.
    static void LoadSettings();
    // Makes g_blankScreenState seven '.' characters.
    void BuildBlankScreenState();

    // The automation cycle (autoplay/).
    void OnTimer(UINT_PTR id);
    void MonitorStep();
    void ArmPlayTimeTimer();
    void ToggleAutoPlay();
    void OnShowHint();
    void OnPlayHint();
    void AutoPlayStep();
    void UpdateStats(ScreenState screenState);

    // Menus, commands, the tray icon and collapse (ui/).
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    void OnClose();
    void OnOptions();
    void OnAbout();
    void OnBugReport();
    void OnRoomPage();
    void OnRoomBookmark();
    void OnRoomTab20();
    void OnRoomTab30();
    void OnRoomTab40();
    void OnRoomTab50();
    void OnTrayRestore();
    void OnCollapse();
    void OnNothing();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    const CMessageMap* GetMessageMap() const override;

    Engine m_engine;
    GameScreen m_gameScreen;
    KeltoDisplay m_display;
    HICON m_hIcon = nullptr;
    uint8_t m_clockEnabled = 0;
    uint8_t m_ready = 1;
    COleDateTime m_autoPlayStart;

private:
    // The two search polls, ticks of timers 110 and 112.
    void ShowHintPoll();
    void AutoPlayPoll();
};
