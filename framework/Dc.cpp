// Device contexts: selections and attributes reach both handles, the scoped kinds give back what
// they acquired.
#include "framework/Dc.h"

#include "framework/Window.h"

HGDIOBJ CDC::SelectObject(HGDIOBJ object)
{
    if (m_hAttribDC && m_hAttribDC != m_hDC) ::SelectObject(m_hAttribDC, object);
    return ::SelectObject(m_hDC, object);
}

int CDC::SetBkMode(int mode)
{
    if (m_hAttribDC && m_hAttribDC != m_hDC) ::SetBkMode(m_hAttribDC, mode);
    return ::SetBkMode(m_hDC, mode);
}

COLORREF CDC::SetBkColor(COLORREF colour)
{
    if (m_hAttribDC && m_hAttribDC != m_hDC) ::SetBkColor(m_hAttribDC, colour);
    return ::SetBkColor(m_hDC, colour);
}

COLORREF CDC::SetTextColor(COLORREF colour)
{
    if (m_hAttribDC && m_hAttribDC != m_hDC) ::SetTextColor(m_hAttribDC, colour);
    return ::SetTextColor(m_hDC, colour);
}

CPaintDC::CPaintDC(const CWindow* window) : m_hWnd(window ? window->GetSafeHwnd() : nullptr)
{
    if (m_hWnd) m_hDC = m_hAttribDC = ::BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC()
{
    if (m_hWnd && m_ps.hdc) ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(const CWindow* window) : m_hWnd(window ? window->GetSafeHwnd() : nullptr)
{
    m_hDC = m_hAttribDC = ::GetDC(m_hWnd);
}

CClientDC::~CClientDC()
{
    if (m_hDC) ::ReleaseDC(m_hWnd, m_hDC);
}

BOOL CMemoryDC::CreateCompatibleDC(HDC compatibleWith)
{
    DeleteDC();
    m_hDC = m_hAttribDC = ::CreateCompatibleDC(compatibleWith);
    return m_hDC != nullptr;
}

void CMemoryDC::DeleteDC()
{
    if (m_hDC) ::DeleteDC(m_hDC);
    m_hDC = m_hAttribDC = nullptr;
}
