// The INI file beside the test runner, read and written through CConfig, and the settings load,
// with real files; the program folder and the sound file rule.
#include "ui/Config.h"
#include "ui/ProgramFolder.h"
#include "ui/Settings.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ModuleFileName()
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length);
}

std::string IniPathBesideRunner()
{
    return GetModuleDirectory() + "\\Vantrik.ini";
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> NonBlankLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

void SetInitialSettings()
{
    g_playSpeed = kPlaySpeedDefault;
    g_playTime = kPlayTimeNever;
    g_alwaysPlayAgain = 1;
    g_alwaysHint = 1;
    g_alwaysOnTop = 1;
    g_minimizeToTray = 0;
    g_playSoundOnStart = 0;
    g_playForStarGems = 0;
    g_playForHypercubes = 0;
    g_soundFile = kDefaultSoundFile;
    g_optionsChanged = 0;
}

// Each test starts and ends without an INI file beside the runner and with the initial settings.
class IniFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        Remove();
        SetInitialSettings();
    }
    void TearDown() override
    {
        Remove();
        SetInitialSettings();
    }
    void Remove()
    {
        DeleteFileA(path.c_str());
    }
    void Write(const std::string& text)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    void LoadFrom(const std::string& text)
    {
        Write(text);
        LoadSettings();
    }

    const std::string path = IniPathBesideRunner();
};

TEST_F(IniFile, ConfigUsesTheFileBesideTheExecutable)
{
    const CConfig config;
    EXPECT_TRUE(config.HasFile());
    EXPECT_STREQ(config.IniPath(), path.c_str());
}

TEST_F(IniFile, NoFileGivesTheDefaultsAndCreatesNone)
{
    g_playSpeed = 9;
    g_playTime = 2;
    g_alwaysPlayAgain = 0;
    g_alwaysHint = 0;
    g_alwaysOnTop = 0;
    g_minimizeToTray = 1;
    g_playSoundOnStart = 1;
    g_soundFile = "other.wav";

    LoadSettings();

    EXPECT_EQ(g_playSpeed, 4);
    EXPECT_EQ(g_playTime, 6);
    EXPECT_EQ(g_alwaysPlayAgain, 1);
    EXPECT_EQ(g_alwaysHint, 1);
    EXPECT_EQ(g_alwaysOnTop, 1);
    EXPECT_EQ(g_minimizeToTray, 0);
    EXPECT_EQ(g_playSoundOnStart, 0);
    EXPECT_EQ(g_soundFile, "Vantrik.wav");
    EXPECT_EQ(g_playForStarGems, 0);
    EXPECT_EQ(g_playForHypercubes, 0);
    EXPECT_FALSE(FileExists(path));

    g_optionsChanged = 1;
    LoadSettings();
    EXPECT_EQ(g_playForStarGems, 0);
    EXPECT_FALSE(FileExists(path));
}

TEST_F(IniFile, LoadsEveryKeyWithItsColon)
{
    LoadFrom("[SPEED]\r\nPlaySpeed:=7\r\n"
             "[GENERAL]\r\nAlwaysHint:=0\r\nMinimizeToTray:=1\r\nAlwaysOnTop:=0\r\n"
             "[AUTO-PLAY]\r\nAlwaysPlayAgain:=0\r\nPlayTime:=6\r\n"
             "[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=D:\\Music\\b.wav\r\n");
    EXPECT_EQ(g_playSpeed, 7);
    EXPECT_EQ(g_alwaysHint, 0);
    EXPECT_EQ(g_minimizeToTray, 1);
    EXPECT_EQ(g_alwaysOnTop, 0);
    EXPECT_EQ(g_alwaysPlayAgain, 0);
    EXPECT_EQ(g_playTime, 6);
    EXPECT_EQ(g_playSoundOnStart, 1);
    EXPECT_EQ(g_soundFile, "D:\\Music\\b.wav");
}

TEST_F(IniFile, KeysWithoutTheirColonAreOtherKeys)
{
    LoadFrom("[SPEED]\r\nPlaySpeed=7\r\n[GENERAL]\r\nAlwaysHint=0\r\n[SOUND]\r\nSoundFile=x.wav\r\n");
    EXPECT_EQ(g_playSpeed, 4);
    EXPECT_EQ(g_alwaysHint, 1);
    EXPECT_EQ(g_soundFile, "Vantrik.wav");
}

TEST_F(IniFile, PlaySpeedOutsideItsRangeLoadsAsFour)
{
    const std::pair<const char*, int> cases[] = {
        {"0", 4}, {"11", 4}, {"-3", 4}, {"10", 10}, {"1", 1},
        {"abc", 4},  // not a number: read as 0
        {"7abc", 7}, // the platform reads the leading digits
        {"", 4},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        LoadFrom(std::string("[SPEED]\r\nPlaySpeed:=") + value + "\r\n");
        EXPECT_EQ(g_playSpeed, expected);
    }
}

