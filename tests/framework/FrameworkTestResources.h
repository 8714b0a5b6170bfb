// Dialogs of the class-library layer's tests.
#pragma once

#define IDD_ROUTING 500
#define IDD_BAD_INIT 510
#define IDD_NESTED 520
#define IDD_MISSING 599

// Control ids inside those dialogs, looked up with GetDlgItem and matched by command entries and
// DDX_Control.
#define IDC_BUTTON 501
#define IDC_COMBO 502
#define IDC_SLIDER 503
#define IDC_CHECK_A 504
#define IDC_CHECK_B 505
#define IDC_EDIT 506
#define IDC_TARGET 507
#define IDC_OWNERDRAW 508
