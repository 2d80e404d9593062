// The clipboard: one thread at a time has it open; what it puts there goes to
// the display when it closes the clipboard, so the other programs see a whole
// change at once.
#include "os2/win/clipboard.h"

#include "os2/dos/doscalls.h"
#include "os2/win/state.h"

#include <condition_variable>
#include <optional>

namespace os2::win {
namespace {

struct Clipboard {
  std::mutex mu;
  std::condition_variable cv;
  TID owner = 0;                     // the thread that has it open
  bool changed = false;              // emptied or set while open
  std::optional<std::string> text;   // what it holds now, PM form (CR LF)
  std::string handedOut;             // what WinQueryClipbrdData returned
};

Clipboard& Clip() {
  static Clipboard* c = new Clipboard;  // process lifetime: threads may still use it at exit
  return *c;
}

std::string ToDesktopLines(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i)
    if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) out += s[i];
  return out;
}

std::string ToPmLines(const std::string& s) {
  std::string out;
  out.reserve(s.size() + s.size() / 16);
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r')) out += '\r';
    out += s[i];
  }
  return out;
}

bool OwnedBySelf(Clipboard& c) { return c.owner == Self().tid; }

}  // namespace
}  // namespace os2::win

using namespace os2::win;

BOOL WinOpenClipbrd(HAB) {
  os2::PlatformCall call;
  Clipboard& c = Clip();
  TID self = os2::Self().tid;
  os2::BlockedRegion blocked;
  std::unique_lock<std::mutex> lk(c.mu);
  c.cv.wait(lk, [&] { return c.owner == 0 || c.owner == self; });
  if (c.owner != self) {
    c.owner = self;
    c.changed = false;
    c.text.reset();
    c.handedOut.clear();
  }
  return TRUE;
}

BOOL WinEmptyClipbrd(HAB) {
  Clipboard& c = Clip();
  std::lock_guard<std::mutex> g(c.mu);
  if (!OwnedBySelf(c)) {
    SetError(PMERR_INVALID_PARAMETER);
    return FALSE;
  }
  c.text = std::string();
  c.changed = true;
  return TRUE;
}

BOOL WinSetClipbrdData(HAB, uintptr_t ulData, ULONG fmt, ULONG) {
  Clipboard& c = Clip();
  std::lock_guard<std::mutex> g(c.mu);
  if (!OwnedBySelf(c) || fmt != CF_TEXT) {
    SetError(PMERR_INVALID_PARAMETER);
    return FALSE;
  }
  c.text = ulData ? std::string(reinterpret_cast<const char*>(ulData)) : std::string();
  c.changed = true;
  return TRUE;
}

uintptr_t WinQueryClipbrdData(HAB, ULONG fmt) {
  Clipboard& c = Clip();
  std::unique_lock<std::mutex> lk(c.mu);
  if (!OwnedBySelf(c) || fmt != CF_TEXT) {
    SetError(PMERR_INVALID_PARAMETER);
    return 0;
  }
  if (!c.text) {
    std::string t;
    lk.unlock();  // reading another program's text takes a round trip
    bool got = St().display->QueryClipboardText(&t);
    lk.lock();
    c.text = got ? ToPmLines(t) : std::string();
  }
  if (c.text->empty()) return 0;
  c.handedOut = *c.text;
  return reinterpret_cast<uintptr_t>(c.handedOut.c_str());
}

BOOL WinQueryClipbrdFmtInfo(HAB hab, ULONG fmt, PULONG prgfFmtInfo) {
  if (fmt != CF_TEXT) return FALSE;
  Clipboard& c = Clip();
  bool open;
  {
    std::lock_guard<std::mutex> g(c.mu);
    open = OwnedBySelf(c);
  }
  bool has;
  if (open) {
    has = WinQueryClipbrdData(hab, fmt) != 0;
  } else {
    std::string t;
    has = St().display->QueryClipboardText(&t) && !t.empty();
  }
  if (has && prgfFmtInfo) *prgfFmtInfo = CFI_POINTER;
  return has ? TRUE : FALSE;
}

BOOL WinCloseClipbrd(HAB) {
  Clipboard& c = Clip();
  std::optional<std::string> publish;
  {
    std::lock_guard<std::mutex> g(c.mu);
    if (!OwnedBySelf(c)) {
      SetError(PMERR_INVALID_PARAMETER);
      return FALSE;
    }
    if (c.changed) publish = c.text ? *c.text : std::string();
    c.owner = 0;
    c.text.reset();
    c.handedOut.clear();
    c.changed = false;
  }
  if (publish) {
    if (publish->empty())
      St().display->ClearClipboard();
    else
      St().display->SetClipboardText(ToDesktopLines(*publish));
  }
  Clip().cv.notify_all();
  return TRUE;
}

BOOL WinAlarm(HWND, ULONG rgfType) {
  if (rgfType > WA_ERROR) {
    SetError(PMERR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!WinQuerySysValue(HWND_DESKTOP, SV_ALARM)) return TRUE;
  // A short high note, a longer middle one, a low one for errors.
  static constexpr ULONG tones[3][2] = {{1000, 100}, {1400, 50}, {440, 200}};
  DosBeep(tones[rgfType][0], tones[rgfType][1]);
  return TRUE;
}
