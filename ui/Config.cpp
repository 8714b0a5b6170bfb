// CConfig over the private-profile calls, and the settings load.
#include "ui/Config.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "ui/ProgramFolder.h"
#include "ui/Settings.h"

CConfig::CConfig() : CConfig(ModuleFilePath())
{
}

CConfig::CConfig(std::string_view modulePath)
{
    const std::string path = IniPathOfModulePath(modulePath);
    // An empty path copies only its terminator, which HasFile then reports as no file.
    std::memcpy(m_iniPath, path.c_str(), path.size() + 1);
}

int CConfig::GetInt(const char* section, const char* key, int defaultValue) const
{
    if (!HasFile())
        return defaultValue;
    // The platform returns the signed value's bit pattern as unsigned.
    return static_cast<int>(GetPrivateProfileIntA(section, key, defaultValue, m_iniPath));
}

std::string CConfig::GetString(const char* section, const char* key, const char* defaultValue) const
{
    if (!HasFile())
        return defaultValue;
    // The platform call writes at most kMaxValueChars characters, the terminator included, into
    // the buffer. The resize then trims the string at the first null, so the result holds just the
    // value's characters.
    std::string value(kMaxValueChars, '\0');
    GetPrivateProfileStringA(section, key, defaultValue, &value[0], kMaxValueChars, m_iniPath);
    value.resize(std::strlen(value.c_str()));
    return value;
}

bool CConfig::WriteString(const char* section, const char* key, const char* value) const
{
    if (!HasFile()) {
        // The error code is set so that callers which check GetLastError after a false return
        // still find a reason for the failure.
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    return WritePrivateProfileStringA(section, key, value, m_iniPath) != FALSE;
}

bool CConfig::WriteInt(const char* section, const char* key, int value) const
{
    char text[16];
    // Sixteen characters are enough for any 32-bit value: "-2147483648" takes 11 characters plus
    // its terminator.
    std::snprintf(text, sizeof text, "%d", value);
    return WriteString(section, key, text);
}

void LoadSettings()
{
    const CConfig config;
    // The default CConfig reads the INI file beside the running executable.
    LoadSettings(config);
}

void LoadSettings(const CConfig& config)
{
    g_playSpeed = config.GetInt(kIniSectionSpeed, kIniKeyPlaySpeed, kPlaySpeedDefault);
    g_alwaysHint = config.GetInt(kIniSectionGeneral, kIniKeyAlwaysHint, 1) != 0;
    g_minimizeToTray = config.GetInt(kIniSectionGeneral, kIniKeyMinimizeToTray, 0) != 0;
    g_alwaysOnTop = config.GetInt(kIniSectionGeneral, kIniKeyAlwaysOnTop, 1) != 0;
    g_alwaysPlayAgain = config.GetInt(kIniSectionAutoPlay, kIniKeyAlwaysPlayAgain, 1) != 0;
    g_playTime = config.GetInt(kIniSectionAutoPlay, kIniKeyPlayTime, kPlayTimeNever);
    g_playSoundOnStart = config.GetInt(kIniSectionSound, kIniKeyPlaySoundOnStart, 0) != 0;
    g_soundFile = config.GetString(kIniSectionSound, kIniKeySoundFile, kDefaultSoundFile);
    // At start-up these two keep their initial values. They are re-read only after the options
    // dialog has changed them.
    if (g_optionsChanged) {
        g_playForStarGems = config.GetInt(kIniSectionGame, kIniKeyStarGems, 0) != 0;
        g_playForHypercubes = config.GetInt(kIniSectionGame, kIniKeyHypercube, 0) != 0;
    }
    // A speed of 0 or 11 in the file, and any other value outside 1 to 10, falls back to
    // kPlaySpeedDefault.
    if (g_playSpeed < 1 || g_playSpeed > 10)
        g_playSpeed = kPlaySpeedDefault;
    // A time-limited run always plays again, so the last game is finished when the time is up.
    if (g_playTime < kPlayTimeNever && !g_alwaysPlayAgain)
        g_alwaysPlayAgain = 1;
}
