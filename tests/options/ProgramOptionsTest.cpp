// The options dialog on a real window under Wine: what it shows of the settings, the enabling
// rules, the speed caption, Default, OK through the INI file and back, Cancel, the Test and
// Browse buttons, and bad input in the file and in the sound file's field.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OptionsFixture.h"

using namespace options_fixture;

namespace {

const char* const kDefaultFileLines[] = {
    "[SPEED]",         "PlaySpeed:=4",         "[GENERAL]",  "AlwaysHint:=1",        "MinimizeToTray:=0",
    "AlwaysOnTop:=1",  "[AUTO-PLAY]",          "AlwaysPlayAgain:=1", "PlayTime:=6", "[SOUND]",
    "PlaySoundOnStart2:=0", "SoundFile:=Vantrik.wav", "[GAME]", "stargems=0",    "opt_hypercube=0",
};

// Opens the dialog, runs the steps in it and closes it as a person would: endWith IDOK clicks
// OK, IDCANCEL clicks Cancel, 0 means the steps close it themselves. A step not done in time ends
// the dialog with IDABORT, so a failing test does not hang.
INT_PTR RunOptions(CProgramOptions& dlg, Steps steps, int endWith)
{
    auto closed = std::make_shared<bool>(false);
    steps.insert(steps.begin(), {"dialog shown", [&dlg] { return dlg.m_hWnd && IsWindowVisible(dlg.m_hWnd); }});
    steps.push_back({"close", Do([&dlg, endWith, closed] {
                         *closed = true;
                         if (endWith) OptionsView(dlg).Click(endWith);
                     })});
    Script script(std::move(steps), [&dlg, closed] {
        if (!*closed) dlg.EndDialog(IDABORT);
    });
    script.Start();
    return dlg.DoModal();
}

}  // namespace

TEST_F(OptionsTest, ShowsTheSettingsItOpensWith)
{
    g_playSpeed = 7;
    g_playTime = 2;
    g_alwaysPlayAgain = 1;
    g_alwaysHint = 0;
    g_alwaysOnTop = 0;
    g_minimizeToTray = 1;
    g_playSoundOnStart = 1;
    g_soundFile = "sounds\\start.wav";
    g_playForStarGems = 1;
    g_playForHypercubes = 0;

    CProgramOptions dlg(nullptr);
    bool onTop = true, hint = true, tray = false, again = false, sound = false, star = false, hyper = true;
    int playTime = -1, speed = -1, items = 0;
    std::string file, caption, title;
    HICON browseIcon = nullptr, testIcon = nullptr;
    RunOptions(dlg,
               {{"read", Do([&] {
                     OptionsView v(dlg);
                     onTop = v.Checked(IDC_ALWAYS_ON_TOP);
                     hint = v.Checked(IDC_ALWAYS_HINT);
                     tray = v.Checked(IDC_MINIMIZE_TO_TRAY);
                     again = v.Checked(IDC_ALWAYS_PLAY_AGAIN);
                     sound = v.Checked(IDC_PLAY_SOUND_ON_START);
                     star = v.Checked(IDC_PLAY_FOR_STAR_GEMS);
                     hyper = v.Checked(IDC_PLAY_FOR_HYPERCUBES);
                     playTime = v.PlayTime();
                     items = static_cast<int>(SendMessageA(v.Item(IDC_PLAY_TIME), CB_GETCOUNT, 0, 0));
                     speed = v.Speed();
                     file = v.Text(IDC_SOUND_FILE);
                     caption = v.Text(IDC_SPEED_GROUP);
                     char text[64] = {};
                     GetWindowTextA(dlg.m_hWnd, text, sizeof text);
                     title = text;
                     browseIcon = reinterpret_cast<HICON>(
                         SendMessageA(v.Item(IDC_BROWSE_SOUND), BM_GETIMAGE, IMAGE_ICON, 0));
                     testIcon = reinterpret_cast<HICON>(SendMessageA(v.Item(IDC_TEST_SOUND), BM_GETIMAGE, IMAGE_ICON, 0));
                 })}},
               IDCANCEL);
    EXPECT_EQ(title, "Program options");
    EXPECT_FALSE(onTop);
    EXPECT_FALSE(hint);
    EXPECT_TRUE(tray);
    EXPECT_TRUE(again);
    EXPECT_TRUE(sound);
    EXPECT_TRUE(star);
    EXPECT_FALSE(hyper);
    EXPECT_EQ(items, 7);
    EXPECT_EQ(playTime, 2);
    EXPECT_EQ(speed, 7);
    EXPECT_EQ(file, "sounds\\start.wav");
    EXPECT_EQ(caption, "Play Speed        7  ");
    EXPECT_EQ(browseIcon, g_iconBrowse);
    EXPECT_EQ(testIcon, g_iconTest);
    EXPECT_NE(g_iconBrowse, nullptr);
}

