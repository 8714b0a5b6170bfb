// The support library as the program uses it: imported by name, called on this thread, whose
// message loop serves its windows. Each function returns without running a loop of its own; each
// window opens once, comes to the front when asked for again and is gone once closed; a report
// typed into the bug-report window lands in a new file beside this runner.
#include "support/Support.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr UINT kProbeMessage = WM_APP + 77;

// Serves this thread's messages until `done` holds or `timeoutMs` has passed; true when it held.
template <class Predicate>
bool PumpUntil(Predicate done, DWORD timeoutMs = 5000)
{
    DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (done()) return true;
        DWORD elapsed = GetTickCount() - start;  // unsigned: right across the tick counter's wrap
        if (elapsed >= timeoutMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs - elapsed, QS_ALLINPUT);
    }
}

void Pump()
{
    PumpUntil([] { return true; }, 0);
}

// Calls `action` with a message waiting in this thread's queue: a function that ran a message
// loop of its own (a modal window) would have taken it out.
template <class Action>
bool ReturnsWithoutALoop(Action action)
{
    Pump();
    PostThreadMessageA(GetCurrentThreadId(), kProbeMessage, 0, 0);
    action();
    MSG msg;
    return PeekMessageA(&msg, nullptr, kProbeMessage, kProbeMessage, PM_REMOVE) != FALSE;
}

int CountWindows(const char* className, const char* title)
{
    int count = 0;
    for (HWND w = FindWindowExA(nullptr, nullptr, className, title); w;
         w = FindWindowExA(nullptr, w, className, title))
        ++count;
    return count;
}

HWND BugReportWindow() { return FindWindowA(kBugReportClass, kBugReportTitle); }

void CloseAllSupportWindows()
{
    for (HWND w; (w = FindWindowA(kSupportInfoClass, nullptr)) != nullptr;) SendMessageA(w, WM_CLOSE, 0, 0);
    if (HWND w = BugReportWindow()) SendMessageA(w, WM_CLOSE, 0, 0);
    Pump();
}

std::string TextOf(HWND hwnd)
{
    char text[1024] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

// The folder of this runner, where the program's reports go, with its trailing backslash.
std::string RunnerFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string full = path;
    return full.substr(0, full.find_last_of('\\') + 1);
}

