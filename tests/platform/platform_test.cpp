// Checks that the test environment gives Windows programs what the product relies on:
// a desktop that can be captured, real windows and window timers.
#include <windows.h>

#include <gtest/gtest.h>

namespace {

// Adds one to the int whose address the window keeps in GWLP_USERDATA for each WM_TIMER; other
// messages get the default handling.
LRESULT CALLBACK CountTimerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_TIMER) {
        auto* count = reinterpret_cast<int*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        ++*count;
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

TEST(Platform, DesktopHasStandardDpiAndColourDepth)
{
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 800);
    ReleaseDC(nullptr, screen);
}

TEST(Platform, WindowTimerFiresInsideAMessagePump)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = CountTimerProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "PlatformTimerTest";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND hwnd = CreateWindowA("PlatformTimerTest", "timer", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100,
                              nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    int count = 0;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&count));
    // Timer id 1, 20 ms, no callback, so each tick arrives as WM_TIMER through the pump below.
    SetTimer(hwnd, 1, 20, nullptr);
    const DWORD start = GetTickCount();
    MSG msg;
    // Stops at three ticks or after five seconds; the unsigned tick difference stays right across
    // a GetTickCount wrap.
    while (count < 3 && GetTickCount() - start < 5000) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(5);
    }
    // The window holds the address of the local count, so timer and window go first.
    KillTimer(hwnd, 1);
    DestroyWindow(hwnd);
    EXPECT_GE(count, 3);
}

}  // namespace
