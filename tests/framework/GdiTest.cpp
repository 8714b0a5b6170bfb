// Owning GDI objects and device contexts: ownership moves and is given up explicitly, nothing is
// deleted twice, selections are put back, and the scoped contexts release what they acquired.
#include <windows.h>

#include <gtest/gtest.h>

#include <utility>

#include "framework/Dc.h"
#include "framework/Gdi.h"
#include "tests/support/GdiCounter.h"

using test_support::LiveGdiObjects;

namespace {
bool Live(HGDIOBJ object)
{
    return GetObjectType(object) != 0;
}
}  // namespace

TEST(GdiTest, OwnershipMovesAndIsGivenUpExplicitly)
{
    const long before = LiveGdiObjects();
    HGDIOBJ first = nullptr, second = nullptr;
    {
        CBitmap a;
        ASSERT_TRUE(a.CreateBitmap(4, 4, 1, 32, nullptr));
        first = a.GetSafeHandle();
        CBitmap b(std::move(a));
        EXPECT_EQ(a.GetSafeHandle(), nullptr);
        EXPECT_EQ(b.GetSafeHandle(), first);

        CPen pen;
        ASSERT_TRUE(pen.CreatePen(PS_SOLID, 1, RGB(0, 255, 0)));
        second = pen.GetSafeHandle();
        // Attaching another object deletes the one held; attaching the same one keeps it.
        EXPECT_TRUE(pen.Attach(pen.GetSafeHandle()));
        EXPECT_TRUE(Live(second));
        CPen other;
        other.CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
        pen = std::move(other);
        EXPECT_FALSE(Live(second));

        CBrush brush;
        brush.CreateSolidBrush(RGB(1, 2, 3));
        HGDIOBJ kept = brush.Detach();
        EXPECT_EQ(brush.GetSafeHandle(), nullptr);
        EXPECT_TRUE(Live(kept));
        DeleteObject(kept);

        const CBitmapHandle borrowed(static_cast<HBITMAP>(b.GetSafeHandle()));
        { const CBitmapHandle copy = borrowed; (void)copy; }
        EXPECT_TRUE(Live(borrowed));
    }
    EXPECT_FALSE(Live(first));
    EXPECT_EQ(LiveGdiObjects(), before);
}

TEST(GdiTest, ScopedContextsAndSelectionsGiveBackWhatTheyTook)
{
    const long before = LiveGdiObjects();
    for (int i = 0; i < 200; ++i) {
        CClientDC screen(nullptr);
        ASSERT_NE(screen.m_hDC, nullptr);
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(screen, 8, 8));
        CFont font;
        font.CreateFont(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial");
        CMemoryDC memory(screen);
        const HGDIOBJ original = GetCurrentObject(memory, OBJ_BITMAP);
        {
            CScopedSelect selected(memory, bitmap);
            CScopedSelect fontSelected(memory, font);
            ASSERT_TRUE(selected.Selected());
            EXPECT_EQ(GetCurrentObject(memory, OBJ_BITMAP), bitmap.GetSafeHandle());
            RECT r{0, 0, 8, 8};
            memory.DrawText("x", &r, DT_SINGLELINE);
        }
        EXPECT_EQ(GetCurrentObject(memory, OBJ_BITMAP), original);
    }
    EXPECT_EQ(LiveGdiObjects(), before);
}
