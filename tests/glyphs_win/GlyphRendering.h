// Draws lines of glyphs with the table's own shapes into real GDI bitmaps and installs them as
// the window snapshot, so that TextRecog reads them the way it reads the game.
#pragma once

#include "../glyphs_host/GlyphTestPictures.h"

#include "imaging/Capture.h"

#include <windows.h>

#include <string>
#include <vector>

namespace glyphtest {

// Ink and background of one drawing; pixels vary a little around both, as a browser's
// rendering does, staying within the reading tolerance of 25 for ink and outside it otherwise.
struct Scheme {
    int setId;
    COLORREF ink;
    COLORREF background;
    const char* name;
};

inline const Scheme kSchemes[] = {
    {2001, RGB(255, 255, 255), RGB(0, 0, 0), "white on black, set 2001"},
    {2003, RGB(255, 255, 255), RGB(0, 0, 0), "white on black, set 2003"},
    {2001, RGB(36, 35, 35), RGB(255, 255, 255), "dark on white, set 2001"},
};

// The first entry of the set for each character.
inline Grid ShapeOf(int setId, char c)
{
    for (const TableEntry& e : EntriesOfSet(setId))
        if (e.character == c)
            return e.grid;
    return Grid{};
}

// A canvas of ink flags and its placement in a bigger snapshot.
class Canvas {
public:
    Canvas(int width, int height) : m_width(width), m_height(height), m_ink(static_cast<size_t>(width * height), 0) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Draws a grid with its top-left corner at (x, y).
    void Draw(const Grid& grid, int x, int y)
    {
        for (size_t r = 0; r < grid.size(); ++r)
            for (size_t c = 0; c < grid[r].size(); ++c)
                if (grid[r][c] == '#')
                    Set(x + static_cast<int>(c), y + static_cast<int>(r));
    }
    void Set(int x, int y)
    {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height)
            m_ink[static_cast<size_t>(y * m_width + x)] = 1;
    }
    bool Ink(int x, int y) const { return m_ink[static_cast<size_t>(y * m_width + x)] != 0; }

    // Draws the glyphs left to right from column x, each sharing its ink-free margin column with
    // the next, so one ink-free column separates them. Returns the column after the last glyph.
    int DrawLine(const std::vector<Grid>& glyphs, int x, int y)
    {
        for (const Grid& g : glyphs) {
            Draw(g, x, y);
            x += static_cast<int>(g[0].size()) - 1;
        }
        return x + 1;
    }

private:
    int m_width;
    int m_height;
    std::vector<unsigned char> m_ink;
};

inline BYTE Nudge(BYTE value, int by)
{
    const int v = value + (value > 127 ? -by : by);
    return static_cast<BYTE>(v);
}

// Makes the canvas the window snapshot: a bitmap in the screen's format, as a real capture is,
// with the canvas at (left, top) of a picture padded by `pad` pixels of background below and to
// the right. Without jitter every pixel is exactly the ink or the background colour.
inline void InstallSnapshot(const Canvas& canvas, const Scheme& scheme, int left, int top, int pad = 6,
                            bool jitter = true)
{
    const int width = left + canvas.Width() + pad;
    const int height = top + canvas.Height() + pad;
    const int stride = (width * 3 + 3) / 4 * 4;
    std::vector<BYTE> bgr(static_cast<size_t>(stride * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int cx = x - left;
            const int cy = y - top;
            const bool ink = cx >= 0 && cy >= 0 && cx < canvas.Width() && cy < canvas.Height() && canvas.Ink(cx, cy);
            const COLORREF c = ink ? scheme.ink : scheme.background;
            // Ink strays by up to 20 per channel, background by up to 40 but never near the ink.
            const int by = !jitter ? 0 : ink ? (x * 7 + y * 3) % 21 : (x * 5 + y * 11) % 41;
            BYTE* p = &bgr[static_cast<size_t>(y * stride + x * 3)];
            p[0] = Nudge(GetBValue(c), by);
            p[1] = Nudge(GetGValue(c), by);
            p[2] = Nudge(GetRValue(c), by);
        }
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    SetDIBits(screen, bitmap, 0, static_cast<UINT>(height), bgr.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    g_windowSnapshot.Reset(bitmap);
}

// A window that is not the desktop, so CaptureRegion crops the snapshot.
class GameWindowStandIn {
public:
    GameWindowStandIn()
        : m_hwnd(CreateWindowExA(0, "STATIC", "game", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                                 GetModuleHandleA(nullptr), nullptr))
    {
    }
    ~GameWindowStandIn()
    {
        if (m_hwnd)
            DestroyWindow(m_hwnd);
    }
    GameWindowStandIn(const GameWindowStandIn&) = delete;
    GameWindowStandIn& operator=(const GameWindowStandIn&) = delete;
    HWND Get() const { return m_hwnd; }

private:
    HWND m_hwnd;
};

}  // namespace glyphtest