// Each control, changed from the defaults, reaches its key on OK and comes back through the
// reload into its setting; the other settings keep their defaults.
TEST_F(OptionsTest, EachControlRoundTripsThroughTheIniFile)
{
    struct Case {
        const char* name;
        std::function<void(const OptionsView&)> change;
        std::vector<std::string> lines;  // the entries the change writes
        std::function<bool()> loaded;
    };
    const std::vector<Case> cases = {
        {"speed", [](const OptionsView& v) { v.MoveSpeedTo(9); }, {"PlaySpeed:=9"}, [] { return g_playSpeed == 9; }},
        {"always hint", [](const OptionsView& v) { v.Click(IDC_ALWAYS_HINT); }, {"AlwaysHint:=0"},
         [] { return g_alwaysHint == 0; }},
        {"minimise to tray", [](const OptionsView& v) { v.Click(IDC_MINIMIZE_TO_TRAY); }, {"MinimizeToTray:=1"},
         [] { return g_minimizeToTray == 1; }},
        {"always on top", [](const OptionsView& v) { v.Click(IDC_ALWAYS_ON_TOP); }, {"AlwaysOnTop:=0"},
         [] { return g_alwaysOnTop == 0; }},
        {"always play again", [](const OptionsView& v) { v.Click(IDC_ALWAYS_PLAY_AGAIN); }, {"AlwaysPlayAgain:=0"},
         [] { return g_alwaysPlayAgain == 0; }},
        {"play time", [](const OptionsView& v) { v.ChoosePlayTime(3); }, {"PlayTime:=3"}, [] { return g_playTime == 3; }},
        {"sound on start", [](const OptionsView& v) { v.Click(IDC_PLAY_SOUND_ON_START); }, {"PlaySoundOnStart2:=1"},
         [] { return g_playSoundOnStart == 1; }},
        {"sound file",
         [](const OptionsView& v) {
             v.Click(IDC_PLAY_SOUND_ON_START);
             v.TypeSoundFile("chimes\\ding.wav");
         },
         {"PlaySoundOnStart2:=1", "SoundFile:=chimes\\ding.wav"}, [] { return g_soundFile == "chimes\\ding.wav"; }},
        {"star gems", [](const OptionsView& v) { v.Click(IDC_PLAY_FOR_STAR_GEMS); }, {"stargems=1"},
         [] { return g_playForStarGems == 1; }},
        {"hypercubes", [](const OptionsView& v) { v.Click(IDC_PLAY_FOR_HYPERCUBES); }, {"opt_hypercube=1"},
         [] { return g_playForHypercubes == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteFileA(IniPath().c_str());
        SetInitialSettings();
        CProgramOptions dlg(nullptr);
        const INT_PTR result = RunOptions(dlg, {{"change", Do([&] { c.change(OptionsView(dlg)); })}}, IDOK);
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(g_optionsChanged, 1);
        const std::vector<std::string> lines = NonBlankLines(ReadFile(IniPath()));
        ASSERT_EQ(lines.size(), std::size(kDefaultFileLines));
        std::vector<std::string> changed;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] != kDefaultFileLines[i]) changed.push_back(lines[i]);
        // The play-time choice also ticks "Always play again", which is ticked already.
        EXPECT_EQ(changed, c.lines);
        CBaseTemplateDlg::LoadSettings();
        EXPECT_TRUE(c.loaded());
    }
}

