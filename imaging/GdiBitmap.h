// Owning and scoped wrappers for the GDI objects of the imaging layer: a bitmap that the imaging
// operations hand to a caller is an OwnedBitmap, so it is deleted on every path; device contexts
// and selections are released by scope. Raw handles appear only where Win32 itself is called.
#pragma once

#include <windows.h>

#include <utility>

// Owns one bitmap and deletes it when destroyed or replaced. Move-only.
class OwnedBitmap {
public:
    OwnedBitmap() = default;
    explicit OwnedBitmap(HBITMAP bitmap) : m_bitmap(bitmap) {}
    ~OwnedBitmap() { Reset(); }

    OwnedBitmap(const OwnedBitmap&) = delete;
    OwnedBitmap& operator=(const OwnedBitmap&) = delete;
    OwnedBitmap(OwnedBitmap&& other) noexcept : m_bitmap(other.Detach()) {}
    OwnedBitmap& operator=(OwnedBitmap&& other) noexcept
    {
        if (this != &other) Reset(other.Detach());
        return *this;
    }

    HBITMAP Get() const { return m_bitmap; }
    explicit operator bool() const { return m_bitmap != nullptr; }

    // Takes ownership of the new bitmap and deletes the one held before (unless it is the same).
    void Reset(HBITMAP bitmap = nullptr)
    {
        HBITMAP old = m_bitmap;
        m_bitmap = bitmap;
        if (old && old != bitmap) DeleteObject(old);
    }

    // Gives up ownership: the caller deletes the returned bitmap.
    HBITMAP Detach() { return std::exchange(m_bitmap, nullptr); }

private:
    HBITMAP m_bitmap = nullptr;
};

// A window's whole-window device context (GetWindowDC), released by ReleaseDC.
class ScopedWindowDC {
public:
    explicit ScopedWindowDC(HWND window) : m_window(window), m_dc(GetWindowDC(window)) {}
    ~ScopedWindowDC()
    {
        if (m_dc) ReleaseDC(m_window, m_dc);
    }
    ScopedWindowDC(const ScopedWindowDC&) = delete;
    ScopedWindowDC& operator=(const ScopedWindowDC&) = delete;
    HDC Get() const { return m_dc; }

private:
    HWND m_window;  // not owned
    HDC m_dc;
};

// A device context from GetDC (nullptr: the screen), released by ReleaseDC.
class ScopedClientDC {
public:
    explicit ScopedClientDC(HWND window) : m_window(window), m_dc(GetDC(window)) {}
    ~ScopedClientDC()
    {
        if (m_dc) ReleaseDC(m_window, m_dc);
    }
    ScopedClientDC(const ScopedClientDC&) = delete;
    ScopedClientDC& operator=(const ScopedClientDC&) = delete;
    HDC Get() const { return m_dc; }

private:
    HWND m_window;  // not owned
    HDC m_dc;
};

// A memory device context (CreateCompatibleDC), deleted by DeleteDC.
class ScopedMemoryDC {
public:
    explicit ScopedMemoryDC(HDC compatibleWith) : m_dc(CreateCompatibleDC(compatibleWith)) {}
    ~ScopedMemoryDC()
    {
        if (m_dc) DeleteDC(m_dc);
    }
    ScopedMemoryDC(const ScopedMemoryDC&) = delete;
    ScopedMemoryDC& operator=(const ScopedMemoryDC&) = delete;
    HDC Get() const { return m_dc; }

private:
    HDC m_dc;
};

// Selects an object into a device context and puts the previous one back when it ends.
class ScopedSelect {
public:
    ScopedSelect(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(dc && object ? SelectObject(dc, object) : nullptr) {}
    ~ScopedSelect()
    {
        if (m_previous && m_previous != HGDI_ERROR) SelectObject(m_dc, m_previous);
    }
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;
    bool Selected() const { return m_previous && m_previous != HGDI_ERROR; }

private:
    HDC m_dc;              // not owned
    HGDIOBJ m_previous;    // not owned: the context's own object before the selection
};
