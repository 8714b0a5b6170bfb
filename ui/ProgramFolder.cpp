// The program folder and the sound file rule.
#include "ui/ProgramFolder.h"

#include <windows.h>
#include <mmsystem.h>

#include "ui/Paths.h"

std::string ModuleFilePath()
{
    char path[kMaxPathChars];
    const DWORD length = GetModuleFileNameA(nullptr, path, kMaxPathChars);
    return std::string(path, length < kMaxPathChars ? length : kMaxPathChars);
}

std::string GetModuleDirectory()
{
    return DirectoryOfModulePath(ModuleFilePath());
}

std::string SoundFilePath(const std::string& fileName)
{
    return SoundPathIn(GetModuleDirectory(), fileName);
}

void PlaySoundFile(const std::string& fileName)
{
    const std::string path = SoundFilePath(fileName);
    if (!path.empty())
        sndPlaySoundA(path.c_str(), SND_ASYNC);
}
