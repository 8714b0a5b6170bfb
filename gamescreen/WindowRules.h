// The rules by which windows are judged from their names and sizes: which top-level windows can
// hold the game, which classes are browsers that know the zoom-reset key or get their page
// resized, and the size a browser window needs for its page to be 848 pixels wide. Plain string
// and number work, tested on the host.
#pragma once

#include "imaging/PlatformTypes.h"

#include <cstdint>
#include <string>

// The class-name substrings of desktop, shell and tool windows that never hold the game
// (case-sensitive substring test: any class containing "Button" is skipped).
constexpr int kExcludedClassCount = 40;
extern const char* const kExcludedClasses[kExcludedClassCount];
constexpr const char* kExcludedTitle = "Microsoft Store";

bool IsExcludedWindowClass(const std::string& className);
// A window of more than 450 x 400 pixels can show the game.
bool IsCandidateSize(int32_t width, int32_t height);
// The title and class name of a visible, not minimised top-level window qualify it.
bool IsCandidateText(const std::string& title, const std::string& className);

// Browser classes and the children that tell Edge and the page areas apart.
constexpr const char* kClassInternetExplorer = "IEFrame";
constexpr const char* kClassChrome = "Chrome_WidgetWin_1";
constexpr const char* kClassFirefox = "MozillaWindowClass";
constexpr const char* kClassAppFrame = "ApplicationFrameWindow";
constexpr const char* kTitleEdge = "Microsoft Edge";
constexpr const char* kClassChromePage = "Chrome_RenderWidgetHostHWND";
constexpr const char* kClassCoreWindow = "Windows.UI.Core.CoreWindow";

// The browsers whose zoom is reset with Ctrl+0; an application frame counts only with an Edge
// child, which the caller looks for.
bool IsZoomResetBrowser(const std::string& className, bool hasEdgeChild);
// The browsers whose page is resized: Chrome, and an application frame with an Edge child.
bool IsResizedBrowser(const std::string& className, bool hasEdgeChild);

constexpr int32_t kTargetPageWidth = 848;
constexpr int32_t kChromePageHeight = 600;
constexpr int32_t kEdgeRowsBelowMarker = 520;
// While the height is still wrong, the width is overshot by this much; the next pass trims it.
constexpr int32_t kResizeWidthOvershoot = 5;

// Whether the page child (screen rectangle, right and bottom exclusive) holds the point where the
// page marker was seen (window coordinates, made screen ones with the window's top-left corner).
// A page that does not, such as one shrunk while its window was minimised and not yet grown
// back, is no page the game is in, and its size says nothing about the game's.
bool PageHoldsMarker(RECT page, POINT markerWindowPoint, RECT window);

// The Edge page's target height: the page marker's row within the page child plus 520 rows.
int32_t EdgeTargetPageHeight(int32_t markerWindowY, int32_t windowTop, int32_t pageTop);

struct WindowSize {
    int32_t width;
    int32_t height;
};
// The new window size that brings the page child (screen rectangle `page`, inside `window`)
// towards 848 x targetHeight; false when the page already has that size.
bool PageResizeTarget(RECT window, RECT page, int32_t targetHeight, WindowSize& out);
