/* Resource ids of the notes program: dialog templates, their controls, the
   main panel's menu and the note commands. Shared by resources/vellux.rc and
   the program's C++ code, so it holds only #define lines and comments.

   Control ids are per template: the same number means different controls in
   different dialogs (3014 is Exit on the main panel, Done in Post Details),
   hence one group of names per template. Static texts and group boxes that
   the program never reaches carry the id -1 and have no name here. */
#pragma once

#include "image_ids.h"

/* ---- Main panel: frame template 3000; the menu bar and the accelerator
   table carry the same id. ---- */
#define IDD_MAIN_PANEL              3000
#define IDC_PANEL_PICTURE           3001 /* picture panel; double click = new note */
#define IDC_PANEL_NOTE_LIST         3002 /* "Notes In Use"; item handle = slot */
#define IDC_PANEL_TILE_HORIZ_TOP    3003 /* tile styles 1 to 6, in this order */
#define IDC_PANEL_TILE_HORIZ_BOTTOM 3004
#define IDC_PANEL_TILE_VERT_LEFT    3005
#define IDC_PANEL_TILE_VERT_RIGHT   3006
#define IDC_PANEL_TILE_STACK        3007
#define IDC_PANEL_TILE_NONE         3008 /* "U stick 'em" */
#define IDC_PANEL_NEW               3009
#define IDC_PANEL_CONFIGURE         3010
#define IDC_PANEL_TILE              3011
#define IDC_PANEL_HIDE_ALL          3012 /* "Hide a~ll" / "Show a~ll" */
#define IDC_PANEL_DELETE            3013
#define IDC_PANEL_EXIT              3014

/* Main panel menu bar (menu 3000). 2000, 2003 and 2006 are the submenus;
   the accelerators Alt+A, Alt+B and Alt+C send them as commands. */
#define IDM_FILE                    2000
#define IDM_FILE_SAVE               2001
#define IDM_FILE_EXIT               2002
#define IDM_INFORMATION             2003
#define IDM_PRODUCT_INFORMATION     2005
#define IDM_OPTIONS                 2006
#define IDM_OPTIONS_NEW             2007
#define IDM_OPTIONS_CONFIGURE       2008
#define IDM_OPTIONS_TILE            2009
#define IDM_OPTIONS_HIDE_SHOW       2010
#define IDM_OPTIONS_DELETE          2011
#define IDM_OPTIONS_DELETE_ALL      2012
#define IDM_OPTIONS_NOTE_DETAILS    2013 /* also Alt+D */

/* ---- Note windows: slot 1 uses template 3015, slot k (2 to 20) template
   3042 + k. ---- */
#define IDD_NOTE_1                  3015
#define IDD_NOTE_2                  3044
#define IDD_NOTE_3                  3045
#define IDD_NOTE_4                  3046
#define IDD_NOTE_5                  3047
#define IDD_NOTE_6                  3048
#define IDD_NOTE_7                  3049
#define IDD_NOTE_8                  3050
#define IDD_NOTE_9                  3051
#define IDD_NOTE_10                 3052
#define IDD_NOTE_11                 3053
#define IDD_NOTE_12                 3054
#define IDD_NOTE_13                 3055
#define IDD_NOTE_14                 3056
#define IDD_NOTE_15                 3057
#define IDD_NOTE_16                 3058
#define IDD_NOTE_17                 3059
#define IDD_NOTE_18                 3060
#define IDD_NOTE_19                 3061
#define IDD_NOTE_20                 3062
#define IDC_NOTE_TEXT               3016 /* text control without scroll bar */
#define IDC_NOTE_TEXT_VSCROLL       3017 /* text control with a vertical scroll bar */

/* Note commands: items of every note's system menu and its Alt+F2 to
   Alt+F12 keys, all arriving as WM_COMMAND. */
#define IDM_NOTE_DETAILS            100
#define IDM_NOTE_NEW                101
#define IDM_NOTE_DELETE             102
#define IDM_NOTE_HIDE               103
#define IDM_NOTE_PRINT              104
#define IDM_NOTE_SAVE               105
#define IDM_NOTE_FONT               106
#define IDM_NOTE_HIDESHOWALL        107
#define IDM_NOTE_TILE               108
#define IDM_NOTE_MAIN               109
#define IDM_NOTE_NEXT               110

/* ---- Post Details dialog ---- */
#define IDD_POST_DETAILS            3018
#define IDC_PD_CREATED              3019 /* creation date text */
#define IDC_PD_NEXT_REPEAT          3020 /* next repeat text */
#define IDC_PD_TITLE                3021
#define IDC_PD_EXPIRY_MONTH         3022
#define IDC_PD_EXPIRY_DAY           3023
#define IDC_PD_EXPIRY_YEAR          3024
#define IDC_PD_SELECT_ASSOCIATE     3009 /* opens the association dialog */
#define IDC_PD_ASSOC_TITLE          3025
#define IDC_PD_ASSOC_EXACT          3026
#define IDC_PD_SELECT_LAUNCH        3027 /* opens Launch Details */
#define IDC_PD_LAUNCH_PATH          3028
#define IDC_PD_ALARM_ON             3029
#define IDC_PD_ALARM_SECONDS        3030
#define IDC_PD_ALARM_DAY            3031
#define IDC_PD_ALARM_MONTH          3032
#define IDC_PD_ALARM_YEAR           3033
#define IDC_PD_ALARM_HOUR           3034
#define IDC_PD_ALARM_MINUTE         3035
#define IDC_PD_REPEAT_INTERVAL      3036
#define IDC_PD_REPEAT_MINUTES       3006
#define IDC_PD_REPEAT_HOURS         3007
#define IDC_PD_REPEAT_DAYS          3008
#define IDC_PD_RESET                3012
#define IDC_PD_SIZE_SMALL           3003
#define IDC_PD_SIZE_MEDIUM          3004
#define IDC_PD_SIZE_LARGE           3005
#define IDC_PD_FLOATING             3037
#define IDC_PD_SOUND                3038
#define IDC_PD_FLASH                3039
#define IDC_PD_VSCROLL              3040
#define IDC_PD_BORDER_NONE          3041
#define IDC_PD_BORDER_DIALOG        3042
#define IDC_PD_BORDER_SIZEABLE      3043
#define IDC_PD_DONE                 3014
#define IDC_PD_DELETE               3013
#define IDC_PD_HIDE                 3011
#define IDC_PD_CANCEL               3010

