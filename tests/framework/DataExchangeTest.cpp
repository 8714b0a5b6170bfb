// Dialog data exchange both ways on a real dialog: check boxes and texts into the controls at
// initialisation and back into the members on OK, control binding by subclassing (once), a
// failed exchange that keeps the dialog open and focuses its control, and the dialog's
// initialisation data that fills a combo box before the exchange.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Controls.h"
#include "framework/Dialog.h"
#include "tests/support/DialogScript.h"
#include "FrameworkTestResources.h"

using namespace test_support;

namespace {

// Counts PreSubclassWindow calls. The first test expects exactly one after the opening exchange
// plus a second UpdateData(FALSE), so binding a control that already has its object must not
// subclass it again.
class CountingStatic : public CStatic {
public:
    int preSubclassCalls = 0;

protected:
    void PreSubclassWindow() override { ++preSubclassCalls; }
};

class ExchangeDialog : public CDialog {
public:
    // IDD_ROUTING is the template unless another is given. It must hold every control that
    // DoDataExchange names.
    explicit ExchangeDialog(UINT templateId = IDD_ROUTING) : CDialog(templateId) {}

    // These starting values are what the opening exchange must show: box A ticked, box B clear,
    // and "hello" in the edit.
    BOOL m_a = TRUE;
    BOOL m_b = FALSE;
    CString m_text = "hello";
    CountingStatic m_target;
    CComboBox m_combo;
    // -1 means the count has not been taken yet. Only the first exchange records it, and the combo
    // test expects 3, which proves the initialisation data ran before DoDataExchange.
    int comboItemsAtExchange = -1;
    // When true, a save exchange binds the edit to two objects, which makes that exchange fail
    // partway through.
    bool bindEditTwice = false;
    CStatic m_editFirst;
    CStatic m_editSecond;

protected:
    // The order of calls matters. m_combo gets its handle from DDX_Control before the count is
    // read, and DDX_Text comes after the double binding. Because of that, a failed binding stops
    // the exchange before the text is read back, and m_text keeps its old value.
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, IDC_TARGET, m_target);
        DDX_Control(dx, IDC_COMBO, m_combo);
        if (comboItemsAtExchange < 0) comboItemsAtExchange = static_cast<int>(m_combo.SendMessage(CB_GETCOUNT));
        DDX_Check(dx, IDC_CHECK_A, m_a);
        DDX_Check(dx, IDC_CHECK_B, m_b);
        // This is limited to saving, so the load at initialisation still succeeds and the dialog
        // opens normally.
        if (bindEditTwice && dx->m_bSaveAndValidate) {
            DDX_Control(dx, IDC_EDIT, m_editFirst);
            DDX_Control(dx, IDC_EDIT, m_editSecond);  // the edit has an object already: this fails
        }
        DDX_Text(dx, IDC_EDIT, m_text);
    }
};

// Reads one item's text into a fixed 64-byte buffer and returns it as a std::string.
std::string ComboItem(HWND combo, int index)
{
    char text[64] = {};
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

// Wraps the raw handle in a CWindow only to read its text into a CString.
CString WindowText(HWND window)
{
    CString text;
    CWindow(window).GetWindowText(text);
    return text;
}

}  // namespace

