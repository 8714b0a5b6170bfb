// Coordinate conversion, message pumping and button state on Win32.
#include "gamescreen/InputRoutines.h"

bool TryWindowToScreen(HWND window, POINT& point)
{
    RECT r;
    if (!GetWindowRect(window, &r)) return false;
    POINT p = point;
    if (!ClientToScreen(window, &p)) return false;
    // The window rectangle's corner in client coordinates (negative by the frame), added to the
    // client point's screen position: the window point's screen position.
    POINT corner{r.left, r.top};
    if (!ScreenToClient(window, &corner)) return false;
    point = POINT{p.x + corner.x, p.y + corner.y};
    return true;
}

void WindowToScreen(HWND window, POINT& point) { TryWindowToScreen(window, point); }

POINT WindowPointToScreen(HWND window, int32_t x, int32_t y)
{
    RECT r{};
    GetWindowRect(window, &r);
    return POINT{x + r.left, y + r.top};
}

void PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void WaitPumping(uint32_t ms)
{
    WaitElapsed(ms, [] { return static_cast<uint32_t>(GetTickCount()); },
                [] {
                    PumpMessages();
                    Sleep(1);
                });
}

bool IsMouseButtonDown(int button)
{
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    return GetAsyncKeyState(HeldButtonVirtualKey(button, swapped)) < 0;
}

bool PointInWindow(HWND window, int32_t x, int32_t y)
{
    RECT r{};
    GetWindowRect(window, &r);
    return PointInSize(x, y, r.right - r.left, r.bottom - r.top);
}
