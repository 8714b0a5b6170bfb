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

const char kHeading[] = "\xEF\xBB\xBF"
                        "Sparvolen 3 Kelto bug report\r\nSource: hlpmenu\r\nWritten: 2025-01-02 03:04:05\r\n\r\n";

struct TextCase {
    const char* name;
    const wchar_t* text;  // as the text box holds it
    const char* utf8;     // the same text in UTF-8, as the file holds it
};

// "several scripts": accents, the euro sign and a dash, Japanese, Greek and Cyrillic, and an emoji,
// which takes two UTF-16 units and four UTF-8 bytes.
const TextCase kTextCases[] = {
    {"ASCII", L"It froze.", "It froze."},
    {"lines", L"It froze\r\nafter the third game.\r\n", "It froze\r\nafter the third game.\r\n"},
    {"several scripts",
     L"Gr\u00FC\u00DFe caf\u00E9 \u00F1 \u20AC \u2013 \u65E5\u672C\u8A9E \u03A9\u043C\u0438\u0440 \U0001F600",
     u8"Gr\u00FC\u00DFe caf\u00E9 \u00F1 \u20AC \u2013 \u65E5\u672C\u8A9E \u03A9\u043C\u0438\u0440 \U0001F600"},
    {"empty", L"", ""},
};

TEST(ReportFile, TextIsUtf8AfterAByteOrderMarkAndTheHeading)
{
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReportText("hlpmenu", SampleTime(), c.text), std::string(kHeading) + c.utf8 + "\r\n");
    }
}

TEST(ReportFile, TagCannotAddLinesAndIsCutAt64Characters)
{
    std::string text = ReportText("a\r\nSource: b\tc\xC3\xA9", SampleTime(), L"x");
    EXPECT_NE(text.find("\r\nSource: aSource: bc\r\n"), std::string::npos) << text;
    text = ReportText(std::string(100, 't').c_str(), SampleTime(), L"x");
    EXPECT_NE(text.find("\r\nSource: " + std::string(64, 't') + "\r\n"), std::string::npos);
    EXPECT_NE(ReportText(nullptr, SampleTime(), L"x").find("\r\nSource: \r\n"), std::string::npos);
}

TEST(ReportFile, SavingNeverReplacesAnotherFile)
{
    TempFolder folder;
    const std::string first = folder.path() + "BugReport-20250102-030405.txt";
    const std::string second = folder.path() + "BugReport-20250102-030405-2.txt";
    WriteFile(first, "an earlier report");
    WriteFile(second, "another earlier report");

    SavedReport saved = SaveReport(folder.path(), "hlpmenu", L"The new one.", SampleTime());
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(saved.path, folder.path() + "BugReport-20250102-030405-3.txt");
    EXPECT_EQ(ReadFile(first), "an earlier report");
    EXPECT_EQ(ReadFile(second), "another earlier report");
    EXPECT_EQ(ReadFile(saved.path), std::string(kHeading) + "The new one.\r\n");
}

TEST(ReportFile, MissingFolderIsReportedAndWritesNothing)
{
    TempFolder folder;
    SavedReport saved = SaveReport(folder.path() + "missing\\", "hlpmenu", L"x", SampleTime());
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
