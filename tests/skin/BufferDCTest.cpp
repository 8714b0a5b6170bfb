// The buffered paint context on a real window: everything drawn through it stays off the window
// until its end, when the window shows all of it at once; without a window it makes nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include "SkinFixtures.h"
#include "tests/support/GdiCounter.h"
#include "ui/BufferDC.h"
#include "ui/TransBmp.h"

using namespace skin_fixtures;

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 220);
constexpr COLORREF kRed = RGB(220, 0, 0);
constexpr COLORREF kYellow = RGB(230, 230, 0);

// A static that paints itself blue directly, or red with a yellow square through a buffer (the
// square is a transparent bitmap whose white border lets the red show).
class Panel : public CStatic {
public:
    bool buffered = false;
    int paints = 0;
    COLORREF windowDuringPaint = CLR_INVALID;  // the window itself before the buffer's end
    COLORREF bufferDuringPaint = CLR_INVALID;
    BOOL restored = FALSE;  // RestoreDC's answer, asked through the plain context's interface
    CTransBmp square;

protected:
    const CMessageMap* GetMessageMap() const override
    {
        using M = CMessageMapOf<Panel>;
        static const CMessageEntry entries[] = {
            M::Message<WM_PAINT, &Panel::OnPaint>(),
            M::Message<WM_ERASEBKGND, &NoEraseBkgnd>(),
        };
        static const CMessageMap map(CStatic::GetMessageMap(), entries);
        return &map;
    }

    void OnPaint()
    {
        ++paints;
        RECT client;
        GetClientRect(&client);
        if (!buffered) {
            CPaintDC dc(this);
            FillWith(dc, client, kBlue);
            return;
        }
        CBufferDC dc(this);
        CDC& plain = dc;
        const int saved = ::SaveDC(dc);
        FillWith(dc, client, kRed);
        // A restored state still draws into the buffer: the square below must reach the window.
        restored = plain.RestoreDC(saved);
        square.Draw(&dc, 4, 4);
        windowDuringPaint = GetPixel(dc.m_ps.hdc, 2, 2);
        bufferDuringPaint = GetPixel(dc, 2, 2);
    }

    static void FillWith(HDC dc, const RECT& r, COLORREF colour)
    {
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
};

class PanelDialog : public CDialog {
public:
    PanelDialog() : CDialog(IDD_SKIN_TEST) {}
    Panel panel;

protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_PANEL, panel); }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        panel.ShowWindow(SW_SHOW);  // hidden in the template, where it would cover the other tests' buttons
        return TRUE;
    }
};

// A 12 x 12 yellow square in a one-pixel pure white border.
void MakeSquare(CTransBmp& bmp)
{
    HDC screen = GetDC(nullptr);
    bmp.Attach(CreateCompatibleBitmap(screen, 14, 14));
    ReleaseDC(nullptr, screen);
    CMemoryDC dc(nullptr);
    CScopedSelect selected(dc, bmp);
    RECT all{0, 0, 14, 14}, inner{1, 1, 13, 13};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    HBRUSH yellow = CreateSolidBrush(kYellow);
    FillRect(dc, &all, white);
    FillRect(dc, &inner, yellow);
    DeleteObject(white);
    DeleteObject(yellow);
}

}  // namespace

TEST(BufferDCTest, DrawingReachesTheWindowOnlyAtTheEnd)
{
    MovePointerAway();
    PanelDialog dlg;
    MakeSquare(dlg.panel.square);
    ClientPixels shot;
    RunModal(dlg, {
        {"blue shown", [&] {
             shot = CaptureClient(dlg.panel.m_hWnd);
             return dlg.panel.paints > 0 && shot.width > 20 && shot.At(2, 2) == kBlue;
         }},
        {"buffered repaint", Do([&] {
             dlg.panel.buffered = true;
             dlg.panel.Invalidate();
         })},
        {"red shown", [&] {
             shot = CaptureClient(dlg.panel.m_hWnd);
             return shot.At(2, 2) == kRed && shot.At(10, 10) == kYellow;
         }},
    });
    // While the buffered paint ran, the window still showed the blue of the paint before.
    EXPECT_EQ(dlg.panel.windowDuringPaint, kBlue);
    EXPECT_EQ(dlg.panel.bufferDuringPaint, kRed);
    EXPECT_TRUE(dlg.panel.restored);
    // Then all of it at once: the red, and the square whose white border showed the red.
    EXPECT_EQ(shot.At(2, 2), kRed);
    EXPECT_EQ(shot.At(4, 4), kRed);
    EXPECT_EQ(shot.At(5, 5), kYellow);
    EXPECT_EQ(shot.At(16, 16), kYellow);
    EXPECT_EQ(shot.At(17, 17), kRed);
}

TEST(BufferDCTest, WithoutAWindowNothingIsMadeOrCopied)
{
    const long before = test_support::LiveGdiObjects();
    {
        CBufferDC dc(nullptr);
        EXPECT_EQ(dc.m_hDC, nullptr);
        dc.Flush();
    }
    EXPECT_EQ(test_support::LiveGdiObjects(), before);
}

TEST(BufferDCTest, AThousandBufferedPaintsLeaveNoGdiObjectBehind)
{
    MovePointerAway();
    PanelDialog dlg;
    MakeSquare(dlg.panel.square);
    dlg.panel.buffered = true;
    long before = -1, after = -2;
    RunModal(dlg, {{"paint", Do([&] {
                        RedrawWindow(dlg.panel.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
                        before = test_support::LiveGdiObjects();
                        for (int i = 0; i < 1000; ++i)
                            RedrawWindow(dlg.panel.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
                        after = test_support::LiveGdiObjects();
                    })}});
    EXPECT_GT(dlg.panel.paints, 1000);
    EXPECT_EQ(after, before);
}
