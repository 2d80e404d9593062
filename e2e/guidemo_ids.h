/* Resource ids of guidemo, shared by its script and its code. */
#pragma once

#define IDD_GUIDEMO        500
#define IDC_TICKS          501
#define IDC_CHECK          503
#define IDC_RED            504
#define IDC_GREEN          505
#define IDC_ENTRY          506
#define IDC_LIST           507
#define IDC_COMBO          508
#define IDC_MLE            509
#define IDC_VSCROLL        510
#define IDC_HSCROLL        511
#define IDC_PICBUTTON      512
#define IDC_PANEL          513
#define IDC_DIALOG         514
#define IDC_BOX            515
#define IDC_SUSPEND        516
#define IDC_RESUME         517
#define IDC_EXIT           518
#define IDC_ICON           519
#define IDM_STOP           520
#define IDM_FILE           521
#define IDM_THREAD         522

#define IDD_GUIDEMO_DIALOG 530
#define IDC_DLG_ENTRY      531

#define IDP_GUIDEMO        1000
#define IDB_GUIDEMO_PANEL  1008
