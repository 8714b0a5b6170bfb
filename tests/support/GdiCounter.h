// The live GDI objects of this process, for tests that show a drawing path leaks nothing: compare
// the count before and after many repetitions.
#pragma once

#include <windows.h>
#include <winternl.h>

#include <cstddef>
#include <cstdint>

namespace test_support {

// Live GDI objects of this process. Windows counts them for us; Wine's GetGuiResources says 0,
// so there the shared GDI handle table is walked (Wine's own layout: the table pointer at
// PEB + 0xF8, 65536 entries of 24 bytes, live when the type byte at offset 14 is not 0). Stock
// objects are included: compare differences only.
inline long LiveGdiObjects()
{
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    const bool wine = ntdll && GetProcAddress(ntdll, "wine_get_version");
    if (!wine) return static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
    using QueryProcess = LONG(WINAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
    const auto query = reinterpret_cast<QueryProcess>(
        reinterpret_cast<void (*)()>(GetProcAddress(ntdll, "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION basic{};
    if (!query || query(GetCurrentProcess(), ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0) return -1;
    const auto* peb = reinterpret_cast<const uint8_t*>(basic.PebBaseAddress);
    const uint8_t* table = *reinterpret_cast<const uint8_t* const*>(peb + 0xF8);
    if (!table) return -1;
    long live = 0;
    for (size_t i = 0; i < 65536; ++i) live += table[i * 24 + 14] != 0;
    return live;
}

}  // namespace test_support