/* ---- Configuration dialog ---- */
#define IDD_CONFIGURATION           3077
#define IDC_CFG_PANEL_DATE          3029
#define IDC_CFG_PANEL_TIME          3037
#define IDC_CFG_MINIMIZE_ON_CREATE  3039
#define IDC_CFG_START_MINIMIZED     3040
#define IDC_CFG_HELP_TIP            3078
#define IDC_CFG_DEFAULT_SOUND       3079
#define IDC_CFG_FLASH_ON_ALARM      3080
#define IDC_CFG_HIDDEN_AFTER_ALARM  3081
#define IDC_CFG_SUPPRESS_LOGO       3082
#define IDC_CFG_SUPPRESS_DELETE_WARNING 3083
#define IDC_CFG_PANEL_DATE_STYLE    3032 /* drop-down list */
#define IDC_CFG_CLOCK_STYLE         3033 /* drop-down list: 12 or 24 hour clock */
#define IDC_CFG_TILE_BORDER_X       3036
#define IDC_CFG_TILE_BORDER_Y       3021
#define IDC_CFG_DETAILS_DATE        3026
#define IDC_CFG_DETAILS_TIME        3038
#define IDC_CFG_DETAILS_MDY         3006
#define IDC_CFG_DETAILS_FULL        3007
#define IDC_CFG_DETAILS_EUROPEAN    3008
#define IDC_CFG_CREATED_MDY         3041
#define IDC_CFG_CREATED_FULL        3042
#define IDC_CFG_CREATED_EUROPEAN    3043
#define IDC_CFG_NEXT_MDY            3084
#define IDC_CFG_NEXT_FULL           3085
#define IDC_CFG_NEXT_EUROPEAN       3086
#define IDC_CFG_DONE                3014
#define IDC_CFG_ABOUT               3013
#define IDC_CFG_DEFAULT_FONT        3012
#define IDC_CFG_DEFAULT_BORDER      3031 /* drop-down list */
#define IDC_CFG_DEFAULT_VSCROLL     3087

/* ---- Print Note and Save Note To File: the ids they share mean the same
   in both. ---- */
#define IDD_PRINT_NOTE              3076
#define IDD_SAVE_NOTE               3070
#define IDC_OUT_GO                  3014 /* "~Print" or "~Save" */
#define IDC_OUT_CANCEL              3011
#define IDC_OUT_TITLE               3036 /* the title to write */
#define IDC_OUT_TOP_MARGIN          3021
#define IDC_OUT_LEFT_MARGIN         3022
#define IDC_OUT_LINE_WIDTH          3030
#define IDC_OUT_INCLUDE_TITLE       3029
#define IDC_OUT_INCLUDE_DATE        3037
#define IDC_OUT_FILE_NAME           3023 /* Save Note To File only */
#define IDC_OUT_OVERWRITE           3003 /* Save Note To File only */
#define IDC_OUT_APPEND              3004 /* Save Note To File only */

/* ---- About dialog and logo window ---- */
#define IDD_ABOUT                   3088
#define IDC_ABOUT_VERSION           3066
#define IDC_ABOUT_PICTURE           3001 /* picture button; a click closes the dialog */
#define IDC_ABOUT_VIEW_LOGO         3013
#define IDD_LOGO                    3073
#define IDC_LOGO_PANEL              3074
#define IDC_LOGO_PICTURE            3001
#define IDC_LOGO_OK                 3014
#define IDC_LOGO_VERSION            3066

/* ---- Launch Details dialog ---- */
#define IDD_LAUNCH_DETAILS          3093
#define IDC_LD_PATH                 3036
#define IDC_LD_BROWSE               3014
#define IDC_LD_PARAMETERS           3021
#define IDC_LD_NORMAL               3004 /* startup style 1 */
#define IDC_LD_MINIMIZED            3003 /* startup style 2 */
#define IDC_LD_MAXIMIZED            3005 /* startup style 3 */
#define IDC_LD_DOS_WIN              3006 /* session types 1 to 7 */
#define IDC_LD_DOS_FS               3007
#define IDC_LD_WINOS2_WIN           3008
#define IDC_LD_WINOS2_FS            3041
#define IDC_LD_OS2_WIN              3042
#define IDC_LD_OS2_FS               3043
#define IDC_LD_PM                   3084
#define IDC_LD_DONE                 3011
#define IDC_LD_CANCEL               3013

/* ---- Association dialog ---- */
#define IDD_ASSOCIATION             3092
#define IDC_ASSOC_LIST              3002
#define IDC_ASSOC_SELECT            3014
#define IDC_ASSOC_CANCEL            3011
