// Drives the real stand-in window the way the assistant does: it finds the browser-like
// window and its page child, clicks a legal swap and the end screen's button through
// synthesised input, holds the button down, resets the zoom and resizes the window, and
// checks each step in the game's event log.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "standin/core/Options.h"
#include "standin/core/Screens.h"

using namespace standin;

namespace {

const char kBoard[] =
    "RBOPYWRB\n"
    "OPYWRBOP\n"
    "YWRBOPYW\n"
    "RBOPYWRB\n"
    "OPYWRBOP\n"
    "YWRBOPYW\n"
    "RBOPYWRB\n"
    "GGRGBOPY\n";

std::string ReadAll(const std::string& path)
{
    std::string text;
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return text;
    char buf[4096];
    DWORD n = 0;
    while (ReadFile(f, buf, sizeof buf, &n, nullptr) && n > 0) text.append(buf, n);
    CloseHandle(f);
    return text;
}

int CountLines(const std::string& text, const std::string& needle)
{
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

void Pump(DWORD ms)
{
    const DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(10);
    } while (GetTickCount() - start < ms);
}

class GameProcess {
public:
    explicit GameProcess(const std::string& args, const std::string& log) : m_log(log)
    {
        DeleteFileA(log.c_str());
        std::string cmd = std::string("\"") + STANDIN_GAME_EXE + "\" --log " + log + " " + args;
        STARTUPINFOA si{};
        si.cb = sizeof si;
        std::vector<char> line(cmd.begin(), cmd.end());
        line.push_back('\0');
        m_started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &m_pi) != 0;
    }
    ~GameProcess()
    {
        if (!m_started) return;
        if (WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT) {
            if (m_window) PostMessageA(m_window, WM_CLOSE, 0, 0);
            if (WaitForSingleObject(m_pi.hProcess, 5000) == WAIT_TIMEOUT) TerminateProcess(m_pi.hProcess, 1);
        }
        CloseHandle(m_pi.hThread);
        CloseHandle(m_pi.hProcess);
    }
    bool Started() const { return m_started; }
    HANDLE Process() const { return m_pi.hProcess; }

    // Waits until the log holds `count` lines with the text.
    bool WaitFor(const std::string& needle, int count = 1, DWORD ms = 8000)
    {
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < ms) {
            if (CountLines(ReadAll(m_log), needle) >= count) return true;
            Pump(30);
        }
        return false;
    }
    std::string Log() const { return ReadAll(m_log); }

    HWND FindWindowOfClass(const char* cls)
    {
        struct Search {
            DWORD pid;
            const char* cls;
            HWND found;
        } s{m_pi.dwProcessId, cls, nullptr};
        const DWORD start = GetTickCount();
        while (!s.found && GetTickCount() - start < 8000) {
            EnumWindows(
                [](HWND h, LPARAM lp) -> BOOL {
                    auto* s = reinterpret_cast<Search*>(lp);
                    DWORD pid = 0;
                    GetWindowThreadProcessId(h, &pid);
                    char name[256] = {};
                    GetClassNameA(h, name, sizeof name);
                    if (pid == s->pid && IsWindowVisible(h) && std::string(name) == s->cls) {
                        s->found = h;
                        return FALSE;
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&s));
            if (!s.found) Pump(50);
        }
        m_window = s.found;
        return s.found;
    }

private:
    std::string m_log;
    PROCESS_INFORMATION m_pi{};
    bool m_started = false;
    HWND m_window = nullptr;
};

// The screen's pixels in a rectangle, read through the desktop as the assistant reads them.
Image CaptureScreen(const RECT& r)
{
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    Image img(w, h);
    const int stride = (w * 3 + 3) & ~3;
    const auto* p = static_cast<const std::uint8_t*>(bits);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* px = p + y * stride + x * 3;
            img.Set(x, y, MakeRgb(px[2], px[1], px[0]));
        }
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return img;
}

void MoveTo(HWND window, Point wp)
{
    RECT r;
    GetWindowRect(window, &r);
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = MulDiv(r.left + wp.x, 65536, sw) + 1;
    in.mi.dy = MulDiv(r.top + wp.y, 65536, sh) + 1;
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof in);
}

void Button(bool down)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    SendInput(1, &in, sizeof in);
}

