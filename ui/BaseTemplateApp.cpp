// Start-up: the main dialog runs modally and the program ends when it does.
#include "ui/BaseTemplateApp.h"

#include "ui/BaseTemplateDlg.h"

BOOL CBaseTemplateApp::InitInstance()
{
    CBaseTemplateDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    // FALSE: the library ends the application instead of running a message loop of its own.
    return FALSE;
}
