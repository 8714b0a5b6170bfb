// Driving real windows in tests under Wine and Xvfb: scripts of steps that run inside a dialog's
// own modal loop (each step polled until it is done, so every wait is on an event), screen
// pixels of a window, and synthesised mouse input.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

// Pumps this thread's messages until the condition holds; false after the timeout.
inline bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000)
{
    const DWORD start = GetTickCount();
    for (;;) {
        if (done()) return true;
        if (GetTickCount() - start > timeoutMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

// A step of a script: called again and again (between messages of the running loop) until it
// answers true.
using Step = std::function<bool()>;

// A step that acts once.
inline Step Do(std::function<void()> action)
{
    return [action = std::move(action)] {
        action();
        return true;
    };
}

// Runs the steps one after another on a thread timer, that is inside whatever message loop runs
// (a dialog's modal loop), then calls finish. A step that is not done within its timeout fails
// the test, and finish runs at once.
class Script {
public:
    Script(std::vector<std::pair<std::string, Step>> steps, std::function<void()> finish, DWORD stepTimeoutMs = 5000)
        : m_steps(std::move(steps)), m_finish(std::move(finish)), m_timeout(stepTimeoutMs)
    {
    }
    ~Script() { Stop(); }

    void Start()
    {
        m_stepStart = GetTickCount();
        m_timer = SetTimer(nullptr, 0, 15, &Script::Tick);
        Running().push_back(this);
    }
    bool Finished() const { return m_finished; }

private:
    // Scripts may run inside each other (one per nested loop); each has its own timer.
    static std::vector<Script*>& Running()
    {
        static std::vector<Script*> running;
        return running;
    }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD)
    {
        Script* script = nullptr;
        for (Script* s : Running())
            if (s->m_timer == timer) script = s;
        if (!script || script->m_busy) return;
        script->m_busy = true;
        script->Advance();
        script->m_busy = false;
    }

    void Advance()
    {
        while (m_next < m_steps.size()) {
            if (m_steps[m_next].second()) {
                ++m_next;
                m_stepStart = GetTickCount();
                continue;
            }
            if (GetTickCount() - m_stepStart > m_timeout) {
                ADD_FAILURE() << "step \"" << m_steps[m_next].first << "\" was not done in time";
                break;
            }
            return;
        }
        Stop();
        m_finished = true;
        if (m_finish) m_finish();
    }

    void Stop()
    {
        if (m_timer) KillTimer(nullptr, m_timer);
        m_timer = 0;
        auto& running = Running();
        for (size_t i = 0; i < running.size(); ++i)
            if (running[i] == this) running.erase(running.begin() + static_cast<std::ptrdiff_t>(i--));
    }

    std::vector<std::pair<std::string, Step>> m_steps;
    std::function<void()> m_finish;
    DWORD m_timeout;
    size_t m_next = 0;
    DWORD m_stepStart = 0;
    UINT_PTR m_timer = 0;
    bool m_busy = false;
    bool m_finished = false;
};

// The screen's pixels in a rectangle of screen coordinates, rows from the top, as 0x00RRGGBB.
inline std::vector<COLORREF> CaptureScreen(const RECT& r)
{
    const int w = r.right - r.left, h = r.bottom - r.top;
    std::vector<COLORREF> pixels;
    if (w <= 0 || h <= 0) return pixels;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    const auto* p = static_cast<const uint32_t*>(bits);
    pixels.reserve(static_cast<size_t>(w) * h);
    for (int i = 0; i < w * h; ++i) pixels.push_back(RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF));
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// The pixels of a window's client area as the screen shows them.
struct ClientPixels {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline ClientPixels CaptureClient(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    ClientPixels shot;
    shot.width = client.right - client.left;
    shot.height = client.bottom - client.top;
    shot.pixels = CaptureScreen(client);
    return shot;
}

// A bitmap's pixels, rows from the top, read through a 32-bit GetDIBits; empty for no bitmap.
inline ClientPixels BitmapPixels(HBITMAP bitmap)
{
    ClientPixels out;
    BITMAP record{};
    if (!bitmap || !GetObjectA(bitmap, sizeof record, &record)) return out;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = record.bmWidth;
    bi.bmiHeader.biHeight = -record.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> raw(static_cast<size_t>(record.bmWidth) * record.bmHeight);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, static_cast<UINT>(record.bmHeight), raw.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    out.width = record.bmWidth;
    out.height = record.bmHeight;
    out.pixels.reserve(raw.size());
    for (uint32_t v : raw) out.pixels.push_back(RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
    return out;
}

// Moves the pointer to a screen point with one absolute move record, as a person's mouse would.
inline void MoveMouseTo(int x, int y)
{
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = MulDiv(x, 65536, sw) + 1;
    in.mi.dy = MulDiv(y, 65536, sh) + 1;
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof in);
}

// Moves the pointer to a point of a window's client area.
inline void MoveMouseToClient(HWND window, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(window, &p);
    MoveMouseTo(p.x, p.y);
}

inline void LeftButton(bool down)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    SendInput(1, &in, sizeof in);
}

// Types the text into whatever has the focus, as keys of a keyboard (or an input method, for
// characters no key has) would; false when the system took fewer of them.
inline bool TypeText(const std::wstring& text)
{
    std::vector<INPUT> keys;
    for (wchar_t c : text) {
        for (DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
            INPUT in{};
            in.type = INPUT_KEYBOARD;
            in.ki.wScan = static_cast<WORD>(c);
            in.ki.dwFlags = KEYEVENTF_UNICODE | up;
            keys.push_back(in);
        }
    }
    return SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT)) == keys.size();
}

// The same for a text of single bytes, each taken as the character of that number (Latin-1).
inline bool TypeText(const std::string& text)
{
    std::wstring wide;
    for (char c : text) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return TypeText(wide);
}

inline bool CursorAt(HWND window, int x, int y)
{
    POINT p{x, y}, cursor{};
    ClientToScreen(window, &p);
    GetCursorPos(&cursor);
    return cursor.x == p.x && cursor.y == p.y;
}

}  // namespace test_support
