// Collapse and expand, clicked as a person would: the board display hides, the four buttons move
// up and the window shrinks by 232 pixels, Show Hint stays disabled while collapsed, and
// expanding puts every control and the window height back. Memory and GDI objects stay flat
// over many rounds.
#include "MainWindowFixtures.h"

#include <psapi.h>

#include "autoplay/AutomationFlags.h"
#include "resources/ResourceIds.h"
#include "tests/support/GdiCounter.h"
#include "tests/support/HeapCounter.h"

using namespace mainwindow;

namespace {

// The order fixes Layout::buttons: each comparison below matches buttons index by index.
constexpr int kButtons[4] = {IDC_AUTOPLAY, IDC_SHOWHINT, IDC_PLAYHINT, IDC_COLLAPSE};

struct Layout {
    RECT window{};
    RECT buttons[4]{};
    RECT display{};
    RECT others[3]{};  // the hidden text, the hidden button and the display
    bool displayVisible = false;
    bool showHintEnabled = false;
    std::string collapseText;
    BOOL expanded = FALSE;
};

// The window's place is in screen coordinates; every control's place is in the dialog's client
// coordinates.
Layout Read(const ProbeDialog& dlg)
{
    Layout l;
    l.window = PlaceOf(dlg.m_hWnd);
    for (int i = 0; i < 4; ++i) l.buttons[i] = ClientPlaceOf(dlg.m_hWnd, dlg.Item(kButtons[i]));
    l.display = ClientPlaceOf(dlg.m_hWnd, dlg.Item(IDC_DISPLAY));
    l.others[0] = ClientPlaceOf(dlg.m_hWnd, dlg.Item(IDC_SPARE_TEXT));
    l.others[1] = ClientPlaceOf(dlg.m_hWnd, dlg.Item(IDC_TEST_BUTTON));
    // Copying the display's rectangle into others makes the restore loop check it with the two
    // hidden controls.
    l.others[2] = l.display;
    l.displayVisible = IsWindowVisible(dlg.Item(IDC_DISPLAY)) != FALSE;
    l.showHintEnabled = IsWindowEnabled(dlg.Item(IDC_SHOWHINT)) != FALSE;
    l.collapseText = TextOf(dlg.Item(IDC_COLLAPSE));
    l.expanded = dlg.Expanded();
    return l;
}

// A copy moved vertically by dy; with dy = -232 a button whose top is at 270 is expected at 38.
RECT Shifted(RECT r, int dy)
{
    OffsetRect(&r, 0, dy);
    return r;
}

// The button's place is read when the step runs, so the same step hits the button at its moved
// place when it reads Expand.
Step ClickCollapseButton(const ProbeDialog& dlg)
{
    return Do([&dlg] { ClickScreen(PlaceOf(dlg.Item(IDC_COLLAPSE))); });
}

}  // namespace

TEST_F(MainWindowTest, CollapseThenExpandPutsEverythingBack)
{
    ProbeDialog dlg;
    Layout before, collapsed, afterIdle, expanded;
    int offset = 0;
    Run(dlg, {{"read", Do([&] { before = Read(dlg); })},
              {"click Collapse", ClickCollapseButton(dlg)},
              {"collapsed", [&] { return !dlg.Expanded(); }},
              {"read collapsed", Do([&] {
                   collapsed = Read(dlg);
                   offset = dlg.CollapseOffset();
                   // AutoPlay stopping while collapsed must not bring Show Hint back.
                   dlg.UpdateAutoPlayButtons(FALSE);
                   afterIdle = Read(dlg);
               })},
              {"click Expand", ClickCollapseButton(dlg)},
              {"expanded", [&] { return dlg.Expanded() != FALSE; }},
              {"read expanded", Do([&] { expanded = Read(dlg); })}});

    EXPECT_TRUE(before.expanded);
    EXPECT_EQ(offset, 232);
    EXPECT_FALSE(collapsed.expanded);
    EXPECT_FALSE(collapsed.displayVisible);
    EXPECT_FALSE(collapsed.showHintEnabled);
    EXPECT_FALSE(afterIdle.showHintEnabled);
    EXPECT_EQ(collapsed.collapseText, "Expand");
    // Only the bottom edge moves: left, top and right stay and the bottom rises by 232.
    EXPECT_EQ(collapsed.window.bottom - collapsed.window.top, before.window.bottom - before.window.top - 232);
    EXPECT_TRUE(SameRect(before.window, {collapsed.window.left, collapsed.window.top, collapsed.window.right,
                                         collapsed.window.bottom + 232}));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(SameRect(collapsed.buttons[i], Shifted(before.buttons[i], -232)))
            << i << ": " << Describe(collapsed.buttons[i]);

    EXPECT_TRUE(expanded.expanded);
    EXPECT_TRUE(expanded.displayVisible);
    EXPECT_TRUE(expanded.showHintEnabled);
    EXPECT_EQ(expanded.collapseText, "Collapse");
    EXPECT_TRUE(SameRect(expanded.window, before.window)) << Describe(expanded.window);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(SameRect(expanded.buttons[i], before.buttons[i])) << i;
    // Includes the display, hidden while collapsed, and the two hidden controls, which must end
    // where they started.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(SameRect(expanded.others[i], before.others[i])) << i;
}

