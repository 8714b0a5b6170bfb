// Reading the screen's DPI.
#include "ui/LargeDpi.h"

namespace {

ScreenDpi ReadFromScreen()
{
    // The screen's own context comes from passing null, and it is released as soon as both axes
    // have been read.
    HDC screen = GetDC(nullptr);
    const ScreenDpi dpi{GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY)};
    ReleaseDC(nullptr, screen);
    return dpi;
}

ScreenDpiReader g_reader = &ReadFromScreen;

}  // namespace

ScreenDpi ReadScreenDpi()
{
    return g_reader();
}

ScreenDpiReader SetScreenDpiReader(ScreenDpiReader reader)
{
    const ScreenDpiReader previous = g_reader;
    // Null puts back the real screen reader, so ReadScreenDpi never calls through a null pointer.
    // The returned reader lets a test restore the earlier one.
    g_reader = reader ? reader : &ReadFromScreen;
    return previous;
}