TEST_F(OptionsTest, OkOnTheDefaultsWritesTheTenEntriesInOrderAndTwiceStillTen)
{
    for (int round = 0; round < 2; ++round) {
        CProgramOptions dlg(nullptr);
        EXPECT_EQ(RunOptions(dlg, {}, IDOK), IDOK);
    }
    const std::vector<std::string> lines = NonBlankLines(ReadFile(IniPath()));
    ASSERT_EQ(lines.size(), std::size(kDefaultFileLines));
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], kDefaultFileLines[i]);
}

TEST_F(OptionsTest, AlwaysPlayAgainRulesThePlayTimeList)
{
    g_alwaysPlayAgain = 0;
    CProgramOptions dlg(nullptr);
    bool enabledAtOpen = true, enabledTicked = false, enabledUnticked = true, tickedByChoice = false;
    int selectionAfterTick = -1, selectionAfterUntick = -1, chosen = -1;
    RunOptions(dlg,
               {{"steps", Do([&] {
                     OptionsView v(dlg);
                     enabledAtOpen = v.Enabled(IDC_PLAY_TIME);
                     v.Click(IDC_ALWAYS_PLAY_AGAIN);  // ticked
                     enabledTicked = v.Enabled(IDC_PLAY_TIME);
                     v.ChoosePlayTime(1);
                     v.Click(IDC_ALWAYS_PLAY_AGAIN);  // unticked
                     enabledUnticked = v.Enabled(IDC_PLAY_TIME);
                     selectionAfterUntick = v.PlayTime();
                     v.Click(IDC_ALWAYS_PLAY_AGAIN);  // ticked again: the list keeps "Never Stop"
                     selectionAfterTick = v.PlayTime();
                     // A choice in the list ticks "Always play again" (the list is enabled by
                     // then; the rule holds for any choice the dialog receives).
                     v.Click(IDC_ALWAYS_PLAY_AGAIN);
                     v.ChoosePlayTime(4);
                     tickedByChoice = v.Checked(IDC_ALWAYS_PLAY_AGAIN);
                     chosen = v.PlayTime();
                 })}},
               IDCANCEL);
    EXPECT_FALSE(enabledAtOpen);
    EXPECT_TRUE(enabledTicked);
    EXPECT_FALSE(enabledUnticked);
    EXPECT_EQ(selectionAfterUntick, kPlayTimeNever);
    EXPECT_EQ(selectionAfterTick, kPlayTimeNever);
    EXPECT_TRUE(tickedByChoice);
    EXPECT_EQ(chosen, 4);
}

TEST_F(OptionsTest, PlaySoundOnStartupEnablesTheFileTestAndBrowse)
{
    CProgramOptions dlg(nullptr);
    bool atOpen[3] = {true, true, true}, ticked[3] = {}, unticked[3] = {true, true, true};
    const int ids[3] = {IDC_SOUND_FILE, IDC_TEST_SOUND, IDC_BROWSE_SOUND};
    RunOptions(dlg,
               {{"steps", Do([&] {
                     OptionsView v(dlg);
                     for (int i = 0; i < 3; ++i) atOpen[i] = v.Enabled(ids[i]);
                     v.Click(IDC_PLAY_SOUND_ON_START);
                     for (int i = 0; i < 3; ++i) ticked[i] = v.Enabled(ids[i]);
                     v.Click(IDC_PLAY_SOUND_ON_START);
                     for (int i = 0; i < 3; ++i) unticked[i] = v.Enabled(ids[i]);
                 })}},
               IDCANCEL);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(ids[i]);
        EXPECT_FALSE(atOpen[i]);
        EXPECT_TRUE(ticked[i]);
        EXPECT_FALSE(unticked[i]);
    }
}

