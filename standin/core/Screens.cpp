#include "standin/core/Screens.h"

#include <algorithm>
#include <cctype>

#include "standin/core/Paint.h"

namespace standin {

namespace {

// Page colours. None of them lies near a gem reference colour or a hypercube tint.
constexpr Rgb kHeader = MakeRgb(18, 28, 70);
constexpr Rgb kHeaderText = MakeRgb(150, 170, 230);
constexpr Rgb kMarkerGround = MakeRgb(20, 40, 110);
constexpr Rgb kPureWhite = MakeRgb(255, 255, 255);

constexpr Rgb kBoardGround = MakeRgb(56, 20, 36);
constexpr Rgb kFrameRed = MakeRgb(120, 16, 24);
constexpr Rgb kFrameDark = MakeRgb(70, 8, 12);
constexpr Rgb kRivet = MakeRgb(240, 240, 240);
constexpr Rgb kBeige = MakeRgb(222, 200, 160);
constexpr Rgb kPanelInside = MakeRgb(28, 18, 30);
constexpr Rgb kCellDark = MakeRgb(36, 28, 48);
constexpr Rgb kCellLight = MakeRgb(46, 38, 60);
constexpr Rgb kSelection = MakeRgb(120, 220, 255);

constexpr Rgb kEndGround = MakeRgb(16, 48, 72);
constexpr Rgb kBlack = MakeRgb(0, 0, 0);
constexpr Rgb kLabelOrange = MakeRgb(250, 180, 60);
constexpr Rgb kButtonBorder = MakeRgb(250, 140, 10);
constexpr Rgb kEndFaces[kEndShades] = {MakeRgb(255, 215, 40), MakeRgb(255, 250, 150), MakeRgb(255, 185, 120)};
constexpr Rgb kLabelStrip = MakeRgb(33, 33, 33);
constexpr Rgb kLabelStripText = MakeRgb(255, 224, 120);

constexpr Rgb kLevelGround = MakeRgb(30, 70, 160);
constexpr Rgb kLevelPanel = MakeRgb(230, 225, 210);
constexpr Rgb kLevelText = MakeRgb(30, 50, 110);
constexpr Rgb kLevelFace = MakeRgb(255, 210, 50);
constexpr Rgb kButtonText = MakeRgb(110, 50, 0);

constexpr Rgb kMessageGround = MakeRgb(8, 36, 24);
constexpr Rgb kMessagePanel = MakeRgb(40, 16, 48);
constexpr Rgb kMagenta = MakeRgb(200, 20, 140);
constexpr Rgb kPink = MakeRgb(255, 105, 180);
constexpr Rgb kPinkLight = MakeRgb(255, 190, 220);
constexpr Rgb kPinkDark = MakeRgb(170, 40, 110);
constexpr Rgb kMessageText = MakeRgb(255, 200, 230);

constexpr Rgb kTitleGround = MakeRgb(20, 60, 30);
constexpr Rgb kTitleText = MakeRgb(240, 220, 150);
constexpr Rgb kScrollBeige = MakeRgb(225, 205, 160);
constexpr Rgb kScrollBrown = MakeRgb(110, 70, 30);
constexpr Rgb kPlayPanel = MakeRgb(250, 140, 20);
constexpr Rgb kPlayText = MakeRgb(120, 20, 10);
constexpr Rgb kSwirl = MakeRgb(255, 80, 170);

constexpr Rgb kRewardGround = MakeRgb(60, 20, 70);
constexpr Rgb kRewardText = MakeRgb(255, 220, 90);
constexpr Rgb kRewardFaces[2] = {MakeRgb(255, 214, 40), MakeRgb(255, 238, 72)};
constexpr Rgb kCollectText = MakeRgb(100, 50, 0);

// Indexed directly by a gem's colour value in DrawGem, so the order follows the colour constants.
constexpr Rgb kGemRefs[8] = {MakeRgb(0, 0, 0),       MakeRgb(5, 223, 27),   MakeRgb(254, 122, 23),
                             MakeRgb(239, 15, 239),   MakeRgb(254, 254, 254), MakeRgb(253, 27, 56),
                             MakeRgb(254, 250, 36),   MakeRgb(22, 119, 239)};

// Browser chrome colours.
constexpr Rgb kTabStrip = MakeRgb(200, 205, 215);
constexpr Rgb kToolbar = MakeRgb(240, 242, 245);
constexpr Rgb kAddressBox = MakeRgb(255, 255, 255);
constexpr Rgb kChromeText = MakeRgb(60, 64, 70);
constexpr Rgb kChromeFrame = MakeRgb(170, 175, 185);

// Darkens toward black by truncating integer division: (254, 122, 23) at 62 gives (157, 75, 14).
Rgb Scale(Rgb c, int percent)
{
    return MakeRgb(c.r * percent / 100, c.g * percent / 100, c.b * percent / 100);
}

// Moves each channel `percent` of the way to 255: (22, 119, 239) at 45 gives (126, 180, 246).
Rgb Lighten(Rgb c, int percent)
{
    return MakeRgb(c.r + (255 - c.r) * percent / 100, c.g + (255 - c.g) * percent / 100,
                   c.b + (255 - c.b) * percent / 100);
}

// A colour a few levels off the reference in every channel: read as the colour, never exactly.
Rgb Nudge(Rgb c)
{
    // Adds 3 unless that would pass 255, then subtracts 3, so every channel changes and stays in
    // 0..255: 254 becomes 251 and 0 becomes 3.
    auto n = [](int v) { return v + 3 <= 255 ? v + 3 : v - 3; };
    return MakeRgb(n(c.r), n(c.g), n(c.b));
}

int Abs(int v) { return v < 0 ? -v : v; }

// Shape test on the offset from the gem's centre. Purple narrows to a single pixel at its top (dy
// -13), and blue narrows to three pixels at its bottom (dy 13). Every shape stays within 15 of the
// centre, the box DrawGem scans. Colours without a shape contain no pixel.
bool InsideGem(int colour, int dx, int dy)
{
    switch (colour) {
    case kGreen: return Abs(dx) <= 12 && Abs(dy) <= 12 && Abs(dx) + Abs(dy) <= 17;
    case kOrange: return Abs(dy) <= 13 && 2 * Abs(dx) + Abs(dy) <= 28;
    case kPurple: return dy >= -13 && dy <= 12 && Abs(dx) * 25 <= (dy + 13) * 14;
    case kWhite: return dx * dx + dy * dy <= 13 * 13;
    case kRed: return Abs(dx) <= 12 && Abs(dy) <= 12 && dx * dx + dy * dy <= 15 * 15;
    case kYellow: return Abs(dx) + Abs(dy) <= 15;
    case kBlue: return dy >= -12 && dy <= 13 && Abs(dx) * 25 <= (13 - dy) * 14 + 25;
    default: return false;
    }
}

// A 25 by 25 cube face. Outline pixels run along the border, along the row dy -5 and down the
// column dx 0 below it. The band above dy -5 takes tint 2, the lower left takes tint 0 and the
// lower right takes tint 1.
void DrawHypercube(Image& img, Point c)
{
    const Rgb outline = MakeRgb(70, 60, 90);
    for (int dy = -12; dy <= 12; ++dy)
        for (int dx = -12; dx <= 12; ++dx) {
            Rgb col;
            if (Abs(dx) == 12 || Abs(dy) == 12 || dy == -5 || (dx == 0 && dy > -5))
                col = outline;
            else if (dy < -5)
                col = kHyperTints[2];
            else if (dx < 0)
                col = kHyperTints[0];
            else
                col = kHyperTints[1];
            img.Set(c.x + dx, c.y + dy, col);
        }
    // A small sparkle: a little pure white, far below what reads as a white gem.
    const int sx = c.x - 5, sy = c.y - 8;
    img.Set(sx, sy, kPureWhite);
    img.Set(sx - 1, sy, kPureWhite);
    img.Set(sx + 1, sy, kPureWhite);
    img.Set(sx, sy - 1, kPureWhite);
    img.Set(sx, sy + 1, kPureWhite);
}

// Four bands `width` pixels thick inside the given edges; the corners are painted twice and the
// inside is left as it was.
void Frame(Image& img, int l, int t, int r, int b, int width, Rgb c)
{
    img.Fill(l, t, r, t + width - 1, c);
    img.Fill(l, b - width + 1, r, b, c);
    img.Fill(l, t, l + width - 1, b, c);
    img.Fill(r - width + 1, t, r, b, c);
}

// Called after the screen is drawn and moved, so the content offset never shifts the header.
void DrawHeader(Image& img, int pageWidth)
{
    img.Fill(0, 0, pageWidth - 1, kHeaderHeight - 1, kHeader);
    DrawText(img, 12, 15, "GEM GAME", kHeaderText, 2);
    // The page marker: a white house on dark blue.
    const Point m = MarkerTopLeft(pageWidth);
    img.Fill(m.x, m.y, m.x + kMarkerSize - 1, m.y + kMarkerSize - 1, kMarkerGround);
    // The roof is a triangle that widens by one pixel on each side per row from row 3 to row 10.
    // The wall is a filled block below it, and the door is cut back to the ground colour.
    for (int y = 3; y <= 10; ++y)
        for (int x = 11 - (y - 3); x <= 11 + (y - 3); ++x) img.Set(m.x + x, m.y + y, kPureWhite);
    img.Fill(m.x + 5, m.y + 11, m.x + 17, m.y + 19, kPureWhite);
    img.Fill(m.x + 10, m.y + 14, m.x + 12, m.y + 19, kMarkerGround);
}

void DrawBoardScreen(Image& img, const View& v)
{
    img.Fill(0, kHeaderHeight, img.Width() - 1, img.Height() - 1, kBoardGround);
    // Side panel with a beige stripe in its frame and a clasp across the right side.
    const int pl = 180, pt = 140, pr = kBoardSideMark.x + 8, pb = 480;
    img.Fill(pl, pt, pr, pb, kFrameRed);
    img.Fill(pl + 12, pt + 12, pr - 12, pb - 12, kPanelInside);
    Frame(img, pl + 4, pt + 4, pr - 4, pb - 4, 2, kBeige);
    img.Fill(pr - 11, kBoardSideMark.y - 2, pr, kBoardSideMark.y - 1, kBeige);
    DrawText(img, pl + 24, pt + 30, "SCORE", kBeige, 2);
    DrawText(img, pl + 24, pt + 56, std::to_string(v.score), kBeige, 3);
    // The moves and time blocks are drawn only for non-negative values.
    if (v.movesLeft >= 0) {
        DrawText(img, pl + 24, pt + 110, "MOVES LEFT", kBeige, 2);
        DrawText(img, pl + 24, pt + 136, std::to_string(v.movesLeft), kBeige, 3);
    }
    if (v.secondsLeft >= 0) {
        DrawText(img, pl + 24, pt + 190, "TIME", kBeige, 2);
        const int s = v.secondsLeft;
        // Minutes and zero-padded seconds: 75 gives "1:15" and 65 gives "1:05".
        const std::string t = std::to_string(s / 60) + ":" + (s % 60 < 10 ? "0" : "") + std::to_string(s % 60);
        DrawText(img, pl + 24, pt + 216, t, kBeige, 3);
    }
    DrawText(img, pl + 24, pb - 44, "GAME " + std::to_string(v.gameNumber), kBeige, 2);

    // Board frame with one rivet at the anchor.
    const int bl = kBoardLeft - kBoardFrame, bt = kBoardTop - kBoardFrame;
    // The frame spans the 8 by 8 cells plus kBoardFrame on each side; the cells are painted over
    // its middle afterwards.
    const int br = kBoardLeft + 8 * kCellPitch - 1 + kBoardFrame, bb = kBoardTop + 8 * kCellPitch - 1 + kBoardFrame;
    img.Fill(bl, bt, br, bb, kFrameRed);
    img.Fill(kBoardAnchor.x - 2, kBoardAnchor.y - 4, kBoardAnchor.x + 2, kBoardAnchor.y, kFrameDark);
    img.Fill(kBoardAnchor.x - 1, kBoardAnchor.y - 3, kBoardAnchor.x + 1, kBoardAnchor.y - 1, kRivet);

    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const int x0 = kBoardLeft + c * kCellPitch, y0 = kBoardTop + r * kCellPitch;
            // Cells alternate by the parity of row plus column, with odd sums drawn light.
            img.Fill(x0, y0, x0 + kCellPitch - 1, y0 + kCellPitch - 1, (r + c) % 2 ? kCellLight : kCellDark);
            const Point centre = CellCentre(r, c);
            if (v.selected && v.selection.row == r && v.selection.col == c) {
                // The selection ring is inset one pixel and is two pixels thick; it is drawn
                // before the gem so the gem stays on top.
                Frame(img, x0 + 1, y0 + 1, x0 + kCellPitch - 2, y0 + kCellPitch - 2, 2, kSelection);
            }
            DrawGem(img, centre, v.board.At(r, c));
        }
}

// The play-again button with its orange border; the yellow face lies inside it.
Rect EndButton(int shade)
{
    // Vertically centred on the anchor's y with the shade's face height plus kEndBorder above and
    // below. Horizontally it extends two pixels past the face on each side, since the face spans
    // anchor x to anchor x + kEndButtonWidth - 1.
    const int fh = EndFaceHeight(shade);
    const int top = kEndAnchor.y - fh / 2;
    return Rect{kEndAnchor.x - 2, top - kEndBorder, kEndAnchor.x + kEndButtonWidth + 1, top + fh - 1 + kEndBorder};
}

void DrawEndButton(Image& img, int shade)
{
    const int ax = kEndAnchor.x, ay = kEndAnchor.y;
    const Rect b = EndButton(shade);
    img.Fill(b.left, b.top, b.right, b.bottom, kButtonBorder);
    img.Fill(ax, b.top + kEndBorder, ax + kEndButtonWidth - 1, b.bottom - kEndBorder, kEndFaces[shade]);
    // The label strip is 100 pixels wide at a fixed offset from the anchor, and the label is
    // centred in it: "PLAY AGAIN" is 59 wide, so it starts at ax + 38 + 20.
    img.Fill(ax + 38, ay - 7, ax + 137, ay + 9, kLabelStrip);
    const std::string label = "PLAY AGAIN";
    DrawText(img, ax + 38 + (100 - TextWidth(label)) / 2, ay - 3, label, kLabelStripText);
}

// The label sits 17 pixels above the place at scale 2. The number starts 3 pixels in and is
// centred on a 9-row band, so a 30-row place puts its top at place.top + 10.
void DrawFigure(Image& img, const Rect& place, int set, int value, const std::string& label)
{
    DrawText(img, place.left, place.top - 17, label, kLabelOrange, 2);
    const int rows = place.bottom - place.top + 1;
    DrawGlyphNumber(img, place.left + 3, place.top + (rows - 9) / 2, set, value, kPureWhite);
}

void DrawEndScreen(Image& img, const View& v)
{
    img.Fill(0, kHeaderHeight, img.Width() - 1, img.Height() - 1, kEndGround);
    DrawText(img, 200, 70, "GAME OVER", MakeRgb(250, 200, 80), 4);
    // secondPlace chooses which pair of figure places, and which black backing box, is used.
    if (!v.secondPlace) {
        img.Fill(180, 150, 520, 325, kBlack);
        DrawFigure(img, kEndScoreFirst, 2003, v.score, "SCORE");
        DrawFigure(img, kEndTokensFirst, 2001, v.tokens, "TOKENS");
    } else {
        img.Fill(170, 350, 520, 520, kBlack);
        DrawFigure(img, kEndScoreSecond, 2003, v.score, "SCORE");
        DrawFigure(img, kEndTokensSecond, 2001, v.tokens, "TOKENS");
    }
    // Taking the variant modulo kEndShades keeps the face colour index in range and matches
    // ButtonArea's rectangle.
    DrawEndButton(img, v.variant % kEndShades);
}

void DrawYellowButton(Image& img, int l, int t, int r, int b, int border, Rgb face)
{
    img.Fill(l, t, r, b, kButtonBorder);
    img.Fill(l + border, t + border, r - border, b - border, face);
}

Rect LevelButton()
{
    return Rect{kLevelButtonMark.x - 22, kLevelButtonMark.y - 14, kLevelButtonMark.x + 103, kLevelButtonMark.y + 13};
}

void DrawLevelScreen(Image& img, const View& v)
{
    img.Fill(0, kHeaderHeight, img.Width() - 1, img.Height() - 1, kLevelGround);
    // The light panel, its top-left corner rounded with a radius of 10.
    const int pl = kLevelAnchor.x - 4, pt = kLevelAnchor.y - 4, pr = 680, pb = 540, rad = 10;
    for (int y = pt; y <= pb; ++y)
        for (int x = pl; x <= pr; ++x) {
            int cx = -1, cy = -1;
            if (x < pl + rad && y < pt + rad) cx = pl + rad, cy = pt + rad;
            if (x > pr - rad && y < pt + rad) cx = pr - rad, cy = pt + rad;
            if (x < pl + rad && y > pb - rad) cx = pl + rad, cy = pb - rad;
            if (x > pr - rad && y > pb - rad) cx = pr - rad, cy = pb - rad;
            if (cx >= 0 && (x - cx) * (x - cx) + (y - cy) * (y - cy) > rad * rad) continue;
            img.Set(x, y, kLevelPanel);
        }
    DrawText(img, 300, 110, "LEVEL " + std::to_string(v.gameNumber), kLevelText, 4);
    DrawText(img, 300, 160, "GET READY!", kLevelText, 2);
    const int bx = kLevelButtonMark.x, by = kLevelButtonMark.y;
    const Rect b = LevelButton();
    DrawYellowButton(img, b.left, b.top, b.right, b.bottom, 3, kLevelFace);
    DrawText(img, bx + 4, by - 4, "PLAY LEVEL", kButtonText);
    DrawText(img, 300, 320, "MATCH THREE GEMS IN A ROW", kLevelText, 1);
}

// Even variants read "CONTINUE", odd variants read "GO ON".
const char* MessageLabel(int variant) { return variant % 2 == 0 ? "CONTINUE" : "GO ON"; }

Rect MessageButton()
{
    return Rect{kMessageAnchor.x + 130, kMessageAnchor.y + 298, kMessageAnchor.x + 268, kMessageAnchor.y + 335};
}

// Centres the label on the button: the label's half width is subtracted from the button's middle
// column. MessageLabelMark uses the same value, so its mark follows the label.
int MessageLabelLeft(int variant)
{
    const Rect b = MessageButton();
    return (b.left + b.right + 1) / 2 - TextWidth(MessageLabel(variant)) / 2;
}

void DrawMessageScreen(Image& img, const View& v)
{
    img.Fill(0, kHeaderHeight, img.Width() - 1, img.Height() - 1, kMessageGround);
    img.Fill(250, 90, 620, 480, kMagenta);
    img.Fill(254, 94, 616, 476, kMessagePanel);
    // The pink gem beside the message.
    const Point g = kMessageAnchor;
    for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -6; dx <= 6; ++dx) {
            if (Abs(dx) + Abs(dy) > 6) continue;
            // The three pink shades split along the diagonal: light toward the top left, dark
            // toward the bottom right.
            img.Set(g.x + dx, g.y + dy, dx + dy <= -3 ? kPinkLight : (dx + dy >= 3 ? kPinkDark : kPink));
        }
    DrawText(img, 300, 130, "WELL DONE!", kMessageText, 3);
    DrawText(img, 300, 180, "A BONUS ROUND IS WAITING", kMessageText, 1);
    const Rect b = MessageButton();
    img.Fill(b.left, b.top, b.right, b.bottom, kMagenta);
    const std::string label = MessageLabel(v.variant);
    DrawText(img, MessageLabelLeft(v.variant), (b.top + b.bottom) / 2 - 2, label, kPureWhite);
}

