// The application object: one static instance, whose InitInstance the library's WinMain calls.
// The layer has no message loop of its own: the program runs its main dialog modally from
// InitInstance, and that dialog's loop is the program's only loop.
#pragma once

#include <windows.h>

class CWnd;

// The library's application-exit command: closes the main window. A macro, spelled exactly as
// the program's resource header spells it, so that either may be included first.
#define ID_APP_EXIT 57665

class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    virtual int ExitInstance();

    // A command that no dialog's map took; true when the application handles it.
    virtual bool OnCommand(UINT id);
    // Sends WM_CLOSE to the main window, which ends its dialog.
    void OnAppExit();

    CWnd* m_pMainWnd = nullptr;  // not owned
    HINSTANCE m_hInstance = nullptr;
};

// The one application object; null when the program has none (a test runner).
CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The module holding the program's resources: the executable itself.
HINSTANCE AfxGetResourceHandle();

// The library's main routine: InitInstance, then ExitInstance; no exception leaves it.
int AfxWinMain(HINSTANCE instance);
