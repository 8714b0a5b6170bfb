// Shows, on the stand-in's rendered screens, what the assistant relies on: each screen is found
// from its anchor by the rotating template search with the tolerances the assistant uses, its
// button is found inside the button rectangle, other screens' templates are not found, every
// board cell's sample box reads as the gem drawn there, and the end screen's figures read back
// through the glyph table. The committed template bitmaps must equal fresh cuts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "glyphs/GlyphCode.h"
#include "imaging/DibImage.h"
#include "imaging/ImageOps.h"
#include "standin/core/Paint.h"
#include "standin/core/Templates.h"

using namespace standin;

namespace {

// The window size for the default page, used as the whole-window search area and split into the
// search areas.
constexpr int kW = WindowWidthForPage(kDefaultPageWidth);
constexpr int kH = WindowHeightForPage(kDefaultPageHeight);

// Clamps an inclusive rectangle to the image's pixels, so later reads stay inside it.
Rect Clip(Rect r, const Image& img)
{
    if (r.left < 0) r.left = 0;
    if (r.top < 0) r.top = 0;
    if (r.right > img.Width() - 1) r.right = img.Width() - 1;
    if (r.bottom > img.Height() - 1) r.bottom = img.Height() - 1;
    return r;
}

// The picture of a rectangle of the window as the assistant's imaging layer holds it.
std::unique_ptr<DibImage> ToDib(const Image& img, Rect r)
{
    // The corners are inclusive, so left 10 and right 19 give a width of 10.
    const int w = r.right - r.left + 1, h = r.bottom - r.top + 1;
    auto dib = std::make_unique<DibImage>();
    // 24 bits per pixel, three bytes each, filled below in blue, green, red order.
    EXPECT_NE(dib->Create(static_cast<uint32_t>(w), static_cast<uint32_t>(h), 24, kDibTypeBmp), nullptr);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = dib->GetBits(static_cast<uint32_t>(h - 1 - y));  // stored bottom-up
        for (int x = 0; x < w; ++x) {
            const Rgb c = img.At(r.left + x, r.top + y);
            row[x * 3] = c.b;
            row[x * 3 + 1] = c.g;
            row[x * 3 + 2] = c.r;
        }
    }
    return dib;
}

// Turns an Rgb into the imaging layer's colour value.
COLORREF Colour(Rgb c) { return MakeColour(c.r, c.g, c.b); }

// The assistant's own template search over a rectangle of the window (both corners included):
// the first match in reading order within the tolerance, or with a share of differing pixels;
// the match centre comes back in window coordinates.
bool FindTemplate(const Image& img, const Image& tpl, Rect area, int tolerance, int percent, Point* centre)
{
    // Clipping first keeps every pixel ToDib reads inside the window.
    area = Clip(area, img);
    const auto capture = ToDib(img, area);
    const auto templ = ToDib(tpl, Rect{0, 0, tpl.Width() - 1, tpl.Height() - 1});
    POINT out{0, 0};
    // A positive percent picks the fuzzy search, which allows that share of differing pixels; zero
    // picks the exact search within the tolerance.
    const bool found = percent > 0 ? MatchTemplateFuzzyImage(*capture, *templ, tolerance, percent, out)
                                   : MatchTemplateImage(*capture, *templ, tolerance, out);
    // The match comes back relative to the capture, so the area's corner is added to reach window
    // coordinates; centre is left untouched when nothing matches.
    if (found) *centre = Point{static_cast<int>(out.x) + area.left, static_cast<int>(out.y) + area.top};
    return found;
}

int CountColour(const Image& img, Rect r, Rgb c, int tolerance)
{
    // Counts the pixels of the clipped rectangle that lie within the tolerance of the colour.
    return CountColourImage(*ToDib(img, Clip(r, img)), Colour(c), tolerance);
}

// Loads STANDIN_TEMPLATE_DIR/<id>.bmp once and keeps it for later calls; a missing or unreadable
// file fails the test and caches whatever img then holds.
const Image& Template(int id)
{
    static std::vector<std::pair<int, Image>> cache;
    for (const auto& e : cache)
        if (e.first == id) return e.second;
    std::vector<std::uint8_t> bytes;
    Image img;
    const std::string path = std::string(STANDIN_TEMPLATE_DIR) + "/" + std::to_string(id) + ".bmp";
    EXPECT_TRUE(ReadFileBytes(path, &bytes)) << path;
    EXPECT_TRUE(Image::FromBmp(bytes, &img)) << path;
    cache.emplace_back(id, img);
    return cache.back().second;
}

