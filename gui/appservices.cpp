// Small services of the application record: random numbers and running programs.
#include "gui/app.h"
#include "os2/dos/doscalls.h"

#include <cstdlib>
#include <ctime>
#include <new>
#include <string>
#include <utility>

void GuiSeedRandom(ULONG seed) {
  if (seed == 0) seed = static_cast<ULONG>(std::time(nullptr));
  std::srand(seed);
}

LONG GuiRandom(LONG low, LONG high) {
  // A reversed range would divide by zero (high = low - 1) or give numbers outside both
  // bounds; it means the same range.
  if (high < low) std::swap(low, high);
  const long long span = static_cast<long long>(high) - low + 1;
  return static_cast<LONG>(low + std::rand() % span);
}

LONG GuiExec(const GuiString* program, const GuiString* arguments, ULONG flag) {
  const char* name = GuiStringText(program);
  if (!name || !name[0]) return -1;
  const char* args = GuiStringText(arguments);
  // Program name NUL arguments NUL NUL, as the program sees it.
  std::string block;
  try {
    block.append(name).push_back('\0');
    block.append(args ? args : "").push_back('\0');
    block.push_back('\0');
  } catch (const std::bad_alloc&) {
    return -1;
  }
  char failed[260] = {};
  RESULTCODES res{};
  if (DosExecPgm(failed, sizeof failed, flag, block.data(), nullptr, &res, name) != NO_ERROR) return -1;
  return static_cast<LONG>(flag == EXEC_SYNC ? res.codeResult : res.codeTerminate);
}

LONG GuiWaitChild(LONG processId, LONG wait) {
  RESULTCODES res{};
  PID ended = 0;
  if (DosWaitChild(DCWA_PROCESS, wait ? DCWW_WAIT : DCWW_NOWAIT, &res, &ended, static_cast<PID>(processId)) !=
      NO_ERROR)
    return -1;
  return static_cast<LONG>(res.codeResult);
}
