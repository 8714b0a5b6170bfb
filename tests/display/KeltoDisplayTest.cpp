// The board display on a real window under Wine: where ShowHint puts the markers, the skin
// slice, the button pictures and the board thumbnail at their places, the blink and expiry of the
// markers, every blit of a paint into the buffer but the last, and GDI objects and memory over
// many repaints.
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "tests/support/GdiCounter.h"

using namespace display_fixture;

namespace {

constexpr COLORREF kBoardLeft = RGB(40, 160, 40);
constexpr COLORREF kBoardRight = RGB(40, 40, 200);
// A board of 320 x 315 pixels (both corners included) at (100, 200) of the game's window.
constexpr RECT kBigBoard = {100, 200, 419, 514};

struct PlaceCase {
    const char* name;
    RECT board;
    ActionList actions;
    GemPoint from, to;
    POINT expected[kDisplayMarkers];
};

const POINT kNone = {-1, -1};

}  // namespace

TEST_F(DisplayTest, ConstructionLoadsTheArtSetsTheAnchorsAndEmptiesTheBoardPicture)
{
    MakePicture(g_boardImage, 10, 10, kBoardLeft, kBoardLeft, false);
    DisplayProbe display;
    EXPECT_EQ(g_boardImage.GetSafeHandle(), nullptr);
    const POINT anchors[kDisplayAnchors] = {{60, 60}, {60, 80}, {60, 80}, {60, 80}, {60, 60}, {60, 80}, {60, 80}};
    for (int k = 0; k < kDisplayAnchors; ++k) {
        EXPECT_EQ(display.Anchor(k).x, anchors[k].x) << k;
        EXPECT_EQ(display.Anchor(k).y, anchors[k].y) << k;
    }
    for (int i = 0; i < kDisplayMarkers; ++i) EXPECT_EQ(display.Marker(i).x, -1);
    EXPECT_EQ(display.MarkerStyle(), 0);
    EXPECT_TRUE(display.Status().IsEmpty());
    const struct {
        HBITMAP bitmap;
        int width, height;
    } art[] = {{display.Background(), 227, 328}, {display.MarkerBitmap(0), 23, 23}, {display.MarkerBitmap(1), 20, 20}};
    for (const auto& a : art) {
        BITMAP description{};
        ASSERT_TRUE(GetObjectA(a.bitmap, sizeof description, &description));
        EXPECT_EQ(description.bmWidth, a.width);
        EXPECT_EQ(description.bmHeight, a.height);
    }
}

