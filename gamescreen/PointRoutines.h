// The portable half of the point, window and input routines: point and rectangle arithmetic,
// the pointer's absolute coordinates, which button a code presses, the random click point and
// the unsigned pause arithmetic. InputRoutines.h adds the halves that call Win32.
#pragma once

#include "imaging/PlatformTypes.h"

#include <cstdint>

bool PointEquals(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The Euclidean distance; the sum of squares is formed as a 32-bit integer.
float PointDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
RECT OffsetRectX(RECT r, int32_t dx);
RECT OffsetRectY(RECT r, int32_t dy);
// The same size with its top-left corner at (0, 0).
RECT NormaliseRect(RECT r);

// A window point lies in a window of width x height when 0 <= x <= width and 0 <= y <= height:
// both far edges count as inside.
bool PointInSize(int32_t x, int32_t y, int32_t width, int32_t height);

// A screen pixel as an absolute mouse coordinate: trunc(65535 / (size - 1) x pixel), in double
// precision. On a 1920-pixel screen 960 gives 32784 and 1919 gives 65535.
int32_t AbsoluteMouseCoordinate(int32_t pixel, int32_t screenSize);

// Button codes: 0 = primary (left), 1 = secondary (right), 2 = middle.
constexpr int kPrimaryButton = 0;
constexpr int kSecondaryButton = 1;
constexpr int kMiddleButton = 2;
// Virtual keys of the two physical buttons.
constexpr int kVirtualKeyLeft = 0x01;
constexpr int kVirtualKeyRight = 0x02;

// The physical button that a code means when the system swaps the buttons (or not): with the
// swap, 0 and 1 trade places; the middle button stays.
int PhysicalButton(int button, bool swapped);
// The physical button whose key state answers "is button code 0 or 1 held?".
int HeldButtonVirtualKey(int button, bool swapped);

struct MouseButtonFlags {
    uint32_t down;
    uint32_t up;
};
// Input flags of a physical button: left 0x0002 / 0x0004, right 0x0008 / 0x0010, any other
// code the middle button 0x0020 / 0x0040.
MouseButtonFlags ButtonFlags(int physicalButton);
constexpr uint32_t kMouseMoveAbsolute = 0x8001;

// A random point with left <= x < right and top <= y < bottom; x is drawn first. The box must be
// wider and taller than zero (BoxIsClickable).
bool BoxIsClickable(RECT box);
template <typename Random>
POINT RandomPointInBox(RECT box, Random&& random)
{
    POINT p;
    p.x = box.left + random() % (box.right - box.left);
    p.y = box.top + random() % (box.bottom - box.top);
    return p;
}

// Calls idle() until at least ms have passed by the clock. The difference of two 32-bit tick
// counts is taken unsigned, so a wrap of the counter during the wait is harmless.
template <typename Clock, typename Idle>
void WaitElapsed(uint32_t ms, Clock&& now, Idle&& idle)
{
    const uint32_t start = now();
    while (static_cast<uint32_t>(now() - start) < ms) idle();
}
