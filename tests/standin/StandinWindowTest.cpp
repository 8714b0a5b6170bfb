// Drives the real stand-in window the way the assistant does: it finds the browser-like
// window and its page child, clicks a legal swap and the end screen's button through
// synthesised input, holds the button down, resets the zoom and resizes the window, and
// checks each step in the game's event log. One round of all screens is then played with the
// assistant's own capture, template, colour and glyph code on the live window.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "glyphs/TextRecog.h"
#include "imaging/Capture.h"
#include "imaging/Colour.h"
#include "imaging/ImageOps.h"
#include "imaging/Match.h"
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

bool WriteBoardFile(const char* path)
{
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    std::fputs(kBoard, f);
    return std::fclose(f) == 0;
}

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

// Pixels of the expected picture that the shown one does not have (read over the expected size).
int CountDiffering(const Image& shown, const Image& expected)
{
    int differing = 0;
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x) differing += shown.At(x, y) != expected.At(x, y);
    return differing;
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
    ASSERT_TRUE(WriteBoardFile("standin-window-board.txt"));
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
        EXPECT_EQ(CountDiffering(shown, expected), 0);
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

// Presses that do not pair up as one down and one up: a person holding the button while the
// assistant's click comes (the case), an up or a down whose partner was lost. After each,
// a plain click on a cell is still logged and applied, and the page holds no capture.
TEST(StandinWindow, EveryOrderOfDownsAndUpsLeavesThePageTakingClicks)
{
    struct Case {
        const char* name;
        std::vector<bool> downs;  // true a button-down, false a button-up, in order
    } cases[] = {
        {"held through another program's click", {true, true, false, false}},
        {"an up with no down", {false}},
        {"a down whose up is lost", {true}},
        {"a down, its up and one more up", {true, false, false}},
    };
    ASSERT_TRUE(WriteBoardFile("standin-window-board.txt"));
    GameProcess game("--pos 30,20 --board standin-window-board.txt --screens board --seconds 0",
                     "standin-window-presses.jsonl");
    ASSERT_TRUE(game.Started());
    HWND window = game.FindWindowOfClass("Chrome_WidgetWin_1");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(game.WaitFor("\"screen\":\"board\""));
    SetForegroundWindow(window);
    Pump(300);

    const Point nothing = PageToWindow(Point{20, 300}), cell = PageToWindow(CellCentre(0, 0));
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++round;
        MoveTo(window, nothing);
        Pump(60);
        for (bool down : c.downs) {
            Button(down);
            Pump(60);
        }
        // A plain click selects the cell and a second one deselects it: both applied.
        Click(window, cell);
        ASSERT_TRUE(game.WaitFor("\"event\":\"select\"", round)) << game.Log();
        Click(window, cell);
        ASSERT_TRUE(game.WaitFor("\"event\":\"deselect\"", round)) << game.Log();
        EXPECT_EQ(CountLines(game.Log(), ClickLine(cell)), 2 * round);
        // The capture is the game's window thread's to report, not this process's.
        GUITHREADINFO gui{};
        gui.cbSize = sizeof gui;
        ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &gui));
        EXPECT_EQ(gui.hwndCapture, nullptr);
    }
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
    EXPECT_EQ(CountDiffering(shown, expected), 0);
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

int g_neighbourPaints = 0;

LRESULT CALLBACK NeighbourProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PAINT) ++g_neighbourPaints;
    return DefWindowProcA(hwnd, msg, wp, lp);
}

// Another program's window, well away from the game's: the game starting up must not make it
// repaint (the game's sizing during its creation once invalidated every window on the desktop).
TEST(StandinWindow, StartingTheGameLeavesOtherWindowsAlone)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = NeighbourProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "StandinTestNeighbour";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND other = CreateWindowExA(WS_EX_TOOLWINDOW, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 120, 120, nullptr,
                                 nullptr, wc.hInstance, nullptr);
    ASSERT_NE(other, nullptr);
    Pump(300);
    const int paintsBefore = g_neighbourPaints;
    {
        GameProcess game("--pos 300,300 --screens title", "standin-window-neighbour.jsonl");
        ASSERT_TRUE(game.Started());
        ASSERT_NE(game.FindWindowOfClass("Chrome_WidgetWin_1"), nullptr);
        ASSERT_TRUE(game.WaitFor("\"screen\":\"title\""));
        Pump(300);
        EXPECT_EQ(g_neighbourPaints, paintsBefore);
    }
    DestroyWindow(other);
    UnregisterClassA(wc.lpszClassName, wc.hInstance);
}

