// Bug-report files: names made only of the date, time and a counter, never replacing a file,
// the tag kept to one printable line, and nothing left behind when the folder cannot be written.
#include "support/ReportFile.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

SYSTEMTIME SampleTime()
{
    SYSTEMTIME t{};
    t.wYear = 2025;
    t.wMonth = 1;
    t.wDay = 2;
    t.wHour = 3;
    t.wMinute = 4;
    t.wSecond = 5;
    return t;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

// An empty folder of its own under the system's temporary folder, removed with what is in it.
class TempFolder {
public:
    TempFolder()
    {
        char base[MAX_PATH] = {}, name[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, base);
        GetTempFileNameA(base, "vrp", 0, name);
        DeleteFileA(name);
        CreateDirectoryA(name, nullptr);
        m_path = std::string(name) + "\\";
    }
    ~TempFolder()
    {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((m_path + "*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                DeleteFileA((m_path + found.cFileName).c_str());
            } while (FindNextFileA(search, &found));
            FindClose(search);
        }
        RemoveDirectoryA(m_path.c_str());
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

TEST(ReportFile, NamesCarryOnlyTheTimeAndACounter)
{
    EXPECT_EQ(ReportFileName(SampleTime(), 1), "BugReport-20250102-030405.txt");
    EXPECT_EQ(ReportFileName(SampleTime(), 2), "BugReport-20250102-030405-2.txt");
    EXPECT_EQ(ReportFileName(SampleTime(), 17), "BugReport-20250102-030405-17.txt");
}

TEST(ReportFile, TextHoldsTheTagAndTheReport)
{
    EXPECT_EQ(ReportText("hlpmenu", SampleTime(), "It froze."),
              "Sparvolen 3 Kelto bug report\r\nSource: hlpmenu\r\nWritten: 2025-01-02 03:04:05\r\n\r\nIt froze.\r\n");
    // A tag cannot add lines of its own, and is cut at 64 characters.
    std::string text = ReportText("a\r\nSource: b\tc", SampleTime(), "x");
    EXPECT_NE(text.find("Source: aSource: bc\r\n"), std::string::npos) << text;
    text = ReportText(std::string(100, 't').c_str(), SampleTime(), "x");
    EXPECT_NE(text.find("Source: " + std::string(64, 't') + "\r\n"), std::string::npos);
    EXPECT_NE(ReportText(nullptr, SampleTime(), "x").find("Source: \r\n"), std::string::npos);
}

TEST(ReportFile, SavingNeverReplacesAnotherFile)
{
    TempFolder folder;
    const std::string first = folder.path() + "BugReport-20250102-030405.txt";
    const std::string second = folder.path() + "BugReport-20250102-030405-2.txt";
    WriteFile(first, "an earlier report");
    WriteFile(second, "another earlier report");

    SavedReport saved = SaveReport(folder.path(), "hlpmenu", "The new one.", SampleTime());
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(saved.path, folder.path() + "BugReport-20250102-030405-3.txt");
    EXPECT_EQ(ReadFile(first), "an earlier report");
    EXPECT_EQ(ReadFile(second), "another earlier report");
    EXPECT_EQ(ReadFile(saved.path), ReportText("hlpmenu", SampleTime(), "The new one."));
}

TEST(ReportFile, MissingFolderIsReportedAndWritesNothing)
{
    TempFolder folder;
    SavedReport saved = SaveReport(folder.path() + "missing\\", "hlpmenu", "x", SampleTime());
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.error, 0u);
    EXPECT_TRUE(saved.path.empty());
}

TEST(ReportFile, ProgramFolderIsThisRunnersFolder)
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\');
    EXPECT_EQ(std::string(path).rfind(folder, 0), 0u);
    EXPECT_EQ(std::string(path).find('\\', folder.size()), std::string::npos);
}

}  // namespace
