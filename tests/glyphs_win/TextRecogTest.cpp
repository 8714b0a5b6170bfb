// Reads numbers drawn with the glyph table's own shapes back through TextRecog, on real GDI
// bitmaps installed as the window snapshot.
#include "GlyphRendering.h"

#include "glyphs/TextRecog.h"
#include "imaging/Capture.h"
#include "imaging/ImageOps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using glyphtest::Canvas;
using glyphtest::Grid;
using glyphtest::Scheme;
using glyphtest::ShapeOf;

constexpr int kSnapLeft = 17;  // where the text rectangle lies in the snapshot
constexpr int kSnapTop = 23;
constexpr int kReadTolerance = 25;
constexpr int kGlyphHeight = 9;

std::vector<Grid> ShapesOf(int setId, const std::string& text)
{
    std::vector<Grid> shapes;
    for (char c : text)
        shapes.push_back(ShapeOf(setId, c));
    return shapes;
}

int LineWidth(const std::vector<Grid>& shapes)
{
    int w = 1;
    for (const Grid& g : shapes)
        w += static_cast<int>(g[0].size()) - 1;
    return w;
}

class TextRecogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(m_window.Get(), nullptr);
        ASSERT_EQ(g_matchTolerance, 0);
    }
    void TearDown() override { g_windowSnapshot.Reset(); }

    // Installs the canvas as the snapshot and reads the whole canvas as the rectangle.
    std::string Read(const Canvas& canvas, const Scheme& scheme, bool trim = true, bool learn = false)
    {
        glyphtest::InstallSnapshot(canvas, scheme, kSnapLeft, kSnapTop);
        m_recog.Init(m_window.Get(), scheme.setId);
        const RECT rect{kSnapLeft, kSnapTop, kSnapLeft + canvas.Width() - 1, kSnapTop + canvas.Height() - 1};
        return m_recog.ReadText(rect, scheme.ink, scheme.background, learn, kReadTolerance, 1, trim);
    }

    // The text drawn with margins of `left` columns and `top` rows (and 3 of each on the other sides).
    std::string ReadLine(const Scheme& scheme, const std::string& text, int left = 3, int top = 4)
    {
        const std::vector<Grid> shapes = ShapesOf(scheme.setId, text);
        Canvas canvas(left + LineWidth(shapes) + 3, top + kGlyphHeight + 3);
        canvas.DrawLine(shapes, left, top);
        return Read(canvas, scheme);
    }

    glyphtest::GameWindowStandIn m_window;
    TextRecog m_recog;
};

TEST_F(TextRecogTest, NumbersOfOneToSevenDigitsReadBackInEverySet)
{
    for (const Scheme& scheme : glyphtest::kSchemes) {
        for (int length = 1; length <= 7; ++length) {
            // Shifting the digits by one per case puts every digit in every position.
            for (int shift = 0; shift < 10; ++shift) {
                std::string digits;
                for (int i = 0; i < length; ++i)
                    digits += static_cast<char>('0' + (shift + i * 3) % 10);
                SCOPED_TRACE(std::string(scheme.name) + ": " + digits);
                const std::string text = ReadLine(scheme, digits);
                EXPECT_EQ(text, digits);
                EXPECT_EQ(TextRecog::ParseNumber(text), std::stoi(digits));
            }
        }
    }
}

TEST_F(TextRecogTest, EveryEntryOfEachSetReadsAsItsCharacter)
{
    for (const Scheme& scheme : glyphtest::kSchemes) {
        SCOPED_TRACE(scheme.name);
        std::vector<Grid> shapes;
        std::string expected;
        for (const glyphtest::TableEntry& e : glyphtest::EntriesOfSet(scheme.setId)) {
            shapes.push_back(e.grid);
            expected += e.character;
        }
        Canvas canvas(3 + LineWidth(shapes) + 3, 4 + kGlyphHeight + 3);
        canvas.DrawLine(shapes, 3, 4);
        EXPECT_EQ(Read(canvas, scheme), expected);
    }
}

TEST_F(TextRecogTest, EmptyRectangleReadsNothing)
{
    for (const Scheme& scheme : glyphtest::kSchemes) {
        const std::string text = Read(Canvas(40, 15), scheme);
        EXPECT_EQ(text, "");
        EXPECT_EQ(TextRecog::ParseNumber(text), 0);
    }
}

