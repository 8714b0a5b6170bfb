// The main window's size on a large-DPI screen: the skin is pixel-exact, so above 96 dots per
// inch the window grows by fixed factors instead of following the system's scaling. The screen's
// DPI is read through one replaceable routine, so tests can try every band on any display.
#pragma once

#include <windows.h>

struct ScreenDpi {
    int x;  // LOGPIXELSX of the screen
    int y;  // LOGPIXELSY of the screen
};

// The screen's DPI as the program sees it.
ScreenDpi ReadScreenDpi();

// Replaces what ReadScreenDpi answers (null puts the screen back); returns the one replaced.
using ScreenDpiReader = ScreenDpi (*)();
ScreenDpiReader SetScreenDpiReader(ScreenDpiReader reader);

// The DPI that decides the sizing: the mean of the two axes, in integer division.
constexpr int MeanDpi(ScreenDpi dpi)
{
    return (dpi.x + dpi.y) / 2;
}

// Only above this DPI is the window resized.
constexpr int kPlainDpi = 96;

// The board display's place and size once the window is resized, in client pixels.
constexpr RECT kLargeDpiDisplay = {8, 11, 8 + 220, 11 + 180};

// The window size (not the client size) for a skin of skinWidth x skinHeight at the given DPI
// above kPlainDpi: the width x 1.03, the height x 1.18, 1.21 above 120 or 1.39 above 144, each
// truncated toward zero.
inline SIZE LargeDpiWindowSize(int dpi, int skinWidth, int skinHeight)
{
    const double heightFactor = dpi > 144 ? 1.39 : dpi > 120 ? 1.21 : 1.18;
    return {static_cast<LONG>(skinWidth * 1.03), static_cast<LONG>(skinHeight * heightFactor)};
}
