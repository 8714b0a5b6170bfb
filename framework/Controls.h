// Control windows in the class library's names. A dialog binds them to its controls by data
// exchange (DDX_Control) or SubclassDlgItem; each is a CWnd, so a class derived from one can
// have a message map of its own.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "framework/Wnd.h"

// Registers the common control classes this layer uses (trackbars, tooltips), once.
void EnsureCommonControls();

class CButton : public CWnd {
public:
    UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
    void SetButtonStyle(UINT style, BOOL redraw = TRUE) const { SendMessage(BM_SETSTYLE, style, redraw); }
    HICON SetIcon(HICON icon) const
    {
        return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
    }

    // Draws an owner-drawn button; the parent reflects its WM_DRAWITEM here.
    virtual void DrawItem(LPDRAWITEMSTRUCT item);

protected:
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CStatic : public CWnd {};

class CSliderCtrl : public CWnd {
public:
    void SetRange(int minimum, int maximum, BOOL redraw = FALSE) const
    {
        SendMessage(TBM_SETRANGEMIN, FALSE, minimum);
        SendMessage(TBM_SETRANGEMAX, redraw, maximum);
    }
    void SetTicFreq(int frequency) const { SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(frequency)); }
    void SetPos(int position) const { SendMessage(TBM_SETPOS, TRUE, position); }
    int GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
};

class CComboBox : public CWnd {
public:
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    int SetCurSel(int index) const { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
};

// A tooltip window owned by this object: created by Create, destroyed with the object.
class CToolTipCtrl : public CWnd {
public:
    BOOL Create(const CWindow* parent, DWORD style = 0);
    void Activate(BOOL activate) const { SendMessage(TTM_ACTIVATE, activate); }
    void RelayEvent(MSG* msg) const { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }
};
