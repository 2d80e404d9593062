/* Ids of the window-object tests' templates (200 to 299). */
#define IDD_WT_FRAME 200
#define IDD_WT_DIALOG 201
#define IDD_WT_PLAIN 202
#define IDD_WT_MISSING 299

/* The numbers run in blocks, 210 to 217, 220 to 223 and 240 to 242, so an id added to one must
   stay clear of the next. */
#define IDC_WT_LABEL 210
#define IDC_WT_ENTRY 211
#define IDC_WT_RED 212
#define IDC_WT_GREEN 213
#define IDC_WT_BLUE 214
#define IDC_WT_APPLY 215
#define IDC_WT_OK 216
#define IDC_WT_OFF 217

#define IDC_WT_NAME 220
#define IDC_WT_CHECK 221
#define IDC_WT_DONE 222
#define IDC_WT_CANCEL 223

#define IDM_WT_FILE 240
#define IDM_WT_OPEN 241
#define IDM_WT_CLOSE 242
