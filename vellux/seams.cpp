// The real windows behind the seams of the windowless core: the store reaches the
// note windows, the main panel's boxes and the logo through its StoreHost, the date
// texts reach the main panel's title through DateDisplayWindows.
#include "dates/date_display.h"
#include "details/details.h"
#include "dialogs/about_dialog.h"
#include "dialogs/config_dialog.h"
#include "dialogs/note_output_dialogs.h"
#include "gui/app.h"
#include "gui/errors.h"
#include "gui/properties.h"
#include "notewin/notes.h"
#include "os2/os2.h"
#include "panel/panel.h"
#include "store/host.h"
#include "vellux/program.h"
#include "vellux/vellux.h"

#include <mutex>
#include <string>

namespace {

class ProgramStoreHost final : public StoreHost {
 public:
  void SuspendMonitor() override { SuspendMonitorThread(); }
  void ResumeMonitor() override { ResumeMonitorThread(); }
  int32_t NoteBackColor(int k) override { return ::NoteBackColor(static_cast<int16_t>(k)); }
  FrameSize NoteFrameSize(int k) override { return ::NoteFrameSize(static_cast<int16_t>(k)); }
  std::optional<std::string> NoteText(int k) override { return ::NoteText(static_cast<int16_t>(k)); }
  void OpenNoteFromFile(int k, std::string_view text) override { OpenStoredNote(static_cast<int16_t>(k), text); }
  uint32_t ShowMessageBox(std::string_view caption, std::string_view text, uint32_t helpId,
                          uint32_t style) override {
    return PanelMessageBox(caption, text, helpId, style);
  }
  void ShowStartupLogo() override { ::ShowStartupLogo(); }
  void Sleep(uint32_t ms) override { DosSleep(ms); }
  SystemBorderSizes BorderSizes() override {
    return {WinQuerySysValue(HWND_DESKTOP, SV_CXBORDER),     WinQuerySysValue(HWND_DESKTOP, SV_CYBORDER),
            WinQuerySysValue(HWND_DESKTOP, SV_CXDLGFRAME),   WinQuerySysValue(HWND_DESKTOP, SV_CYDLGFRAME),
            WinQuerySysValue(HWND_DESKTOP, SV_CXSIZEBORDER), WinQuerySysValue(HWND_DESKTOP, SV_CYSIZEBORDER)};
  }
};

// Called on the user-interface thread and on the alarm monitor's; the title is
// set through a property message, which the panel's own thread carries out.
class ProgramDateWindows final : public DateDisplayWindows {
 public:
  bool PanelMinimized() override { return panelMinimized != 0; }
  void SetPanelTitle(const std::string& text) override {
    if (!mainPanel.window) return;
    {
      // The alarm monitor refreshes the title every pass; the panel's thread is
      // only woken when the text changes (with the clock, once a minute).
      std::lock_guard<std::mutex> g(titleMu_);
      if (titleWindow_ == mainPanel.window && titleSet_ == text) return;
      titleWindow_ = mainPanel.window;
      titleSet_ = text;
    }
    GuiString s;
    GuiStringConstructText(&s, text.c_str());
    GuiSetTextProperty(&mainPanel, GUIP_TEXT, &s);
    GuiStringDestroy(&s);
  }
  bool PostDetailsActive() override { return postDetailsActive; }
  // The monitor's refresh goes through the dialog's own queue and is dropped once
  // the dialog is closing.
  void SetDetailsTitle(const std::string& text) override { PostDetailsTitleFromMonitor(text); }
  int PostDetailsNote() override { return postDetailsNote; }
  void SetNextRepeatText(const std::string& text) override { PostDetailsNextRepeat(text); }

 private:
  std::mutex titleMu_;
  HWND titleWindow_ = 0;  // the panel window titleSet_ was given to
  std::string titleSet_;
};

ProgramStoreHost storeHost;
ProgramDateWindows dateWindows;

}  // namespace

ULONG PanelMessageBox(std::string_view caption, std::string_view text, ULONG helpId, ULONG style) {
  GuiSetHelpFile(nullptr, 0);
  GuiMessageBoxSpec spec;
  GuiMakeMessageBoxSpec(&spec, helpId, style);
  GuiString c, t;
  GuiStringConstructText(&c, std::string(caption).c_str());
  GuiStringConstructText(&t, std::string(text).c_str());
  const SHORT answer = GuiMessageBox(&mainPanel, &spec, &c, &t);
  GuiStringDestroy(&c);
  GuiStringDestroy(&t);
  return static_cast<ULONG>(answer);
}

void InstallProgramSeams() {
  SetStoreHost(&storeHost);
  SetDateDisplayWindows(&dateWindows);
  NoteDetailsHooks hooks;
  hooks.open = OpenPostDetails;
  hooks.discarded = PostDetailsNoteDiscarded;
  SetNoteDetailsHooks(hooks);
  PanelProgram program;
  program.loaded = MainPanelLoaded;
  program.exit = ExitProgram;
  program.save = SaveNotes;
  program.queryShutdown = QueryShutdown;
  program.close = CloseMainPanel;
  program.configure = [] { RunConfigDialog(&mainPanel); };
  program.productInformation = [] { RunAboutDialog(&mainPanel); };
  SetPanelProgram(program);
  NoteOutputDialogs output;
  output.print = RunPrintNote;
  output.save = RunSaveNote;
  SetNoteOutputDialogs(output);
}

void RemoveProgramSeams() {
  SetStoreHost(nullptr);
  SetDateDisplayWindows(nullptr);
  SetNoteDetailsHooks(NoteDetailsHooks{});
  SetPanelProgram(PanelProgram{});
  SetNoteOutputDialogs(NoteOutputDialogs{});
}