// The swirl on the play panel; each look turns it a quarter further.
const char* const kSwirlRows[11] = {
    "...........", "...#####...", "..#.....#..", ".#..###..#.", ".#.#...#.#.", ".#.#.#.#.#.",
    ".#.#.##..#.", ".#..#...#..", "..#....#...", "...####....", "...........",
};

// The whole play panel presses the button.
Rect TitleButton()
{
    return Rect{kTitleSwirl.x - 10, kTitleSwirl.y - 66, kTitleSwirl.x + 100, kTitleSwirl.y + 20};
}

void DrawTitleScreen(Image& img, const View& v)
{
    img.Fill(0, kHeaderHeight, img.Width() - 1, img.Height() - 1, kTitleGround);
    DrawText(img, 250, 110, "GEM GAME", kTitleText, 5);
    DrawText(img, 250, 170, "SWAP GEMS TO MAKE RUNS OF THREE", kTitleText, 1);
    const Point o = kTitleAnchor;
    for (int dy = -5; dy <= 5; ++dy)
        for (int dx = -5; dx <= 5; ++dx) {
            const int d = Abs(dx) + Abs(dy);
            if (d <= 3) img.Set(o.x + dx, o.y + dy, kScrollBeige);
            else if (d == 4) img.Set(o.x + dx, o.y + dy, kScrollBrown);
        }
    const Rect panel = TitleButton();
    img.Fill(panel.left, panel.top, panel.right, panel.bottom, kPlayPanel);
    DrawText(img, kTitleSwirl.x + 20, kTitleSwirl.y - 50, "PLAY", kPlayText, 3);
    // With three variants, variant 0 draws the swirl as stored, and variants 1 and 2 turn it one
    // or two quarter turns.
    const int turns = v.variant % 3;
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 11; ++c) {
            int sr = r, sc = c;
            // Each turn maps the drawn cell (r, c) to the source cell (10 - c, r); after one turn,
            // the drawn corner (0, 0) reads the source cell (10, 0).
            for (int t = 0; t < turns; ++t) {
                const int nr = 10 - sc, nc = sr;
                sr = nr;
                sc = nc;
            }
            // The 11 by 11 grid is centred on kTitleSwirl.
            if (kSwirlRows[sr][sc] == '#') img.Set(kTitleSwirl.x - 5 + c, kTitleSwirl.y - 5 + r, kSwirl);
        }
}