TEST_F(IniFile, TextInFlagsAndPlayTimeReadsAsZero)
{
    LoadFrom("[GENERAL]\r\nAlwaysHint:=yes\r\nAlwaysOnTop:=2\r\n"
             "[AUTO-PLAY]\r\nAlwaysPlayAgain:=0\r\nPlayTime:=never\r\n");
    EXPECT_EQ(g_alwaysHint, 0);
    EXPECT_EQ(g_alwaysOnTop, 1);
    // "never" reads as index 0, a one-hour limit, which switches play-again on.
    EXPECT_EQ(g_playTime, 0);
    EXPECT_EQ(g_alwaysPlayAgain, 1);
}

TEST_F(IniFile, ATimeLimitSwitchesPlayAgainOnInMemoryOnly)
{
    struct Case {
        const char* playTime;
        int expectedTime;
        int expectedPlayAgain;
    };
    const Case cases[] = {
        {"3", 3, 1}, {"0", 0, 1}, {"5", 5, 1}, {"6", 6, 0},
        {"-1", -1, 1}, // signed and not clamped
        {"9", 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playTime);
        const std::string text =
            std::string("[AUTO-PLAY]\r\nAlwaysPlayAgain:=0\r\nPlayTime:=") + c.playTime + "\r\n";
        LoadFrom(text);
        EXPECT_EQ(g_playTime, c.expectedTime);
        EXPECT_EQ(g_alwaysPlayAgain, c.expectedPlayAgain);
        EXPECT_EQ(ReadFile(path), text);
    }
}

TEST_F(IniFile, GameOptionsAreReadOnlyAfterTheOptionsDialog)
{
    Write("[GAME]\r\nstargems=1\r\nopt_hypercube=1\r\n");
    LoadSettings();
    EXPECT_EQ(g_playForStarGems, 0);
    EXPECT_EQ(g_playForHypercubes, 0);

    g_optionsChanged = 1;
    LoadSettings();
    EXPECT_EQ(g_playForStarGems, 1);
    EXPECT_EQ(g_playForHypercubes, 1);
    EXPECT_EQ(g_optionsChanged, 1); // cleared by the engine, not by the load

    // While the flag is clear, the options keep whatever they hold.
    g_optionsChanged = 0;
    Write("[GAME]\r\nstargems=0\r\nopt_hypercube=0\r\n");
    LoadSettings();
    EXPECT_EQ(g_playForStarGems, 1);
    EXPECT_EQ(g_playForHypercubes, 1);

    g_optionsChanged = 1;
    Write("[GAME]\r\nstargems=0\r\nopt_hypercube=7\r\n");
    LoadSettings();
    EXPECT_EQ(g_playForStarGems, 0);
    EXPECT_EQ(g_playForHypercubes, 1);
}

TEST_F(IniFile, SoundFileIsTakenAsWritten)
{
    LoadFrom("[SOUND]\r\nSoundFile:=\r\n");
    EXPECT_EQ(g_soundFile, "");
    LoadFrom("[SOUND]\r\nSoundFile:=sounds\\My Chime.wav\r\n");
    EXPECT_EQ(g_soundFile, "sounds\\My Chime.wav");
}

TEST_F(IniFile, AnOverLongValueIsCutToTheBuffer)
{
    const std::string longName(40000, 'n');
    LoadFrom("[SOUND]\r\nSoundFile:=" + longName + "\r\n[SPEED]\r\nPlaySpeed:=2\r\n");
    EXPECT_EQ(g_soundFile, longName.substr(0, CConfig::kMaxValueChars - 1));
    EXPECT_EQ(g_playSpeed, 2);
}

// Writes the ten entries as the options dialog does.
void SaveDefaults(const CConfig& config)
{
    config.WriteInt("SPEED", "PlaySpeed:", 4);
    config.WriteInt("GENERAL", "AlwaysHint:", 1);
    config.WriteInt("GENERAL", "MinimizeToTray:", 0);
    config.WriteInt("GENERAL", "AlwaysOnTop:", 1);
    config.WriteInt("AUTO-PLAY", "AlwaysPlayAgain:", 1);
    config.WriteInt("AUTO-PLAY", "PlayTime:", 6);
    config.WriteInt("SOUND", "PlaySoundOnStart2:", 0);
    config.WriteString("SOUND", "SoundFile:", "Vantrik.wav");
    config.WriteInt("GAME", "stargems", 0);
    config.WriteInt("GAME", "opt_hypercube", 0);
}