TEST_F(DisplayTest, ShowHintPlacesTheMarkersOfTheFirstAction)
{
    const PlaceCase cases[] = {
        // 210/320 and 160/315: the board's top-left corner maps to the thumbnail's origin.
        {"big board, corner", kBigBoard, {6}, {100, 200}, {-1, -1}, {{1, 6}, kNone, kNone, kNone, kNone}},
        {"big board, two cells", kBigBoard, {6}, {260, 357}, {292, 357}, {{106, 85}, {127, 85}, kNone, kNone, kNone}},
        {"only the to point", kBigBoard, {6}, {-1, -1}, {292, 357}, {kNone, {127, 85}, kNone, kNone, kNone}},
        // A board smaller than the thumbnail keeps scale 1.
        {"small board", {50, 60, 149, 139}, {6}, {60, 80}, {149, 139}, {{11, 26}, {100, 85}, kNone, kNone, kNone}},
        // Each dimension shrinks on its own: 210/800 and 160/600.
        {"wide board", {0, 0, 799, 599}, {6}, {300, 151}, {-1, -1}, {{79, 46}, kNone, kNone, kNone, kNone}},
        {"button 2", kBigBoard, {2}, {260, 357}, {292, 357}, {{60, 80}, kNone, kNone, kNone, kNone}},
        {"button 0", kBigBoard, {0}, {-1, -1}, {-1, -1}, {{60, 60}, kNone, kNone, kNone, kNone}},
        {"button 4", kBigBoard, {4}, {-1, -1}, {-1, -1}, {{60, 60}, kNone, kNone, kNone, kNone}},
        // Code 5 names no button the engine chooses, but it has an anchor of its own all the same.
        {"code 5", kBigBoard, {5}, {-1, -1}, {-1, -1}, {{60, 80}, kNone, kNone, kNone, kNone}},
        {"only the first action counts", kBigBoard, {3, 6}, {260, 357}, {292, 357},
         {{60, 80}, kNone, kNone, kNone, kNone}},
        {"empty list", kBigBoard, {}, {260, 357}, {292, 357}, {kNone, kNone, kNone, kNone, kNone}},
    };
    DisplayProbe display;
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_boardRect = c.board;
        SetHint(c.from, c.to);
        g_markerPaints = 3;
        display.ShowHint(c.actions);
        EXPECT_EQ(g_markerPaints, 0);
        EXPECT_EQ(display.MarkerStyle(), 0);
        for (int i = 0; i < kDisplayMarkers; ++i) {
            EXPECT_EQ(display.Marker(i).x, c.expected[i].x) << "marker " << i;
            EXPECT_EQ(display.Marker(i).y, c.expected[i].y) << "marker " << i;
            EXPECT_EQ(g_prevMarkers[i].x, c.expected[i].x) << "previous " << i;
            EXPECT_EQ(g_prevMarkers[i].y, c.expected[i].y) << "previous " << i;
        }
    }
}

// A changed hint starts visible; the same hint renewed keeps its phase; clearing shown markers
// is a change too.
TEST_F(DisplayTest, OnlyAChangedHintResetsTheBlinkPhase)
{
    DisplayProbe display;
    g_boardRect = kBigBoard;
    SetHint({260, 357}, {292, 357});
    g_markerBlink = 1;
    display.ShowHint({6});
    EXPECT_EQ(g_markerBlink, 0);  // new markers
    g_markerBlink = 1;
    display.ShowHint({6});
    EXPECT_EQ(g_markerBlink, 1);  // the same markers: phase kept
    display.ShowHint({});
    EXPECT_EQ(g_markerBlink, 0);  // markers removed
    g_markerBlink = 1;
    display.ShowHint({});
    EXPECT_EQ(g_markerBlink, 1);  // nothing before, nothing now
}

