// The About box: opened from the Help menu and from the system menu's About command, its links
// drawn in blue over their hidden rectangles and hit-tested by those rectangles' edges with the
// hand cursor, the legal texts in the small font, and no GDI object left behind.
#include "MainWindowFixtures.h"

#include "resources/ResourceIds.h"
#include "tests/support/GdiCounter.h"

using namespace mainwindow;

namespace {

// Steps find the box only by this exact caption, so a change to the dialog's caption makes every
// wait on AboutBox() time out.
constexpr const char* kAboutCaption = "About Sparvolen 3 Kelto";

// Null while no window of the standard dialog class with that caption is found; the steps poll it
// on each tick rather than holding the handle.
HWND AboutBox()
{
    return FindVisible("#32770", kAboutCaption);
}

// Clicks the third menu-bar entry (index 2, Help), then About in its popup, and finishes only once
// the box exists and has no pending update region, so a capture taken in the next step sees the
// box fully painted.
Step OpenFromTheHelpMenu(ProbeDialog& dlg)
{
    // The stage lives on the heap and is shared by every copy of the returned step, so progress
    // made on one tick is seen on the next and no click is repeated.
    auto stage = std::make_shared<int>(0);
    return [&dlg, stage] {
        if (*stage == 0 && ClickMenuBar(dlg.m_hWnd, 2)) *stage = 1;
        if (*stage == 1 && OpenPopupMenuWindow() && ClickOpenMenuItem(ID_ABOUT)) *stage = 2;
        return *stage == 2 && AboutBox() && GetUpdateRect(AboutBox(), nullptr, FALSE) == FALSE;
    };
}

// On each tick this clicks OK at its current screen place while the box is found, and finishes on
// the first tick the box is gone, so a click that did not land is simply made again.
Step CloseWithOk()
{
    return [] {
        HWND about = AboutBox();
        if (!about) return true;
        ClickScreen(PlaceOf(GetDlgItem(about, IDOK)));
        return false;
    };
}

// Counts pixels that are exactly RGB(0, 0, 255) inside r, clipped to the shot: with r = {-5, 0,
// 10, 2} on an 8-pixel-wide shot, x runs 0..7 and y 0..1, so at most 16 pixels.
int BluePixels(const ClientPixels& shot, const RECT& r)
{
    int n = 0;
    for (int y = std::max(0L, r.top); y < r.bottom && y < shot.height; ++y)
        for (int x = std::max(0L, r.left); x < r.right && x < shot.width; ++x) n += shot.At(x, y) == RGB(0, 0, 255);
    return n;
}

}  // namespace

