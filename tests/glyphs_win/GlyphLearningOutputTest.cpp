// The learning output on real files: unknown glyphs written out once each as BMP files in the
// learning folder, with one log line each in that folder's DebugLog.txt.
#include "GlyphRendering.h"

#include "glyphs/DebugLog.h"
#include "glyphs/GlyphCode.h"
#include "glyphs/GlyphLearning.h"
#include "glyphs/TextRecog.h"
#include "imaging/Capture.h"
#include "imaging/Signature.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using glyphtest::Canvas;
using glyphtest::Grid;
using glyphtest::ShapeOf;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(text.substr(at) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

uint32_t Le32(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return v;
}

// The grid a saved 24-bit BMP file shows, '#' where the pixel is not the background colour.
Grid GridOfBmp(const std::string& file, COLORREF background)
{
    Grid grid;
    if (file.size() < 54 || file.compare(0, 2, "BM") != 0 || (Le32(file, 28) & 0xffff) != 24)
        return grid;
    const int width = static_cast<int>(Le32(file, 18));
    const int height = static_cast<int>(Le32(file, 22));
    const size_t stride = static_cast<size_t>((width * 3 + 3) / 4 * 4);
    for (int r = 0; r < height; ++r) {
        std::string row;
        const size_t rowStart = Le32(file, 10) + static_cast<size_t>(height - 1 - r) * stride;
        for (int x = 0; x < width; ++x) {
            const size_t p = rowStart + static_cast<size_t>(x) * 3;
            const COLORREF c = RGB(static_cast<unsigned char>(file[p + 2]), static_cast<unsigned char>(file[p + 1]),
                                   static_cast<unsigned char>(file[p]));
            row += c == background ? '.' : '#';
        }
        grid.push_back(row);
    }
    return grid;
}

uint32_t SignatureOfFile(const std::string& path)
{
    OwnedBitmap bitmap(static_cast<HBITMAP>(
        LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    uint32_t signature = 0;
    EXPECT_TRUE(BitmapSignature(bitmap.Get(), signature)) << path;
    return signature;
}

std::string ExpectedLine(const std::string& picturePath, int number, const Grid& grid)
{
    return LearningLogLine(SignatureOfFile(picturePath), number, GlyphCodeText(glyphtest::CodeOf(grid)));
}

TEST(GlyphLearningOutput, UnknownGlyphsAreWrittenOnceWithALogLineEach)
{
    glyphtest::GameWindowStandIn window;
    ASSERT_NE(window.Get(), nullptr);
    const glyphtest::Scheme& scheme = glyphtest::kSchemes[0];

    char modulePath[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, modulePath, MAX_PATH);
    const std::string folder = LearningFolder();
    if (std::string(modulePath).find('R') == std::string::npos) {
        // No capital R in the program's path: a folder below the current one.
        EXPECT_EQ(folder, "unknown\\");
    }
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string prefix = LearningFilePrefix(folder);
    for (int n = 1; n <= 5; ++n)
        DeleteFileA(LearningPictureName(prefix, n).c_str());
    const std::string logPath = folder + "DebugLog.txt";
    {
        std::ofstream stale(logPath, std::ios::binary);
        stale << "a line from an earlier run\r\n";
    }
    g_learnCounter = 0;
    g_learnSeenList.clear();

    // A known 3, an unknown block, a 3 with one stray pixel, the block again, a known 7.
    const Grid three = ShapeOf(2001, '3');
    Grid strayThree = three;
    strayThree[4][1] = '#';
    const Grid block = {".###.", ".###.", ".###."};
    const Grid seven = ShapeOf(2001, '7');
    Canvas canvas(60, 16);
    canvas.DrawLine({three, block, strayThree, block, seven}, 3, 3);
    glyphtest::InstallSnapshot(canvas, scheme, 0, 0);
    TextRecog recog;
    recog.Init(window.Get(), 2001);
    const RECT rect{0, 0, canvas.Width() - 1, canvas.Height() - 1};

    // Without learning the stray pixel is forgiven and nothing is written.
    EXPECT_EQ(recog.ReadText(rect, scheme.ink, scheme.background, false, 25, 1, true), "3.3.7");
    EXPECT_FALSE(FileExists(LearningPictureName(prefix, 1)));
    EXPECT_EQ(g_learnCounter, 0);

    // Learning accepts only exact shapes; the block is written once, the stray 3 next.
    EXPECT_EQ(recog.ReadText(rect, scheme.ink, scheme.background, true, 25, 1, true), "3...7");
    EXPECT_EQ(g_learnCounter, 2);
    const std::string first = LearningPictureName(prefix, 1);
    const std::string second = LearningPictureName(prefix, 2);
    EXPECT_EQ(GridOfBmp(ReadFile(first), scheme.background), block);
    EXPECT_EQ(GridOfBmp(ReadFile(second), scheme.background), strayThree);
    EXPECT_FALSE(FileExists(LearningPictureName(prefix, 3)));
    std::vector<std::string> lines = SplitLines(ReadFile(logPath));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], ExpectedLine(first, 1, block));
    EXPECT_EQ(lines[1], ExpectedLine(second, 2, strayThree));

    // A later reading in the same process: the block is still known; a 7 whose bottom row lies
    // on the rectangle's bottom row loses that row to the trim and is new.
    Canvas low(30, 12);
    low.DrawLine({block, seven}, 3, 12 - 9);
    glyphtest::InstallSnapshot(low, scheme, 0, 0);
    const RECT lowRect{0, 0, low.Width() - 1, low.Height() - 1};
    EXPECT_EQ(recog.ReadText(lowRect, scheme.ink, scheme.background, true, 25, 1, true), "..");
    EXPECT_EQ(g_learnCounter, 3);
    const std::string third = LearningPictureName(prefix, 3);
    const Grid cutSeven(seven.begin(), seven.end() - 1);
    EXPECT_EQ(GridOfBmp(ReadFile(third), scheme.background), cutSeven);
    lines = SplitLines(ReadFile(logPath));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], ExpectedLine(third, 3, cutSeven));

    // Without the learning folder nothing is written and reading goes on.
    for (int n = 1; n <= 3; ++n)
        DeleteFileA(LearningPictureName(prefix, n).c_str());
    DeleteFileA(logPath.c_str());
    ASSERT_TRUE(RemoveDirectoryA(folder.c_str()));
    glyphtest::InstallSnapshot(canvas, scheme, 0, 0);
    EXPECT_EQ(recog.ReadText(rect, scheme.ink, scheme.background, true, 25, 1, true), "3...7");
    EXPECT_EQ(g_learnCounter, 3);  // both unknown glyphs were seen before
    Canvas other(20, 12);
    other.DrawLine({Grid{".#.#.", "..#..", ".#.#."}}, 3, 3);
    glyphtest::InstallSnapshot(other, scheme, 0, 0);
    EXPECT_EQ(recog.ReadText(RECT{0, 0, 19, 11}, scheme.ink, scheme.background, true, 25, 1, true), ".");
    EXPECT_EQ(g_learnCounter, 4);
    EXPECT_FALSE(FileExists(LearningPictureName(prefix, 4)));
    EXPECT_FALSE(FileExists(logPath));
    g_windowSnapshot.Reset();
}

}  // namespace
