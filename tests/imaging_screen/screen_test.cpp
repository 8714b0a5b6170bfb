// The imaging layer against the real screen: a test window is painted with known pixels, the
// window is snapshotted through the desktop, and every reader works on crops of that snapshot.
// Ends with a thousand rounds of every operation and the process's GDI object count.
#include "GdiFixtures.h"
#include "test_resources.h"

#include "imaging/Capture.h"
#include "imaging/Colour.h"
#include "imaging/Match.h"
#include "imaging/Signature.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <type_traits>

using namespace gdi_fixtures;

namespace {

const POINT kUntouched = {-77, -88};
constexpr int32_t kLeft = 100, kTop = 50, kWidth = 800, kHeight = 600;
constexpr COLORREF kGem = RGB(200, 60, 220);
constexpr COLORREF kInk = RGB(255, 255, 255);

// Background noise that no template below matches by chance.
COLORREF Background(int32_t x, int32_t y)
{
    uint32_t s = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
    s = s * 1664525u + 1013904223u;
    return RGB((s >> 24) & 0x7F, (s >> 16) & 0x7F, (s >> 8) & 0x7F);  // never near the gem or white
}

COLORREF Square(int32_t x, int32_t r) { return RGB(130 + 5 * x, 128, 250 - 5 * r); }   // 23 x 23
COLORREF Tall(int32_t x, int32_t r) { return RGB(180, 140 + 4 * x, 150 + 3 * r); }     // 12 x 27
COLORREF Marker(int32_t x, int32_t r) { return RGB(10 * x + 5, 20 * r + 3, 200 - x * r); }  // the resource

// What the test window shows at each of its pixels.
COLORREF Content(int32_t x, int32_t y)
{
    if (x >= 110 && x < 133 && y >= 220 && y < 243) return Square(x - 110, y - 220);
    if (x >= 310 && x < 322 && y >= 220 && y < 247) return Tall(x - 310, y - 220);
    if (x >= 400 && x < 407 && y >= 100 && y < 105) return Marker(x - 400, y - 100);
    // A second marker with 5 of its 35 pixels spoilt: only the fuzzy search at 15 % takes it.
    if (x >= 600 && x < 607 && y >= 100 && y < 105) {
        const int32_t i = (y - 100) * 7 + (x - 600);
        return i % 7 == 3 ? RGB(0, 0, 0) : Marker(x - 600, y - 100);
    }
    if (x >= 500 && x < 519 && y >= 300 && y < 321) return kGem;
    // Three white strokes for the binariser and the colour finder.
    if ((x == 703 && y >= 402 && y <= 410) || (x == 706 && y >= 405 && y <= 412) || (y == 401 && x >= 708 && x <= 710))
        return kInk;
    return Background(x, y);
}

LRESULT CALLBACK CanvasProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        auto picture = reinterpret_cast<HBITMAP>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ previous = SelectObject(memory, picture);
        BitBlt(dc, 0, 0, kWidth, kHeight, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previous);
        DeleteDC(memory);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (msg == WM_ERASEBKGND) return 1;
    return DefWindowProcA(hwnd, msg, wp, lp);
}

void Pump(DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    MSG msg;
    do {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(10);
    } while (GetTickCount() - start < milliseconds);
}

