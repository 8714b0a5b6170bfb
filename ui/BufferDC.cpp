// The buffered paint context.
#include "ui/BufferDC.h"

#include "framework/Wnd.h"

// When no window or paint context is given, or the memory context or bitmap cannot be made, the
// constructor returns before the swap, so m_hDC stays the window's context: drawing goes straight
// to the screen, and Flush and the destructor skip the copy.
CBufferDC::CBufferDC(CWnd* window) : CPaintDC(window)
{
    if (!window || !m_hDC) return;
    m_paintDC = m_hDC;
    m_attribDC = m_hAttribDC;
    window->GetClientRect(&m_client);
    if (!m_memDC.CreateCompatibleDC(m_paintDC) ||
        !m_buffer.CreateCompatibleBitmap(m_paintDC, m_client.right - m_client.left, m_client.bottom - m_client.top))
        return;
    m_previous = static_cast<HBITMAP>(::SelectObject(m_memDC, m_buffer));
    // From here on every drawing call made through this object lands in the buffer.
    m_hDC = m_hAttribDC = m_memDC;
    m_reselect = FALSE;
}

CBufferDC::~CBufferDC()
{
    if (m_hDC == m_paintDC) return;  // no buffer was made
    // The copy runs while the buffer is still selected in m_memDC; after the old bitmap goes back,
    // the buffer could no longer be the source.
    Flush();
    ::SelectObject(m_memDC, m_previous);
    m_buffer.DeleteObject();
    // The window's own handles are put back so that the base destructor ends the paint on the
    // context it began it on.
    m_hDC = m_paintDC;
    m_hAttribDC = m_attribDC;
    m_memDC.DeleteDC();
}

void CBufferDC::Flush()
{
    if (m_hDC == m_paintDC) return;
    ::BitBlt(m_paintDC, m_client.left, m_client.top, m_client.right - m_client.left, m_client.bottom - m_client.top,
             m_memDC, 0, 0, SRCCOPY);
}

BOOL CBufferDC::RestoreDC(int saved)
{
    const BOOL restored = CPaintDC::RestoreDC(saved);
    // Without this re-select, drawing after the restore would go to whichever bitmap the restored
    // state held rather than the buffer.
    if (m_reselect && m_buffer.GetSafeHandle()) ::SelectObject(m_hDC, m_buffer);
    return restored;
}
