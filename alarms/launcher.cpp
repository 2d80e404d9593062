/*
 * Turns a note's launch fields into a short command script and has cmd.exe run it in an invisible
 * session. LaunchProgram leads the steps: it skips a blank path, builds the text, writes the file,
 * tidies the record and starts the session. A failure while building or writing shows a box and
 * ends the launch there. The script has one fixed name, so a launch overwrites the script of the
 * one before.
 */
#include "alarms/launcher.h"

#include "alarms/alarm_host.h"
#include "os2/dos/sessions.h"
#include "store/table.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uint32_t kErrorBox = 0x0040;  // MB_OK | MB_ERROR
constexpr uint32_t kLaunchHelpId = 3;
constexpr APIRET kStartedInBackground = 457;  // ERROR_SMG_START_IN_BACKGROUND

std::string FieldText(const char* field, size_t width) {
  return TrimTrailingBlanks(ReadTextField(field, width));
}

// The unsigned type matters: with a signed char, bytes from 0x80 up would be negative and count as
// control characters.
bool HoldsControlCharacter(std::string_view text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

bool OnlyBlanks(const char* field, size_t width) {
  for (size_t i = 0; i < width && field[i]; ++i) {
    if (field[i] != ' ') return false;
  }
  return true;
}

// Trailing blanks of a field become zero bytes, as the record keeps them after a launch.
void ZeroTrailingBlanks(char* field, size_t width) {
  // Works from the end and stops at the first byte that is not a blank, so blanks inside a path
  // stay and a second launch changes nothing.
  for (size_t i = width; i > 0 && field[i - 1] == ' '; --i) field[i - 1] = 0;
}

void ShowLaunchError(int err) {
  if (AlarmHost* host = CurrentAlarmHost()) {
    host->ShowError("Launch Error",
                    "Unable to start application. Error accessing drive. ERC:" + std::to_string(err),
                    kLaunchHelpId, kErrorBox, true);
  }
}

}  // namespace

std::string LaunchPrefix(int sessionType, int startupStyle) {
  std::string prefix;
  switch (sessionType) {
    case 1: case 3: case 5: prefix = "start /C /WIN "; break;
    case 7: prefix = "start /PM "; break;
    default: prefix = "start /C /FS "; break;
  }
  // The prefix already ends in a blank, and the caller adds another, so a start line without a
  // style has two blanks before the path.
  if (startupStyle == 2) prefix += "/MIN";
  if (startupStyle == 3) prefix += "/MAX";
  return prefix;
}

std::optional<std::string> LaunchScriptText(const NoteRecord& rec) {
  const std::string path = FieldText(rec.launchPath, kLaunchPathWidth);
  const std::string params = FieldText(rec.launchParams, kLaunchParamsWidth);
  if (HoldsControlCharacter(path) || HoldsControlCharacter(params)) return std::nullopt;

  std::string_view rest = path;
  std::string text;
  // The drive gets a line of its own because cd does not change the current drive.
  // "C:\UTIL\EDIT.EXE" gives "C:", then "cd \UTIL", then the start line with the whole path.
  if (rest.size() >= 2 && rest[1] == ':') {
    text += std::string(1, rest[0]) + ":\r\n";
    rest.remove_prefix(2);
  }
  const size_t lastSlash = rest.find_last_of('\\');
  if (lastSlash != std::string_view::npos) {
    text += "cd " + std::string(rest.substr(0, lastSlash)) + "\r\n";
  }
  text += LaunchPrefix(rec.sessionType, rec.startupStyle) + " " + path + " " + params + "\r\n";
  return text;
}

int WriteLaunchScript(const std::string& text) {
  // A link planted under the script's name is removed, never written through.
  struct stat st;
  // lstat examines the link itself, where stat would report on its target. O_NOFOLLOW makes the
  // open fail if a link appears after this check.
  if (lstat(kLaunchScriptName, &st) == 0 && S_ISLNK(st.st_mode) && unlink(kLaunchScriptName) != 0) return errno;
  const int fd = open(kLaunchScriptName, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  size_t done = 0;
  while (done < text.size()) {
    // A write may take fewer bytes than asked, so the loop goes on from what is done.
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Kept before close, which may change errno.
      const int err = errno;
      close(fd);
      return err;
    }
    done += static_cast<size_t>(n);
  }
  if (close(fd) != 0) return errno;
  return 0;
}

void LaunchProgram(int note) {
  if (note < 1 || note > kNoteSlots) return;
  NoteRecord& rec = notes[note];
  if (OnlyBlanks(rec.launchPath, kLaunchPathWidth)) return;

  const std::optional<std::string> script = LaunchScriptText(rec);
  if (!script) {
    ShowLaunchError(EINVAL);
    return;
  }
  if (const int err = WriteLaunchScript(*script)) {
    ShowLaunchError(err);
    return;
  }
  // Reached only once the script is written; a refused or failed one leaves the record as it was.
  ZeroTrailingBlanks(rec.launchPath, kLaunchPathWidth);
  ZeroTrailingBlanks(rec.launchParams, kLaunchParamsWidth);

  char objectBuffer[80] = {};
  STARTDATA sd{};
  sd.Length = sizeof(STARTDATA);
  sd.Related = SSF_RELATED_INDEPENDENT;
  sd.FgBg = SSF_FGBG_FORE;
  sd.TraceOpt = SSF_TRACEOPT_NONE;
  sd.PgmTitle = "Velluno/2 Launcher";
  sd.PgmName = "cmd.exe";
  sd.PgmInputs = reinterpret_cast<const BYTE*>("/C Launchvx.cmd");
  sd.InheritOpt = SSF_INHERTOPT_PARENT;
  sd.SessionType = SSF_TYPE_WINDOWABLEVIO;
  sd.PgmControl = SSF_CONTROL_INVISIBLE;
  sd.ObjectBuffer = objectBuffer;
  sd.ObjectBuffLen = sizeof objectBuffer;
  ULONG session = 0;
  PID pid = 0;
  const APIRET rc = DosStartSession(&sd, &session, &pid);
  // Code 457 still means a started session, so it shows no box.
  if (rc != 0 && rc != kStartedInBackground) {
    if (AlarmHost* host = CurrentAlarmHost()) {
      host->ShowError("Launch Program",
                      "Error launching program:" + FieldText(rec.launchPath, kLaunchPathWidth) + ".  RC = " +
                          std::to_string(rc),
                      kLaunchHelpId, kErrorBox, false);
    }
  }
}
