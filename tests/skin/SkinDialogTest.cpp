// The skinned dialog base on a real dialog of the main window's size: the skin and the five text
// slots as the screen shows them, expanded and collapsed; the slot rectangles, SetText and the
// font; the buttons' first looks and the two update operations, and whose mouse capture the
// AutoPlay switch ends; GDI objects over many repaints.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "SkinFixtures.h"
#include "tests/support/GdiCounter.h"

using namespace skin_fixtures;

namespace {

// Sixty of the widest letter reach past the right edge of every slot, so ExpectSlotsInked can
// require ink up to that edge.
const std::string kLongText(60, 'W');  // wider than every slot: the slot clips it

// Compares all four edges, for places where a rectangle must match exactly rather than merely
// overlap.
bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Formats a rectangle as "(left, top, right, bottom)" for failure messages and scoped traces.
std::string Describe(const RECT& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

// Builds the expected picture for the dialog's current layout: the five slot rectangles as the
// dialog now reports them, every slot expected to hold text, and the visible children's rectangles
// so that Check skips the buttons' pixels.
SkinCheck CheckFor(const SkinTestDialog& dlg, int skinTop)
{
    SkinCheck check;
    check.skinTop = skinTop;
    for (int s = 0; s < 5; ++s) {
        check.slots[s] = dlg.TextRect(s);
        // Slots 0 and 1 are expected in black ink, slots 2 to 4 in white.
        check.ink[s] = s < 2 ? RGB(0, 0, 0) : RGB(255, 255, 255);
        check.expectText[s] = true;
    }
    // Child rectangles are taken at call time, so after Collapse moves the buttons the check must
    // be built again, as the collapse step does.
    check.children = ChildRects(dlg.m_hWnd);
    return check;
}

// Each slot with text shows ink of its colour only inside its rectangle, from its left edge,
// near its top, and clipped at its right edge.
void ExpectSlotsInked(const SkinCheck& check, const SkinCheck::Result& result, int firstSlot, int lastSlot)
{
    for (int s = firstSlot; s <= lastSlot; ++s) {
        SCOPED_TRACE("slot " + std::to_string(s) + " at " + Describe(check.slots[s]));
        const RECT& box = result.inkBox[s];
        // A hard stop, because a slot with no ink leaves its box at INT_MAX and INT_MIN and the
        // edge checks below would mean nothing.
        ASSERT_GT(result.inkCount[s], 20);
        EXPECT_GE(box.left, check.slots[s].left);
        // The first letter may start up to 3 pixels inside the slot's left edge; for slot 0 at
        // full size, (9, 307, 152, 324), the ink must start at x 9 to 12.
        EXPECT_LE(box.left, check.slots[s].left + 3);
        EXPECT_GE(box.top, check.slots[s].top);
        // The glyphs' top may sit up to 5 rows below the slot's top, leaving room for the font's
        // internal leading.
        EXPECT_LE(box.top, check.slots[s].top + 5);
        EXPECT_LE(box.bottom, check.slots[s].bottom);
        EXPECT_LE(box.right, check.slots[s].right);
        // The long text must reach within 4 pixels of the right edge without crossing it; for slot
        // 0 the ink's right edge must lie from 148 to 152.
        EXPECT_GE(box.right, check.slots[s].right - 4);
    }
}

void FillSlots(SkinTestDialog& dlg)
{
    // Fills slots 0 to 4 with the long text and asks each to be redrawn.
    for (UINT s = 0; s < 5; ++s) dlg.SetText(s, kLongText.c_str(), TRUE);
}

}  // namespace

TEST(SkinDialogTest, SkinAndTextSlotsExpandedAndCollapsed)
{
    // The pointer rests outside the dialog while the screen is captured.
    MovePointerAway();
    SkinTestDialog dlg;
    // Without a skin, every pixel compared with SkinPixel would fail, so the rest of the test
    // would report only noise.
    ASSERT_TRUE(dlg.HasSkin());
    RECT client{};
    SkinCheck expanded, collapsed;
    SkinCheck::Result expandedResult, collapsedResult;
    int looks[4] = {};
    int collapsedLook = -1;
    RunModal(dlg, {
        {"fill", Do([&] {
             // The client size can only be read once the dialog exists inside the modal run; it is
             // checked after the run ends.
             dlg.GetClientRect(&client);
             FillSlots(dlg);
             // The check is built after the texts are set, with the slot rectangles of the
             // expanded layout and skin row 0 at the client's top.
             expanded = CheckFor(dlg, 0);
         })},
        {"expanded shown", [&] {
             expandedResult = expanded.Check(CaptureClient(dlg.m_hWnd));
             // True only once the whole skin matches and the last slot shows ink, so the capture
             // is not taken before the first full paint.
             return expandedResult.wrongSkin == 0 && expandedResult.inkCount[4] > 20;
         }},
        {"first looks", [&] {
             looks[0] = ShownLook(dlg.Button(IDC_AUTOPLAY));
             looks[1] = ShownLook(dlg.Button(IDC_PLAYHINT));
             looks[2] = ShownLook(dlg.Button(IDC_SHOWHINT));
             looks[3] = ShownLook(dlg.Button(IDC_COLLAPSE));
             // ShownLook gives 0 until a button shows some look exactly, so this is true once all
             // four show one; which look each shows is checked after the run.
             return looks[0] && looks[1] && looks[2] && looks[3];
         }},
        {"collapse", Do([&] {
             // Collapse also calls UpdateCollapseButton(false), which the collapsed step expects
             // to show the expand look.
             dlg.Collapse(true);
             // With skinTop at the offset, client row 0 is compared with skin row 232, that is
             // SkinPixel(x, 232) = RGB(x, 232, 100).
             collapsed = CheckFor(dlg, kCollapseOffset);
         })},
        {"collapsed shown", [&] {
             collapsedResult = collapsed.Check(CaptureClient(dlg.m_hWnd));
             collapsedLook = ShownLook(dlg.Button(IDC_COLLAPSE));
             return collapsedResult.wrongSkin == 0 && collapsedResult.inkCount[0] > 20 &&
                    collapsedLook == IDB_EXPAND_NORMAL;
         }},
    });
    // The client area must be exactly the skin's 227 by 328 pixels.
    EXPECT_EQ(client.right, kSkinWidth);
    EXPECT_EQ(client.bottom, kSkinHeight);

    EXPECT_EQ(expandedResult.wrongSkin, 0) << expandedResult.firstWrong;
    ExpectSlotsInked(expanded, expandedResult, 0, 4);
    EXPECT_EQ(looks[0], IDB_AUTOPLAY_NORMAL);
    EXPECT_EQ(looks[1], IDB_PLAYHINT_NORMAL);
    EXPECT_EQ(looks[2], IDB_SHOWHINT_NORMAL);  // the default button's highlight is gone
    EXPECT_EQ(looks[3], IDB_COLLAPSE_NORMAL);

    // Collapsed, the skin starts at the offset's row; the bottom strip's slots stay on the same
    // skin rows and the counters lie above the client area.
    EXPECT_EQ(collapsedResult.wrongSkin, 0) << collapsedResult.firstWrong;
    EXPECT_EQ(collapsedLook, IDB_EXPAND_NORMAL);
    // Only slots 0 and 1 remain in the collapsed client area.
    ExpectSlotsInked(collapsed, collapsedResult, 0, 1);
    // Slot 0 moves up by exactly the offset: from top 307 when expanded to 307 − 232 = 75 when
    // collapsed.
    EXPECT_EQ(collapsed.slots[0].top + kCollapseOffset, expanded.slots[0].top);
    EXPECT_EQ(collapsed.slots[1].bottom + kCollapseOffset, expanded.slots[1].bottom);
    // A negative bottom puts the whole slot above row 0, so Check never visits its pixels.
    for (int s = 2; s < 5; ++s) EXPECT_LT(collapsed.slots[s].bottom, 0);
}

TEST(SkinDialogTest, SlotRectanglesFollowTheClientSizeAndKeepTheirPlaceWhenMinimised)
{
    // Checks the slot rectangles at full size, then again after a zero-size WM_SIZE.
    MovePointerAway();
    SkinTestDialog dlg;
    RECT atFullSize[5], afterZeroHeight[5];
    RunModal(dlg, {{"read", Do([&] {
                        for (int s = 0; s < 5; ++s) atFullSize[s] = dlg.TextRect(s);
                        // A minimise reports a 0 by 0 client; the slots must keep their full-size
                        // places rather than be laid out again for that size.
                        dlg.SendMessage(WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0));
                        for (int s = 0; s < 5; ++s) afterZeroHeight[s] = dlg.TextRect(s);
                    })}});
    // The rectangles of slots 0 to 4 for the 227 by 328 client area.
    const RECT expected[5] = {{9, 307, 152, 324}, {168, 307, 227, 322}, {9, 190, 111, 203}, {112, 190, 222, 203},
                              {9, 207, 222, 222}};
    for (int s = 0; s < 5; ++s) {
        EXPECT_TRUE(SameRect(atFullSize[s], expected[s])) << s << ": " << Describe(atFullSize[s]);
        // Identical after the zero size, so a minimised window restores without moving its texts.
        EXPECT_TRUE(SameRect(afterZeroHeight[s], expected[s])) << s;
    }
}