Rect RewardButton()
{
    return Rect{kRewardAnchor.x - 6, kRewardAnchor.y - 13, kRewardAnchor.x + 114, kRewardAnchor.y + 13};
}

void DrawRewardScreen(Image& img, const View& v)
{
    img.Fill(0, kHeaderHeight, img.Width() - 1, img.Height() - 1, kRewardGround);
    DrawText(img, 300, 200, "REWARD!", kRewardText, 4);
    DrawText(img, 300, 250, "YOU EARNED A BONUS CHEST", kRewardText, 1);
    const Rect b = RewardButton();
    img.Fill(b.left, b.top, b.right, b.bottom, kButtonBorder);
    // The face is inset 2 pixels at the sides and 3 at the top and bottom; its tint alternates
    // with the variant.
    img.Fill(b.left + 2, b.top + 3, b.right - 2, b.bottom - 3, kRewardFaces[v.variant % 2]);
    DrawText(img, kRewardButtonMark.x - 5, kRewardAnchor.y - 3, "COLLECT", kCollectText);
}

}  // namespace

const Rgb kHyperTints[3] = {MakeRgb(165, 126, 166), MakeRgb(181, 221, 234), MakeRgb(233, 184, 172)};

// Returns a default Rgb for colours outside the checked range.
Rgb GemReference(int colour)
{
    return colour >= 0 && colour <= kColourCount ? kGemRefs[colour] : Rgb{};
}

