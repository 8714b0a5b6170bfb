// Learning-output names, numbering and log lines.
#include "glyphs/GlyphLearning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

TEST(GlyphLearning, FolderIsCutBeforeTheLastCapitalR)
{
    EXPECT_EQ(LearningFolderFromPath("C:\\Games\\Vantrik\\Release\\Vantrik.exe"), "C:\\Games\\Vantrik\\unknown\\");
    EXPECT_EQ(LearningFolderFromPath("C:\\Run\\Rel\\app.exe"), "C:\\Run\\unknown\\");
    EXPECT_EQ(LearningFolderFromPath("C:\\Tools\\Rx.exe"), "C:\\Tools\\unknown\\");
    EXPECT_EQ(LearningFolderFromPath("C:\\games\\release\\app.exe"), "unknown\\");
    EXPECT_EQ(LearningFolderFromPath(""), "unknown\\");
}

// Answers as the module-path query does: a path that does not fit is cut to size - 1 characters
// and terminated, and the size itself is returned.
struct ModulePathStandIn {
    std::string path;
    std::vector<std::uint32_t> sizesAsked;

    std::uint32_t operator()(char* buffer, std::uint32_t size)
    {
        sizesAsked.push_back(size);
        if (path.size() < size) {
            std::memcpy(buffer, path.c_str(), path.size() + 1);
            return static_cast<std::uint32_t>(path.size());
        }
        std::memcpy(buffer, path.data(), size - 1);
        buffer[size - 1] = '\0';
        return size;
    }
};

TEST(GlyphLearning, ProgramPathIsReadWholeWhateverItsLength)
{
    // The folder's 'R' lies beyond the first 260 characters: a path cut there gives the folder
    // of an 'R' further up, or none at all.
    const std::string longFolder = "C:\\games\\" + std::string(280, 'a') + "\\Release\\";
    struct Case {
        std::string path;
        std::string folder;
        size_t queries;
    };
    const Case cases[] = {
        {"C:\\Games\\Vantrik\\Release\\Vantrik.exe", "C:\\Games\\Vantrik\\unknown\\", 1},
        {longFolder + "Vantrik.exe", longFolder.substr(0, longFolder.size() - 8) + "unknown\\", 2},
        {"C:\\" + std::string(256, 'b'), "unknown\\", 1},  // 259 characters and the terminator
        {"C:\\" + std::string(257, 'b'), "unknown\\", 2},  // 260: one too many for the first buffer
        {"C:\\" + std::string(5000, 'c') + "\\Rx.exe", "C:\\" + std::string(5000, 'c') + "\\unknown\\", 6},
    };
    for (const Case& c : cases) {
        ModulePathStandIn query{c.path, {}};
        const std::string read = ReadWholePath(std::ref(query));
        EXPECT_EQ(read, c.path);
        EXPECT_EQ(LearningFolderFromPath(read), c.folder);
        EXPECT_EQ(query.sizesAsked.size(), c.queries);
    }
}

TEST(GlyphLearning, UnreadableProgramPathGivesTheRelativeFolder)
{
    EXPECT_EQ(ReadWholePath([](char*, std::uint32_t) { return std::uint32_t{0}; }), "");
    // A query that never fits is given up after the longest path the platform allows.
    ModulePathStandIn endless{std::string(70000, 'R'), {}};
    EXPECT_EQ(ReadWholePath(std::ref(endless)), "");
    EXPECT_GE(endless.sizesAsked.back(), 32768u);
    EXPECT_EQ(LearningFolderFromPath(""), "unknown\\");
}

TEST(GlyphLearning, FileNamesAndLogLine)
{
    const std::string prefix = LearningFilePrefix("C:\\x\\unknown\\");
    EXPECT_EQ(prefix, "C:\\x\\unknown\\new_lett_");
    EXPECT_EQ(LearningPictureName(prefix, 12), "C:\\x\\unknown\\new_lett_12.bmp");
    EXPECT_EQ(LearningLogLine(0xA6FFBCB0u, 3, ",1,3,2,0,-1"), "case 0xa6ffbcb0: return 'new lett 3' ; ,1,3,2,0,-1");
    EXPECT_EQ(LearningLogLine(0x5u, 1, ",4,0,-1"), "case 0x5: return 'new lett 1' ; ,4,0,-1");
}

TEST(GlyphLearning, EachSignatureIsNumberedOnceAndNumbersStayConsecutive)
{
    g_learnCounter = 0;
    g_learnSeenList.clear();
    EXPECT_TRUE(TakeLearningNumber(0xAAu));
    EXPECT_EQ(g_learnCounter, 1);
    EXPECT_TRUE(TakeLearningNumber(0xBBu));
    EXPECT_EQ(g_learnCounter, 2);
    EXPECT_FALSE(TakeLearningNumber(0xAAu));
    EXPECT_EQ(g_learnCounter, 2);
    EXPECT_TRUE(TakeLearningNumber(0xCCu));
    EXPECT_EQ(g_learnCounter, 3);
    EXPECT_EQ(g_learnSeenList, (std::vector<std::uint32_t>{0xAAu, 0xBBu, 0xCCu}));
}

}  // namespace
