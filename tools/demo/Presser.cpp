// Drives a window of the desktop as a person would, for the demo and the screenshot scripts:
//   Presser "<caption>" wait              waits (up to 60 s) until a top-level window with that caption shows
//   Presser "<caption>" press <id>        moves the pointer to the middle of dialog control <id> and clicks it
//   Presser "<caption>" menu <id>         chooses menu command <id> of that window
//   Presser "<caption>" rect              prints the window's rectangle as "x y width height"
// Exit code 0 on success, 1 when the window or control is not there.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

HWND WaitForWindow(const char* caption, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
        HWND window = FindWindowA(nullptr, caption);
        if (window && IsWindowVisible(window)) return window;
        if (GetTickCount() - start >= timeoutMs) return nullptr;
        Sleep(100);
    }
}

void SendButton(DWORD flag)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flag;
    SendInput(1, &input, sizeof input);
}

bool Press(HWND window, int id)
{
    HWND control = GetDlgItem(window, id);
    if (!control || !IsWindowVisible(control)) return false;
    RECT rect;
    GetWindowRect(control, &rect);
    SetForegroundWindow(window);
    SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    Sleep(150);
    SendButton(MOUSEEVENTF_LEFTDOWN);
    Sleep(80);
    SendButton(MOUSEEVENTF_LEFTUP);
    // Leave the pointer away from the button, so that it shows its plain look.
    Sleep(150);
    SetCursorPos(rect.right + 40, rect.bottom + 60);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: Presser <caption> wait|press <id>|menu <id>|rect\n");
        return 2;
    }
    HWND window = WaitForWindow(argv[1], 60000);
    if (!window) {
        std::fprintf(stderr, "no window \"%s\"\n", argv[1]);
        return 1;
    }
    const char* verb = argv[2];
    const int id = argc > 3 ? std::atoi(argv[3]) : 0;
    if (std::strcmp(verb, "wait") == 0) return 0;
    if (std::strcmp(verb, "press") == 0) return Press(window, id) ? 0 : 1;
    if (std::strcmp(verb, "menu") == 0) {
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        return 0;
    }
    if (std::strcmp(verb, "rect") == 0) {
        RECT rect;
        GetWindowRect(window, &rect);
        std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top);
        return 0;
    }
    std::fprintf(stderr, "unknown verb %s\n", verb);
    return 2;
}
