// The support library's window base: class registration, the tie between a window and its object,
// placement beside the owner and the few messages every support window handles alike.
#include "support/SupportWindow.h"

#include "support/DialogKeys.h"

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

// Gives a new child control the window's font; a control that could not be made stays null.
HWND WithFont(HWND child)
{
    if (child) SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(WindowFont()), FALSE);
    return child;
}

bool IsPushButton(HWND control)
{
    return (SendMessageA(control, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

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
    return WithFont(CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, m_hwnd,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), LibraryModule(), nullptr));
}

HWND SupportWindow::AddChild(const wchar_t* className, const wchar_t* text, DWORD style, int id)
{
    return WithFont(CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, m_hwnd,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), LibraryModule(), nullptr));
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

int SupportWindow::DefaultId() const
{
    // As in a dialog, a push button is the default while it has the focus.
    HWND focus = GetFocus();
    if (focus && IsChild(m_hwnd, focus) && IsPushButton(focus)) return GetDlgCtrlID(focus);
    for (HWND child = GetWindow(m_hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (SendMessageA(child, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) return GetDlgCtrlID(child);
    return 0;
}

void SupportWindow::OnNextControl(WPARAM wParam, LPARAM lParam)
{
    HWND focus = GetFocus();
    if (focus && !IsChild(m_hwnd, focus)) focus = nullptr;
    // A multi-line edit asks for the next control on Tab; with Ctrl down a person means a tab in
    // the text, which not every edit control puts there itself.
    if (!LOWORD(lParam) && focus && GetKeyState(VK_CONTROL) < 0) {
        LONG style = GetWindowLongA(focus, GWL_STYLE);
        char cls[8] = {};
        GetClassNameA(focus, cls, sizeof cls);
        if (lstrcmpiA(cls, "Edit") == 0 && (style & ES_MULTILINE) && !(style & ES_READONLY)) {
            SendMessageA(focus, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("\t"));
            return;
        }
    }
    HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(m_hwnd, focus, wParam != 0);
    if (!target || !IsChild(m_hwnd, target)) return;
    SetFocus(target);
    // Tabbing into a text selects it all, as in a dialog.
    if (SendMessageA(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageA(target, EM_SETSEL, 0, -1);
}

LRESULT SupportWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND hwnd = m_hwnd;
    switch (message) {
    case WM_NCCREATE:
        AddDialogKeysWindow(hwnd);
        return DefWindowProcA(hwnd, message, wParam, lParam);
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
    case WM_ACTIVATE:
        // As a dialog does, the control that had the focus gets it back when the window is active
        // again; the default would give it to the window itself, where no key does anything.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            m_lastFocus = focus && IsChild(hwnd, focus) ? focus : nullptr;
            return 0;
        }
        if (!HIWORD(wParam)) {
            HWND target = m_lastFocus && IsChild(hwnd, m_lastFocus) ? m_lastFocus
                                                                    : GetNextDlgTabItem(hwnd, nullptr, FALSE);
            if (target) {
                SetFocus(target);
                return 0;
            }
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_COMMAND:
        if (lParam) OnCommand(LOWORD(wParam));
        return 0;
    case DM_GETDEFID: {
        int id = DefaultId();
        return id ? MAKELRESULT(id, DC_HASDEFID) : 0;
    }
    case WM_NEXTDLGCTL:
        OnNextControl(wParam, lParam);
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_NCDESTROY:
        // The object's last touch: it stays for the next Open, with no window.
        RemoveDialogKeysWindow(hwnd);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        m_hwnd = nullptr;
        m_lastFocus = nullptr;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
