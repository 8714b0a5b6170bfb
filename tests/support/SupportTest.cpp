// The support library as the program uses it: imported by name, called on this thread, whose
// message loop serves its windows. Each function returns without running a loop of its own; each
// window opens once, comes to the front when asked for again and is gone once closed; a report
// typed or pasted into the bug-report window, of any length and in any script, lands whole in a
// new UTF-8 file beside this runner, and one closed unsaved is there again when the window opens
// again; Esc, Enter and Tab work in each window as in a dialog, and typed characters arrive whole,
// through an ANSI loop that knows nothing of the library.
#include "support/Support.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/support/WindowTestSupport.h"

namespace {

constexpr UINT kProbeMessage = WM_APP + 77;

// Serves this thread's messages until `done` holds or `timeoutMs` has passed; true when it held.
// It is a caller's plain loop, which knows nothing of the library's windows; given a dialog of
// the caller's own, it hands that dialog's keys to the dialog manager first, as the program does.
template <class Predicate>
bool PumpUntil(Predicate done, DWORD timeoutMs = 5000, HWND callerDialog = nullptr)
{
    DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (callerDialog && IsDialogMessageA(callerDialog, &msg)) continue;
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
    std::vector<char> text(static_cast<size_t>(std::max(GetWindowTextLengthA(hwnd), 0)) + 1);
    GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()));
    return text.data();
}

// The text as a Unicode window holds it, every character whatever the code page.
std::wstring WideTextOf(HWND hwnd)
{
    std::vector<wchar_t> text(static_cast<size_t>(std::max(GetWindowTextLengthW(hwnd), 0)) + 1);
    int got = GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
    return std::wstring(text.data(), static_cast<size_t>(std::max(got, 0)));
}

// Puts the text on the clipboard as Unicode text and pastes it into the box, as Ctrl+V or the
// box's Paste command does; false when the clipboard did not take it.
bool PasteText(HWND box, const std::wstring& text)
{
    if (!OpenClipboard(box)) return false;
    bool placed = false;
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (EmptyClipboard()) {
        if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
            if (void* target = GlobalLock(memory)) {
                std::memcpy(target, text.c_str(), bytes);
                GlobalUnlock(memory);
                // Once the clipboard takes the memory it is the clipboard's.
                placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
            }
            if (!placed) GlobalFree(memory);
        }
    }
    CloseClipboard();
    if (placed) SendMessageW(box, WM_PASTE, 0, 0);
    return placed;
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
        StartWithAnEmptyReport();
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
    // Opens the bug report, owned by the window, and finds its parts, all of which must be there.
    void OpenReport(HWND owner, BugReportParts* parts)
    {
        BugReport(m_tag, owner);
        *parts = FindParts();
        ASSERT_NE(parts->text, nullptr);
        ASSERT_NE(parts->save, nullptr);
        ASSERT_NE(parts->close, nullptr);
        ASSERT_NE(parts->status, nullptr);
    }

    char m_tag[8] = "hlpmenu";

