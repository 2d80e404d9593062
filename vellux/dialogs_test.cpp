// The program's dialogs reached from its own windows: the main panel's Configure
// and Product Information, and a note's Save command.
#include "dialogs/about_dialog.h"
#include "dialogs/config_dialog.h"
#include "vellux/program_fixture_test.h"

#include <cstring>

namespace vxtest {
namespace {

using storetest::ReadBytes;

// The options record is the start of the data file, so the file must hold at least
// sizeof(OptionsRecord) bytes.
OptionsRecord OptionsOf(const storetest::Bytes& file) {
  OptionsRecord o{};
  std::memcpy(&o, file.data(), sizeof o);
  return o;
}

// The visible top-level window titled `title`, or 0.
HWND TopLevelTitled(Driver& d, const std::string& title) {
  for (ULONG w : d.screen().Order()) {
    const auto s = d.screen().TopLevelOf(w);
    if (s && s->visible && s->title == title) return static_cast<HWND>(w);
  }
  return 0;
}

// Gives 0 when the wait ends without the window, and the test script then returns early.
HWND WaitForDialog(Driver& d, const std::string& title) {
  HWND w = 0;
  d.WaitFor([&] { return (w = TopLevelTitled(d, title)) != 0; }, title.c_str());
  return w;
}

// Posted, not sent: the call returns at once and the window handles the command from its queue.
void Post(HWND w, USHORT id) { WinPostMsg(w, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE)); }

TEST_F(ProgramTest, ThePanelOpensConfigurationAndAboutAndANoteSavesToAFile) {
  StoredNotes({1});
  std::strncpy(notes[1].title, "Shopping", sizeof notes[1].title);
  // Set beforehand so that the final check shows the dialog adding its flag to startFlags without
  // dropping this one.
  options.startFlags = START_NO_LOGO;
  WriteDataFile({{1, "milk"}});

  const int code = Run([&](Driver& d) {
    if (!d.WaitForPanel()) return;
    d.Command(IDC_PANEL_CONFIGURE);
    HWND config = WaitForDialog(d, "Velluno/2 Configuration");
    if (!config) return;
    // Sent, so the box is already checked when the posted Done command is handled.
    WinSendMsg(WinWindowFromID(config, IDC_CFG_SUPPRESS_DELETE_WARNING), BM_SETCHECK, MPFROMSHORT(1), nullptr);
    Post(config, IDC_CFG_DONE);
    d.WaitFor([&] { return !WinIsWindow(0, config); }, "the configuration dialog to close");

    d.Command(IDM_PRODUCT_INFORMATION);
    HWND about = WaitForDialog(d, "About Velluno/2");
    if (!about) return;
    // The About dialog is closed by a notification from its picture control, not by a button
    // command.
    WinPostMsg(about, WM_CONTROL, MPFROM2SHORT(IDC_ABOUT_PICTURE, 1), nullptr);
    d.WaitFor([&] { return !WinIsWindow(0, about); }, "the About dialog to close");

    // Save belongs to the note, so the command goes to the note's own window, here as if from an
    // accelerator key.
    WinPostMsg(noteWindows[1].window, WM_COMMAND, MPFROMSHORT(IDM_NOTE_SAVE), MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
    HWND save = WaitForDialog(d, "Save Note To File ...");
    if (!save) return;
    WinSetWindowText(WinWindowFromID(save, IDC_OUT_FILE_NAME), "note.txt");
    Post(save, IDC_OUT_GO);
    // Queued behind Go, so the save is handled before the dialog closes.
    Post(save, IDC_OUT_CANCEL);
    d.WaitFor([&] { return !WinIsWindow(0, save); }, "the Save dialog to close");
    d.Command(IDC_PANEL_EXIT);
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(Shown().empty());
  const auto file = ReadBytes(kDataFileName);
  ASSERT_TRUE(file);
  // Both flags must be set: the one stored before the run and the one ticked in the configuration
  // dialog.
  EXPECT_EQ(OptionsOf(*file).startFlags, START_NO_LOGO | START_NO_DELETE_WARNING);
  const auto text = ReadBytes("note.txt");
  ASSERT_TRUE(text);
  // The saved file is more than the bare text: three empty lines, ten blanks before the note's
  // line, and CR LF line ends.
  EXPECT_EQ(std::string(text->begin(), text->end()), "\r\n\r\n\r\n          milk\r\n");
}

}  // namespace
}  // namespace vxtest
