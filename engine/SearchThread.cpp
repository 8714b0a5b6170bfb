// Starts the search thread on the platform this build is for.
#include "engine/SearchThread.h"

#if defined(_WIN32)
#include <windows.h>
#include <process.h>
#else
#include <thread>
#endif

SearchThreadStarter g_startSearchThread = StartDetachedThread;

#if defined(_WIN32)

bool StartDetachedThread(SearchThreadProc proc, void* argument)
{
    // _beginthreadex (not CreateThread) so the runtime's per-thread data is set up and freed.
    uintptr_t handle = _beginthreadex(nullptr, 0, proc, argument, 0, nullptr);
    if (handle == 0 || handle == static_cast<uintptr_t>(-1)) {
        return false;
    }
    CloseHandle(reinterpret_cast<HANDLE>(handle));
    return true;
}

#else

bool StartDetachedThread(SearchThreadProc proc, void* argument)
{
    try {
        std::thread(proc, argument).detach();
        return true;
    } catch (...) {
        // No resources for another thread, or no memory for its state.
        return false;
    }
}

#endif
