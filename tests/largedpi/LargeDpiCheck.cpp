// Vantrik.exe on a screen whose scale really is set above 96 DPI, looked at from outside as a
// person would: the client area is exactly the skin's size, the counters are drawn on the
// skin's dark bars and the status line on its bottom strip, and Collapse and Expand keep the
// skin's 96 bottom rows and give the whole skin back. LargeDpiTest.sh sets the scale in a Wine
// prefix of its own and runs this once per DPI:
//   large_dpi_check --dpi=<the DPI set> --program=<Vantrik.exe, copied to a folder of its own>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "resources/ResourceIds.h"
#include "tests/support/ProgramProcess.h"
#include "tests/support/WindowTestSupport.h"

using namespace test_support;

namespace {

int g_dpi = 0;
std::string g_program;

constexpr int kCollapseOffset = 232;

// A run of rows of the client area, bounds included.
struct Rows {
    int first, last;
    bool Holds(int y) const { return y >= first && y <= last; }
};

// The skin's rows as the program lays them out: the statistics band between the board display
// and the buttons with its two dark bars, and the bottom strip under the buttons with its light
// green bar. The board display reaches row 190, so the band is looked at from row 192.
constexpr Rows kBand{192, 234};
constexpr Rows kUpperBar{190, 203};
constexpr Rows kLowerBar{208, 221};
constexpr Rows kBottom{303, 327};
constexpr Rows kStrip{309, 321};
// The skin's rows under the bottom strip, where nothing is drawn over the skin.
constexpr Rows kUnderStrip{322, 327};

// Asks the program to close and waits for it to end; its exit code.
DWORD Close(ProgramProcess& program)
{
    if (program.window) PostMessageA(program.window, WM_CLOSE, 0, 0);
    return WaitForProgramEnd(program);
}

SIZE ClientSize(HWND window)
{
    RECT r{};
    GetClientRect(window, &r);
    return {r.right - r.left, r.bottom - r.top};
}

// The skin's pixels, as the program draws its background from them.
ClientPixels Skin()
{
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_SKIN), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    const ClientPixels skin = BitmapPixels(bitmap);
    if (bitmap) DeleteObject(bitmap);
    return skin;
}

// Where the program drew over its skin within some rows of the client: how many pixels differ
// from the skin on the bars the texts belong on, and how many elsewhere. skinTop is the skin row
// shown at the client's top (232 while collapsed).
struct Drawn {
    int onBars = 0;
    int offBars = 0;
};

Drawn DrawnOver(const ClientPixels& shot, const ClientPixels& skin, int skinTop, Rows rows, std::vector<Rows> bars)
{
    Drawn drawn;
    for (int y = rows.first - skinTop; y <= rows.last - skinTop && y < shot.height; ++y) {
        for (int x = 0; x < shot.width && x < skin.width; ++x) {
            if (shot.At(x, y) == skin.At(x, y + skinTop)) continue;
            bool onBar = false;
            for (const Rows& bar : bars) onBar = onBar || bar.Holds(y + skinTop);
            (onBar ? drawn.onBars : drawn.offBars)++;
        }
    }
    return drawn;
}

// Whether the client shows the program's picture at that skin offset, fully painted: the rows
// under the bottom strip are the skin's and the status line is on the strip. Until the program
// has repainted, the screen can still show the picture before a resize.
bool Painted(HWND window, const ClientPixels& skin, int skinTop, ClientPixels* shot)
{
    *shot = CaptureClient(window);
    if (shot->height != skin.height - skinTop) return false;
    for (int y = kUnderStrip.first - skinTop; y <= kUnderStrip.last - skinTop; ++y)
        for (int x = 0; x < shot->width; ++x)
            if (shot->At(x, y) != skin.At(x, y + skinTop)) return false;
    return DrawnOver(*shot, skin, skinTop, kBottom, {kStrip}).onBars > 0;
}

