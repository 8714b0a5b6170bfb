// Which windows can hold the game, which are browsers, and how a browser is resized.
#include "gamescreen/WindowRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WindowRules, ExcludedClassesAreSubstringsTestedWithCase)
{
    for (const char* excluded : kExcludedClasses) {
        SCOPED_TRACE(excluded);
        EXPECT_TRUE(IsExcludedWindowClass(excluded));
        EXPECT_TRUE(IsExcludedWindowClass(std::string("Some") + excluded + "Else"));
    }
    EXPECT_TRUE(IsExcludedWindowClass("MyButtonClass"));
    EXPECT_FALSE(IsExcludedWindowClass("button"));
    EXPECT_FALSE(IsExcludedWindowClass("Chrome_WidgetWin_1"));
    EXPECT_FALSE(IsExcludedWindowClass("ApplicationFrameWindow"));
    EXPECT_FALSE(IsExcludedWindowClass(""));
}

TEST(WindowRules, CandidatesAreTitledLargeAndNotTheStore)
{
    EXPECT_FALSE(IsCandidateSize(450, 800));
    EXPECT_FALSE(IsCandidateSize(800, 400));
    EXPECT_TRUE(IsCandidateSize(451, 401));
    EXPECT_TRUE(IsCandidateText("Gem Game", "Chrome_WidgetWin_1"));
    EXPECT_FALSE(IsCandidateText("", "Chrome_WidgetWin_1"));
    EXPECT_FALSE(IsCandidateText("Gem Game", "#32770"));
    EXPECT_FALSE(IsCandidateText("Microsoft Store - Games", "ApplicationFrameWindow"));
    EXPECT_TRUE(IsCandidateText("microsoft store", "ApplicationFrameWindow"));
}

TEST(WindowRules, BrowsersByClass)
{
    for (const char* cls : {"IEFrame", "Chrome_WidgetWin_1", "MozillaWindowClass"}) {
        EXPECT_TRUE(IsZoomResetBrowser(cls, false)) << cls;
    }
    EXPECT_FALSE(IsZoomResetBrowser("ApplicationFrameWindow", false));
    EXPECT_TRUE(IsZoomResetBrowser("ApplicationFrameWindow", true));
    EXPECT_FALSE(IsZoomResetBrowser("StandinBrowser", true));
    EXPECT_TRUE(IsResizedBrowser("Chrome_WidgetWin_1", false));
    EXPECT_FALSE(IsResizedBrowser("IEFrame", false));
    EXPECT_FALSE(IsResizedBrowser("MozillaWindowClass", false));
    EXPECT_FALSE(IsResizedBrowser("ApplicationFrameWindow", false));
    EXPECT_TRUE(IsResizedBrowser("ApplicationFrameWindow", true));
}

TEST(WindowRules, ThePageIsResizedToTheTargetInTwoSteps)
{
    const RECT window{40, 30, 40 + 856, 30 + 684};
    WindowSize size{};
    // Already 848 x 600: left alone.
    EXPECT_FALSE(PageResizeTarget(window, RECT{44, 110, 44 + 848, 110 + 600}, 600, size));
    // 848 wide but 500 high: the height is fixed and the width overshoots by 5.
    const RECT window500{40, 30, 40 + 856, 30 + 584};
    ASSERT_TRUE(PageResizeTarget(window500, RECT{44, 110, 44 + 848, 110 + 500}, 600, size));
    EXPECT_EQ(size.width, 856 + 5);
    EXPECT_EQ(size.height, (584 - 500) + 600);
    // Then 853 x 600: only the width is trimmed.
    const RECT after{40, 30, 40 + 861, 30 + 684};
    ASSERT_TRUE(PageResizeTarget(after, RECT{44, 110, 44 + 853, 110 + 600}, 600, size));
    EXPECT_EQ(size.width, 856);
    EXPECT_EQ(size.height, 684);
    // The Edge page: the marker's centre 21 rows into the page gives 541 rows.
    EXPECT_EQ(EdgeTargetPageHeight(101, 30, 110), 541);
    const RECT edge{0, 0, 708, 584};
    ASSERT_TRUE(PageResizeTarget(edge, RECT{4, 80, 704, 580}, 541, size));
    EXPECT_EQ(size.width, 8 + 848 + 5);
    EXPECT_EQ(size.height, 84 + 541);
}


// The marker's window point is made a screen point with the window's top-left corner; the page's
// right and bottom edges lie outside it, as a window rectangle's do.
TEST(WindowRules, APageCountsOnlyWhenItHoldsThePageMarkersPoint)
{
    const RECT window{40, 30, 40 + 856, 30 + 684};
    const RECT page{44, 110, 44 + 848, 110 + 600};
    const POINT marker{820, 101};  // screen (860, 131)
    const struct {
        const char* what;
        RECT page;
        POINT marker;
        bool holds;
    } cases[] = {
        {"the page proper", page, marker, true},
        {"the page shrunk to 1 x 1 at its corner", RECT{44, 110, 45, 111}, marker, false},
        {"a page short of the marker's row", RECT{44, 110, 44 + 848, 131}, marker, false},
        {"a page just reaching the marker's row", RECT{44, 110, 44 + 848, 132}, marker, true},
        {"a page narrower than the marker's column", RECT{44, 110, 860, 710}, marker, false},
        {"the marker on the page's top-left pixel", page, POINT{4, 80}, true},
        {"the marker in the window's top bar", page, POINT{820, 79}, false},
        {"the marker left of the page", page, POINT{3, 300}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PageHoldsMarker(c.page, c.marker, window), c.holds);
    }
    // The same page and marker in a window elsewhere on the screen.
    EXPECT_TRUE(PageHoldsMarker(RECT{-96, 10, -96 + 848, 610}, marker, RECT{-100, -70, 756, 614}));
    EXPECT_FALSE(PageHoldsMarker(page, marker, RECT{-100, -70, 756, 614}));
}

}  // namespace