private:
    // A report closed unsaved comes back in the next window: each test starts from an empty one.
    void StartWithAnEmptyReport()
    {
        BugReport(m_tag, nullptr);
        if (HWND text = FindParts().text) SendMessageA(text, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
        CloseAllSupportWindows();
    }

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
    BugReportParts parts;
    ASSERT_NO_FATAL_FAILURE(OpenReport(owner.hwnd(), &parts));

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

// A report as a person pastes it: the text, the same text in UTF-8 as the file must hold it.
struct PastedText {
    const char* name;
    std::wstring text;
    std::string utf8;
};

// Accents, the euro sign and a dash, Japanese, Greek and Cyrillic, and an emoji (two UTF-16 units,
// four UTF-8 bytes); and 100,000 characters, beyond any edit control's default limit, in 2,500
// numbered lines of 40 with such characters in each, so that a cut or a lost character shows.
const std::vector<PastedText>& PastedTexts()
{
    static const std::vector<PastedText> texts = [] {
        PastedText severalScripts{
            "several scripts",
            L"Gr\u00FC\u00DFe caf\u00E9 \u00F1 \u20AC \u2013 \u65E5\u672C\u8A9E \u03A9\u043C\u0438\u0440 \U0001F600",
            u8"Gr\u00FC\u00DFe caf\u00E9 \u00F1 \u20AC \u2013 \u65E5\u672C\u8A9E \u03A9\u043C\u0438\u0440 \U0001F600"};
        PastedText longText{"100,000 characters", {}, {}};
        for (int line = 1; line <= 2500; ++line) {
            char number[8];
            std::snprintf(number, sizeof number, "%05d", line);
            longText.text += std::wstring(number, number + 5) + L" Gr\u00FC\u00DFe \u03A9\u043C\u0438\u0440 "
                                                                 L"\u65E5\u672C\u8A9E \U0001F600 it froze again\r\n";
            longText.utf8 += number + std::string(u8" Gr\u00FC\u00DFe \u03A9\u043C\u0438\u0440 "
                                                  u8"\u65E5\u672C\u8A9E \U0001F600 it froze again\r\n");
        }
        return std::vector<PastedText>{severalScripts, longText};
    }();
    return texts;
}

// A saved report file as read back: the byte-order mark, the heading lines as they always were,
// then exactly the text in UTF-8 and the closing line end.
::testing::AssertionResult HoldsReport(const std::string& content, const std::string& utf8)
{
    const std::string head = "\xEF\xBB\xBFSparvolen 3 Kelto bug report\r\nSource: hlpmenu\r\nWritten: ";
    const char written[] = "0000-00-00 00:00:00\r\n\r\n";  // each 0 any digit
    if (content.compare(0, head.size(), head) != 0)
        return ::testing::AssertionFailure() << "the file begins \"" << content.substr(0, head.size()) << "\"";
    const size_t textStart = head.size() + std::strlen(written);
    for (size_t i = head.size(); i < textStart && i < content.size(); ++i) {
        const char expected = written[i - head.size()];
        const bool digit = content[i] >= '0' && content[i] <= '9';
        if (expected == '0' ? !digit : content[i] != expected)
            return ::testing::AssertionFailure() << "the Written line is not a date and time";
    }
    const std::string body = utf8 + "\r\n";
    if (content.size() != textStart + body.size() || content.compare(textStart, std::string::npos, body) != 0) {
        const size_t after = content.size() - std::min(content.size(), textStart);
        return ::testing::AssertionFailure() << "the file holds " << after << " bytes after the heading, not the "
                                             << body.size() << " of the text";
    }
    return ::testing::AssertionSuccess();
}

// Pasted through the clipboard, any text of any length is in the box whole and saved whole, in a
// UTF-8 file with a byte-order mark, and the window says where it went.
TEST_F(SupportLibrary, PastedReportIsSavedWithEveryCharacterInUtf8)
{
    ASSERT_EQ(PastedTexts()[1].text.size(), 100000u);
    OwnerWindow owner;
    BugReportParts parts;
    ASSERT_NO_FATAL_FAILURE(OpenReport(owner.hwnd(), &parts));
    EXPECT_TRUE(IsWindowUnicode(parts.text));
    for (const PastedText& c : PastedTexts()) {
        SCOPED_TRACE(c.name);
        SendMessageW(parts.text, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
        ASSERT_TRUE(PasteText(parts.text, c.text));
        const std::wstring inTheBox = WideTextOf(parts.text);
        EXPECT_TRUE(inTheBox == c.text) << "the box holds " << inTheBox.size() << " of " << c.text.size();

        SendMessageA(parts.save, BM_CLICK, 0, 0);
        std::vector<std::string> added = NewReports();
        ASSERT_EQ(added.size(), 1u);
        const std::string path = RunnerFolder() + added[0];
        EXPECT_TRUE(HoldsReport(ReadFile(path), c.utf8));
        EXPECT_EQ(TextOf(parts.status), "Saved as " + path + ". Nothing was sent.");
        DeleteFileA(path.c_str());
    }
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
    ASSERT_TRUE(test_support::TypeText(typed));
    ASSERT_TRUE(PumpUntil([&] { return TextOf(parts.text) == typed; })) << TextOf(parts.text);

    SendMessageA(parts.save, BM_CLICK, 0, 0);
    std::vector<std::string> added = NewReports();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_NE(ReadFile(RunnerFolder() + added[0]).find(typed), std::string::npos);

    SendMessageA(parts.close, BM_CLICK, 0, 0);
    EXPECT_TRUE(PumpUntil([] { return BugReportWindow() == nullptr; }));
}

// ---------------------------------------------------------------------------------------------
// The keyboard, as in a dialog, through the caller's plain loop

// Presses the keys down in order and lets them up in reverse, as a person types a chord.
void PressChord(const std::vector<WORD>& chord)
{
    std::vector<INPUT> keys;
    for (WORD key : chord) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = key;
        keys.push_back(in);
    }
    for (auto key = std::rbegin(chord); key != std::rend(chord); ++key) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = *key;
        in.ki.dwFlags = KEYEVENTF_KEYUP;
        keys.push_back(in);
    }
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
}