// Clicks the Collapse (or Expand) button as a person does and waits for the client's height to
// change; the client's size after.
SIZE PressCollapse(HWND window)
{
    const LONG before = ClientSize(window).cy;
    RECT r{};
    GetWindowRect(GetDlgItem(window, IDC_COLLAPSE), &r);
    MoveMouseTo((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    LeftButton(true);
    LeftButton(false);
    EXPECT_TRUE(PumpUntil([&] { return ClientSize(window).cy != before; }, 5000)) << "the client kept its height";
    return ClientSize(window);
}

}  // namespace

TEST(LargeDpiProgram, ClientIsTheSkinsSizeWithEveryTextOnItsBar)
{
    ASSERT_GT(g_dpi, 96) << "run with --dpi=<the DPI set> above 96";
    ASSERT_FALSE(g_program.empty()) << "run with --program=<Vantrik.exe>";
    // This process started after the setting, as the program does: a setting that did not take
    // effect shows here.
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), g_dpi);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), g_dpi);
    ReleaseDC(nullptr, screen);
    const ClientPixels skin = Skin();
    ASSERT_EQ(skin.width, 227);
    ASSERT_EQ(skin.height, 328);

    ProgramProcess program;
    ASSERT_TRUE(StartProgram(g_program, &program)) << "no window of " << g_program;
    const HWND window = program.window;
    // Its frame is drawn at this scale: the title bar and the menu bar alone are taller than the
    // whole frame at 96 DPI.
    RECT frame{};
    GetWindowRect(window, &frame);
    const SIZE client = ClientSize(window);
    const LONG frameHeight = (frame.bottom - frame.top) - client.cy;
    std::printf("window %ld x %ld, client %ld x %ld\n", frame.right - frame.left, frame.bottom - frame.top, client.cx,
                client.cy);
    EXPECT_GE(frameHeight, GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU));
    // The program saw a large DPI: its board display took the larger rectangle.
    RECT display{};
    GetWindowRect(GetDlgItem(window, IDC_DISPLAY), &display);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&display), 2);
    EXPECT_EQ(display.left, 8);
    EXPECT_EQ(display.top, 11);
    EXPECT_EQ(display.right, 228);
    EXPECT_EQ(display.bottom, 191);

    EXPECT_EQ(client.cx, 227);
    EXPECT_EQ(client.cy, 328);

    // The counters are written at start and the status line at the first monitor beat.
    ClientPixels shot;
    EXPECT_TRUE(PumpUntil([&] { return Painted(window, skin, 0, &shot); }, 10000)) << "never painted";
    const Drawn band = DrawnOver(shot, skin, 0, kBand, {kUpperBar, kLowerBar});
    const Drawn upper = DrawnOver(shot, skin, 0, kBand, {kUpperBar});
    const Drawn bottom = DrawnOver(shot, skin, 0, kBottom, {kStrip});
    EXPECT_GT(upper.onBars, 0) << "no counter on the upper bar";
    EXPECT_GT(band.onBars, upper.onBars) << "no counter on the lower bar";
    EXPECT_EQ(band.offBars, 0) << "counters drawn off the bars";
    EXPECT_GT(bottom.onBars, 0) << "no status line on the bottom strip";
    EXPECT_EQ(bottom.offBars, 0) << "the status line drawn off its strip";

    const SIZE collapsed = PressCollapse(window);
    EXPECT_EQ(collapsed.cx, 227);
    EXPECT_EQ(collapsed.cy, 328 - kCollapseOffset);
    EXPECT_TRUE(PumpUntil([&] { return Painted(window, skin, kCollapseOffset, &shot); }, 5000))
        << "collapsed: never painted";
    const Drawn collapsedBottom = DrawnOver(shot, skin, kCollapseOffset, kBottom, {kStrip});
    EXPECT_GT(collapsedBottom.onBars, 0) << "collapsed: no status line on the bottom strip";
    EXPECT_EQ(collapsedBottom.offBars, 0) << "collapsed: the status line drawn off its strip";

    const SIZE again = PressCollapse(window);
    EXPECT_EQ(again.cx, 227);
    EXPECT_EQ(again.cy, 328);

    EXPECT_EQ(Close(program), 0u);
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--dpi=", 0) == 0) g_dpi = std::atoi(arg.c_str() + 6);
        if (arg.rfind("--program=", 0) == 0) g_program = arg.substr(10);
    }
    return RUN_ALL_TESTS();
}
