// Fixture of the details dialog tests: the note windows' fixture (headless screen,
// real resources, a stand-in main panel) with the dialog hooks installed, and
// helpers that work the open dialog's controls as the user would.
#pragma once

#include "details/details.h"
#include "notewin/notes_fixture_test.h"
#include "os2/dos/thread_state.h"

#include <string>
#include <utility>
#include <vector>

namespace detailstest {
using namespace notetest;

struct Tones {
  std::vector<std::pair<ULONG, ULONG>> played;
  static bool Sink(void* ctx, ULONG f, ULONG d) {
    static_cast<Tones*>(ctx)->played.emplace_back(f, d);
    return true;
  }
};

class DetailsTest : public NoteTest {
 protected:
  void SetUp() override {
    NoteTest::SetUp();
    NoteDetailsHooks hooks;
    hooks.open = OpenPostDetails;
    hooks.discarded = PostDetailsNoteDiscarded;
    SetNoteDetailsHooks(hooks);
    PendingLaunch = PendingLaunchChoice{};
    postDetailsActive = false;
    postDetailsNote = 0;
    os2::ThreadTable::Active().SetBeepSink(Tones::Sink, &tones);
  }
  void TearDown() override {
    os2::ThreadTable::Active().SetBeepSink(nullptr, nullptr);
    SetNoteDetailsHooks(NoteDetailsHooks{});
    NoteTest::TearDown();
  }

  // A new note in slot 1, shown.
  void MakeNote() {
    NewNote();
    ASSERT_TRUE(SlotInUse(1));
  }


 public:
  // Also used by free helpers of the tests.
  static HWND Ctl(const GuiWindow& dialog, ULONG id) {
    HWND c = WinWindowFromID(dialog.window, id);
    return c ? c : WinWindowFromID(dialog.client, id);
  }
  static std::string Entry(const GuiWindow& dialog, ULONG id) {
    GuiWindow c{};
    GuiBindControl(&dialog, &c, id, "Entry Field");
    return TextOf(c);
  }
  static void Type(const GuiWindow& dialog, ULONG id, const std::string& text) {
    GuiWindow c{};
    GuiBindControl(&dialog, &c, id, "Entry Field");
    SetTextOf(c, text.c_str());
  }
  static void Click(const GuiWindow& dialog, ULONG id) { WinSendMsg(Ctl(dialog, id), BM_CLICK, nullptr, nullptr); }
  static void Command(const GuiWindow& dialog, USHORT id) {
    WinSendMsg(dialog.window, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, 0));
  }
  static void SelectItem(const GuiWindow& dialog, ULONG id, SHORT index) {
    WinSendMsg(Ctl(dialog, id), LM_SELECTITEM, MPFROMSHORT(index), MPFROMSHORT(TRUE));
  }
  static SHORT Selected(const GuiWindow& dialog, ULONG id) {
    return SHORT1FROMMR(WinSendMsg(Ctl(dialog, id), LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr));
  }

 protected:
  // Opens Post Details for slot 1 and runs the steps inside its modal loop.
  void InDetails(std::vector<Step> steps, int16_t slot = 1) {
    Drive(std::move(steps), [slot] {
      WinPostMsg(NULLHANDLE, WM_NULL, nullptr, nullptr);
      OpenPostDetails(slot);
    });
  }

  Tones tones;
};

}  // namespace detailstest