// Brings the window to the front with the focus on `control` (or where the window put it).
bool InFrontWithFocus(HWND window, HWND control)
{
    if (!window) return false;
    SetForegroundWindow(window);
    if (!PumpUntil([&] { return GetForegroundWindow() == window; })) return false;
    if (control) SetFocus(control);
    return PumpUntil([&] {
        HWND focus = GetFocus();
        return control ? focus == control : focus && IsChild(window, focus);
    });
}

HWND InfoWindowTitled(const char* title) { return FindWindowA(kSupportInfoClass, title); }
HWND TextBox(HWND window) { return FindWindowExA(window, nullptr, "Edit", nullptr); }

// Where a case puts the focus before its key: nowhere (where the window puts it on opening) or
// one of the window's parts.
enum class Focus { AsOpened, Text, Save, Close };

HWND PartWithFocus(HWND window, Focus focus)
{
    switch (focus) {
    case Focus::AsOpened: return nullptr;
    case Focus::Text: return TextBox(window);  // the information text, or the report's text box
    case Focus::Save: return FindWindowExA(window, nullptr, "Button", "Save report");
    case Focus::Close: return FindWindowExA(window, nullptr, "Button", "Close");
    }
    return nullptr;
}

struct ClosingKeyCase {
    const char* name;
    std::function<void()> open;
    std::function<HWND()> find;
    Focus focus;
    std::vector<WORD> keys;
};

TEST_F(SupportLibrary, EscapeAndEnterOnTheDefaultButtonCloseEachWindow)
{
    OwnerWindow owner;
    char* tag = m_tag;
    HWND ownerWindow = owner.hwnd();
    auto openReport = [tag, ownerWindow] { BugReport(tag, ownerWindow); };
    auto info = [](const char* title) { return [title] { return InfoWindowTitled(title); }; };
    const ClosingKeyCase cases[] = {
        {"Esc, Request a feature", RequestAFeature, info("Request a feature"), Focus::AsOpened, {VK_ESCAPE}},
        {"Esc, Tell a friend", ReferAKelto, info("Tell a friend"), Focus::AsOpened, {VK_ESCAPE}},
        {"Esc, Instructions", HelpFile, info("Instructions"), Focus::AsOpened, {VK_ESCAPE}},
        {"Esc, Website", Forum, info("Website"), Focus::AsOpened, {VK_ESCAPE}},
        {"Esc, bug report's text", openReport, BugReportWindow, Focus::AsOpened, {VK_ESCAPE}},
        {"Esc, bug report's Save", openReport, BugReportWindow, Focus::Save, {VK_ESCAPE}},
        {"Esc, information text", HelpFile, info("Instructions"), Focus::Text, {VK_ESCAPE}},
        {"Enter, default Close", HelpFile, info("Instructions"), Focus::AsOpened, {VK_RETURN}},
        {"Enter, information text", Forum, info("Website"), Focus::Text, {VK_RETURN}},
        {"Enter, bug report's Close", openReport, BugReportWindow, Focus::Close, {VK_RETURN}},
    };
    for (const ClosingKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        HWND window = c.find();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(InFrontWithFocus(window, PartWithFocus(window, c.focus)));
        PressChord(c.keys);
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); }));
        EXPECT_EQ(c.find(), nullptr);
        CloseAllSupportWindows();
    }
}