// One top-level window at (100, 50), 800 x 600, painted with Content (or another picture).
class ScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = CanvasProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ImagingScreenCanvas";
        RegisterClassA(&wc);
        s_content = new OwnedBitmap(MakeDib(32, kWidth, kHeight, Content));
        s_window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "ImagingScreenCanvas", "canvas",
                                   WS_POPUP | WS_VISIBLE, kLeft, kTop, kWidth, kHeight, nullptr, nullptr,
                                   wc.hInstance, nullptr);
        Show(s_content->Get());
    }
    static void TearDownTestSuite()
    {
        DestroyWindow(s_window);
        delete s_content;
        g_windowSnapshot.Reset();
    }
    static void Show(HBITMAP picture)
    {
        SetWindowLongPtrA(s_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(picture));
        InvalidateRect(s_window, nullptr, FALSE);
        UpdateWindow(s_window);
        Pump(300);
    }
    // The locator's snapshot: the window rectangle, inclusive, read through the desktop.
    static bool Snapshot()
    {
        RECT r;
        GetWindowRect(s_window, &r);
        return CaptureRegion(GetDesktopWindow(), r, g_windowSnapshot, false);
    }
    static std::vector<COLORREF> Screen(RECT r)
    {
        OwnedBitmap shot;
        CaptureRegion(GetDesktopWindow(), r, shot, false);
        return ReadPixels(shot.Get());
    }
    void SetUp() override
    {
        ASSERT_NE(s_window, nullptr);
        g_matchTolerance = 0;
        ASSERT_TRUE(Snapshot());
    }

    static HWND s_window;
    static OwnedBitmap* s_content;
};
HWND ScreenTest::s_window = nullptr;
OwnedBitmap* ScreenTest::s_content = nullptr;

TEST_F(ScreenTest, SnapshotIsTheWindowRectangleTakenInclusively)
{
    RECT r;
    GetWindowRect(s_window, &r);
    EXPECT_TRUE(r.left == 100 && r.top == 50 && r.right == 900 && r.bottom == 650);
    int32_t w = 0, h = 0;
    const std::vector<COLORREF> pixels = ReadPixels(g_windowSnapshot.Get(), &w, &h);
    EXPECT_EQ(w, 801);
    EXPECT_EQ(h, 601);
    EXPECT_EQ(BitsPerPixel(g_windowSnapshot.Get()), 32);  // the screen's format
    for (POINT p : {POINT{0, 0}, POINT{799, 599}, POINT{121, 231}, POINT{405, 103}, POINT{37, 411}})
        EXPECT_EQ(pixels[p.y * 801 + p.x], Content(p.x, p.y)) << p.x << "," << p.y;
    // Its pixel (0, 0) is the screen pixel (100, 50).
    EXPECT_EQ(Screen({100, 50, 100, 50})[0], Content(0, 0));
}

TEST_F(ScreenTest, RegionCapturesOfTheWindowAreCropsOfTheSnapshotNotOfTheScreen)
{
    OwnedBitmap changed = Solid(32, kWidth, kHeight, RGB(1, 2, 3));
    Show(changed.Get());
    OwnedBitmap one;
    ASSERT_TRUE(CaptureRegion(s_window, {10, 20, 10, 20}, one, false));
    EXPECT_EQ(ReadPixels(one.Get())[0], Content(10, 20));
    // The frame flag is ignored on this route: the window shows no frame afterwards.
    OwnedBitmap region;
    ASSERT_TRUE(CaptureRegion(s_window, {200, 200, 260, 240}, region, true));
    Pump(100);
    for (COLORREF c : Screen({300, 250, 360, 290})) ASSERT_EQ(c, RGB(1, 2, 3));
    Show(s_content->Get());
}

TEST_F(ScreenTest, DesktopCaptureCopiesFirstAndThenFramesTheArea)
{
    const RECT area = {kLeft + 200, kTop + 150, kLeft + 260, kTop + 190};
    OwnedBitmap capture;
    ASSERT_TRUE(CaptureRegion(GetDesktopWindow(), area, capture, true));
    const std::vector<COLORREF> captured = ReadPixels(capture.Get());
    EXPECT_EQ(captured[0], Content(200, 150));
    EXPECT_EQ(captured.back(), Content(260, 190));
    GdiFlush();
    Pump(100);
    const std::vector<COLORREF> after = Screen(area);
    const COLORREF green = RGB(0, 255, 0);
    EXPECT_EQ(after[0], green);
    EXPECT_EQ(after[60], green);
    EXPECT_EQ(after[40 * 61], green);
    EXPECT_EQ(after.back(), green);
    EXPECT_EQ(after[20 * 61 + 30], Content(230, 170));
    Show(s_content->Get());  // paint the frame away
}

