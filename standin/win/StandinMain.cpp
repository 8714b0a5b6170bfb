// The stand-in game's window: a top-level window that looks to the assistant like a browser
// (class "Chrome_WidgetWin_1" with a page child of class "Chrome_RenderWidgetHostHWND" below a
// fake top bar, or hosted the Edge way), showing the pictures that the portable core draws and
// feeding it the clicks, released as a browser would, and the clock. On a cue from the command
// line it closes itself when resized or after a number of clicks, or lets its page grow back
// late after a restore.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "standin/core/Game.h"
#include "standin/core/Options.h"

using namespace standin;

namespace {

constexpr UINT_PTR kClockTimer = 1;
constexpr UINT_PTR kRestoreLagTimer = 2;
constexpr UINT kClockMs = 100;
const wchar_t kChromePageClass[] = L"Chrome_RenderWidgetHostHWND";
const wchar_t kEdgePageClass[] = L"Windows.UI.Core.CoreWindow";
const wchar_t kEdgePageTitle[] = L"Microsoft Edge";

std::wstring Widen(const std::string& s)
{
    if (s.empty()) return std::wstring();
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.c_str(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.c_str(), static_cast<int>(s.size()), &w[0], n);
    return w;
}

std::string Narrow(const wchar_t* w)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return std::string();
    std::string s(static_cast<size_t>(n - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w, -1, &s[0], n, nullptr, nullptr);
    return s;
}

// One line of the event log, flushed at once so that a reader sees every event as it happens.
void WriteLogLine(std::FILE* log, const std::string& line)
{
    if (!log) return;
    std::fputs(line.c_str(), log);
    std::fputc('\n', log);
    std::fflush(log);
}

// Copies a picture to a device context at (x, y), pixel for pixel.
void Blit(HDC dc, const Image& img, int x, int y)
{
    if (img.Width() == 0 || img.Height() == 0) return;
    const int stride = (img.Width() * 3 + 3) & ~3;
    std::vector<std::uint8_t> bgr(static_cast<size_t>(stride) * img.Height());
    const std::vector<std::uint8_t>& rgb = img.Bytes();
    for (int row = 0; row < img.Height(); ++row)
        for (int col = 0; col < img.Width(); ++col) {
            const size_t s = (static_cast<size_t>(row) * img.Width() + col) * 3;
            const size_t d = static_cast<size_t>(row) * stride + col * 3;
            bgr[d] = rgb[s + 2];
            bgr[d + 1] = rgb[s + 1];
            bgr[d + 2] = rgb[s];
        }
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = img.Width();
    bi.bmiHeader.biHeight = -img.Height();  // rows from the top
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, x, y, img.Width(), img.Height(), 0, 0, 0, img.Height(), bgr.data(), &bi, DIB_RGB_COLORS);
}

class StandinWindow {
public:
    // The log stays WinMain's to close.
    explicit StandinWindow(const StandinOptions& options, std::FILE* log)
        : m_options(options),
          m_game(options.game, [log](const std::string& line) { WriteLogLine(log, line); }),
          m_pageWidth(options.pageWidth), m_pageHeight(options.pageHeight)
    {
    }