TEST_F(OptionsTest, MovingTheSliderRewritesTheSpeedCaptionAtOnce)
{
    CProgramOptions dlg(nullptr);
    std::string atOpen, atSeven, atTen;
    RunOptions(dlg,
               {{"move", Do([&] {
                     OptionsView v(dlg);
                     atOpen = v.Text(IDC_SPEED_GROUP);
                     v.MoveSpeedTo(7);
                     atSeven = v.Text(IDC_SPEED_GROUP);
                     SendMessageA(v.Item(IDC_PLAY_SPEED), WM_KEYDOWN, VK_END, 0);
                     atTen = v.Text(IDC_SPEED_GROUP);
                 })}},
               IDCANCEL);
    EXPECT_EQ(atOpen, "Play Speed        4  ");
    EXPECT_EQ(atSeven, "Play Speed        7  ");
    EXPECT_EQ(atTen, "Play Speed        10  ");
    EXPECT_EQ(g_playSpeed, 4);  // nothing is taken over without OK
}

// Default puts the defaults into the controls only: Cancel then leaves the file and every
// setting as they were, g_optionsChanged included.
TEST_F(OptionsTest, DefaultThenCancelChangesNothingOnDiskOrInMemory)
{
    const std::string before =
        "[SPEED]\r\nPlaySpeed:=9\r\n[GENERAL]\r\nAlwaysHint:=0\r\nMinimizeToTray:=1\r\nAlwaysOnTop:=0\r\n"
        "[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=2\r\n[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=x.wav\r\n"
        "[GAME]\r\nstargems=1\r\nopt_hypercube=1\r\n";
    for (const bool fileThere : {true, false}) {
        SCOPED_TRACE(fileThere ? "with a file" : "without a file");
        DeleteFileA(IniPath().c_str());
        if (fileThere) WriteFile(IniPath(), before);
        g_optionsChanged = 1;
        CBaseTemplateDlg::LoadSettings();
        g_optionsChanged = 0;
        const SettingsSnapshot settings = SettingsSnapshot::Take();
        CProgramOptions dlg(nullptr);
        bool defaultsShown = false;
        const INT_PTR result = RunOptions(dlg,
                                          {{"default", Do([&] {
                                                OptionsView v(dlg);
                                                v.Click(IDC_DEFAULTS);
                                                defaultsShown = v.Checked(IDC_ALWAYS_HINT) &&
                                                                v.Checked(IDC_ALWAYS_ON_TOP) &&
                                                                v.Checked(IDC_ALWAYS_PLAY_AGAIN) &&
                                                                !v.Checked(IDC_MINIMIZE_TO_TRAY) &&
                                                                !v.Checked(IDC_PLAY_SOUND_ON_START) &&
                                                                !v.Checked(IDC_PLAY_FOR_STAR_GEMS) &&
                                                                !v.Checked(IDC_PLAY_FOR_HYPERCUBES) &&
                                                                v.PlayTime() == kPlayTimeNever && v.Speed() == 4 &&
                                                                v.Text(IDC_SOUND_FILE) == "Vantrik.wav" &&
                                                                v.Text(IDC_SPEED_GROUP) == "Play Speed        4  " &&
                                                                !v.Enabled(IDC_SOUND_FILE) && v.Enabled(IDC_PLAY_TIME);
                                            })}},
                                          IDCANCEL);
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(defaultsShown);
        EXPECT_TRUE(SettingsSnapshot::Take() == settings);
        EXPECT_EQ(FileExists(IniPath()), fileThere);
        if (fileThere) {
            EXPECT_EQ(ReadFile(IniPath()), before);
        }
    }
}

// A message box of this thread owned by the dialog, or null.
HWND FindWarningOver(HWND dialog)
{
    return FindThreadDialog([dialog](HWND window) { return GetWindow(window, GW_OWNER) == dialog; });
}