TEST_F(ScreenTest, FindersReturnTheCentreInWindowCoordinates)
{
    OwnedBitmap square = MakeDib(24, 23, 23, Square);
    OwnedBitmap tall = MakeDib(24, 12, 27, Tall);
    POINT out = kUntouched;
    ASSERT_TRUE(FindTemplateInWindow(s_window, square.Get(), out, {100, 200, 199, 299}, false, false));
    EXPECT_TRUE(out.x == 121 && out.y == 231) << out.x << "," << out.y;
    ASSERT_TRUE(FindTemplateInWindow(s_window, tall.Get(), out, {300, 200, 399, 299}, false, false));
    EXPECT_TRUE(out.x == 316 && out.y == 233) << out.x << "," << out.y;
    // A rectangle at {0, 0, ...} gives the capture's centre unchanged.
    ASSERT_TRUE(FindTemplateInWindow(s_window, square.Get(), out, {0, 0, 399, 299}, false, false));
    EXPECT_TRUE(out.x == 121 && out.y == 231);
    // A rectangle one pixel narrower than the template: never found, out kept.
    out = kUntouched;
    EXPECT_FALSE(FindTemplateInWindow(s_window, square.Get(), out, {110, 220, 131, 242}, false, false));
    EXPECT_TRUE(out.x == kUntouched.x && out.y == kUntouched.y);
    EXPECT_TRUE(FindTemplateInWindow(s_window, square.Get(), out, {110, 220, 132, 242}, false, false));
    // Through the desktop the same search answers in screen coordinates.
    ASSERT_TRUE(FindTemplateInWindow(GetDesktopWindow(), square.Get(), out, {kLeft + 100, kTop + 200, kLeft + 199, kTop + 299},
                                     false, false));
    EXPECT_TRUE(out.x == kLeft + 121 && out.y == kTop + 231);
}

TEST_F(ScreenTest, ResourceFindersExactAndFuzzy)
{
    POINT out = kUntouched;
    ASSERT_TRUE(FindResourceTemplate(s_window, IDB_TEST_MARKER, out, {350, 60, 700, 150}, false, false));
    EXPECT_TRUE(out.x == 403 && out.y == 102) << out.x << "," << out.y;
    // Only the spoilt copy is in this rectangle: 5 of 35 pixels differ, 15 % allows 5.
    out = kUntouched;
    EXPECT_FALSE(FindResourceTemplate(s_window, IDB_TEST_MARKER, out, {550, 60, 700, 150}, false, false));
    ASSERT_TRUE(FindResourceTemplateFuzzy(s_window, IDB_TEST_MARKER, out, {550, 60, 700, 150}, false, false, 15));
    EXPECT_TRUE(out.x == 603 && out.y == 102) << out.x << "," << out.y;
    out = kUntouched;
    EXPECT_FALSE(FindResourceTemplateFuzzy(s_window, IDB_TEST_MARKER, out, {550, 60, 700, 150}, false, false, 14));
    EXPECT_FALSE(FindResourceTemplate(s_window, IDB_TEST_MISSING, out, {0, 0, 799, 599}, false, false));
    EXPECT_TRUE(out.x == kUntouched.x && out.y == kUntouched.y);
}

TEST_F(ScreenTest, DebugFramesGoAroundTheMatchAndTheSearchedArea)
{
    OwnedBitmap square = MakeDib(24, 23, 23, Square);
    POINT out = kUntouched;
    const RECT area = {100, 200, 199, 299};
    ASSERT_TRUE(FindTemplateInWindow(s_window, square.Get(), out, area, true, true));
    GdiFlush();
    Pump(100);
    const std::vector<COLORREF> shot = Screen({kLeft + 100, kTop + 200, kLeft + 199, kTop + 299});
    auto at = [&](int32_t x, int32_t y) { return shot[(y - 200) * 100 + (x - 100)]; };
    const COLORREF green = RGB(0, 255, 0), red = RGB(255, 0, 0);
    EXPECT_EQ(at(100, 200), green);
    EXPECT_EQ(at(199, 299), green);
    EXPECT_EQ(at(150, 299), green);
    // Red through (out.x -/+ w / 2, out.y -/+ h / 2) = (110, 220) .. (132, 242).
    EXPECT_EQ(at(110, 220), red);
    EXPECT_EQ(at(132, 242), red);
    EXPECT_EQ(at(121, 242), red);
    EXPECT_EQ(at(121, 231), Square(11, 11));
    Show(s_content->Get());
}

