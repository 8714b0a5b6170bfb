// Running test dialogs: a dialog runs modally while a script of steps drives it from inside its
// own modal loop.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/Dialog.h"
#include "tests/support/WindowTestSupport.h"

namespace test_support {

using Steps = std::vector<std::pair<std::string, Step>>;

// Runs the dialog modally: once it shows, the steps run in its loop; after the last one the
// dialog is ended with endWith (unless a step ended it). Returns DoModal's result.
inline INT_PTR RunModal(CDialog& dialog, Steps steps, int endWith = IDOK)
{
    steps.insert(steps.begin(), {"dialog shown", [&dialog] { return dialog.m_hWnd && IsWindowVisible(dialog.m_hWnd); }});
    Script script(std::move(steps), [&dialog, endWith] { dialog.EndDialog(endWith); });
    script.Start();
    return dialog.DoModal();
}

inline void PressKey(WORD key)
{
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = key;
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof in[0]);
}

}  // namespace test_support