struct ReportKeyCase {
    const char* name;
    Focus from;
    std::vector<WORD> keys;
    Focus to;
    const char* textAfter;  // the report's text after the keys; it was "Line one" before
};

// In the report's text Tab leaves the text and Enter makes a new line; a tab character takes
// Ctrl+Tab, as in a dialog's multi-line edit.
const ReportKeyCase kReportKeyCases[] = {
    {"Tab in the text", Focus::Text, {VK_TAB}, Focus::Save, "Line one"},
    {"Shift+Tab in the text", Focus::Text, {VK_SHIFT, VK_TAB}, Focus::Close, "Line one"},
    {"Tab on Save", Focus::Save, {VK_TAB}, Focus::Close, "Line one"},
    {"Tab on Close", Focus::Close, {VK_TAB}, Focus::Text, "Line one"},
    {"Shift+Tab on Save", Focus::Save, {VK_SHIFT, VK_TAB}, Focus::Text, "Line one"},
    {"Ctrl+Tab in the text", Focus::Text, {VK_CONTROL, VK_TAB}, Focus::Text, "Line one\t"},
    {"Enter in the text", Focus::Text, {VK_RETURN}, Focus::Text, "Line one\r\n"},
};

TEST_F(SupportLibrary, TabMovesThroughTheBugReportAndEnterInItsTextMakesANewLine)
{
    OwnerWindow owner;
    BugReportParts parts;
    ASSERT_NO_FATAL_FAILURE(OpenReport(owner.hwnd(), &parts));
    for (const ReportKeyCase& c : kReportKeyCases) {
        SCOPED_TRACE(c.name);
        SendMessageA(parts.text, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Line one"));
        ASSERT_TRUE(InFrontWithFocus(parts.window, PartWithFocus(parts.window, c.from)));
        // The caret after the text, where a person left it.
        SendMessageA(parts.text, EM_SETSEL, 8, 8);
        HWND to = PartWithFocus(parts.window, c.to);
        const std::string after = c.textAfter;
        PressChord(c.keys);
        EXPECT_TRUE(PumpUntil([&] { return GetFocus() == to && TextOf(parts.text) == after; }))
            << "focus " << GetFocus() << ", text \"" << TextOf(parts.text) << "\"";
        // Only the keys' own effect: no tab or new line follows late.
        Pump();
        EXPECT_EQ(TextOf(parts.text), after);
        EXPECT_EQ(BugReportWindow(), parts.window);
    }
}

TEST_F(SupportLibrary, EnterPressesTheFocusedSaveButton)
{
    BugReport(m_tag, nullptr);
    BugReportParts parts = FindParts();
    ASSERT_NE(parts.save, nullptr);
    SendMessageA(parts.text, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Saved by the keyboard."));
    ASSERT_TRUE(InFrontWithFocus(parts.window, parts.save));
    PressChord({VK_RETURN});
    EXPECT_TRUE(PumpUntil([&] { return NewReports().size() == 1; }));
    EXPECT_NE(TextOf(parts.status).find("Saved as"), std::string::npos) << TextOf(parts.status);
    EXPECT_EQ(BugReportWindow(), parts.window);
}

// Characters that no code page holds, typed as a keyboard of another script or an input method
// sends them (Unicode keys), reach the report's text whole although the caller's loop, like the
// program's, is an ANSI one.
TEST_F(SupportLibrary, CharactersOutsideTheCodePageTypedThroughAnAnsiLoopReachTheReport)
{
    OwnerWindow owner;
    BugReportParts parts;
    ASSERT_NO_FATAL_FAILURE(OpenReport(owner.hwnd(), &parts));
    ASSERT_TRUE(InFrontWithFocus(parts.window, parts.text));
    const std::wstring typed = L"\u03A9\u043C\u0438\u0440\u65E5\u672C caf\u00E9 \u20AC \U0001F600";
    ASSERT_TRUE(test_support::TypeText(typed));
    PumpUntil([&] { return WideTextOf(parts.text) == typed; });
    EXPECT_EQ(WideTextOf(parts.text), typed);
}

// As in a dialog, the control that had the focus has it again when the window is active again
// after another one was, so the keys go on where the person left them.
TEST_F(SupportLibrary, FocusComesBackWhereItWasWhenTheWindowIsActiveAgain)
{
    OwnerWindow owner;
    OwnerWindow other;
    char* tag = m_tag;
    HWND ownerWindow = owner.hwnd();
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<HWND()> find;
        Focus focus;
    };
    const Case cases[] = {
        {"bug report's Save", [tag, ownerWindow] { BugReport(tag, ownerWindow); }, BugReportWindow, Focus::Save},
        {"bug report's text", [tag, ownerWindow] { BugReport(tag, ownerWindow); }, BugReportWindow, Focus::Text},
        {"information window's Close", HelpFile, [] { return InfoWindowTitled("Instructions"); }, Focus::Close},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        HWND window = c.find();
        ASSERT_NE(window, nullptr);
        HWND part = PartWithFocus(window, c.focus);
        ASSERT_TRUE(InFrontWithFocus(window, part));
        SetForegroundWindow(other.hwnd());
        ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == other.hwnd(); }));
        SetForegroundWindow(window);
        EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == window && GetFocus() == part; }))
            << "focus " << GetFocus();
        CloseAllSupportWindows();
    }
}

