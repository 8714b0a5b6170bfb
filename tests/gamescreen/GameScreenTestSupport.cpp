// Shared fixtures of the game-screen tests.
#include "GameScreenTestSupport.h"

#include "autoplay/AutomationFlags.h"
#include "gamescreen/SnapshotReads.h"
#include "gamescreen/WindowDiscovery.h"
#include "imaging/ImageOps.h"
#include "imaging/Match.h"
#include "standin/core/Layout.h"
#include "standin/core/Paint.h"
#include "standin/core/Screens.h"
#include "standin/core/Templates.h"
#include "ui/Settings.h"

#include <cstdio>

namespace gstest {

// Dispatches every queued message of this thread, then sleeps 5 ms, and repeats until ms
// milliseconds have passed. The body runs at least once, so Pump(0) still drains the queue once.
// The unsigned tick difference stays correct when GetTickCount wraps.
void Pump(DWORD ms)
{
    const DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(5);
    } while (GetTickCount() - start < ms);
}

// Returns true as soon as condition holds, pumping about 10 ms between checks. At the deadline it
// checks once more, so a condition that became true during the last pump still counts.
bool PumpUntil(const std::function<bool()>& condition, DWORD ms)
{
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start >= ms) return condition();
        Pump(10);
    }
    return true;
}

int CountOf(const std::string& text, const std::string& needle)
{
    int n = 0;
    // The search restarts one character after each match, so overlapping matches count: "aaa" with
    // needle "aa" gives 2. An empty needle matches at every position including the end, so "abc"
    // gives 4.
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

namespace {

// The picture as 24-bit rows, top row first, padded to four bytes, with the header that
// describes them.
std::vector<BYTE> TopDownBgrRows(const standin::Image& img, BITMAPINFO* bi)
{
    // DIB rows must be a multiple of four bytes long: width 5 needs 15 bytes, rounded up to 16.
    const int stride = (img.Width() * 3 + 3) & ~3;
    std::vector<BYTE> bgr(static_cast<size_t>(stride) * img.Height());
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            const standin::Rgb c = img.At(x, y);
            BYTE* p = &bgr[static_cast<size_t>(y) * stride + x * 3];
            // DIB pixels are stored blue, green, red.
            p[0] = c.b;
            p[1] = c.g;
            p[2] = c.r;
        }
    *bi = BITMAPINFO{};
    bi->bmiHeader.biSize = sizeof bi->bmiHeader;
    bi->bmiHeader.biWidth = img.Width();
    // A negative height marks the rows as top-down, so buffer row 0 is the top of the picture.
    // Without it the picture would be drawn upside down.
    bi->bmiHeader.biHeight = -img.Height();
    bi->bmiHeader.biPlanes = 1;
    bi->bmiHeader.biBitCount = 24;
    return bgr;
}

std::string ReadAll(const std::string& path)
{
    std::string text;
    // Sharing read, write and delete lets the log be read while the game process still has it open
    // for writing.
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    // A file that cannot be opened yields an empty string, not an error.
    if (f == INVALID_HANDLE_VALUE) return text;
    char buf[4096];
    DWORD n = 0;
    while (ReadFile(f, buf, sizeof buf, &n, nullptr) && n > 0) text.append(buf, n);
    CloseHandle(f);
    return text;
}

}  // namespace

GameProcess::GameProcess(const std::string& args, const std::string& logName) : m_log(logName)
{
    // Removing the old log first means Log, WaitFor and LastBoard see only lines from this run.
    DeleteFileA(m_log.c_str());
    // The executable path is quoted so spaces in it survive; the log name and args are appended as
    // given.
    std::string cmd = std::string("\"") + STANDIN_GAME_EXE + "\" --log " + m_log + " " + args;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    // CreateProcessA may write into its command-line buffer, so it gets a writable, terminated
    // copy rather than cmd.c_str().
    std::vector<char> line(cmd.begin(), cmd.end());
    line.push_back('\0');
    // The destructor and Window check m_started before using m_pi.
    m_started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &m_pi) != 0;
}

GameProcess::~GameProcess()
{
    if (!m_started) return;
    // A process that is still running is first asked to close through its window, then terminated
    // if it has not ended within 5 seconds.
    if (WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT) {
        if (m_window && IsWindow(m_window)) PostMessageA(m_window, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(m_pi.hProcess, 5000) == WAIT_TIMEOUT) TerminateProcess(m_pi.hProcess, 1);
    }
    // Both handles are closed whether the process ended on its own, closed, or was terminated.
    CloseHandle(m_pi.hThread);
    CloseHandle(m_pi.hProcess);
}

