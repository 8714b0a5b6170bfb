// The window of BugReport.
#include "support/BugReportWindow.h"

#include "support/ReportFile.h"
#include "support/Support.h"

#include <vector>

namespace {

constexpr char kIntro[] =
    "Describe what went wrong: what you did, what you expected, and what happened instead. "
    "Save keeps the report as a text file beside the program. Nothing is sent anywhere.";
constexpr char kEmptyReport[] = "Write the report first, then save it.";
constexpr int kMargin = 12;
constexpr int kGap = 8;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;
constexpr int kStatusHeight = 32;
constexpr int kTextId = 100;
constexpr int kStatusId = 101;
constexpr int kSaveId = 102;
constexpr int kCloseId = IDCANCEL;

// The text box's text with every character, whatever the code page.
std::wstring WindowText(HWND hwnd)
{
    SetLastError(0);
    int length = GetWindowTextLengthW(hwnd);
    if (length <= 0) return {};
    std::vector<wchar_t> text(static_cast<size_t>(length) + 1);
    int got = GetWindowTextW(hwnd, text.data(), length + 1);
    return std::wstring(text.data(), static_cast<size_t>(got > 0 ? got : 0));
}

}  // namespace

const char* BugReportWindow::ClassName() const { return kBugReportClass; }
const char* BugReportWindow::Title() const { return kBugReportTitle; }

void BugReportWindow::OnCreate()
{
    m_intro = AddChild("STATIC", kIntro, SS_LEFT | SS_NOPREFIX, -1);
    // A Unicode text box keeps any character a person types or pastes; its default limit (30,000
    // characters under Wine, 32,767 on Windows) would cut a long paste without a word, so it is
    // lifted before the draft goes in.
    m_text = AddChild(L"EDIT", L"",
                      WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, kTextId);
    SendMessageW(m_text, EM_SETLIMITTEXT, 0, 0);
    SetWindowTextW(m_text, m_draft.c_str());
    m_status = AddChild("STATIC", "", SS_LEFT | SS_NOPREFIX, kStatusId);
    m_save = AddChild("BUTTON", "Save report", BS_PUSHBUTTON | WS_TABSTOP, kSaveId);
    m_close = AddChild("BUTTON", "Close", BS_PUSHBUTTON | WS_TABSTOP, kCloseId);
    m_saved.clear();
    // The caret after the draft, where the person stopped writing: a selection would let the
    // first key typed replace it all.
    int end = GetWindowTextLengthW(m_text);
    SendMessageW(m_text, EM_SETSEL, end, end);
    SendMessageW(m_text, EM_SCROLLCARET, 0, 0);
    SetFocus(m_text);
}

void BugReportWindow::OnDestroy()
{
    // Esc, the close box, Close and the owner going all end here: nothing typed is lost with them.
    std::wstring text = WindowText(m_text);
    m_draft = text == m_saved ? std::wstring() : text;
}

void BugReportWindow::OnLayout(int width, int height)
{
    int margin = Scale(kMargin), gap = Scale(kGap), bw = Scale(kButtonWidth), bh = Scale(kButtonHeight);
    int inner = width - 2 * margin;
    int introHeight = TextHeight(kIntro, inner);
    int statusHeight = Scale(kStatusHeight);
    int buttonsTop = height - margin - bh;
    int statusTop = buttonsTop - gap - statusHeight;
    int textTop = margin + introHeight + gap;
    MoveWindow(m_intro, margin, margin, inner, introHeight, TRUE);
    MoveWindow(m_text, margin, textTop, inner, statusTop - gap - textTop, TRUE);
    MoveWindow(m_status, margin, statusTop, inner, statusHeight, TRUE);
    MoveWindow(m_save, width - margin - 2 * bw - gap, buttonsTop, bw, bh, TRUE);
    MoveWindow(m_close, width - margin - bw, buttonsTop, bw, bh, TRUE);
}

void BugReportWindow::OnCommand(int id)
{
    if (id == kSaveId) Save();
    if (id == kCloseId) Close();
}

void BugReportWindow::Save()
{
    std::wstring text = WindowText(m_text);
    if (text.find_first_not_of(L" \t\r\n") == std::wstring::npos) {
        SetWindowTextA(m_status, kEmptyReport);
        SetFocus(m_text);
        return;
    }
    std::string folder = ProgramFolder();
    SYSTEMTIME now{};
    GetLocalTime(&now);
    SavedReport saved =
        folder.empty() ? SavedReport{false, {}, GetLastError()} : SaveReport(folder, m_tag.c_str(), text, now);
    std::string status = saved.ok ? "Saved as " + saved.path + ". Nothing was sent."
                                   : "The report could not be saved (system error " + std::to_string(saved.error) +
                                         "). Nothing was sent.";
    if (saved.ok) m_saved = text;
    SetWindowTextA(m_status, status.c_str());
}
