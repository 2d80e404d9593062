// The PM error report: its text, and the box that shows the error recorded for
// the calling thread (or nothing when there is none to show).
#include "notewin/notes_fixture_test.h"
#include "notewin/pm_error.h"

namespace notetest {
namespace {

// Checks the composed error text against fixed strings first, then the reporting call through a
// recorder that stands in for the message box. The text cases need no window, while the report
// cases use the NoteTest fixture's windows and anchor block. Those also rest on the error PM keeps
// for the thread, so the order of failing call, WinGetLastError and report decides what each one
// sees.
TEST(PMErrorText, ComposesTheReport) {
  // The rows take each named severity once, plus 2, which has no name and reads Unknown. In the
  // first row the id is 0x00081001: the high word 8 gives Error, the low word prints as 0x1001.
  const struct {
    int16_t note;
    const char* message;
    ULONG id;
    const char* expected;
  } rows[] = {
      {3, "Bad window.\r\nMore detail", MAKEERRORID(8, 0x1001),
       "Note:3 Error msg: Bad window., Error code: 0x1001, Error severity: Error"},
      {0, "No line end", MAKEERRORID(0, 0x2A),
       "Note:0 Error msg: No line end, Error code: 0x2a, Error severity: No Error"},
      {20, "Line feed alone\nrest", MAKEERRORID(4, 0), "Note:20 Error msg: Line feed alone, Error code: 0x0, Error severity: Warning"},
      {1, "\nstarts with it", MAKEERRORID(12, 0xFFFF), "Note:1 Error msg: , Error code: 0xffff, Error severity: Severe"},
      {1, "x\r\n", MAKEERRORID(16, 0x100), "Note:1 Error msg: x, Error code: 0x100, Error severity: Unrecoverable"},
      {1, "x", MAKEERRORID(2, 1), "Note:1 Error msg: x, Error code: 0x1, Error severity: Unknown"},
  };
  for (const auto& row : rows) EXPECT_EQ(PMErrorText(row.note, row.message, row.id), row.expected);
}

TEST(PMErrorText, LongMessageIsShortenedToTheBufferNeverInsideACharacter) {
  std::string message;
  for (int i = 0; i < 800; ++i) message += "\xC3\xA9";  // é, two bytes each
  const std::string text = PMErrorText(12, message, MAKEERRORID(8, 0x1001));
  EXPECT_LE(text.size(), 999u);
  // The head takes 19 bytes and the tail 43, leaving 999 - 19 - 43 = 937 for the message. Byte 937
  // is the second half of a character, so the cut moves back to 936 and the text has 998 bytes.
  EXPECT_GE(text.size(), 998u);
  const std::string tail = ", Error code: 0x1001, Error severity: Error";
  ASSERT_GT(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  const std::string head = "Note:12 Error msg: ";
  const std::string kept = text.substr(head.size(), text.size() - head.size() - tail.size());
  EXPECT_EQ(kept.size() % 2, 0u);
  EXPECT_EQ(kept, message.substr(0, kept.size()));
}

using PMErrorReport = NoteTest;

TEST_F(PMErrorReport, ShowsTheThreadsErrorNamedByItsStep) {
  Store(4, "Note", 100, 100, 200, 150);
  Restore(4);
  // Drops anything Store and Restore left recorded, so the failing call below is the one reported.
  WinGetLastError(hab);
  EXPECT_EQ(WinQueryAnchorBlock(NULLHANDLE), NULLHANDLE);  // records PMERR_INVALID_HWND
  GuiString context;
  GuiStringConstructText(&context, "Proc_SetNoteBorder1");
  ReportPMError(&context, &noteWindows[4], 4);
  ASSERT_EQ(BoxRecorder::boxes().size(), 1u);
  const RecordedBox& box = BoxRecorder::boxes()[0];
  EXPECT_EQ(box.caption, "HAB Error from: Proc_SetNoteBorder1");
  EXPECT_EQ(box.text,
            "Note:4 Error msg: An invalid window handle was specified., Error code: 0x1001, Error severity: Error");
  EXPECT_EQ(box.style, 0x0040u);
  EXPECT_EQ(box.windowId, 3u);
  EXPECT_EQ(box.owner, noteWindows[4].window);

  // Told once: a later report with nothing new recorded shows nothing.
  ReportPMError(&context, &noteWindows[4], 4);
  // The first report ended by clearing the thread's error, so the second finds no error
  // information and returns before the box.
  EXPECT_EQ(BoxRecorder::boxes().size(), 1u);
  GuiStringDestroy(&context);
}

// Reaches the two early returns of ReportPMError in turn: no anchor block, then no error
// information. Without the clearing in between, the first half's error would be shown for the
// panel.
TEST_F(PMErrorReport, SilentWithoutAWindowOrWithoutAnError) {
  GuiString context;
  GuiStringConstructText(&context, "Proc_SetNoteFont1");
  EXPECT_EQ(WinQueryAnchorBlock(NULLHANDLE), NULLHANDLE);  // an error is recorded...
  ReportPMError(&context, GuiDescribeNoWindow(), 0);        // ...but there is no window
  WinGetLastError(hab);
  ReportPMError(&context, &PanelObject(), 0);  // a window, no error
  EXPECT_TRUE(BoxRecorder::boxes().empty());
  GuiStringDestroy(&context);
}

}  // namespace
}  // namespace notetest