// Every value is read inside the "read" step while the box is open and checked only after Run
// returns, when the box has already been closed with OK.
TEST_F(MainWindowTest, AboutBoxShowsItsLinksAndTextsInTheSmallFont)
{
    ProbeDialog dlg;
    RECT client{}, web{}, contact{};
    bool linksHidden = false, ownerDisabled = false;
    // outsideBlue starts at -1 so that a "read" step that never ran fails the check for zero.
    int webBlue = 0, contactBlue = 0, outsideBlue = -1;
    std::string warning, disclaimer;
    HFONT font = nullptr;
    LOGFONTA described{};
    Run(dlg, {{"open", OpenFromTheHelpMenu(dlg)},
              {"read", Do([&] {
                   HWND about = AboutBox();
                   GetClientRect(about, &client);
                   // Client coordinates of the box, the same ones the capture uses, so the
                   // rectangles index the shot directly.
                   web = ClientPlaceOf(about, GetDlgItem(about, IDC_WEB_LINK));
                   contact = ClientPlaceOf(about, GetDlgItem(about, IDC_CONTACT_LINK));
                   // The link windows themselves stay hidden, so any blue inside their rectangles
                   // was drawn by the box over them.
                   linksHidden = !IsWindowVisible(GetDlgItem(about, IDC_WEB_LINK)) &&
                                 !IsWindowVisible(GetDlgItem(about, IDC_CONTACT_LINK));
                   ownerDisabled = !IsWindowEnabled(dlg.m_hWnd);
                   const ClientPixels shot = CaptureClient(about);
                   webBlue = BluePixels(shot, web);
                   contactBlue = BluePixels(shot, contact);
                   // Only the rows above web.top and from web.bottom down are checked over the
                   // full width; the band of rows the web link occupies is not checked, which also
                   // leaves the contact link's blue uncounted when it sits on those rows.
                   outsideBlue = BluePixels(shot, {0, 0, shot.width, web.top}) +
                                 BluePixels(shot, {0, web.bottom, shot.width, shot.height});
                   warning = TextOf(GetDlgItem(about, IDC_LEGAL_WARNING));
                   disclaimer = TextOf(GetDlgItem(about, IDC_TRADEMARKS));
                   // The font handle is read and described while the box is still open, before
                   // closing deletes it.
                   font = reinterpret_cast<HFONT>(SendMessageA(GetDlgItem(about, IDC_LEGAL_WARNING), WM_GETFONT, 0, 0));
                   GetObjectA(font, sizeof described, &described);
               })},
              {"close", CloseWithOk()}});
    EXPECT_GT(webBlue, 20);
    EXPECT_GT(contactBlue, 20);
    EXPECT_EQ(outsideBlue, 0);
    EXPECT_TRUE(linksHidden);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_NE(warning.find("protected"), std::string::npos);
    EXPECT_NE(warning.find("prosecut"), std::string::npos);
    EXPECT_NE(disclaimer.find("trademarks"), std::string::npos);
    EXPECT_NE(disclaimer.find("not affiliated"), std::string::npos);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(described.lfHeight, 11);
    EXPECT_EQ(described.lfWidth, 5);
    EXPECT_EQ(described.lfWeight, 200);
    EXPECT_EQ(described.lfFaceName[0], '\0');
    // GetObjectType returns 0 for a handle that no longer names a GDI object, which shows the font
    // was deleted when the box closed.
    EXPECT_EQ(GetObjectType(font), 0u);  // deleted with the box
    EXPECT_GT(client.right, 0);
}

// Left and top edges of a link's rectangle are inside, right and bottom edges outside; a click
// between the two links opens nothing; over a link the pointer is the hand.
TEST_F(MainWindowTest, AboutBoxLinksHitTestByTheirEdges)
{
    ProbeDialog dlg;
    RECT web{}, contact{};
    std::vector<POINT> clicks;
    size_t clicked = 0;
    bool handOverLink = false, arrowBetween = false;
    HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);
    Run(dlg, {{"open", OpenFromTheHelpMenu(dlg)},
              {"plan", Do([&] {
                   HWND about = AboutBox();
                   // Screen coordinates here, unlike the first test, because the mouse is moved
                   // and clicked in screen space.
                   web = PlaceOf(GetDlgItem(about, IDC_WEB_LINK));
                   contact = PlaceOf(GetDlgItem(about, IDC_CONTACT_LINK));
                   // The midpoint between the contact link's right edge and the web link's left
                   // edge: with contact spanning 40..90 and web 120..170, gapX is 105.
                   const LONG gapX = (contact.right + web.left) / 2;
                   // Only the first, second, seventh and last points are inside a link, which
                   // gives the four pages expected below, in this order.
                   clicks = {
                       {web.left, web.top},                         // inside: the web page
                       {web.right - 1, web.bottom - 1},             // inside
                       {web.right, web.top + 2},                    // right edge: outside
                       {web.left + 2, web.bottom},                  // bottom edge: outside
                       {web.left - 1, web.top + 2},                 // left of it: outside
                       {gapX, (web.top + web.bottom) / 2},          // between the links
                       {contact.left, contact.top},                 // inside: the contact page
                       {contact.right, contact.top},                // outside
                       {contact.left + 3, contact.top - 1},         // above it: outside
                       {(web.left + web.right) / 2, (web.top + web.bottom) / 2},  // the last: web
                   };
               })},
              {"hover a link", Do([&] { MoveMouseTo((web.left + web.right) / 2, (web.top + web.bottom) / 2); })},
              {"hand", [&] { return handOverLink = GetCursor() == hand; }},
              {"hover between", Do([&] { MoveMouseTo((contact.right + web.left) / 2, web.top + 3); })},
              {"arrow", [&] { return arrowBetween = GetCursor() != hand; }},
              {"click", [&] {
                   // One click per tick, each landing where it was aimed before the next.
                   if (clicked == clicks.size()) return true;
                   POINT cursor{};
                   GetCursorPos(&cursor);
                   const POINT p = clicks[clicked];
                   // The click waits for the next tick after the cursor reports the target, so it
                   // cannot land at the previous point.
                   if (cursor.x != p.x || cursor.y != p.y) {
                       MoveMouseTo(p.x, p.y);
                       return false;
                   }
                   ClickScreenPoint(p);
                   ++clicked;
                   return false;
               }},
              {"last page", [&] { return g_openedPages.size() >= 4; }},
              {"close", CloseWithOk()}});
    EXPECT_TRUE(handOverLink);
    EXPECT_TRUE(arrowBetween);
    // A page opened by any outside point would change the count or shift the order of the pages.
    ASSERT_EQ(g_openedPages.size(), 4u);
    EXPECT_EQ(g_openedPages[0].url, "https://vantrik.example");
    EXPECT_EQ(g_openedPages[1].url, "https://vantrik.example");
    EXPECT_EQ(g_openedPages[2].url, "https://vantrik.example/contact-support.php");
    EXPECT_EQ(g_openedPages[3].url, "https://vantrik.example");
    for (const OpenedPage& page : g_openedPages) {
        EXPECT_TRUE(page.hasParameters);  // the maker's pages pass an empty parameter string
        EXPECT_EQ(page.parameters, "");
    }
}

