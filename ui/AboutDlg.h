// The About box: the program's name and notice, the maker's web address and support e-mail drawn
// as links over two hidden rectangles (a click there opens the page), and the legal texts in a
// small font.
#pragma once

#include <windows.h>

#include "framework/Dialog.h"
#include "framework/Gdi.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

protected:
    const CMessageMap* GetMessageMap() const override;

    void OnPaint();
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);

private:
    // The legal texts' font, made at the first paint and deleted with the dialog.
    CFont m_smallFont;
};
