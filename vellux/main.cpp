// The notes program. Its data file lives in the directory it is started in.
#include "vellux/vellux.h"

int main(int argc, char** argv) { return VelluxMain(argc, argv); }
