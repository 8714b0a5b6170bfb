// The pixels of the skin tests' own pictures, as make_test_art.py draws them: a skin whose every
// row and column can be told apart, and button looks that tell their resource id.
#pragma once

#include <windows.h>

namespace skin_test_art {

constexpr int kSkinWidth = 227;
constexpr int kSkinHeight = 328;
constexpr int kLookWidth = 100;
constexpr int kLookHeight = 33;
constexpr WORD kHandCursorHotX = 5;
constexpr WORD kHandCursorHotY = 7;

inline COLORREF SkinPixel(int x, int y)
{
    return RGB(x & 0xFF, y & 0xFF, y < 256 ? 100 : 200);
}

inline COLORREF LookPixel(int id, int x, int y)
{
    return RGB(id, 2 * x, 7 * y);
}

}  // namespace skin_test_art
