// The main dialog's timer handler and the monitor cycle.
// (Scaffold: the ticks are still to be written.)
#include "autoplay/TimerIds.h"
#include "ui/BaseTemplateDlg.h"

void CBaseTemplateDlg::OnTimer(UINT_PTR id)
{
    if (id == kTimerMonitor) SetTimer(kTimerMonitor, kMonitorPeriodMs);
    Default();
}

void CBaseTemplateDlg::MonitorStep() {}
void CBaseTemplateDlg::ArmPlayTimeTimer() {}
