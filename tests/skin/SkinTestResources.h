// Dialogs of the skinned classes' tests.
#pragma once

#define IDD_SKIN_TEST 102
#define IDC_OTHER_EDIT 2001
#define IDC_PANEL 2002
