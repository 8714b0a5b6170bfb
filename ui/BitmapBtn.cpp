// The skinned push button: owner drawing by state, hover tracking with the mouse capture, and
// the hand cursor.
#include "ui/BitmapBtn.h"

#include <string>

#include "framework/Dc.h"

namespace {
constexpr WORD kHandCursorId = 106;
}

const CMessageMap* CBitmapBtn::GetMessageMap() const
{
    using M = CMessageMapOf<CBitmapBtn>;
    static const CMessageEntry entries[] = {
        M::Message<WM_KILLFOCUS, &CBitmapBtn::OnKillFocus>(),
        M::Message<WM_MOUSEMOVE, &CBitmapBtn::OnMouseMove>(),
        M::Message<WM_CAPTURECHANGED, &CBitmapBtn::OnCaptureChanged>(),
        M::Message<WM_ERASEBKGND, &NoEraseBkgnd>(),
        M::Message<WM_SETCURSOR, &CBitmapBtn::OnSetCursor>(),
    };
    static const CMessageMap map(CButton::GetMessageMap(), entries);
    return &map;
}

BOOL CBitmapBtn::LoadBitmaps(WORD normal, WORD hover, WORD pressed, WORD disabled)
{
    m_normal.DeleteObject();
    m_hover.DeleteObject();
    m_pressed.DeleteObject();
    m_disabled.DeleteObject();
    // One after the other, in the order of the looks (the operands of & have no order).
    BOOL loaded = m_normal.LoadBitmap(normal);
    loaded = m_hover.LoadBitmap(hover) && loaded;
    loaded = m_pressed.LoadBitmap(pressed) && loaded;
    loaded = m_disabled.LoadBitmap(disabled) && loaded;
    m_bHighlight = FALSE;
    // AutoPlay reloads its pictures from its beat, when the user may be dragging the window by
    // its title bar: a capture that another window holds is not this button's to end.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    return loaded;
}

void CBitmapBtn::PreSubclassWindow()
{
    const UINT style = GetButtonStyle();
    if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) m_bHighlight = TRUE;
    SetButtonStyle(style | BS_OWNERDRAW, TRUE);
    CButton::PreSubclassWindow();
    // The skinned buttons take no keyboard focus by tabbing.
    ModifyStyle(WS_TABSTOP, 0);
    LoadHandCursor();
}

void CBitmapBtn::LoadHandCursor()
{
    if (m_hCursor) return;
    char folder[MAX_PATH] = {};
    const UINT length = ::GetWindowsDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    const std::string path = std::string(folder) + "\\winhlp32.exe";
    // Only the module's resources are wanted: mapped as data, none of its code runs.
    HMODULE module = ::LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return;
    if (HCURSOR cursor = ::LoadCursorA(module, MAKEINTRESOURCEA(kHandCursorId)))
        m_hCursor.reset(static_cast<HCURSOR>(::CopyIcon(cursor)));
    ::FreeLibrary(module);
}

BOOL CBitmapBtn::PreTranslateMessage(MSG* msg)
{
    InitToolTip();
    m_toolTip.RelayEvent(msg);
    return CButton::PreTranslateMessage(msg);
}

void CBitmapBtn::InitToolTip()
{
    if (m_toolTip.m_hWnd) return;
    m_toolTip.Create(this, 0);
    m_toolTip.Activate(FALSE);
}

void CBitmapBtn::DrawItem(LPDRAWITEMSTRUCT item)
{
    CMemoryDC memory(item->hDC);
    const CBitmap* picture = &m_normal;
    if (m_bNoHover)
        picture = m_bChecked ? &m_pressed : &m_normal;
    else if (m_bChecked && !m_bHighlight)
        picture = &m_pressed;
    else if (item->itemState & ODS_SELECTED)
        picture = &m_pressed;
    else if (m_bHighlight)
        picture = &m_hover;
    else if (item->itemState & ODS_DISABLED)
        picture = &m_disabled;
    CScopedSelect select(memory, picture->GetSafeHandle());
    RECT client;
    GetClientRect(&client);
    ::BitBlt(item->hDC, 0, 0, client.right - client.left, client.bottom - client.top, memory, 0, 0, SRCCOPY);
}

// Runs for every mouse move that reaches the button: over it, or anywhere while it holds the capture.
void CBitmapBtn::OnMouseMove(UINT flags, CPoint point)
{
    Default();
    if ((flags & MK_LBUTTON) && !m_bHighlight) return;
    if (::GetCapture() != m_hWnd && ::GetActiveWindow() && GetOwner().m_hWnd) {
        // The pointer came in: the capture reports the move that takes it out again.
        m_bHighlight = TRUE;
        SetCapture();
        Invalidate();
        return;
    }
    ClientToScreen(&point);
    HWND under = ::WindowFromPoint(point);
    if (!under || under == m_hWnd) return;
    if (m_bHighlight) {
        m_bHighlight = FALSE;
        Invalidate();
    }
    // While the left button is held the button keeps the capture, so that it sees the release.
    if (!(flags & MK_LBUTTON)) ::ReleaseCapture();
}

// Runs when the button loses the keyboard focus.
void CBitmapBtn::OnKillFocus(HWND)
{
    Default();
    m_bHighlight = FALSE;
    Invalidate();
}

// Runs when the button loses the mouse capture (also to its own click handling). After a click
// the pointer is still over the button, so the hover picture stays until it leaves.
void CBitmapBtn::OnCaptureChanged(HWND)
{
    if (m_bHighlight) {
        // Only a capture that is still this button's is given up: the window that has just
        // taken the capture keeps it.
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        Invalidate();
    }
    Default();
}

// Runs when the pointer is over the button and the system asks which cursor to show.
BOOL CBitmapBtn::OnSetCursor(HWND, UINT, UINT)
{
    if (!m_hCursor) return FALSE;
    ::SetCursor(m_hCursor.get());
    return TRUE;
}
