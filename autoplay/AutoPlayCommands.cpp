// AutoPlay, Show Hint and Play Hint: the three buttons, the step that every AutoPlay beat runs,
// and the two 20 ms polls that wait for the search thread without blocking the user interface.
// m_ready keeps a second step, Show Hint and Play Hint out while a move is played (the move
// player pumps messages between its clicks) or while a step waits for its search.
#include "autoplay/AutomationFlags.h"
#include "autoplay/ReadyMove.h"
#include "autoplay/TimerIds.h"
#include "ui/BaseTemplateDlg.h"
#include "ui/Settings.h"

namespace {

// The pointer leaves the AutoPlay button when AutoPlay starts, so that a button still held from
// the click is not taken for the user holding the mouse over the game.
constexpr LONG kPointerLift = 25;
// Play Hint keeps asking for a move this long after it was pressed.
constexpr uint32_t kPlayHintPatienceMs = 3000;
constexpr size_t kEndOfGamePosition = 4;

bool SearchBusy()
{
    return g_searchBusy.load(std::memory_order_acquire) != 0;
}

bool EndOfGameShows(const ScreenState& state)
{
    return state.size() > kEndOfGamePosition && state[kEndOfGamePosition] == kScreenShowing;
}

}  // namespace

void CBaseTemplateDlg::ToggleAutoPlay()
{
    if (!g_autoPlay && !m_gameScreen.LocateGame()) return;
    g_autoPlay = g_autoPlay ? 0 : 1;

    if (g_autoPlay) {
        if (!g_playHintMode) {
            POINT cursor{};
            GetCursorPos(&cursor);
            SetCursorPos(cursor.x, cursor.y - kPointerLift);
        }
        SetTimer(kTimerAutoPlayBeat, kFirstBeatMs);
        ArmPlayTimeTimer();
        m_autoPlayStart = COleDateTime::GetCurrentTime();
        SetTimer(kTimerClock, kClockPeriodMs);
    } else {
        g_playHintMode = 0;
        KillTimer(kTimerAutoPlayBeat);
        KillTimer(kTimerPlayTime);
        KillTimer(kTimerClock);
    }

    // A play-time limit may have switched play-again off to end the last run; every start and
    // stop puts it back.
    if (g_playTime < kPlayTimeNever && !g_alwaysPlayAgain) g_alwaysPlayAgain = 1;

    if (g_autoPlay) {
        if (!m_gameScreen.IsForeground()) m_gameScreen.BringToFront();
        SetTimer(kTimerFocusKeeper, kFocusKeeperPeriodMs);
    } else {
        KillTimer(kTimerFocusKeeper);
    }
    UpdateAutoPlayButtons(g_autoPlay);
}

void CBaseTemplateDlg::OnShowHint()
{
    if (!m_gameScreen.IsLocated() || g_autoPlay || !m_ready) return;
    const ScreenState state = m_gameScreen.AnalyseScreen();
    m_display.SetScreenState(CString(state));
    UpdateStats(state);
    const ActionList actions = m_engine.GetHint(state);
    if (!SearchBusy())
        m_display.ShowHint(WithReadyMove(actions));
    else
        SetTimer(kTimerShowHintPoll, kSearchPollMs);
}

void CBaseTemplateDlg::ShowHintPoll()
{
    if (SearchBusy()) return;
    KillTimer(kTimerShowHintPoll);
    const ScreenState state = m_gameScreen.AnalyseScreen();
    if (HintMoveReady()) {
        m_display.SetScreenState(CString(state));
        m_display.ShowHint(ActionList{kActionPlayMove});
    }
}

void CBaseTemplateDlg::OnPlayHint()
{
    if (!m_gameScreen.IsLocated() || g_autoPlay || !m_ready) return;
    g_playHintTick = GetTickCount();
    g_playHintMode = 1;
    ToggleAutoPlay();
    // The game lost since its last reading keeps AutoPlay off; the mode must not stay behind for
    // the next AutoPlay, which would then play one move only and leave the pointer where it is.
    if (!g_autoPlay) g_playHintMode = 0;
}

void CBaseTemplateDlg::AutoPlayStep()
{
    const ScreenState state = m_gameScreen.AnalyseScreen();
    UpdateStats(state);
    m_display.SetScreenState(CString(state));
    if (!g_alwaysPlayAgain && EndOfGameShows(state)) {
        ToggleAutoPlay();
        return;
    }

    m_ready = 0;
    const ActionList actions = WithReadyMove(m_engine.GetHint(state));
    if (SearchBusy()) {
        // The beats skip the step until the poll has the search's answer.
        SetTimer(kTimerAutoPlayPoll, kSearchPollMs);
        return;
    }
    m_ready = m_gameScreen.PlayActions(actions) ? 1 : 0;
    if (g_playHintMode) {
        const bool stillPatient = static_cast<uint32_t>(GetTickCount() - g_playHintTick) < kPlayHintPatienceMs;
        if (!(actions.empty() && stillPatient)) ToggleAutoPlay();
    }
}

void CBaseTemplateDlg::AutoPlayPoll()
{
    if (SearchBusy()) return;
    KillTimer(kTimerAutoPlayPoll);
    // Locates and reads the game once more, so the clicks go where the game is now.
    m_gameScreen.AnalyseScreen();
    if (HintMoveReady()) {
        if (g_autoPlay) m_gameScreen.PlayActions(ActionList{kActionPlayMove});
        if (g_playHintMode) ToggleAutoPlay();
    }
    m_ready = 1;
    if (g_autoPlay) SetTimer(kTimerAutoPlayBeat, static_cast<UINT>(g_playSpeed * kPauseStepMs));
}
