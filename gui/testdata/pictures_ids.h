// Ids of the program's real images in the picture tests (their own would be 300-399).
#pragma once
#define IDP_VELLUX 1000
#define IDB_PANEL_PICTURE 1008
#define IDB_LOGO 1009
