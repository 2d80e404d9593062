// Stand-ins for the GUI runtime's control classes and its client class, for
// pictures of the templates before the runtime exists: each draws what its
// style says plainly enough to judge a layout, and takes no input.
#pragma once

#include "os2/os2.h"

namespace restpl {

// Registers GUISTATIC, GUIBUTTON, GUIENTRYFIELD, GUILISTBOX, GUICOMBOBOX,
// GUIMLE, GUIPICBUTTON and the client class "Frame1" on hab.
bool RegisterStandIns(HAB hab);
// The module the picture stand-in loads its images from (0, the default, is
// the test's own module); a test loading another program's templates sets it.
void SetStandInModule(HMODULE module);

}  // namespace restpl