void DrawGem(Image& img, Point c, const Gem& g)
{
    // A hypercube is drawn the same whatever its colour.
    if (g.hypercube) {
        DrawHypercube(img, c);
        return;
    }
    // kNoColour draws nothing, so the cell's ground shows through.
    if (g.colour == kNoColour) return;
    const Rgb ref = kGemRefs[g.colour];
    const bool white = g.colour == kWhite;
    // A white gem must show its exact colour to be read at all, so it is never drawn nudged.
    const Rgb base = g.special && !white ? Nudge(ref) : ref;
    const Rgb dark = white ? MakeRgb(200, 200, 206) : Scale(ref, 62);
    const Rgb light = white ? kPureWhite : Lighten(ref, 45);
    const Rgb outline = white ? MakeRgb(150, 150, 160) : Scale(ref, 40);
    for (int dy = -15; dy <= 15; ++dy)
        for (int dx = -15; dx <= 15; ++dx) {
            if (!InsideGem(g.colour, dx, dy)) continue;
            // A pixel is an edge when any of its four neighbours falls outside the shape, which
            // gives a one-pixel outline following the shape.
            const bool edge = !InsideGem(g.colour, dx - 1, dy) || !InsideGem(g.colour, dx + 1, dy) ||
                              !InsideGem(g.colour, dx, dy - 1) || !InsideGem(g.colour, dx, dy + 1);
            Rgb col = base;
            // The outline is tested first, then bottom-right pixels with dx + dy >= 9 take the
            // dark shade and top-left pixels with dx + dy <= -12 take the light shade; the rest
            // keep the base colour.
            if (edge) col = outline;
            else if (dx + dy >= 9) col = dark;
            else if (dx + dy <= -12) col = light;
            img.Set(c.x + dx, c.y + dy, col);
        }
    if (g.special) {
        // A glowing ring outside the sample box and a spark at the centre.
        for (int dy = -18; dy <= 18; ++dy)
            for (int dx = -18; dx <= 18; ++dx) {
                const int d2 = dx * dx + dy * dy;
                // The ring covers radii 16 to 18, beyond the 15-pixel box the shape uses.
                if (d2 >= 16 * 16 && d2 <= 18 * 18) img.Set(c.x + dx, c.y + dy, light);
            }
        const Rgb spark = white ? MakeRgb(220, 225, 240) : Lighten(ref, 70);
        // The spark is a plus with arms of two pixels.
        for (int k = -2; k <= 2; ++k) {
            img.Set(c.x + k, c.y, spark);
            img.Set(c.x, c.y + k, spark);
        }
    }
}

