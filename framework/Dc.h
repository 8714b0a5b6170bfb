// Device contexts in the class library's names. A CDC borrows its handles (it releases nothing);
// the scoped kinds that acquire a context release it in their destructors.
#pragma once

#include <windows.h>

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

    virtual int SaveDC() { return ::SaveDC(m_hDC); }
    virtual BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }

    HDC m_hDC = nullptr;        // where drawing goes; not owned
    HDC m_hAttribDC = nullptr;  // where attributes are read; not owned
};
