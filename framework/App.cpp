// The application object and the library's main routine.
#include "framework/App.h"

#include "framework/Wnd.h"

namespace {
// Each constructor stores itself here, so if several instances exist the last one constructed is
// the one returned.
CWinApp* g_app = nullptr;  // not owned: the program's static instance
}

CWinApp::CWinApp()
{
    g_app = this;
}

CWinApp::~CWinApp()
{
    // Cleared only while this object is still the one registered, so destroying an earlier
    // instance leaves a later one in place.
    if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return FALSE;
}

int CWinApp::ExitInstance()
{
    return 0;
}

bool CWinApp::OnCommand(UINT id)
{
    if (id != ID_APP_EXIT) return false;
    OnAppExit();
    return true;
}

void CWinApp::OnAppExit()
{
    // Does nothing when there is no main window, or when its handle does not exist yet or is gone.
    if (m_pMainWnd && m_pMainWnd->m_hWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

CWinApp* AfxGetApp()
{
    return g_app;
}

CWnd* AfxGetMainWnd()
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetResourceHandle()
{
    return ::GetModuleHandleA(nullptr);
}

int AfxWinMain(HINSTANCE instance)
{
    CWinApp* app = AfxGetApp();
    // Without an application object there is nothing to run, and the exit code is -1.
    if (!app) return -1;
    app->m_hInstance = instance;
    try {
        // The result of InitInstance is ignored; ExitInstance supplies the exit code, and an
        // exception from either is reported and becomes -1.
        app->InitInstance();
        return app->ExitInstance();
    } catch (...) {
        ReportStoppedException("the application's main routine", 0);
        return -1;
    }
}