TEST_F(IniFile, WritingFromNothingGivesTheFileLayout)
{
    const std::vector<std::string> layout = {
        "[SPEED]",           "PlaySpeed:=4",       "[GENERAL]",       "AlwaysHint:=1",
        "MinimizeToTray:=0", "AlwaysOnTop:=1",     "[AUTO-PLAY]",     "AlwaysPlayAgain:=1",
        "PlayTime:=6",       "[SOUND]",            "PlaySoundOnStart2:=0",
        "SoundFile:=Vantrik.wav", "[GAME]",        "stargems=0",      "opt_hypercube=0",
    };
    SaveDefaults(CConfig());
    EXPECT_EQ(NonBlankLines(ReadFile(path)), layout);

    SaveDefaults(CConfig());
    EXPECT_EQ(NonBlankLines(ReadFile(path)), layout);
}

TEST_F(IniFile, WrittenValuesLoadBack)
{
    const CConfig config;
    SaveDefaults(config);
    config.WriteInt("SPEED", "PlaySpeed:", 10);
    config.WriteInt("AUTO-PLAY", "PlayTime:", -2);
    config.WriteString("SOUND", "SoundFile:", "a b\\c.wav");
    config.WriteInt("GAME", "opt_hypercube", 1);
    EXPECT_EQ(config.GetInt("AUTO-PLAY", "PlayTime:", 6), -2);
    EXPECT_EQ(config.GetString("SOUND", "SoundFile:", ""), "a b\\c.wav");
    EXPECT_EQ(config.GetString("SOUND", "Missing:", "fallback"), "fallback");
    EXPECT_EQ(config.GetInt("NOSECTION", "PlayTime:", 77), 77);

    g_optionsChanged = 1;
    LoadSettings();
    EXPECT_EQ(g_playSpeed, 10);
    EXPECT_EQ(g_playTime, -2);
    EXPECT_EQ(g_alwaysPlayAgain, 1);
    EXPECT_EQ(g_soundFile, "a b\\c.wav");
    EXPECT_EQ(g_playForStarGems, 0);
    EXPECT_EQ(g_playForHypercubes, 1);
    // The value was replaced in place, not added again.
    const std::string text = ReadFile(path);
    EXPECT_EQ(text.find("PlaySpeed:="), text.rfind("PlaySpeed:="));
}

// A write tells whether it reached the file, with the system's reason when it did not, and a
// refused write leaves the file as it was. The causes are what a person's machine puts in the
// way: the file's name taken by a folder, the file held open without sharing by another program.
TEST_F(IniFile, AWriteTellsWhetherItWrote)
{
    const std::string original = "[SPEED]\r\nPlaySpeed:=7\r\n";
    HANDLE held = INVALID_HANDLE_VALUE;
    struct Cause {
        const char* name;
        std::function<bool()> block;
        std::function<void()> unblock;
    };
    const Cause causes[] = {
        {"the name taken by a folder",
         [&] {
             Remove();
             return CreateDirectoryA(path.c_str(), nullptr) != FALSE;
         },
         [&] { RemoveDirectoryA(path.c_str()); }},
        {"the file held open without sharing",
         [&] {
             Write(original);
             held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
             return held != INVALID_HANDLE_VALUE;
         },
         [&] { CloseHandle(held); }},
    };
    const CConfig config;
    for (const Cause& cause : causes) {
        SCOPED_TRACE(cause.name);
        ASSERT_TRUE(cause.block());
        SetLastError(0);
        EXPECT_FALSE(config.WriteInt("SPEED", "PlaySpeed:", 3));
        EXPECT_NE(GetLastError(), 0u);
        SetLastError(0);
        EXPECT_FALSE(config.WriteString("SOUND", "SoundFile:", "x.wav"));
        EXPECT_NE(GetLastError(), 0u);
        cause.unblock();
        if (FileExists(path)) {
            EXPECT_EQ(ReadFile(path), original);
        }

        // With the cause gone, the same object writes.
        EXPECT_TRUE(config.WriteInt("SPEED", "PlaySpeed:", 3));
        EXPECT_TRUE(config.WriteString("SOUND", "SoundFile:", "x.wav"));
        EXPECT_EQ(config.GetInt("SPEED", "PlaySpeed:", 4), 3);
        Remove();
    }
}