TEST(SkinDialogTest, SetTextStoresInvalidatesOnRequestAndRefusesSlotFive)
{
    MovePointerAway();
    SkinTestDialog dlg;
    BOOL slotFive = TRUE, slotFour = FALSE;
    RECT updateAfterQuiet{}, updateAfterRedraw{};
    SkinCheck::Result quiet, painted;
    SkinCheck check;
    RunModal(dlg, {
        {"settled", [&] { return GetUpdateRect(dlg.m_hWnd, nullptr, FALSE) == FALSE; }},
        {"quiet", Do([&] {
             // Slot indices run from 0 to 4, so index 5 is refused with FALSE.
             slotFive = dlg.SetText(5, "nothing", TRUE);
             // FALSE asks for no redraw: the text is stored and TRUE is returned, but nothing is
             // invalidated and slot 4 stays blank on screen.
             slotFour = dlg.SetText(4, kLongText.c_str(), FALSE);
             GetUpdateRect(dlg.m_hWnd, &updateAfterQuiet, FALSE);
             // Built before any repaint and reused below, so both captures are judged against the
             // same slots.
             check = CheckFor(dlg, 0);
             quiet = check.Check(CaptureClient(dlg.m_hWnd));
         })},
        {"redraw one slot", Do([&] {
             // A redraw request invalidates exactly slot 3's rectangle and nothing beyond it.
             dlg.SetText(3, "x", TRUE);
             GetUpdateRect(dlg.m_hWnd, &updateAfterRedraw, FALSE);
         })},
        {"repaint all", Do([&] { dlg.Invalidate(); })},
        {"painted", [&] {
             // After a full invalidation, the text stored quietly in slot 4 finally appears.
             painted = check.Check(CaptureClient(dlg.m_hWnd));
             return painted.inkCount[4] > 20;
         }},
    });
    // The refused index returns FALSE while the quiet store returns TRUE.
    EXPECT_FALSE(slotFive);
    EXPECT_TRUE(slotFour);
    EXPECT_TRUE(IsRectEmpty(&updateAfterQuiet));
    EXPECT_EQ(quiet.inkCount[4], 0);  // stored, not yet drawn
    EXPECT_TRUE(SameRect(updateAfterRedraw, check.slots[3])) << Describe(updateAfterRedraw);
    EXPECT_GT(painted.inkCount[4], 20);  // drawn by the next paint of its area
    EXPECT_EQ(painted.wrongSkin, 0) << painted.firstWrong;
}