    bool Create(HINSTANCE instance);

private:
    // The window procedure of both windows: the object comes with WM_NCCREATE as the creation
    // parameter, and each window's messages go to its own handler.
    template <LRESULT (StandinWindow::*Handler)(HWND, UINT, WPARAM, LPARAM)>
    static LRESULT CALLBACK Route(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT OnFrameMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT OnPageMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

    void OnFramePaint();
    void OnPagePaint();
    void OnSize(WPARAM kind, int width, int height);
    // Fits the page child to a window of this client size and logs the sizes.
    void LayOutPage(int width, int height);
    void OnPrimaryReleased(POINT client);
    // Closes the window on the command line's cue, saying why first.
    void CloseOnCue(const char* cue);
    void OnClock();
    Point WindowPointOfPage(POINT client) const;
    bool PrimaryHeld() const;
    void Refresh();
    std::uint32_t Now() const { return GetTickCount(); }

    StandinOptions m_options;
    Game m_game;
    HWND m_frame = nullptr;
    HWND m_page = nullptr;
    int m_pageWidth;
    int m_pageHeight;
    bool m_primaryDown = false;
    bool m_minimised = false;
    int m_clicks = 0;
    SIZE m_windowSize{};
    unsigned m_paintedRevision = ~0u;
    Image m_pageImage;
};

bool StandinWindow::Create(HINSTANCE instance)
{
    const std::wstring frameClass = Widen(m_options.windowClass);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Route<&StandinWindow::OnFrameMessage>;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    wc.lpszClassName = frameClass.c_str();
    if (!RegisterClassExW(&wc)) return false;
    WNDCLASSEXW pc{};
    pc.cbSize = sizeof pc;
    pc.lpfnWndProc = Route<&StandinWindow::OnPageMessage>;
    pc.hInstance = instance;
    pc.hCursor = LoadCursor(nullptr, IDC_HAND);
    const bool edge = m_options.host == Host::Edge;
    pc.lpszClassName = edge ? kEdgePageClass : kChromePageClass;
    if (!RegisterClassExW(&pc)) return false;

    // A browser draws its own frame; so does this window, which has no caption of the system's.
    const int w = WindowWidthForPage(m_pageWidth), h = WindowHeightForPage(m_pageHeight);
    m_frame = CreateWindowExW(WS_EX_APPWINDOW, frameClass.c_str(), Widen(m_options.title).c_str(),
                              WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX, m_options.x, m_options.y, w, h,
                              nullptr, nullptr, instance, this);
    if (!m_frame) return false;
    m_page = CreateWindowExW(0, pc.lpszClassName, edge ? kEdgePageTitle : L"", WS_CHILD | WS_VISIBLE, kFrameWidth,
                             kTopBarHeight, m_pageWidth, m_pageHeight, m_frame, nullptr, instance, this);
    if (!m_page) return false;
    RECT r;
    GetWindowRect(m_frame, &r);
    m_windowSize = SIZE{r.right - r.left, r.bottom - r.top};
    m_game.Log(JsonLine()
                   .Add("event", "start")
                   .Add("class", m_options.windowClass)
                   .Add("host", edge ? "edge" : "chrome")
                   .Add("seed", static_cast<long long>(m_options.game.seed))
                   .AddRaw("window", "[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                                         std::to_string(r.right - r.left) + "," + std::to_string(r.bottom - r.top) + "]")
                   .AddRaw("page", "[" + std::to_string(m_pageWidth) + "," + std::to_string(m_pageHeight) + "]"),
               Now());
    m_game.Start(Now());
    ShowWindow(m_frame, SW_SHOW);
    UpdateWindow(m_frame);
    SetForegroundWindow(m_frame);
    SetTimer(m_frame, kClockTimer, kClockMs, nullptr);
    return true;
}

template <LRESULT (StandinWindow::*Handler)(HWND, UINT, WPARAM, LPARAM)>
LRESULT CALLBACK StandinWindow::Route(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<StandinWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    return (self->*Handler)(hwnd, msg, wp, lp);
}

LRESULT StandinWindow::OnFrameMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_NCCREATE:
        // Creation sends sizing messages before CreateWindowExW returns the handle, and a null
        // handle there would invalidate every window on the desktop.
        m_frame = hwnd;
        break;
    case WM_PAINT: OnFramePaint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: OnSize(wp, LOWORD(lp), HIWORD(lp)); return 0;
    case WM_TIMER:
        if (wp == kClockTimer) OnClock();
        if (wp == kRestoreLagTimer) {
            KillTimer(hwnd, kRestoreLagTimer);
            RECT client;
            GetClientRect(hwnd, &client);
            LayOutPage(client.right, client.bottom);
        }
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wp) != WA_INACTIVE) SetFocus(hwnd);
        return 0;
    case WM_KEYDOWN:
        // The browsers' zoom reset.
        if ((wp == '0' || wp == VK_NUMPAD0) && GetKeyState(VK_CONTROL) < 0)
            m_game.Log(JsonLine().Add("event", "zoom_reset"), Now());
        return 0;
    case WM_NCHITTEST: {
        RECT wr;
        GetWindowRect(hwnd, &wr);
        const int x = static_cast<short>(LOWORD(lp)) - wr.left, y = static_cast<short>(HIWORD(lp)) - wr.top;
        const int w = wr.right - wr.left, h = wr.bottom - wr.top;
        if (CloseBoxRect(w).Contains(x, y)) return HTCLIENT;
        const bool left = x < kFrameWidth, right = x >= w - kFrameWidth, bottom = y >= h - kFrameWidth;
        if (bottom && left) return HTBOTTOMLEFT;
        if (bottom && right) return HTBOTTOMRIGHT;
        if (bottom) return HTBOTTOM;
        if (y >= kTopBarHeight && left) return HTLEFT;
        if (y >= kTopBarHeight && right) return HTRIGHT;
        if (y < kTopBarHeight) return HTCAPTION;
        return HTCLIENT;
    }
    case WM_NCLBUTTONDOWN: {
        RECT wr;
        GetWindowRect(hwnd, &wr);
        m_game.Log(JsonLine()
                       .Add("event", "click")
                       .Add("x", static_cast<int>(static_cast<short>(LOWORD(lp)) - wr.left))
                       .Add("y", static_cast<int>(static_cast<short>(HIWORD(lp)) - wr.top))
                       .Add("button", "left")
                       .Add("target", "browser"),
                   Now());
        break;
    }
    case WM_LBUTTONUP: {
        RECT wr;
        GetWindowRect(hwnd, &wr);
        if (CloseBoxRect(wr.right - wr.left).Contains(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))))
            DestroyWindow(hwnd);
        return 0;
    }
    case WM_GETMINMAXINFO: {
        auto* mm = reinterpret_cast<MINMAXINFO*>(lp);
        mm->ptMinTrackSize.x = WindowWidthForPage(kMinPageWidth);
        mm->ptMinTrackSize.y = WindowHeightForPage(kMinPageHeight);
        return 0;
    }
    case WM_DESTROY:
        KillTimer(hwnd, kClockTimer);
        m_game.Log(JsonLine().Add("event", "exit"), Now());
        PostQuitMessage(0);
        return 0;
    default: break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT StandinWindow::OnPageMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PAINT: OnPagePaint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFOCUS: SetFocus(m_frame); return 0;
    case WM_MOUSEACTIVATE: return MA_ACTIVATE;
    case WM_LBUTTONDOWN:
        // As in a browser, a click is applied when the button comes up. A second down while the
        // first is held (another program clicking while a person holds the button) keeps the
        // capture: taking it again would announce a capture change to this very window.
        m_primaryDown = true;
        if (GetCapture() != hwnd) SetCapture(hwnd);
        return 0;
    case WM_LBUTTONUP: {
        // Every up ends the press and gives the capture back, whatever downs came before it.
        const bool pressed = m_primaryDown;
        m_primaryDown = false;
        if (GetCapture() == hwnd) ReleaseCapture();
        if (pressed) OnPrimaryReleased(POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))});
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Only a capture taken by another window ends the press; lp names the new holder.
        if (reinterpret_cast<HWND>(lp) != hwnd) m_primaryDown = false;
        return 0;
    case WM_RBUTTONUP:
        m_game.LogOtherClick(WindowPointOfPage(POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))}),
                             "right", Now());
        return 0;
    case WM_KEYDOWN: return SendMessageW(m_frame, msg, wp, lp);
    default: break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

