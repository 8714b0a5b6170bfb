// Transparent drawing by the classic mask trick: the image is XORed onto a copy of the
// destination, the mask ANDs away what the image covers, and a second XOR leaves the image there
// and the destination unchanged under the mask. Nothing is cached between draws.
#include "ui/TransBmp.h"

namespace {

// Draws the bitmap through its mask into a w x h work copy of the destination at (x, y), then
// copies the work area back. With stretch, the whole bitmap is stretched into w x h.
void DrawMasked(const CTransBmp& bmp, HDC dc, int x, int y, int w, int h, bool stretch)
{
    const CTransBmp::Size size = bmp.GetSize();
    if (!dc || size.width <= 0 || size.height <= 0 || w <= 0 || h <= 0) return;
    CBitmap mask;
    mask.Attach(bmp.CreateMask(dc));
    CBitmap work;
    work.CreateCompatibleBitmap(dc, w, h);
    if (!mask.GetSafeHandle() || !work.GetSafeHandle()) return;

    CMemoryDC workDc(dc), imageDc(dc), maskDc(dc);
    CScopedSelect workSelected(workDc, work), imageSelected(imageDc, bmp), maskSelected(maskDc, mask);
    if (!workSelected.Selected() || !imageSelected.Selected() || !maskSelected.Selected()) return;

    BitBlt(workDc, 0, 0, w, h, dc, x, y, SRCCOPY);
    // Mask bits 1 stand for all ones and 0 bits for all zeros when they meet a colour DC.
    SetBkColor(workDc, RGB(255, 255, 255));
    SetTextColor(workDc, RGB(0, 0, 0));
    if (stretch) {
        SetStretchBltMode(workDc, HALFTONE);
        SetBrushOrgEx(workDc, 0, 0, nullptr);
        StretchBlt(workDc, 0, 0, w, h, imageDc, 0, 0, size.width, size.height, SRCINVERT);
        StretchBlt(workDc, 0, 0, w, h, maskDc, 0, 0, size.width, size.height, SRCAND);
        StretchBlt(workDc, 0, 0, w, h, imageDc, 0, 0, size.width, size.height, SRCINVERT);
    } else {
        BitBlt(workDc, 0, 0, w, h, imageDc, 0, 0, SRCINVERT);
        BitBlt(workDc, 0, 0, w, h, maskDc, 0, 0, SRCAND);
        BitBlt(workDc, 0, 0, w, h, imageDc, 0, 0, SRCINVERT);
    }
    BitBlt(dc, x, y, w, h, workDc, 0, 0, SRCCOPY);
}

}  // namespace

CTransBmp::Size CTransBmp::GetSize() const
{
    BITMAP record{};
    if (!GetBitmap(&record)) return Size{0, 0};
    return Size{record.bmWidth, record.bmHeight};
}

HBITMAP CTransBmp::CreateMask(HDC dc) const
{
    const Size size = GetSize();
    if (size.width <= 0 || size.height <= 0) return nullptr;
    CBitmap mask;
    mask.CreateBitmap(size.width, size.height, 1, 1, nullptr);
    if (!mask.GetSafeHandle()) return nullptr;
    {
        CMemoryDC maskDc(dc), colourDc(dc);
        CScopedSelect maskSelected(maskDc, mask), colourSelected(colourDc, *this);
        if (!maskSelected.Selected() || !colourSelected.Selected()) return nullptr;
        // Copying colour to monochrome sets exactly the pixels of the background colour to 1.
        SetBkColor(colourDc, RGB(255, 255, 255));
        BitBlt(maskDc, 0, 0, size.width, size.height, colourDc, 0, 0, SRCCOPY);
    }
    return static_cast<HBITMAP>(mask.Detach());
}

void CTransBmp::DrawOnDc(HDC dc, int x, int y) const
{
    const Size size = GetSize();
    DrawMasked(*this, dc, x, y, size.width, size.height, false);
}

void CTransBmp::StretchDrawOnDc(HDC dc, int x, int y, int w, int h) const
{
    DrawMasked(*this, dc, x, y, w, h, true);
}
