// Device contexts: attributes reach both handles, the scoped kinds give back what they acquired.
#include "framework/Dc.h"

#include "framework/Window.h"

int CDC::SetBkMode(int mode)
{
    // A separate attribute DC gets the mode too; the previous value returned is the output DC's.
    if (m_hAttribDC && m_hAttribDC != m_hDC) ::SetBkMode(m_hAttribDC, mode);
    return ::SetBkMode(m_hDC, mode);
}

COLORREF CDC::SetTextColor(COLORREF colour)
{
    if (m_hAttribDC && m_hAttribDC != m_hDC) ::SetTextColor(m_hAttribDC, colour);
    return ::SetTextColor(m_hDC, colour);
}

CPaintDC::CPaintDC(const CWindow* window) : m_hWnd(window ? window->GetSafeHwnd() : nullptr)
{
    // Both handles are the DC that BeginPaint returns; with no window neither is set and nothing
    // is painted.
    if (m_hWnd) m_hDC = m_hAttribDC = ::BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC()
{
    // EndPaint is called only when BeginPaint actually gave a DC.
    if (m_hWnd && m_ps.hdc) ::EndPaint(m_hWnd, &m_ps);
}

BOOL CMemoryDC::CreateCompatibleDC(HDC compatibleWith)
{
    // A DC from an earlier call is deleted first, so calling again does not leak it.
    DeleteDC();
    m_hDC = m_hAttribDC = ::CreateCompatibleDC(compatibleWith);
    return m_hDC != nullptr;
}

void CMemoryDC::DeleteDC()
{
    if (m_hDC) ::DeleteDC(m_hDC);
    m_hDC = m_hAttribDC = nullptr;
}
