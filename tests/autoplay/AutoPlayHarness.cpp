// The in-process dialog host and the person's input.
#include "AutoPlayHarness.h"

#include "autoplay/AutomationFlags.h"
#include "autoplay/Statistics.h"
#include "ui/Settings.h"

#include <cstdlib>

namespace aptest {

namespace {

// Runs the dialog modally on its own thread and lets test code run functions on that thread by
// sending a private message to a message-only window created there. Run blocks until the function
// returns, because SendMessage waits for the target thread. The constructor waits up to 20 seconds
// for the dialog window or a failure; the destructor resets automation, cancels the dialog and
// joins the thread. The free functions drive the real mouse through SendInput and pull events and
// fields out of a newline-separated log by substring search.
constexpr UINT kCallMessage = WM_APP + 7;
constexpr const char* kCallerClass = "AutoPlayTestCaller";

}  // namespace

DialogHost::DialogHost()
{
    m_thread = std::thread([this] { ThreadMain(); });
    WaitUntil([this] { return m_window.load() != nullptr || m_failed.load(); }, 20000);
}

DialogHost::~DialogHost()
{
    if (m_window) {
        // The reset runs on the dialog thread before the cancel, so autoplay is off and no search
        // is writing when the dialog closes.
        Run([](HostedDialog& d) { ResetAutomation(d); });
        PostMessageA(m_window, WM_COMMAND, IDCANCEL, 0);
    }
    if (m_thread.joinable()) m_thread.join();
}

void DialogHost::ThreadMain()
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = CallProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kCallerClass;
    RegisterClassA(&wc);
    HWND caller = CreateWindowExA(0, kCallerClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    // Storing this lets the static CallProc find the host from the window handle.
    SetWindowLongPtrA(caller, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_caller = caller;

    HostedDialog dialog;
    m_dialog = &dialog;
    // onInit runs once the dialog window exists; m_window is set last, so the constructor only
    // sees the window after it has been positioned and reset.
    dialog.onInit = [this](HostedDialog& d) {
        SetWindowPos(d.m_hWnd, nullptr, kDialogX, kDialogY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ResetAutomation(d);
        m_window = d.m_hWnd;
    };
    // DoModal blocks until the dialog closes; -1 means it could not be created, and m_failed
    // releases the constructor's wait.
    if (dialog.DoModal() == -1) m_failed = true;
    m_window = nullptr;
    m_dialog = nullptr;
    // Clearing m_caller before the window is destroyed makes later Run calls do nothing instead of
    // sending to a dead window.
    m_caller = nullptr;
    DestroyWindow(caller);
}

LRESULT CALLBACK DialogHost::CallProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == kCallMessage) {
        auto* host = reinterpret_cast<DialogHost*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        // lp is the address of the caller's function, which stays valid because SendMessage holds
        // the sender until this returns.
        auto* f = reinterpret_cast<const std::function<void(HostedDialog&)>*>(lp);
        if (host && host->m_dialog) (*f)(*host->m_dialog);
        return 1;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

void DialogHost::Run(const std::function<void(HostedDialog&)>& f)
{
    if (HWND caller = m_caller.load()) SendMessageA(caller, kCallMessage, 0, reinterpret_cast<LPARAM>(&f));
}

std::string DialogHost::Slot(int k)
{
    return Get<std::string>([k](HostedDialog& d) { return d.Slot(k); });
}

bool DialogHost::AutoPlayOn()
{
    return Get<bool>([](HostedDialog&) { return g_autoPlay != 0; });
}

POINT DialogHost::ControlCentre(int id)
{
    RECT r{};
    GetWindowRect(GetDlgItem(m_window, id), &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void ResetAutomation(HostedDialog& d)
{
    // Toggling while the flag is still set lets the dialog's own path switch autoplay off before
    // the globals are cleared.
    if (g_autoPlay) d.ToggleAutoPlay();
    g_autoPlay = 0;
    g_playHintMode = 0;
    // A search still running would write the engine's boards under the next test.
    while (g_searchBusy.load(std::memory_order_acquire)) Sleep(1);
    g_playSpeed = 1;
    g_playTime = kPlayTimeNever;
    g_alwaysPlayAgain = 1;
    g_alwaysHint = 1;
    g_playForStarGems = 0;
    g_playForHypercubes = 0;
    g_optionsChanged = 0;
    g_gamesPlayed = 0;
    g_hiScore = 0;
    g_tokens = 0;
    g_endScreenArmed = 1;
    d.m_ready = 1;
}

bool WaitUntil(const std::function<bool()>& condition, DWORD ms)
{
    const DWORD start = GetTickCount();
    while (!condition()) {
        // On timeout the condition is checked once more, so a success at the last moment still
        // returns true; the unsigned subtraction survives tick-count wraparound.
        if (GetTickCount() - start >= ms) return condition();
        Sleep(10);
    }
    return true;
}

void PointerTo(int x, int y)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    // Absolute coordinates span 0 to 65535 across the primary screen; with a width of 1920, x =
    // 959 maps to 65535 / 1919 * 959, about 32750.
    in.mi.dx = static_cast<LONG>(65535.0 / (GetSystemMetrics(SM_CXSCREEN) - 1) * x);
    in.mi.dy = static_cast<LONG>(65535.0 / (GetSystemMetrics(SM_CYSCREEN) - 1) * y);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof in);
}

void LeftButton(bool down)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    SendInput(1, &in, sizeof in);
}

void ClickAt(POINT screen)
{
    PointerTo(screen.x, screen.y);
    // Waiting for the cursor to arrive makes the press land on the target; after 2 seconds it
    // clicks wherever the cursor is.
    WaitUntil([&] {
        POINT p{};
        GetCursorPos(&p);
        return p.x == screen.x && p.y == screen.y;
    }, 2000);
    LeftButton(true);
    Sleep(30);  // a person's click lasts a moment
    LeftButton(false);
}

std::vector<std::string> EventLines(const std::string& log, const std::string& event)
{
    std::vector<std::string> lines;
    // The closing quote in the key stops an event name from matching a longer name that starts
    // with it.
    const std::string key = "\"event\":\"" + event + "\"";
    size_t start = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(start, end - start);
        if (line.find(key) != std::string::npos) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

long long Field(const std::string& line, const std::string& key, long long fallback)
{
    const std::string k = "\"" + key + "\":";
    const size_t at = line.find(k);
    if (at == std::string::npos) return fallback;
    // strtoll stops at the first non-digit, so "12," gives 12; a present key with a non-numeric
    // value gives 0, not the fallback.
    return std::strtoll(line.c_str() + at + k.size(), nullptr, 10);
}

std::string TextField(const std::string& line, const std::string& key)
{
    const std::string k = "\"" + key + "\":\"";
    const size_t at = line.find(k);
    if (at == std::string::npos) return std::string();
    // With no closing quote, end is npos and substr returns the rest of the line.
    const size_t end = line.find('"', at + k.size());
    return line.substr(at + k.size(), end - at - k.size());
}

int CountOf(const std::string& text, const std::string& needle)
{
    int n = 0;
    // Searching again from at + 1 counts overlapping matches, so "aa" occurs twice in "aaa".
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

}  // namespace aptest