// The skin slice behind the control everywhere nothing else is drawn; the button picture of the
// first screen that shows, else the board thumbnail; pure white in a picture shows the skin.
TEST_F(DisplayTest, PicturesAndSkinAtTheirPlaces)
{
    const COLORREF buttonColours[kButtonImageCount] = {RGB(200, 30, 30),  RGB(30, 200, 200), RGB(200, 200, 30),
                                                       RGB(120, 30, 200), RGB(250, 120, 10), RGB(10, 90, 10),
                                                       RGB(90, 10, 90)};
    for (int k = 0; k < kButtonImageCount; ++k)
        MakePicture(g_buttonImages[static_cast<size_t>(k)], 40, 20, buttonColours[k], buttonColours[k], true);
    DisplayDialog dlg;
    MakePicture(g_boardImage, 320, 315, kBoardLeft, kBoardRight, false);  // after the display's construction
    g_boardRect = kBigBoard;
    const Pixels skin = ReadBitmap(dlg.display.Background());

    struct Case {
        const char* status;
        int button;  // -1: the thumbnail
    };
    const Case cases[] = {{"", -2},        {".......", -1}, {"..X....", 2}, {"X...X..", 0},
                          {"....X..", 4},  {".....X.", -1}, {"......X", -1}, {".X.X...", 1}};
    std::vector<Pixels> shots;
    RunModal(dlg, {{"paint each", Do([&] {
                        for (const Case& c : cases) {
                            dlg.display.SetScreenState(c.status);
                            Repaint(dlg.display);
                            shots.push_back(ReadWindow(dlg.display.m_hWnd));
                        }
                    })}});
    ASSERT_EQ(shots.size(), std::size(cases));
    for (size_t i = 0; i < shots.size(); ++i) {
        const Case& c = cases[i];
        const Pixels& shot = shots[i];
        SCOPED_TRACE(std::string("status \"") + c.status + "\"");
        ASSERT_EQ(shot.width, kDisplayWidth);
        ASSERT_EQ(shot.height, kDisplayHeight);
        // Which picture covers each pixel, and what the pixel must be.
        int wrong = 0;
        std::string firstWrong;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) {
                // The control reaches one pixel past the skin's right edge, where the main
                // window's client area clips it.
                if (x + kDisplayOrigin.x >= skin.width) continue;
                COLORREF expected = skin.At(x + kDisplayOrigin.x, y + kDisplayOrigin.y);
                int tolerance = 0;
                if (c.button >= 0) {
                    const POINT a = c.button == 0 || c.button == 4 ? POINT{60, 60} : POINT{60, 80};
                    // Inside the white frame the button's colour; the frame shows the skin.
                    if (x > a.x && x < a.x + 39 && y > a.y && y < a.y + 19) expected = buttonColours[c.button];
                } else if (c.button == -1) {
                    // The thumbnail fills (1, 6) to (211, 166); its halves' seam is blended.
                    if (x >= 1 && x < 211 && y >= 6 && y < 166) {
                        if (x >= 104 && x <= 108) continue;
                        expected = x < 106 ? kBoardLeft : kBoardRight;
                        tolerance = 2;
                    }
                }
                if (!Near(shot.At(x, y), expected, tolerance)) {
                    if (!wrong++) firstWrong = std::to_string(x) + "," + std::to_string(y);
                }
            }
        EXPECT_EQ(wrong, 0) << "first at " << firstWrong;
    }
}

// Before the first capture the board picture and the button pictures hold nothing: the display
// then shows its skin slice alone, and a hint's markers over it.
TEST_F(DisplayTest, BeforeAnyCaptureOnlyTheSkinAndTheMarkersShow)
{
    DisplayDialog dlg;
    const Pixels skin = ReadBitmap(dlg.display.Background());
    const Pixels marker = ReadBitmap(dlg.display.MarkerBitmap(0));
    std::vector<Pixels> shots;
    double markerShown = 0;
    RunModal(dlg, {{"paint", Do([&] {
                        for (const char* status : {".......", "..X....", "X......"}) {
                            dlg.display.SetScreenState(status);
                            Repaint(dlg.display);
                            shots.push_back(ReadWindow(dlg.display.m_hWnd));
                        }
                        dlg.display.ShowHint({3});
                        Repaint(dlg.display);
                        markerShown = MarkerShare(ReadWindow(dlg.display.m_hWnd), marker, 48, 68);
                    })}});
    for (const Pixels& shot : shots) {
        int wrong = 0;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x + kDisplayOrigin.x < skin.width && x < shot.width; ++x)
                wrong += shot.At(x, y) != skin.At(x + kDisplayOrigin.x, y + kDisplayOrigin.y);
        EXPECT_EQ(wrong, 0);
    }
    EXPECT_GT(markerShown, 0.95);
}