TEST(SkinDialogTest, ANullTextEmptiesItsSlot)
{
    // Empties one filled slot and checks that only that slot goes blank.
    MovePointerAway();
    SkinTestDialog dlg;
    SkinCheck check;
    SkinCheck::Result filled, emptied;
    BOOL stored = FALSE;
    RunModal(dlg, {
        {"fill", Do([&] {
             FillSlots(dlg);
             check = CheckFor(dlg, 0);
         })},
        {"filled", [&] {
             filled = check.Check(CaptureClient(dlg.m_hWnd));
             // Waits until slots 2 and 3 both show their white ink before emptying one of them.
             return filled.inkCount[2] > 20 && filled.inkCount[3] > 20;
         }},
        {"empty slot 2", Do([&] { stored = dlg.SetText(2, nullptr, TRUE); })},
        {"emptied", [&] {
             emptied = check.Check(CaptureClient(dlg.m_hWnd));
             // Done once no pixel of slot 2 shows its ink colour.
             return emptied.inkCount[2] == 0;
         }},
    });
    EXPECT_TRUE(stored);
    EXPECT_EQ(emptied.inkCount[2], 0);
    EXPECT_GT(emptied.inkCount[3], 20);  // the other slots keep their texts
    // The emptied slot's area shows the skin again, since an empty slot no longer skips the skin
    // comparison.
    EXPECT_EQ(emptied.wrongSkin, 0) << emptied.firstWrong;
}