TEST_F(TextRecogTest, GlyphTouchingTheLeftEdgeIsSkipped)
{
    const Scheme& scheme = glyphtest::kSchemes[0];
    const std::vector<Grid> shapes = ShapesOf(scheme.setId, "4827");
    Canvas canvas(LineWidth(shapes) + 2, 16);
    // The first glyph's margin column falls outside the rectangle: its ink starts at column 0.
    canvas.DrawLine(shapes, -1, 3);
    EXPECT_EQ(Read(canvas, scheme), "827");
}

TEST_F(TextRecogTest, GlyphTouchingTheRightEdgeEndsTheReading)
{
    const Scheme& scheme = glyphtest::kSchemes[1];
    const std::vector<Grid> shapes = ShapesOf(scheme.setId, "3904");
    // The rectangle ends at the last glyph's last ink column.
    Canvas canvas(3 + LineWidth(shapes) - 1, 16);
    canvas.DrawLine(shapes, 3, 3);
    EXPECT_EQ(Read(canvas, scheme), "390");
    // Ink up to the right edge from the first glyph on: nothing is read.
    Canvas solid(12, 16);
    for (int x = 4; x < 12; ++x)
        solid.Set(x, 5);
    EXPECT_EQ(Read(solid, scheme), "");
}

TEST_F(TextRecogTest, TouchingGlyphsFormOnePicture)
{
    const Scheme& scheme = glyphtest::kSchemes[2];
    const Grid four = ShapeOf(2001, '4');
    const Grid one = ShapeOf(2001, '1');
    const Grid two = ShapeOf(2001, '2');
    const Grid seven = ShapeOf(2001, '7');
    Canvas canvas(50, 16);
    int x = 3;
    canvas.Draw(four, x, 3);
    x += static_cast<int>(four[0].size()) - 1;  // one shared ink-free column
    canvas.Draw(one, x, 3);
    x += static_cast<int>(one[0].size()) - 2;  // no ink-free column: the 2 touches the 1
    canvas.Draw(two, x, 3);
    x += static_cast<int>(two[0].size()) - 1;
    canvas.Draw(seven, x, 3);
    const std::string text = Read(canvas, scheme);
    ASSERT_EQ(text.size(), 3u) << text;
    EXPECT_EQ(text[0], '4');
    EXPECT_EQ(text[1], '.');
    EXPECT_EQ(text[2], '7');
    EXPECT_EQ(TextRecog::ParseNumber(text), 47);
}

TEST_F(TextRecogTest, TrimmingFindsEachGlyphsInkRows)
{
    const Scheme& scheme = glyphtest::kSchemes[0];
    // Glyphs at different heights in one tall rectangle, down to one row above its bottom row.
    const std::string digits = "5038";
    const int tops[] = {0, 7, 2, 11};
    const std::vector<Grid> shapes = ShapesOf(scheme.setId, digits);
    Canvas canvas(3 + LineWidth(shapes) + 3, 11 + kGlyphHeight + 1);
    int x = 3;
    for (size_t i = 0; i < shapes.size(); ++i) {
        canvas.Draw(shapes[i], x, tops[i]);
        x += static_cast<int>(shapes[i][0].size()) - 1;
    }
    EXPECT_EQ(Read(canvas, scheme), digits);

    // Without trimming a glyph keeps every row of the rectangle: that only reads right when the
    // glyphs stand at its top.
    Canvas atTop(3 + LineWidth(shapes) + 3, kGlyphHeight + 3);
    atTop.DrawLine(shapes, 3, 0);
    EXPECT_EQ(Read(atTop, scheme, false), digits);
    Canvas lower(3 + LineWidth(shapes) + 3, kGlyphHeight + 8);
    lower.DrawLine(shapes, 3, 5);
    EXPECT_EQ(Read(lower, scheme, false), "....");
}

TEST_F(TextRecogTest, TheRectangleIsTakenInWindowCoordinatesOfTheSnapshot)
{
    const Scheme& scheme = glyphtest::kSchemes[0];
    const std::vector<Grid> shapes = ShapesOf(2001, "61");
    Canvas canvas(3 + LineWidth(shapes) + 3, 15);
    canvas.DrawLine(shapes, 3, 3);
    glyphtest::InstallSnapshot(canvas, scheme, kSnapLeft, kSnapTop);
    m_recog.Init(m_window.Get(), 2001);
    const RECT whole{kSnapLeft, kSnapTop, kSnapLeft + canvas.Width() - 1, kSnapTop + canvas.Height() - 1};
    EXPECT_EQ(m_recog.ReadText(whole, scheme.ink, scheme.background, false, 25, 1, true), "61");
    // A rectangle starting inside the 6 reads only the 1.
    RECT right = whole;
    right.left += 5;
    EXPECT_EQ(m_recog.ReadText(right, scheme.ink, scheme.background, false, 25, 1, true), "1");
    // Set 2003 reads the same shapes with its own table.
    m_recog.Init(m_window.Get(), 2003);
    EXPECT_EQ(m_recog.hwnd, m_window.Get());
    EXPECT_EQ(m_recog.glyphSetId, 2003);
}

