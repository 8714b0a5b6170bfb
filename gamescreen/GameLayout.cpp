// The layout arithmetic of the screen reader.
#include "gamescreen/GameLayout.h"

void LayoutButtonRectsFrom(int32_t x, int32_t y, RECT rects[kButtonRectCount])
{
    for (int k = 0; k < kButtonRectCount; ++k) rects[k] = kUnusedButtonRect;
    // Example: anchor (100, 400) puts rectangle 0 at {173, 281, 370, 402}, reaching above and
    // below the anchor.
    rects[0] = RECT{x + 73, y - 119, x + 270, y + 2};
    rects[1] = RECT{x + 90, y + 117, x + 310, y + 209};
    rects[2] = RECT{x + 139, y + 302, x + 259, y + 331};
    rects[3] = RECT{x - 35, y - 30, x + 114, y + 29};
    rects[4] = RECT{x - 66, y - 62, x + 204, y + 79};
}

int32_t NextSearchArea(int32_t area, bool gameFound)
{
    ++area;
    // Area 6 steps to 7 and wraps to 1, and the starting 0 steps to 1; a found game overrides both
    // with 7.
    if (area >= kTrackingArea) area = kFirstSearchArea;
    return gameFound ? kTrackingArea : area;
}

RECT SearchAreaRect(int32_t area, int32_t w, int32_t h, POINT last)
{
    switch (area) {
    // With w = 849 and h = 601 the halves split at 424 and 300, and neighbouring quadrants share
    // that line.
    case 1: return RECT{0, 0, w / 2, h / 2};
    case 2: return RECT{w / 2, 0, w, h / 2};
    case 3: return RECT{0, h / 2, w / 2, h};
    case 4: return RECT{w / 2, h / 2, w, h};
    case 5: return RECT{w / 2 - kBandHalfWidth, 0, w / 2 + kBandHalfWidth, h};
    case 6: return RECT{0, h / 2 - kBandHalfWidth, w, h / 2 + kBandHalfWidth};
    default:
        // Area 7, and any number outside 1..6, is a box reaching 25 pixels each way from the last
        // hit.
        return RECT{last.x - kTrackingHalfSide, last.y - kTrackingHalfSide, last.x + kTrackingHalfSide,
                    last.y + kTrackingHalfSide};
    }
}

RECT PageMarkerStrip(int32_t w) { return RECT{w - 55, 70, w, 375}; }

RECT EndDarkStripRect(POINT p) { return RECT{p.x + 35, p.y - 8, p.x + 140, p.y + 10}; }
RECT EndOrangeBelowRect(POINT p) { return RECT{p.x + 20, p.y + 12, p.x + 30, p.y + 28}; }
RECT EndOrangeAboveRect(POINT p) { return RECT{p.x + 20, p.y - 23, p.x + 30, p.y - 7}; }

bool EndButtonAtLeft(int32_t hitX, int32_t windowWidth) { return hitX < windowWidth / 3; }

POINT CellCentre(int32_t x, int32_t y, int row, int column)
{
    // Example: anchor (100, 400) centres cell (0, 0) at (115, 91) and cell (1, 2) at (195, 131).
    return POINT{x + 15 + kCellPitch * column, y - 309 + kCellPitch * row};
}

RECT CellBox(POINT c) { return RECT{c.x - 9, c.y - 9, c.x + 9, c.y + 11}; }

RECT BoardCellsRect(int32_t x, int32_t y)
{
    const RECT first = CellBox(CellCentre(x, y, 0, 0));
    const RECT last = CellBox(CellCentre(x, y, kBoardSide - 1, kBoardSide - 1));
    return RECT{first.left, first.top, last.right, last.bottom};
}

RECT BoardPictureRect(int32_t x, int32_t y) { return RECT{x - 4, y - 327, x + 315, y - 13}; }

bool ClipRectToSize(RECT& r, int32_t width, int32_t height)
{
    if (r.left < 0) r.left = 0;
    if (r.top < 0) r.top = 0;
    // Right and bottom stop at width - 1 and height - 1 because both corners are included.
    if (r.right > width - 1) r.right = width - 1;
    if (r.bottom > height - 1) r.bottom = height - 1;
    // A rectangle wholly outside fails here: left 900 in an 848-wide picture stays above the
    // clipped right of 847.
    return r.left <= r.right && r.top <= r.bottom;
}
