// The point, window and input routines that call Win32: window to screen coordinates, the pause
// that keeps the user-interface thread's messages flowing, the held-button test that honours
// swapped buttons, and the window-size test of a click point. The arithmetic is PointRoutines.h.
#pragma once

#include "gamescreen/PointRoutines.h"

#include <windows.h>

#include <cstdint>

// The point plus the window rectangle's top-left corner on the screen (through the client area,
// as the platform converts it). The point is left as it was when the window is gone.
void WindowToScreen(HWND window, POINT& point);
// The same, but false (and the point unchanged) when the window's rectangle cannot be read.
bool TryWindowToScreen(HWND window, POINT& point);
// (x, y) plus the window rectangle's top-left corner.
POINT WindowPointToScreen(HWND window, int32_t x, int32_t y);

// Handles every message waiting for the calling thread.
void PumpMessages();
// Pumps and sleeps 1 ms at a time until ms have passed by the tick count; 0 returns at once.
void WaitPumping(uint32_t ms);

// 0 = the primary, 1 = the secondary button, whatever the system's button swap.
bool IsMouseButtonDown(int button);

// Inside the window rectangle's size, both far edges included.
bool PointInWindow(HWND window, int32_t x, int32_t y);
