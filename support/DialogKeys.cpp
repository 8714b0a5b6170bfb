// The thread message hook behind the support windows' dialog keys.
#include "support/DialogKeys.h"

#include <algorithm>
#include <vector>

namespace {

// Windows belong to the thread that made them, and a thread hook sees only that thread's
// messages: each thread that shows support windows has its own hook and list.
struct ThreadKeys {
    HHOOK hook = nullptr;
    std::vector<HWND> windows;
    int hookDepth = 0;  // above 0 while the hook runs (a key can close a window from inside it)
};

thread_local ThreadKeys t_keys;

bool IsSupportWindow(HWND window)
{
    return std::find(t_keys.windows.begin(), t_keys.windows.end(), window) != t_keys.windows.end();
}

void UnhookWhenUnused()
{
    if (t_keys.hook && t_keys.windows.empty() && t_keys.hookDepth == 0) {
        UnhookWindowsHookEx(t_keys.hook);
        t_keys.hook = nullptr;
    }
}

// Runs when GetMessage or PeekMessage takes a message out of this thread's queue, before the
// caller's loop sees it. A key the dialog manager has dealt with (it dispatches the others itself)
// becomes WM_NULL, which the caller's TranslateMessage and DispatchMessage pass over. The hook and
// the dialog manager are the wide ones: a character outside the code page reaches the report's
// Unicode text box whole, where the program's ANSI loop would have narrowed it on the way.
LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam)
{
    ++t_keys.hookDepth;
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        MSG* msg = reinterpret_cast<MSG*>(lParam);
        if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && msg->hwnd) {
            HWND top = GetAncestor(msg->hwnd, GA_ROOT);
            if (top && IsSupportWindow(top) && IsDialogMessageW(top, msg)) {
                msg->message = WM_NULL;
                msg->wParam = 0;
                msg->lParam = 0;
            }
        }
    }
    LRESULT result = CallNextHookEx(t_keys.hook, code, wParam, lParam);
    --t_keys.hookDepth;
    UnhookWhenUnused();
    return result;
}

}  // namespace

void AddDialogKeysWindow(HWND window)
{
    if (!window || IsSupportWindow(window)) return;
    t_keys.windows.push_back(window);
    if (!t_keys.hook) t_keys.hook = SetWindowsHookExW(WH_GETMESSAGE, GetMessageHook, nullptr, GetCurrentThreadId());
}

void RemoveDialogKeysWindow(HWND window)
{
    t_keys.windows.erase(std::remove(t_keys.windows.begin(), t_keys.windows.end(), window), t_keys.windows.end());
    UnhookWhenUnused();
}