TEST(SkinDialogTest, ASkinThatDoesNotLoadStillLeavesTheTextsDrawn)
{
    // A bitmap id with no resource behind it.
    constexpr WORD kNoSuchBitmap = 4321;
    MovePointerAway();
    SkinTestDialog dlg(kNoSuchBitmap);
    // The background handle stays null when the bitmap fails to load.
    EXPECT_FALSE(dlg.HasSkin());
    SkinCheck check;
    SkinCheck::Result shown;
    RunModal(dlg, {
        {"fill", Do([&] {
             FillSlots(dlg);
             check = CheckFor(dlg, 0);
         })},
        {"texts shown", [&] {
             shown = check.Check(CaptureClient(dlg.m_hWnd));
             // The skin is not checked here, because with no skin every background pixel would
             // count as wrong; only the paint count and the ink in slots 2 and 4 are checked.
             return dlg.paints > 0 && shown.inkCount[2] > 20 && shown.inkCount[4] > 20;
         }},
    });
    EXPECT_GT(dlg.paints, 0);
    EXPECT_GT(shown.inkCount[2], 20);
    EXPECT_GT(shown.inkCount[4], 20);
    EXPECT_NE(dlg.TextFont(), nullptr);  // the first paint made the font all the same
}

TEST(SkinDialogTest, TheFontIsMadeOnceAndReplacedAndFreedBySetTextFont)
{
    MovePointerAway();
    SkinTestDialog dlg;
    HFONT first = nullptr, afterRepaint = nullptr, replaced = nullptr;
    bool firstAlive = true;
    LOGFONTA described{};
    // Waits for the first paint, which creates the font.
    RunModal(dlg, {
        {"painted", [&] { return (first = dlg.TextFont()) != nullptr; }},
        {"repaint", Do([&] { RedrawWindow(dlg.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); })},
        {"replace", Do([&] {
             // A second full repaint must reuse the same handle rather than create a new font.
             afterRepaint = dlg.TextFont();
             // The LOGFONT is read before SetTextFont, because afterwards the first handle no
             // longer names a font.
             GetObjectA(first, sizeof described, &described);
             dlg.SetTextFont("Arial", 12, TRUE, TRUE);
             replaced = dlg.TextFont();
             // GetObjectType returns 0 once the handle is no longer a live GDI object, which shows
             // SetTextFont deleted the old font.
             firstAlive = GetObjectType(first) != 0;
         })},
    });
    EXPECT_EQ(afterRepaint, first);
    EXPECT_EQ(described.lfHeight, -13);  // 10 points at a fixed 96 dots per inch
    // Checks the first font's weight, and next its face name.
    EXPECT_EQ(described.lfWeight, FW_NORMAL);
    EXPECT_EQ(std::string(described.lfFaceName), "Arial");
    EXPECT_NE(replaced, first);
    EXPECT_FALSE(firstAlive);
}

TEST(SkinDialogTest, TheUpdateOperationsSwitchLooksAndEnableTheHintButtons)
{
    MovePointerAway();
    SkinTestDialog dlg;
    struct State {
        int autoPlayLook, collapseLook;
        bool showHint, playHint;
    };
    State running{}, idle{}, collapsedIdle{};
    // Reads both looks and both hint buttons' enabled state into s; it is true only when both
    // looks are recognised exactly.
    auto read = [&](State& s) {
        s.autoPlayLook = ShownLook(dlg.Button(IDC_AUTOPLAY));
        s.collapseLook = ShownLook(dlg.Button(IDC_COLLAPSE));
        s.showHint = IsWindowEnabled(dlg.Button(IDC_SHOWHINT)) != FALSE;
        s.playHint = IsWindowEnabled(dlg.Button(IDC_PLAYHINT)) != FALSE;
        // A look of 0 means a repaint is still pending, so the waiting steps try again.
        return s.autoPlayLook != 0 && s.collapseLook != 0;
    };
    RunModal(dlg, {
        {"run", Do([&] { dlg.UpdateAutoPlayButtons(TRUE); })},
        {"running shown", [&] { return read(running) && running.autoPlayLook == IDB_STOP_NORMAL; }},
        {"stop", Do([&] { dlg.UpdateAutoPlayButtons(FALSE); })},
        {"idle shown", [&] { return read(idle) && idle.autoPlayLook == IDB_AUTOPLAY_NORMAL; }},
        {"collapse, stop again", Do([&] {
             // The switch is made while collapsed, so the expand look is shown and Show Hint stays
             // disabled even though AutoPlay has stopped.
             dlg.Collapse(true);
             dlg.UpdateAutoPlayButtons(FALSE);
         })},
        {"collapsed shown", [&] { return read(collapsedIdle) && collapsedIdle.collapseLook == IDB_EXPAND_NORMAL; }},
    });
    EXPECT_EQ(running.autoPlayLook, IDB_STOP_NORMAL);
    EXPECT_FALSE(running.showHint);
    EXPECT_FALSE(running.playHint);
    EXPECT_EQ(idle.autoPlayLook, IDB_AUTOPLAY_NORMAL);
    EXPECT_TRUE(idle.showHint);
    EXPECT_TRUE(idle.playHint);
    // Stopping AutoPlay while expanded leaves the collapse look unchanged.
    EXPECT_EQ(idle.collapseLook, IDB_COLLAPSE_NORMAL);
    // Collapsed, Show Hint stays disabled when AutoPlay stops; Play Hint is enabled.
    EXPECT_EQ(collapsedIdle.collapseLook, IDB_EXPAND_NORMAL);
    // Show Hint depends on the layout as well as on AutoPlay: it is enabled only when expanded and
    // idle.
    EXPECT_FALSE(collapsedIdle.showHint);
    EXPECT_TRUE(collapsedIdle.playHint);
}

