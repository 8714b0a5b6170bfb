// The template bitmaps the assistant finds the game by, and where each is cut from the
// stand-in's own screens: the screen and look it shows on, its size and the page point that
// is the centre of its match (the anchor, or the button's mark).
#pragma once

#include <vector>

#include "standin/core/Image.h"
#include "standin/core/Layout.h"
#include "standin/core/Screens.h"

namespace standin {

struct TemplateCut {
    int id;
    int width, height;
    Screen screen;
    int variant;
    Point centre;  // page point; the cut's top-left corner is centre - (width / 2, height / 2)
    int tolerance;  // per channel, as the assistant searches it
    int fuzzyPercent;  // share of pixels that may differ; 0 = none
};

const std::vector<TemplateCut>& TemplateCuts();
const TemplateCut* FindTemplateCut(int id);

// A board that shows every kind of gem, for pictures of the board screen.
Board SampleBoard();
// The view a screen look is drawn with for the templates and their tests.
View SampleView(Screen s, int variant);
// The template's pixels, cut from the browser window at the default page size.
Image CutTemplate(const TemplateCut& cut);

}  // namespace standin
