// AutoPlay, Show Hint and Play Hint, and the two search polls.
// (Scaffold: still to be written.)
#include "ui/BaseTemplateDlg.h"

void CBaseTemplateDlg::ToggleAutoPlay() {}
void CBaseTemplateDlg::OnShowHint() {}
void CBaseTemplateDlg::OnPlayHint() {}
void CBaseTemplateDlg::AutoPlayStep() {}
void CBaseTemplateDlg::ShowHintPoll() {}
void CBaseTemplateDlg::AutoPlayPoll() {}
