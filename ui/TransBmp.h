// A bitmap drawn with pure white (255, 255, 255) as its transparent colour, at its own size or
// stretched. The board display draws its markers and the pictures captured from the game with it;
// every other colour, near-white (254, 254, 254) included, is drawn.
#pragma once

#include <windows.h>

#include "framework/Dc.h"
#include "framework/Gdi.h"

class CTransBmp : public CBitmap {
public:
    struct Size {
        int width;
        int height;
    };

    // Width and height of the bitmap in pixels; {0, 0} when it holds none.
    Size GetSize() const;

    // A new monochrome mask of the bitmap's size, 1 exactly where the bitmap is pure white; the
    // caller deletes it. Null when the bitmap holds nothing.
    HBITMAP CreateMask(HDC dc) const;

    // Transparent copy with its top-left at (x, y), at the bitmap's own size. A bitmap that holds
    // nothing draws nothing.
    void DrawOnDc(HDC dc, int x, int y) const;
    void Draw(CDC* dc, int x, int y) const { DrawOnDc(CDC::SafeHdc(dc), x, y); }

    // Transparent copy of the whole bitmap stretched into the w x h rectangle at (x, y).
    void StretchDrawOnDc(HDC dc, int x, int y, int w, int h) const;
    void StretchDraw(CDC* dc, int x, int y, int w, int h) const { StretchDrawOnDc(CDC::SafeHdc(dc), x, y, w, h); }
};