TEST_F(ScreenTest, CountsBinarisesAndFindsColoursInTheSnapshot)
{
    EXPECT_EQ(CountColourInWindow(s_window, kGem, {495, 295, 525, 325}, 0), 19 * 21);
    EXPECT_EQ(CountColourInWindow(s_window, kGem, {500, 300, 518, 320}, 0), 19 * 21);
    EXPECT_EQ(CountColourInWindow(s_window, kGem, {501, 300, 518, 320}, 0), 18 * 21);
    EXPECT_EQ(CountColourInWindow(s_window, RGB(205, 55, 225), {495, 295, 525, 325}, 4), 0);
    EXPECT_EQ(CountColourInWindow(s_window, RGB(205, 55, 225), {495, 295, 525, 325}, 5), 19 * 21);

    // The text reader's road: capture, binarise in place, find the ink.
    OwnedBitmap text;
    ASSERT_TRUE(CaptureRegion(s_window, {700, 400, 712, 414}, text, false));
    HBITMAP capture = text.Get();
    ASSERT_TRUE(BinariseBitmap(capture, kInk, RGB(0, 0, 0), text, 25));
    EXPECT_FALSE(IsLiveGdiObject(capture));
    EXPECT_EQ(CountColourPixels(text.Get(), kInk, 0), 9 + 8 + 3);
    POINT p = kUntouched;
    ASSERT_TRUE(FindColourPixel(text.Get(), kInk, p, {0, 0, 12, 14}, 1, 0, false));
    EXPECT_TRUE(p.x == 8 && p.y == 1) << p.x << "," << p.y;
    ASSERT_TRUE(FindColourPixel(text.Get(), kInk, p, {0, 0, 12, 14}, 1, 1, false));
    EXPECT_TRUE(p.x == 6 && p.y == 12) << p.x << "," << p.y;
    ASSERT_TRUE(FindColourPixel(text.Get(), kInk, p, {4, 0, 12, 14}, 0, 0, false));
    EXPECT_TRUE(p.x == 6 && p.y == 5) << p.x << "," << p.y;
}

// What a window at the screen's edge shows: never black, and different at every pixel near its
// corner, so that a picture shifted by one pixel or a black strip that should not be there shows.
COLORREF EdgePattern(int32_t x, int32_t y) { return RGB(40 + x % 200, 40 + y % 200, 90 + (x + y) % 150); }

struct EdgeCase {
    const char* edge;
    POINT at;  // the window's top-left corner, relative to the screen's right or bottom edge when
               // negative there, else from the screen's left or top
    bool fromRight;
    bool fromBottom;
};

constexpr int32_t kEdgeWidth = 200, kEdgeHeight = 150;