// An executable so deep that its path, cut at the buffer's size, would end in the runner's own
// folder: the INI file there must be neither read nor written in its place.
TEST_F(IniFile, AnIniPathThatDoesNotFitTouchesNoFile)
{
    const std::string runnerFolder = GetModuleDirectory();
    const std::string tooDeep = runnerFolder + "\\" + std::string(300, 'x') + "\\tool.exe";
    ASSERT_EQ(tooDeep.rfind('\\', kMaxPathChars - 2), runnerFolder.size());
    const std::string original = "[SPEED]\r\nPlaySpeed:=7\r\n[SOUND]\r\nSoundFile:=here.wav\r\n";
    Write(original);

    const CConfig config(tooDeep);
    EXPECT_FALSE(config.HasFile());
    EXPECT_EQ(config.GetInt("SPEED", "PlaySpeed:", 4), 4);
    EXPECT_EQ(config.GetString("SOUND", "SoundFile:", "Vantrik.wav"), "Vantrik.wav");
    SetLastError(0);
    EXPECT_FALSE(config.WriteInt("SPEED", "PlaySpeed:", 3));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
    SaveDefaults(config);
    EXPECT_EQ(ReadFile(path), original);

    g_playSpeed = 9;
    LoadSettings(config);
    EXPECT_EQ(g_playSpeed, 4);
    EXPECT_EQ(g_soundFile, "Vantrik.wav");
}

TEST(ProgramFolder, ModuleDirectoryIsTheRunnersFolder)
{
    const std::string module = ModuleFileName();
    const std::string directory = GetModuleDirectory();
    ASSERT_FALSE(directory.empty());
    EXPECT_NE(directory.back(), '\\');
    EXPECT_EQ(module.compare(0, directory.size() + 1, directory + "\\"), 0);
    EXPECT_EQ(module.find('\\', directory.size() + 1), std::string::npos);
}

TEST(ProgramFolder, SoundFilesResolveAgainstTheProgramFolder)
{
    const std::string directory = GetModuleDirectory();
    EXPECT_EQ(SoundFilePath("Vantrik.wav"), directory + "\\Vantrik.wav");
    EXPECT_EQ(SoundFilePath("sounds/a.wav"), directory + "\\sounds/a.wav");
    EXPECT_EQ(SoundFilePath("chime"), directory + "\\chime");
    EXPECT_EQ(SoundFilePath("D:\\Music\\b.wav"), "D:\\Music\\b.wav");
    EXPECT_EQ(SoundFilePath(""), "");
}

TEST(ProgramFolder, PlayingAMissingSoundReturns)
{
    PlaySoundFile("no such sound.wav");
    PlaySoundFile("");
    sndPlaySoundA(nullptr, 0); // stops whatever was started
}

// Run by LongModulePathTest.sh only, in copies of this runner that it starts from paths longer
// than 260 characters (under Wine a Windows process cannot start such a program, so the script
// starts the copies from outside). Beside each copy the script wrote an INI file with
// PlaySpeed:=7; VANTRIK_LONG_PATH_INI says whether it must be "read" or "ignored", and
// VANTRIK_LONG_PATH_FOLDER whether the program's folder is "known" or "unknown".
TEST(LongModulePath, TheFilesBesideTheProgramFollowItsFolderNotItsFileName)
{
    const char* ini = std::getenv("VANTRIK_LONG_PATH_INI");
    const char* folderState = std::getenv("VANTRIK_LONG_PATH_FOLDER");
    if (!ini || !folderState)
        GTEST_SKIP() << "started by LongModulePathTest.sh";
    const bool read = std::string(ini) == "read";
    const bool known = std::string(folderState) == "known";

    const std::string module = ModuleFilePath();
    // A path that a read of 260 characters would have cut.
    ASSERT_GE(module.size(), kMaxPathChars) << module;
    const std::string folder = module.substr(0, module.rfind('\\'));

    SetInitialSettings();
    LoadSettings();
    const CConfig config;
    if (read) {
        EXPECT_TRUE(config.HasFile());
        EXPECT_EQ(config.IniPath(), folder + "\\Vantrik.ini");
        EXPECT_EQ(g_playSpeed, 7);
        // The script finds this value in the file beside the program.
        config.WriteInt(kIniSectionSpeed, kIniKeyPlaySpeed, 5);
        EXPECT_EQ(CConfig().GetInt(kIniSectionSpeed, kIniKeyPlaySpeed, 4), 5);
    } else {
        EXPECT_FALSE(config.HasFile());
        EXPECT_EQ(g_playSpeed, 4);
        // Dropped: the script finds every INI file as it wrote it.
        SaveDefaults(config);
    }
    EXPECT_EQ(GetModuleDirectory(), known ? folder : "");
    EXPECT_EQ(SoundFilePath("Vantrik.wav"), known ? folder + "\\Vantrik.wav" : "");
    SetInitialSettings();
}

} // namespace