// Yields 0 only for a value outside the enum.
int ScreenMode(Screen s)
{
    switch (s) {
    case Screen::Title: return 5;
    case Screen::Level: return 1;
    case Screen::Board: return 3;
    case Screen::End: return 4;
    case Screen::Message: return 2;
    case Screen::Reward: return 6;
    }
    return 0;
}

const char* ScreenName(Screen s)
{
    switch (s) {
    case Screen::Title: return "title";
    case Screen::Level: return "level";
    case Screen::Board: return "board";
    case Screen::End: return "end";
    case Screen::Message: return "message";
    case Screen::Reward: return "reward";
    }
    return "";
}

// Exact, case-sensitive match: "Board" and "" are both refused.
bool ParseScreenName(const std::string& name, Screen* out)
{
    for (Screen s : {Screen::Title, Screen::Level, Screen::Board, Screen::End, Screen::Message, Screen::Reward})
        if (name == ScreenName(s)) {
            *out = s;
            return true;
        }
    return false;
}

// Each count matches the modulo the drawing applies to the variant: 3 for title, 2 for message and
// reward, and kEndShades for end.
int VariantCount(Screen s)
{
    switch (s) {
    case Screen::Title: return 3;
    case Screen::End: return kEndShades;
    case Screen::Message: return 2;
    case Screen::Reward: return 2;
    default: return 1;
    }
}