// The top-most window that the assistant's window search would take: visible, not minimised,
// titled and more than 450 x 400 pixels (no window here has an excluded class).
HWND TopCandidate()
{
    HWND found = nullptr;
    EnumWindows(
        [](HWND h, LPARAM lp) -> BOOL {
            auto* f = reinterpret_cast<HWND*>(lp);
            if (*f || !IsWindowVisible(h) || (GetWindowLongA(h, GWL_STYLE) & WS_MINIMIZE)) return TRUE;
            char title[250] = {};
            RECT r;
            if (GetWindowTextA(h, title, sizeof title) <= 0 || !GetWindowRect(h, &r)) return TRUE;
            if (r.right - r.left > 450 && r.bottom - r.top > 400) *f = h;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND TopLevelAncestor(HWND w)
{
    HWND desktop = GetDesktopWindow();
    for (HWND p = w ? GetParent(w) : nullptr; p && p != desktop; p = GetParent(w)) w = p;
    return w;
}

// The assistant's reading and playing of the game window, step by step as it does them, on the
// window's snapshot through the imaging layer.
class LiveReader {
public:
    explicit LiveReader(HWND hwnd) : m_hwnd(hwnd) {}
    ~LiveReader()
    {
        for (auto& t : m_templates) DeleteObject(t.second);
    }

    // One locating pass over sub-area 1..6: the snapshot, then the end-of-game templates with
    // their colour checks, then the other screens' templates in order. The screen mode, 0 = none.
    int Locate(int area)
    {
        RECT wr;
        GetWindowRect(m_hwnd, &wr);
        const LONG w = wr.right - wr.left, h = wr.bottom - wr.top;
        const RECT areas[6] = {{0, 0, w / 2, h / 2},           {w / 2, 0, w, h / 2},
                               {0, h / 2, w / 2, h},           {w / 2, h / 2, w, h},
                               {w / 2 - 30, 0, w / 2 + 30, h}, {0, h / 2 - 30, w, h / 2 + 30}};
        const RECT sub = areas[area - 1];
        EXPECT_TRUE(CaptureWindowArea(GetDesktopWindow(), wr, g_windowSnapshot, false));
        anchor = POINT{0, 0};
        POINT p{};
        if (FindFirst({998, 997, 996}, sub, 50, &p) && EndChecks(p)) {
            anchor = p;
            return 4;
        }
        const struct {
            int id, mode, tolerance, dx, dy;
        } order[] = {{994, 1, 25, 0, 0}, {177, 2, 25, 0, 0},   {157, 3, 25, 0, 0},
                     {182, 3, 25, 86, 109}, {171, 5, 25, 0, 0}, {174, 6, 35, 0, 0}};
        for (const auto& o : order)
            if (FindFirst({o.id}, sub, o.tolerance, &p)) {
                anchor = POINT{p.x + o.dx, p.y + o.dy};
                return o.mode;
            }
        return 0;
    }

    // The window under the anchor point belongs to the chosen top-level window.
    bool AnchorConfirmed() const
    {
        RECT wr;
        GetWindowRect(m_hwnd, &wr);
        return TopLevelAncestor(WindowFromPoint(POINT{anchor.x + wr.left, anchor.y + wr.top})) == m_hwnd;
    }

    // The screen's button finder: false when it misses; otherwise the click rectangle.
    bool FindButton(int mode, RECT* click)
    {
        const LONG X = anchor.x, Y = anchor.y;
        POINT p{};
        switch (mode) {
        case 5:
            if (!FindFirst({172, 173, 183}, RECT{X + 73, Y - 119, X + 270, Y + 2}, 30, &p)) return false;
            *click = RECT{p.x + 3, p.y - 61, p.x + 91, p.y + 15};
            return true;
        case 1:
            if (!FindFirst({995}, RECT{X + 90, Y + 117, X + 310, Y + 209}, 25, &p)) return false;
            *click = RECT{p.x - 20, p.y - 13, p.x + 101, p.y + 12};
            return true;
        case 2:
            *click = RECT{X + 139, Y + 302, X + 259, Y + 331};
            return FindFirst({178, 179}, *click, 25, &p);
        case 6:
            if (!FindFirst({175, 176}, RECT{X - 35, Y - 30, X + 114, Y + 29}, 35, &p)) return false;
            *click = RECT{p.x - 10, p.y - 10, p.x + 82, p.y + 11};
            return true;
        case 4:
            if (!FindFirst({998, 997, 996}, RECT{X - 82, Y - 66, X + 216, Y + 86}, 50, &p) || !EndChecks(p)) return false;
            *click = RECT{p.x + 30, p.y - 12, p.x + 152, p.y + 15};
            return true;
        default: return false;
        }
    }

    // The 64 cells as the board reader decides them, in the stand-in's board letters.
    std::string ReadBoard() const
    {
        const struct {
            char letter;
            COLORREF colour;
            int tolerance;
        } refs[] = {{'G', RGB(5, 223, 27), 5},   {'R', RGB(253, 27, 56), 5},  {'P', RGB(239, 15, 239), 10},
                    {'O', RGB(254, 122, 23), 5}, {'Y', RGB(254, 250, 36), 5}, {'B', RGB(22, 119, 239), 5}};
        const COLORREF tints[] = {RGB(165, 126, 166), RGB(181, 221, 234), RGB(233, 184, 172)};
        std::string text;
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                const LONG x = anchor.x + 15 + 40 * col, y = anchor.y - 309 + 40 * row;
                const RECT box{x - 9, y - 9, x + 9, y + 11};
                auto count = [&](COLORREF c, int tolerance) { return CountColourInWindow(m_hwnd, c, box, tolerance); };
                char letter = 0;
                for (const auto& r : refs)
                    if (!letter && count(r.colour, r.tolerance) > 0)
                        letter = count(r.colour, 0) > 0 ? r.letter : static_cast<char>(r.letter - 'A' + 'a');
                if (!letter && (count(RGB(254, 254, 254), 0) > 5 || count(RGB(255, 255, 255), 0) > 150)) letter = 'W';
                bool tint = false;
                for (COLORREF t : tints) tint = tint || count(t, 10) > 0;
                if (!letter && tint && count(RGB(255, 255, 255), 5) < 150) letter = 'H';
                text += letter ? letter : '.';
            }
        return text;
    }

    // An end-of-game figure: white digits on black at its first place, else at its second.
    int ReadFigure(int set, RECT first, RECT second)
    {
        auto read = [&](RECT r) {
            m_text.Init(m_hwnd, set);
            const RECT at{anchor.x + r.left, anchor.y + r.top, anchor.x + r.right, anchor.y + r.bottom};
            return TextRecog::ParseNumber(m_text.ReadText(at, RGB(255, 255, 255), RGB(0, 0, 0), false, 25, 1, true));
        };
        const int v = read(first);
        return v != 0 ? v : read(second);
    }

    // One click as the move player makes it: a random point with left <= x < right and
    // top <= y < bottom, an absolute move scaled over the primary display, the primary button
    // pressed and released where the pointer stands, and the pointer put back.
    void ClickInRect(RECT box) const
    {
        const LONG x = box.left + std::rand() % (box.right - box.left);
        const LONG y = box.top + std::rand() % (box.bottom - box.top);
        POINT saved;
        GetCursorPos(&saved);
        RECT wr;
        GetWindowRect(m_hwnd, &wr);
        MoveAbsolute(x + wr.left, y + wr.top);
        SendButton(MOUSEEVENTF_LEFTDOWN);
        Sleep(8 + std::rand() % 8);
        SendButton(MOUSEEVENTF_LEFTUP);
        Sleep(20);
        MoveAbsolute(saved.x, saved.y);
    }

    POINT anchor{0, 0};

private:
    HBITMAP TemplateBitmap(int id)
    {
        for (const auto& t : m_templates)
            if (t.first == id) return t.second;
        const std::string path = std::string(STANDIN_TEMPLATE_DIR) + "/" + std::to_string(id) + ".bmp";
        auto* bitmap = static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
        EXPECT_NE(bitmap, nullptr) << path;
        m_templates.emplace_back(id, bitmap);
        return bitmap;
    }

    // The templates in order within the tolerance; the first found gives its match centre.
    bool FindFirst(std::initializer_list<int> ids, RECT area, int tolerance, POINT* out)
    {
        g_matchTolerance = tolerance;
        bool found = false;
        for (int id : ids)
            if ((found = FindTemplateInWindow(m_hwnd, TemplateBitmap(id), *out, area, false, false))) break;
        g_matchTolerance = 0;
        return found;
    }

    bool EndChecks(POINT p) const
    {
        const RECT strip{p.x + 35, p.y - 8, p.x + 140, p.y + 10};
        const bool dark = CountColourInWindow(m_hwnd, RGB(33, 33, 33), strip, 5) >= 50 ||
                          CountColourInWindow(m_hwnd, RGB(0, 0, 0), strip, 5) >= 50;
        const bool edge = CountColourInWindow(m_hwnd, RGB(255, 150, 0), RECT{p.x + 20, p.y + 12, p.x + 30, p.y + 28}, 50) >= 10 ||
                          CountColourInWindow(m_hwnd, RGB(255, 150, 0), RECT{p.x + 20, p.y - 23, p.x + 30, p.y - 7}, 50) >= 10;
        return dark && edge;
    }

    static void MoveAbsolute(LONG x, LONG y)
    {
        INPUT in{};
        in.type = INPUT_MOUSE;
        in.mi.dx = static_cast<LONG>(65535.0 / (GetSystemMetrics(SM_CXSCREEN) - 1) * x);
        in.mi.dy = static_cast<LONG>(65535.0 / (GetSystemMetrics(SM_CYSCREEN) - 1) * y);
        in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        SendInput(1, &in, sizeof in);
    }

    static void SendButton(DWORD flags)
    {
        INPUT in{};
        in.type = INPUT_MOUSE;
        in.mi.dwFlags = flags;
        SendInput(1, &in, sizeof in);
    }

    HWND m_hwnd;
    std::vector<std::pair<int, HBITMAP>> m_templates;
    TextRecog m_text;
};

TEST(StandinWindow, TheAssistantsReadersFindReadAndPlayEveryScreen)
{
    ASSERT_TRUE(WriteBoardFile("standin-window-live-board.txt"));
    GameProcess game("--pos 50,40 --board standin-window-live-board.txt --moves 1 --seconds 0 "
                     "--screens title,level,board,message,reward",
                     "standin-window-live.jsonl");
    ASSERT_TRUE(game.Started());
    HWND window = game.FindWindowOfClass("Chrome_WidgetWin_1");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(game.WaitFor("\"screen\":\"title\""));
    SetForegroundWindow(window);
    Pump(300);
    EXPECT_EQ(TopCandidate(), window);

    std::string board = kBoard;
    board.erase(std::remove(board.begin(), board.end(), '\n'), board.end());
    LiveReader reader(window);
    const struct {
        const char* screen;
        int mode;
    } round[] = {{"title", 5}, {"level", 1}, {"board", 3}, {"end", 4}, {"message", 2}, {"reward", 6}, {"title", 5}};
    std::srand(7);
    for (int step = 0; step + 1 < 7; ++step) {
        SCOPED_TRACE(round[step].screen);
        // While the game is not found, each pass searches the next sub-area.
        int mode = 0;
        for (int area = 1; area <= 6 && mode == 0; ++area) mode = reader.Locate(area);
        ASSERT_EQ(mode, round[step].mode);
        EXPECT_TRUE(reader.AnchorConfirmed());
        const int screensBefore = CountLines(game.Log(), "\"event\":\"screen\"");
        if (mode == 3) {
            EXPECT_EQ(reader.ReadBoard(), board);
            // The swap (7, 2) <-> (7, 3): single clicks in the squares 3 pixels around the centres.
            for (LONG col : {2, 3}) {
                const LONG x = reader.anchor.x + 15 + 40 * col, y = reader.anchor.y - 309 + 40 * 7;
                reader.ClickInRect(RECT{x - 3, y - 3, x + 3, y + 3});
            }
        } else {
            if (mode == 4) {
                const std::string log = game.Log();
                const size_t at = log.find("\"event\":\"figures\"");
                ASSERT_NE(at, std::string::npos);
                const int score = std::atoi(log.c_str() + log.find("\"score\":", at) + 8);
                const int tokens = std::atoi(log.c_str() + log.find("\"tokens\":", at) + 9);
                EXPECT_GT(score, 0);
                EXPECT_EQ(reader.ReadFigure(2003, RECT{-257, -145, -167, -128}, RECT{-367, 52, -267, 68}), score);
                EXPECT_EQ(reader.ReadFigure(2001, RECT{-217, -61, -143, -35}, RECT{-314, 140, -243, 165}), tokens);
            }
            RECT click;
            ASSERT_TRUE(reader.FindButton(mode, &click));
            reader.ClickInRect(click);
        }
        ASSERT_TRUE(game.WaitFor("\"event\":\"screen\"", screensBefore + 1)) << game.Log();
        EXPECT_NE(game.Log().find(std::string("\"screen\":\"") + round[step + 1].screen + "\""), std::string::npos);
        Pump(150);
    }
    EXPECT_EQ(CountLines(game.Log(), "\"legal\":true"), 1);
}

}  // namespace