// Exact search only, with percent 0.
bool Find(const Image& win, int id, Rect area, int tolerance, Point* at)
{
    return FindTemplate(win, Template(id), area, tolerance, 0, at);
}

bool EndChecks(const Image& win, Point p)
{
    // An end-screen match counts only with a dark strip to its right, holding at least 50 pixels
    // near (33,33,33) or near black.
    const bool strip = CountColour(win, {p.x + 35, p.y - 8, p.x + 140, p.y + 10}, MakeRgb(33, 33, 33), 5) >= 50 ||
                       CountColour(win, {p.x + 35, p.y - 8, p.x + 140, p.y + 10}, MakeRgb(0, 0, 0), 5) >= 50;
    // It also needs at least 10 orange pixels within tolerance 50 in a small patch either below or
    // above the match.
    const bool edge = CountColour(win, {p.x + 20, p.y + 12, p.x + 30, p.y + 28}, MakeRgb(255, 150, 0), 50) >= 10 ||
                      CountColour(win, {p.x + 20, p.y - 23, p.x + 30, p.y - 7}, MakeRgb(255, 150, 0), 50) >= 10;
    return strip && edge;
}

// mode 0 means no screen was found, and anchor then carries nothing.
struct Located {
    int mode = 0;
    Point anchor;
};

// One pass of the assistant's locator over a search area.
Located Locate(const Image& win, Rect area)
{
    Point p;
    // The end screen is tried first, in this id order. The first id found decides: if its extra
    // checks fail, the other end ids are not tried and the search moves on to the other screens.
    for (int id : {998, 997, 996})
        if (Find(win, id, area, 50, &p)) {
            if (EndChecks(win, p)) return Located{4, p};
            break;
        }
    // Each entry gives id, mode, tolerance and the shift from match to anchor; the first template
    // found wins, so the order matters.
    const struct {
        int id, mode, tolerance, dx, dy;
    } order[] = {{994, 1, 25, 0, 0}, {177, 2, 25, 0, 0}, {157, 3, 25, 0, 0},
                 {182, 3, 25, 86, 109}, {171, 5, 25, 0, 0}, {174, 6, 35, 0, 0}};
    // 182 reports mode 3 like 157, but its match lies 86 left of and 109 above the anchor, so the
    // shift makes both report the same anchor.
    for (const auto& o : order)
        if (Find(win, o.id, area, o.tolerance, &p)) return Located{o.mode, Point{p.x + o.dx, p.y + o.dy}};
    return Located{};
}

// Four quadrants, then a 60-pixel-wide vertical band and a 60-pixel-high horizontal band across
// the middle, so a template that straddles a quadrant edge can still lie wholly in one area.
std::vector<Rect> SearchAreas(int w, int h)
{
    return {{0, 0, w / 2, h / 2},         {w / 2, 0, w, h / 2},          {0, h / 2, w / 2, h},
            {w / 2, h / 2, w, h},         {w / 2 - 30, 0, w / 2 + 30, h}, {0, h / 2 - 30, w, h / 2 + 30}};
}

// Each screen's page anchor in window coordinates, the point the locator must report exactly.
Point AnchorOf(Screen s)
{
    switch (s) {
    case Screen::Title: return PageToWindow(kTitleAnchor);
    case Screen::Level: return PageToWindow(kLevelAnchor);
    case Screen::Board: return PageToWindow(kBoardAnchor);
    case Screen::End: return PageToWindow(kEndAnchor);
    case Screen::Message: return PageToWindow(kMessageAnchor);
    case Screen::Reward: return PageToWindow(kRewardAnchor);
    }
    // Reached only for a value outside the listed screens.
    return Point{};
}

struct Look {
    Screen screen;
    int variant;
    bool secondPlace;
};

