// Pixel loops over in-memory pictures. Direct-colour pictures are read straight from their rows;
// only palette pictures go through the per-pixel calls.
#include "imaging/ImageOps.h"

#include <cstddef>
#include <limits>

int32_t g_matchTolerance = 0;

namespace {

// Top-down view of a picture's rows (the block stores them bottom-up).
struct RowView {
    const uint8_t* top = nullptr;  // not owned: the picture's top row
    ptrdiff_t step = 0;            // from one row to the one below it
    int32_t width = 0;
    int32_t height = 0;

    explicit RowView(const DibImage& image)
    {
        if (!image.IsValid() || image.GetWidth() <= 0 || image.GetHeight() <= 0) return;
        width = image.GetWidth();
        height = image.GetHeight();
        top = image.GetBits(static_cast<uint32_t>(height - 1));
        step = -static_cast<ptrdiff_t>(image.GetEffWidth());
    }
    const uint8_t* Row(int32_t r) const { return top + step * r; }
};

bool Usable(const DibImage& image) { return image.IsValid() && image.GetWidth() > 0 && image.GetHeight() > 0; }

// A pixel by top-down coordinates through the palette (or the rows), as a colour to compare.
RGBQUAD ColourAt(const DibImage& image, int32_t x, int32_t rowFromTop)
{
    return image.GetPixelColor(x, image.GetHeight() - 1 - rowFromTop, false);
}

bool SameColour(RGBQUAD a, RGBQUAD b)
{
    return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
}

// Number of pixels among n that have a channel outside the tolerance; branch-free so that the
// compiler can vectorise it.
int32_t BadPixels(const uint8_t* a, const uint8_t* b, int32_t n, int32_t tolerance)
{
    int32_t bad = 0;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t db = a[3 * i] - b[3 * i];
        const int32_t dg = a[3 * i + 1] - b[3 * i + 1];
        const int32_t dr = a[3 * i + 2] - b[3 * i + 2];
        bad += ((db < 0 ? -db : db) > tolerance) | ((dg < 0 ? -dg : dg) > tolerance) |
               ((dr < 0 ? -dr : dr) > tolerance);
    }
    return bad;
}

// Palette route shared by both matchers: exact colours, the first differing pixel ends a candidate.
bool MatchIndexed(const DibImage& capture, const DibImage& templ, POINT& out)
{
    const int32_t W = capture.GetWidth(), H = capture.GetHeight();
    const int32_t w = templ.GetWidth(), h = templ.GetHeight();
    for (int32_t y = 0; y <= H - h; ++y) {
        for (int32_t x = 0; x <= W - w; ++x) {
            bool pass = true;
            for (int32_t r = 0; r < h && pass; ++r)
                for (int32_t c = 0; c < w && pass; ++c)
                    pass = SameColour(ColourAt(templ, c, r), ColourAt(capture, x + c, y + r));
            if (pass) {
                out.x = x + w / 2;
                out.y = y + h / 2;
                return true;
            }
        }
    }
    return false;
}

bool SizesAllowSearch(const DibImage& capture, const DibImage& templ)
{
    return Usable(capture) && Usable(templ) && templ.GetWidth() <= capture.GetWidth() &&
           templ.GetHeight() <= capture.GetHeight();
}

}  // namespace

