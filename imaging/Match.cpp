// Template matching on GDI bitmaps and window regions; the loops are in ImageOps.cpp.
#include "imaging/Match.h"

#include "imaging/Capture.h"

namespace {


// Both bitmaps become in-memory pictures, and the loops then run with the shared g_matchTolerance.
// If either conversion fails, the result is false and out is untouched.
bool MatchBitmaps(HBITMAP capture, HBITMAP templ, POINT& out, int32_t percent, bool fuzzy)
{
    DibImage captureImage, templateImage;
    if (!captureImage.CreateFromHBITMAP(capture) || !templateImage.CreateFromHBITMAP(templ)) return false;
    if (fuzzy) return MatchTemplateFuzzyImage(captureImage, templateImage, g_matchTolerance, percent, out);
    return MatchTemplateImage(captureImage, templateImage, g_matchTolerance, out);
}

bool FindInWindow(HWND window, HBITMAP templ, POINT& out, RECT rect, bool frameMatch, bool frameArea,
                  int32_t percent, bool fuzzy)
{
    OwnedBitmap capture;
    // If the capture yields no bitmap, CreateFromHBITMAP refuses the null handle, so nothing is
    // found.
    CaptureRegion(window, rect, capture, false);
    const bool found = MatchBitmaps(capture.Get(), templ, out, percent, fuzzy);
    if (found) {
        // The match is relative to the captured region, so it is shifted into window coordinates.
        // A centre (10, 4) in a region at (100, 50) becomes (110, 54).
        out.x += rect.left;
        out.y += rect.top;
    }
    if (frameMatch || frameArea) {
        // The frames are drawn straight onto the window as visual feedback: the searched area in
        // green, the match in red.
        ScopedWindowDC dc(window);
        if (dc.Get()) {
            if (frameArea) DrawFrame(dc.Get(), rect, g_penGreen);
            if (found && frameMatch) {
                const BitmapSize size = GetBitmapSize(templ);
                // The box extends half the template size around the centre; odd sizes lose a
                // pixel, so a width of 23 gives 22.
                const RECT box = {out.x - size.width / 2, out.y - size.height / 2, out.x + size.width / 2,
                                  out.y + size.height / 2};
                DrawFrame(dc.Get(), box, g_penRed);
            }
        }
    }
    return found;
}

}  // namespace

bool MatchTemplate(HBITMAP capture, HBITMAP templ, POINT& out) { return MatchBitmaps(capture, templ, out, 0, false); }

bool MatchTemplateFuzzy(HBITMAP capture, HBITMAP templ, POINT& out, int32_t percent)
{
    return MatchBitmaps(capture, templ, out, percent, true);
}

bool FindTemplateInWindow(HWND window, HBITMAP templ, POINT& out, RECT rect, bool frameMatch, bool frameArea)
{
    return FindInWindow(window, templ, out, rect, frameMatch, frameArea, 0, false);
}

bool FindTemplateFuzzyInWindow(HWND window, HBITMAP templ, POINT& out, RECT rect, bool frameMatch, bool frameArea,
                               int32_t percent)
{
    return FindInWindow(window, templ, out, rect, frameMatch, frameArea, percent, true);
}

bool FindResourceTemplate(HWND window, uint16_t id, POINT& out, RECT rect, bool frameMatch, bool frameArea)
{
    // The template is deleted when the search returns. A failed load gives a null template, which
    // makes the search return false.
    const OwnedBitmap templ = LoadBitmapResource(id);
    return FindTemplateInWindow(window, templ.Get(), out, rect, frameMatch, frameArea);
}

bool FindResourceTemplateFuzzy(HWND window, uint16_t id, POINT& out, RECT rect, bool frameMatch, bool frameArea,
                               int32_t percent)
{
    const OwnedBitmap templ = LoadBitmapResource(id);
    return FindTemplateFuzzyInWindow(window, templ.Get(), out, rect, frameMatch, frameArea, percent);
}