// One look per variant of every screen; each end-screen variant appears twice, with and without
// second place.
std::vector<Look> AllLooks()
{
    std::vector<Look> looks;
    for (Screen s : {Screen::Title, Screen::Level, Screen::Board, Screen::End, Screen::Message, Screen::Reward})
        for (int v = 0; v < VariantCount(s); ++v) {
            looks.push_back({s, v, false});
            if (s == Screen::End) looks.push_back({s, v, true});
        }
    return looks;
}

// Renders the look's sample view in a window around the default page.
Image Render(const Look& look)
{
    View v = SampleView(look.screen, look.variant);
    v.secondPlace = look.secondPlace;
    return RenderWindow(v, kDefaultPageWidth, kDefaultPageHeight, "Gem Game");
}

// Text for failure messages, such as the screen name, "look 2" and "second".
std::string Describe(const Look& l)
{
    return std::string(ScreenName(l.screen)) + " look " + std::to_string(l.variant) + (l.secondPlace ? " second" : "");
}

TEST(StandinTemplates, CommittedBitmapsEqualFreshCutsAtTheirSizes)
{
    // The table is fixed at 18 cuts, so adding a cut means updating this count.
    ASSERT_EQ(TemplateCuts().size(), 18u);
    for (const TemplateCut& cut : TemplateCuts()) {
        const Image& committed = Template(cut.id);
        // The committed pixels must equal a cut from a fresh render, at the size the table
        // records.
        const Image fresh = CutTemplate(cut);
        ASSERT_EQ(committed.Width(), cut.width) << cut.id;
        ASSERT_EQ(committed.Height(), cut.height) << cut.id;
        EXPECT_TRUE(committed.Bytes() == fresh.Bytes()) << "template " << cut.id << " is stale: run CutTemplates";
        // A 24-bit file written back is byte for byte what is committed.
        std::vector<std::uint8_t> file;
        ASSERT_TRUE(ReadFileBytes(std::string(STANDIN_TEMPLATE_DIR) + "/" + std::to_string(cut.id) + ".bmp", &file));
        // Writing the fresh cut as a BMP must reproduce the committed file exactly, header
        // included.
        EXPECT_TRUE(file == fresh.ToBmp()) << cut.id;
    }
}

TEST(StandinTemplates, EveryScreenTemplateLiesInsideASearchArea)
{
    const std::vector<Rect> areas = SearchAreas(kW, kH);
    // These are the screen templates the locator uses, end screen first.
    for (int id : {998, 997, 996, 994, 177, 157, 182, 171, 174}) {
        const TemplateCut* cut = FindTemplateCut(id);
        const Point c = PageToWindow(cut->centre);
        // The template's inclusive rectangle around its centre: width 21 at centre x 100 spans 90
        // to 110.
        const Rect t{c.x - cut->width / 2, c.y - cut->height / 2, c.x - cut->width / 2 + cut->width - 1,
                     c.y - cut->height / 2 + cut->height - 1};
        bool inside = false;
        for (const Rect& a : areas)
            inside = inside || (t.left >= a.left && t.top >= a.top && t.right < a.right && t.bottom < a.bottom);
        EXPECT_TRUE(inside) << id;
    }
}

