// The skinned dialog base: skin, text slots and the looks of the four buttons.
#include "ui/SkinDialog.h"

#include "framework/Dc.h"
#include "framework/Wnd.h"
#include "resources/ResourceIds.h"

namespace {

// Four bitmap resource IDs per button, one for each state, in the order LoadBitmaps takes them.
struct ButtonLook {
    WORD normal, hover, pressed, disabled;
};

// The AutoPlay button swaps between this idle look and the running (stop) look; the collapse
// button swaps between the collapse and expand looks.
constexpr ButtonLook kAutoPlayIdle{IDB_AUTOPLAY_NORMAL, IDB_AUTOPLAY_HOVER, IDB_AUTOPLAY_PRESSED, IDB_AUTOPLAY_DISABLED};
constexpr ButtonLook kAutoPlayRunning{IDB_STOP_NORMAL, IDB_STOP_HOVER, IDB_STOP_PRESSED, IDB_STOP_DISABLED};
constexpr ButtonLook kPlayHint{IDB_PLAYHINT_NORMAL, IDB_PLAYHINT_HOVER, IDB_PLAYHINT_PRESSED, IDB_PLAYHINT_DISABLED};
constexpr ButtonLook kShowHint{IDB_SHOWHINT_NORMAL, IDB_SHOWHINT_HOVER, IDB_SHOWHINT_PRESSED, IDB_SHOWHINT_DISABLED};
constexpr ButtonLook kCollapse{IDB_COLLAPSE_NORMAL, IDB_COLLAPSE_HOVER, IDB_COLLAPSE_PRESSED, IDB_COLLAPSE_DISABLED};
constexpr ButtonLook kExpand{IDB_EXPAND_NORMAL, IDB_EXPAND_HOVER, IDB_EXPAND_PRESSED, IDB_EXPAND_DISABLED};

void Load(CBitmapBtn& button, const ButtonLook& look)
{
    button.LoadBitmaps(look.normal, look.hover, look.pressed, look.disabled);
}

constexpr COLORREF kStripText = RGB(0, 0, 0);     // slots 0 and 1, on the light bottom strip
constexpr COLORREF kCounterText = RGB(255, 255, 255);  // slots 2 to 4, on the dark bars
// Point sizes become pixel heights at this fixed DPI: 10 points gives -MulDiv(10, 96, 72) = -13,
// the negative height asking for that character height.
constexpr int kFontDpi = 96;

}  // namespace

CSkinDialog::CSkinDialog(UINT templateId, WORD bitmapId, CWnd* parent) : CDialog(templateId, parent)
{
    m_background.LoadBitmap(bitmapId);
}

CSkinDialog::~CSkinDialog()
{
    m_textFont.reset();
    m_background.DeleteObject();
}

const CMessageMap* CSkinDialog::GetMessageMap() const
{
    using M = CMessageMapOf<CSkinDialog>;
    static const CMessageEntry entries[] = {
        M::Message<WM_PAINT, &CSkinDialog::OnPaint>(),
        M::Message<WM_ERASEBKGND, &NoEraseBkgnd>(),
        M::Message<WM_SIZE, &CSkinDialog::OnSize>(),
    };
    static const CMessageMap map(CDialog::GetMessageMap(), entries);
    return &map;
}

void CSkinDialog::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_AUTOPLAY, m_btnAutoPlay);
    DDX_Control(dx, IDC_PLAYHINT, m_btnPlayHint);
    DDX_Control(dx, IDC_SHOWHINT, m_btnShowHint);
    DDX_Control(dx, IDC_COLLAPSE, m_btnCollapse);
}

BOOL CSkinDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The window starts expanded; while this flag stays TRUE, OnPaint ignores m_collapseOffset.
    m_expanded = TRUE;
    GetClientRect(&m_client);
    Load(m_btnAutoPlay, kAutoPlayIdle);
    Load(m_btnPlayHint, kPlayHint);
    Load(m_btnShowHint, kShowHint);
    Load(m_btnCollapse, kCollapse);
    return TRUE;
}

