// Message maps on a real dialog: window messages decoded for typed handlers, commands and control
// notifications by id, private messages with their result, derived maps before base maps,
// commands that fall through to the application, owner-draw reflection and PreTranslateMessage.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <vector>

#include "framework/App.h"
#include "framework/Controls.h"
#include "framework/Dialog.h"
#include "tests/support/DialogScript.h"
#include "FrameworkTestResources.h"

using namespace test_support;

namespace {

// A private message above WM_USER; OnPrivate's return value must come back as SendMessage's
// result.
constexpr UINT kPrivateMessage = WM_USER + 25;
// A command id with no control in the dialog, mapped to the free function FreeCommand rather than
// a member.
constexpr UINT kMenuCommand = 32771;
constexpr UINT_PTR kTimerId = 104;

// Global because the free handler has no object to record in; the test that checks it sets it to
// zero first.
int g_freeCommandCalls = 0;
void FreeCommand()
{
    ++g_freeCommandCalls;
}

// Each mapped handler records what it received in public fields, so the tests can check the
// decoding after the modal run ends.
class RoutingDialog : public CDialog {
public:
    RoutingDialog() : CDialog(IDD_ROUTING) {}

    std::vector<UINT_PTR> timers;
    int buttonClicks = 0;
    int comboChanges = 0;
    std::vector<UINT> scrollCodes;
    HWND scrollBar = nullptr;
    WPARAM privateW = 0;
    LPARAM privateL = 0;
    UINT mouseFlags = 0;
    // These start far outside the client area, so a check for the expected point cannot pass
    // before a handler has run.
    CPoint mousePoint{-1000, -1000};
    CPoint clickPoint{-1000, -1000};
    UINT sysCommand = 0;
    LPARAM sysCommandL = 0;
    int closes = 0;
    int paints = 0;

protected:
    const CMessageMap* GetMessageMap() const override
    {
        using M = CMessageMapOf<RoutingDialog>;
        static const CMessageEntry entries[] = {
            M::Message<WM_TIMER, &RoutingDialog::OnTimer>(),
            M::Command<IDC_BUTTON, &RoutingDialog::OnButton>(),
            M::Control<CBN_SELCHANGE, IDC_COMBO, &RoutingDialog::OnComboChanged>(),
            M::Message<WM_HSCROLL, &RoutingDialog::OnHScroll>(),
            M::Message<kPrivateMessage, &RoutingDialog::OnPrivate>(),
            M::Command<kMenuCommand, &FreeCommand>(),
            M::Message<WM_MOUSEMOVE, &RoutingDialog::OnMouseMove>(),
            M::Message<WM_LBUTTONDOWN, &RoutingDialog::OnLButtonDown>(),
            M::Message<WM_SYSCOMMAND, &RoutingDialog::OnSysCommand>(),
            M::Message<WM_QUERYDRAGICON, &RoutingDialog::OnQueryDragIcon>(),
            M::Message<WM_CLOSE, &RoutingDialog::OnClose>(),
            M::Message<WM_PAINT, &RoutingDialog::OnPaint>(),
        };
        // Built once on the first call; CDialog's map is the base, so messages not listed here
        // still reach the dialog's own handling.
        static const CMessageMap map(CDialog::GetMessageMap(), entries);
        return &map;
    }

    void OnTimer(UINT_PTR id) { timers.push_back(id); }
    void OnButton() { ++buttonClicks; }
    void OnComboChanged() { ++comboChanges; }
    // WM_HSCROLL arrives split into its code, position and the sending control's handle; the
    // position is not used.
    void OnHScroll(UINT code, UINT, HWND bar)
    {
        scrollCodes.push_back(code);
        scrollBar = bar;
    }
    LRESULT OnPrivate(WPARAM w, LPARAM l)
    {
        privateW = w;
        privateL = l;
        return 42;
    }
    void OnMouseMove(UINT flags, CPoint point)
    {
        mouseFlags = flags;
        mousePoint = point;
    }
    void OnLButtonDown(UINT, CPoint point) { clickPoint = point; }
    void OnSysCommand(UINT id, LPARAM l)
    {
        sysCommand = id;
        sysCommandL = l;
    }
    // A recognisable non-null value, so the test can see the handler's return become SendMessage's
    // result.
    HCURSOR OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(static_cast<INT_PTR>(0x1234)); }
    void OnClose()
    {
        ++closes;
        // After counting, the close goes on to its default processing, so the dialog still ends.
        Default();
    }
    void OnPaint()
    {
        CPaintDC dc(this);
        ++paints;
    }
};