TEST(StandinTemplates, EachScreenIsLocatedAtItsAnchorAndNothingElseIsFound)
{
    for (const Look& look : AllLooks()) {
        const Image win = Render(look);
        const Point anchor = AnchorOf(look.screen);
        int hits = 0;
        for (const Rect& area : SearchAreas(kW, kH)) {
            // Each area is searched alone, as the locator searches them one at a time.
            const Located l = Locate(win, area);
            if (l.mode == 0) continue;
            ++hits;
            // A hit in any area must name this screen and its exact anchor; no other screen may be
            // taken for it.
            EXPECT_EQ(l.mode, ScreenMode(look.screen)) << Describe(look);
            EXPECT_EQ(l.anchor.x, anchor.x) << Describe(look);
            EXPECT_EQ(l.anchor.y, anchor.y) << Describe(look);
            // Tracking: the next pass searches 25 pixels around the match and finds it again.
            Point hit = anchor;
            // On the board the match to track is 157's when it is found in this area; otherwise it
            // was 182's, whose match lies 86 left of and 109 above the anchor.
            if (look.screen == Screen::Board && !FindTemplate(win, Template(157), area, 25, 0, &hit))
                hit = Point{anchor.x - 86, anchor.y - 109};
            // The tracking pass searches a 51-by-51 square centred on the earlier match.
            const Located again = Locate(win, Rect{hit.x - 25, hit.y - 25, hit.x + 25, hit.y + 25});
            EXPECT_EQ(again.mode, l.mode) << Describe(look);
            EXPECT_EQ(again.anchor.x, anchor.x) << Describe(look);
            EXPECT_EQ(again.anchor.y, anchor.y) << Describe(look);
        }
        EXPECT_GT(hits, 0) << Describe(look);
        // The locator searches the sub-area of the rotation; nothing of another screen may be found
        // anywhere in the window.
        for (const TemplateCut& cut : TemplateCuts()) {
            // The screen's own templates are left out, and so is the page marker 988, which every
            // screen shows.
            if (cut.screen == look.screen || cut.id == 988) continue;
            Point p;
            EXPECT_FALSE(FindTemplate(win, Template(cut.id), Rect{0, 0, kW - 1, kH - 1}, cut.tolerance, 0, &p))
                << "template " << cut.id << " found on " << Describe(look) << " at " << p.x << "," << p.y;
        }
        // The page marker stands in the strip along the right edge.
        Point m;
        // The marker is searched with up to 15 % differing pixels in a 55-pixel strip at the
        // window's right edge.
        ASSERT_TRUE(FindTemplate(win, Template(988), Rect{kW - 55, 70, kW, 375}, 25, 15, &m)) << Describe(look);
        // Up to 15 % of its pixels may differ, so the first match may sit a row or two off.
        const Point mc = PageToWindow(FindTemplateCut(988)->centre);
        EXPECT_LE(std::abs(m.x - mc.x), 2) << Describe(look);
        EXPECT_LE(std::abs(m.y - mc.y), 2) << Describe(look);
    }
}

// The button rectangles laid out from an anchor.
Rect LaidOut(int k, Point a)
{
    // The tests below index these as 0 title, 1 level, 2 message and 3 reward, each placed
    // relative to the screen's anchor.
    const Rect rects[5] = {{a.x + 73, a.y - 119, a.x + 270, a.y + 2},
                           {a.x + 90, a.y + 117, a.x + 310, a.y + 209},
                           {a.x + 139, a.y + 302, a.x + 259, a.y + 331},
                           {a.x - 35, a.y - 30, a.x + 114, a.y + 29},
                           {a.x - 66, a.y - 62, a.x + 204, a.y + 79}};
    return rects[k];
}