BOOL CSkinDialog::SetText(UINT slot, const char* text, BOOL redraw)
{
    // A slot past the last one changes nothing and returns FALSE.
    if (slot >= kTextSlots) return FALSE;
    m_text[slot] = text;
    // Only the slot's own rectangle is repainted, as the last OnSize laid it out.
    if (redraw) InvalidateRect(&m_textRect[slot], TRUE);
    return TRUE;
}

void CSkinDialog::SetTextFont(CString face, int points, BOOL bold, BYTE italic)
{
    // A new font replaces the previous one, which the unique_ptr frees.
    m_textFont = std::make_unique<CFont>();
    m_textFont->CreateFont(-MulDiv(points, kFontDpi, 72), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, face);
}

void CSkinDialog::UpdateAutoPlayButtons(BOOL running)
{
    if (running) {
        Load(m_btnAutoPlay, kAutoPlayRunning);
        // Show Hint stays off while AutoPlay runs and comes back only when expanded, the same rule
        // OnCollapse applies.
        m_btnShowHint.EnableWindow(FALSE);
    } else {
        Load(m_btnAutoPlay, kAutoPlayIdle);
        m_btnShowHint.EnableWindow(m_expanded);
    }
    m_btnPlayHint.EnableWindow(!running);
    UpdateWindow();
    // The whole window is invalidated so that the new button bitmaps and the skin are drawn again.
    Invalidate(TRUE);
}

void CSkinDialog::UpdateCollapseButton(BOOL expanded)
{
    Load(m_btnCollapse, expanded ? kCollapse : kExpand);
    UpdateWindow();
    Invalidate(TRUE);
}

// Runs when the client area changes size; lays the text slots out from its edges.
void CSkinDialog::OnSize(UINT, int, int cy)
{
    Default();
    if (cy <= 0) return;  // minimised: the slots keep their places
    GetClientRect(&m_client);
    const LONG w = m_client.right - m_client.left;
    const LONG h = m_client.bottom - m_client.top;
    // Each slot is anchored to the bottom and right edges: a 400 x 300 client puts slot 0 at {9,
    // 279, 325, 296} and slot 4 at {182, 179, 395, 194}.
    m_textRect[0] = {9, h - 21, w - 75, h - 4};
    m_textRect[1] = {w - 59, h - 21, w, h - 6};
    m_textRect[2] = {w - 218, h - 138, w - 116, h - 125};
    m_textRect[3] = {w - 115, h - 138, w - 5, h - 125};
    m_textRect[4] = {w - 218, h - 121, w - 5, h - 106};
}

// Runs for every repaint: the skin, then the five texts over it.
void CSkinDialog::OnPaint()
{
    CPaintDC dc(this);
    CMemoryDC skin(dc);
    CScopedSelect skinSelected(skin, m_background.GetSafeHandle());
    GetClientRect(&m_client);
    // Collapsed, the copy starts m_collapseOffset rows down the skin bitmap, so its lower part
    // lines up with the controls that OnCollapse moved up by the same amount.
    const int top = m_expanded ? 0 : m_collapseOffset;
    dc.BitBlt(0, 0, m_client.right - m_client.left, m_client.bottom - m_client.top, &skin, 0, top, SRCCOPY);

    // When no font has been set by then, the first paint creates 10-point Arial.
    if (!m_textFont) SetTextFont("Arial", 10, FALSE, FALSE);
    CScopedSelect font(dc, m_textFont->GetSafeHandle());
    dc.SetBkMode(TRANSPARENT);
    for (UINT slot = 0; slot < kTextSlots; ++slot) {
        dc.SetTextColor(slot < 2 ? kStripText : kCounterText);
        // DrawText receives a copy, so m_textRect keeps the layout from OnSize.
        RECT rect = m_textRect[slot];
        dc.DrawText(m_text[slot], &rect, DT_SINGLELINE);
    }
}
