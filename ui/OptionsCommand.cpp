// The main dialog's options command (menu "Program options" and the tray menu's "Options").
#include "ui/BaseTemplateDlg.h"

#include "ui/ProgramOptions.h"
#include "ui/Settings.h"

// Runs the options dialog; once it has written the file on OK, the settings are read back and
// the window's place above or among the others follows the new "Always on top".
void CBaseTemplateDlg::OnOptions()
{
    CProgramOptions options(nullptr);
    if (options.DoModal() != IDOK) return;
    LoadSettings();
    SetWindowPos(g_alwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
}
