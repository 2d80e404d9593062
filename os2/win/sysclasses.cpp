#include "os2/win/sysclasses.h"

#include <mutex>
#include <vector>

namespace os2::win {
namespace {

// Filled by static initialisers of other libraries, which may run before any
// static object of this file is constructed: both live on the heap and are never
// freed (threads may still create windows while the process ends).
std::mutex& InstallersLock() {
  static auto* mu = new std::mutex;
  return *mu;
}
std::vector<SystemClassInstaller>& Installers() {
  static auto* list = new std::vector<SystemClassInstaller>;
  return *list;
}

}  // namespace

void AddSystemClassInstaller(SystemClassInstaller install) {
  std::lock_guard<std::mutex> g(InstallersLock());
  Installers().push_back(install);
}

void InstallSystemClasses() {
  std::vector<SystemClassInstaller> list;
  {
    std::lock_guard<std::mutex> g(InstallersLock());
    list = Installers();
  }
  for (SystemClassInstaller install : list) install(0);
}

}  // namespace os2::win