int32_t FuzzyAllowance(int32_t percent, int64_t pixelCount)
{
    const float allowed = static_cast<float>(percent / 100.0 * static_cast<double>(pixelCount));
    // Out-of-range values cannot be converted; they mean "nothing" or "everything" may differ.
    if (!(allowed > -2147483648.0f)) return std::numeric_limits<int32_t>::min();
    if (allowed >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(allowed);
}

bool MatchTemplateImage(const DibImage& capture, const DibImage& templ, int32_t tolerance, POINT& out)
{
    if (!SizesAllowSearch(capture, templ)) return false;
    if (capture.IsIndexed() || templ.IsIndexed()) return MatchIndexed(capture, templ, out);
    if (tolerance < 0) return false;  // no pixel can pass

    const RowView cap(capture), tpl(templ);
    const int32_t w = tpl.width, h = tpl.height;
    const int32_t rowBytes = 3 * w;
    for (int32_t y = 0; y <= cap.height - h; ++y) {
        for (int32_t x = 0; x <= cap.width - w; ++x) {
            bool pass = true;
            for (int32_t r = 0; r < h && pass; ++r) {
                const uint8_t* c = cap.Row(y + r) + 3 * x;
                const uint8_t* t = tpl.Row(r);
                for (int32_t i = 0; i < rowBytes; ++i) {
                    if (!ChannelWithin(c[i], t[i], tolerance)) {
                        pass = false;
                        break;
                    }
                }
            }
            if (pass) {
                out.x = x + w / 2;
                out.y = y + h / 2;
                return true;
            }
        }
    }
    return false;
}

bool MatchTemplateFuzzyImage(const DibImage& capture, const DibImage& templ, int32_t tolerance, int32_t percent,
                             POINT& out)
{
    if (!SizesAllowSearch(capture, templ)) return false;
    if (capture.IsIndexed() || templ.IsIndexed()) return MatchIndexed(capture, templ, out);

    const RowView cap(capture), tpl(templ);
    const int32_t w = tpl.width, h = tpl.height;
    const int32_t allowed = FuzzyAllowance(percent, int64_t{w} * h);
    if (allowed < 0) return false;  // not even a perfect candidate is within a negative allowance
    for (int32_t y = 0; y <= cap.height - h; ++y) {
        for (int32_t x = 0; x <= cap.width - w; ++x) {
            // Counting a whole row before testing the allowance gives the same answer as testing
            // after every pixel: a candidate over the allowance fails either way.
            int32_t bad = 0;
            for (int32_t r = 0; r < h && bad <= allowed; ++r)
                bad += BadPixels(cap.Row(y + r) + 3 * x, tpl.Row(r), w, tolerance);
            if (bad <= allowed) {
                out.x = x + w / 2;
                out.y = y + h / 2;
                return true;
            }
        }
    }
    return false;
}

int32_t CountColourImage(const DibImage& image, COLORREF colour, int32_t tolerance)
{
    if (!Usable(image)) return 0;
    int32_t count = 0;
    if (image.IsIndexed()) {
        for (int32_t r = 0; r < image.GetHeight(); ++r)
            for (int32_t x = 0; x < image.GetWidth(); ++x) {
                const RGBQUAD q = ColourAt(image, x, r);
                const uint8_t bgr[3] = {q.rgbBlue, q.rgbGreen, q.rgbRed};
                count += PixelWithin(bgr, colour, tolerance);
            }
        return count;
    }
    const RowView view(image);
    for (int32_t r = 0; r < view.height; ++r) {
        const uint8_t* p = view.Row(r);
        for (int32_t x = 0; x < view.width; ++x, p += 3) count += PixelWithin(p, colour, tolerance);
    }
    return count;
}

int32_t BinariseImage(DibImage& image, COLORREF ink, COLORREF background, int32_t tolerance)
{
    if (!Usable(image)) return 0;
    int32_t count = 0;
    if (image.IsIndexed()) {
        for (int32_t r = 0; r < image.GetHeight(); ++r)
            for (int32_t x = 0; x < image.GetWidth(); ++x) {
                const int32_t y = image.GetHeight() - 1 - r;
                const RGBQUAD q = image.GetPixelColor(x, y, false);
                const uint8_t bgr[3] = {q.rgbBlue, q.rgbGreen, q.rgbRed};
                const bool isInk = PixelWithin(bgr, ink, tolerance);
                count += isInk;
                image.SetPixelColorRef(x, y, isInk ? ink : background);
            }
        return count;
    }
    const uint8_t inkBgr[3] = {GetBValue(ink), GetGValue(ink), GetRValue(ink)};
    const uint8_t backBgr[3] = {GetBValue(background), GetGValue(background), GetRValue(background)};
    const RowView view(image);
    for (int32_t r = 0; r < view.height; ++r) {
        uint8_t* p = const_cast<uint8_t*>(view.Row(r));
        for (int32_t x = 0; x < view.width; ++x, p += 3) {
            const bool isInk = PixelWithin(p, ink, tolerance);
            count += isInk;
            const uint8_t* src = isInk ? inkBgr : backBgr;
            p[0] = src[0];
            p[1] = src[1];
            p[2] = src[2];
        }
    }
    return count;
}

bool FindColourPixelImage(const DibImage& image, COLORREF colour, POINT& out, RECT bounds, int32_t firstRowMode,
                          int32_t side, bool inclusive, int32_t tolerance)
{
    const int64_t W = Usable(image) ? image.GetWidth() : 0;
    const int64_t H = Usable(image) ? image.GetHeight() : 0;
    // Negative starts would read before the picture; they are taken as 0.
    int64_t x0 = bounds.left < 0 ? 0 : bounds.left, y0 = bounds.top < 0 ? 0 : bounds.top;
    int64_t x1 = bounds.right, y1 = bounds.bottom;
    if (inclusive) {
        ++x1;
        ++y1;
    }
    if (x0 > W) x0 = W;
    if (y0 > H) y0 = H;
    if (x1 > W) x1 = W;
    if (y1 > H) y1 = H;
    if (x0 == W || y0 == H) return false;

    out.x = -1;
    out.y = -1;
    const bool indexed = image.IsIndexed();
    const RGBQUAD wanted = DibImage::RGBtoRGBQUAD(colour);
    const RowView view(image);
    auto matches = [&](int32_t x, int32_t r) {
        if (indexed) return SameColour(ColourAt(image, x, r), wanted);
        return PixelWithin(view.Row(r) + 3 * x, colour, tolerance);
    };

    if (firstRowMode == 0 && (side == 0 || side == 1)) {
        for (int64_t r = y0; r < y1; ++r)
            for (int64_t x = x0; x < x1; ++x)
                if (matches(static_cast<int32_t>(x), static_cast<int32_t>(r)) &&
                    (out.x == -1 || (side == 0 ? x < out.x : x > out.x))) {
                    out.x = static_cast<LONG>(x);
                    out.y = static_cast<LONG>(r);
                }
    } else if (firstRowMode == 1 && (side == 0 || side == 1)) {
        const int64_t first = side == 0 ? y0 : y1 - 1;
        const int64_t last = side == 0 ? y1 : y0 - 1;
        const int64_t dir = side == 0 ? 1 : -1;
        for (int64_t r = first; r != last && out.x == -1; r += dir) {
            if (r < y0 || r >= y1) break;
            for (int64_t x = x0; x < x1; ++x)
                if (matches(static_cast<int32_t>(x), static_cast<int32_t>(r))) {
                    out.x = static_cast<LONG>(x);
                    out.y = static_cast<LONG>(r);
                    break;
                }
        }
    }
    return out.x != -1;
}
