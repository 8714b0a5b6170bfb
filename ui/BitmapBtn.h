// The skinned push button of the main window: one of four pictures by state (normal, hover,
// pressed, disabled), the hover picture while the pointer is over it, and a hand cursor. It
// draws no text and no focus rectangle: the label is part of the pictures.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

#include "framework/Controls.h"
#include "framework/Gdi.h"

class CBitmapBtn : public CButton {
public:
    CBitmapBtn() = default;

    // Replaces the four pictures with the bitmap resources, drops the hover highlight and
    // releases the mouse capture when the button holds it. Does not repaint: the caller repaints
    // the dialog. TRUE when all four loaded.
    BOOL LoadBitmaps(WORD normal, WORD hover, WORD pressed, WORD disabled);

    BOOL PreTranslateMessage(MSG* msg) override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    void PreSubclassWindow() override;
    const CMessageMap* GetMessageMap() const override;

    void OnKillFocus(HWND newFocus);
    void OnMouseMove(UINT flags, CPoint point);
    void OnCaptureChanged(HWND newCapture);
    BOOL OnSetCursor(HWND window, UINT hitTest, UINT message);

    // Copies cursor 106 of winhlp32.exe in the Windows folder, once; without that file or
    // cursor the button has no cursor of its own.
    void LoadHandCursor();
    // Creates the tooltip on first use, deactivated and without tools: no tip is ever shown.
    void InitToolTip();

    struct CursorDestroyer {
        void operator()(HICON cursor) const { ::DestroyCursor(cursor); }
    };

    CToolTipCtrl m_toolTip;
    BOOL m_bChecked = FALSE;    // latched look; never set in this program
    BOOL m_bNoHover = FALSE;    // plain mode; never set in this program
    BOOL m_bHighlight = FALSE;  // the pointer is over the button
    CBitmap m_normal;
    CBitmap m_hover;
    CBitmap m_pressed;
    CBitmap m_disabled;
    std::unique_ptr<std::remove_pointer_t<HCURSOR>, CursorDestroyer> m_hCursor;  // our own copy
};
