// The application object: runs the main dialog modally; that dialog's loop is the program's
// only message loop, and the program ends with it.
#pragma once

#include "framework/App.h"

class CBaseTemplateApp : public CWinApp {
public:
    BOOL InitInstance() override;
    // The application's commands: the library's application exit and help.
    bool OnCommand(UINT id) override;
};