TEST(StandinTemplates, ButtonsAreFoundInTheirRectanglesAndEveryClickThereHitsThem)
{
    for (const Look& look : AllLooks()) {
        if (look.screen == Screen::Board) continue;
        const Image win = Render(look);
        const Point a = AnchorOf(look.screen);
        Rect click;  // the rectangle a click lands in: left <= x < right, top <= y < bottom
        Point p;
        bool found = false;
        int foundId = 0;
        // Tries the ids in order and keeps the first one found, with its centre in p.
        auto tryIds = [&](std::initializer_list<int> ids, Rect area, int tol) {
            for (int id : ids)
                if (Find(win, id, area, tol, &p)) {
                    found = true;
                    foundId = id;
                    return;
                }
        };
        switch (look.screen) {
        case Screen::Title:
            tryIds({172, 173, 183}, LaidOut(0, a), 30);
            // The click rectangles are placed relative to the matched button, not the anchor.
            click = Rect{p.x + 3, p.y - 61, p.x + 91, p.y + 15};
            break;
        case Screen::Level:
            tryIds({995}, LaidOut(1, a), 25);
            click = Rect{p.x - 20, p.y - 13, p.x + 101, p.y + 12};
            break;
        case Screen::Message:
            tryIds({178, 179}, LaidOut(2, a), 25);
            // On the message screen the click rectangle is the whole laid-out area.
            click = LaidOut(2, a);
            break;
        case Screen::Reward:
            tryIds({175, 176}, LaidOut(3, a), 35);
            click = Rect{p.x - 10, p.y - 10, p.x + 82, p.y + 11};
            break;
        case Screen::End: {
            // The end button's area is a box around the anchor, and the match must also pass the
            // locator's end checks.
            const Rect area{a.x - 82, a.y - 66, a.x + 216, a.y + 86};
            tryIds({998, 997, 996}, area, 50);
            EXPECT_TRUE(found && EndChecks(win, p)) << Describe(look);
            click = Rect{p.x + 30, p.y - 12, p.x + 152, p.y + 15};
            break;
        }
        default: break;
        }
        ASSERT_TRUE(found) << Describe(look);
        const TemplateCut* cut = FindTemplateCut(foundId);
        // The button must match exactly at its template's recorded centre.
        EXPECT_EQ(p.x, PageToWindow(cut->centre).x) << Describe(look);
        EXPECT_EQ(p.y, PageToWindow(cut->centre).y) << Describe(look);
        // The play-again shades and the swirl's turns are told apart by their own templates; the
        // lighter collect button is still found by the first one within its tolerance.
        if (look.screen == Screen::End || look.screen == Screen::Title || look.screen == Screen::Message) {
            EXPECT_EQ(cut->variant, look.variant) << Describe(look);
        }
        // Each look's own template, searched alone, is found at its centre.
        for (const TemplateCut& own : TemplateCuts()) {
            if (own.screen != look.screen || own.variant != look.variant) continue;
            Point q;
            ASSERT_TRUE(FindTemplate(win, Template(own.id), Rect{0, 0, kW - 1, kH - 1}, own.tolerance, own.fuzzyPercent, &q))
                << own.id << " on " << Describe(look);
            // A fuzzy match may land a pixel or two off, so only exact templates are held to their
            // centre.
            if (own.fuzzyPercent != 0) continue;
            EXPECT_EQ(q.x, PageToWindow(own.centre).x) << own.id;
            EXPECT_EQ(q.y, PageToWindow(own.centre).y) << own.id;
        }
        View v = SampleView(look.screen, look.variant);
        Rect button;
        ASSERT_TRUE(ButtonArea(v, &button));
        // The click rectangle is half-open, so its last pixel is at right minus 1 and bottom minus
        // 1; both corners, in page terms, must lie inside the button the game answers to.
        const Point tl = WindowToPage(Point{click.left, click.top});
        const Point br = WindowToPage(Point{click.right - 1, click.bottom - 1});
        EXPECT_TRUE(button.Contains(tl.x, tl.y) && button.Contains(br.x, br.y)) << Describe(look);
    }
}

// The board reader's decision for one sample box.
struct Reading {
    // colour 0 means no gem colour was read.
    int colour = 0;
    bool special = false;
    bool hypercube = false;
};

Reading ReadCell(const Image& win, Point c)
{
    // A box 19 pixels wide and 21 high, reaching two pixels further below the centre than above
    // it.
    const Rect box{c.x - 9, c.y - 9, c.x + 9, c.y + 11};
    const struct {
        int colour, tolerance;
    } order[] = {{kGreen, 5}, {kRed, 5}, {kPurple, 10}, {kOrange, 5}, {kYellow, 5}, {kBlue, 5}};
    Reading r;
    // Colours are tried in this order with their tolerances, and the first with any near pixel
    // decides, so a later colour is never read where an earlier one is near.
    for (const auto& o : order)
        if (CountColour(win, box, GemReference(o.colour), o.tolerance) > 0) {
            r.colour = o.colour;
            // A plain gem contains its exact reference colour; a special one is read when no pixel
            // matches exactly.
            r.special = CountColour(win, box, GemReference(o.colour), 0) == 0;
            return r;
        }
    // White is read from exact pixels only: more than 5 pixels of (254,254,254) or more than 150
    // of pure white.
    if (CountColour(win, box, MakeRgb(254, 254, 254), 0) > 5 || CountColour(win, box, MakeRgb(255, 255, 255), 0) > 150) {
        r.colour = kWhite;
        return r;
    }
    bool tint = false;
    // A hypercube shows a tint within 10 of one of kHyperTints and fewer than 150 near-white
    // pixels.
    for (Rgb t : kHyperTints) tint = tint || CountColour(win, box, t, 10) > 0;
    r.hypercube = tint && CountColour(win, box, MakeRgb(255, 255, 255), 5) < 150;
    return r;
}