// Expanding while AutoPlay plays leaves Show Hint disabled.
TEST_F(MainWindowTest, ExpandDuringAutoPlayKeepsShowHintDisabled)
{
    ProbeDialog dlg;
    bool showHintEnabled = true;
    Run(dlg, {{"click Collapse", ClickCollapseButton(dlg)},
              {"collapsed", [&] { return !dlg.Expanded(); }},
              {"AutoPlay on", Do([] { g_autoPlay = 1; })},
              {"click Expand", ClickCollapseButton(dlg)},
              {"expanded", [&] { return dlg.Expanded() != FALSE; }},
              {"read", Do([&] {
                   showHintEnabled = IsWindowEnabled(dlg.Item(IDC_SHOWHINT)) != FALSE;
                   // Cleared here so the tests after this one start with AutoPlay off.
                   g_autoPlay = 0;
               })}});
    EXPECT_FALSE(showHintEnabled);
}

TEST_F(MainWindowTest, CollapsesExpandsAndRepaintsLeaveMemoryAndGdiObjectsFlat)
{
    ProbeDialog dlg;
    long gdiBefore = 0, gdiAfter = 0, gdiAfterRepaints = 0;
    size_t bytesBefore = 0, bytesAfter = 0;
    Layout before, after;
    // Both commands are sent, so each handler runs before the forced repaint; every round ends
    // expanded and painted.
    auto round = [&dlg] {
        dlg.SendMessage(WM_COMMAND, IDC_COLLAPSE, 0);
        RedrawWindow(dlg.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        dlg.SendMessage(WM_COMMAND, IDC_COLLAPSE, 0);
        RedrawWindow(dlg.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    };
    Run(dlg, {{"warm up", Do([&] {
                   // Twenty rounds before the counts let allocations made by the first rounds
                   // settle before measuring.
                   for (int i = 0; i < 20; ++i) round();
                   before = Read(dlg);
                   gdiBefore = test_support::LiveGdiObjects();
                   bytesBefore = test_support::HeapBytesInUse();
               })},
              {"a thousand rounds", Do([&] {
                   for (int i = 0; i < 1000; ++i) round();
                   gdiAfter = test_support::LiveGdiObjects();
                   bytesAfter = test_support::HeapBytesInUse();
                   after = Read(dlg);
               })},
              {"a thousand repaints", Do([&] {
                   for (int i = 0; i < 1000; ++i)
                       RedrawWindow(dlg.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                   gdiAfterRepaints = test_support::LiveGdiObjects();
               })}});
    EXPECT_GT(gdiBefore, 0);
    EXPECT_LE(gdiAfter - gdiBefore, 2) << gdiBefore << " -> " << gdiAfter;
    // The repaints alone are measured against the same count taken before the thousand rounds.
    EXPECT_LE(gdiAfterRepaints - gdiBefore, 2) << gdiBefore << " -> " << gdiAfterRepaints;
    // Allows 64 KiB over a thousand rounds: a leak of 66 bytes a round (66,000 bytes) exceeds the
    // 65,536 allowed.
    EXPECT_LE(bytesAfter, bytesBefore + 64 * 1024) << bytesBefore << " -> " << bytesAfter;
    EXPECT_TRUE(SameRect(after.window, before.window));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(SameRect(after.buttons[i], before.buttons[i])) << i;
}
