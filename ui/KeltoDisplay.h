// The board display of the main window: over the slice of the skin behind it, the picture of the
// button the current screen offers, or else a thumbnail of the captured board, and blinking hint
// markers on the two gems of the suggested swap or on the button the program would press.
#pragma once

#include <windows.h>

#include <cstdint>

#include "engine/Engine.h"
#include "framework/Controls.h"
#include "framework/Gdi.h"
#include "framework/String.h"
#include "ui/TransBmp.h"

constexpr int kDisplayMarkers = 5;
constexpr int kDisplayAnchors = 7;

// Top-left of the board thumbnail inside the display; never changed.
extern POINT g_thumbOrigin;
// Blink phase: 0 = the markers show in this paint, 1 = they are hidden.
extern uint8_t g_markerBlink;
// Paints since the last ShowHint.
extern int32_t g_markerPaints;
// The markers the previous ShowHint set.
extern POINT g_prevMarkers[kDisplayMarkers];

class KeltoDisplay : public CStatic {
public:
    KeltoDisplay();
    ~KeltoDisplay() override;

    void InitAnchors();
    void ResetMarkers();
    // The screen state to show (empty, or seven 'X' / '.'); repaints.
    void SetScreenState(CString status);
    // Places the markers for the first action of the list; repaints.
    void ShowHint(const ActionList& actions);

protected:
    const CMessageMap* GetMessageMap() const override;
    void OnPaint();

    CString m_status;
    CBitmap m_background;
    int32_t m_markerStyle = 0;  // 0 = gem marker, 1 = frame marker
    POINT m_markers[kDisplayMarkers];
    CTransBmp m_markerBmp[2];
    POINT m_anchors[kDisplayAnchors];
};