// A window of the test's own, partly off the screen, captured through the desktop with its window
// rectangle (inclusive, as the snapshot takes it): the picture has the rectangle's size, its pixel
// (0, 0) is the window's top-left corner, the pixels on the screen are the window's and the rest
// are black.
TEST(ScreenEdgeCapture, OnlyThePartOnTheScreenIsCopiedAndTheRestIsBlack)
{
    const int32_t screenLeft = GetSystemMetrics(SM_XVIRTUALSCREEN), screenTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int32_t screenRight = screenLeft + GetSystemMetrics(SM_CXVIRTUALSCREEN);   // exclusive
    const int32_t screenBottom = screenTop + GetSystemMetrics(SM_CYVIRTUALSCREEN);  // exclusive
    const EdgeCase cases[] = {
        {"right", {-120, 400}, true, false},
        {"bottom", {400, -90}, false, true},
        {"left", {-70, 400}, false, false},
        {"top", {400, -40}, false, false},
        {"bottom-right corner", {-3, -2}, true, true},
        {"touching the right edge", {-kEdgeWidth, 300}, true, false},
    };
    WNDCLASSA wc{};
    wc.lpfnWndProc = CanvasProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ImagingScreenCanvas";
    RegisterClassA(&wc);  // fails harmlessly when the fixture above registered it
    OwnedBitmap picture = MakeDib(32, kEdgeWidth, kEdgeHeight, EdgePattern);
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.edge);
        const int32_t x = c.fromRight ? screenRight + c.at.x : screenLeft + c.at.x;
        const int32_t y = c.fromBottom ? screenBottom + c.at.y : screenTop + c.at.y;
        HWND window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "ImagingScreenCanvas", "edge",
                                      WS_POPUP, x, y, kEdgeWidth, kEdgeHeight, nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(window, nullptr);
        // A failed assertion leaves the case early: the window must not stay over the next one.
        const std::unique_ptr<std::remove_pointer_t<HWND>, decltype(&DestroyWindow)> owned(window, &DestroyWindow);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(picture.Get()));
        ShowWindow(window, SW_SHOWNOACTIVATE);
        UpdateWindow(window);
        RECT r;
        GetWindowRect(window, &r);
        ASSERT_EQ(r.left, x);
        ASSERT_EQ(r.top, y);
        auto onScreen = [&](int32_t px, int32_t py) {
            const int32_t sx = r.left + px, sy = r.top + py;
            return sx >= screenLeft && sx < screenRight && sy >= screenTop && sy < screenBottom;
        };
        // The window's pixel nearest the screen's centre stands for the whole window having
        // reached the screen.
        const int32_t probeX = std::max<int32_t>(0, std::min<int32_t>(kEdgeWidth - 1, (screenLeft + screenRight) / 2 - r.left));
        const int32_t probeY = std::max<int32_t>(0, std::min<int32_t>(kEdgeHeight - 1, (screenTop + screenBottom) / 2 - r.top));
        ASSERT_TRUE(onScreen(probeX, probeY));
        OwnedBitmap shot;
        std::vector<COLORREF> pixels;
        int32_t w = 0, h = 0;
        const DWORD start = GetTickCount();
        do {
            Pump(10);
            ASSERT_TRUE(CaptureRegion(GetDesktopWindow(), r, shot, false));
            pixels = ReadPixels(shot.Get(), &w, &h);
        } while (pixels[probeY * w + probeX] != EdgePattern(probeX, probeY) && GetTickCount() - start < 10000);
        ASSERT_EQ(w, kEdgeWidth + 1);
        ASSERT_EQ(h, kEdgeHeight + 1);
        int wrong = 0, onScreenCount = 0;
        for (int32_t py = 0; py < h; ++py)
            for (int32_t px = 0; px < w; ++px) {
                COLORREF expected = RGB(0, 0, 0);
                if (onScreen(px, py)) {
                    ++onScreenCount;
                    // The inclusive rectangle's last column and row lie beyond the window.
                    if (px == kEdgeWidth || py == kEdgeHeight) continue;
                    expected = EdgePattern(px, py);
                }
                if (pixels[py * w + px] != expected && ++wrong <= 5)
                    ADD_FAILURE() << "pixel " << px << "," << py << " is " << std::hex << pixels[py * w + px]
                                  << " not " << expected;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(onScreenCount, 0);
        EXPECT_LT(onScreenCount, w * h);
    }
}

// A rectangle with no pixel on the screen gives a black picture of its size, as on Windows.
TEST(ScreenEdgeCapture, ARectangleWhollyOffTheScreenIsBlack)
{
    const int32_t screenRight = GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int32_t screenTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
    for (const RECT r : {RECT{screenRight, 10, screenRight + 39, 29}, RECT{10, screenTop - 20, 49, screenTop - 1}}) {
        OwnedBitmap shot;
        ASSERT_TRUE(CaptureRegion(GetDesktopWindow(), r, shot, false));
        int32_t w = 0, h = 0;
        const std::vector<COLORREF> pixels = ReadPixels(shot.Get(), &w, &h);
        EXPECT_EQ(w, 40);
        EXPECT_EQ(h, 20);
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), RGB(0, 0, 0)), static_cast<long>(pixels.size()));
    }
}

