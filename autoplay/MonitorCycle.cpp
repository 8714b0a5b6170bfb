// The main dialog's timer handler and the monitor cycle: the monitor beat with its status line,
// the frame of the AutoPlay beat with the stop by a held mouse button, the play-time limit, the
// elapsed-time clock, the focus keeper and the hide to the tray. Every tick runs on the
// user-interface thread; the search thread is only looked at through g_searchBusy.
#include "autoplay/AutomationFlags.h"
#include "autoplay/ReadyMove.h"
#include "autoplay/TimerIds.h"
#include "gamescreen/InputRoutines.h"
#include "resources/ResourceIds.h"
#include "ui/BaseTemplateDlg.h"
#include "ui/Settings.h"

namespace {

constexpr UINT kStatusSlot = 0;
constexpr UINT kClockSlot = 1;

// The support library's bug-report window: while it is open the monitor leaves the game alone.
constexpr const char* kBugReportClass = "libBRDlg";
constexpr const char* kBugReportTitle = "Send Bug Report";

// The held-button stop: the button held for this long with the pointer within this distance.
constexpr uint32_t kHoldStopMs = 3000;
constexpr float kHoldStillDistance = 15.0f;

// Play-time limits by g_playTime index 0..5; index 6 never stops.
constexpr UINT kPlayTimeMs[] = {3600000, 7200000, 14400000, 28800000, 57600000, 86400000};

// Kept for the whole process, across AutoPlay runs.
uint8_t g_focusGrace = 0;
POINT g_holdPoint = {0, 0};
POINT g_holdLastReading = {0, 0};
uint32_t g_holdStartTick = 0;
bool g_holdWatchStarted = false;

UINT BeatPeriodMs()
{
    return static_cast<UINT>(g_playSpeed * kPauseStepMs);
}

}  // namespace

void CBaseTemplateDlg::OnTimer(UINT_PTR id)
{
    switch (id) {
    case kTimerHideToTray:
        KillTimer(kTimerHideToTray);
        ShowWindow(SW_HIDE);
        Shell_NotifyIconA(NIM_ADD, &g_trayIcon);
        break;

    case kTimerMonitor:
        KillTimer(kTimerMonitor);
        if (FindWindowA(kBugReportClass, kBugReportTitle)) {
            // The user is writing a report: no snapshot, the status line keeps its text.
        } else if (m_gameScreen.IsLocated() || m_gameScreen.LocateGame()) {
            MonitorStep();
        } else if (!m_gameScreen.HasWindow()) {
            SetText(kStatusSlot, "Game Not Found", TRUE);
        } else if (!m_gameScreen.IsLocated()) {
            SetText(kStatusSlot, g_zoomResetPending ? "searching for game area" : "Searching for game area", TRUE);
        }
        SetTimer(kTimerMonitor, kMonitorPeriodMs);
        break;

    case kTimerAutoPlayBeat: {
        KillTimer(kTimerAutoPlayBeat);
        // While a move is played or a search polled, the beat leaves the step out.
        if (m_ready) AutoPlayStep();
        // Only a stop: with AutoPlay already off (the step may just have stopped it), a toggle
        // would try to switch it on again.
        if (!m_gameScreen.HasWindow() && g_autoPlay) ToggleAutoPlay();

        // The user holding the primary button nearly still for a while outside the AutoPlay
        // button takes the mouse back.
        if (!g_holdWatchStarted) {
            g_holdWatchStarted = true;
            g_holdStartTick = GetTickCount();
        }
        if (!IsMouseButtonDown(kPrimaryButton) || !g_autoPlay) {
            g_holdStartTick = GetTickCount();
        } else {
            GetCursorPos(&g_holdLastReading);
            if (PointDistance(g_holdPoint.x, g_holdPoint.y, g_holdLastReading.x, g_holdLastReading.y) >
                kHoldStillDistance) {
                g_holdPoint = g_holdLastReading;
                g_holdStartTick = GetTickCount();
            }
            if (static_cast<uint32_t>(GetTickCount() - g_holdStartTick) >= kHoldStopMs) {
                POINT cursor{};
                GetCursorPos(&cursor);
                if (WindowFromPoint(cursor) != ::GetDlgItem(m_hWnd, IDC_AUTOPLAY)) ToggleAutoPlay();
            }
        }
        if (g_autoPlay) SetTimer(kTimerAutoPlayBeat, BeatPeriodMs());
        break;
    }

    case kTimerPlayTime:
        // The game in progress is finished: the next end-of-game screen stops AutoPlay.
        KillTimer(kTimerPlayTime);
        g_alwaysPlayAgain = 0;
        break;

    case kTimerClock:
        if (m_clockEnabled) {
            const COleDateTime now = COleDateTime::GetCurrentTime();
            // The system time went back (the end of daylight saving, a change by hand): the
            // clock counts on from now rather than show a negative span.
            if ((now - m_autoPlayStart).m_span < 0) m_autoPlayStart = now;
            SetText(kClockSlot, (now - m_autoPlayStart).Format("%H:%M:%S"), TRUE);
        }
        break;

    case kTimerClockEnable:
        KillTimer(kTimerClockEnable);
        m_clockEnabled = 1;
        break;

    case kTimerFocusKeeper:
        KillTimer(kTimerFocusKeeper);
        if (m_gameScreen.IsForeground() || IsMouseButtonDown(kPrimaryButton)) {
            SetTimer(kTimerFocusKeeper, kFocusKeeperPeriodMs);
        } else if (g_focusGrace) {
            m_gameScreen.BringToFront();
            g_focusGrace = 0;
            SetTimer(kTimerFocusKeeper, kFocusKeeperPeriodMs);
        } else {
            // The user may have switched away on purpose: give them a moment first.
            g_focusGrace = 1;
            SetTimer(kTimerFocusKeeper, kFocusKeeperGraceMs);
        }
        break;

    case kTimerShowHintPoll:
        ShowHintPoll();
        break;

    case kTimerAutoPlayPoll:
        AutoPlayPoll();
        break;

    default:
        break;
    }
    Default();
}

void CBaseTemplateDlg::MonitorStep()
{
    // While AutoPlay runs its beats read the game; the monitor only keeps it located.
    if (!g_autoPlay) {
        const ScreenState state = m_gameScreen.AnalyseScreen();
        UpdateStats(state);
        m_display.SetScreenState(CString(state));
        // Whatever the request answers now; a later tick shows the move once the search is done.
        if (g_alwaysHint) m_display.ShowHint(WithReadyMove(m_engine.GetHint(state)));
    }
    if (g_searchBusy.load(std::memory_order_acquire))
        SetText(kStatusSlot, "Thinking...", TRUE);
    else if (g_autoPlay)
        SetText(kStatusSlot, "Playing...", TRUE);
    else
        SetText(kStatusSlot, "Monitoring game...", TRUE);
}

void CBaseTemplateDlg::ArmPlayTimeTimer()
{
    if (g_playTime >= 0 && g_playTime < kPlayTimeNever)
        SetTimer(kTimerPlayTime, kPlayTimeMs[g_playTime]);
    else if (g_playTime == kPlayTimeNever)
        KillTimer(kTimerPlayTime);
}
