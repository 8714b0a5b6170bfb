// Control windows.
#include "framework/Controls.h"

void EnsureCommonControls()
{
    // The function-local static runs the registration once per process, even with concurrent
    // callers; a failed registration is not retried.
    static const bool registered = [] {
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
        return ::InitCommonControlsEx(&classes) != FALSE;
    }();
    (void)registered;
}

void CButton::DrawItem(LPDRAWITEMSTRUCT)
{
}

bool CButton::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* result)
{
    // Only WM_DRAWITEM is claimed; returning false leaves every other reflected message to the
    // caller, and a result of TRUE marks the item as drawn.
    if (message != WM_DRAWITEM) return false;
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    *result = TRUE;
    return true;
}

BOOL CToolTipCtrl::Create(const CWindow* parent, DWORD style)
{
    // The tooltip class must be registered before CreateEx can use it.
    EnsureCommonControls();
    return CreateEx(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, parent ? parent->m_hWnd : nullptr, nullptr);
}