void Click(HWND window, Point wp)
{
    MoveTo(window, wp);
    Pump(60);
    Button(true);
    Pump(60);
    Button(false);
    Pump(120);
}

void Key(WORD vk, bool down)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &in, sizeof in);
}

std::string ClickLine(Point p)
{
    return "\"event\":\"click\",\"x\":" + std::to_string(p.x) + ",\"y\":" + std::to_string(p.y) + ",\"button\":\"left\"";
}

TEST(StandinWindow, PlaysASwapPressesTheButtonAndLogsEverything)
{
    {
        std::FILE* f = std::fopen("standin-window-board.txt", "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(kBoard, f);
        std::fclose(f);
    }
    GameProcess game("--pos 30,20 --seed 5 --board standin-window-board.txt --screens board,reward --moves 1 --seconds 0",
                     "standin-window-test.jsonl");
    ASSERT_TRUE(game.Started());
    HWND window = game.FindWindowOfClass("Chrome_WidgetWin_1");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(game.WaitFor("\"screen\":\"board\""));

    // What the assistant sees: a titled window larger than 451 x 401 whose page child is 848 x 600.
    char title[256] = {};
    EXPECT_GT(GetWindowTextA(window, title, sizeof title), 0);
    RECT wr, pr;
    GetWindowRect(window, &wr);
    EXPECT_EQ(wr.left, 30);
    EXPECT_EQ(wr.top, 20);
    EXPECT_EQ(wr.right - wr.left, WindowWidthForPage(kDefaultPageWidth));
    HWND page = FindWindowExA(window, nullptr, "Chrome_RenderWidgetHostHWND", nullptr);
    ASSERT_NE(page, nullptr);
    GetWindowRect(page, &pr);
    EXPECT_EQ(pr.right - pr.left, 848);
    EXPECT_EQ(pr.bottom - pr.top, 600);

    SetForegroundWindow(window);
    Pump(300);

    // The screen shows, pixel for pixel, what the core draws: the assistant captures exactly this.
    {
        View v;
        v.screen = Screen::Board;
        ASSERT_TRUE(Board::Parse(kBoard, &v.board));
        v.movesLeft = 1;
        const Image expected = RenderWindow(v, kDefaultPageWidth, kDefaultPageHeight, StandinOptions().title);
        const Image shown = CaptureScreen(wr);
        ASSERT_EQ(shown.Width(), expected.Width());
        int differing = 0;
        for (int y = 0; y < expected.Height(); ++y)
            for (int x = 0; x < expected.Width(); ++x) differing += shown.At(x, y) != expected.At(x, y);
        EXPECT_EQ(differing, 0);
    }

    // A legal swap: two single clicks on neighbouring cells.
    const Point from = PageToWindow(CellCentre(7, 2)), to = PageToWindow(CellCentre(7, 3));
    Click(window, from);
    Click(window, to);
    ASSERT_TRUE(game.WaitFor("\"legal\":true")) << game.Log();
    std::string log = game.Log();
    EXPECT_EQ(CountLines(log, ClickLine(from)), 1) << log;
    EXPECT_EQ(CountLines(log, ClickLine(to)), 1) << log;
    EXPECT_EQ(CountLines(log, "\"event\":\"swap\",\"from\":[7,2],\"to\":[7,3],\"legal\":true"), 1);
    ASSERT_TRUE(game.WaitFor("\"screen\":\"end\"")) << log;
    EXPECT_EQ(CountLines(game.Log(), "\"event\":\"figures\""), 1);

    // The button held down: nothing happens until it comes up.
    Rect button;
    View end;
    end.screen = Screen::End;
    ASSERT_TRUE(ButtonArea(end, &button));
    const Point press = PageToWindow(Point{(button.left + button.right) / 2, (button.top + button.bottom) / 2});
    MoveTo(window, press);
    Pump(60);
    Button(true);
    Pump(600);
    EXPECT_EQ(CountLines(game.Log(), "\"event\":\"button\""), 0);
    Button(false);
    ASSERT_TRUE(game.WaitFor("\"event\":\"button\",\"screen\":\"end\"")) << game.Log();
    ASSERT_TRUE(game.WaitFor("\"screen\":\"reward\""));

    // A click on nothing changes nothing and is logged.
    Click(window, PageToWindow(Point{20, 300}));
    ASSERT_TRUE(game.WaitFor("\"target\":\"none\""));
    EXPECT_EQ(CountLines(game.Log(), "\"event\":\"screen\""), 3);

    // The browsers' zoom reset key.
    SetForegroundWindow(window);
    Pump(100);
    Key(VK_CONTROL, true);
    Key('0', true);
    Key('0', false);
    Key(VK_CONTROL, false);
    EXPECT_TRUE(game.WaitFor("\"event\":\"zoom_reset\"")) << game.Log();

    // A resize as the assistant does it: the page follows the window.
    SetWindowPos(window, nullptr, 0, 0, wr.right - wr.left + 40, wr.bottom - wr.top + 30,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER);
    EXPECT_TRUE(game.WaitFor("\"page\":[888,630]")) << game.Log();
    GetWindowRect(page, &pr);
    EXPECT_EQ(pr.right - pr.left, 888);

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(game.Process(), 5000), WAIT_OBJECT_0);
    EXPECT_EQ(CountLines(game.Log(), "\"event\":\"exit\""), 1);
}