namespace {

void DrawScreen(Image& img, const View& v)
{
    switch (v.screen) {
    case Screen::Board: DrawBoardScreen(img, v); break;
    case Screen::End: DrawEndScreen(img, v); break;
    case Screen::Level: DrawLevelScreen(img, v); break;
    case Screen::Message: DrawMessageScreen(img, v); break;
    case Screen::Title: DrawTitleScreen(img, v); break;
    case Screen::Reward: DrawRewardScreen(img, v); break;
    }
}

}  // namespace

Image RenderPage(const View& v, int pageWidth, int pageHeight)
{
    const Point o = v.contentOffset;
    Image img;
    if (o.x == 0 && o.y == 0) {
        // Each screen repaints everything below the header, so this ground colour shows only where
        // a screen leaves gaps.
        img = Image(pageWidth, pageHeight, kBoardGround);
        DrawScreen(img, v);
    } else {
        // The screen drawn as usual on a canvas big enough for all that the offset brings into
        // view, then moved; the band it uncovers takes the screen's ground colour.
        Image content(pageWidth + Abs(o.x), pageHeight + Abs(o.y), kBoardGround);
        DrawScreen(content, v);
        // The uncovered band takes the canvas's bottom-right pixel, which each screen's
        // full-canvas ground fill has painted.
        img = Image(pageWidth, pageHeight, content.At(content.Width() - 1, content.Height() - 1));
        img.Paste(content, o.x, o.y);
    }
    DrawHeader(img, pageWidth);
    return img;
}

