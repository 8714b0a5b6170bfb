// Start-up: the main dialog runs modally and the program ends when it does.
#include "ui/BaseTemplateApp.h"

#include "resources/ResourceIds.h"
#include "ui/BaseTemplateDlg.h"

BOOL CBaseTemplateApp::InitInstance()
{
    // The program hosts no embedded (ActiveX) controls, and the layer has no container support
    // to switch on: the dialog is an ordinary one.
    CBaseTemplateDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    // FALSE: the library ends the application instead of running a message loop of its own.
    return FALSE;
}

bool CBaseTemplateApp::OnCommand(UINT id)
{
    // The library's help command: there is no help viewer behind it, so it is taken and shows
    // nothing (the Help menu's items call the support library instead).
    if (id == ID_HELP) return true;
    return CWinApp::OnCommand(id);
}
