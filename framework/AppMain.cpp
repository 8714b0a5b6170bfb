// The program's entry point, in its own file so that only a program that has no main of its own
// (a windowed program, not a test runner) pulls it from the library.
#include "framework/App.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    return AfxWinMain(instance);
}
