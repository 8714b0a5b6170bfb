// The board display: the skin slice behind the control, the button picture or the board
// thumbnail, and the hint markers, which blink while "Always hint" is on and expire after a few
// paints. Every paint goes through one off-screen buffer.
#include "ui/KeltoDisplay.h"

#include <algorithm>

#include "framework/App.h"
#include "framework/Wnd.h"
#include "gamescreen/GameScreen.h"
#include "resources/ResourceIds.h"
#include "ui/BufferDC.h"
#include "ui/Settings.h"

POINT g_thumbOrigin = {1, 6};
uint8_t g_markerBlink = 0;
int32_t g_markerPaints = 0;
POINT g_prevMarkers[kDisplayMarkers] = {};

namespace {

// The control's top-left in the main dialog's client area: the point of the skin behind it.
constexpr POINT kSkinOrigin = {8, 11};
// The largest thumbnail of the board; a smaller board is drawn at its own size.
constexpr int kThumbMaxWidth = 210;
constexpr int kThumbMaxHeight = 160;
// A marker bitmap is placed with its top-left this far above and left of the marker's centre.
constexpr int kMarkerHalf = 12;
// After this many paints since the hint, a marker is drawn a last time and removed.
constexpr int32_t kMarkerLastPaint = 5;

// Where the button picture k and the marker for action code k go.
constexpr POINT kAnchors[kDisplayAnchors] = {{60, 60}, {60, 80}, {60, 80}, {60, 80}, {60, 60}, {60, 80}, {60, 80}};

// Width and height of the captured board (its rectangle includes both corners).
SIZE BoardSize()
{
    return SIZE{g_boardRect.right - g_boardRect.left + 1, g_boardRect.bottom - g_boardRect.top + 1};
}

// The thumbnail's size in one dimension: shrunk to the limit, never enlarged.
int ThumbExtent(int extent, int limit)
{
    return std::min(extent, limit);
}

// The factor that maps board pixels to thumbnail pixels in one dimension. A board rectangle
// that was never set has extent 1 and scale 1.
double ThumbScale(int extent, int limit)
{
    return extent > 0 ? static_cast<double>(ThumbExtent(extent, limit)) / extent : 1.0;
}

void LoadResourceBitmap(CBitmap& bitmap, UINT id)
{
    bitmap.Attach(::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id)));
}

bool SamePoint(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}

}  // namespace

KeltoDisplay::KeltoDisplay()
{
    ResetMarkers();
    // The board picture of an earlier display is stale: the first capture brings a new one.
    g_boardImage.DeleteObject();
    LoadResourceBitmap(m_background, IDB_SKIN);
    LoadResourceBitmap(m_markerBmp[0], IDB_MARKER_GEM);
    LoadResourceBitmap(m_markerBmp[1], IDB_MARKER_FRAME);
    m_markerStyle = 0;
    InitAnchors();
}

KeltoDisplay::~KeltoDisplay() = default;

const CMessageMap* KeltoDisplay::GetMessageMap() const
{
    using M = CMessageMapOf<KeltoDisplay>;
    static const CMessageEntry entries[] = {
        M::Message<WM_PAINT, &KeltoDisplay::OnPaint>(),
        M::Message<WM_ERASEBKGND, &NoEraseBkgnd>(),
    };
    static const CMessageMap map(CStatic::GetMessageMap(), entries);
    return &map;
}

void KeltoDisplay::InitAnchors()
{
    std::copy(std::begin(kAnchors), std::end(kAnchors), m_anchors);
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

void KeltoDisplay::ShowHint(const ActionList& actions)
{
    g_markerPaints = 0;
    ResetMarkers();
    if (!actions.empty()) {
        const ActionCode action = actions.front();
        if (action == kActionPlayMove) {
            const SIZE board = BoardSize();
            const double sx = ThumbScale(board.cx, kThumbMaxWidth);
            const double sy = ThumbScale(board.cy, kThumbMaxHeight);
            m_markerStyle = 0;
            const GemPoint ends[2] = {g_hintMove.from.Load(), g_hintMove.to.Load()};
            for (int j = 0; j < 2; ++j) {
                if (ends[j].x == -1 && ends[j].y == -1) continue;
                m_markers[j].x = static_cast<LONG>((ends[j].x - g_boardRect.left) * sx + g_thumbOrigin.x);
                m_markers[j].y = static_cast<LONG>((ends[j].y - g_boardRect.top) * sy + g_thumbOrigin.y);
            }
        } else if (action >= 0 && action < kDisplayAnchors) {
            // Every other code presses the button of its screen-state position, anchored there.
            m_markerStyle = 0;
            m_markers[0] = m_anchors[action];
        }
    }
    // A changed hint starts visible; the same hint renewed keeps blinking in its phase.
    bool changed = false;
    for (int i = 0; i < kDisplayMarkers; ++i) changed = changed || !SamePoint(m_markers[i], g_prevMarkers[i]);
    if (changed) g_markerBlink = 0;
    std::copy(std::begin(m_markers), std::end(m_markers), g_prevMarkers);
    Invalidate(TRUE);
}

// WM_PAINT: the whole control is drawn into the buffer, which reaches the screen in one copy.
void KeltoDisplay::OnPaint()
{
    CBufferDC dc(this);
    RECT window{};
    GetWindowRect(&window);
    const int cw = window.right - window.left, ch = window.bottom - window.top;
    {
        CMemoryDC skinDc(dc);
        CScopedSelect skin(skinDc, m_background);
        if (skin.Selected()) dc.BitBlt(0, 0, cw, ch, &skinDc, kSkinOrigin.x, kSkinOrigin.y, SRCCOPY);
    }
    if (m_status.IsEmpty()) return;

    int shown = -1;
    for (int k = 0; k < kScreenButtons && shown < 0; ++k)
        if (m_status[k] == kScreenShowing) shown = k;
    if (shown >= 0) {
        g_buttonImages[static_cast<size_t>(shown)].Draw(&dc, m_anchors[shown].x, m_anchors[shown].y);
    } else {
        const SIZE board = BoardSize();
        g_boardImage.StretchDraw(&dc, g_thumbOrigin.x, g_thumbOrigin.y, ThumbExtent(board.cx, kThumbMaxWidth),
                                 ThumbExtent(board.cy, kThumbMaxHeight));
    }

    const CTransBmp& marker = m_markerBmp[m_markerStyle == 0 ? 0 : 1];
    for (POINT& point : m_markers) {
        if (point.x <= -1 || point.y <= -1) continue;
        if (g_markerBlink == 0 || !g_alwaysHint) marker.Draw(&dc, point.x - kMarkerHalf, point.y - kMarkerHalf);
        if (g_markerPaints > kMarkerLastPaint || !g_alwaysHint) point = {-1, -1};
    }
    ++g_markerPaints;
    g_markerBlink ^= 1;
}
