// A paint context that sends all drawing to an off-screen bitmap of the client's size and copies
// it to the window in one step when it goes out of scope, so a repaint never flickers.
#pragma once

#include <windows.h>

#include "framework/Dc.h"
#include "framework/Gdi.h"

class CWnd;

class CBufferDC : public CPaintDC {
public:
    // Begins painting the window; without a window or a paint context no buffer is made, and
    // nothing is drawn or copied.
    explicit CBufferDC(CWnd* window);
    // Copies the buffer to the window, then ends painting.
    ~CBufferDC() override;

    // Copies the buffer to the window's client area.
    void Flush();

    // Restores a saved state of the current (buffer) context. A restore puts back the bitmap
    // that was selected when the state was saved; with the re-select flag set, the buffer is
    // selected again afterwards so drawing keeps landing in it.
    BOOL RestoreDC(int saved) override;

private:
    HDC m_paintDC = nullptr;   // the window's paint context; not owned (the base ends the paint)
    HDC m_attribDC = nullptr;  // not owned
    CMemoryDC m_memDC;
    CBitmap m_buffer;
    CBitmapHandle m_previous;  // what the memory context held before the buffer; not owned
    RECT m_client = {};
    BOOL m_reselect = FALSE;  // nothing sets it: every saved state here holds the buffer already
};