// The system menu's About command (0x0010, whatever its low bits) opens the box; no default
// processing follows it.
TEST_F(MainWindowTest, SystemMenuAboutCommandOpensTheBox)
{
    for (WPARAM command : {WPARAM{0x0010}, WPARAM{0x0013}}) {
        // Each command runs in a fresh dialog; the trace names the failing command, and posting
        // lets the handler run from the dialog's own loop.
        SCOPED_TRACE(command);
        ProbeDialog dlg;
        bool opened = false;
        Run(dlg, {{"command", Do([&] { dlg.PostMessage(WM_SYSCOMMAND, command, 0); })},
                  {"box", [&] { return opened = AboutBox() != nullptr; }},
                  {"close", CloseWithOk()}});
        EXPECT_TRUE(opened);
    }
}

TEST_F(MainWindowTest, AboutBoxLeavesNoGdiObjectsBehind)
{
    ProbeDialog dlg;
    long before = 0, after = 0;
    int rounds = 0;
    auto open = std::make_shared<bool>(false);
    // One opening and closing before the count puts whatever the first opening creates and keeps
    // into the before count.
    Run(dlg, {{"warm up", OpenFromTheHelpMenu(dlg)},
              {"close it", CloseWithOk()},
              {"count", Do([&] { before = test_support::LiveGdiObjects(); })},
              {"open and close many times", [&] {
                   if (rounds == 30) return true;
                   if (!*open) {
                       // Posted, not sent: the box is modal, so a sent command would not return to
                       // this step until the box closed.
                       dlg.PostMessage(WM_COMMAND, ID_ABOUT, 0);
                       *open = true;
                   } else if (HWND about = AboutBox(); about && GetUpdateRect(about, nullptr, FALSE) == FALSE) {
                       PostMessageA(about, WM_COMMAND, IDOK, 0);
                       *open = false;
                       ++rounds;
                   }
                   return false;
               }},
              {"closed", [&] { return AboutBox() == nullptr; }},
              {"count again", Do([&] { after = test_support::LiveGdiObjects(); })}},
        RunEnd::Close);
    EXPECT_EQ(rounds, 30);
    EXPECT_GT(before, 0);
    // Allows growth of up to two objects, e.g. 150 to 152; a leak of one object per round would
    // add 30.
    EXPECT_LE(after - before, 2) << before << " -> " << after;
}
