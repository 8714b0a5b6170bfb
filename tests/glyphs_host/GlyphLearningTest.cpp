// Learning-output names, numbering and log lines.
#include "glyphs/GlyphLearning.h"

#include <gtest/gtest.h>

namespace {

TEST(GlyphLearning, FolderIsCutBeforeTheLastCapitalR)
{
    EXPECT_EQ(LearningFolderFromPath("C:\\Games\\Vantrik\\Release\\Vantrik.exe"), "C:\\Games\\Vantrik\\unknown\\");
    EXPECT_EQ(LearningFolderFromPath("C:\\Run\\Rel\\app.exe"), "C:\\Run\\unknown\\");
    EXPECT_EQ(LearningFolderFromPath("C:\\Tools\\Rx.exe"), "C:\\Tools\\unknown\\");
    EXPECT_EQ(LearningFolderFromPath("C:\\games\\release\\app.exe"), "unknown\\");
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
