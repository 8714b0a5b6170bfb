// The main dialog run inside the test process, on a user-interface thread of its own, beside the
// stand-in game in its own process. The test thread acts as the person: it clicks the dialog's
// buttons with synthesised input and reads the stand-in's event log; it reads the dialog's state
// (text slots, flags, counters) by running small functions on the dialog's thread.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ui/BaseTemplateDlg.h"

namespace aptest {

// The dialog with its state opened to the test.
class HostedDialog : public CBaseTemplateDlg {
public:
    using CBaseTemplateDlg::m_autoPlayStart;
    using CBaseTemplateDlg::m_clockEnabled;
    using CBaseTemplateDlg::m_display;
    using CBaseTemplateDlg::m_engine;
    using CBaseTemplateDlg::m_gameScreen;
    using CBaseTemplateDlg::m_ready;

    std::string Slot(int k) const { return m_text[k].Str(); }

    // Counts of the ticks that reached the handler, by timer id (read on the dialog's thread).
    int ticks[128] = {};
    // Runs once the dialog's initialisation is done.
    std::function<void(HostedDialog&)> onInit;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CBaseTemplateDlg::OnInitDialog();
        if (onInit) onInit(*this);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam < 128) ++ticks[wParam];
        return CBaseTemplateDlg::WindowProc(message, wParam, lParam);
    }
};

// Where the dialog is put: the stand-in's window takes the top-left of the screen.
constexpr int kDialogX = 1040;
constexpr int kDialogY = 690;

class DialogHost {
public:
    // Starts the thread, creates the dialog, moves it out of the game's way and waits until its
    // window is up.
    DialogHost();
    ~DialogHost();
    DialogHost(const DialogHost&) = delete;
    DialogHost& operator=(const DialogHost&) = delete;

    bool Up() const { return m_window != nullptr; }
    HWND Window() const { return m_window; }
    // Runs the function on the dialog's thread and returns when it has.
    void Run(const std::function<void(HostedDialog&)>& f);
    template <typename T>
    T Get(const std::function<T(HostedDialog&)>& f)
    {
        T value{};
        Run([&](HostedDialog& d) { value = f(d); });
        return value;
    }
    std::string Slot(int k);
    bool AutoPlayOn();
    // The screen centre of a control of the dialog.
    POINT ControlCentre(int id);

private:
    void ThreadMain();
    static LRESULT CALLBACK CallProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

    std::thread m_thread;
    std::atomic<HWND> m_window{nullptr};
    std::atomic<HWND> m_caller{nullptr};
    std::atomic<bool> m_failed{false};
    HostedDialog* m_dialog = nullptr;
};

// The automation state that a test starts from: AutoPlay off, play speed 1, play again on, no
// play-time limit, the options off, counters zero; the engine idle (a running search is waited
// for). Runs on the dialog's thread.
void ResetAutomation(HostedDialog& d);

// Waits (without pumping: the test thread has no windows) until the condition holds or ms pass.
bool WaitUntil(const std::function<bool()>& condition, DWORD ms = 15000);

// Synthesised person's input.
void PointerTo(int x, int y);
void LeftButton(bool down);
void ClickAt(POINT screen);

// Lines of the stand-in's log with the event, in order.
std::vector<std::string> EventLines(const std::string& log, const std::string& event);
// An integer field of one log line; `fallback` when it is missing.
long long Field(const std::string& line, const std::string& key, long long fallback = -1);
std::string TextField(const std::string& line, const std::string& key);
int CountOf(const std::string& text, const std::string& needle);

}  // namespace aptest
