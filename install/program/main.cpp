// The install program.
#include <string>
#include <vector>

#include "install/installer.h"
#include "os2/dos/files.h"

int main(int argc, char** argv) {
  // The program sees its own name as an OS/2 program does, as the full name on
  // its drive ("C:\VELLUX\INSTALL"), from which it proposes its source folder.
  std::string self = os2::ProgramFullName();
  std::vector<char*> args(argv, argv + argc);
  if (!self.empty() && argc > 0) args[0] = self.data();
  args.push_back(nullptr);
  return InstallMain(argc, args.data());
}
