// A program that dies of an unhandled access violation, for the test that a crash under Wine ends
// the process at once instead of waiting in the crash debugger.
#include <windows.h>

int main()
{
    ::RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr);
    return 0;
}
