// The INI file beside the executable and the load of every setting from it. Windows only: the
// file is read and written through the platform's private-profile calls.
#pragma once

#include <string>
#include <string_view>

#include "ui/Paths.h"

// Sections and keys of the INI file. The colon ending most keys is part of the key.
constexpr const char* kIniSectionSpeed = "SPEED";
constexpr const char* kIniSectionGeneral = "GENERAL";
constexpr const char* kIniSectionAutoPlay = "AUTO-PLAY";
constexpr const char* kIniSectionSound = "SOUND";
constexpr const char* kIniSectionGame = "GAME";
constexpr const char* kIniKeyPlaySpeed = "PlaySpeed:";
constexpr const char* kIniKeyAlwaysHint = "AlwaysHint:";
constexpr const char* kIniKeyMinimizeToTray = "MinimizeToTray:";
constexpr const char* kIniKeyAlwaysOnTop = "AlwaysOnTop:";
constexpr const char* kIniKeyAlwaysPlayAgain = "AlwaysPlayAgain:";
constexpr const char* kIniKeyPlayTime = "PlayTime:";
constexpr const char* kIniKeyPlaySoundOnStart = "PlaySoundOnStart2:";
constexpr const char* kIniKeySoundFile = "SoundFile:";
constexpr const char* kIniKeyStarGems = "stargems";
constexpr const char* kIniKeyHypercube = "opt_hypercube";

// Reads and writes single entries of "Vantrik.ini" beside the executable. Nothing is cached:
// every call goes to the file.
class CConfig {
public:
    // The INI file beside the running executable.
    CConfig();
    // The INI file beside the executable whose whole path is modulePath (IniPathOfModulePath).
    explicit CConfig(std::string_view modulePath);
    virtual ~CConfig() = default;

    // False when the INI path does not fit kMaxPathChars: reads then give their defaults and
    // writes fail, as for a file that cannot be written, rather than touch another file.
    bool HasFile() const { return m_iniPath[0] != '\0'; }
    const char* IniPath() const { return m_iniPath; }

    int GetInt(const char* section, const char* key, int defaultValue) const;
    // A value longer than kMaxValueChars - 1 characters is cut.
    std::string GetString(const char* section, const char* key, const char* defaultValue) const;
    // True when the entry was written; otherwise GetLastError tells why.
    bool WriteString(const char* section, const char* key, const char* value) const;
    bool WriteInt(const char* section, const char* key, int value) const;

    static constexpr unsigned kMaxValueChars = 32767; // terminator included

private:
    char m_iniPath[kMaxPathChars];
};

// Reads every setting from the INI file into the globals. The two move-choice options are read
// only while g_optionsChanged is set (after the options dialog's OK); at start-up they keep
// their initial values. The main dialog's static LoadSettings forwards here as ::LoadSettings().
void LoadSettings();
void LoadSettings(const CConfig& config);