HWND GameProcess::Window()
{
    // A found window is cached. A null result is not, so a later call searches again.
    if (m_window || !m_started) return m_window;
    struct Search {
        DWORD pid;
        HWND found;
    } s{m_pi.dwProcessId, nullptr};
    auto find = [&] {
        EnumWindows(
            [](HWND h, LPARAM lp) -> BOOL {
                auto* s = reinterpret_cast<Search*>(lp);
                DWORD pid = 0;
                GetWindowThreadProcessId(h, &pid);
                // Takes the first visible top-level window owned by the process id; returning
                // FALSE stops EnumWindows.
                if (pid == s->pid && IsWindowVisible(h)) {
                    s->found = h;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&s));
        return s.found != nullptr;
    };
    // The window appearing is the event; a stand-in that refused its command line ends instead,
    // and then there is nothing to wait for.
    PumpUntil([&] { return find() || WaitForSingleObject(m_pi.hProcess, 0) == WAIT_OBJECT_0; });
    m_window = s.found;
    return m_window;
}

// The first child of the game window, which the tests treat as the page.
HWND GameProcess::Page() { return FindWindowExA(Window(), nullptr, nullptr, nullptr); }

std::string GameProcess::Log() const { return ReadAll(m_log); }

// Rereads the whole log on every check until needle occurs at least count times.
bool GameProcess::WaitFor(const std::string& needle, int count, DWORD ms) const
{
    return PumpUntil([&] { return Count(needle) >= count; }, ms);
}

bool GameProcess::WaitForExit(DWORD ms) const
{
    return PumpUntil([&] { return WaitForSingleObject(m_pi.hProcess, 0) == WAIT_OBJECT_0; }, ms);
}

// The checks run in order: the window exists, the log reports the screen, the window is in front,
// and only then the pixels. The pixel check reads the desktop, so a covered window would fail it.
bool GameProcess::ShowInFront(const std::string& screen, standin::Point offset)
{
    HWND window = Window();
    return window && WaitFor("\"screen\":\"" + screen + "\"") && Foreground(window) &&
           WaitScreenShown(window, screen, offset);
}

std::string GameProcess::LastBoard() const
{
    const std::string log = Log();
    const std::string key = "\"event\":\"board\",\"board\":\"";
    // rfind picks the most recent board event.
    const size_t at = log.rfind(key);
    if (at == std::string::npos) return std::string();
    // Takes the next 64 characters, the size of an 8 by 8 board, or fewer if the log ends sooner.
    return log.substr(at + key.size(), 64);
}

// Returns name even when the file could not be opened, so callers cannot see a failure here.
std::string WriteBoardFile(const std::string& name, const std::string& board)
{
    if (std::FILE* f = std::fopen(name.c_str(), "wb")) {
        std::fputs(board.c_str(), f);
        std::fclose(f);
    }
    return name;
}

// Puts the screen-reading globals, cached images, snapshot and hint back to starting values so one
// test's findings do not leak into the next. The settings become auto play on, hint play off,
// always play again on and speed 1.
void ResetScreenReader()
{
    g_mainWindow = nullptr;
    g_blankScreenState = kSevenDots;
    g_cachedGameWindow = nullptr;
    g_screenMode = kModeNone;
    g_gameFound = 0;
    g_searchArea = 0;
    g_zoomResetPending = 0;
    g_endButtonAtLeft = 0;
    g_lastFoundPoint = POINT{0, 0};
    g_pageMarkerSeen = 0;
    g_pageMarkerPoint = POINT{0, 0};
    g_prevGameWindow = nullptr;
    g_windowChangeTick = 0;
    g_windowRect = RECT{0, 0, 0, 0};
    g_prevWindowRect = RECT{0, 0, 0, 0};
    g_lastScreenState.clear();
    g_boardRect = RECT{0, 0, 0, 0};
    g_boardImage.DeleteObject();
    for (CTransBmp& picture : g_buttonImages) picture.DeleteObject();
    g_newestBoard.clear();
    g_matchTolerance = 0;
    ReplaceSnapshot();
    g_hintMove.from.Store(GemPoint{});
    g_hintMove.to.Store(GemPoint{});
    g_autoPlay = 1;
    g_playHintMode = 0;
    g_alwaysPlayAgain = 1;
    g_playSpeed = 1;
}

// The window gets this as its creation parameter, which Proc stores at WM_NCCREATE to reach the
// object.
TestWindow::TestWindow(const TestWindowOptions& o)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    wc.lpszClassName = o.className.c_str();
    RegisterClassA(&wc);  // fails harmlessly when the class is there already
    // rect.right and rect.bottom are passed as width and height, not as right and bottom
    // coordinates.
    m_hwnd = CreateWindowExA(o.exStyle, o.className.c_str(), o.title.c_str(), o.style, o.rect.left, o.rect.top,
                             o.rect.right, o.rect.bottom, o.parent, nullptr, wc.hInstance, this);
}

