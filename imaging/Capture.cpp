// Screen captures, crops, resource bitmaps and debugging frames on real GDI.
#include "imaging/Capture.h"

#include <algorithm>

OwnedBitmap g_windowSnapshot;

HPEN InitPenGreen() { return CreatePen(PS_SOLID, 1, RGB(0, 255, 0)); }
HPEN InitPenRed() { return CreatePen(PS_SOLID, 1, RGB(255, 0, 0)); }

// Made before the application starts and kept until the process ends.
HPEN g_penGreen = InitPenGreen();
HPEN g_penRed = InitPenRed();

namespace {

// An inclusive extent, or 0 (nothing to copy) when it is empty or does not fit in 32 bits: in 64
// bits, so that rectangles spanning the whole coordinate range do not wrap.
int32_t InclusiveExtent(LONG low, LONG high)
{
    const int64_t extent = int64_t{high} - low + 1;
    return extent > 0 && extent <= INT32_MAX ? static_cast<int32_t>(extent) : 0;
}

int32_t InclusiveWidth(RECT r) { return InclusiveExtent(r.left, r.right); }
int32_t InclusiveHeight(RECT r) { return InclusiveExtent(r.top, r.bottom); }

// The part of an inclusive rectangle that lies on the virtual screen (all monitors); false when
// no pixel of it does.
bool OnScreenPart(RECT rect, RECT& part)
{
    const LONG left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const LONG right = left + GetSystemMetrics(SM_CXVIRTUALSCREEN) - 1;
    const LONG bottom = top + GetSystemMetrics(SM_CYVIRTUALSCREEN) - 1;
    part = RECT{std::max(rect.left, left), std::max(rect.top, top), std::min(rect.right, right),
                std::min(rect.bottom, bottom)};
    return part.left <= part.right && part.top <= part.bottom;
}

// Copies the inclusive screen rectangle into the selected bitmap of `memory` (width x height).
// Under Wine a screen copy that reaches even one pixel past the screen comes back wholly black,
// so only the on-screen part is copied, to where it lies in the picture; the rest is filled
// black, as Windows leaves it (a new bitmap's content is undefined). A rectangle wholly off the
// screen gives an all-black picture and counts as copied, as the same copy does on Windows.
bool CopyScreenPart(HDC memory, HDC screen, RECT rect, int32_t width, int32_t height)
{
    RECT part;
    const bool anyOnScreen = OnScreenPart(rect, part);
    // A rectangle wholly on the screen, as the game's window is at nearly every beat, is copied
    // over every pixel and needs no fill.
    if (!(anyOnScreen && EqualRect(&part, &rect)) && !PatBlt(memory, 0, 0, width, height, BLACKNESS)) return false;
    if (!anyOnScreen) return true;
    return BitBlt(memory, part.left - rect.left, part.top - rect.top, InclusiveWidth(part), InclusiveHeight(part),
                  screen, part.left, part.top, SRCCOPY) != 0;
}

}  // namespace

OwnedBitmap LoadBitmapResource(uint16_t id)
{
    return OwnedBitmap(LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id)));
}

BitmapSize GetBitmapSize(HBITMAP bitmap)
{
    BITMAP record{};
    if (!bitmap || GetObjectA(bitmap, sizeof record, &record) == 0) return BitmapSize{0, 0};
    return BitmapSize{record.bmWidth, record.bmHeight};
}

void DrawFrame(HDC dc, RECT rect, HPEN pen)
{
    ScopedSelect selection(dc, pen);
    const POINT corners[5] = {
        {rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom},
        {rect.left, rect.top}};
    Polyline(dc, corners, 5);
}

bool CaptureWindowArea(HWND window, RECT rect, OwnedBitmap& out, bool frame)
{
    const int32_t width = InclusiveWidth(rect), height = InclusiveHeight(rect);
    if (width <= 0 || height <= 0) {
        out.Reset();
        return false;
    }
    ScopedWindowDC windowDc(window);
    if (!windowDc.Get()) {
        out.Reset();
        return false;
    }
    ScopedMemoryDC memory(windowDc.Get());
    // Compatible with the window's context, so the bitmap has the screen's pixel format.
    out.Reset(CreateCompatibleBitmap(windowDc.Get(), width, height));
    bool copied = false;
    {
        ScopedSelect selection(memory.Get(), out.Get());
        if (selection.Selected())
            copied = window == GetDesktopWindow()
                         ? CopyScreenPart(memory.Get(), windowDc.Get(), rect, width, height)
                         : BitBlt(memory.Get(), 0, 0, width, height, windowDc.Get(), rect.left, rect.top, SRCCOPY) != 0;
    }
    if (frame) DrawFrame(windowDc.Get(), rect, g_penGreen);
    return copied;
}

bool CropBitmap(HBITMAP source, RECT rect, OwnedBitmap& out)
{
    const int32_t width = InclusiveWidth(rect), height = InclusiveHeight(rect);
    OwnedBitmap crop;
    bool copied = false;
    if (source && width > 0 && height > 0) {
        ScopedMemoryDC sourceDc(nullptr);
        ScopedSelect sourceSelection(sourceDc.Get(), source);
        if (sourceSelection.Selected()) {
            ScopedMemoryDC cropDc(sourceDc.Get());
            // Compatible with the context that holds the source: the crop keeps its format.
            crop.Reset(CreateCompatibleBitmap(sourceDc.Get(), width, height));
            ScopedSelect cropSelection(cropDc.Get(), crop.Get());
            copied = cropSelection.Selected() &&
                     BitBlt(cropDc.Get(), 0, 0, width, height, sourceDc.Get(), rect.left, rect.top, SRCCOPY);
        }
    }
    // Only now, with the source no longer selected anywhere, may out release it (when out held it).
    if (copied)
        out = std::move(crop);
    else
        out.Reset();
    return copied;
}

bool CaptureRegion(HWND window, RECT rect, OwnedBitmap& out, bool frame)
{
    HWND desktop = GetDesktopWindow();
    if (window != desktop) return CropBitmap(g_windowSnapshot.Get(), rect, out);
    return CaptureWindowArea(desktop, rect, out, frame);
}