// AutoPlay's beat switches the looks while the user may be dragging the window by its title bar,
// which holds the capture on the dialog: only a capture of the AutoPlay button itself ends.
TEST(SkinDialogTest, TheAutoPlayLooksEndOnlyTheAutoPlayButtonsOwnCapture)
{
    MovePointerAway();
    SkinTestDialog dlg;
    // A second top-level window of the same program, used to hold the capture outside the dialog.
    HWND otherWindow = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr,
                                       GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(otherWindow, nullptr);
    enum class Holder { Dialog, OtherWindow, AutoPlayButton };
    // kept says whether the capture must still be held by the same window after the switch.
    const struct {
        const char* name;
        Holder holder;
        BOOL running;
        bool kept;
    } rows[] = {
        {"the dialog, as AutoPlay starts", Holder::Dialog, TRUE, true},
        {"the dialog, as AutoPlay stops", Holder::Dialog, FALSE, true},
        {"another window of the program, as AutoPlay stops", Holder::OtherWindow, FALSE, true},
        {"the AutoPlay button, as AutoPlay starts", Holder::AutoPlayButton, TRUE, false},
        {"the AutoPlay button, as AutoPlay stops", Holder::AutoPlayButton, FALSE, false},
    };
    // Five rows.
    constexpr size_t kRows = sizeof rows / sizeof rows[0];
    HWND holders[kRows] = {}, before[kRows] = {}, after[kRows] = {};
    RunModal(dlg, {{"capture and switch", Do([&] {
                        for (size_t i = 0; i < kRows; ++i) {
                            // Picks the window for this row to hold the capture.
                            holders[i] = rows[i].holder == Holder::Dialog        ? dlg.m_hWnd
                                         : rows[i].holder == Holder::OtherWindow ? otherWindow
                                                                                 : dlg.Button(IDC_AUTOPLAY);
                            ::SetCapture(holders[i]);
                            // Confirms that SetCapture took effect, so a lost capture afterwards
                            // comes from the switch.
                            before[i] = GetCapture();
                            dlg.UpdateAutoPlayButtons(rows[i].running);
                            after[i] = GetCapture();
                            // Each row starts with no capture, so one row's holder cannot carry
                            // into the next.
                            ReleaseCapture();
                        }
                    })}});
    // Destroyed only after the run, because the rows use it inside the modal loop.
    DestroyWindow(otherWindow);
    for (size_t i = 0; i < kRows; ++i) {
        SCOPED_TRACE(rows[i].name);
        // A missing AutoPlay button would make the row meaningless.
        ASSERT_NE(holders[i], nullptr);
        EXPECT_EQ(before[i], holders[i]);
        // The dialog and the other window keep the capture; a capture held by the AutoPlay button
        // ends, leaving none.
        EXPECT_EQ(after[i], rows[i].kept ? holders[i] : nullptr);
    }
}

