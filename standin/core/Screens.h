// The stand-in's screens, drawn into in-memory pictures: the board in play, the end of a game,
// and four screens between games (title, level, message, reward), each with one button.
#pragma once

#include <string>

#include "standin/core/Board.h"
#include "standin/core/Image.h"
#include "standin/core/Layout.h"

namespace standin {

enum class Screen { Title, Level, Board, End, Message, Reward };

// The screen mode by which the assistant tells the screen apart (1..6).
int ScreenMode(Screen s);
const char* ScreenName(Screen s);
bool ParseScreenName(const std::string& name, Screen* out);
// How many looks a screen has (button shades, swirl turns, labels); a view's variant is below it.
int VariantCount(Screen s);

// Everything one picture of the page shows.
struct View {
    Screen screen = Screen::Board;
    int variant = 0;
    bool secondPlace = false;  // end screen: the figures stand at their second places
    Board board;
    bool selected = false;
    Cell selection;
    int score = 0;
    int tokens = 0;
    int movesLeft = -1;    // -1: no move limit
    int secondsLeft = -1;  // -1: no time limit
    int gameNumber = 1;
    // Where the game's content lies relative to its usual place in the page (the page marker in
    // the header stays put), as when the page is scrolled or laid out wider.
    Point contentOffset;
};

// Reference colours of the gems, as the assistant's board reader expects them.
Rgb GemReference(int colour);
extern const Rgb kHyperTints[3];

void DrawGem(Image& img, Point centre, const Gem& g);
Image RenderPage(const View& v, int pageWidth, int pageHeight);
// The browser's own parts: top bar, frame and close box; the page area is left untouched.
void DrawBrowserChrome(Image& window, const std::string& title);
// The whole browser window: chrome with the page inside.
Image RenderWindow(const View& v, int pageWidth, int pageHeight, const std::string& title);

// Page rectangle of the close box in the top bar (window coordinates).
Rect CloseBoxRect(int windowWidth);
// The page rectangle that presses the screen's button; false on the board screen.
bool ButtonArea(const View& v, Rect* out);
// Centre of the message button's lettering strip in a look (page point).
Point MessageLabelMark(int variant);
// The board cell under a page point (of the content, before its offset).
bool CellAtPagePoint(Point p, Cell* out);
// A window point as a point of the page's content: the page's place and the content's offset
// taken off.
Point WindowToContent(const View& v, Point windowPoint);

}  // namespace standin
