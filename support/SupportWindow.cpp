// The support library's window base: class registration, the tie between a window and its object,
// placement beside the owner and the few messages every support window handles alike.
#include "support/SupportWindow.h"

#include <algorithm>

namespace {

// The support library's own module (not the program's), which owns its window classes.
HINSTANCE LibraryModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&LibraryModule), &module);
    return module;
}

// Borrowed stock font: never deleted.
HFONT WindowFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;

}  // namespace

SupportWindow::~SupportWindow()
{
    // The window outlives the object only at process exit; no message may reach the object then.
    if (m_hwnd && IsWindow(m_hwnd)) SetWindowLongPtrA(m_hwnd, GWLP_USERDATA, 0);
}

bool SupportWindow::Register() const
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    if (GetClassInfoExA(LibraryModule(), ClassName(), &wc)) return true;
    wc.lpfnWndProc = Proc;
    wc.hInstance = LibraryModule();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hIcon = LoadIcon(nullptr, IDI_INFORMATION);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = ClassName();
    return RegisterClassExA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool SupportWindow::Open(HWND owner)
{
    if (m_hwnd) {
        if (IsIconic(m_hwnd)) ShowWindow(m_hwnd, SW_RESTORE);
        SetForegroundWindow(m_hwnd);
        BringWindowToTop(m_hwnd);
        return true;
    }
    if (!Register()) return false;

    HDC screen = GetDC(nullptr);
    m_dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    if (m_dpi <= 0) m_dpi = 96;

    // Owned by the caller's top-level window, the window stays above it even when that one is
    // topmost, and goes when it goes.
    HWND top = owner && IsWindow(owner) ? GetAncestor(owner, GA_ROOT) : nullptr;
    SIZE client = ClientSize();
    RECT frame{0, 0, Scale(client.cx), Scale(client.cy)};
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    int width = frame.right - frame.left, height = frame.bottom - frame.top;

    // Centred over the owner (or the screen), kept inside the work area of that monitor.
    RECT around{};
    if (!top || !GetWindowRect(top, &around)) SystemParametersInfoA(SPI_GETWORKAREA, 0, &around, 0);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromRect(&around, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    int x = (around.left + around.right - width) / 2, y = (around.top + around.bottom - height) / 2;
    x = std::max(static_cast<int>(work.left), std::min(x, static_cast<int>(work.right) - width));
    y = std::max(static_cast<int>(work.top), std::min(y, static_cast<int>(work.bottom) - height));

    HWND hwnd = CreateWindowExA(0, ClassName(), Title(), kStyle, x, y, width, height, top, nullptr,
                                LibraryModule(), this);
    if (!hwnd) return false;
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    return true;
}

HWND SupportWindow::AddChild(const char* className, const char* text, DWORD style, int id)
{
    HWND child = CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, m_hwnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), LibraryModule(), nullptr);
    if (child) SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(WindowFont()), FALSE);
    return child;
}

int SupportWindow::TextHeight(const char* text, int width) const
{
    HDC dc = GetDC(nullptr);
    if (!dc) return 0;
    HGDIOBJ old = SelectObject(dc, WindowFont());
    RECT r{0, 0, width, 0};
    DrawTextA(dc, text, -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return r.bottom;
}

void SupportWindow::Close()
{
    if (m_hwnd) DestroyWindow(m_hwnd);
}

LRESULT CALLBACK SupportWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<SupportWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        self = static_cast<SupportWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->m_hwnd = hwnd;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    if (!self) return DefWindowProcA(hwnd, message, wParam, lParam);
    try {
        return self->OnMessage(message, wParam, lParam);
    } catch (...) {
        // Nothing may unwind through the caller's message loop.
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

LRESULT SupportWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND hwnd = m_hwnd;
    switch (message) {
    case WM_CREATE: {
        OnCreate();
        RECT client{};
        GetClientRect(hwnd, &client);
        OnLayout(client.right, client.bottom);
        return 0;
    }
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED) OnLayout(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize = {Scale(260), Scale(160)};
        return 0;
    }
    case WM_COMMAND:
        if (lParam) OnCommand(LOWORD(wParam));
        return 0;
    case WM_NCDESTROY:
        // The object's last touch: it stays for the next Open, with no window.
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        m_hwnd = nullptr;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
