// The skinned test dialog (laid out as the main window is) and checks of what the screen shows
// of it: the skin from a given row, the text slots' ink inside their rectangles, and each
// button's picture.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "SkinTestArt.h"
#include "SkinTestResources.h"
#include "tests/support/DialogScript.h"
#include "ui/SkinDialog.h"
#include "resources/ResourceIds.h"

namespace skin_fixtures {

using namespace skin_test_art;
using namespace test_support;

constexpr int kCollapseOffset = 232;

// CSkinDialog with the main window's button places, a collapse like the main window's, and its
// state open to the tests.
class SkinTestDialog : public CSkinDialog {
public:
    explicit SkinTestDialog(WORD skin = IDB_SKIN) : CSkinDialog(IDD_SKIN_TEST, skin, nullptr) {}

    int paints = 0;

    const RECT& TextRect(int slot) const { return m_textRect[slot]; }
    HFONT TextFont() const { return m_textFont ? static_cast<HFONT>(m_textFont->GetSafeHandle()) : nullptr; }
    BOOL Expanded() const { return m_expanded; }
    HWND Button(int id) const { return ::GetDlgItem(m_hWnd, id); }
    bool HasSkin() const { return m_background.GetSafeHandle() != nullptr; }

    // Collapses or expands as the main window does: the buttons move by the collapse offset and
    // the window changes height by as much.
    void Collapse(bool collapse)
    {
        m_collapseOffset = kCollapseOffset;
        const int dy = collapse ? -kCollapseOffset : kCollapseOffset;
        for (int id : {IDC_AUTOPLAY, IDC_SHOWHINT, IDC_PLAYHINT, IDC_COLLAPSE}) {
            CWindow button = GetDlgItem(id);
            RECT r;
            button.GetWindowRect(&r);
            ScreenToClient(&r);
            button.MoveWindow(r.left, r.top + dy, r.right - r.left, r.bottom - r.top, TRUE);
        }
        RECT w;
        GetWindowRect(&w);
        m_expanded = !collapse;
        SetWindowPos(nullptr, w.left, w.top, w.right - w.left, w.bottom - w.top + dy, SWP_NOZORDER);
        UpdateCollapseButton(!collapse);
    }

protected:
    const CMessageMap* GetMessageMap() const override
    {
        using M = CMessageMapOf<SkinTestDialog>;
        static const CMessageEntry entries[] = {M::Message<WM_PAINT, &SkinTestDialog::OnPaintCounted>()};
        static const CMessageMap map(CSkinDialog::GetMessageMap(), entries);
        return &map;
    }
    void OnPaintCounted()
    {
        ++paints;
        OnPaint();
    }

    BOOL OnInitDialog() override
    {
        CSkinDialog::OnInitDialog();
        // The main window places its buttons on the skin's button places, in pixels.
        const struct {
            int id, x, y;
        } places[] = {{IDC_SHOWHINT, 10, 235}, {IDC_PLAYHINT, 10, 269}, {IDC_AUTOPLAY, 118, 235}, {IDC_COLLAPSE, 118, 269}};
        for (const auto& p : places) GetDlgItem(p.id).MoveWindow(p.x, p.y, kLookWidth, kLookHeight, TRUE);
        return TRUE;
    }
};

// The rectangles of a window's children in its client coordinates.
inline std::vector<RECT> ChildRects(HWND parent)
{
    std::vector<RECT> rects;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;
        RECT r;
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        rects.push_back(r);
    }
    return rects;
}

inline bool Inside(const RECT& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// What a screenshot of the skinned client area shows against what it should.
struct SkinCheck {
    int skinTop = 0;                // the skin row at the top of the client area
    RECT slots[5] = {};
    COLORREF ink[5] = {};
    bool expectText[5] = {};
    std::vector<RECT> children;     // not checked here

    // Pixels outside the slots and the children that are not the skin's, and for each slot
    // with text the bounding box of its ink.
    struct Result {
        int wrongSkin = 0;
        std::string firstWrong;
        RECT inkBox[5];
        int inkCount[5] = {};
    };

    Result Check(const ClientPixels& shot) const
    {
        Result result;
        for (RECT& box : result.inkBox) box = RECT{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) {
                bool child = false;
                for (const RECT& r : children) child = child || Inside(r, x, y);
                if (child) continue;
                const COLORREF shown = shot.At(x, y);
                int slot = -1;
                for (int s = 0; s < 5; ++s)
                    if (Inside(slots[s], x, y)) slot = s;
                if (slot >= 0 && shown == ink[slot]) {
                    RECT& box = result.inkBox[slot];
                    box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                               std::max<LONG>(box.bottom, y + 1)};
                    ++result.inkCount[slot];
                    continue;
                }
                // Text is drawn only inside its slot; its smoothed edges may blend there.
                if (slot >= 0 && expectText[slot]) continue;
                if (shown != SkinPixel(x, y + skinTop)) {
                    if (result.wrongSkin++ == 0) {
                        std::ostringstream out;
                        out << "(" << x << ", " << y << ") shows " << std::hex << shown << " instead of "
                            << SkinPixel(x, y + skinTop);
                        result.firstWrong = out.str();
                    }
                }
            }
        return result;
    }
};

// The resource id of the look a button shows, or 0 when it shows none of them exactly.
inline int ShownLook(HWND button)
{
    const ClientPixels shot = CaptureClient(button);
    if (shot.width != kLookWidth || shot.height != kLookHeight) return 0;
    const int id = GetRValue(shot.At(0, 0));
    for (int y = 0; y < kLookHeight; ++y)
        for (int x = 0; x < kLookWidth; ++x)
            if (shot.At(x, y) != LookPixel(id, x, y)) return 0;
    return id;
}

// Moves the pointer far from every test window.
inline void MovePointerAway()
{
    MoveMouseTo(GetSystemMetrics(SM_CXSCREEN) - 5, GetSystemMetrics(SM_CYSCREEN) - 5);
}

}  // namespace skin_fixtures
