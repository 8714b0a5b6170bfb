// The options dialog's tests: the INI file beside the runner, the settings globals put back to
// their start-of-program values before each test, and the dialog's controls driven as a person's
// clicks, keys and choices reach them (each control notifies the dialog itself).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/Controls.h"
#include "framework/Window.h"
#include "resources/ResourceIds.h"
#include "tests/support/DialogScript.h"
#include "ui/BaseTemplateDlg.h"
#include "ui/Config.h"
#include "ui/ProgramFolder.h"
#include "ui/ProgramOptions.h"
#include "ui/Settings.h"

namespace options_fixture {

using namespace test_support;

inline std::string IniPath()
{
    return GetModuleDirectory() + "\\Vantrik.ini";
}

inline bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::vector<std::string> NonBlankLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// The first visible dialog-class window (#32770) of this thread that `accept` takes, or null: the
// options dialog itself, the file dialog over it, a message box it shows.
inline HWND FindThreadDialog(const std::function<bool(HWND)>& accept)
{
    struct Search {
        const std::function<bool(HWND)>* accept;
        HWND found;
    } search{&accept, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM lp) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lp);
            char cls[32] = {};
            GetClassNameA(window, cls, sizeof cls);
            if (std::string(cls) != "#32770" || !IsWindowVisible(window) || !(*s->accept)(window)) return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Every setting as the program holds it, for comparing before and after.
struct SettingsSnapshot {
    int32_t playSpeed;
    int32_t playTime;
    uint8_t alwaysPlayAgain, alwaysHint, alwaysOnTop, minimizeToTray, playSoundOnStart, starGems, hypercubes,
        optionsChanged;
    std::string soundFile;

    static SettingsSnapshot Take()
    {
        return {g_playSpeed,         g_playTime,         g_alwaysPlayAgain,        g_alwaysHint,
                g_alwaysOnTop,       g_minimizeToTray,   g_playSoundOnStart,       g_playForStarGems.load(),
                g_playForHypercubes.load(), g_optionsChanged, g_soundFile};
    }
    bool operator==(const SettingsSnapshot& o) const
    {
        return playSpeed == o.playSpeed && playTime == o.playTime && alwaysPlayAgain == o.alwaysPlayAgain &&
               alwaysHint == o.alwaysHint && alwaysOnTop == o.alwaysOnTop && minimizeToTray == o.minimizeToTray &&
               playSoundOnStart == o.playSoundOnStart && starGems == o.starGems && hypercubes == o.hypercubes &&
               optionsChanged == o.optionsChanged && soundFile == o.soundFile;
    }
};

inline void SetInitialSettings()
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

// The Test button's calls, in place of the platform's player.
struct SoundCall {
    std::string path;
    UINT flags;
};
inline std::vector<SoundCall>& SoundCalls()
{
    static std::vector<SoundCall> calls;
    return calls;
}
inline void RecordSound(const char* path, unsigned flags)
{
    SoundCalls().push_back({path ? path : "(null)", flags});
}

// The main dialog loads these at its start; the options dialog puts them on its two buttons.
inline void LoadOptionIcons()
{
    if (!g_iconBrowse)
        g_iconBrowse = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_BROWSE),
                                                     IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    if (!g_iconTest)
        g_iconTest = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_TEST_SOUND),
                                                   IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
}

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A folder by the file's name, left by a test that stopped half-way, would refuse every OK.
        RemoveDirectoryA(IniPath().c_str());
        DeleteFileA(IniPath().c_str());
        SetInitialSettings();
        LoadOptionIcons();
        SoundCalls().clear();
        SetSoundPlayer(&RecordSound);
    }
    void TearDown() override
    {
        DeleteFileA(IniPath().c_str());
        SetInitialSettings();
        SetSoundPlayer(nullptr);
    }
};

// The dialog's controls, read and driven through their windows.
class OptionsView {
public:
    explicit OptionsView(const CWnd& dialog) : m_dialog(dialog.m_hWnd) {}

    HWND Item(int id) const { return GetDlgItem(m_dialog, id); }
    bool Checked(int id) const { return SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }
    int PlayTime() const { return static_cast<int>(SendMessageA(Item(IDC_PLAY_TIME), CB_GETCURSEL, 0, 0)); }
    int Speed() const { return static_cast<int>(SendMessageA(Item(IDC_PLAY_SPEED), TBM_GETPOS, 0, 0)); }
    std::string Text(int id) const
    {
        const int length = GetWindowTextLengthA(Item(id));
        std::string text(static_cast<size_t>(length) + 1, '\0');
        text.resize(static_cast<size_t>(GetWindowTextA(Item(id), &text[0], length + 1)));
        return text;
    }

    // A click on a button or check box: the control changes its state and tells the dialog.
    void Click(int id) const { SendMessageA(Item(id), BM_CLICK, 0, 0); }
    void SetChecked(int id, bool checked) const
    {
        if (Checked(id) != checked) Click(id);
    }
    // A choice in the play-time list, as the list reports it when the user picks an item.
    void ChoosePlayTime(int index) const
    {
        SendMessageA(Item(IDC_PLAY_TIME), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SendMessageA(m_dialog, WM_COMMAND, MAKEWPARAM(IDC_PLAY_TIME, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(Item(IDC_PLAY_TIME)));
    }
    // Moves the slider with the keyboard: Home to its fast end, then Right steps.
    void MoveSpeedTo(int position) const
    {
        HWND slider = Item(IDC_PLAY_SPEED);
        SendMessageA(slider, WM_KEYDOWN, VK_HOME, 0);
        SendMessageA(slider, WM_KEYUP, VK_HOME, 0);
        for (int p = 1; p < position; ++p) {
            SendMessageA(slider, WM_KEYDOWN, VK_RIGHT, 0);
            SendMessageA(slider, WM_KEYUP, VK_RIGHT, 0);
        }
    }
    // Replaces the sound file's text by typing it, character by character.
    void TypeSoundFile(const std::string& text) const
    {
        HWND edit = Item(IDC_SOUND_FILE);
        SendMessageA(edit, EM_SETSEL, 0, -1);
        SendMessageA(edit, WM_CLEAR, 0, 0);
        for (char c : text) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
    }

    // Replaces the sound file's text by pasting it, as a person enters a long path.
    void PasteSoundFile(const std::string& text) const
    {
        if (!OpenClipboard(m_dialog)) return;
        EmptyClipboard();
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
        if (memory) {
            std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
            GlobalUnlock(memory);
            if (!SetClipboardData(CF_TEXT, memory)) GlobalFree(memory);
        }
        CloseClipboard();
        HWND edit = Item(IDC_SOUND_FILE);
        SendMessageA(edit, EM_SETSEL, 0, -1);
        SendMessageA(edit, WM_PASTE, 0, 0);
    }

private:
    HWND m_dialog;  // not owned
};

}  // namespace options_fixture
