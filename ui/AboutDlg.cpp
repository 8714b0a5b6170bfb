// The About box.
#include "ui/AboutDlg.h"

#include <string>

#include "framework/Dc.h"
#include "resources/ResourceIds.h"
#include "ui/WebPages.h"

namespace {

constexpr COLORREF kLinkColour = RGB(0, 0, 255);

constexpr const char* kLegalWarning =
    "This program is protected by copyright law. Unauthorised reproduction or distribution of it, or of "
    "any part of it, may lead to civil and criminal penalties and to prosecution.";

constexpr const char* kTrademarkDisclaimer =
    "Tavi, Sparvolen and the names of other games, rooms and services shown by this program are "
    "registered trademarks of their respective owners. They are used here for identification only. "
    "Vantrik is not affiliated with, endorsed by or sponsored by any of these owners.";

// The two texts are made on the first paint of the process and kept for the rest of the run.
const std::string& LegalWarning()
{
    static const std::string text(kLegalWarning);
    return text;
}

const std::string& TrademarkDisclaimer()
{
    static const std::string text(kTrademarkDisclaimer);
    return text;
}

// A hidden control's rectangle, where the About box itself takes the mouse.
RECT ControlRectOnScreen(const CWindow& dialog, int id)
{
    RECT rect{};
    dialog.GetDlgItem(id).GetWindowRect(&rect);
    return rect;
}

// PtInRect's rule: the left and top edges are inside, the right and bottom edges outside.
bool CursorIn(const CWindow& dialog, int id, POINT cursor)
{
    const RECT rect = ControlRectOnScreen(dialog, id);
    return PtInRect(&rect, cursor) != FALSE;
}

POINT CursorOnScreen()
{
    POINT cursor{};
    GetCursorPos(&cursor);
    return cursor;
}

}  // namespace

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX, nullptr)
{
}

const CMessageMap* CAboutDlg::GetMessageMap() const
{
    using M = CMessageMapOf<CAboutDlg>;
    static const CMessageEntry entries[] = {
        M::Message<WM_PAINT, &CAboutDlg::OnPaint>(),
        M::Message<WM_MOUSEMOVE, &CAboutDlg::OnMouseMove>(),
        M::Message<WM_LBUTTONDOWN, &CAboutDlg::OnLButtonDown>(),
    };
    static const CMessageMap map(CDialog::GetMessageMap(), entries);
    return &map;
}

// Runs for every repaint: the two links over their hidden rectangles, then the legal texts.
void CAboutDlg::OnPaint()
{
    CPaintDC dc(this);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kLinkColour);
    RECT web = ControlRectOnScreen(*this, IDC_WEB_LINK);
    ScreenToClient(&web);
    dc.DrawText(kMakerWebAddress, -1, &web, DT_CENTER);
    RECT contact = ControlRectOnScreen(*this, IDC_CONTACT_LINK);
    ScreenToClient(&contact);
    dc.DrawText(kMakerSupportEmail, -1, &contact, DT_CENTER);

    if (!m_smallFont.GetSafeHandle())
        m_smallFont.CreateFont(11, 5, 0, 0, 200, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, nullptr);
    const CWindow warning = GetDlgItem(IDC_LEGAL_WARNING);
    const CWindow disclaimer = GetDlgItem(IDC_TRADEMARKS);
    warning.SetFont(m_smallFont, TRUE);
    disclaimer.SetFont(m_smallFont, TRUE);
    warning.SetWindowText(LegalWarning().c_str());
    disclaimer.SetWindowText(TrademarkDisclaimer().c_str());
}

// Runs as the pointer moves over the box (the link rectangles are hidden, so their moves come
// here too): over a link the pointer becomes the hand.
void CAboutDlg::OnMouseMove(UINT, CPoint)
{
    const POINT cursor = CursorOnScreen();
    for (int id : {IDC_WEB_LINK, IDC_CONTACT_LINK})
        if (CursorIn(*this, id, cursor)) SetCursor(LoadCursorA(nullptr, IDC_HAND));
    Default();
}

// Runs on a left click in the box: a click on a link opens its page.
void CAboutDlg::OnLButtonDown(UINT, CPoint)
{
    const POINT cursor = CursorOnScreen();
    if (CursorIn(*this, IDC_WEB_LINK, cursor)) OpenWebPage(kMakerHomePage, "");
    if (CursorIn(*this, IDC_CONTACT_LINK, cursor)) OpenWebPage(kMakerContactPage, "");
    Default();
}