// What a message box says: the text of its static controls, one after another.
std::string WarningText(HWND box)
{
    std::string text;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char cls[32] = {};
        GetClassNameA(child, cls, sizeof cls);
        if (lstrcmpiA(cls, "Static") != 0) continue;
        char part[2048] = {};
        GetWindowTextA(child, part, sizeof part);
        text += part;
    }
    return text;
}

// OK with a file that cannot be written, as a person meets it on a machine where the name is
// taken by a folder or another program holds the file open without sharing: a warning over the
// dialog names the file and the reason, the file stays as it was, and once the warning is
// dismissed the dialog is still open with the person's choices. With the cause gone, the next OK
// writes all ten entries and closes the dialog.
TEST_F(OptionsTest, OkThatCannotWriteTheFileWarnsAndKeepsTheChoices)
{
    const std::string original = "[SPEED]\r\nPlaySpeed:=2\r\n";
    HANDLE held = INVALID_HANDLE_VALUE;
    struct Cause {
        const char* name;
        std::function<bool()> block;
        std::function<bool()> unchanged;  // the file (or the folder) as the test left it
        std::function<void()> unblock;
    };
    const Cause causes[] = {
        {"the name taken by a folder", [] { return CreateDirectoryA(IniPath().c_str(), nullptr) != FALSE; },
         [] {
             const DWORD attributes = GetFileAttributesA(IniPath().c_str());
             return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
                    RemoveDirectoryA(IniPath().c_str()) && CreateDirectoryA(IniPath().c_str(), nullptr);
         },
         [] { RemoveDirectoryA(IniPath().c_str()); }},
        {"the file held open without sharing",
         [&] {
             WriteFile(IniPath(), original);
             held = CreateFileA(IniPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
             return held != INVALID_HANDLE_VALUE;
         },
         [&] {
             std::string content(256, '\0');
             DWORD got = 0;
             SetFilePointer(held, 0, nullptr, FILE_BEGIN);
             ::ReadFile(held, &content[0], static_cast<DWORD>(content.size()), &got, nullptr);
             content.resize(got);
             return content == original;
         },
         [&] {
             if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
             held = INVALID_HANDLE_VALUE;
         }},
    };
    for (const Cause& cause : causes) {
        SCOPED_TRACE(cause.name);
        DeleteFileA(IniPath().c_str());
        SetInitialSettings();
        ASSERT_TRUE(cause.block());
        CProgramOptions dlg(nullptr);
        HWND warning = nullptr;
        std::string said;
        bool openAfter = false, choicesKept = false, fileUnchanged = false;
        uint8_t changedBeforeTheGoodOk = 1;
        const INT_PTR result = RunOptions(
            dlg,
            {{"choose", Do([&] {
                  OptionsView v(dlg);
                  v.Click(IDC_ALWAYS_HINT);
                  v.MoveSpeedTo(9);
              })},
             // Posted: the warning's own loop runs until the person dismisses it.
             {"ok", Do([&] { PostMessageA(OptionsView(dlg).Item(IDOK), BM_CLICK, 0, 0); })},
             {"warning shown", [&] { return (warning = FindWarningOver(dlg.m_hWnd)) != nullptr; }},
             {"read it and dismiss it", Do([&] {
                  said = WarningText(warning);
                  PostMessageA(FindWindowExA(warning, nullptr, "Button", nullptr), BM_CLICK, 0, 0);
              })},
             {"warning gone", [&] { return !IsWindow(warning); }},
             {"look at the dialog and the file", Do([&] {
                  OptionsView v(dlg);
                  openAfter = IsWindow(dlg.m_hWnd) && IsWindowVisible(dlg.m_hWnd);
                  choicesKept = !v.Checked(IDC_ALWAYS_HINT) && v.Speed() == 9 &&
                                v.Text(IDC_SPEED_GROUP) == "Play Speed        9  ";
                  fileUnchanged = cause.unchanged();
                  changedBeforeTheGoodOk = g_optionsChanged;
              })},
             {"remove the cause", Do([&] { cause.unblock(); })},
             {"ok again", Do([&] { OptionsView(dlg).Click(IDOK); })}},
            0);
        cause.unblock();  // also when a step was not done
        EXPECT_NE(said.find("The options were not saved."), std::string::npos) << said;
        EXPECT_NE(said.find(IniPath()), std::string::npos) << said;
        EXPECT_TRUE(openAfter);
        EXPECT_TRUE(choicesKept);
        EXPECT_TRUE(fileUnchanged);
        EXPECT_EQ(changedBeforeTheGoodOk, 0);
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(g_optionsChanged, 1);
        std::vector<std::string> expected(std::begin(kDefaultFileLines), std::end(kDefaultFileLines));
        expected[1] = "PlaySpeed:=9";
        expected[3] = "AlwaysHint:=0";
        EXPECT_EQ(NonBlankLines(ReadFile(IniPath())), expected);
        DeleteFileA(IniPath().c_str());
    }
}

// The system's reason, in its own words, is part of the warning.
TEST_F(OptionsTest, TheWarningGivesTheSystemsReason)
{
    ASSERT_TRUE(CreateDirectoryA(IniPath().c_str(), nullptr));
    CProgramOptions dlg(nullptr);
    HWND warning = nullptr;
    std::string said;
    RunOptions(dlg,
               {{"ok", Do([&] { PostMessageA(OptionsView(dlg).Item(IDOK), BM_CLICK, 0, 0); })},
                {"warning shown", [&] { return (warning = FindWarningOver(dlg.m_hWnd)) != nullptr; }},
                {"read it and dismiss it", Do([&] {
                     said = WarningText(warning);
                     PostMessageA(warning, WM_COMMAND, IDOK, 0);
                 })},
                {"warning gone", [&] { return !IsWindow(warning); }}},
               IDCANCEL);
    RemoveDirectoryA(IniPath().c_str());
    // A folder cannot be opened for writing.
    char reason[512] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, ERROR_ACCESS_DENIED, 0, reason,
                   sizeof reason, nullptr);
    std::string expected = reason;
    while (!expected.empty() && isspace(static_cast<unsigned char>(expected.back()))) expected.pop_back();
    ASSERT_FALSE(expected.empty());
    EXPECT_NE(said.find(expected), std::string::npos) << said;
    EXPECT_EQ(g_optionsChanged, 0);
}