// A 46 by 32 box at the top-right: in an 880-wide window it spans x 834 to 879.
Rect CloseBoxRect(int windowWidth)
{
    return Rect{windowWidth - 46, 0, windowWidth - 1, 31};
}

void DrawBrowserChrome(Image& w, const std::string& title)
{
    const int width = w.Width(), height = w.Height();
    w.Fill(0, 0, width - 1, 35, kTabStrip);
    // The tab is capped at x 260 and pulled in further on narrow windows.
    w.Fill(8, 6, std::min(width - 60, 260), 35, kToolbar);
    // The title is cut to 36 characters and upper-cased, because the font has only capitals.
    std::string shown = title.substr(0, 36);
    for (char& ch : shown) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    DrawText(w, 20, 16, shown, kChromeText);
    w.Fill(0, 36, width - 1, kTopBarHeight - 1, kToolbar);
    // Back, forward and reload as plain marks, then the address box.
    DrawText(w, 14, 52, "- - O", kChromeText, 2);
    // The address box reaches at least x 120, so it never ends left of where it starts.
    w.Fill(110, 44, std::max(120, width - 70), 71, kAddressBox);
    DrawText(w, 122, 54, "GEMS.STAND-IN.LOCAL/PLAY", kChromeText);
    w.Fill(0, kTopBarHeight - 1, width - 1, kTopBarHeight - 1, kChromeFrame);
    const Rect close = CloseBoxRect(width);
    // Only the X is drawn; the close box itself takes the tab strip colour.
    DrawText(w, close.left + 17, 12, "X", kChromeText);
    w.Fill(0, kTopBarHeight, kFrameWidth - 1, height - 1, kChromeFrame);
    w.Fill(width - kFrameWidth, kTopBarHeight, width - 1, height - 1, kChromeFrame);
    w.Fill(0, height - kFrameWidth, width - 1, height - 1, kChromeFrame);
}