// A person holds the title bar to move the window while AutoPlay stops: the drag goes on and
// the window lands where the pointer takes it.
TEST(SkinDialogTest, ADragByTheTitleBarOutlivesTheAutoPlaySwitch)
{
    MovePointerAway();
    SkinTestDialog dlg;
    RECT start{}, end{};
    POINT grip{};
    LRESULT gripHit = HTNOWHERE;
    bool heldAfterSwitch = false;
    // The pointer's movement after the switch; the window must move by exactly as much.
    constexpr int kDx = 40, kDy = 30;
    RunModal(dlg, {
        {"press on the title bar", Do([&] {
             GetWindowRect(dlg.m_hWnd, &start);
             POINT client{0, 0};
             ClientToScreen(dlg.m_hWnd, &client);
             // Horizontal middle of the window, halfway between the window's top and the client's
             // top; for example, a window top of 100 and a client top of 131 give y = 115, inside
             // the caption.
             grip = {(start.left + start.right) / 2, (start.top + client.y) / 2};
             // Confirms the point is on the title bar, so the press starts a move and not a click
             // on the client.
             gripHit = SendMessageA(dlg.m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(grip.x, grip.y));
             MoveMouseTo(grip.x, grip.y);
             // The press starts the system's move loop, which holds the capture on the dialog, and
             // the next step waits for it.
             LeftButton(true);
         })},
        {"dragging", [&] { return GetCapture() == dlg.m_hWnd; }},
        {"AutoPlay starts and stops", Do([&] {
             dlg.UpdateAutoPlayButtons(TRUE);
             dlg.UpdateAutoPlayButtons(FALSE);
             // Read right after both switches, before any further input reaches the move loop.
             heldAfterSwitch = GetCapture() == dlg.m_hWnd;
             MoveMouseTo(grip.x + kDx, grip.y + kDy);
         })},
        {"pointer there", [&] {
             POINT p{};
             // Waits until the pointer has really arrived, so the release below happens at the
             // moved point.
             return GetCursorPos(&p) && p.x == grip.x + kDx && p.y == grip.y + kDy;
         }},
        {"let go", Do([&] {
             // Releasing the button ends a move loop that still holds the capture.
             LeftButton(false);
             // A move loop that lost the capture sees the release only as a non-client message
             // and would run on: Escape ends it, so that the failure does not hang the test.
             if (!heldAfterSwitch) PressKey(VK_ESCAPE);
         })},
        {"drag over", [&] {
             GetWindowRect(dlg.m_hWnd, &end);
             // Done once the capture is gone and the window has moved away from its start.
             return GetCapture() == nullptr && end.left != start.left;
         }},
    });
    EXPECT_EQ(gripHit, HTCAPTION);
    EXPECT_TRUE(heldAfterSwitch);
    // The window moves by exactly the pointer's offset in both directions.
    EXPECT_EQ(end.left, start.left + kDx);
    EXPECT_EQ(end.top, start.top + kDy);
}

TEST(SkinDialogTest, GdiObjectsStayFlatOverAThousandRepaintsAndLookSwitches)
{
    MovePointerAway();
    SkinTestDialog dlg;
    // The two values start unequal, so a step that never runs fails the final comparison.
    long before = -1, after = -2;
    int paints = 0;
    RunModal(dlg, {
        {"warm up", Do([&] {
             FillSlots(dlg);
             dlg.UpdateAutoPlayButtons(TRUE);
             dlg.UpdateAutoPlayButtons(FALSE);
             // A full repaint before counting, so that the font and anything else made once
             // already exist in the "before" count.
             RedrawWindow(dlg.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
         })},
        {"switch and repaint a thousand times", Do([&] {
             before = test_support::LiveGdiObjects();
             const int paintsBefore = dlg.paints;
             // Each switch paints what the one before it invalidated.
             for (int i = 0; i < 1000; ++i) {
                 // Alternates between running (odd i) and idle (even i).
                 dlg.UpdateAutoPlayButtons(i % 2);
                 // Every tenth iteration switches the collapse button, alternating between
                 // expanded at i = 0, 20, 40 and collapsed at i = 10, 30, 50.
                 if (i % 10 == 0) dlg.UpdateCollapseButton(i % 20 == 0);
                 // Cycles through slots 0 to 4, each time invalidating one slot's rectangle.
                 dlg.SetText(static_cast<UINT>(i % 5), kLongText.c_str(), TRUE);
             }
             // Ends idle and expanded, with one last paint forced before the count, so no pending
             // paint is left outside the measurement.
             dlg.UpdateAutoPlayButtons(FALSE);
             dlg.UpdateCollapseButton(TRUE);
             dlg.UpdateWindow();
             paints = dlg.paints - paintsBefore;
             after = test_support::LiveGdiObjects();
         })},
    });
    // At least one paint per iteration.
    EXPECT_GE(paints, 1000);
    EXPECT_GT(before, 0);
    // Any object made during a paint or a look switch and not freed would raise the count.
    EXPECT_EQ(after, before);
}
