// The information window of RequestAFeature, ReferAKelto, HelpFile and Forum.
#include "support/InfoWindow.h"

#include "support/Support.h"

namespace {

// All sizes here are in pixels at 96 DPI; the base class scales them with Scale when it places the
// window and its controls.
constexpr int kWidth = 420;        // client width at 96 DPI
constexpr int kMaxTextHeight = 360;
constexpr int kMargin = 12;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;
constexpr int kBodyId = 100;
constexpr int kCloseId = IDCANCEL;

}  // namespace

const char* InfoWindow::ClassName() const { return kSupportInfoClass; }

SIZE InfoWindow::ClientSize()
{
    // Measured at this screen's DPI, given back at 96 DPI.
    int textWidth = Scale(kWidth - 2 * kMargin - 8) - GetSystemMetrics(SM_CXVSCROLL);
    // The text is measured at the screen's DPI, then converted back to 96 DPI, with 8 added for
    // the edit box's border. For example, at 144 DPI Scale(96) is 144, so 300 measured pixels
    // become 200, and 208 with the border.
    int textHeight = MulDiv(TextHeight(m_text, textWidth), 96, Scale(96)) + 8;
    // Open calls ClientSize before it creates the window, so OnCreate sees this flag when it
    // decides whether to add the scroll bar.
    m_scrolls = textHeight > kMaxTextHeight;
    if (m_scrolls) textHeight = kMaxTextHeight;
    return {kWidth, kMargin + textHeight + kMargin + kButtonHeight + kMargin};
}

void InfoWindow::OnCreate()
{
    m_body = AddChild("EDIT", m_text,
                      ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | (m_scrolls ? WS_VSCROLL : 0), kBodyId);
    m_close = AddChild("BUTTON", "Close", BS_DEFPUSHBUTTON | WS_TABSTOP, kCloseId);
    SetFocus(m_close);
}

void InfoWindow::OnLayout(int width, int height)
{
    int margin = Scale(kMargin), bw = Scale(kButtonWidth), bh = Scale(kButtonHeight);
    // The body fills the width inside the margins and leaves room for three margins and the button
    // row below it.
    MoveWindow(m_body, margin, margin, width - 2 * margin, height - 3 * margin - bh, TRUE);
    MoveWindow(m_close, width - margin - bw, height - margin - bh, bw, bh, TRUE);
}

void InfoWindow::OnCommand(int id)
{
    if (id == kCloseId) Close();
}
