// The skinned button on a real dialog, driven by synthesised pointer input: its four looks by
// state as the screen shows them, the hover tracking with the mouse capture and its release
// rules, the tooltip that never shows, its style, and the hand cursor with and without the help
// program's cursor in the Windows folder.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "SkinFixtures.h"

using namespace skin_fixtures;

namespace {

class ProbeButton : public CBitmapBtn {
public:
    BOOL Highlighted() const { return m_bHighlight; }
    HWND ToolTip() const { return m_toolTip.m_hWnd; }
    HCURSOR Cursor() const { return m_hCursor.get(); }
};

struct Look {
    WORD normal, hover, pressed, disabled;
};
constexpr Look kAutoPlay{IDB_AUTOPLAY_NORMAL, IDB_AUTOPLAY_HOVER, IDB_AUTOPLAY_PRESSED, IDB_AUTOPLAY_DISABLED};
constexpr Look kStop{IDB_STOP_NORMAL, IDB_STOP_HOVER, IDB_STOP_PRESSED, IDB_STOP_DISABLED};
constexpr Look kShowHint{IDB_SHOWHINT_NORMAL, IDB_SHOWHINT_HOVER, IDB_SHOWHINT_PRESSED, IDB_SHOWHINT_DISABLED};
constexpr Look kPlayHint{IDB_PLAYHINT_NORMAL, IDB_PLAYHINT_HOVER, IDB_PLAYHINT_PRESSED, IDB_PLAYHINT_DISABLED};
constexpr Look kCollapse{IDB_COLLAPSE_NORMAL, IDB_COLLAPSE_HOVER, IDB_COLLAPSE_PRESSED, IDB_COLLAPSE_DISABLED};

// Four probe buttons on the test dialog, at the main window's places, with their first looks.
class ButtonDialog : public CDialog {
public:
    ButtonDialog() : CDialog(IDD_SKIN_TEST) {}
    ProbeButton autoPlay, showHint, playHint, collapse;
    BOOL defaultButtonHighlightAtBinding = FALSE;
    int clicks = 0;

    static void Load(ProbeButton& button, const Look& look)
    {
        button.LoadBitmaps(look.normal, look.hover, look.pressed, look.disabled);
    }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, IDC_AUTOPLAY, autoPlay);
        DDX_Control(dx, IDC_PLAYHINT, playHint);
        DDX_Control(dx, IDC_SHOWHINT, showHint);
        DDX_Control(dx, IDC_COLLAPSE, collapse);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        defaultButtonHighlightAtBinding = showHint.Highlighted();
        Load(autoPlay, kAutoPlay);
        Load(showHint, kShowHint);
        Load(playHint, kPlayHint);
        Load(collapse, kCollapse);
        showHint.MoveWindow(10, 235, kLookWidth, kLookHeight);
        playHint.MoveWindow(10, 269, kLookWidth, kLookHeight);
        autoPlay.MoveWindow(118, 235, kLookWidth, kLookHeight);
        collapse.MoveWindow(118, 269, kLookWidth, kLookHeight);
        return TRUE;
    }
    const CMessageMap* GetMessageMap() const override
    {
        using M = CMessageMapOf<ButtonDialog>;
        static const CMessageEntry entries[] = {M::Command<IDC_PLAYHINT, &ButtonDialog::OnPlayHint>()};
        static const CMessageMap map(CDialog::GetMessageMap(), entries);
        return &map;
    }
    void OnPlayHint() { ++clicks; }
};

// A point of the dialog over none of its controls.
constexpr POINT kEmptyPoint{150, 150};

void PointAt(const CWnd& button, int dx = 0)
{
    RECT r;
    button.GetWindowRect(&r);
    MoveMouseTo((r.left + r.right) / 2 + dx, (r.top + r.bottom) / 2);
}

void PointAtEmpty(const CWnd& dialog)
{
    MoveMouseToClient(dialog.m_hWnd, kEmptyPoint.x, kEmptyPoint.y);
}

bool Hovering(const ProbeButton& button)
{
    return button.Highlighted() && GetCapture() == button.m_hWnd;
}

}  // namespace