TEST(StandinBoard, EverySampleBoxReadsAsTheGemDrawnThere)
{
    std::vector<Board> boards = {SampleBoard()};
    Random rng(99);
    // Four deals from seed 99 join the sample board.
    for (int i = 0; i < 4; ++i) boards.push_back(rules::Deal(rng));
    Board all;
    // The rows are separated by spaces, and together they hold every colour, plain and special, as
    // well as hypercubes and empty cells.
    ASSERT_TRUE(Board::Parse("gopwrybH GOPWRYB. HHHHgggg ........ rrrrbbbb wwwwWWWW yyyyYYYY ppppoooo", &all));
    boards.push_back(all);
    for (size_t bi = 0; bi < boards.size(); ++bi) {
        View v = SampleView(Screen::Board, 0);
        v.board = boards[bi];
        // Each board draws its selection on a different row, so the reading must hold beside the
        // highlight.
        v.selected = true;
        v.selection = Cell{static_cast<int>(bi % 8), 3};
        const Image win = RenderWindow(v, kDefaultPageWidth, kDefaultPageHeight, "Gem Game");
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                const Gem& g = v.board.At(r, c);
                const Reading got = ReadCell(win, PageToWindow(CellCentre(r, c)));
                const std::string where = "board " + std::to_string(bi) + " cell " + std::to_string(r) + "," + std::to_string(c);
                EXPECT_EQ(got.hypercube, g.hypercube) << where;
                // A hypercube is read with colour 0.
                EXPECT_EQ(got.colour, g.hypercube ? 0 : g.colour) << where;
                // White is read only exactly, so a special white gem reads as a plain one.
                EXPECT_EQ(got.special, g.special && g.colour != kWhite) << where;
            }
    }
}

TEST(StandinBoard, NoGemReachesANeighboursBoxAndNoOtherElementCarriesAReferenceColour)
{
    View bare = SampleView(Screen::Board, 0);
    bare.board = Board();
    // The page with an empty board, which each single gem is compared against.
    const Image none = RenderPage(bare, kDefaultPageWidth, kDefaultPageHeight);
    std::vector<Gem> kinds;
    // Each colour plain and special, then a hypercube.
    for (int colour = 1; colour <= kColourCount; ++colour)
        for (bool special : {false, true}) kinds.push_back(Gem{colour, special, false});
    kinds.push_back(Gem{0, false, true});
    for (const Gem& g : kinds) {
        View v = bare;
        v.board.At(3, 3) = g;
        const Image one = RenderPage(v, kDefaultPageWidth, kDefaultPageHeight);
        const Point c = CellCentre(3, 3);
        for (int y = 0; y < one.Height(); ++y)
            for (int x = 0; x < one.Width(); ++x)
                if (one.At(x, y) != none.At(x, y)) {
                    // Any changed pixel must lie within the 40-by-40 square around the cell
                    // centre.
                    ASSERT_TRUE(x >= c.x - 20 && x < c.x + 20 && y >= c.y - 20 && y < c.y + 20)
                        << "gem " << GemLetter(g) << " draws at " << x << "," << y;
                    // Within its cell, a gem stays away from the neighbours' boxes.
                    ASSERT_TRUE(x > c.x - 40 + 9 && x < c.x + 40 - 9 && y > c.y - 40 + 11 && y < c.y + 40 - 9);
                }
    }
    // Outside the gems' cells, no pixel of any screen is near a gem reference colour.
    for (const Look& look : AllLooks()) {
        View v = SampleView(look.screen, look.variant);
        v.board = Board();
        v.secondPlace = look.secondPlace;
        const Image win = RenderWindow(v, kDefaultPageWidth, kDefaultPageHeight, "Gem Game");
        const struct {
            int colour, tolerance;
        } refs[] = {{kGreen, 5}, {kRed, 5}, {kPurple, 10}, {kOrange, 5}, {kYellow, 5}, {kBlue, 5}, {kWhite, 0}};
        for (const auto& ref : refs) {
            if (look.screen != Screen::Board) break;
            // No pixel of the whole window may lie within the reader's tolerance of any gem
            // reference colour, and for white none may match it exactly.
            EXPECT_EQ(CountColour(win, Rect{0, 0, kW - 1, kH - 1}, GemReference(ref.colour), ref.tolerance), 0)
                << Describe(look) << " colour " << ref.colour;
        }
        if (look.screen == Screen::Board) {
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c) {
                    // With no gems, every cell's box must read as no colour and no hypercube.
                    const Reading got = ReadCell(win, PageToWindow(CellCentre(r, c)));
                    EXPECT_TRUE(got.colour == 0 && !got.hypercube) << "empty cell " << r << "," << c;
                }
        }
    }
}

