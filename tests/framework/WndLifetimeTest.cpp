// Windows and their objects dying in either order, also inside their own handlers, and
// exceptions that a handler throws: none reaches a dangling object or leaves the procedure.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/Controls.h"
#include "framework/Dialog.h"
#include "tests/support/DialogScript.h"
#include "FrameworkTestResources.h"

using namespace test_support;

namespace {

// A static control whose handlers destroy its window, delete its object or throw.
class FragileStatic : public CStatic {
public:
    // DeleteObject makes OnApp delete the object and any other value makes it destroy the window;
    // Throw and DefaultThenThrow choose whether OnSetText runs Default before it throws.
    enum class Action { DestroyWindow, DeleteObject, Throw, DefaultThenThrow };
    Action action = Action::DestroyWindow;
    // Points at a flag the test owns, which stays readable after this object is deleted.
    bool* deleted = nullptr;     // set by the destructor
    bool handlerFinished = false;
    // Starts at -1, so the expected 0 can only come from Default running after the window is gone.
    LRESULT defaultAfterDestroy = -1;
    int textHandled = 0;

    ~FragileStatic() override
    {
        if (deleted) *deleted = true;
    }

protected:
    const CMessageMap* GetMessageMap() const override
    {
        using M = CMessageMapOf<FragileStatic>;
        static const CMessageEntry entries[] = {
            M::Message<WM_APP, &FragileStatic::OnApp>(),
            M::Message<WM_SETTEXT, &FragileStatic::OnSetText>(),
        };
        static const CMessageMap map(CStatic::GetMessageMap(), entries);
        return &map;
    }

    LRESULT OnApp(WPARAM, LPARAM)
    {
        if (action == Action::DeleteObject) {
            // No member is touched after delete this; the result 5 must still reach the caller of
            // SendMessageA.
            delete this;
            return 5;
        }
        DestroyWindow();
        // The object outlives its window: its members are still its own, and the default
        // processing of a message of a window that is gone is nothing.
        defaultAfterDestroy = Default();
        handlerFinished = true;
        return 7;
    }

    LRESULT OnSetText(WPARAM, LPARAM)
    {
        ++textHandled;
        if (action == Action::DefaultThenThrow) {
            // Default processing sets the text before the throw; the test expects the text set and
            // TRUE returned in both cases.
            Default();
            throw std::runtime_error("after the default");
        }
        // Without a Default call here, the text the test expects has to come from the default
        // processing the message gets after the throw.
        throw std::runtime_error("in the handler");
    }
};

class HostDialog : public CDialog {
public:
    HostDialog() : CDialog(IDD_ROUTING) {}
    int commands = 0;
    bool throwInCommand = false;
    bool throwInInit = false;
    bool destroyInCommand = false;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Thrown after the base initialisation; the test expects the dialog still to run and its
        // button to answer.
        if (throwInInit) throw std::logic_error("in OnInitDialog");
        return TRUE;
    }
    const CMessageMap* GetMessageMap() const override
    {
        using M = CMessageMapOf<HostDialog>;
        static const CMessageEntry entries[] = {M::Command<IDC_BUTTON, &HostDialog::OnButton>()};
        static const CMessageMap map(CDialog::GetMessageMap(), entries);
        return &map;
    }
    void OnButton()
    {
        ++commands;
        if (destroyInCommand) {
            // The dialog destroys itself from inside its own command; the test expects the modal
            // run to end with -1.
            DestroyWindow();
            return;
        }
        if (throwInCommand) throw std::runtime_error("in a command");
    }
};

HWND Target(const CDialog& dlg)
{
    return GetDlgItem(dlg.m_hWnd, IDC_TARGET);
}

}  // namespace

TEST(WndLifetimeTest, AWindowDestroyedInsideItsOwnHandlerLeavesTheObjectUnbound)
{
    HostDialog dlg;
    FragileStatic target;
    LRESULT result = 0;
    HWND window = nullptr;
    RunModal(dlg, {{"destroy", Do([&] {
                        window = Target(dlg);
                        // Subclassing the dialog's existing static binds the object to it, so the
                        // WM_APP sent next reaches OnApp.
                        ASSERT_TRUE(target.SubclassWindow(window));
                        result = target.SendMessage(WM_APP);
                    })}});
    EXPECT_EQ(result, 7);
    EXPECT_TRUE(target.handlerFinished);
    EXPECT_EQ(target.defaultAfterDestroy, 0);
    // The handler's DestroyWindow left the object unbound and no longer found from the dead
    // handle, though the object itself still lives.
    EXPECT_EQ(target.m_hWnd, nullptr);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
}

