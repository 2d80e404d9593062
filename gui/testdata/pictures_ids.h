// Ids of the picture tests (300-399) and the program's real images.
#pragma once
#define IDP_VELLUX 1000
#define IDB_PANEL_PICTURE 1008
#define IDB_LOGO 1009
#define IDB_TEST_RED 300
#define IDB_TEST_GREEN 301
#define IDB_TEST_BLUE 302
#define IDD_PICTURES 310
#define IDC_PIC_PANEL 311
#define IDC_PIC_LOGO 312
#define IDC_PIC_ICON 313