TestWindow::~TestWindow() { Destroy(); }

void TestWindow::Destroy()
{
    if (m_hwnd && IsWindow(m_hwnd)) {
        // Clearing the back pointer first sends messages raised during destruction to
        // DefWindowProc instead of this object.
        SetWindowLongPtrA(m_hwnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hwnd);
    }
    // Once m_hwnd is null, a second Destroy, or the destructor after an explicit Destroy, does
    // nothing.
    m_hwnd = nullptr;
}

void TestWindow::SetPicture(const standin::Image& picture)
{
    m_picture = picture;
    // UpdateWindow paints at once, so the new picture is on screen when SetPicture returns.
    InvalidateRect(m_hwnd, nullptr, FALSE);
    UpdateWindow(m_hwnd);
}

void TestWindow::StartTicks(std::function<void()> onTick)
{
    m_onTick = std::move(onTick);
    // Timer id 1 fires every 10 ms, but ticks only arrive while messages are pumped. Calling again
    // replaces the callback and resets the same timer.
    SetTimer(m_hwnd, 1, 10, nullptr);
}

LRESULT CALLBACK TestWindow::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // WM_NCCREATE is the first message that carries lpCreateParams. Messages before it, and those
    // after Destroy clears the pointer, go to DefWindowProc.
    if (msg == WM_NCCREATE)
        SetWindowLongPtrA(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
    auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcA(hwnd, msg, wp, lp);
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_LBUTTONDBLCLK:
        // Casting through short keeps negative client coordinates signed: 0xFFFF becomes -1.
        self->buttons.push_back(ButtonMessage{msg, POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))}});
        return 0;
    case WM_MOUSEMOVE:
        ++self->moves;
        return 0;
    case WM_TIMER:
        ++self->ticks;
        if (self->m_onTick) self->m_onTick();
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        const standin::Image& img = self->m_picture;
        // An empty picture leaves the window plain gray.
        if (img.Width() > 0 && img.Height() > 0) {
            BITMAPINFO bi{};
            const std::vector<BYTE> bgr = TopDownBgrRows(img, &bi);
            // The picture is drawn unscaled at the client origin.
            SetDIBitsToDevice(dc, 0, 0, img.Width(), img.Height(), 0, 0, 0, img.Height(), bgr.data(), &bi,
                              DIB_RGB_COLORS);
        } else {
            FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    default: break;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

namespace {

// With no position given, the press or release happens at the current cursor position and goes to
// whatever window is there.
void SendMouseFlags(DWORD flags)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    SendInput(1, &in, sizeof in);
}

}  // namespace

void PressLeft(bool down) { SendMouseFlags(down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP); }
void PressRight(bool down) { SendMouseFlags(down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP); }

void PointerTo(int x, int y)
{
    // Waits until GetCursorPos reports the exact point, so input sent next lands there. It returns
    // after the default wait even if the cursor never arrives.
    SetCursorPos(x, y);
    PumpUntil([&] {
        const POINT p = CursorNow();
        return p.x == x && p.y == y;
    });
}

POINT CursorNow()
{
    POINT p{};
    GetCursorPos(&p);
    return p;
}

bool Foreground(HWND window)
{
    // Activation alone does not raise another process's window here; a click would do both.
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(window);
    // True only if the window became the foreground window within the default wait.
    return PumpUntil([&] { return GetForegroundWindow() == window; });
}

namespace {

// The templates that locate each screen (the end screen's button edge has one shade per game).
std::vector<int> AnchorTemplates(standin::Screen screen)
{
    // For the end screen the three templates are tried in order, and any one match counts.
    switch (screen) {
    case standin::Screen::Title: return {171};
    case standin::Screen::Level: return {994};
    case standin::Screen::Board: return {157};
    case standin::Screen::End: return {998, 997, 996};
    case standin::Screen::Message: return {177};
    case standin::Screen::Reward: return {174};
    }
    // A screen not listed yields no templates, so ShowsScreen returns false for it.
    return {};
}

// The template found on the screen with its own tolerance in exactly the place of the window
// where its top-left corner is (the only place searched).
bool TemplateOnScreen(HWND window, const standin::TemplateCut& cut, POINT topLeft)
{
    RECT wr;
    if (!GetWindowRect(window, &wr)) return false;
    // The rectangle is inclusive: a 10-pixel-wide cut at screen x 100 spans 100 to 109.
    const RECT place{wr.left + topLeft.x, wr.top + topLeft.y, wr.left + topLeft.x + cut.width - 1,
                     wr.top + topLeft.y + cut.height - 1};
    // The global tolerance is swapped for the cut's own during the search and restored after, so
    // the caller's setting is unchanged.
    const int32_t tolerance = g_matchTolerance;
    g_matchTolerance = cut.tolerance;
    POINT at{};
    // The search reads desktop pixels, so the window must be visible and uncovered at that place.
    const bool found = FindResourceTemplate(GetDesktopWindow(), static_cast<uint16_t>(cut.id), at, place, false, false);
    g_matchTolerance = tolerance;
    return found;
}

}  // namespace

