// The main window on a large-DPI screen: the skin is pixel-exact, so above 96 dots per inch the
// window is sized for a client area of exactly the skin's size, whatever the system's frame,
// title bar and menu bar measure. The screen's DPI is read through one replaceable routine, so
// tests can try every band on any display.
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

