// The one platform seam of the engine: starting the search thread that nobody waits for.
#pragma once

#if defined(_WIN32)
#define VANTRIK_THREAD_CALL __stdcall
#else
#define VANTRIK_THREAD_CALL
#endif

using SearchThreadProc = unsigned(VANTRIK_THREAD_CALL*)(void* argument);

// Runs proc(argument) on a new thread that is never joined; false when no thread could start.
using SearchThreadStarter = bool (*)(SearchThreadProc proc, void* argument);

// The platform's start: _beginthreadex with the handle closed at once on Windows, a detached
// std::thread elsewhere.
bool StartDetachedThread(SearchThreadProc proc, void* argument);

// What Engine::GetHint calls; tests put their own starter here.
extern SearchThreadStarter g_startSearchThread;
