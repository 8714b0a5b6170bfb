// Where the stand-in's browser chrome, page and screen elements lie. Page points are pixels
// from the page's top-left corner; window points (what the assistant reads) add the page's
// offset inside the browser window, which stays the same whatever the window's size.
#pragma once

namespace standin {

struct Point {
    int x = 0, y = 0;
};

// {left, top, right, bottom}, both corners included.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The fake browser around the page: a top bar of tabs and toolbar, a thin frame elsewhere.
constexpr int kTopBarHeight = 80;
constexpr int kFrameWidth = 4;
constexpr int kDefaultPageWidth = 848;
constexpr int kDefaultPageHeight = 600;
constexpr int kMinPageWidth = 200;
constexpr int kMinPageHeight = 150;
constexpr int kMaxPageSide = 4000;

constexpr int WindowWidthForPage(int pageWidth) { return pageWidth + 2 * kFrameWidth; }
constexpr int WindowHeightForPage(int pageHeight) { return pageHeight + kTopBarHeight + kFrameWidth; }
constexpr Point PageToWindow(Point p) { return Point{p.x + kFrameWidth, p.y + kTopBarHeight}; }
constexpr Point WindowToPage(Point p) { return Point{p.x - kFrameWidth, p.y - kTopBarHeight}; }

// The page's header band, with the page marker anchored to the page's right edge.
constexpr int kHeaderHeight = 44;
constexpr int kMarkerSize = 23;
constexpr int kMarkerRightGap = 8;  // from the marker's right column to the page's right edge
constexpr int kMarkerTop = 10;
constexpr Point MarkerTopLeft(int pageWidth) { return Point{pageWidth - kMarkerRightGap - kMarkerSize, kMarkerTop}; }

// Anchors of the screens (page points): every element the assistant reads is laid out from them.
constexpr Point kBoardAnchor{465, 479};    // the frame rivet below the board's bottom-left corner
constexpr Point kBoardSideMark{379, 370};  // the side panel's clasp: anchor - (86, 109)
constexpr Point kEndAnchor{556, 340};      // left edge of the play-again button
constexpr Point kLevelAnchor{176, 80};     // the light panel's top-left corner
constexpr Point kLevelButtonMark{326, 240};
constexpr Point kMessageAnchor{226, 120};  // the pink gem beside the message
constexpr Point kTitleAnchor{246, 370};    // the scroll ornament
constexpr Point kTitleSwirl{346, 350};     // the swirl on the play panel
constexpr Point kRewardAnchor{382, 390};   // the collect button's left end
constexpr Point kRewardButtonMark{406, 390};

// The 8 x 8 board: cell (row, column) is centred at anchor + (15 + 40 column, -309 + 40 row).
constexpr int kCellPitch = 40;
constexpr Point CellCentre(int row, int col)
{
    return Point{kBoardAnchor.x + 15 + kCellPitch * col, kBoardAnchor.y - 309 + kCellPitch * row};
}
constexpr int kBoardLeft = kBoardAnchor.x - 5;    // first pixel of column 0
constexpr int kBoardTop = kBoardAnchor.y - 329;   // first pixel of row 0
constexpr int kBoardFrame = 12;

// Text places of the end screen, page rectangles (score first, then tokens).
constexpr Rect kEndScoreFirst{kEndAnchor.x - 257, kEndAnchor.y - 145, kEndAnchor.x - 167, kEndAnchor.y - 128};
constexpr Rect kEndTokensFirst{kEndAnchor.x - 217, kEndAnchor.y - 61, kEndAnchor.x - 143, kEndAnchor.y - 35};
constexpr Rect kEndScoreSecond{kEndAnchor.x - 367, kEndAnchor.y + 52, kEndAnchor.x - 267, kEndAnchor.y + 68};
constexpr Rect kEndTokensSecond{kEndAnchor.x - 314, kEndAnchor.y + 140, kEndAnchor.x - 243, kEndAnchor.y + 165};

// The play-again button in its three looks: the height of its yellow face differs.
constexpr int kEndShades = 3;
constexpr int EndFaceHeight(int shade) { return shade == 0 ? 23 : 25; }
constexpr int kEndButtonWidth = 150;  // yellow face columns from the anchor on
constexpr int kEndBorder = 3;

}  // namespace standin
