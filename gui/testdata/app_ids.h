// Resource ids of the application and thread tests (400-499).
#pragma once

#define IDS_APP_SHORT 400
#define IDS_APP_LONG 401
#define IDD_APP_OUTER 410
#define IDD_APP_INNER 411
