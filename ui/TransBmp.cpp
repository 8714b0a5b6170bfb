// Transparent drawing by the classic mask trick: the image is XORed onto a copy of the
// destination, the mask ANDs away what the image covers, and a second XOR leaves the image there
// and the destination unchanged under the mask. Nothing is cached between draws.
#include "ui/TransBmp.h"

namespace {

// A memory DC with one object selected; the selection is put back and the DC deleted on exit.
class MemoryDcWith {
public:
    MemoryDcWith(HDC compatibleWith, HGDIOBJ object) : m_dc(CreateCompatibleDC(compatibleWith))
    {
        if (m_dc && object) m_previous = SelectObject(m_dc, object);
    }
    ~MemoryDcWith()
    {
        if (m_previous && m_previous != HGDI_ERROR) SelectObject(m_dc, m_previous);
        if (m_dc) DeleteDC(m_dc);
    }
    MemoryDcWith(const MemoryDcWith&) = delete;
    MemoryDcWith& operator=(const MemoryDcWith&) = delete;
    HDC Get() const { return m_dc; }
    bool Ready() const { return m_dc && m_previous && m_previous != HGDI_ERROR; }

private:
    HDC m_dc;
    HGDIOBJ m_previous = nullptr;  // not owned: the DC's own object before the selection
};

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

    MemoryDcWith workDc(dc, work);
    MemoryDcWith imageDc(dc, bmp);
    MemoryDcWith maskDc(dc, mask);
    if (!workDc.Ready() || !imageDc.Ready() || !maskDc.Ready()) return;

    BitBlt(workDc.Get(), 0, 0, w, h, dc, x, y, SRCCOPY);
    // Mask bits 1 stand for all ones and 0 bits for all zeros when they meet a colour DC.
    SetBkColor(workDc.Get(), RGB(255, 255, 255));
    SetTextColor(workDc.Get(), RGB(0, 0, 0));
    if (stretch) {
        SetStretchBltMode(workDc.Get(), HALFTONE);
        SetBrushOrgEx(workDc.Get(), 0, 0, nullptr);
        StretchBlt(workDc.Get(), 0, 0, w, h, imageDc.Get(), 0, 0, size.width, size.height, SRCINVERT);
        StretchBlt(workDc.Get(), 0, 0, w, h, maskDc.Get(), 0, 0, size.width, size.height, SRCAND);
        StretchBlt(workDc.Get(), 0, 0, w, h, imageDc.Get(), 0, 0, size.width, size.height, SRCINVERT);
    } else {
        BitBlt(workDc.Get(), 0, 0, w, h, imageDc.Get(), 0, 0, SRCINVERT);
        BitBlt(workDc.Get(), 0, 0, w, h, maskDc.Get(), 0, 0, SRCAND);
        BitBlt(workDc.Get(), 0, 0, w, h, imageDc.Get(), 0, 0, SRCINVERT);
    }
    BitBlt(dc, x, y, w, h, workDc.Get(), 0, 0, SRCCOPY);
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
        MemoryDcWith maskDc(dc, mask);
        MemoryDcWith colourDc(dc, *this);
        if (!maskDc.Ready() || !colourDc.Ready()) return nullptr;
        // Copying colour to monochrome sets exactly the pixels of the background colour to 1.
        SetBkColor(colourDc.Get(), RGB(255, 255, 255));
        BitBlt(maskDc.Get(), 0, 0, size.width, size.height, colourDc.Get(), 0, 0, SRCCOPY);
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
