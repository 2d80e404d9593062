// Ids shared by the test script and the tests, the way a program shares them.
#pragma once

#define IDS_GREETING 10
#define IDD_MAIN 100

#ifndef RC_INVOKED
inline constexpr int kNotForScripts = 1;
#endif
inline constexpr unsigned IDB_PICTURE = 200;
enum { IDP_ARROW = 300, IDP_GREEN };
