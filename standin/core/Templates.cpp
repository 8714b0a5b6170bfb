/*
 * Holds the table of template cuts and makes each cut's pixels by drawing a fixed sample view of
 * its screen and look into a whole browser window at the default page size, then cropping around
 * the cut's centre. The table is built once and shared by every lookup; SampleBoard and SampleView
 * feed CutTemplate, so changing either changes every template's pixels.
 */
#include "standin/core/Templates.h"

namespace standin {

namespace {

// The page marker's centre at the default page width, the size every cut is drawn at.
constexpr Point kMarkerCentre{MarkerTopLeft(kDefaultPageWidth).x + kMarkerSize / 2, kMarkerTop + kMarkerSize / 2};

}  // namespace

const std::vector<TemplateCut>& TemplateCuts()
{
    static const std::vector<TemplateCut> cuts = {
        {988, 23, 23, Screen::Board, 0, kMarkerCentre, 25, 15},
        {998, 7, 23, Screen::End, 0, kEndAnchor, 50, 0},
        {997, 6, 25, Screen::End, 1, kEndAnchor, 50, 0},
        {996, 7, 25, Screen::End, 2, kEndAnchor, 50, 0},
        {994, 23, 23, Screen::Level, 0, kLevelAnchor, 25, 0},
        {177, 15, 15, Screen::Message, 0, kMessageAnchor, 25, 0},
        {157, 11, 11, Screen::Board, 0, kBoardAnchor, 25, 0},
        {182, 11, 11, Screen::Board, 0, kBoardSideMark, 25, 0},
        {171, 11, 11, Screen::Title, 0, kTitleAnchor, 25, 0},
        {174, 12, 27, Screen::Reward, 0, kRewardAnchor, 35, 0},
        {172, 11, 11, Screen::Title, 0, kTitleSwirl, 30, 0},
        {173, 11, 11, Screen::Title, 1, kTitleSwirl, 30, 0},
        {183, 11, 11, Screen::Title, 2, kTitleSwirl, 30, 0},
        {995, 33, 28, Screen::Level, 0, kLevelButtonMark, 25, 0},
        {178, 31, 7, Screen::Message, 0, MessageLabelMark(0), 25, 0},
        {179, 31, 7, Screen::Message, 1, MessageLabelMark(1), 25, 0},
        {175, 12, 27, Screen::Reward, 0, kRewardButtonMark, 35, 0},
        {176, 12, 27, Screen::Reward, 1, kRewardButtonMark, 35, 0},
    };
    return cuts;
}

const TemplateCut* FindTemplateCut(int id)
{
    // Linear search in table order: the first cut with the id wins, and an unknown id gives
    // nullptr.
    for (const TemplateCut& c : TemplateCuts())
        if (c.id == id) return &c;
    return nullptr;
}

Board SampleBoard()
{
    Board b;
    Board::Parse("GOPWRYBG"
                 "RYBGOPWR"
                 "gopwrybH"
                 "BGOPWRYB"
                 "PWRYBGOP"
                 "YBHgopwr"
                 "OPWRYBGO"
                 "WRYBGOPW",
                 &b);
    return b;
}

View SampleView(Screen s, int variant)
{
    View v;
    v.screen = s;
    v.variant = variant;
    v.board = SampleBoard();
    // Fixed figures, so every render of a look shows the same numbers; 12 and 75 keep both limits
    // on instead of -1.
    v.score = 12340;
    v.tokens = 25;
    v.movesLeft = 12;
    v.secondsLeft = 75;
    return v;
}

Image CutTemplate(const TemplateCut& cut)
{
    const Image window = RenderWindow(SampleView(cut.screen, cut.variant), kDefaultPageWidth, kDefaultPageHeight, "");
    const Point c = PageToWindow(cut.centre);
    // For a 23-wide cut centred at window x = 100, the crop starts at 100 - 11 = 89 and spans
    // 89..111.
    return window.Crop(c.x - cut.width / 2, c.y - cut.height / 2, cut.width, cut.height);
}

}  // namespace standin
