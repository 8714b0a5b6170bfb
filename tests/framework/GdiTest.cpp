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
// GetObjectType returns zero once a handle no longer names a GDI object, so this tells a deleted
// object from a live one.
bool Live(HGDIOBJ object)
{
    return GetObjectType(object) != 0;
}

BOOL CreateArial(CFont& font)
{
    return font.CreateFont(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial");
}
}  // namespace

TEST(GdiTest, OwnershipMovesAndIsGivenUpExplicitly)
{
    // The count is taken before the block, so the count after it shows whether every object made
    // inside was deleted.
    const long before = LiveGdiObjects();
    HGDIOBJ first = nullptr, second = nullptr;
    {
        CBitmap a;
        ASSERT_TRUE(a.CreateBitmap(4, 4, 1, 32, nullptr));
        first = a.GetSafeHandle();
        // Moving leaves the source empty, so only b deletes the bitmap when the block ends, and
        // first is dead afterwards.
        CBitmap b(std::move(a));
        EXPECT_EQ(a.GetSafeHandle(), nullptr);
        EXPECT_EQ(b.GetSafeHandle(), first);

        CFont font;
        ASSERT_TRUE(CreateArial(font));
        second = font.GetSafeHandle();
        // Attaching another object deletes the one held; attaching the same one keeps it.
        EXPECT_TRUE(font.Attach(font.GetSafeHandle()));
        EXPECT_TRUE(Live(second));
        CFont other;
        ASSERT_TRUE(CreateArial(other));
        font = std::move(other);
        EXPECT_FALSE(Live(second));

        CBitmap spare;
        ASSERT_TRUE(spare.CreateBitmap(2, 2, 1, 32, nullptr));
        // Detach hands the bitmap to the caller, who must delete it, as the next lines do;
        // otherwise the final count would differ.
        HGDIOBJ kept = spare.Detach();
        EXPECT_EQ(spare.GetSafeHandle(), nullptr);
        EXPECT_TRUE(Live(kept));
        DeleteObject(kept);

        // A handle wrapper over b's bitmap; making and destroying a copy must leave the bitmap
        // alive, because b still owns it.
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
    // Two hundred rounds make a leak of even one object per round show in the final count.
    for (int i = 0; i < 200; ++i) {
        HDC screen = GetDC(nullptr);
        ASSERT_NE(screen, nullptr);
        {
            CBitmap bitmap;
            ASSERT_TRUE(bitmap.CreateCompatibleBitmap(screen, 8, 8));
            CFont font;
            CreateArial(font);
            CMemoryDC memory(screen);
            // The memory context's initial bitmap, which must be selected again once the scoped
            // selections end.
            const HGDIOBJ original = GetCurrentObject(memory, OBJ_BITMAP);
            {
                CScopedSelect selected(memory, bitmap);
                // Destructors run in reverse order, so the font selection is undone before the
                // bitmap's.
                CScopedSelect fontSelected(memory, font);
                ASSERT_TRUE(selected.Selected());
                EXPECT_EQ(GetCurrentObject(memory, OBJ_BITMAP), bitmap.GetSafeHandle());
                RECT r{0, 0, 8, 8};
                memory.DrawText("x", &r, DT_SINGLELINE);
            }
            EXPECT_EQ(GetCurrentObject(memory, OBJ_BITMAP), original);
        }
        // Released only after the inner block, so the memory context and the selections made on it
        // are gone first.
        ReleaseDC(nullptr, screen);
    }
    EXPECT_EQ(LiveGdiObjects(), before);
}