std::set<std::string> ReportFiles()
{
    std::set<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((RunnerFolder() + "BugReport-*.txt").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        names.insert(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bug-report window's parts, found as a person finds them: by what they show.
struct BugReportParts {
    HWND window, text, save, close, status;
};

BugReportParts FindParts()
{
    BugReportParts parts{};
    parts.window = BugReportWindow();
    if (!parts.window) return parts;
    parts.text = FindWindowExA(parts.window, nullptr, "Edit", nullptr);
    parts.save = FindWindowExA(parts.window, nullptr, "Button", "Save report");
    parts.close = FindWindowExA(parts.window, nullptr, "Button", "Close");
    // The status line is the static below the text box, empty until something is saved.
    for (HWND child = GetWindow(parts.window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char cls[32] = {};
        GetClassNameA(child, cls, sizeof cls);
        RECT r{}, t{};
        GetWindowRect(child, &r);
        GetWindowRect(parts.text, &t);
        if (lstrcmpiA(cls, "Static") == 0 && r.top >= t.bottom) parts.status = child;
    }
    return parts;
}

// A plain top-level window standing in for the program's main dialog.
class OwnerWindow {
public:
    OwnerWindow()
    {
        m_hwnd = CreateWindowExA(0, "STATIC", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    }
    ~OwnerWindow()
    {
        if (m_hwnd && IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
    }
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;
    HWND hwnd() const { return m_hwnd; }

private:
    HWND m_hwnd = nullptr;
};

class SupportLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        CloseAllSupportWindows();
        m_reportsBefore = ReportFiles();
    }
    void TearDown() override
    {
        CloseAllSupportWindows();
        for (const std::string& name : NewReports()) DeleteFileA((RunnerFolder() + name).c_str());
    }
    std::vector<std::string> NewReports() const
    {
        std::vector<std::string> added;
        for (const std::string& name : ReportFiles())
            if (!m_reportsBefore.count(name)) added.push_back(name);
        return added;
    }

    char m_tag[8] = "hlpmenu";

private:
    std::set<std::string> m_reportsBefore;
};

// ---------------------------------------------------------------------------------------------
// The four information windows

struct InfoCase {
    void (*function)();
    const char* title;
};

const InfoCase kInfoCases[] = {
    {RequestAFeature, "Request a feature"},
    {ReferAKelto, "Tell a friend"},
    {HelpFile, "Instructions"},
    {Forum, "Website"},
};

TEST_F(SupportLibrary, EachInformationFunctionReturnsAtOnceAndOpensItsWindowOnce)
{
    for (const InfoCase& c : kInfoCases) {
        SCOPED_TRACE(c.title);
        EXPECT_TRUE(ReturnsWithoutALoop(c.function));
        HWND window = FindWindowA(kSupportInfoClass, c.title);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(IsWindowVisible(window));
        // What it shows: a text with something in it, and a way out.
        HWND body = FindWindowExA(window, nullptr, "Edit", nullptr);
        ASSERT_NE(body, nullptr);
        EXPECT_GT(GetWindowTextLengthA(body), 80);
        EXPECT_TRUE(GetWindowLongA(body, GWL_STYLE) & ES_READONLY);

        EXPECT_TRUE(ReturnsWithoutALoop(c.function));
        EXPECT_EQ(CountWindows(kSupportInfoClass, c.title), 1);
        EXPECT_EQ(FindWindowA(kSupportInfoClass, c.title), window);
    }
    // All four at once, each its own window.
    EXPECT_EQ(CountWindows(kSupportInfoClass, nullptr), 4);
}

TEST_F(SupportLibrary, InformationWindowClosesByItsButtonAndOpensAgain)
{
    HelpFile();
    HWND window = FindWindowA(kSupportInfoClass, "Instructions");
    ASSERT_NE(window, nullptr);
    HWND close = FindWindowExA(window, nullptr, "Button", "Close");
    ASSERT_NE(close, nullptr);
    SendMessageA(close, BM_CLICK, 0, 0);
    ASSERT_TRUE(PumpUntil([] { return FindWindowA(kSupportInfoClass, "Instructions") == nullptr; }));
    EXPECT_FALSE(IsWindow(window));

    HelpFile();
    EXPECT_NE(FindWindowA(kSupportInfoClass, "Instructions"), nullptr);
}

TEST_F(SupportLibrary, InformationWindowStaysAboveTheActiveWindowThatCalled)
{
    OwnerWindow owner;
    ASSERT_NE(owner.hwnd(), nullptr);
    SetForegroundWindow(owner.hwnd());
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == owner.hwnd(); }));
    Forum();
    HWND window = FindWindowA(kSupportInfoClass, "Website");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetWindow(window, GW_OWNER), owner.hwnd());
}

// ---------------------------------------------------------------------------------------------
// The bug-report window

TEST_F(SupportLibrary, BugReportWindowExistsWhileOpenAndNotAfterItIsClosed)
{
    OwnerWindow owner;
    ASSERT_NE(owner.hwnd(), nullptr);
    EXPECT_EQ(BugReportWindow(), nullptr);
    EXPECT_TRUE(ReturnsWithoutALoop([&] { BugReport(m_tag, owner.hwnd()); }));
    HWND window = BugReportWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(GetWindow(window, GW_OWNER), owner.hwnd());
    char cls[32] = {};
    GetClassNameA(window, cls, sizeof cls);
    EXPECT_STREQ(cls, "libBRDlg");

    // It says that nothing is sent.
    bool saysNothingIsSent = false;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        saysNothingIsSent = saysNothingIsSent || TextOf(child).find("Nothing is sent") != std::string::npos;
    EXPECT_TRUE(saysNothingIsSent);

    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(BugReportWindow(), nullptr);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(SupportLibrary, SecondBugReportBringsTheOpenWindowToTheFront)
{
    OwnerWindow owner;
    BugReport(m_tag, owner.hwnd());
    HWND window = BugReportWindow();
    ASSERT_NE(window, nullptr);

    // Another window comes to the front; the second call brings the report window back.
    OwnerWindow other;
    SetForegroundWindow(other.hwnd());
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == other.hwnd(); }));
    EXPECT_TRUE(ReturnsWithoutALoop([&] { BugReport(m_tag, owner.hwnd()); }));
    EXPECT_EQ(CountWindows(kBugReportClass, kBugReportTitle), 1);
    EXPECT_EQ(BugReportWindow(), window);
    EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == window; }));
}

