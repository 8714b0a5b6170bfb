// Device contexts in the class library's names. A CDC borrows its handles and releases nothing;
// the kinds that acquire a context (CPaintDC, CMemoryDC) give it back in their destructors, and
// CScopedSelect puts back what a selection replaced. None of them copies or moves: each lives in
// one scope.
#pragma once

#include <windows.h>

#include "framework/Gdi.h"
#include "framework/String.h"

class CWindow;

class CDC {
public:
    CDC() = default;
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // The output context; null for a null CDC, so a draw on "no DC" draws nowhere.
    static HDC SafeHdc(const CDC* dc) { return dc ? dc->m_hDC : nullptr; }
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    virtual BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }

    int SetBkMode(int mode);
    COLORREF SetTextColor(COLORREF colour);
    int DrawText(const char* text, int count, RECT* rect, UINT format)
    {
        return ::DrawTextA(m_hDC, text, count, rect, format);
    }
    int DrawText(const CString& text, RECT* rect, UINT format) { return DrawText(text, -1, rect, format); }
    BOOL BitBlt(int x, int y, int width, int height, const CDC* source, int sx, int sy, DWORD rop)
    {
        return ::BitBlt(m_hDC, x, y, width, height, SafeHdc(source), sx, sy, rop);
    }
    BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }

    HDC m_hDC = nullptr;        // where drawing goes; not owned
    HDC m_hAttribDC = nullptr;  // where attributes are read; not owned
};

// BeginPaint in the constructor, EndPaint in the destructor: the context of one WM_PAINT.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(const CWindow* window);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

private:
    HWND m_hWnd;  // not owned
};

// A memory context (CreateCompatibleDC), deleted by DeleteDC. Declare the objects selected into
// it before it, and their CScopedSelect after it, so the selections end first and the objects
// are deleted last.
class CMemoryDC : public CDC {
public:
    CMemoryDC() = default;
    explicit CMemoryDC(HDC compatibleWith) { CreateCompatibleDC(compatibleWith); }
    ~CMemoryDC() override { DeleteDC(); }

    BOOL CreateCompatibleDC(HDC compatibleWith);
    void DeleteDC();
};

// Selects an object and puts the previous one back when the scope ends.
class CScopedSelect {
public:
    CScopedSelect(HDC dc, HGDIOBJ object)
        : m_dc(dc), m_previous(dc && object ? ::SelectObject(dc, object) : nullptr)
    {
    }
    ~CScopedSelect()
    {
        if (Selected()) ::SelectObject(m_dc, m_previous);
    }
    CScopedSelect(const CScopedSelect&) = delete;
    CScopedSelect& operator=(const CScopedSelect&) = delete;
    bool Selected() const { return m_previous && m_previous != HGDI_ERROR; }

private:
    HDC m_dc;            // not owned
    HGDIOBJ m_previous;  // not owned: the context's object before the selection
};