// The assistant's resize of a browser whose page is not 848 x 600: it sizes the window from the
// page child's rectangle, in two steps when the height is off.
TEST(StandinWindow, ThePageReachesItsSizeThroughTheBrowserResize)
{
    GameProcess game("--pos 40,30 --page 700x500 --screens title", "standin-window-resize.jsonl");
    ASSERT_TRUE(game.Started());
    HWND window = game.FindWindowOfClass("Chrome_WidgetWin_1");
    ASSERT_NE(window, nullptr);
    HWND page = FindWindowExA(window, nullptr, "Chrome_RenderWidgetHostHWND", nullptr);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(game.WaitFor("\"screen\":\"title\""));
    int resizes = 0;
    for (int pass = 0; pass < 4; ++pass) {
        RECT w, p;
        GetWindowRect(window, &w);
        GetWindowRect(page, &p);
        const int pw = p.right - p.left, ph = p.bottom - p.top;
        int width = (w.right - w.left - pw) + 848, height = w.bottom - w.top;
        if (ph != 600) {
            height = (w.bottom - w.top - ph) + 600;
            width += 5;
        } else if (pw == 848) {
            break;
        }
        SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER);
        Pump(100);
        ++resizes;
    }
    EXPECT_EQ(resizes, 2);
    RECT w;
    GetWindowRect(window, &w);
    EXPECT_EQ(w.left, 40);
    EXPECT_EQ(w.top, 30);
    EXPECT_TRUE(game.WaitFor("\"page\":[853,600]"));
    EXPECT_TRUE(game.WaitFor("\"page\":[848,600]"));
    // Now the window shows exactly the default layout.
    Pump(300);
    View v;
    v.screen = Screen::Title;
    const Image expected = RenderWindow(v, kDefaultPageWidth, kDefaultPageHeight, StandinOptions().title);
    const Image shown = CaptureScreen(w);
    ASSERT_EQ(shown.Width(), expected.Width());
    ASSERT_EQ(shown.Height(), expected.Height());
    int differing = 0;
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x) differing += shown.At(x, y) != expected.At(x, y);
    EXPECT_EQ(differing, 0);
}

TEST(StandinWindow, TakesAnotherClassAndRefusesBadOptions)
{
    {
        GameProcess game("--class StandinOtherApp --page 700x500 --screens title", "standin-window-class.jsonl");
        ASSERT_TRUE(game.Started());
        HWND window = game.FindWindowOfClass("StandinOtherApp");
        ASSERT_NE(window, nullptr);
        RECT r;
        GetWindowRect(window, &r);
        EXPECT_EQ(r.right - r.left, WindowWidthForPage(700));
        EXPECT_EQ(r.bottom - r.top, WindowHeightForPage(500));
        EXPECT_TRUE(game.WaitFor("\"screen\":\"title\""));
    }
    GameProcess bad("--moves many", "standin-window-bad.jsonl");
    ASSERT_TRUE(bad.Started());
    ASSERT_EQ(WaitForSingleObject(bad.Process(), 8000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(bad.Process(), &code);
    EXPECT_EQ(code, 2u);
    EXPECT_EQ(CountLines(bad.Log(), "\"event\":\"error\""), 1);
}

}  // namespace