// A thousand rounds of snapshots, crops, matches, counts, binarisations, colour finds and
// signatures, with the debugging frames and the failed captures, crops and conversions, end with
// as many live GDI objects as they started with.
TEST_F(ScreenTest, AThousandRoundsLeakNoGdiObject)
{
    ASSERT_GT(LiveGdiObjects(), 0);
    {
        // The counter itself sees objects come and go.
        const long before = LiveGdiObjects();
        OwnedBitmap a = Solid(24, 2, 2, 0), b = Solid(24, 2, 2, 0), c = Solid(24, 2, 2, 0);
        EXPECT_EQ(LiveGdiObjects(), before + 3);
    }
    OwnedBitmap square = MakeDib(24, 23, 23, Square);
    HBRUSH brush = CreateHatchBrush(HS_CROSS, RGB(1, 0, 0));  // GetObject reads it, GetDIBits does not
    HPALETTE palette = TwoEntryPalette(PALETTEENTRY{0, 0, 0, 0}, PALETTEENTRY{255, 255, 255, 0});
    RECT windowRect;
    GetWindowRect(s_window, &windowRect);
    // One round first, so that anything made once per process (caches, stock objects) exists.
    auto round = [&](int i) {
        CaptureRegion(GetDesktopWindow(), windowRect, g_windowSnapshot, false);
        OwnedBitmap crop;
        CaptureRegion(s_window, {100, 200, 199, 299}, crop, false);
        POINT out = kUntouched;
        MatchTemplate(crop.Get(), square.Get(), out);
        MatchTemplateFuzzy(crop.Get(), square.Get(), out, 15);
        FindTemplateInWindow(s_window, square.Get(), out, {100, 200, 199, 299}, false, false);
        FindResourceTemplate(s_window, IDB_TEST_MARKER, out, {350, 60, 450, 150}, false, false);
        FindResourceTemplateFuzzy(s_window, IDB_TEST_MARKER, out, {550, 60, 650, 150}, false, false, 15);
        FindResourceTemplate(s_window, IDB_TEST_MISSING, out, {0, 0, 50, 50}, false, false);
        CountColourInWindow(s_window, kGem, {500, 300, 518, 320}, 0);
        CountColourPixels(crop.Get(), kGem, 10);
        BinariseBitmap(crop.Get(), kInk, RGB(0, 0, 0), crop, 25);
        OwnedBitmap other;
        BinariseBitmap(square.Get(), kInk, RGB(0, 0, 0), other, 25);
        FindColourPixel(crop.Get(), kInk, out, {0, 0, 99, 99}, i & 1, (i >> 1) & 1, true);
        OwnedBitmap piece;
        CropBitmap(crop.Get(), {2, 2, 40, 30}, piece);
        uint32_t signature = 0;
        BitmapSignature(piece.Get(), signature);
        DibImage image;
        image.CreateFromHBITMAP(piece.Get());
        OwnedBitmap back = image.MakeBitmap(nullptr);
        HDC screen = GetDC(nullptr);
        OwnedBitmap device = image.MakeBitmap(screen);
        ReleaseDC(nullptr, screen);
        // The debugging frames and the failure paths release what they take too.
        FindTemplateInWindow(s_window, square.Get(), out, {100, 200, 199, 299}, true, true);
        FindTemplateFuzzyInWindow(s_window, square.Get(), out, {0, 0, 50, 50}, true, true, 15);
        OwnedBitmap failed;
        CaptureWindowArea(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7FFF0)), {0, 0, 3, 3}, failed, true);
        CaptureWindowArea(s_window, {5, 5, 4, 4}, failed, false);
        CropBitmap(nullptr, {0, 0, 3, 3}, failed);
        CropBitmap(crop.Get(), {9, 9, 8, 8}, failed);
        image.CreateFromHBITMAP(reinterpret_cast<HBITMAP>(brush));
        image.CreateFromHBITMAP(piece.Get(), palette);
    };
    round(0);
    const long before = LiveGdiObjects();
    for (int i = 1; i <= 1000; ++i) round(i);
    EXPECT_EQ(LiveGdiObjects(), before);
    DeleteObject(brush);
    DeleteObject(palette);
    Show(s_content->Get());  // paint the frames away
}

}  // namespace