// Always hint on: after a hint the markers show at paints 0, 2, 4 and 6 and hide at 1, 3 and 5,
// and are gone after paint 6; a renewed hint keeps blinking. Off: shown once, then gone.
TEST_F(DisplayTest, MarkersOverTheTwoCellsBlinkAndExpire)
{
    DisplayDialog dlg;
    MakePicture(g_boardImage, 320, 315, kBoardLeft, kBoardRight, false);
    g_boardRect = kBigBoard;
    SetHint({260, 357}, {292, 357});  // markers at (106, 85) and (127, 85)
    const Pixels marker = ReadBitmap(dlg.display.MarkerBitmap(0));
    std::vector<double> first, second, off;
    int32_t paintsAfter = 0;
    RunModal(dlg, {{"paint", Do([&] {
                        dlg.display.SetScreenState(".......");
                        dlg.display.ShowHint({6});
                        for (int paint = 0; paint < 9; ++paint) {
                            Repaint(dlg.display);
                            const Pixels shot = ReadWindow(dlg.display.m_hWnd);
                            first.push_back(MarkerShare(shot, marker, 106 - 12, 85 - 12));
                            second.push_back(MarkerShare(shot, marker, 127 - 12, 85 - 12));
                        }
                        paintsAfter = g_markerPaints;
                        g_alwaysHint = 0;
                        dlg.display.ShowHint({6});
                        for (int paint = 0; paint < 3; ++paint) {
                            Repaint(dlg.display);
                            off.push_back(MarkerShare(ReadWindow(dlg.display.m_hWnd), marker, 106 - 12, 85 - 12));
                        }
                    })}});
    ASSERT_EQ(first.size(), 9u);
    for (int paint = 0; paint < 9; ++paint) {
        SCOPED_TRACE("paint " + std::to_string(paint));
        const bool shown = paint <= 6 && paint % 2 == 0;
        if (shown) {
            EXPECT_GT(first[paint], 0.95);
            EXPECT_GT(second[paint], 0.95);
        } else {
            EXPECT_LT(first[paint], 0.3);
            EXPECT_LT(second[paint], 0.3);
        }
    }
    EXPECT_EQ(paintsAfter, 9);
    ASSERT_EQ(off.size(), 3u);
    EXPECT_GT(off[0], 0.95);
    EXPECT_LT(off[1], 0.3);
    EXPECT_LT(off[2], 0.3);
}

// The button marker sits on the anchor: action 2 draws it from (48, 68).
TEST_F(DisplayTest, AButtonMarkerIsDrawnAroundItsAnchor)
{
    DisplayDialog dlg;
    MakePicture(g_buttonImages[2], 40, 20, RGB(200, 200, 30), RGB(200, 200, 30), true);
    const Pixels marker = ReadBitmap(dlg.display.MarkerBitmap(0));
    double atAnchor = 0, shifted = 1;
    RunModal(dlg, {{"paint", Do([&] {
                        dlg.display.SetScreenState("..X....");
                        dlg.display.ShowHint({2});
                        Repaint(dlg.display);
                        const Pixels shot = ReadWindow(dlg.display.m_hWnd);
                        atAnchor = MarkerShare(shot, marker, 48, 68);
                        shifted = MarkerShare(shot, marker, 60, 80);
                    })}});
    EXPECT_GT(atAnchor, 0.95);
    EXPECT_LT(shifted, 0.5);
}

// While the status is empty only the skin shows, and the markers neither blink nor expire.
TEST_F(DisplayTest, WithoutAStatusTheMarkersWait)
{
    DisplayDialog dlg;
    g_boardRect = kBigBoard;
    SetHint({260, 357}, {292, 357});
    const Pixels marker = ReadBitmap(dlg.display.MarkerBitmap(0));
    int32_t paintsWhileEmpty = -1;
    uint8_t blinkWhileEmpty = 9;
    POINT kept{};
    double shownLater = 0;
    RunModal(dlg, {{"paint", Do([&] {
                        dlg.display.SetScreenState("");
                        dlg.display.ShowHint({6});
                        for (int paint = 0; paint < 10; ++paint) Repaint(dlg.display);
                        paintsWhileEmpty = g_markerPaints;
                        blinkWhileEmpty = g_markerBlink;
                        kept = dlg.display.Marker(0);
                        dlg.display.SetScreenState(".......");
                        Repaint(dlg.display);
                        shownLater = MarkerShare(ReadWindow(dlg.display.m_hWnd), marker, 106 - 12, 85 - 12);
                    })}});
    EXPECT_EQ(paintsWhileEmpty, 0);
    EXPECT_EQ(blinkWhileEmpty, 0);
    EXPECT_EQ(kept.x, 106);
    EXPECT_EQ(kept.y, 85);
    EXPECT_GT(shownLater, 0.95);
}

