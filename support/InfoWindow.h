// A window that shows a few paragraphs (instructions, addresses to visit) in a read-only text
// box, so that an address can be selected and copied, and a Close button. It opens nothing.
#pragma once

#include "support/SupportWindow.h"

class InfoWindow : public SupportWindow {
public:
    InfoWindow(const char* title, const char* text) : m_title(title), m_text(text) {}

private:
    const char* ClassName() const override;
    const char* Title() const override { return m_title; }
    SIZE ClientSize() override;
    void OnCreate() override;
    void OnLayout(int width, int height) override;
    void OnCommand(int id) override;

    const char* m_title;  // static texts, not owned
    const char* m_text;
    HWND m_body = nullptr;
    HWND m_close = nullptr;
    bool m_scrolls = false;
};