TEST(BitmapBtnTest, FourLooksByState)
{
    MovePointerAway();
    ButtonDialog dlg;
    int normal = 0, hover = 0, pressed = 0, afterClick = 0, disabled = 0, focusedNormal = 0;
    bool capturedAgain = false;
    RunModal(dlg, {
        {"normal", [&] { return (normal = ShownLook(dlg.playHint.m_hWnd)) == IDB_PLAYHINT_NORMAL; }},
        // The focus draws no rectangle: the picture stays exact.
        {"focus", Do([&] { ::SetFocus(dlg.playHint.m_hWnd); })},
        {"focused", [&] { return (focusedNormal = ShownLook(dlg.playHint.m_hWnd)) == IDB_PLAYHINT_NORMAL && GetFocus() == dlg.playHint.m_hWnd; }},
        {"point at it", Do([&] { PointAt(dlg.playHint); })},
        {"hover", [&] { return Hovering(dlg.playHint) && (hover = ShownLook(dlg.playHint.m_hWnd)) == IDB_PLAYHINT_HOVER; }},
        {"press", Do([] { LeftButton(true); })},
        {"pressed", [&] { return (pressed = ShownLook(dlg.playHint.m_hWnd)) == IDB_PLAYHINT_PRESSED; }},
        {"release", Do([] { LeftButton(false); })},
        // After the click the pointer is still over the button, which keeps its hover look.
        {"clicked", [&] { return dlg.clicks == 1 && (afterClick = ShownLook(dlg.playHint.m_hWnd)) == IDB_PLAYHINT_HOVER; }},
        {"move within", Do([&] { PointAt(dlg.playHint, 3); })},
        {"captured again", [&] { return capturedAgain = Hovering(dlg.playHint); }},
        {"away and disable", Do([&] {
             PointAtEmpty(dlg);
             dlg.playHint.EnableWindow(FALSE);
         })},
        {"disabled", [&] { return (disabled = ShownLook(dlg.playHint.m_hWnd)) == IDB_PLAYHINT_DISABLED; }},
    });
    EXPECT_EQ(normal, IDB_PLAYHINT_NORMAL);
    EXPECT_EQ(focusedNormal, IDB_PLAYHINT_NORMAL);
    EXPECT_EQ(hover, IDB_PLAYHINT_HOVER);
    EXPECT_EQ(pressed, IDB_PLAYHINT_PRESSED);
    EXPECT_EQ(dlg.clicks, 1);
    EXPECT_EQ(afterClick, IDB_PLAYHINT_HOVER);
    EXPECT_TRUE(capturedAgain);
    EXPECT_EQ(disabled, IDB_PLAYHINT_DISABLED);
}