// Every blit of a paint goes into the buffer but the last, the one copy to the window: the
// display never shows a half-drawn picture.
TEST_F(DisplayTest, EveryDrawingGoesThroughTheBufferAndReachesTheWindowOnce)
{
    ASSERT_TRUE(InstallBlitWatch());
    MakePicture(g_buttonImages[1], 40, 20, RGB(30, 200, 200), RGB(30, 200, 200), true);
    DisplayDialog dlg;
    MakePicture(g_boardImage, 320, 315, kBoardLeft, kBoardRight, false);
    g_boardRect = kBigBoard;
    SetHint({260, 357}, {292, 357});
    struct Case {
        const char* status;
        ActionList hint;
    };
    const Case cases[] = {{"", {}}, {".......", {6}}, {".X.....", {1}}};
    std::vector<std::vector<Blit>> watched;
    RunModal(dlg, {{"paint", Do([&] {
                        for (const Case& c : cases) {
                            dlg.display.SetScreenState(c.status);
                            dlg.display.ShowHint(c.hint);
                            WatchedBlits().clear();
                            dlg.display.watchNextPaint = true;
                            Repaint(dlg.display);
                            watched.push_back(WatchedBlits());
                        }
                    })}});
    ASSERT_EQ(watched.size(), std::size(cases));
    for (size_t i = 0; i < watched.size(); ++i) {
        SCOPED_TRACE(std::string("status \"") + cases[i].status + "\"");
        const std::vector<Blit>& blits = watched[i];
        ASSERT_GE(blits.size(), 2u);  // at least the skin and the copy to the window
        for (size_t b = 0; b + 1 < blits.size(); ++b) EXPECT_TRUE(blits[b].toMemory) << "blit " << b;
        EXPECT_FALSE(blits.back().toMemory);
    }
    EXPECT_GT(watched[1].size(), watched[0].size());  // the thumbnail and the markers were drawn
}

// A thousand repaints with pictures and blinking markers, and new hints among them, leave no GDI
// object behind and do not grow the process's memory.
TEST_F(DisplayTest, AThousandRepaintsLeaveNoGdiObjectOrMemoryBehind)
{
    MakePicture(g_buttonImages[1], 40, 20, RGB(30, 200, 200), RGB(30, 200, 200), true);
    DisplayDialog dlg;
    MakePicture(g_boardImage, 320, 315, kBoardLeft, kBoardRight, false);
    g_boardRect = kBigBoard;
    long gdiBefore = 0, gdiAfter = 0;
    SIZE_T memoryBefore = 0, memoryAfter = 0;
    auto privateBytes = [] {
        PROCESS_MEMORY_COUNTERS_EX counters{};
        counters.cb = sizeof counters;
        GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                             sizeof counters);
        return counters.PrivateUsage;
    };
    auto round = [&](int count) {
        for (int i = 0; i < count; ++i) {
            if (i % 10 == 0) {
                dlg.display.SetScreenState(i % 20 ? ".X....." : ".......");
                SetHint({260 + i % 7, 357}, {292, 357});
                dlg.display.ShowHint(i % 20 ? ActionList{1} : ActionList{6});
            }
            Repaint(dlg.display);
        }
    };
    RunModal(dlg, {{"repaint", Do([&] {
                        round(100);  // the first paints make what lives for the whole run
                        gdiBefore = test_support::LiveGdiObjects();
                        memoryBefore = privateBytes();
                        round(1000);
                        gdiAfter = test_support::LiveGdiObjects();
                        memoryAfter = privateBytes();
                    })}});
    EXPECT_EQ(gdiAfter, gdiBefore);
    EXPECT_LT(memoryAfter, memoryBefore + 256 * 1024);
}
