// Window names and sizes against the lists and targets of the game-window search.
#include "gamescreen/WindowRules.h"

// Matched as case-sensitive substrings of the class name, so each entry also excludes every class
// that contains it.
const char* const kExcludedClasses[kExcludedClassCount] = {
    "ThumbnailClass",     "Button",
    "Shell_TrayWnd",      "Progman",
    "SysListView32",      "SHELLDLL_DefView",
    "SysHeader",          "CabinetWClass",
    "Desktop User Picture", "DV2ControlHost",
    "SideBar",            "tooltips_class",
    "WorkerW",            "Internet Explorer_Hidden",
    "ComboLBox",          "ThumbnailStackClass",
    "#32770",             "libBRDlg",
    "TCallMonitorForm",   "HwndWrapper",
    "WindowsForms",       "ACMON",
    "YahooKeltoMain",     "ROCKETDOCK",
    "wndclass NumLock OSD", "BasicWindow",
    "TStarForm",          "RfFloatingBar",
    "TForm1",             "Afx:0000000000400000:0",
    "CompatWindowDesktop", "StartMenuSearchPane",
    "MagnifierWindow",    "SymHTMLDialog",
    "Windows.UI.Core.CoreWindow", "PokkiSimpleAppClass",
    "OSKMainClass",       "CisMainWizard",
    "OtakuSoftware",      "Qt5QWindow",
};

namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

int32_t Width(RECT r) { return r.right - r.left; }
int32_t Height(RECT r) { return r.bottom - r.top; }

}  // namespace

bool IsExcludedWindowClass(const std::string& className)
{
    for (const char* excluded : kExcludedClasses)
        if (Contains(className, excluded)) return true;
    return false;
}

// Strictly larger on both sides: 451 x 401 passes, 450 x 900 does not.
bool IsCandidateSize(int32_t width, int32_t height) { return width > 450 && height > 400; }

bool IsCandidateText(const std::string& title, const std::string& className)
{
    // The title is a case-sensitive substring test too, so any title containing kExcludedTitle is
    // rejected.
    return !title.empty() && !IsExcludedWindowClass(className) && !Contains(title, kExcludedTitle);
}

bool IsZoomResetBrowser(const std::string& className, bool hasEdgeChild)
{
    return Contains(className, kClassInternetExplorer) || Contains(className, kClassChrome) ||
           Contains(className, kClassFirefox) || (Contains(className, kClassAppFrame) && hasEdgeChild);
}

bool IsResizedBrowser(const std::string& className, bool hasEdgeChild)
{
    return Contains(className, kClassChrome) || (Contains(className, kClassAppFrame) && hasEdgeChild);
}

bool PageHoldsMarker(RECT page, POINT markerWindowPoint, RECT window)
{
    // The sums are done in 64 bits so that extreme coordinates cannot wrap before the comparison.
    const int64_t x = int64_t{markerWindowPoint.x} + window.left, y = int64_t{markerWindowPoint.y} + window.top;
    return x >= page.left && x < page.right && y >= page.top && y < page.bottom;
}

int32_t EdgeTargetPageHeight(int32_t markerWindowY, int32_t windowTop, int32_t pageTop)
{
    // E.g. marker at window row 100, window top 50, page top 120: the marker sits on page row 30,
    // giving a target of 550.
    return (markerWindowY + windowTop - pageTop) + kEdgeRowsBelowMarker;
}

bool PageResizeTarget(RECT window, RECT page, int32_t targetHeight, WindowSize& out)
{
    // The frame around the page is kept: the window's extra width over the page is added to 848.
    int32_t width = (Width(window) - Width(page)) + kTargetPageWidth;
    int32_t height = Height(window);
    // E.g. window 1000 x 800, page 980 x 700, target 600: height becomes 100 + 600 = 700 and width
    // 20 + 848 + 5 = 873. Next pass, with the page at 853 x 600, only the width changes, to 20 +
    // 848 = 868; once the page is 848 x 600, false is returned.
    if (Height(page) != targetHeight) {
        height = (Height(window) - Height(page)) + targetHeight;
        width += kResizeWidthOvershoot;
    } else if (Width(page) == kTargetPageWidth) {
        return false;
    }
    out = WindowSize{width, height};
    return true;
}