// ---------------------------------------------------------------------------------------------
// A report that is not saved outlives its window

// However the window goes, what was typed and not saved is there when it opens again, with the
// focus in the text and the caret after it, so the person writes on.
TEST_F(SupportLibrary, UnsavedReportIsThereAgainWhenTheWindowOpensAgain)
{
    struct Case {
        const char* name;
        std::function<void(const BugReportParts&, std::unique_ptr<OwnerWindow>&)> close;
    };
    const Case cases[] = {
        {"Esc", [](const BugReportParts&, std::unique_ptr<OwnerWindow>&) { PressChord({VK_ESCAPE}); }},
        {"the close box",
         [](const BugReportParts& parts, std::unique_ptr<OwnerWindow>&) {
             SendMessageA(parts.window, WM_SYSCOMMAND, SC_CLOSE, 0);
         }},
        {"Close",
         [](const BugReportParts& parts, std::unique_ptr<OwnerWindow>&) {
             SendMessageA(parts.close, BM_CLICK, 0, 0);
         }},
        {"its owner closing", [](const BugReportParts&, std::unique_ptr<OwnerWindow>& owner) { owner.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto owner = std::make_unique<OwnerWindow>();
        BugReportParts parts;
        ASSERT_NO_FATAL_FAILURE(OpenReport(owner->hwnd(), &parts));
        ASSERT_TRUE(InFrontWithFocus(parts.window, parts.text));
        const std::string typed = std::string("Half written then closed by ") + c.name;
        ASSERT_TRUE(test_support::TypeText(typed));
        ASSERT_TRUE(PumpUntil([&] { return TextOf(parts.text) == typed; })) << TextOf(parts.text);

        const HWND closed = parts.window;
        c.close(parts, owner);
        ASSERT_TRUE(PumpUntil([&] { return !IsWindow(closed); }));
        EXPECT_EQ(BugReportWindow(), nullptr);

        if (!owner) owner = std::make_unique<OwnerWindow>();
        ASSERT_NO_FATAL_FAILURE(OpenReport(owner->hwnd(), &parts));
        EXPECT_EQ(TextOf(parts.text), typed);
        ASSERT_TRUE(InFrontWithFocus(parts.window, nullptr));
        EXPECT_EQ(GetFocus(), parts.text);
        ASSERT_TRUE(test_support::TypeText(", and on."));
        EXPECT_TRUE(PumpUntil([&] { return TextOf(parts.text) == typed + ", and on."; })) << TextOf(parts.text);
        EXPECT_TRUE(NewReports().empty());

        SendMessageA(parts.text, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
        CloseAllSupportWindows();
    }
}

// A pasted report closed unsaved, however long and in whatever script, is there again whole.
TEST_F(SupportLibrary, UnsavedPastedReportIsThereAgainWithEveryCharacter)
{
    struct Closing {
        const char* name;
        std::function<void(const BugReportParts&)> close;
    };
    const Closing closings[] = {
        {"Esc",
         [](const BugReportParts& parts) {
             ASSERT_TRUE(InFrontWithFocus(parts.window, parts.text));
             PressChord({VK_ESCAPE});
         }},
        {"Close", [](const BugReportParts& parts) { SendMessageA(parts.close, BM_CLICK, 0, 0); }},
    };
    OwnerWindow owner;
    for (const PastedText& c : PastedTexts()) {
        for (const Closing& closing : closings) {
            SCOPED_TRACE(std::string(c.name) + ", closed by " + closing.name);
            BugReportParts parts;
            ASSERT_NO_FATAL_FAILURE(OpenReport(owner.hwnd(), &parts));
            SendMessageW(parts.text, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
            ASSERT_TRUE(PasteText(parts.text, c.text));
            ASSERT_NO_FATAL_FAILURE(closing.close(parts));
            ASSERT_TRUE(PumpUntil([&] { return !IsWindow(parts.window); }));

            ASSERT_NO_FATAL_FAILURE(OpenReport(owner.hwnd(), &parts));
            const std::wstring again = WideTextOf(parts.text);
            EXPECT_TRUE(again == c.text) << "the box holds " << again.size() << " of " << c.text.size();
            CloseAllSupportWindows();
        }
    }
    EXPECT_TRUE(NewReports().empty());
}

// A report saved as it stands is not shown again; what was written after the save is.
TEST_F(SupportLibrary, SavedReportIsNotThereAgainButWhatFollowedTheSaveIs)
{
    OwnerWindow owner;
    BugReportParts parts;
    ASSERT_NO_FATAL_FAILURE(OpenReport(owner.hwnd(), &parts));
    SendMessageA(parts.text, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Saved as it stands."));
    SendMessageA(parts.save, BM_CLICK, 0, 0);
    ASSERT_EQ(NewReports().size(), 1u);
    SendMessageA(parts.window, WM_CLOSE, 0, 0);
    ASSERT_NO_FATAL_FAILURE(OpenReport(owner.hwnd(), &parts));
    EXPECT_EQ(TextOf(parts.text), "");

    SendMessageA(parts.text, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("First part."));
    SendMessageA(parts.save, BM_CLICK, 0, 0);
    SendMessageA(parts.text, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("First part. Second part."));
    SendMessageA(parts.window, WM_CLOSE, 0, 0);
    ASSERT_NO_FATAL_FAILURE(OpenReport(owner.hwnd(), &parts));
    EXPECT_EQ(TextOf(parts.text), "First part. Second part.");
    EXPECT_EQ(NewReports().size(), 2u);
}

// The program sees a held button once a beat, so a still hold stops AutoPlay after a time that
// depends on the beats: the instructions name no fixed time and say to hold on until it stops.
TEST_F(SupportLibrary, InstructionsSayToHoldTheButtonUntilAutoPlayStops)
{
    HelpFile();
    HWND body = TextBox(InfoWindowTitled("Instructions"));
    ASSERT_NE(body, nullptr);
    const std::string text = TextOf(body);
    EXPECT_NE(text.find("hold the left mouse button down without moving the mouse until AutoPlay stops"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("three seconds"), std::string::npos) << text;
}

// A dialog of the caller's own, from a template in memory: an edit and two buttons, whose
// procedure counts the Cancel commands that reach it.
class CallerDialog {
public:
    CallerDialog()
    {
        m_hwnd = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), Template(), nullptr, Proc,
                                            reinterpret_cast<LPARAM>(this));
        if (m_hwnd) ShowWindow(m_hwnd, SW_SHOW);
    }
    ~CallerDialog()
    {
        if (m_hwnd && IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
    }
    CallerDialog(const CallerDialog&) = delete;
    CallerDialog& operator=(const CallerDialog&) = delete;
    HWND hwnd() const { return m_hwnd; }
    HWND Item(int id) const { return GetDlgItem(m_hwnd, id); }
    int cancels = 0;

    static constexpr int kEditId = 200;

private:
    static INT_PTR CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_INITDIALOG) {
            SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
            return TRUE;
        }
        auto* self = reinterpret_cast<CallerDialog*>(GetWindowLongPtrA(hwnd, DWLP_USER));
        if (self && message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
            ++self->cancels;
            return TRUE;
        }
        return FALSE;
    }

    // DLGTEMPLATE and its items, each DWORD-aligned, with no menu, the default class and titles
    // and class ids as ordinal or text.
    static const DLGTEMPLATE* Template()
    {
        static std::vector<WORD> words;
        if (!words.empty()) return reinterpret_cast<const DLGTEMPLATE*>(words.data());
        auto add = [](std::initializer_list<WORD> more) { words.insert(words.end(), more); };
        auto addDword = [&](DWORD value) { add({LOWORD(value), HIWORD(value)}); };
        auto align = [] {
            if (words.size() % 2) words.push_back(0);
        };
        auto item = [&](DWORD style, short x, short y, short cx, short cy, WORD id, WORD cls, const wchar_t* text) {
            align();
            addDword(style | WS_CHILD | WS_VISIBLE);
            addDword(0);
            add({static_cast<WORD>(x), static_cast<WORD>(y), static_cast<WORD>(cx), static_cast<WORD>(cy), id});
            add({0xFFFF, cls});
            for (const wchar_t* t = text; *t; ++t) words.push_back(static_cast<WORD>(*t));
            add({0, 0});
        };
        addDword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
        addDword(0);
        add({3, 40, 40, 160, 70});
        add({0, 0});
        for (const wchar_t* t = L"Caller"; *t; ++t) words.push_back(static_cast<WORD>(*t));
        words.push_back(0);
        add({8});
        for (const wchar_t* t = L"MS Sans Serif"; *t; ++t) words.push_back(static_cast<WORD>(*t));
        words.push_back(0);
        item(WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 8, 8, 144, 14, kEditId, 0x0081, L"");
        item(WS_TABSTOP | BS_DEFPUSHBUTTON, 8, 40, 60, 16, IDOK, 0x0080, L"OK");
        item(WS_TABSTOP | BS_PUSHBUTTON, 92, 40, 60, 16, IDCANCEL, 0x0080, L"Cancel");
        return reinterpret_cast<const DLGTEMPLATE*>(words.data());
    }

    HWND m_hwnd = nullptr;
};

// The library's hook takes only the keys of its own windows: the caller's dialog, served by the
// caller's loop, still moves its focus with Tab, takes typed text and gets Esc.
TEST_F(SupportLibrary, CallersDialogKeepsItsKeysWhileASupportWindowIsOpen)
{
    CallerDialog caller;
    ASSERT_NE(caller.hwnd(), nullptr);
    HWND callerDialog = caller.hwnd();
    // Opened while the caller's dialog is active, the instructions belong to it, not to the report.
    HelpFile();
    BugReport(m_tag, callerDialog);
    HWND report = BugReportWindow();
    ASSERT_NE(report, nullptr);
    ASSERT_NE(InfoWindowTitled("Instructions"), nullptr);

    SetForegroundWindow(callerDialog);
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == callerDialog; }, 5000, callerDialog));
    SetFocus(caller.Item(CallerDialog::kEditId));
    PressChord({'K'});
    EXPECT_TRUE(PumpUntil([&] { return TextOf(caller.Item(CallerDialog::kEditId)) == "k"; }, 5000, callerDialog));
    PressChord({VK_TAB});
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == caller.Item(IDOK); }, 5000, callerDialog));
    PressChord({VK_ESCAPE});
    EXPECT_TRUE(PumpUntil([&] { return caller.cancels == 1; }, 5000, callerDialog));

    // The support windows stayed open, and still answer their own keys.
    ASSERT_TRUE(IsWindow(report));
    ASSERT_TRUE(InFrontWithFocus(report, FindParts().text));
    PressChord({VK_ESCAPE});
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(report); }, 5000, callerDialog));
    EXPECT_EQ(caller.cancels, 1);
    EXPECT_NE(InfoWindowTitled("Instructions"), nullptr);
}

}  // namespace
