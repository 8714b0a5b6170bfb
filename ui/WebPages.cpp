// Opening web pages through the shell.
#include "ui/WebPages.h"

#include <windows.h>
#include <shellapi.h>

namespace {

void OpenWithShell(const char* url, const char* parameters)
{
    ShellExecuteA(nullptr, "open", url, parameters, nullptr, SW_SHOW);
}

// Never null: it starts at the shell opener, and SetWebPageOpener maps a null argument back to it,
// so OpenWebPage calls it unchecked.
WebPageOpener g_opener = &OpenWithShell;

}  // namespace

void OpenWebPage(const char* url, const char* parameters)
{
    g_opener(url, parameters);
}

WebPageOpener SetWebPageOpener(WebPageOpener opener)
{
    // Kept so the caller can restore it later.
    const WebPageOpener previous = g_opener;
    g_opener = opener ? opener : &OpenWithShell;
    return previous;
}