TEST_F(SupportLibrary, ClosingTheOwnerClosesTheBugReportWindow)
{
    {
        OwnerWindow owner;
        BugReport(m_tag, owner.hwnd());
        ASSERT_NE(BugReportWindow(), nullptr);
    }
    EXPECT_EQ(BugReportWindow(), nullptr);
    // The library knows the window is gone: the next call opens a new one.
    BugReport(m_tag, nullptr);
    EXPECT_NE(BugReportWindow(), nullptr);
}

TEST_F(SupportLibrary, NoTagAndNoOwnerStillOpenTheWindow)
{
    BugReport(nullptr, nullptr);
    HWND window = BugReportWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
    BugReportParts parts = FindParts();
    SendMessageA(parts.text, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("No tag here."));
    SendMessageA(parts.save, BM_CLICK, 0, 0);
    std::vector<std::string> added = NewReports();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_NE(ReadFile(RunnerFolder() + added[0]).find("Source: \r\n"), std::string::npos);
}

TEST_F(SupportLibrary, SavedReportLandsInANewFileBesideTheProgram)
{
    OwnerWindow owner;
    BugReport(m_tag, owner.hwnd());
    BugReportParts parts = FindParts();
    ASSERT_NE(parts.text, nullptr);
    ASSERT_NE(parts.save, nullptr);
    ASSERT_NE(parts.status, nullptr);

    const char report[] = "The board was read wrongly\r\nafter the third game.";
    SendMessageA(parts.text, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(report));
    SendMessageA(parts.save, BM_CLICK, 0, 0);

    std::vector<std::string> added = NewReports();
    ASSERT_EQ(added.size(), 1u);
    const std::string path = RunnerFolder() + added[0];
    std::string content = ReadFile(path);
    EXPECT_NE(content.find("Source: hlpmenu\r\n"), std::string::npos) << content;
    EXPECT_NE(content.find(report), std::string::npos) << content;
    // The window says where the report went, and that nothing was sent.
    std::string status = TextOf(parts.status);
    EXPECT_NE(status.find(path), std::string::npos) << status;
    EXPECT_NE(status.find("Nothing was sent"), std::string::npos) << status;

    // Saving again makes another file and leaves the first one as it was.
    SendMessageA(parts.text, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("A second report."));
    SendMessageA(parts.save, BM_CLICK, 0, 0);
    EXPECT_EQ(NewReports().size(), 2u);
    EXPECT_EQ(ReadFile(path), content);
}

TEST_F(SupportLibrary, EmptyReportIsNotSaved)
{
    BugReport(m_tag, nullptr);
    BugReportParts parts = FindParts();
    ASSERT_NE(parts.save, nullptr);
    SendMessageA(parts.text, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(" \r\n "));
    SendMessageA(parts.save, BM_CLICK, 0, 0);
    EXPECT_TRUE(NewReports().empty());
    EXPECT_EQ(TextOf(parts.status), "Write the report first, then save it.");
    EXPECT_NE(BugReportWindow(), nullptr);
}

// Typed as a person types: synthesised keys into the focused text box, then Save and Close.
TEST_F(SupportLibrary, ReportTypedWithTheKeyboardIsSaved)
{
    OwnerWindow owner;
    BugReport(m_tag, owner.hwnd());
    BugReportParts parts = FindParts();
    ASSERT_NE(parts.text, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == parts.window && GetFocus() == parts.text; }));

    const std::string typed = "Stuck on the title screen";
    std::vector<INPUT> keys;
    for (char c : typed) {
        for (DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
            INPUT in{};
            in.type = INPUT_KEYBOARD;
            in.ki.wScan = static_cast<WORD>(c);
            in.ki.dwFlags = KEYEVENTF_UNICODE | up;
            keys.push_back(in);
        }
    }
    ASSERT_EQ(SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT)), keys.size());
    ASSERT_TRUE(PumpUntil([&] { return TextOf(parts.text) == typed; })) << TextOf(parts.text);

    SendMessageA(parts.save, BM_CLICK, 0, 0);
    std::vector<std::string> added = NewReports();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_NE(ReadFile(RunnerFolder() + added[0]).find(typed), std::string::npos);

    SendMessageA(parts.close, BM_CLICK, 0, 0);
    EXPECT_TRUE(PumpUntil([] { return BugReportWindow() == nullptr; }));
}

}  // namespace