Image RenderWindow(const View& v, int pageWidth, int pageHeight, const std::string& title)
{
    Image w(WindowWidthForPage(pageWidth), WindowHeightForPage(pageHeight));
    DrawBrowserChrome(w, title);
    // The page sits inside the side frame and below the top bar.
    w.Paste(RenderPage(v, pageWidth, pageHeight), kFrameWidth, kTopBarHeight);
    return w;
}

// The board screen has no button. Every other screen reports the same rectangle its drawing uses,
// so a click test lines up with what is shown.
bool ButtonArea(const View& v, Rect* out)
{
    switch (v.screen) {
    case Screen::Board: return false;
    case Screen::End: *out = EndButton(v.variant % kEndShades); return true;
    case Screen::Level: *out = LevelButton(); return true;
    case Screen::Message: *out = MessageButton(); return true;
    case Screen::Title: *out = TitleButton(); return true;
    case Screen::Reward: *out = RewardButton(); return true;
    }
    return false;
}

Point MessageLabelMark(int variant)
{
    const Rect b = MessageButton();
    // The mark lies 14 pixels right of the label's left edge and 3 rows below the label's top,
    // (b.top + b.bottom) / 2 - 2.
    return Point{MessageLabelLeft(variant) - 1 + 15, (b.top + b.bottom) / 2 - 2 + 3};
}

Point WindowToContent(const View& v, Point wp)
{
    const Point page = WindowToPage(wp);
    // Undoes the content offset RenderPage applied, so a click maps back to the unshifted layout.
    return Point{page.x - v.contentOffset.x, page.y - v.contentOffset.y};
}

bool CellAtPagePoint(Point p, Cell* out)
{
    const int dx = p.x - kBoardLeft, dy = p.y - kBoardTop;
    // The negative test comes before the division, because C++ division truncates toward zero and
    // would put dx = -5 into column 0. For example, dx = 2 * kCellPitch + 5 gives column 2.
    if (dx < 0 || dy < 0 || dx >= 8 * kCellPitch || dy >= 8 * kCellPitch) return false;
    *out = Cell{dy / kCellPitch, dx / kCellPitch};
    return true;
}

}  // namespace standin
