// The main dialog's menus, commands, tray icon and collapse.
// (Scaffold: the handlers are still to be written.)
#include "ui/BaseTemplateDlg.h"

void CBaseTemplateDlg::OnSysCommand(UINT, LPARAM) { Default(); }
void CBaseTemplateDlg::OnPaint() { CSkinDialog::OnPaint(); }
HCURSOR CBaseTemplateDlg::OnQueryDragIcon() { return m_hIcon; }
LRESULT CBaseTemplateDlg::OnTrayNotify(WPARAM, LPARAM) { return 0; }
void CBaseTemplateDlg::OnClose() { Default(); }
void CBaseTemplateDlg::OnAbout() {}
void CBaseTemplateDlg::OnBugReport() {}
void CBaseTemplateDlg::OnRoomPage() {}
void CBaseTemplateDlg::OnRoomBookmark() {}
void CBaseTemplateDlg::OnRoomTab20() {}
void CBaseTemplateDlg::OnRoomTab30() {}
void CBaseTemplateDlg::OnRoomTab40() {}
void CBaseTemplateDlg::OnRoomTab50() {}
void CBaseTemplateDlg::OnTrayRestore() {}
void CBaseTemplateDlg::OnCollapse() {}
void CBaseTemplateDlg::OnNothing() {}
