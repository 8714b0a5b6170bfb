// The program folder and the sound file rule.
#include "ui/ProgramFolder.h"

#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <cstddef>

#include "ui/Paths.h"

namespace {

// Long paths reach 32,767 UTF-16 units, two bytes each at most in a multi-byte code page, and
// the terminator.
constexpr std::size_t kMaxModulePathBytes = 65536;

void PlayWithPlatform(const char* path, unsigned flags)
{
    sndPlaySoundA(path, flags);
}

SoundPlayer g_soundPlayer = &PlayWithPlatform;

} // namespace

std::string ModuleFilePath()
{
    // A result that fills the buffer may have been cut: read again into a larger one.
    std::size_t size = kMaxPathChars;
    for (;;) {
        std::string path(size, '\0');
        const DWORD length = GetModuleFileNameA(nullptr, &path[0], static_cast<DWORD>(size));
        if (length == 0)
            return {};
        if (length < size) {
            path.resize(length);
            return path;
        }
        if (size >= kMaxModulePathBytes)
            return {};
        size = std::min(size * 2, kMaxModulePathBytes);
    }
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
        g_soundPlayer(path.c_str(), SND_ASYNC);
}

SoundPlayer SetSoundPlayer(SoundPlayer player)
{
    const SoundPlayer previous = g_soundPlayer;
    g_soundPlayer = player ? player : &PlayWithPlatform;
    return previous;
}
