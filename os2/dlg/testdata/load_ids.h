// Ids of the dialog tests' resources.
#pragma once

#define IDD_WINDOW 100
#define IDD_ASK 200
#define IDD_MISSING 999

#define IDC_NAME 101
#define IDC_FIELD 102
#define IDC_LABEL 201
#define IDC_FIRST 202
#define IDC_SECOND 203

#define IDM_FILE 110
#define IDM_SAVE 111
#define IDM_EXIT 112
#define IDM_HELP 113
#define IDM_COMMAND 100
