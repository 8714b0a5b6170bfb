// Template searches over in-memory pictures. Every candidate position is accepted or rejected
// exactly by the rule (each template pixel within the tolerance on every channel, or at most
// the allowance of pixels outside it), and the first accepted position in reading order wins.
// The speed comes from two things that cannot change the answer: the order in which the pixels
// of one candidate are looked at (the most telling first), and testing sixteen neighbouring
// candidates of a row at once.
#include "imaging/ImageOps.h"

#include "imaging/RowView.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#if !defined(VANTRIK_IMAGING_NO_SIMD) && (defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64))
#define VANTRIK_IMAGING_SSE2 1
#include <emmintrin.h>
#endif

using namespace imaging_detail;

namespace {

constexpr int32_t kLanes = 16;                        // candidates tested together
constexpr uint64_t kPixelStarts = 0x249249249249ull;  // bit 3i for the 16 pixels of 48 bytes
constexpr int64_t kMaxWideTemplate = 16384;           // pixels; larger templates go row by row

bool SizesAllowSearch(const DibImage& capture, const DibImage& templ)
{
    return Usable(capture) && Usable(templ) && templ.GetWidth() <= capture.GetWidth() &&
           templ.GetHeight() <= capture.GetHeight();
}

void SetCentre(POINT& out, int32_t x, int32_t y, int32_t w, int32_t h)
{
    out.x = x + w / 2;
    out.y = y + h / 2;
}

// Palette pictures compare exact colours through their palettes; the first differing pixel ends
// a candidate, for both matchers.
bool MatchIndexed(const DibImage& capture, const DibImage& templ, POINT& out)
{
    const int32_t W = capture.GetWidth(), H = capture.GetHeight();
    const int32_t w = templ.GetWidth(), h = templ.GetHeight();
    for (int32_t y = 0; y <= H - h; ++y)
        for (int32_t x = 0; x <= W - w; ++x) {
            bool pass = true;
            for (int32_t r = 0; r < h && pass; ++r)
                for (int32_t c = 0; c < w && pass; ++c)
                    pass = SameColour(ColourAt(templ, c, r), ColourAt(capture, x + c, y + r));
            if (pass) {
                SetCentre(out, x, y, w, h);
                return true;
            }
        }
    return false;
}

int32_t Distance(const uint8_t* a, const uint8_t* b)
{
    int32_t d = 0;
    for (int i = 0; i < 3; ++i) d = std::max(d, std::abs(a[i] - b[i]));
    return d;
}

struct Probe {
    int32_t col = 0;
    int32_t row = 0;
    uint8_t bgr[3] = {};
};

// Two template pixels to test before the others: the one farthest from the template's median
// colour, then the one farthest from that. On a flat area of any colour at most one of two
// distant colours can pass, so positions there fail at once.
void ChooseProbes(const RowView& tpl, Probe& first, Probe& second)
{
    uint32_t histogram[3][256] = {};
    for (int32_t r = 0; r < tpl.height; ++r) {
        const uint8_t* p = tpl.Row(r);
        for (int32_t i = 0; i < 3 * tpl.width; ++i) ++histogram[i % 3][p[i]];
    }
    uint8_t median[3] = {};
    const uint32_t half = static_cast<uint32_t>(tpl.width * tpl.height) / 2;
    for (int c = 0; c < 3; ++c) {
        uint32_t seen = 0;
        int v = 0;
        while (v < 255 && (seen += histogram[c][v]) <= half) ++v;
        median[c] = static_cast<uint8_t>(v);
    }
    auto farthestFrom = [&tpl](const uint8_t* colour, Probe& probe) {
        int32_t best = -1;
        for (int32_t r = 0; r < tpl.height; ++r)
            for (int32_t x = 0; x < tpl.width; ++x) {
                const uint8_t* p = tpl.Row(r) + 3 * x;
                const int32_t d = Distance(p, colour);
                if (d > best) {
                    best = d;
                    probe.col = x;
                    probe.row = r;
                    std::copy(p, p + 3, probe.bgr);
                }
            }
    };
    farthestFrom(median, first);
    farthestFrom(first.bgr, second);
}

// One probe pixel tested at sixteen neighbouring candidates (tolerance 0..254).
class ProbeTest {
public:
    ProbeTest(const Probe& probe, int32_t tolerance) : m_probe(probe), m_tolerance(tolerance)
    {
#ifdef VANTRIK_IMAGING_SSE2
        alignas(16) uint8_t pattern[48];
        for (int i = 0; i < 48; ++i) pattern[i] = probe.bgr[i % 3];
        for (int k = 0; k < 3; ++k) m_pattern[k] = _mm_load_si128(reinterpret_cast<const __m128i*>(pattern + 16 * k));
        m_tol = _mm_set1_epi8(static_cast<char>(tolerance));
#endif
    }