TEST(WndLifetimeTest, AnObjectDestroyedWhileItsWindowLivesTakesTheWindowAlong)
{
    HostDialog dlg;
    HWND window = nullptr;
    bool windowAfter = true, deleted = false;
    RunModal(dlg, {{"delete", Do([&] {
                        window = Target(dlg);
                        auto* target = new FragileStatic;
                        target->deleted = &deleted;
                        ASSERT_TRUE(target->SubclassWindow(window));
                        // The object is deleted while its window exists, and the window must be
                        // destroyed along with it.
                        delete target;
                        windowAfter = IsWindow(window) != FALSE;
                    })}});
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(windowAfter);
}

TEST(WndLifetimeTest, AnObjectDeletedInsideItsOwnHandlerIsNotTouchedAgain)
{
    HostDialog dlg;
    bool deleted = false, windowAfter = true;
    LRESULT result = 0;
    RunModal(dlg, {{"delete this", Do([&] {
                        HWND window = Target(dlg);
                        auto* target = new FragileStatic;
                        target->action = FragileStatic::Action::DeleteObject;
                        target->deleted = &deleted;
                        ASSERT_TRUE(target->SubclassWindow(window));
                        // Sent to the raw handle, since the object no longer exists once its
                        // handler returns.
                        result = SendMessageA(window, WM_APP, 0, 0);
                        windowAfter = IsWindow(window) != FALSE;
                    })}});
    EXPECT_TRUE(deleted);
    EXPECT_EQ(result, 5);
    EXPECT_FALSE(windowAfter);
}

TEST(WndLifetimeTest, AnExceptionInAHandlerStopsAtTheProcedureAndTheMessageGetsItsDefault)
{
    for (auto action : {FragileStatic::Action::Throw, FragileStatic::Action::DefaultThenThrow}) {
        SCOPED_TRACE(static_cast<int>(action));
        HostDialog dlg;
        FragileStatic target;
        target.action = action;
        LRESULT result = 0;
        CString text;
        RunModal(dlg, {{"throw", Do([&] {
                            ASSERT_TRUE(target.SubclassWindow(Target(dlg)));
                            // The string goes as WM_SETTEXT's lParam; TRUE is expected back even
                            // though the handler throws.
                            result = target.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("set anyway"));
                            target.GetWindowText(text);
                        })}});
        EXPECT_EQ(target.textHandled, 1);
        EXPECT_EQ(result, TRUE);
        EXPECT_EQ(text, "set anyway");
    }
}

TEST(WndLifetimeTest, ADialogSurvivesExceptionsInItsInitialisationAndItsCommands)
{
    HostDialog dlg;
    dlg.throwInInit = true;
    dlg.throwInCommand = true;
    const INT_PTR result = RunModal(dlg, {
        {"click twice", Do([&] {
             // Each click throws in OnButton; both are counted, so the first throw left the dialog
             // able to handle the second.
             SendDlgItemMessageA(dlg.m_hWnd, IDC_BUTTON, BM_CLICK, 0, 0);
             SendDlgItemMessageA(dlg.m_hWnd, IDC_BUTTON, BM_CLICK, 0, 0);
         })},
    });
    EXPECT_EQ(dlg.commands, 2);
    EXPECT_EQ(result, IDOK);
}

TEST(WndLifetimeTest, ADialogDestroyedInsideItsOwnCommandEndsItsModalRun)
{
    HostDialog dlg;
    dlg.destroyInCommand = true;
    const INT_PTR result = RunModal(dlg, {
        {"click", Do([&] { PostMessageA(GetDlgItem(dlg.m_hWnd, IDC_BUTTON), BM_CLICK, 0, 0); })},
        {"ended", [&] { return dlg.m_hWnd == nullptr; }},
    }, IDOK);
    EXPECT_EQ(dlg.commands, 1);
    // The run returns -1, not the IDOK given to RunModal, when the dialog is destroyed inside its
    // own command.
    EXPECT_EQ(result, -1);
}
