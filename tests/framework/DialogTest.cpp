// The modal dialog's life: shown while it runs and gone after, its owner disabled meanwhile,
// other windows' timers running inside it and inside a dialog nested in it, EndDialog from a
// nested message pump and from OnInitDialog, and a template that does not exist.
#include <windows.h>

#include <gtest/gtest.h>

#include "framework/Dialog.h"
#include "tests/support/DialogScript.h"
#include "FrameworkTestResources.h"

using namespace test_support;

namespace {

// Has no handlers of its own. The optional parent is passed straight to CDialog.
class NestedDialog : public CDialog {
public:
    explicit NestedDialog(CWnd* parent = nullptr) : CDialog(IDD_NESTED, parent) {}
};

// Opens a nested dialog from a command and counts its own timer's ticks meanwhile.
class OuterDialog : public CDialog {
public:
    OuterDialog() : CDialog(IDD_ROUTING) {}
    int ticks = 0;
    // Stays -1 until the button handler records the tick count, just before it opens the nested
    // dialog.
    int ticksBeforeNested = -1;
    INT_PTR nestedResult = 0;
    // Starts true and is rewritten on each poll of the script step, so it holds the owner's state
    // at the last check made during the nested run.
    bool ownerEnabledDuringNested = true;
    bool endFromPump = false;

protected:
    // The static map is built once and chained to CDialog's map, so messages not listed here still
    // get the base dialog's handling.
    const CMessageMap* GetMessageMap() const override
    {
        using M = CMessageMapOf<OuterDialog>;
        static const CMessageEntry entries[] = {
            M::Message<WM_TIMER, &OuterDialog::OnTimer>(),
            M::Command<IDC_BUTTON, &OuterDialog::OnButton>(),
        };
        static const CMessageMap map(CDialog::GetMessageMap(), entries);
        return &map;
    }
    void OnTimer(UINT_PTR) { ++ticks; }
    void OnButton()
    {
        // The handler first serves messages until the timer has ticked twice, then ends the dialog
        // with 55. It then keeps serving messages with a condition that never holds, bounded by
        // the 50 argument, so the run must end from inside a handler that is still pumping.
        if (endFromPump) {
            // A handler that waits while serving messages, as a move does, and the dialog is
            // ended from inside that wait.
            test_support::PumpUntil([&] { return ticks >= 2; });
            EndDialog(55);
            test_support::PumpUntil([] { return false; }, 50);
            return;
        }
        // Recording the count first lets the script demand three further ticks. Those can only
        // arrive while the nested dialog's loop is running.
        ticksBeforeNested = ticks;
        NestedDialog nested;
        // Once both steps pass, the closing action ends the nested dialog with IDCANCEL, which
        // becomes nestedResult.
        test_support::Script script(
            {{"nested shown", [&] { return nested.m_hWnd && ::IsWindowVisible(nested.m_hWnd); }},
             {"outer timer runs inside", [&] {
                  ownerEnabledDuringNested = ::IsWindowEnabled(m_hWnd) != FALSE;
                  return ticks >= ticksBeforeNested + 3;
              }}},
            [&] { nested.EndDialog(IDCANCEL); });
        // The script is started before DoModal because DoModal does not return until the nested
        // dialog ends.
        script.Start();
        nestedResult = nested.DoModal();
    }
};

class EndsAtOnce : public CDialog {
public:
    EndsAtOnce() : CDialog(IDD_NESTED) {}
    bool everShown = false;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Ending the dialog inside OnInitDialog must make DoModal return 33 without the window
        // ever receiving a show message.
        EndDialog(33);
        return TRUE;
    }
    const CMessageMap* GetMessageMap() const override
    {
        using M = CMessageMapOf<EndsAtOnce>;
        static const CMessageEntry entries[] = {M::Message<WM_SHOWWINDOW, &EndsAtOnce::OnShow>()};
        static const CMessageMap map(CDialog::GetMessageMap(), entries);
        return &map;
    }
    LRESULT OnShow(WPARAM show, LPARAM)
    {
        // Once a show message with a non-zero flag arrives, the flag stays true. Default then
        // passes the message on unchanged.
        everShown = everShown || show;
        return Default();
    }
};

}  // namespace

TEST(DialogTest, ADialogShowsWhileItRunsAndIsGoneAfter)
{
    NestedDialog dlg;
    HWND window = nullptr;
    const INT_PTR result = RunModal(dlg, {{"remember", Do([&] { window = dlg.m_hWnd; })}}, 1234);
    EXPECT_EQ(result, 1234);
    EXPECT_NE(window, nullptr);
    // The handle captured while the dialog ran must be destroyed once DoModal returns.
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST(DialogTest, TimersOfTheOuterDialogRunInsideANestedOneWhoseOwnerIsDisabled)
{
    OuterDialog outer;
    bool enabledAfter = false;
    RunModal(outer, {
        {"start timer and open", Do([&] {
             // The 20 ms timer belongs to the outer dialog. Its ticks must keep counting while the
             // nested dialog's loop is running.
             outer.SetTimer(1, 20);
             PostMessageA(GetDlgItem(outer.m_hWnd, IDC_BUTTON), BM_CLICK, 0, 0);
         })},
        {"nested closed", [&] { return outer.nestedResult != 0; }},
        {"owner back", Do([&] { enabledAfter = IsWindowEnabled(outer.m_hWnd) != FALSE; })},
    });
    EXPECT_EQ(outer.nestedResult, IDCANCEL);
    // At least three ticks arrived after the nested dialog opened, so the nested loop dispatched
    // the outer dialog's timer messages.
    EXPECT_GE(outer.ticks, outer.ticksBeforeNested + 3);
    EXPECT_FALSE(outer.ownerEnabledDuringNested);
    EXPECT_TRUE(enabledAfter);
}

TEST(DialogTest, EndDialogFromANestedPumpEndsTheRun)
{
    OuterDialog outer;
    outer.endFromPump = true;
    const INT_PTR result = RunModal(outer, {
        {"click", Do([&] {
             outer.SetTimer(1, 20);
             PostMessageA(GetDlgItem(outer.m_hWnd, IDC_BUTTON), BM_CLICK, 0, 0);
         })},
        {"ended", [&] { return outer.m_hWnd == nullptr; }},
    }, -7);
    EXPECT_EQ(result, 55);
}

TEST(DialogTest, EndDialogInOnInitDialogEndsBeforeTheDialogShows)
{
    EndsAtOnce dlg;
    EXPECT_EQ(dlg.DoModal(), 33);
    EXPECT_FALSE(dlg.everShown);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST(DialogTest, AMissingTemplateGivesMinusOne)
{
    // A template that does not exist makes DoModal return -1 and never creates a window.
    CDialog dlg(IDD_MISSING);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}