TEST(BitmapBtnTest, HoverTakesTheCaptureAndItsRulesGiveItBack)
{
    MovePointerAway();
    ButtonDialog dlg;
    bool releasedOnLeaving = false, keptWhileHeld = false, focusDropsHighlight = false, otherKeepsCapture = false;
    HWND other = nullptr;
    RunModal(dlg, {
        {"enter", Do([&] { PointAt(dlg.showHint); })},
        {"captured", [&] { return Hovering(dlg.showHint); }},
        {"leave", Do([&] { PointAtEmpty(dlg); })},
        {"released", [&] {
             return releasedOnLeaving = !dlg.showHint.Highlighted() && GetCapture() == nullptr &&
                                        ShownLook(dlg.showHint.m_hWnd) == IDB_SHOWHINT_NORMAL;
         }},

        // Leaving with the left button held un-highlights but keeps the capture.
        {"enter AutoPlay", Do([&] { PointAt(dlg.autoPlay); })},
        {"AutoPlay captured", [&] { return Hovering(dlg.autoPlay); }},
        {"press", Do([] { LeftButton(true); })},
        {"pressed", [&] { return ShownLook(dlg.autoPlay.m_hWnd) == IDB_AUTOPLAY_PRESSED; }},
        {"leave holding", Do([&] { PointAtEmpty(dlg); })},
        {"un-highlighted, still captured", [&] {
             return keptWhileHeld = !dlg.autoPlay.Highlighted() && GetCapture() == dlg.autoPlay.m_hWnd;
         }},
        {"let go outside", Do([] { LeftButton(false); })},
        {"no capture", [&] { return GetCapture() == nullptr; }},

        // Losing the focus drops the highlight.
        {"focus and enter Collapse", Do([&] {
             ::SetFocus(dlg.collapse.m_hWnd);
             PointAt(dlg.collapse);
         })},
        {"Collapse hovered", [&] { return Hovering(dlg.collapse); }},
        {"focus elsewhere", Do([&] { ::SetFocus(GetDlgItem(dlg.m_hWnd, IDC_OTHER_EDIT)); })},
        {"highlight dropped", [&] {
             return focusDropsHighlight = !dlg.collapse.Highlighted() &&
                                          ShownLook(dlg.collapse.m_hWnd) == IDB_COLLAPSE_NORMAL;
         }},
        {"leave Collapse", Do([&] { PointAtEmpty(dlg); })},
        {"Collapse released", [&] { return GetCapture() == nullptr; }},

        // Another window taking the capture keeps it; the button keeps its highlight.
        {"enter Show Hint", Do([&] { PointAt(dlg.showHint); })},
        {"Show Hint hovered", [&] { return Hovering(dlg.showHint); }},
        {"another window captures", Do([&] {
             other = GetDlgItem(dlg.m_hWnd, IDC_OTHER_EDIT);
             ::SetCapture(other);
             otherKeepsCapture = GetCapture() == other && dlg.showHint.Highlighted();
             ReleaseCapture();
         })},
    });
    EXPECT_TRUE(releasedOnLeaving);
    EXPECT_TRUE(keptWhileHeld);
    EXPECT_TRUE(focusDropsHighlight);
    EXPECT_TRUE(otherKeepsCapture);
}

TEST(BitmapBtnTest, HighlightEdgeCases)
{
    MovePointerAway();
    ButtonDialog dlg;
    int disabledHover = 0, afterNextMove = 0;
    HWND captureAfterReload = reinterpret_cast<HWND>(-1);
    BOOL highlightAfterReload = TRUE;
    RunModal(dlg, {
        // A disabled button that is still highlighted shows its hover look.
        {"enter Show Hint", Do([&] { PointAt(dlg.showHint); })},
        {"hovered", [&] { return Hovering(dlg.showHint); }},
        {"disable it", Do([&] { dlg.showHint.EnableWindow(FALSE); })},
        {"disabled, hover look", [&] {
             return !IsWindowEnabled(dlg.showHint.m_hWnd) &&
                    (disabledHover = ShownLook(dlg.showHint.m_hWnd)) == IDB_SHOWHINT_HOVER;
         }},
        // New pictures while the pointer is over a button drop its hover until the next move.
        {"enter AutoPlay", Do([&] { PointAt(dlg.autoPlay); })},
        {"AutoPlay hovered", [&] { return Hovering(dlg.autoPlay); }},
        // Looked at in the same step, and as state: releasing the capture makes the system send
        // the pointer's position again, which is the next move and brings the hover back, often
        // before the screen shows the plain look.
        {"new pictures", Do([&] {
             ButtonDialog::Load(dlg.autoPlay, kStop);
             captureAfterReload = GetCapture();
             highlightAfterReload = dlg.autoPlay.Highlighted();
             dlg.autoPlay.Invalidate();
         })},
        {"move again", Do([&] { PointAt(dlg.autoPlay, 2); })},
        {"hover look", [&] { return (afterNextMove = ShownLook(dlg.autoPlay.m_hWnd)) == IDB_STOP_HOVER; }},
    });
    EXPECT_TRUE(dlg.defaultButtonHighlightAtBinding);  // Show Hint is the default button
    EXPECT_EQ(disabledHover, IDB_SHOWHINT_HOVER);
    EXPECT_EQ(captureAfterReload, nullptr);
    EXPECT_FALSE(highlightAfterReload);
    EXPECT_EQ(afterNextMove, IDB_STOP_HOVER);
}