Point StandinWindow::WindowPointOfPage(POINT client) const
{
    POINT p = client;
    ClientToScreen(m_page, &p);
    RECT wr;
    GetWindowRect(m_frame, &wr);
    return Point{p.x - wr.left, p.y - wr.top};
}

void StandinWindow::OnPrimaryReleased(POINT client)
{
    m_game.Click(WindowPointOfPage(client), Now());
    Refresh();
    if (m_options.closeAfterClicks > 0 && ++m_clicks == m_options.closeAfterClicks) CloseOnCue("click");
}

void StandinWindow::CloseOnCue(const char* cue)
{
    m_game.Log(JsonLine().Add("event", "close").Add("cue", cue), Now());
    // At once, not posted: whoever clicked or resized finds the window gone when it returns.
    DestroyWindow(m_frame);
}

bool StandinWindow::PrimaryHeld() const
{
    const int key = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    return m_primaryDown || GetAsyncKeyState(key) < 0;
}

void StandinWindow::OnClock()
{
    m_game.Tick(Now(), PrimaryHeld());
    Refresh();
}

void StandinWindow::Refresh()
{
    if (m_game.Revision() != m_paintedRevision) InvalidateRect(m_page, nullptr, FALSE);
}

void StandinWindow::OnSize(WPARAM kind, int width, int height)
{
    if (m_options.closeOnResize && m_page && (width != m_windowSize.cx || height != m_windowSize.cy)) {
        CloseOnCue("resize");
        return;
    }
    const bool restored = m_minimised && kind != SIZE_MINIMIZED;
    m_minimised = kind == SIZE_MINIMIZED;
    if (m_minimised) KillTimer(m_frame, kRestoreLagTimer);
    if (restored && m_options.restoreLagMs > 0 && m_page) {
        // The window has its size back at once; the page keeps its minimised size a while.
        m_windowSize = SIZE{width, height};
        SetTimer(m_frame, kRestoreLagTimer, static_cast<UINT>(m_options.restoreLagMs), nullptr);
        InvalidateRect(m_frame, nullptr, FALSE);
        return;
    }
    LayOutPage(width, height);
}

