// The board display. (Scaffold: the drawing and the markers are still to be written.)
#include "ui/KeltoDisplay.h"

POINT g_thumbOrigin = {1, 6};
uint8_t g_markerBlink = 0;
int32_t g_markerPaints = 0;
POINT g_prevMarkers[kDisplayMarkers] = {};

KeltoDisplay::KeltoDisplay()
{
    ResetMarkers();
    InitAnchors();
}

KeltoDisplay::~KeltoDisplay() = default;

void KeltoDisplay::InitAnchors()
{
    for (POINT& anchor : m_anchors) anchor = {60, 80};
}

void KeltoDisplay::ResetMarkers()
{
    for (POINT& marker : m_markers) marker = {-1, -1};
}

void KeltoDisplay::SetScreenState(CString status)
{
    m_status = status;
    Invalidate(TRUE);
}

void KeltoDisplay::ShowHint(const ActionList&)
{
    Invalidate(TRUE);
}

const CMessageMap* KeltoDisplay::GetMessageMap() const
{
    return CStatic::GetMessageMap();
}

void KeltoDisplay::OnPaint() {}
