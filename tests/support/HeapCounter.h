// Bytes in use on every heap of the process, walked block by block. Exact, where the working
// set and Wine's page-file figure move by megabytes as pages are touched and trimmed, or stay 0.
// Call it where no pass holds temporary buffers (between two of a window's handlers).
#pragma once

#include <windows.h>

#include <cstddef>

namespace test_support {

inline size_t HeapBytesInUse()
{
    HANDLE heaps[64];
    const DWORD count = GetProcessHeaps(64, heaps);
    size_t total = 0;
    for (DWORD i = 0; i < count && i < 64; ++i) {
        if (!HeapLock(heaps[i])) continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) total += entry.cbData;
        HeapUnlock(heaps[i]);
    }
    return total;
}

}  // namespace test_support