    bool One(const uint8_t* p) const
    {
        return ChannelWithin(p[0], m_probe.bgr[0], m_tolerance) && ChannelWithin(p[1], m_probe.bgr[1], m_tolerance) &&
               ChannelWithin(p[2], m_probe.bgr[2], m_tolerance);
    }

    // Bit 3i is set when pixel i of the sixteen starting at p passes.
    uint64_t Sixteen(const uint8_t* p) const
    {
#ifdef VANTRIK_IMAGING_SSE2
        const __m128i zero = _mm_setzero_si128();
        uint64_t ok = 0;
        for (int k = 0; k < 3; ++k) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
            const __m128i d = _mm_or_si128(_mm_subs_epu8(a, m_pattern[k]), _mm_subs_epu8(m_pattern[k], a));
            const __m128i pass = _mm_cmpeq_epi8(_mm_subs_epu8(d, m_tol), zero);
            ok |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(pass))) << (16 * k);
        }
        return ok & (ok >> 1) & (ok >> 2) & kPixelStarts;
#else
        uint64_t ok = 0;
        for (int i = 0; i < kLanes; ++i) ok |= static_cast<uint64_t>(One(p + 3 * i)) << (3 * i);
        return ok;
#endif
    }

private:
    Probe m_probe;
    int32_t m_tolerance;
#ifdef VANTRIK_IMAGING_SSE2
    __m128i m_pattern[3];
    __m128i m_tol;
#endif
};

bool CandidatePasses(const RowView& cap, const RowView& tpl, int32_t x, int32_t y, int32_t tolerance)
{
    const int32_t rowBytes = 3 * tpl.width;
    for (int32_t r = 0; r < tpl.height; ++r) {
        const uint8_t* c = cap.Row(y + r) + 3 * x;
        const uint8_t* t = tpl.Row(r);
        for (int32_t i = 0; i < rowBytes; ++i)
            if (!ChannelWithin(c[i], t[i], tolerance)) return false;
    }
    return true;
}

// Pixels of n that have a channel outside the tolerance.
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

// Candidate by candidate, a row of template pixels at a time: a candidate over the allowance
// fails whether it is noticed after one pixel or after the whole row.
bool FuzzyByRows(const RowView& cap, const RowView& tpl, int32_t tolerance, int32_t allowed, POINT& out)
{
    const int32_t w = tpl.width, h = tpl.height;
    for (int32_t y = 0; y <= cap.height - h; ++y)
        for (int32_t x = 0; x <= cap.width - w; ++x) {
            int32_t bad = 0;
            for (int32_t r = 0; r < h && bad <= allowed; ++r) bad += BadPixels(cap.Row(y + r) + 3 * x, tpl.Row(r), w, tolerance);
            if (bad <= allowed) {
                SetCentre(out, x, y, w, h);
                return true;
            }
        }
    return false;
}