TEST(DataExchangeTest, MembersReachTheControlsAndOkBringsThemBack)
{
    ExchangeDialog dlg;
    UINT checkA = 0, checkB = 0;
    CString shownText;
    CWnd* bound = nullptr;
    const INT_PTR result = RunModal(dlg, {
        {"loaded", Do([&] {
             checkA = static_cast<UINT>(SendDlgItemMessageA(dlg.m_hWnd, IDC_CHECK_A, BM_GETCHECK, 0, 0));
             checkB = static_cast<UINT>(SendDlgItemMessageA(dlg.m_hWnd, IDC_CHECK_B, BM_GETCHECK, 0, 0));
             shownText = WindowText(GetDlgItem(dlg.m_hWnd, IDC_EDIT));
             // FromHandlePermanent returns the object permanently attached to the handle. The test
             // expects &dlg.m_target, which shows DDX_Control attached the member itself.
             bound = CWnd::FromHandlePermanent(GetDlgItem(dlg.m_hWnd, IDC_TARGET));
             // A second exchange binds nothing twice.
             dlg.UpdateData(FALSE);
         })},
        {"a person changes the controls", Do([&] {
             SendDlgItemMessageA(dlg.m_hWnd, IDC_CHECK_A, BM_SETCHECK, BST_UNCHECKED, 0);
             SendDlgItemMessageA(dlg.m_hWnd, IDC_CHECK_B, BM_SETCHECK, BST_CHECKED, 0);
             SetDlgItemTextA(dlg.m_hWnd, IDC_EDIT, "a new text");
         })},
        {"ok", Do([&] { PostMessageA(GetDlgItem(dlg.m_hWnd, IDOK), BM_CLICK, 0, 0); })},
        {"ended", [&] { return dlg.m_hWnd == nullptr; }},
    }, -7);
    EXPECT_EQ(checkA, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(checkB, static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(shownText, "hello");
    EXPECT_EQ(bound, &dlg.m_target);
    EXPECT_EQ(dlg.m_target.preSubclassCalls, 1);
    // IDOK rather than the -7 passed to RunModal shows that the OK click ended the dialog, and
    // that the save exchange on OK copied the controls back into the members.
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_a, FALSE);
    EXPECT_EQ(dlg.m_b, TRUE);
    EXPECT_EQ(dlg.m_text, "a new text");
    // The controls died with the dialog, and their objects know it.
    EXPECT_EQ(dlg.m_target.m_hWnd, nullptr);
    // The control objects must drop their handles once the dialog destroys its child windows.
    EXPECT_EQ(dlg.m_combo.m_hWnd, nullptr);
}

TEST(DataExchangeTest, CheckBoxValuesLoadAsTheirStates)
{
    struct Case {
        BOOL value;
        UINT state;
    };
    // Any true value other than 2 (the third state, which a two-state box does not keep) ticks
    // the box.
    const Case cases[] = {{0, BST_UNCHECKED}, {1, BST_CHECKED}, {-1, BST_CHECKED}, {7, BST_CHECKED}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ExchangeDialog dlg;
        dlg.m_a = c.value;
        // 99 is not a button state, so a read step that never ran would fail the comparison.
        UINT state = 99;
        RunModal(dlg, {{"read", Do([&] {
                            state = static_cast<UINT>(SendDlgItemMessageA(dlg.m_hWnd, IDC_CHECK_A, BM_GETCHECK, 0, 0));
                        })}});
        EXPECT_EQ(state, c.state);
    }
}

TEST(DataExchangeTest, AFailedSaveKeepsTheDialogOpenAndFocusesItsControl)
{
    ExchangeDialog dlg;
    // The double binding happens only when saving. The dialog therefore opens normally, and only
    // UpdateData(TRUE) and OK fail.
    dlg.bindEditTwice = true;
    dlg.m_text = "unchanged";
    BOOL saved = TRUE;
    HWND focus = nullptr, edit = nullptr;
    bool openAfterOk = false;
    RunModal(dlg, {
        {"save", Do([&] {
             edit = GetDlgItem(dlg.m_hWnd, IDC_EDIT);
             SetDlgItemTextA(dlg.m_hWnd, IDC_EDIT, "typed");
             // Focus is moved to the button first, so finding it on the edit afterwards proves the
             // failed exchange moved it there.
             SetFocus(GetDlgItem(dlg.m_hWnd, IDC_BUTTON));
             saved = dlg.UpdateData(TRUE);
             focus = GetFocus();
             // OK runs the same save exchange, which fails again on the double binding. The next
             // step therefore still finds the dialog open, and IDCANCEL has to end it.
             PostMessageA(GetDlgItem(dlg.m_hWnd, IDOK), BM_CLICK, 0, 0);
         })},
        {"ok handled", Do([&] { openAfterOk = dlg.m_hWnd != nullptr; })},
    }, IDCANCEL);
    EXPECT_FALSE(saved);
    EXPECT_EQ(focus, edit);
    // The exchange stopped at the failure: the text after it was not read.
    EXPECT_EQ(dlg.m_text, "unchanged");
    EXPECT_TRUE(openAfterOk);
}

TEST(DataExchangeTest, TheInitialisationDataFillsTheComboBeforeTheExchange)
{
    ExchangeDialog dlg;
    std::vector<std::string> items;
    RunModal(dlg, {{"read", Do([&] {
                        HWND combo = GetDlgItem(dlg.m_hWnd, IDC_COMBO);
                        const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
                        for (int i = 0; i < count; ++i) items.push_back(ComboItem(combo, i));
                    })}});
    // The initialisation data must fill the combo before the first exchange, which then counts all
    // three items.
    EXPECT_EQ(dlg.comboItemsAtExchange, 3);
    // The record of another message between the items is skipped.
    EXPECT_EQ(items, (std::vector<std::string>{"one", "two", "three"}));
}

namespace {

// Runs ExecuteDlgInit itself and keeps its result. OnInitDialog returns TRUE whatever that result
// is, so a malformed resource does not stop the dialog from opening.
class BadInitDialog : public CDialog {
public:
    BadInitDialog() : CDialog(IDD_BAD_INIT) {}
    bool initResult = true;

protected:
    BOOL OnInitDialog() override
    {
        initResult = ExecuteDlgInit();
        return TRUE;
    }
};

}  // namespace

TEST(DataExchangeTest, MalformedInitialisationDataStopsAtTheFaultAndTheDialogRuns)
{
    BadInitDialog dlg;
    std::vector<std::string> items;
    const INT_PTR result = RunModal(dlg, {{"read", Do([&] {
                                               HWND combo = GetDlgItem(dlg.m_hWnd, IDC_COMBO);
                                               const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
                                               for (int i = 0; i < count; ++i) items.push_back(ComboItem(combo, i));
                                           })}});
    EXPECT_FALSE(dlg.initResult);
    // Only the item placed before the malformed record reaches the combo, yet the dialog still
    // runs to the end and closes with IDOK.
    EXPECT_EQ(items, (std::vector<std::string>{"first"}));
    EXPECT_EQ(result, IDOK);
}
