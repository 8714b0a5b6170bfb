// Reads of the snapshot, cut to its size.
#include "gamescreen/SnapshotReads.h"

#include "gamescreen/CellReading.h"
#include "gamescreen/GameLayout.h"
#include "imaging/Capture.h"
#include "imaging/Colour.h"
#include "imaging/ImageOps.h"
#include "imaging/Match.h"

namespace {

const COLORREF kLabelStripGrey = RGB(33, 33, 33);
const COLORREF kLabelStripBlack = RGB(0, 0, 0);
const COLORREF kButtonOrange = RGB(255, 150, 0);
constexpr int32_t kDarkStripTolerance = 5;
constexpr int32_t kDarkStripMinimum = 50;
constexpr int32_t kOrangeEdgeMinimum = 10;

}  // namespace

bool ClipToSnapshot(RECT& rect)
{
    const BitmapSize size = GetBitmapSize(g_windowSnapshot.Get());
    return size.width > 0 && size.height > 0 && ClipRectToSize(rect, size.width, size.height);
}

bool FindTemplateInSnapshot(HWND window, uint16_t id, RECT area, POINT& out, int32_t fuzzyPercent)
{
    if (!ClipToSnapshot(area)) return false;
    if (fuzzyPercent >= 0) return FindResourceTemplateFuzzy(window, id, out, area, false, false, fuzzyPercent);
    return FindResourceTemplate(window, id, out, area, false, false);
}

bool FindFirstTemplate(HWND window, std::initializer_list<uint16_t> ids, RECT area, int32_t tolerance, POINT& out)
{
    g_matchTolerance = tolerance;
    bool found = false;
    for (uint16_t id : ids)
        if ((found = FindTemplateInSnapshot(window, id, area, out))) break;
    g_matchTolerance = 0;
    return found;
}

int32_t CountInSnapshot(HWND window, COLORREF colour, RECT rect, int32_t tolerance)
{
    if (!ClipToSnapshot(rect)) return 0;
    return CountColourInWindow(window, colour, rect, tolerance);
}

bool EndOfGameChecks(HWND window, POINT hit, int32_t orangeTolerance)
{
    const RECT strip = EndDarkStripRect(hit);
    const bool dark = CountInSnapshot(window, kLabelStripGrey, strip, kDarkStripTolerance) >= kDarkStripMinimum ||
                      CountInSnapshot(window, kLabelStripBlack, strip, kDarkStripTolerance) >= kDarkStripMinimum;
    if (!dark) return false;
    return CountInSnapshot(window, kButtonOrange, EndOrangeBelowRect(hit), orangeTolerance) >= kOrangeEdgeMinimum ||
           CountInSnapshot(window, kButtonOrange, EndOrangeAboveRect(hit), orangeTolerance) >= kOrangeEdgeMinimum;
}

SnapshotRegion::SnapshotRegion(HWND window, RECT rect)
{
    if (!ClipToSnapshot(rect)) return;
    OwnedBitmap capture;
    if (!CaptureRegion(window, rect, capture, false) || !m_image.CreateFromHBITMAP(capture.Get())) return;
    m_rect = rect;
}

int32_t SnapshotRegion::Count(RECT rect, COLORREF colour, int32_t tolerance) const
{
    if (!m_image.IsValid()) return 0;
    // Into the region's own coordinates; whatever lies outside it counts nothing.
    const RECT local{rect.left - m_rect.left, rect.top - m_rect.top, rect.right - m_rect.left,
                     rect.bottom - m_rect.top};
    return CountColourInImageRect(m_image, local, colour, tolerance);
}