TEST_F(OptionsTest, EscapeAndTheCancelCommandWriteNothing)
{
    g_optionsChanged = 0;
    for (const bool escape : {true, false}) {
        CProgramOptions dlg(nullptr);
        const INT_PTR result = RunOptions(dlg,
                                          {{"change and leave", Do([&] {
                                                OptionsView v(dlg);
                                                v.Click(IDC_ALWAYS_HINT);
                                                // Escape goes to the control with the focus and
                                                // reaches the dialog through its loop.
                                                if (escape)
                                                    PostMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
                                                else
                                                    v.Click(IDCANCEL);
                                            })}},
                                          0);
        EXPECT_EQ(result, IDCANCEL);
    }
    EXPECT_FALSE(FileExists(IniPath()));
    EXPECT_EQ(g_optionsChanged, 0);
    EXPECT_EQ(g_alwaysHint, 1);
}

// A speed outside 1..10, from the file or already in memory, shows as 4 and is kept as 4.
TEST_F(OptionsTest, ASpeedOutsideOneToTenShowsAsFour)
{
    struct Case {
        const char* fileValue;  // null: set the setting itself
        int32_t inMemory;
    };
    const Case cases[] = {{"0", 0}, {"11", 0}, {"-3", 0}, {"99999", 0}, {nullptr, 0}, {nullptr, 11}, {nullptr, -7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileValue ? c.fileValue : std::to_string(c.inMemory).c_str());
        if (c.fileValue) {
            WriteFile(IniPath(), std::string("[SPEED]\r\nPlaySpeed:=") + c.fileValue + "\r\n");
            CBaseTemplateDlg::LoadSettings();
        } else {
            g_playSpeed = c.inMemory;
        }
        CProgramOptions dlg(nullptr);
        int speed = -1;
        std::string caption;
        RunOptions(dlg,
                   {{"read", Do([&] {
                         speed = OptionsView(dlg).Speed();
                         caption = OptionsView(dlg).Text(IDC_SPEED_GROUP);
                     })}},
                   IDCANCEL);
        EXPECT_EQ(speed, 4);
        EXPECT_EQ(caption, "Play Speed        4  ");
        EXPECT_EQ(g_playSpeed, 4);
    }
}

