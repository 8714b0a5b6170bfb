// The GDI side of the picture: conversion from a GDI bitmap and back, and saving a GDI bitmap.
#include "imaging/DibImage.h"

#include <cstring>
#include <optional>

bool DibImage::CreateFromHBITMAP(HBITMAP bitmap, HPALETTE palette)
{
    if (!Destroy()) return false;
    if (!bitmap) return false;
    BITMAP record{};
    if (GetObjectA(bitmap, sizeof record, &record) == 0 || record.bmWidth <= 0 || record.bmHeight <= 0) return false;
    if (!Create(static_cast<uint32_t>(record.bmWidth), static_cast<uint32_t>(record.bmHeight), record.bmBitsPixel,
                kDibTypeNone))
        return false;

    // The screen's context is needed only to realise a palette. Without one, a memory context
    // compatible with the screen converts exactly as the screen's own does, and costs a fraction
    // of GetDC, which asks the window server under Wine (the board reader converts hundreds of
    // crops per beat).
    std::optional<ScopedClientDC> screen;
    std::optional<ScopedMemoryDC> memory;
    HDC dc = nullptr;
    if (palette) {
        screen.emplace(nullptr);
        dc = screen->Get();
    } else {
        memory.emplace(nullptr);
        dc = memory->Get();
    }
    // From here a failure leaves the new block unfilled: drop it, so that no reader sees pixels.
    if (!dc) {
        Destroy();
        return false;
    }
    HPALETTE previous = nullptr;
    if (palette) {
        previous = SelectPalette(dc, palette, FALSE);
        RealizePalette(dc);
    }
    // GetDIBits converts the pixels into the picture's depth and fills its palette.
    const int lines = GetDIBits(dc, bitmap, 0, static_cast<UINT>(record.bmHeight), bits,
                                reinterpret_cast<BITMAPINFO*>(dib), DIB_RGB_COLORS);
    if (previous) SelectPalette(dc, previous, FALSE);
    if (lines == 0) {
        SetError(kDibErrorGetDIBits);
        Destroy();
        return false;
    }
    return true;
}

OwnedBitmap DibImage::MakeBitmap(HDC context) const
{
    if (!dib) return OwnedBitmap();
    // GetDIBits may have rewritten fields of the header copy in the block; ours is the truth.
    std::memcpy(dib, &header, sizeof header);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib);
    if (context)
        return OwnedBitmap(CreateDIBitmap(context, &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS));

    ScopedMemoryDC memory(nullptr);
    void* pixels = nullptr;
    OwnedBitmap section(CreateDIBSection(memory.Get(), info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    if (section && pixels) std::memcpy(pixels, bits, header.biSizeImage);
    return section;
}

bool SaveBitmapAsBmp(HBITMAP bitmap, const char* path)
{
    DibImage image(kDibTypeNone);
    image.CreateFromHBITMAP(bitmap, nullptr);
    return image.Save(path, kDibTypeBmp);
}