// The glyph recogniser's reading of one rectangle, on the picture's pixels: binarise, cut at
// ink-free columns, trim to ink rows, then the assistant's own coding and matching.
char MatchGlyph(const std::vector<std::string>& glyph, int set)
{
    // The width comes from the first row, so an empty glyph gives a zero-sized view.
    const int w = glyph.empty() ? 0 : static_cast<int>(glyph[0].size()), h = static_cast<int>(glyph.size());
    std::vector<std::uint8_t> bgr(static_cast<size_t>(w) * h * 3, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (glyph[y][x] == '#') std::fill_n(&bgr[(static_cast<size_t>(y) * w + x) * 3], 3, std::uint8_t{255});
    BgrView view;
    view.width = w;
    view.height = h;
    view.topRow = bgr.data();
    view.rowStep = w * 3;
    return MatchGlyphCode(CodeGlyph(view, MakeColour(0, 0, 0)), set, false);
}

std::string ReadText(const Image& win, Rect r, int set)
{
    const int w = r.right - r.left + 1, h = r.bottom - r.top + 1;
    // Ink is any pixel within 25 of white.
    auto ink = [&](int x, int y) { return NearColour(win.At(r.left + x, r.top + y), MakeRgb(255, 255, 255), 25); };
    auto columnInk = [&](int x) {
        for (int y = 0; y < h; ++y)
            if (ink(x, y)) return true;
        return false;
    };
    std::string text;
    int x = 0;
    // Each pass finds one glyph. An ink column that follows an ink-free column starts it, with the
    // free column before it included, and the next ink-free column ends it, also included.
    for (;;) {
        int start = -1;
        bool seenFree = false;
        for (int c = x; c < w; ++c) {
            // Ink before the first free column is skipped, so a glyph cut off by the left edge is
            // not read.
            if (!seenFree) seenFree = !columnInk(c);
            else if (columnInk(c)) {
                start = c - 1;
                break;
            }
        }
        int end = -1;
        if (start >= 0)
            for (int c = start + 1; c < w; ++c)
                if (!columnInk(c)) {
                    end = c;
                    break;
                }
        // The loop stops when no further glyph start, or no closing free column, is found.
        if (start < 0 || end < 0) break;
        int first = -1, last = -1;
        // The bottom row is left out when the ink rows are found.
        for (int y = 0; y <= h - 2; ++y)
            for (int c = start; c < end; ++c)
                if (ink(c, y)) {
                    if (first < 0) first = y;
                    last = y;
                }
        std::vector<std::string> glyph;
        // With no ink rows, first stays -1 and the glyph has no rows.
        for (int y = first; y >= 0 && y <= last; ++y) {
            std::string row;
            for (int c = start; c <= end; ++c) row += ink(c, y) ? '#' : '.';
            glyph.push_back(row);
        }
        text += MatchGlyph(glyph, set);
        // The next search starts on the closing free column, so seenFree turns true at once. For
        // example, ink in columns 3 to 5 with columns 2 and 6 free gives start 2 and end 6, a
        // 5-wide glyph, and the search resumes at 6.
        x = end;
    }
    return text;
}

Rect ToWindow(Rect r)
{
    // Both corners are mapped, so the rectangle stays inclusive.
    const Point a = PageToWindow(Point{r.left, r.top}), b = PageToWindow(Point{r.right, r.bottom});
    return Rect{a.x, a.y, b.x, b.y};
}

int ReadFigure(const Image& win, Rect first, Rect second, int set)
{
    // The figure is read at its first place, and if that reads as 0 it is read at the second
    // place.
    const int v = ParseNumberText(ReadText(win, ToWindow(first), set));
    return v != 0 ? v : ParseNumberText(ReadText(win, ToWindow(second), set));
}

TEST(StandinEndScreen, ScoreAndTokensReadBackThroughTheGlyphTable)
{
    const int scores[] = {0, 7, 10, 1234567, 987654, 5555, 31, 24680};
    const int tokens[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 99, 100, 4096};
    // Both glyph sets must have rows for every digit from 0 to 9.
    for (int set : {2001, 2003})
        for (int d = 0; d <= 9; ++d) {
            int w = 0, h = 0;
            EXPECT_FALSE(GlyphRows(set, d, &w, &h).empty()) << set << " " << d;
        }
    for (bool second : {false, true})
        for (int i = 0; i < 14; ++i) {
            // The shade cycles with i, the score takes the eight values in turn, and the tokens
            // take each of the fourteen.
            View v = SampleView(Screen::End, i % kEndShades);
            v.secondPlace = second;
            v.score = scores[i % 8];
            v.tokens = tokens[i];
            const Image win = RenderWindow(v, kDefaultPageWidth, kDefaultPageHeight, "Gem Game");
            EXPECT_EQ(ReadFigure(win, kEndScoreFirst, kEndScoreSecond, 2003), v.score) << i << " " << second;
            EXPECT_EQ(ReadFigure(win, kEndTokensFirst, kEndTokensSecond, 2001), v.tokens) << i << " " << second;
            if (second) {
                // On second place the first positions show nothing.
                EXPECT_EQ(ReadText(win, ToWindow(kEndScoreFirst), 2003), "");
                EXPECT_EQ(ReadText(win, ToWindow(kEndTokensFirst), 2001), "");
            }
        }
}

TEST(StandinPage, DrawingStaysAnchoredToThePageWhenTheWindowGrows)
{
    for (const Look& look : AllLooks()) {
        View v = SampleView(look.screen, look.variant);
        v.secondPlace = look.secondPlace;
        // The same view rendered at the default page size and at 1100 by 760.
        const Image small = RenderWindow(v, kDefaultPageWidth, kDefaultPageHeight, "t");
        const Image big = RenderWindow(v, 1100, 760, "t");
        const Point a = AnchorOf(look.screen);
        // No pixel within 60 of the anchor may change when the window grows.
        for (int y = a.y - 60; y <= a.y + 60; ++y)
            for (int x = a.x - 60; x <= a.x + 60; ++x) ASSERT_TRUE(small.At(x, y) == big.At(x, y)) << Describe(look);
        // The marker follows the page's right edge into the strip the assistant searches.
        const int bw = WindowWidthForPage(1100);
        Point m;
        EXPECT_TRUE(FindTemplate(big, Template(988), Rect{bw - 55, 70, bw, 375}, 25, 15, &m)) << Describe(look);
    }
}

// With an offset the content moves as one piece, the header and its marker stay, and a zero
// offset draws exactly the usual page.
TEST(StandinPage, AnOffsetMovesTheContentAndLeavesTheHeader)
{
    for (const Look& look : AllLooks()) {
        View v = SampleView(look.screen, look.variant);
        v.secondPlace = look.secondPlace;
        const Image usual = RenderPage(v, kDefaultPageWidth, kDefaultPageHeight);
        // The content is shifted 300 left and 25 down.
        v.contentOffset = Point{-300, 25};
        const Image moved = RenderPage(v, kDefaultPageWidth, kDefaultPageHeight);
        const Point a = WindowToPage(AnchorOf(look.screen));
        for (int y = a.y - 20; y <= a.y + 20; ++y) {
            for (int x = a.x - 20; x <= a.x + 20; ++x) {
                // Points that would fall off the page's left edge are skipped.
                if (x - 300 < 0) continue;
                ASSERT_TRUE(moved.At(x - 300, y + 25) == usual.At(x, y)) << Describe(look);
            }
        }
        // The header rows are the same with or without the offset.
        for (int y = 0; y < kHeaderHeight; ++y)
            for (int x = 0; x < kDefaultPageWidth; ++x) ASSERT_TRUE(moved.At(x, y) == usual.At(x, y)) << Describe(look);
        v.contentOffset = Point{};
        // A zero offset must give the usual page, byte for byte.
        EXPECT_EQ(RenderPage(v, kDefaultPageWidth, kDefaultPageHeight).Bytes(), usual.Bytes());
    }
}

}  // namespace