// Test plays the typed name from the program's folder, a name with a drive or on a network share
// as it stands, and nothing for an empty field; a file that is not there is still asked for (the
// platform then plays its default sound).
TEST_F(OptionsTest, TestPlaysTheTypedFileResolvedAgainstTheProgramFolder)
{
    const std::string folder = GetModuleDirectory();
    const std::string longName = std::string(300, 'n') + ".wav";
    struct Case {
        std::string typed;
        std::string played;  // empty: nothing played
    };
    const std::vector<Case> cases = {
        {"Vantrik.wav", folder + "\\Vantrik.wav"},
        {"no such sound.wav", folder + "\\no such sound.wav"},
        {"sounds\\a.wav", folder + "\\sounds\\a.wav"},
        {"chime", folder + "\\chime"},
        {"D:\\Music\\b.wav", "D:\\Music\\b.wav"},
        {"Z:\\nowhere\\missing.wav", "Z:\\nowhere\\missing.wav"},
        {"\\\\nas\\music\\chime.wav", "\\\\nas\\music\\chime.wav"},
        {"\\\\nas.home.lan\\My Music\\chime.wav", "\\\\nas.home.lan\\My Music\\chime.wav"},
        {longName, folder + "\\" + longName},
        {"", ""},
    };
    g_playSoundOnStart = 1;
    CProgramOptions dlg(nullptr);
    std::vector<std::vector<SoundCall>> calls;
    RunOptions(dlg,
               {{"test each", Do([&] {
                     OptionsView v(dlg);
                     for (const Case& c : cases) {
                         SoundCalls().clear();
                         v.TypeSoundFile(c.typed);
                         v.Click(IDC_TEST_SOUND);
                         calls.push_back(SoundCalls());
                     }
                 })}},
               IDCANCEL);
    ASSERT_EQ(calls.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].typed.substr(0, 40));
        if (cases[i].played.empty()) {
            EXPECT_TRUE(calls[i].empty());
            continue;
        }
        ASSERT_EQ(calls[i].size(), 1u);
        EXPECT_EQ(calls[i][0].path, cases[i].played);
        EXPECT_EQ(calls[i][0].flags, static_cast<UINT>(SND_ASYNC));
    }
    EXPECT_FALSE(FileExists(IniPath()));
}

// Sound file names that are unusual: each is written whole and read back whole, never cut.
TEST_F(OptionsTest, UnusualSoundPathsAreWrittenWholeAndReadBackWhole)
{
    const std::vector<std::string> names = {
        "D:\\Music\\b.wav",
        "Z:\\no such folder\\no such sound.wav",
        std::string(300, 'a') + ".wav",
        "sounds\\" + std::string(1000, 'b') + "\\" + std::string(2000, 'c') + ".wav",
        "",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name.substr(0, 40) + " (" + std::to_string(name.size()) + " characters)");
        DeleteFileA(IniPath().c_str());
        SetInitialSettings();
        CProgramOptions dlg(nullptr);
        std::string shown;
        RunOptions(dlg,
                   {{"type", Do([&] {
                         OptionsView v(dlg);
                         v.Click(IDC_PLAY_SOUND_ON_START);
                         v.TypeSoundFile(name);
                         shown = v.Text(IDC_SOUND_FILE);
                     })}},
                   IDOK);
        EXPECT_EQ(shown, name);
        const std::vector<std::string> lines = NonBlankLines(ReadFile(IniPath()));
        ASSERT_EQ(lines.size(), std::size(kDefaultFileLines));
        EXPECT_TRUE(lines[11] == "SoundFile:=" + name);
        CBaseTemplateDlg::LoadSettings();
        EXPECT_TRUE(g_soundFile == name);
    }
}

