#include "os2/dos/sessions.h"

#include <atomic>
#include <cctype>
#include <cstring>
#include <string>

#include "os2/dos/cmdproc.h"
#include "os2/dos/progsearch.h"
#include "os2/dos/spawn.h"
#include "os2/dos/thread_state.h"

namespace {

bool IsCommandProcessor(const char* name) {
  if (!name) return true;  // no program: the system's command processor
  std::string_view n(name);
  const size_t slash = n.find_last_of("\\/:");
  if (slash != std::string_view::npos) n.remove_prefix(slash + 1);
  std::string lower(n);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "cmd.exe" || lower == "cmd";
}

// "/C command" or "/K command": the command line the processor runs. Without a
// switch the whole text is the command, as cmd.exe takes it.
std::string_view CommandOf(std::string_view inputs) {
  while (!inputs.empty() && (inputs.front() == ' ' || inputs.front() == '\t')) inputs.remove_prefix(1);
  if (inputs.size() >= 2 && inputs[0] == '/' && (inputs[1] == 'C' || inputs[1] == 'c' || inputs[1] == 'K' || inputs[1] == 'k') &&
      (inputs.size() == 2 || inputs[2] == ' ' || inputs[2] == '\t'))
    inputs.remove_prefix(2);
  return inputs;
}

// How a program given by name is started, as the start command would write it.
os2::cmd::Command StartOf(const STARTDATA& sd, const char* name, const char* inputs) {
  using namespace os2::cmd;
  Command c;
  c.kind = Kind::Start;
  c.line = 1;
  c.program = name;
  c.params = inputs ? inputs : "";
  if (sd.PgmTitle) c.title = sd.PgmTitle.get();
  switch (sd.SessionType) {
    case SSF_TYPE_FULLSCREEN:
      c.session = SessionKind::FullScreen;
      break;
    case SSF_TYPE_WINDOWABLEVIO:
      c.session = SessionKind::Windowed;
      break;
    case SSF_TYPE_VDM:
    case SSF_TYPE_WINDOWEDVDM:
      c.session = SessionKind::Dos;
      break;
    default:
      c.session = SessionKind::Pm;  // a graphical or unknown program starts as it is
      break;
  }
  // An invisible session has no window to run a terminal in.
  if (sd.PgmControl & SSF_CONTROL_INVISIBLE) c.session = SessionKind::Pm;
  if (c.session != SessionKind::Pm) c.keep = (sd.PgmControl & SSF_CONTROL_NOAUTOCLOSE) ? Keep::Stay : Keep::Close;
  if (sd.PgmControl & SSF_CONTROL_MAXIMIZE) c.show = Show::Maximized;
  if (sd.PgmControl & SSF_CONTROL_MINIMIZE) c.show = Show::Minimized;
  return c;
}

std::atomic<ULONG> g_lastSession{0};

}  // namespace

APIRET DosStartSession(STARTDATA* psd, PULONG idSession, PPID pid) {
  os2::PlatformCall call;
  if (!psd || psd->Length < 24) return ERROR_INVALID_PARAMETER;
  // Fields past the caller's Length are as if zero (an older, shorter record).
  STARTDATA sd{};
  std::memcpy(&sd, psd, std::min<size_t>(psd->Length, sizeof sd));
  if (sd.Related > SSF_RELATED_CHILD || sd.FgBg > SSF_FGBG_BACK || sd.InheritOpt > SSF_INHERTOPT_PARENT ||
      sd.SessionType > SSF_TYPE_WINDOWEDVDM)
    return ERROR_INVALID_PARAMETER;

  os2::PathContext ctx;
  if (sd.InheritOpt == SSF_INHERTOPT_PARENT) {
    ctx = os2::PathContext::OfProcess();
  } else {
    // A session of the shell starts where a new command prompt does: the root of C:.
    ctx.drive = 'C';
    for (auto& d : ctx.dirs) d = "\\";
  }
  const char* envBlock = reinterpret_cast<const char*>(sd.Environment.get());
  os2::cmd::Processor processor(ctx, os2::EnvironmentList(envBlock));
  const char* name = sd.PgmName.get();
  const char* inputs = reinterpret_cast<const char*>(sd.PgmInputs.get());
  PID started = 0;
  if (IsCommandProcessor(name)) {
    const std::string_view command = CommandOf(inputs ? inputs : "");
    if (command.find_first_not_of(" \t") == std::string_view::npos) {
      // There is no interactive command prompt to open.
      os2::cmd::TraceFailure("cmd.exe", 0, "no command to run");
      return ERROR_INVALID_PARAMETER;
    }
    // What goes wrong inside the script is the processor's business, as on
    // OS/2: the session itself has started.
    processor.Execute(os2::cmd::ParseLine(command, 1));
  } else {
    const os2::cmd::Command c = StartOf(sd, name, inputs);
    const APIRET rc = processor.Execute(c);
    if (rc == ERROR_FILE_NOT_FOUND || rc == ERROR_PATH_NOT_FOUND) {
      os2::CopyName(sd.ObjectBuffer.get(), sd.ObjectBuffLen, name);
      return rc;
    }
    if (rc != NO_ERROR) return rc;
    started = static_cast<PID>(processor.LastStarted());
  }
  if (idSession) *idSession = ++g_lastSession;
  if (pid) *pid = started;
  const bool noWindow = (sd.PgmControl & SSF_CONTROL_INVISIBLE) || !os2::cmd::HaveDisplay();
  return sd.FgBg == SSF_FGBG_FORE && noWindow ? ERROR_SMG_START_IN_BACKGROUND : NO_ERROR;
}
