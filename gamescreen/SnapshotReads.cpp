// Reads of the snapshot through its in-memory picture, cut to its size. Only the game window's
// reads go this way; a read of the desktop window is a screen capture and takes the GDI route.
#include "gamescreen/SnapshotReads.h"

#include "gamescreen/GameLayout.h"
#include "gamescreen/PictureReads.h"
#include "imaging/Capture.h"
#include "imaging/Colour.h"
#include "imaging/ImageOps.h"
#include "imaging/Match.h"

#include <map>
#include <memory>

namespace {

const COLORREF kLabelStripGrey = RGB(33, 33, 33);
const COLORREF kLabelStripBlack = RGB(0, 0, 0);
const COLORREF kButtonOrange = RGB(255, 150, 0);
constexpr int32_t kDarkStripTolerance = 5;
constexpr int32_t kDarkStripMinimum = 50;
constexpr int32_t kOrangeEdgeMinimum = 10;

// The picture of g_windowSnapshot and the bitmap it was made from (not owned).
struct SnapshotPicture {
    HBITMAP source = nullptr;
    bool tried = false;
    DibImage image;
};
SnapshotPicture snapshotPicture;

// The snapshot as a 24-bit picture, converted on the first read after it changed; null when
// there is none (or it is a palette picture, which the GDI route reads).
const DibImage* PictureOfSnapshot()
{
    HBITMAP current = g_windowSnapshot.Get();
    if (!current) return nullptr;
    if (!snapshotPicture.tried || snapshotPicture.source != current) {
        snapshotPicture.source = current;
        snapshotPicture.tried = true;
        snapshotPicture.image.CreateFromHBITMAP(current);
    }
    const DibImage& image = snapshotPicture.image;
    return image.IsValid() && !image.IsIndexed() ? &image : nullptr;
}

// The templates are the program's own resources and never change: each is loaded and converted
// once, on its first search.
const DibImage& TemplatePicture(uint16_t id)
{
    static std::map<uint16_t, std::unique_ptr<DibImage>> pictures;
    std::unique_ptr<DibImage>& picture = pictures[id];
    if (!picture) {
        picture = std::make_unique<DibImage>();
        const OwnedBitmap bitmap = LoadBitmapResource(id);
        picture->CreateFromHBITMAP(bitmap.Get());
    }
    return *picture;
}

bool ReadsSnapshot(HWND window) { return window != GetDesktopWindow(); }

}  // namespace

void ForgetSnapshotPicture()
{
    snapshotPicture.source = nullptr;
    snapshotPicture.tried = false;
    snapshotPicture.image.Destroy();
}

void ReplaceSnapshot(HBITMAP bitmap)
{
    g_windowSnapshot.Reset(bitmap);
    ForgetSnapshotPicture();
}

bool ClipToSnapshot(RECT& rect)
{
    const BitmapSize size = GetBitmapSize(g_windowSnapshot.Get());
    return size.width > 0 && size.height > 0 && ClipRectToSize(rect, size.width, size.height);
}

bool FindTemplateInSnapshot(HWND window, uint16_t id, RECT area, POINT& out, int32_t fuzzyPercent)
{
    if (!ClipToSnapshot(area)) return false;
    const DibImage* picture = ReadsSnapshot(window) ? PictureOfSnapshot() : nullptr;
    if (picture) return FindTemplateInImageRect(*picture, TemplatePicture(id), area, g_matchTolerance, fuzzyPercent, out);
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
    const DibImage* picture = ReadsSnapshot(window) ? PictureOfSnapshot() : nullptr;
    if (picture) return CountColourInImageRect(*picture, rect, colour, tolerance);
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
