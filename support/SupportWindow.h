// The one kind of window the support library shows: a top-level window of a class of its own,
// living on the caller's thread (whose message loop serves it), made on first use and brought to
// the front when asked for again while it is open.
#pragma once

#include <windows.h>

class SupportWindow {
public:
    SupportWindow() = default;
    SupportWindow(const SupportWindow&) = delete;
    SupportWindow& operator=(const SupportWindow&) = delete;
    virtual ~SupportWindow();

    // Null while the window does not exist.
    HWND hwnd() const { return m_hwnd; }

    // Makes the window, owned by `owner`'s top-level window when there is one, or brings the open
    // one to the front. False when the window cannot be made.
    bool Open(HWND owner);

protected:
    virtual const char* ClassName() const = 0;
    virtual const char* Title() const = 0;
    // Size of the client area, in pixels at 96 DPI.
    virtual SIZE ClientSize() = 0;
    // Runs once the window exists: makes the child controls.
    virtual void OnCreate() = 0;
    // Runs when the client area gets its size (also right after OnCreate).
    virtual void OnLayout(int width, int height) = 0;
    // Runs for a command from a child control.
    virtual void OnCommand(int id) = 0;
    // Runs as the window goes, however it is closed, while its child controls still exist.
    virtual void OnDestroy() {}

    // A child control in the window's font; placed later by OnLayout. The wide form makes a
    // Unicode control, which holds characters outside the code page.
    HWND AddChild(const char* className, const char* text, DWORD style, int id);
    HWND AddChild(const wchar_t* className, const wchar_t* text, DWORD style, int id);
    // Pixels at 96 DPI to pixels on this screen.
    int Scale(int pixels) const { return MulDiv(pixels, m_dpi, 96); }
    // Height of `text` in the window's font when wrapped to `width` pixels.
    int TextHeight(const char* text, int width) const;
    void Close();

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // What a dialog answers to DM_GETDEFID: the id of the button that Enter presses, 0 for none.
    int DefaultId() const;
    // Runs for WM_NEXTDLGCTL, sent by the dialog manager and by a multi-line edit on Tab.
    void OnNextControl(WPARAM wParam, LPARAM lParam);
    bool Register() const;

    HWND m_hwnd = nullptr;
    HWND m_lastFocus = nullptr;  // the child that had the focus when the window was last active; not owned
    int m_dpi = 96;
};