// Overrides one command of its base and adds none of its own otherwise.
class DerivedRoutingDialog : public RoutingDialog {
public:
    int derivedClicks = 0;

protected:
    const CMessageMap* GetMessageMap() const override
    {
        using M = CMessageMapOf<DerivedRoutingDialog>;
        static const CMessageEntry entries[] = {
            M::Command<IDC_BUTTON, &DerivedRoutingDialog::OnDerivedButton>(),
        };
        // Chains to RoutingDialog's map, so this IDC_BUTTON entry is found first and all other
        // messages still reach the base handlers.
        static const CMessageMap map(RoutingDialog::GetMessageMap(), entries);
        return &map;
    }
    void OnDerivedButton() { ++derivedClicks; }
};

HWND Item(const CWnd& dialog, int id)
{
    return GetDlgItem(dialog.m_hWnd, id);
}

}  // namespace

TEST(MessageMapTest, WindowMessagesReachTheirTypedHandlers)
{
    RoutingDialog dlg;
    g_freeCommandCalls = 0;
    LRESULT privateResult = 0, dragIcon = 0;
    const INT_PTR result = RunModal(dlg, {
        {"paint", [&] { return dlg.paints > 0; }},
        {"timer", Do([&] { dlg.SetTimer(kTimerId, 10); })},
        {"timer fires", [&] { return !dlg.timers.empty(); }},
        {"private", Do([&] {
             dlg.KillTimer(kTimerId);
             // WM_LBUTTONDBLCLK serves only as a recognisable lParam, checked afterwards in
             // privateL.
             privateResult = dlg.SendMessage(kPrivateMessage, 1, WM_LBUTTONDBLCLK);
             dragIcon = dlg.SendMessage(WM_QUERYDRAGICON);
             // The id and lParam are checked later to arrive unchanged in OnSysCommand.
             dlg.SendMessage(WM_SYSCOMMAND, 0x0010, 77);
             // A captured pointer left of and above the window has negative coordinates.
             dlg.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-5, -7));
         })},
        // From a known other point, so that the move to the target is a move.
        {"pointer moved near", Do([&] { test_support::MoveMouseToClient(dlg.m_hWnd, 140, 130); })},
        {"pointer near", [&] { return test_support::CursorAt(dlg.m_hWnd, 140, 130); }},
        {"pointer moved in", Do([&] { test_support::MoveMouseToClient(dlg.m_hWnd, 150, 140); })},
        {"move seen", [&] { return dlg.mousePoint == CPoint(150, 140); }},
        {"click", Do([&] { test_support::LeftButton(true); test_support::LeftButton(false); })},
        {"click seen", [&] { return dlg.clickPoint == CPoint(150, 140); }},
        {"menu command", Do([&] { dlg.PostMessage(WM_COMMAND, kMenuCommand, 0); })},
        {"menu command handled", [&] { return g_freeCommandCalls == 1; }},
        {"close", Do([&] { dlg.PostMessage(WM_CLOSE); })},
        {"ended", [&] { return dlg.m_hWnd == nullptr; }},
    }, -7);
    EXPECT_EQ(result, IDCANCEL);  // the close box's default answer is Cancel
    // Only the first entry is checked, since the timer may fire more than once before KillTimer
    // runs.
    EXPECT_EQ(dlg.timers.front(), kTimerId);
    EXPECT_EQ(privateResult, 42);
    EXPECT_EQ(dlg.privateW, 1u);
    EXPECT_EQ(dlg.privateL, WM_LBUTTONDBLCLK);
    EXPECT_EQ(dragIcon, 0x1234);
    EXPECT_EQ(dlg.sysCommand, 0x0010u);
    EXPECT_EQ(dlg.sysCommandL, 77);
    EXPECT_EQ(dlg.closes, 1);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST(MessageMapTest, ControlsNotifyByIdAndCode)
{
    RoutingDialog dlg;
    const INT_PTR result = RunModal(dlg, {
        {"button", Do([&] { SendMessageA(Item(dlg, IDC_BUTTON), BM_CLICK, 0, 0); })},
        {"combo", Do([&] {
             SetFocus(Item(dlg, IDC_COMBO));
             // Down arrow on the focused combo changes its selection, which notifies the dialog
             // with CBN_SELCHANGE under IDC_COMBO.
             PressKey(VK_DOWN);
         })},
        {"combo changed", [&] { return dlg.comboChanges == 1; }},
        {"slider", Do([&] {
             SetFocus(Item(dlg, IDC_SLIDER));
             // Right arrow on a focused trackbar sends WM_HSCROLL with TB_LINEDOWN to its parent.
             PressKey(VK_RIGHT);
         })},
        {"slider scrolled", [&] { return dlg.scrollBar != nullptr; }},
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.buttonClicks, 1);
    ASSERT_FALSE(dlg.scrollCodes.empty());
    EXPECT_EQ(dlg.scrollCodes.front(), static_cast<UINT>(TB_LINEDOWN));
    // The slider's handle came with the scroll, though the dialog is gone by now.
    EXPECT_NE(dlg.scrollBar, nullptr);
}

TEST(MessageMapTest, DerivedEntriesComeBeforeTheBaseAndTheBaseStillServes)
{
    DerivedRoutingDialog dlg;
    LRESULT privateResult = 0;
    RunModal(dlg, {
        {"button", Do([&] {
             SendMessageA(Item(dlg, IDC_BUTTON), BM_CLICK, 0, 0);
             privateResult = dlg.SendMessage(kPrivateMessage);
         })},
    });
    // Only the derived handler ran: a match in the derived map stops the search, so the base's
    // OnButton never sees the click.
    EXPECT_EQ(dlg.derivedClicks, 1);
    EXPECT_EQ(dlg.buttonClicks, 0);
    // The private message has no entry in the derived map, yet it reaches the base handler and its
    // result of 42 comes back.
    EXPECT_EQ(privateResult, 42);
}

TEST(MessageMapTest, OkAndCancelEndTheDialogByButtonAndByKey)
{
    struct Case {
        const char* name;
        WORD key;  // 0: click the button instead
        int button;
        INT_PTR expected;
    };
    const Case cases[] = {
        {"OK button", 0, IDOK, IDOK},
        {"Cancel button", 0, IDCANCEL, IDCANCEL},
        {"Enter", VK_RETURN, 0, IDOK},
        {"Escape", VK_ESCAPE, 0, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoutingDialog dlg;
        const INT_PTR result = RunModal(dlg, {
            {"act", Do([&] {
                 if (c.key) {
                     // Focus goes to the edit, so Enter and Escape are handled by the dialog's
                     // keyboard processing and end it with IDOK or IDCANCEL.
                     SetFocus(Item(dlg, IDC_EDIT));
                     PressKey(c.key);
                 } else {
                     // Posted rather than sent, so the click that ends the dialog is handled by
                     // the message loop, not inside this step.
                     PostMessageA(Item(dlg, c.button), BM_CLICK, 0, 0);
                 }
             })},
            {"ended", [&] { return dlg.m_hWnd == nullptr; }},
        }, -7);
        EXPECT_EQ(result, c.expected);
    }
}

TEST(MessageMapTest, TheApplicationExitCommandClosesTheMainWindow)
{
    CWinApp app;
    RoutingDialog dlg;
    // As the main window, the dialog is closed by ID_APP_EXIT, which it does not map; the close
    // passes through OnClose, as closes shows.
    app.m_pMainWnd = &dlg;
    const INT_PTR result = RunModal(dlg, {
        {"exit", Do([&] { dlg.PostMessage(WM_COMMAND, ID_APP_EXIT, 0); })},
        {"ended", [&] { return dlg.m_hWnd == nullptr; }},
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dlg.closes, 1);
}

TEST(MessageMapTest, ACommandNobodyTakesChangesNothing)
{
    RoutingDialog dlg;
    const INT_PTR result = RunModal(dlg, {
        {"unknown commands", Do([&] {
             dlg.SendMessage(WM_COMMAND, 40001, 0);
             dlg.SendMessage(WM_COMMAND, ID_APP_EXIT, 0);  // no application object in this runner
         })},
    });
    // Neither command ended the dialog early or reached OnClose.
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.closes, 0);
}

namespace {

// An owner-drawn button that paints itself red when the dialog reflects the request to it.
class RedButton : public CButton {
public:
    int draws = 0;
    // The brush is deleted right after the fill, so each repeated draw leaves no GDI object
    // behind.
    void DrawItem(LPDRAWITEMSTRUCT item) override
    {
        ++draws;
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(item->hDC, &item->rcItem, red);
        DeleteObject(red);
    }
};

class OwnerDrawDialog : public RoutingDialog {
public:
    // Bound to IDC_OWNERDRAW in DoDataExchange, so the drawing request the dialog receives reaches
    // this object's DrawItem.
    RedButton owner;
    int preTranslated = 0;   // messages for the target static seen by the dialog
    int targetHandled = 0;   // WM_APP handled by the target's own map

    class Target : public CStatic {
    public:
        // Set by the test before the run; OnApp dereferences it, so it must not stay null.
        OwnerDrawDialog* dialog = nullptr;
        BOOL PreTranslateMessage(MSG* msg) override
        {
            // The posted WM_APP + 1 is swallowed here and never dispatched.
            return msg->message == WM_APP + 1;
        }

    protected:
        const CMessageMap* GetMessageMap() const override
        {
            using M = CMessageMapOf<Target>;
            // Both messages are mapped, so a count of one shows that WM_APP + 1 was stopped before
            // dispatch, not merely left unhandled.
            static const CMessageEntry entries[] = {M::Message<WM_APP, &Target::OnApp>(), M::Message<WM_APP + 1, &Target::OnApp>()};
            static const CMessageMap map(CStatic::GetMessageMap(), entries);
            return &map;
        }
        LRESULT OnApp(WPARAM, LPARAM)
        {
            ++dialog->targetHandled;
            return 0;
        }
    } target;

    BOOL PreTranslateMessage(MSG* msg) override
    {
        // Counts only the two WM_APP messages for the target and returns FALSE, so the loop goes
        // on to dispatch them.
        if (msg->hwnd == target.m_hWnd && (msg->message == WM_APP || msg->message == WM_APP + 1)) ++preTranslated;
        return FALSE;
    }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        // Binds the owner and target objects to the dialog's existing controls by id.
        DDX_Control(dx, IDC_OWNERDRAW, owner);
        DDX_Control(dx, IDC_TARGET, target);
    }
};

}  // namespace

TEST(MessageMapTest, OwnerDrawingIsReflectedToTheButtonAndTheLoopPreTranslatesForTheChain)
{
    OwnerDrawDialog dlg;
    // Must be set before the run, because OnApp increments through this pointer.
    dlg.target.dialog = &dlg;
    COLORREF shown = 0;
    RunModal(dlg, {
        {"drawn", [&] { return dlg.owner.draws > 0; }},
        {"shown red", [&] {
             // Reads the pixel at (5, 5) of the button's client area as it appears on screen.
             shown = test_support::CaptureClient(dlg.owner.m_hWnd).At(5, 5);
             return shown == RGB(255, 0, 0);
         }},
        {"post", Do([&] {
             // Posted in this order: WM_APP + 1 is swallowed first by the target, then WM_APP
             // passes the dialog's check and is dispatched.
             dlg.target.PostMessage(WM_APP + 1);
             dlg.target.PostMessage(WM_APP);
         })},
        {"dispatched", [&] { return dlg.targetHandled == 1; }},
    });
    EXPECT_EQ(shown, RGB(255, 0, 0));
    // The child saw both messages first and kept WM_APP + 1 from its dialog and from being
    // dispatched; the dialog saw WM_APP, which was then dispatched.
    EXPECT_EQ(dlg.preTranslated, 1);
    EXPECT_EQ(dlg.targetHandled, 1);
}
