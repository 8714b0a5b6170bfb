// The GDI side of the picture: conversion from a GDI bitmap and back, and saving a GDI bitmap.
#include "imaging/DibImage.h"

#include <cstring>

bool DibImage::CreateFromHBITMAP(HBITMAP bitmap, HPALETTE palette)
{
    if (!Destroy()) return false;
    if (!bitmap) return false;
    BITMAP record{};
    if (GetObjectA(bitmap, sizeof record, &record) == 0 || record.bmWidth <= 0 || record.bmHeight <= 0) return false;
    if (!Create(static_cast<uint32_t>(record.bmWidth), static_cast<uint32_t>(record.bmHeight), record.bmBitsPixel,
                kDibTypeNone))
        return false;

    ScopedClientDC screen(nullptr);
    if (!screen.Get()) return false;
    HPALETTE previous = nullptr;
    if (palette) {
        previous = SelectPalette(screen.Get(), palette, FALSE);
        RealizePalette(screen.Get());
    }
    // GetDIBits converts the pixels into the picture's depth and fills its palette.
    const int lines = GetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(record.bmHeight), bits,
                                reinterpret_cast<BITMAPINFO*>(dib), DIB_RGB_COLORS);
    if (previous) SelectPalette(screen.Get(), previous, FALSE);
    if (lines == 0) {
        SetError(kDibErrorGetDIBits);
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