#ifdef VANTRIK_IMAGING_SSE2
// Sixteen candidates of a row at once, each with a saturating byte counter of its bad pixels
// (so the allowance must be at most 254). The capture is split into blue, green and red planes
// whose rows are padded so that the last group may read past the last candidate.
bool FuzzySixteenWide(const RowView& cap, const RowView& tpl, int32_t tolerance, int32_t allowed, POINT& out)
{
    const int32_t W = cap.width, H = cap.height, w = tpl.width, h = tpl.height;
    const int32_t nx = W - w + 1, ny = H - h + 1;
    const size_t planeStride = static_cast<size_t>(W) + kLanes;
    const size_t planeSize = planeStride * static_cast<size_t>(H);
    std::vector<uint8_t> planes(3 * planeSize, 0);
    for (int32_t r = 0; r < H; ++r) {
        const uint8_t* p = cap.Row(r);
        uint8_t* b = &planes[r * planeStride];
        uint8_t* g = b + planeSize;
        uint8_t* red = g + planeSize;
        for (int32_t x = 0; x < W; ++x) {
            b[x] = p[3 * x];
            g[x] = p[3 * x + 1];
            red[x] = p[3 * x + 2];
        }
    }

    // Visit the template's pixels spread over the whole template rather than row by row, so
    // that a candidate on an area that agrees with one part of the template fails as early as
    // one on noise.
    struct Visit {
        size_t offset;
        __m128i b, g, r;
    };
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    size_t spread = std::max<size_t>(1, n * 5 / 8);
    auto gcd = [](size_t a, size_t b) {
        while (b) a = std::exchange(b, a % b);
        return a;
    };
    while (gcd(spread, n) != 1) ++spread;
    std::vector<Visit> visits(n);
    for (size_t k = 0; k < n; ++k) {
        const size_t index = (k * spread) % n;
        const int32_t r = static_cast<int32_t>(index / static_cast<size_t>(w));
        const int32_t c = static_cast<int32_t>(index % static_cast<size_t>(w));
        const uint8_t* p = tpl.Row(r) + 3 * c;
        visits[k] = Visit{static_cast<size_t>(r) * planeStride + static_cast<size_t>(c),
                          _mm_set1_epi8(static_cast<char>(p[0])), _mm_set1_epi8(static_cast<char>(p[1])),
                          _mm_set1_epi8(static_cast<char>(p[2]))};
    }

    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi8(1);
    const __m128i tol = _mm_set1_epi8(static_cast<char>(tolerance));
    const __m128i overAllowance = _mm_set1_epi8(static_cast<char>(allowed + 1));
    auto absDiff = [](__m128i a, __m128i b) { return _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a)); };
    auto rejectedMask = [&](__m128i count) {
        return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(count, overAllowance), count));
    };

    for (int32_t y = 0; y < ny; ++y) {
        const uint8_t* rowB = &planes[static_cast<size_t>(y) * planeStride];
        for (int32_t x0 = 0; x0 < nx; x0 += kLanes) {
            // Lanes past the last candidate start out rejected.
            alignas(16) uint8_t start[kLanes];
            for (int32_t i = 0; i < kLanes; ++i) start[i] = x0 + i < nx ? 0 : 255;
            __m128i count = _mm_load_si128(reinterpret_cast<const __m128i*>(start));
            const uint8_t* base = rowB + x0;
            bool allRejected = false;
            for (size_t k = 0; k < n; ++k) {
                const Visit& v = visits[k];
                const uint8_t* p = base + v.offset;
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + planeSize));
                const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2 * planeSize));
                const __m128i over = _mm_or_si128(
                    _mm_or_si128(_mm_subs_epu8(absDiff(b, v.b), tol), _mm_subs_epu8(absDiff(g, v.g), tol)),
                    _mm_subs_epu8(absDiff(r, v.r), tol));
                count = _mm_adds_epu8(count, _mm_andnot_si128(_mm_cmpeq_epi8(over, zero), one));
                if ((k & 3) == 3 && rejectedMask(count) == 0xFFFF) {
                    allRejected = true;
                    break;
                }
            }
            if (allRejected) continue;
            const int passing = ~rejectedMask(count) & 0xFFFF;
            if (passing) {
                int32_t lane = 0;
                while (!((passing >> lane) & 1)) ++lane;
                SetCentre(out, x0 + lane, y, w, h);
                return true;
            }
        }
    }
    return false;
}
#endif

}  // namespace

int32_t FuzzyAllowance(int32_t percent, int64_t pixelCount)
{
    const float allowed = static_cast<float>(percent / 100.0 * static_cast<double>(pixelCount));
    // Values beyond 32 bits cannot be converted; they mean "nothing" or "everything" may differ.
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
    if (tolerance >= 255) {  // every pixel passes: the first candidate is the match
        SetCentre(out, 0, 0, w, h);
        return true;
    }
    Probe first, second;
    ChooseProbes(tpl, first, second);
    const ProbeTest test1(first, tolerance), test2(second, tolerance);
    const int32_t nx = cap.width - w + 1, ny = cap.height - h + 1;
    for (int32_t y = 0; y < ny; ++y) {
        const uint8_t* a = cap.Row(y + first.row) + 3 * first.col;
        const uint8_t* b = cap.Row(y + second.row) + 3 * second.col;
        int32_t x = 0;
        for (; x + kLanes <= nx; x += kLanes) {
            uint64_t both = test1.Sixteen(a + 3 * x);
            if (!both) continue;
            both &= test2.Sixteen(b + 3 * x);
            for (int32_t i = 0; both; ++i, both >>= 3)
                if ((both & 1) && CandidatePasses(cap, tpl, x + i, y, tolerance)) {
                    SetCentre(out, x + i, y, w, h);
                    return true;
                }
        }
        for (; x < nx; ++x)
            if (test1.One(a + 3 * x) && test2.One(b + 3 * x) && CandidatePasses(cap, tpl, x, y, tolerance)) {
                SetCentre(out, x, y, w, h);
                return true;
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
    const int64_t pixels = int64_t{w} * h;
    const int32_t allowed = FuzzyAllowance(percent, pixels);
    if (allowed < 0) return false;  // not even a perfect candidate is within a negative allowance
    // When every pixel passes, or the allowance covers the whole template, the first candidate wins.
    if (tolerance >= 255 || allowed >= pixels) {
        SetCentre(out, 0, 0, w, h);
        return true;
    }
    if (tolerance < 0) return false;  // every pixel fails and the allowance is smaller than the template
#ifdef VANTRIK_IMAGING_SSE2
    if (allowed <= 254 && pixels <= kMaxWideTemplate) {
        // The wide search needs working memory; without it the row search gives the same answer,
        // and no exception reaches the window's timer handler that searches.
        try {
            return FuzzySixteenWide(cap, tpl, tolerance, allowed, out);
        } catch (const std::bad_alloc&) {
        }
    }
#endif
    return FuzzyByRows(cap, tpl, tolerance, allowed, out);
}
