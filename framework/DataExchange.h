// Dialog data exchange: DoDataExchange lists the controls once, and each DDX_ call moves one
// value in the direction the exchange was asked for (UpdateData). A failed call marks the
// exchange failed and the calls after it do nothing.
#pragma once

#include <windows.h>

#include "framework/String.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    // The dialog's control with that id; null, and the exchange failed, when there is none.
    HWND PrepareCtrl(int id);
    void Fail(HWND control);

    BOOL m_bSaveAndValidate;  // TRUE: controls to members
    CWnd* m_pDlgWnd;          // not owned
    bool m_failed = false;
    HWND m_failedControl = nullptr;  // not owned; the control to focus after a failed save
};

// Binds the object to the control by subclassing, once (both directions).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
// A check box: 0 unchecked, 1 checked, 2 indeterminate. Loading any other non-zero value checks
// the box.
void DDX_Check(CDataExchange* dx, int id, BOOL& value);
// The control's window text.
void DDX_Text(CDataExchange* dx, int id, CString& value);
