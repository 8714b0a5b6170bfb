// Point and rectangle arithmetic and the input rules that need no window.
#include "gamescreen/PointRoutines.h"

#include <cmath>

bool PointEquals(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { return x1 == x2 && y1 == y2; }

float PointDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // In 64 bits, so that points far apart are far apart: a 32-bit sum of squares wraps already at
    // about 46,341 pixels. The differences fit 64-bit integers exactly; their squares and sum are
    // taken in double, exact for every distance a screen can hold.
    const auto dx = static_cast<double>(static_cast<int64_t>(x2) - x1);
    const auto dy = static_cast<double>(static_cast<int64_t>(y2) - y1);
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

RECT OffsetRectX(RECT r, int32_t dx) { return RECT{r.left + dx, r.top, r.right + dx, r.bottom}; }
RECT OffsetRectY(RECT r, int32_t dy) { return RECT{r.left, r.top + dy, r.right, r.bottom + dy}; }
RECT NormaliseRect(RECT r) { return OffsetRectY(OffsetRectX(r, -r.left), -r.top); }

bool PointInSize(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return x >= 0 && x <= width && y >= 0 && y <= height;
}

int32_t AbsoluteMouseCoordinate(int32_t pixel, int32_t screenSize)
{
    return static_cast<int32_t>(65535.0 / (screenSize - 1) * pixel);
}

int PhysicalButton(int button, bool swapped)
{
    if (button == kMiddleButton || !swapped) return button;
    return button == kPrimaryButton ? kSecondaryButton : kPrimaryButton;
}

int HeldButtonVirtualKey(int button, bool swapped)
{
    const bool left = (button == kPrimaryButton && !swapped) || (button != kPrimaryButton && swapped);
    return left ? kVirtualKeyLeft : kVirtualKeyRight;
}

MouseButtonFlags ButtonFlags(int physicalButton)
{
    switch (physicalButton) {
    case kPrimaryButton: return MouseButtonFlags{0x0002, 0x0004};
    case kSecondaryButton: return MouseButtonFlags{0x0008, 0x0010};
    default: return MouseButtonFlags{0x0020, 0x0040};
    }
}

bool BoxIsClickable(RECT box) { return box.right > box.left && box.bottom > box.top; }
