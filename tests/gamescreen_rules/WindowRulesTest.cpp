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

}  // namespace