TEST(BitmapBtnTest, TheToolTipNeverShowsAndTheButtonIsOwnerDrawnWithoutTabStop)
{
    MovePointerAway();
    ButtonDialog dlg;
    HWND tip = nullptr;
    LRESULT tools = -1;
    bool tipShown = true;
    DWORD style = 0;
    RunModal(dlg, {
        {"pass messages", Do([&] { PointAt(dlg.playHint); })},
        {"tooltip made", [&] { return (tip = dlg.playHint.ToolTip()) != nullptr; }},
        {"hover a while", [&] { return Hovering(dlg.playHint); }},
        {"look", Do([&] {
             tools = SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0);
             tipShown = IsWindowVisible(tip) != FALSE;
             style = dlg.playHint.GetStyle();
         })},
    });
    EXPECT_EQ(tools, 0);
    EXPECT_FALSE(tipShown);
    EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    EXPECT_EQ(style & WS_TABSTOP, 0u);
    // The tooltip went with its button's dialog.
    EXPECT_FALSE(IsWindow(tip));
}

namespace {

// Puts the test's cursor module in the Windows folder as the help program, or makes sure there
// is none there, and puts back whatever was there before.
class HelpProgramInWindowsFolder {
public:
    explicit HelpProgramInWindowsFolder(bool present)
    {
        char folder[MAX_PATH] = {};
        GetWindowsDirectoryA(folder, MAX_PATH);
        m_path = std::string(folder) + "\\winhlp32.exe";
        m_backup = m_path + ".vantrik-test-backup";
        m_hadOne = MoveFileExA(m_path.c_str(), m_backup.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
        if (present) m_placed = CopyFileA(HAND_CURSOR_MODULE, m_path.c_str(), FALSE) != FALSE;
    }
    ~HelpProgramInWindowsFolder()
    {
        DeleteFileA(m_path.c_str());
        if (m_hadOne) MoveFileExA(m_backup.c_str(), m_path.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
    bool Placed() const { return m_placed; }

private:
    std::string m_path, m_backup;
    bool m_hadOne = false;
    bool m_placed = false;
};

struct CursorCheck {
    HCURSOR held = nullptr;
    LRESULT answer = -1;
    HCURSOR shownAfter = nullptr;
    HCURSOR shownBefore = nullptr;
    ICONINFO info{};
};

CursorCheck CheckCursor()
{
    ButtonDialog dlg;
    CursorCheck check;
    RunModal(dlg, {{"ask", Do([&] {
                        check.held = dlg.autoPlay.Cursor();
                        SetCursor(LoadCursor(nullptr, IDC_ARROW));
                        check.shownBefore = GetCursor();
                        check.answer = dlg.autoPlay.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(dlg.autoPlay.m_hWnd),
                                                                MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
                        check.shownAfter = GetCursor();
                        if (check.held && GetIconInfo(check.shownAfter, &check.info)) {
                            DeleteObject(check.info.hbmMask);
                            if (check.info.hbmColor) DeleteObject(check.info.hbmColor);
                        }
                    })}});
    return check;
}

}  // namespace

TEST(BitmapBtnTest, TheHandCursorIsTheHelpProgramsCursor106)
{
    HelpProgramInWindowsFolder help(true);
    ASSERT_TRUE(help.Placed());
    const CursorCheck check = CheckCursor();
    ASSERT_NE(check.held, nullptr);
    EXPECT_EQ(check.answer, TRUE);
    EXPECT_EQ(check.shownAfter, check.held);
    EXPECT_EQ(check.info.xHotspot, kHandCursorHotX);
    EXPECT_EQ(check.info.yHotspot, kHandCursorHotY);
}

TEST(BitmapBtnTest, WithoutTheHelpProgramThePointerKeepsItsShape)
{
    HelpProgramInWindowsFolder help(false);
    const CursorCheck check = CheckCursor();
    EXPECT_EQ(check.held, nullptr);
    EXPECT_EQ(check.answer, FALSE);
    EXPECT_EQ(check.shownAfter, check.shownBefore);
}