TEST_F(TextRecogTest, TheStepSetsWhereTheNextGlyphIsSearched)
{
    // A 6 and a 1 sharing one ink-free column, and a 4 three columns further on.
    const Scheme& scheme = glyphtest::kSchemes[0];
    const Grid six = ShapeOf(2001, '6');
    const Grid one = ShapeOf(2001, '1');
    const Grid four = ShapeOf(2001, '4');
    Canvas canvas(40, 15);
    int x = canvas.DrawLine({six, one}, 3, 3) + 2;
    canvas.Draw(four, x, 3);
    const struct {
        int32_t step;
        const char* text;
    } cases[] = {
        {1, "614"},
        // The next search never starts before the column after the glyph's start.
        {0, "614"},
        {-100, "614"},
        {INT32_MIN, "614"},
        // Step 2 starts inside the 1, which is passed over; the gap before the 4 is wider.
        {2, "64"},
        {3, "64"},
        // A step that carries the search past the right edge ends the reading.
        {40, "6"},
        {INT32_MAX, "6"},
    };
    glyphtest::InstallSnapshot(canvas, scheme, kSnapLeft, kSnapTop);
    m_recog.Init(m_window.Get(), 2001);
    const RECT rect{kSnapLeft, kSnapTop, kSnapLeft + canvas.Width() - 1, kSnapTop + canvas.Height() - 1};
    for (const auto& c : cases)
        EXPECT_EQ(m_recog.ReadText(rect, scheme.ink, scheme.background, false, 25, c.step, true), c.text)
            << "step " << c.step;
}

TEST_F(TextRecogTest, GlyphFindersWalkInkFreeColumns)
{
    // Exact colours, as in a binarised picture: ink in columns 0-1, 4-5 and 8-9.
    const Scheme& scheme = glyphtest::kSchemes[0];
    Canvas canvas(10, 3);
    for (int x : {0, 1, 4, 5, 8, 9})
        canvas.Set(x, x % 3);
    glyphtest::InstallSnapshot(canvas, scheme, 0, 0, 0, false);
    const RECT rect{0, 0, 9, 2};
    HBITMAP bitmap = g_windowSnapshot.Get();
    const struct {
        int from;
        int start;
        int end;
    } cases[] = {
        {0, 3, 2},    // ink in the start column is passed over; it is no glyph start
        {2, 3, 2},
        {3, 3, 3},    // an ink-free column before ink: the start is that column
        {4, 7, 6},
        {6, 7, 6},
        {8, -1, -1},  // the last glyph has no ink-free column after it
        {9, -1, -1},
        {10, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(m_recog.FindGlyphStart(bitmap, rect, c.from, scheme.ink), c.start);
        EXPECT_EQ(m_recog.FindGlyphEnd(bitmap, rect, c.from, scheme.ink), c.end);
    }
}

TEST_F(TextRecogTest, InkIsEveryPixelWithinTheToleranceOfTheInkColour)
{
    // Pixels 25 away from the ink colour per channel still count as ink; 26 away do not.
    const Scheme& scheme = glyphtest::kSchemes[2];
    const Grid one = ShapeOf(2001, '1');
    Canvas canvas(12, 14);
    canvas.Draw(one, 3, 2);
    glyphtest::InstallSnapshot(canvas, scheme, 0, 0, 0, false);
    m_recog.Init(m_window.Get(), 2001);
    const RECT rect{0, 0, 11, 13};
    const COLORREF nearInk = RGB(36 + 25, 35 + 25, 35 + 25);
    const COLORREF farInk = RGB(36 + 26, 35, 35);
    EXPECT_EQ(m_recog.ReadText(rect, nearInk, scheme.background, false, 25, 1, true), "1");
    EXPECT_EQ(m_recog.ReadText(rect, farInk, scheme.background, false, 25, 1, true), "");
}

}  // namespace
