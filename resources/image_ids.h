/* Ids of the picture resources, shared by both programs' resource scripts and
   their C++ code. Kept to #define lines and comments, which the resource
   compiler reads as well as the C++ compiler. */
#pragma once

/* The program's icon: a colour pointer in two sizes (32 x 32 and, for
   1024 x 768 displays, 40 x 40). */
#define IDP_VELLUX            1000
/* The main panel's picture (138 x 157, 256 colours). */
#define IDB_PANEL_PICTURE     1008
/* The logo (325 x 196, 256 colours). */
#define IDB_LOGO              1009
/* The installer's picture (78 x 50, 256 colours). */
#define IDB_INSTALL_PICTURE   1010
