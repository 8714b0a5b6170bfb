// The skinned dialog base of the main window: the whole client area is drawn from one skin
// bitmap (from the collapse offset's row while collapsed), with five text slots painted over it
// and the four skinned buttons whose pictures follow the program's state.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "framework/Dialog.h"
#include "framework/Gdi.h"
#include "framework/String.h"
#include "ui/BitmapBtn.h"

class CSkinDialog : public CDialog {
public:
    static constexpr UINT kTextSlots = 5;

    // Loads the skin bitmap from the program's resources (an empty skin when it fails).
    CSkinDialog(UINT templateId, WORD bitmapId, CWnd* parent);
    // The font goes first, then the skin; the texts and the four buttons (Collapse first,
    // AutoPlay last) follow as members.
    ~CSkinDialog() override;

    // Slot 0 status line, 1 running time, 2 games, 3 high score, 4 tokens. FALSE for a slot above
    // 4, which changes nothing; a null text empties the slot. The text is painted at the next
    // WM_PAINT; with redraw the slot's rectangle is invalidated.
    BOOL SetText(UINT slot, const char* text, BOOL redraw);
    // Replaces the font of the text slots; the height is taken at a fixed 96 dots per inch, to
    // fit the pixel-exact skin whatever the display reports.
    void SetTextFont(CString face, int points, BOOL bold, BYTE italic);

    // AutoPlay's running or idle look; Show Hint is enabled only while idle and expanded, Play
    // Hint only while idle. Repaints the dialog.
    virtual void UpdateAutoPlayButtons(BOOL running);
    // The Collapse or Expand look of the collapse button. Repaints the dialog.
    virtual void UpdateCollapseButton(BOOL expanded);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    const CMessageMap* GetMessageMap() const override;

    void OnPaint();
    void OnSize(UINT type, int cx, int cy);

    CBitmapBtn m_btnAutoPlay;
    CBitmapBtn m_btnPlayHint;
    CBitmapBtn m_btnShowHint;
    CBitmapBtn m_btnCollapse;
    std::unique_ptr<CFont> m_textFont;  // made at the first paint
    CString m_text[kTextSlots];
    RECT m_textRect[kTextSlots] = {};
    CBitmap m_background;
    RECT m_client = {};
    BOOL m_expanded = TRUE;
    // The skin row drawn at the top of the client area while collapsed; set by the derived dialog.
    int32_t m_collapseOffset = 0;
};
