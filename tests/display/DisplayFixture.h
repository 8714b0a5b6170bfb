// The board display's tests: a dialog holding the display where the main window holds it, test
// pictures for the captured board and buttons, the pixels the display's window holds, and a
// watch on the blits of one paint that shows where each drawing call went.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DisplayTestResources.h"
#include "engine/Engine.h"
#include "framework/Dialog.h"
#include "gamescreen/GameScreen.h"
#include "resources/ResourceIds.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ImportPatch.h"
#include "ui/KeltoDisplay.h"
#include "ui/Settings.h"

namespace display_fixture {

using namespace test_support;

constexpr int kDisplayWidth = 220;
constexpr int kDisplayHeight = 180;
constexpr POINT kDisplayOrigin = {8, 11};

// One blit of a paint: whether it wrote to a memory context (the buffer) or to a window.
struct Blit {
    bool toMemory;
};

// The blits made while a display paints; filled only between BeginWatch and EndWatch.
inline std::vector<Blit>& WatchedBlits()
{
    static std::vector<Blit> blits;
    return blits;
}
inline bool& Watching()
{
    static bool watching = false;
    return watching;
}

using BitBltFn = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, DWORD);
using StretchBltFn = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, DWORD);
inline BitBltFn& RealBitBlt()
{
    static BitBltFn real = nullptr;
    return real;
}
inline StretchBltFn& RealStretchBlt()
{
    static StretchBltFn real = nullptr;
    return real;
}

inline void Record(HDC dc)
{
    if (Watching()) WatchedBlits().push_back({GetObjectType(dc) == OBJ_MEMDC});
}
inline BOOL WINAPI WatchBitBlt(HDC d, int x, int y, int w, int h, HDC s, int sx, int sy, DWORD rop)
{
    Record(d);
    return RealBitBlt()(d, x, y, w, h, s, sx, sy, rop);
}
inline BOOL WINAPI WatchStretchBlt(HDC d, int x, int y, int w, int h, HDC s, int sx, int sy, int sw, int sh, DWORD rop)
{
    Record(d);
    return RealStretchBlt()(d, x, y, w, h, s, sx, sy, sw, sh, rop);
}

inline bool InstallBlitWatch()
{
    if (RealBitBlt() && RealStretchBlt()) return true;
    RealBitBlt() = reinterpret_cast<BitBltFn>(ReplaceImport("gdi32.dll", "BitBlt", reinterpret_cast<void*>(&WatchBitBlt)));
    RealStretchBlt() = reinterpret_cast<StretchBltFn>(
        ReplaceImport("gdi32.dll", "StretchBlt", reinterpret_cast<void*>(&WatchStretchBlt)));
    return RealBitBlt() && RealStretchBlt();
}

// The display with its state open to the tests; a paint can be watched.
class DisplayProbe : public KeltoDisplay {
public:
    int paints = 0;
    bool watchNextPaint = false;

    POINT Marker(int i) const { return m_markers[i]; }
    POINT Anchor(int i) const { return m_anchors[i]; }
    int32_t MarkerStyle() const { return m_markerStyle; }
    const CString& Status() const { return m_status; }
    HBITMAP Background() const { return m_background; }
    HBITMAP MarkerBitmap(int i) const { return m_markerBmp[i]; }

protected:
    const CMessageMap* GetMessageMap() const override
    {
        using M = CMessageMapOf<DisplayProbe>;
        static const CMessageEntry entries[] = {M::Message<WM_PAINT, &DisplayProbe::OnPaintProbed>()};
        static const CMessageMap map(KeltoDisplay::GetMessageMap(), entries);
        return &map;
    }
    void OnPaintProbed()
    {
        ++paints;
        Watching() = watchNextPaint;
        OnPaint();
        Watching() = false;
        watchNextPaint = false;
    }
};

// The display on control 1009, moved to the main window's place and size for it.
class DisplayDialog : public CDialog {
public:
    DisplayDialog() : CDialog(IDD_DISPLAY_TEST) {}
    DisplayProbe display;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        display.SubclassDlgItem(IDC_DISPLAY, this);
        display.MoveWindow(kDisplayOrigin.x, kDisplayOrigin.y, kDisplayWidth, kDisplayHeight, TRUE);
        return TRUE;
    }
};

// Pixels of a bitmap or a window, rows from the top, as COLORREF.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> data;
    COLORREF At(int x, int y) const { return data[static_cast<size_t>(y) * width + x]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

inline Pixels ReadDc(HDC source, int width, int height)
{
    Pixels out;
    out.width = width;
    out.height = height;
    HDC memory = CreateCompatibleDC(source);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(source, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* p = static_cast<const uint32_t*>(bits);
    for (int i = 0; i < width * height; ++i) out.data.push_back(RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF));
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    return out;
}

// What the window holds after its last paint (its own surface, before it reaches the screen).
inline Pixels ReadWindow(HWND window)
{
    RECT r{};
    GetClientRect(window, &r);
    HDC dc = GetDC(window);
    Pixels out = ReadDc(dc, r.right, r.bottom);
    ReleaseDC(window, dc);
    return out;
}

inline Pixels ReadBitmap(HBITMAP bitmap)
{
    BITMAP description{};
    GetObjectA(bitmap, sizeof description, &description);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    Pixels out = ReadDc(memory, description.bmWidth, description.bmHeight);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return out;
}

inline bool Near(COLORREF a, COLORREF b, int tolerance = 2)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// A picture of w x h: one colour, or left half and right half in two, with a one-pixel pure
// white frame when asked (pure white shows what lies beneath).
inline void MakePicture(CBitmap& bmp, int w, int h, COLORREF left, COLORREF right, bool whiteFrame)
{
    HDC screen = GetDC(nullptr);
    bmp.Attach(CreateCompatibleBitmap(screen, w, h));
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    auto fill = [&](RECT r, COLORREF colour) {
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    };
    fill({0, 0, w, h}, RGB(255, 255, 255));
    const int f = whiteFrame ? 1 : 0;
    fill({f, f, w / 2, h - f}, left);
    fill({w / 2, f, w - f, h - f}, right);
    SelectObject(dc, old);
    DeleteDC(dc);
}

// How many of the marker's own (not pure white) pixels the window shows with their top-left
// at (x, y), as a share of them; only pixels inside the window are counted.
inline double MarkerShare(const Pixels& window, const Pixels& marker, int x, int y)
{
    int own = 0, shown = 0;
    for (int my = 0; my < marker.height; ++my)
        for (int mx = 0; mx < marker.width; ++mx) {
            const COLORREF c = marker.At(mx, my);
            if (c == RGB(255, 255, 255) || !window.Inside(x + mx, y + my)) continue;
            ++own;
            shown += window.At(x + mx, y + my) == c;
        }
    return own ? static_cast<double>(shown) / own : 0.0;
}

class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override
    {
        g_boardImage.DeleteObject();
        for (CTransBmp& picture : g_buttonImages) picture.DeleteObject();
        Reset();
    }
    static void Reset()
    {
        g_alwaysHint = 1;
        g_markerBlink = 0;
        g_markerPaints = 0;
        for (POINT& p : g_prevMarkers) p = {0, 0};
        g_boardRect = {0, 0, 0, 0};
        g_hintMove.from.Store(GemPoint{});
        g_hintMove.to.Store(GemPoint{});
    }
    static void SetHint(GemPoint from, GemPoint to)
    {
        g_hintMove.to.Store(to);
        g_hintMove.from.Store(from);
    }
    // Paints the display now, whatever is pending.
    static void Repaint(const DisplayProbe& display)
    {
        RedrawWindow(display.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
};

}  // namespace display_fixture