// Entering more than the field takes is refused by the field; what it holds is written whole
// and read back whole, and typing at the limit adds nothing.
TEST_F(OptionsTest, AnOverlongSoundPathIsRefusedByTheFieldNotCut)
{
    const std::string entered = std::string(40000, 'x') + ".wav";
    CProgramOptions dlg(nullptr);
    std::string shown, afterTyping;
    RunOptions(dlg,
               {{"enter", Do([&] {
                     OptionsView v(dlg);
                     v.Click(IDC_PLAY_SOUND_ON_START);
                     v.PasteSoundFile(entered);
                     shown = v.Text(IDC_SOUND_FILE);
                     SendMessageA(v.Item(IDC_SOUND_FILE), WM_CHAR, 'y', 0);
                     afterTyping = v.Text(IDC_SOUND_FILE);
                 })}},
               IDOK);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(entered.compare(0, shown.size(), shown), 0);
    EXPECT_EQ(shown.size(), static_cast<size_t>(CConfig::kMaxValueChars - 1));
    EXPECT_EQ(afterTyping, shown);
    const std::string file = ReadFile(IniPath());
    EXPECT_NE(file.find("SoundFile:=" + shown + "\r\n"), std::string::npos);
    CBaseTemplateDlg::LoadSettings();
    EXPECT_EQ(g_soundFile.size(), shown.size());
    EXPECT_TRUE(g_soundFile == shown);
}

// An INI file with nonsense in every key: the dialog opens on what the load made of it, and OK
// writes numbers back.
TEST_F(OptionsTest, NonsenseInEveryKeyOpensAndSavesNumbers)
{
    WriteFile(IniPath(),
              "[SPEED]\r\nPlaySpeed:=fast\r\n[GENERAL]\r\nAlwaysHint:=yes\r\nMinimizeToTray:=-\r\nAlwaysOnTop:=7x\r\n"
              "[AUTO-PLAY]\r\nAlwaysPlayAgain:=maybe\r\nPlayTime:=later\r\n[SOUND]\r\nPlaySoundOnStart2:=2\r\n"
              "SoundFile:=??*<>|\r\n[GAME]\r\nstargems=lots\r\nopt_hypercube=\r\n");
    g_optionsChanged = 1;
    CBaseTemplateDlg::LoadSettings();
    g_optionsChanged = 0;
    CProgramOptions dlg(nullptr);
    int speed = -1, playTime = -1;
    std::string file;
    RunOptions(dlg,
               {{"read", Do([&] {
                     OptionsView v(dlg);
                     speed = v.Speed();
                     playTime = v.PlayTime();
                     file = v.Text(IDC_SOUND_FILE);
                 })}},
               IDOK);
    EXPECT_EQ(speed, 4);      // "fast" reads 0, shown as 4
    EXPECT_EQ(playTime, 0);   // "later" reads 0: one hour
    EXPECT_EQ(file, "??*<>|");
    const std::vector<std::string> lines = NonBlankLines(ReadFile(IniPath()));
    ASSERT_EQ(lines.size(), std::size(kDefaultFileLines));
    EXPECT_EQ(lines[1], "PlaySpeed:=4");
    EXPECT_EQ(lines[3], "AlwaysHint:=0");
    EXPECT_EQ(lines[5], "AlwaysOnTop:=1");
    EXPECT_EQ(lines[7], "AlwaysPlayAgain:=1");  // a time limit always plays again
    EXPECT_EQ(lines[8], "PlayTime:=0");
    EXPECT_EQ(lines[10], "PlaySoundOnStart2:=1");
}