void StandinWindow::LayOutPage(int width, int height)
{
    m_windowSize = SIZE{width, height};
    const int pw = width - 2 * kFrameWidth, ph = height - kTopBarHeight - kFrameWidth;
    m_pageWidth = pw > 1 ? pw : 1;
    m_pageHeight = ph > 1 ? ph : 1;
    if (m_page) {
        MoveWindow(m_page, kFrameWidth, kTopBarHeight, m_pageWidth, m_pageHeight, TRUE);
        m_paintedRevision = ~0u;
        InvalidateRect(m_page, nullptr, FALSE);
        m_game.Log(JsonLine()
                       .Add("event", "resize")
                       .AddRaw("window", "[" + std::to_string(width) + "," + std::to_string(height) + "]")
                       .AddRaw("page", "[" + std::to_string(m_pageWidth) + "," + std::to_string(m_pageHeight) + "]"),
                   Now());
    }
    InvalidateRect(m_frame, nullptr, FALSE);
}

void StandinWindow::OnFramePaint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_frame, &ps);
    RECT wr;
    GetWindowRect(m_frame, &wr);
    Image chrome(wr.right - wr.left, wr.bottom - wr.top);
    DrawBrowserChrome(chrome, m_options.title);
    Blit(dc, chrome, 0, 0);
    EndPaint(m_frame, &ps);
}

void StandinWindow::OnPagePaint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_page, &ps);
    if (m_game.Revision() != m_paintedRevision || m_pageImage.Width() != m_pageWidth ||
        m_pageImage.Height() != m_pageHeight) {
        m_pageImage = RenderPage(m_game.CurrentView(), m_pageWidth, m_pageHeight);
        m_paintedRevision = m_game.Revision();
    }
    Blit(dc, m_pageImage, 0, 0);
    EndPaint(m_page, &ps);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    // Window coordinates must be real pixels, as the assistant reads them.
    SetProcessDPIAware();
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::string> args;
    for (int i = 1; argv && i < argc; ++i) args.push_back(Narrow(argv[i]));
    if (argv) LocalFree(argv);

    StandinOptions options;
    std::string error;
    const bool parsed = ParseOptions(args, &options, &error);
    std::FILE* log = std::fopen(options.logFile.c_str(), "wb");
    auto fail = [&](const std::string& what, int code) {
        WriteLogLine(log, JsonLine().Add("event", "error").Add("message", what).Str());
        if (log) std::fclose(log);
        return code;
    };
    if (!parsed) return fail(error + "\n" + kUsage, 2);
    if (!options.boardFile.empty()) {
        std::vector<std::uint8_t> bytes;
        if (!ReadFileBytes(options.boardFile, &bytes)) return fail("cannot read the board file " + options.boardFile, 2);
        if (!Board::Parse(std::string(bytes.begin(), bytes.end()), &options.game.startBoard))
            return fail("the board file does not hold 64 board characters: " + options.boardFile, 2);
        options.game.hasStartBoard = true;
    }

    auto window = std::make_unique<StandinWindow>(options, log);
    if (!window->Create(instance)) return fail("cannot create the window", 1);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    window.reset();
    if (log) std::fclose(log);
    return 0;
}
