/* Resource ids of the installer, shared by resources/install.rc and the
   installer's C++ code (only #define lines and comments). Static texts and
   the group box carry the id -1 and have no name here. */
#pragma once

#include "image_ids.h"

#define IDD_INSTALL                 3000 /* frame with client "Frame1" */
#define IDC_INST_TARGET             3001 /* target directory */
#define IDC_INST_PICTURE            3002
#define IDC_INST_CREATE_ICON        3003 /* "Create icon on desktop" */
#define IDC_INST_INSTALL            3004
#define IDC_INST_CANCEL             3005
#define IDC_INST_SOURCE             3006 /* source directory */