bool ShowsScreen(HWND window, const std::string& screen, standin::Point offset)
{
    standin::Screen which;
    // An unknown screen name gives false.
    if (!standin::ParseScreenName(screen, &which)) return false;
    for (const int id : AnchorTemplates(which)) {
        const standin::TemplateCut* cut = standin::FindTemplateCut(id);
        if (!cut) continue;
        const POINT centre = WindowPointOf(cut->centre, offset);
        // The cut's centre is a page point. It is moved by offset into window coordinates, then
        // back by half the cut: a 21-pixel-wide cut centred at x 50 starts at 40.
        if (TemplateOnScreen(window, *cut, POINT{centre.x - cut->width / 2, centre.y - cut->height / 2})) return true;
    }
    return false;
}

bool WaitScreenShown(HWND window, const std::string& screen, standin::Point offset)
{
    return PumpUntil([&] { return ShowsScreen(window, screen, offset); });
}

bool ShowsPageMarker(HWND window)
{
    const standin::TemplateCut* cut = standin::FindTemplateCut(988);
    RECT wr;
    if (!cut || !GetWindowRect(window, &wr)) return false;
    // The page is the window width less one frame on each side, and the marker's place depends on
    // that width.
    const int pageWidth = wr.right - wr.left - 2 * standin::kFrameWidth;
    const standin::Point corner = standin::PageToWindow(standin::MarkerTopLeft(pageWidth));
    return TemplateOnScreen(window, *cut, POINT{corner.x, corner.y});
}

bool LocateWithin(GameScreen& screen, int passes)
{
    // Stops at the first success; passes of 0 or less returns false without calling LocateGame.
    for (int i = 0; i < passes; ++i)
        if (screen.LocateGame()) return true;
    return false;
}

void InstallSnapshot(const standin::Image& img)
{
    BITMAPINFO bi{};
    // The same top-down DIB used for painting is turned into a device-compatible bitmap, which
    // becomes the current snapshot.
    const std::vector<BYTE> bgr = TopDownBgrRows(img, &bi);
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, img.Width(), img.Height());
    SetDIBits(screen, bitmap, 0, static_cast<UINT>(img.Height()), bgr.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    ReplaceSnapshot(bitmap);
}

void DrawNumberAt(standin::Image& picture, POINT anchor, RECT place, int set, int value, standin::Rgb ink)
{
    // place is inclusive, so top 10 and bottom 28 give 19 rows. (19 - 9) / 2 = 5 centres a 9-row
    // number, indented 3 pixels from the left edge.
    const int rows = place.bottom - place.top + 1;
    standin::DrawGlyphNumber(picture, anchor.x + place.left + 3, anchor.y + place.top + (rows - 9) / 2, set, value, ink);
}

POINT WindowPointOf(standin::Point page, standin::Point offset)
{
    // offset is added in page coordinates, before the conversion to window coordinates.
    const standin::Point w = standin::PageToWindow(standin::Point{page.x + offset.x, page.y + offset.y});
    return POINT{w.x, w.y};
}

bool FindLegalSwap(const std::string& boardText, int* from, int* to)
{
    standin::Board board;
    // Text that does not parse gives false and leaves from and to untouched.
    if (!standin::Board::Parse(boardText, &board)) return false;
    // Only the right and lower neighbours are tried, so each adjacent pair is tested once. The
    // first legal swap in row-major order wins, given as r * 8 + c: row 2, column 3 gives 19.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            for (const standin::Cell n : {standin::Cell{r, c + 1}, standin::Cell{r + 1, c}}) {
                if (!standin::Board::Inside(n)) continue;
                if (standin::rules::IsLegalSwap(board, standin::Cell{r, c}, n)) {
                    *from = r * 8 + c;
                    *to = n.row * 8 + n.col;
                    return true;
                }
            }
    return false;
}

}  // namespace gstest
