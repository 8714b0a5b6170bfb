// The board display's test dialog.
#pragma once

#define IDD_DISPLAY_TEST 600
