// The data exchange calls.
#include "framework/DataExchange.h"

#include "framework/Wnd.h"

HWND CDataExchange::PrepareCtrl(int id)
{
    // Once the exchange has failed, every later lookup returns null, so the remaining DDX_ calls
    // do nothing.
    if (m_failed) return nullptr;
    HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    if (!control) Fail(nullptr);
    return control;
}

void CDataExchange::Fail(HWND control)
{
    // Only the first failure is kept, so the control to focus stays the first one that failed; a
    // missing control records null.
    if (m_failed) return;
    m_failed = true;
    m_failedControl = control;
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    // An object already bound is skipped, so a repeated exchange does not subclass the same
    // control twice.
    if (control.m_hWnd || dx->m_failed) return;
    HWND window = dx->PrepareCtrl(id);
    // A failed subclass marks the exchange failed with that window as the control to focus.
    if (window && !control.SubclassWindow(window)) dx->Fail(window);
}

void DDX_Check(CDataExchange* dx, int id, BOOL& value)
{
    HWND control = dx->PrepareCtrl(id);
    if (!control) return;
    if (dx->m_bSaveAndValidate) {
        // BM_GETCHECK gives 0, 1 or 2 for unchecked, checked or indeterminate, matching the values
        // this call keeps.
        value = static_cast<BOOL>(::SendMessageA(control, BM_GETCHECK, 0, 0));
    } else {
        // For example, 5 loads as checked and 2 as indeterminate.
        const WPARAM state = value == 0 ? BST_UNCHECKED : value == 2 ? BST_INDETERMINATE : BST_CHECKED;
        ::SendMessageA(control, BM_SETCHECK, state, 0);
    }
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    HWND control = dx->PrepareCtrl(id);
    if (!control) return;
    if (dx->m_bSaveAndValidate)
        CWindow(control).GetWindowText(value);
    else
        ::SetWindowTextA(control, value);
}
