// The real windows behind the alarm monitor (AlarmHost). Note frames and text
// controls are changed through property messages, which their own thread carries
// out. What must not interleave with the user-interface thread's own work (an
// expiry, with New and Delete; the Post Details title, with the dialog closing)
// is handed to that thread through a relay object window and done there.
#include "alarms/alarm_host.h"
#include "alarms/monitor.h"
#include "dates/date_display.h"
#include "details/details.h"
#include "gui/errors.h"
#include "gui/properties.h"
#include "notewin/notes.h"
#include "os2/os2.h"
#include "panel/panel.h"
#include "store/table.h"
#include "os2/shell/shell.h"
#include "vellux/alarm_windows.h"

#include "vellux/program.h"
#include "vellux/vellux.h"

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr ULONG WM_VXEXPIRE = WM_USER + 0x101;        // mp1 slot, mp2 the slot's generation
constexpr ULONG WM_VXDETAILSTITLE = WM_USER + 0x102;
constexpr char kRelayClass[] = "VelluxAlarmRelay";

std::atomic<HWND> relay{0};

// On the user-interface thread: nothing of it runs while New, Delete or the
// closing of Post Details is half done there.
MRESULT RelayProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_VXEXPIRE) {
    const int slot = LONGFROMMP(mp1);
    const auto generation = static_cast<uint32_t>(LONGFROMMP(mp2));
    // Deleted, replaced or opened in Post Details since the monitor decided.
    if (SlotInUse(slot) && NoteSlotGeneration(slot) == generation && notes[slot].detailsOpen == 0)
      DiscardNote(static_cast<int16_t>(slot));
    return nullptr;
  }
  if (msg == WM_VXDETAILSTITLE) {
    ShowDetailsTitle();
    return nullptr;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

GuiWindow NoteFrame(int note) {
  GuiWindow w{};
  GetNoteWindow(static_cast<int16_t>(note), &w);
  return w;
}

class ProgramAlarmHost final : public AlarmHost {
 public:
  void ShowFrame(int note, bool show) override {
    const GuiWindow w = NoteFrame(note);
    if (w.window) GuiSetProperty(&w, GUIP_VISIBLE, show ? 1 : 0);
  }
  void ShowText(int note, bool show) override {
    GuiWindow t{};
    GetNoteText(static_cast<int16_t>(note), &t);
    if (t.window) GuiSetProperty(&t, GUIP_VISIBLE, show ? 1 : 0);
  }
  void RaiseFrame(int note) override {
    const GuiWindow w = NoteFrame(note);
    if (w.window) WinSetWindowPos(w.window, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER);
  }
  std::optional<int32_t> FrameBackground(int note) override {
    const GuiWindow w = NoteFrame(note);
    ULONG found = 0;
    LONG rgb = 0;
    if (!w.window || !WinQueryPresParam(w.window, PP_BACKGROUNDCOLOR, 0, &found, sizeof rgb, &rgb, QPF_NOINHERIT))
      return std::nullopt;
    return static_cast<int32_t>(rgb);
  }
  void SetFrameBackground(int note, std::optional<int32_t> rgb) override {
    const GuiWindow w = NoteFrame(note);
    if (!w.window) return;
    if (rgb) {
      LONG value = *rgb;
      WinSetPresParam(w.window, PP_BACKGROUNDCOLOR, sizeof value, &value);
    } else {
      WinRemovePresParam(w.window, PP_BACKGROUNDCOLOR);
    }
  }
  void ExpireNote(int note) override {
    if (const HWND r = relay.load())
      WinSendMsg(r, WM_VXEXPIRE, MPFROMLONG(note), MPFROMLONG(static_cast<LONG>(NoteSlotGeneration(note))));
  }
  void ShowPanelTitle() override { ::ShowPanelTitle(); }
  void ShowDetailsTitle() override {
    if (const HWND r = relay.load()) WinSendMsg(r, WM_VXDETAILSTITLE, nullptr, nullptr);
  }
  // A first look, so that the panel's thread is not woken every pass for a
  // dialog that is not open; the dialog's own check runs again there.
  bool DetailsActive() override { return postDetailsActive.load(); }
  void ShowError(std::string_view caption, std::string_view text, uint32_t helpId, uint32_t style,
                 bool ownedByDetails) override {
    if (!ownedByDetails) {
      PanelMessageBox(caption, text, helpId, style);
      return;
    }
    GuiMessageBoxSpec spec;
    GuiMakeMessageBoxSpec(&spec, helpId, style);
    GuiString c, t;
    GuiStringConstructText(&c, std::string(caption).c_str());
    GuiStringConstructText(&t, std::string(text).c_str());
    // Owned by the details dialog while it is up, else by no window.
    GuiMessageBox(postDetailsActive.load() ? &postDetailsWindow : GuiDescribeNoWindow(), &spec, &c, &t);
    GuiStringDestroy(&c);
    GuiStringDestroy(&t);
  }
  std::vector<std::string> TaskTitles() override {
    const HAB hab = mainPanel.window ? WinQueryAnchorBlock(mainPanel.window) : 0;
    const ULONG n = WinQuerySwitchList(hab, nullptr, 0);
    std::vector<std::string> titles;
    if (n == 0) return titles;
    std::vector<char> buffer(n * sizeof(SWENTRY) + sizeof(ULONG));
    auto* block = reinterpret_cast<PSWBLOCK>(buffer.data());
    const ULONG got = WinQuerySwitchList(hab, block, static_cast<ULONG>(buffer.size()));
    for (ULONG i = 0; i < got && i < n; ++i) {
      const SWCNTRL& e = block->aswentry[i].swctl;
      titles.emplace_back(e.szSwtitle, strnlen(e.szSwtitle, sizeof e.szSwtitle));
    }
    return titles;
  }
  void Beep(uint32_t frequency, uint32_t ms) override { GuiBeep(frequency, ms); }
  void Sleep(uint32_t ms) override { DosSleep(ms); }
};

ProgramAlarmHost alarmHost;

}  // namespace

void InstallAlarmWindows(HAB hab) {
  WinRegisterClass(hab, kRelayClass, RelayProc, 0, 0);
  relay.store(WinCreateWindow(HWND_OBJECT, kRelayClass, "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr));
  SetAlarmHost(&alarmHost);
}

void RemoveAlarmWindows() {
  SetAlarmHost(nullptr);
  if (const HWND r = relay.exchange(0)) WinDestroyWindow(r);
}
