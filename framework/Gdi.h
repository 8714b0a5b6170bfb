// GDI objects in the class library's names, in two forms. The owning CBitmap and CFont delete
// their object when destroyed or replaced; they are move-only (a copy would delete twice), and
// Attach takes ownership and Detach gives it up, both explicitly. The borrowing CBitmapHandle
// names a bitmap someone else owns: it copies freely and deletes nothing.
#pragma once

#include <windows.h>

#include <utility>

class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject() { DeleteObject(); }

    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    CGdiObject(CGdiObject&& other) noexcept : m_hObject(other.Detach()) {}
    CGdiObject& operator=(CGdiObject&& other) noexcept
    {
        if (this != &other) Attach(other.Detach());
        return *this;
    }

    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    // Takes ownership of the object; the one held before is deleted first (unless it is the same).
    BOOL Attach(HGDIOBJ object)
    {
        if (object != m_hObject) DeleteObject();
        m_hObject = object;
        return object != nullptr;
    }

    // Gives up ownership: the caller deletes the returned object.
    HGDIOBJ Detach() { return std::exchange(m_hObject, nullptr); }

    // Deletes the object held, if any; FALSE when there was none or GDI refused.
    BOOL DeleteObject()
    {
        if (!m_hObject) return FALSE;
        return ::DeleteObject(std::exchange(m_hObject, nullptr));
    }

    HGDIOBJ m_hObject = nullptr;
};

class CBitmap : public CGdiObject {
public:
    // A bitmap resource of the application's resource module (the program itself).
    BOOL LoadBitmap(UINT id)
    {
        return Attach(::LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id)));
    }
    BOOL CreateCompatibleBitmap(HDC dc, int width, int height)
    {
        return Attach(::CreateCompatibleBitmap(dc, width, height));
    }
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
    {
        return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
    }
    // The bitmap's description; 0 when there is no bitmap.
    int GetBitmap(BITMAP* out) const
    {
        return m_hObject ? ::GetObjectA(m_hObject, sizeof(BITMAP), out) : 0;
    }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};

class CFont : public CGdiObject {
public:
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, const char* faceName)
    {
        return Attach(::CreateFontA(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                                    charSet, outPrecision, clipPrecision, quality, pitchAndFamily, faceName));
    }
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

// A GDI object owned by someone else.
template <class Handle>
class CGdiHandle {
public:
    CGdiHandle(Handle handle = nullptr) : m_handle(handle) {}
    Handle GetSafeHandle() const { return m_handle; }
    operator Handle() const { return m_handle; }

private:
    Handle m_handle;  // not owned
};

using CBitmapHandle = CGdiHandle<HBITMAP>;
