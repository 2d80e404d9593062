// The message box from the message file, string resources, tones, and running programs.
#include "gui/app.h"
#include "gui/box_recorder_test.h"
#include "gui/errors.h"
#include "gui/testdata/app_ids.h"
#include "os2/dos/spawn_test_support.h"
#include "os2/os2.h"
#include "os2/win/platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

class Boxes : public ::testing::Test {
 protected:
  void SetUp() override {
    GuiAppInit(GuiGetApp());
    GuiSetAppName("Vellux", "Velluno/2");
    // Compiled beside the test program, where a message file without a folder is found.
    std::strcpy(GuiGetApp()->currentMessageFile, "guiapptest.msg");
  }
  // Runs before the platform member is destroyed, so the application record is closed while the
  // platform still exists.
  void TearDown() override { GuiAppTerm(); }
  os2::Platform platform;
};

TEST_F(Boxes, MessageFromTheFile) {
  std::string longest;
  for (int i = 0; i < 250; ++i) {
    char part[8];
    std::snprintf(part, sizeof part, "%04d|", i);
    longest += part;
  }
  // The 250 parts of five characters make 1250; 1023 is 204 whole parts and three characters, so
  // the expected text ends in 020.
  longest.resize(1023);
  struct Case {
    const char* file;
    ULONG number;
    ULONG style;
    std::string text;
    // GuiMessageBoxFromFile passes an empty caption, so the one expected here follows from the
    // style: 0x40 gives Error, 0x20 Warning, and 0x30 the second name given to GuiSetAppName.
    const char* caption;
  } cases[] = {
      {"guiapptest.msg", 1, 0x40, "VLX0001: Unable to open %1.", "Error"},
      {"guiapptest.msg", 2, 0x30, "Two lines\r\nof text.", "Velluno/2"},  // only the trailing CR LF goes
      {"guiapptest.msg", 3, 0x20, longest, "Warning"},                    // cut to 1023 characters
      {"guiapptest.msg", 99, 0x40, "", "Error"},                          // no such message
      {"missing.msg", 1, 0x30, "", "Velluno/2"},                          // no such file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    BoxRecorder rec;
    // Must follow the construction, which resets the answer to 1. Being different from that
    // default, 6 shows that the presenter's answer is handed back.
    rec.answer() = 6;
    std::strcpy(GuiGetApp()->currentMessageFile, c.file);
    GuiWindow owner{};
    owner.window = 0x31;
    owner.client = 0x32;
    GuiMessageBoxSpec spec;
    EXPECT_EQ(GuiMessageBoxFromFile(&owner, GuiMakeMessageBoxSpec(&spec, c.number, c.style)), 6);
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, c.text);
    EXPECT_EQ(rec.boxes()[0].caption, c.caption);
    // The box belongs to the owner's client window, not to its window 0x31.
    EXPECT_EQ(rec.boxes()[0].owner, 0x32u);
    EXPECT_EQ(rec.boxes()[0].windowId, c.number);
    EXPECT_EQ(rec.boxes()[0].style, c.style);
  }
}

TEST_F(Boxes, StringResources) {
  struct Case {
    ULONG id;
    std::string text;
  } cases[] = {
      {IDS_APP_SHORT, "Velluno/2 notes"},
      {IDS_APP_LONG, std::string()},  // filled below: the first 258 characters
      {IDS_APP_LONG + 98, ""},        // none: the empty string, not null
  };
  for (int i = 0; i < 80; ++i) {
    char part[8];
    std::snprintf(part, sizeof part, "%03d-", i);
    cases[1].text += part;
  }
  // The 80 parts of four characters make 320; 258 is 64 whole parts and two characters, so the
  // expected text ends in 06.
  cases[1].text.resize(258);
  for (const Case& c : cases) {
    GuiString s;
    GuiLoadString(&s, c.id, 0);
    ASSERT_NE(GuiStringText(&s), nullptr) << c.id;
    EXPECT_EQ(GuiStringText(&s), c.text) << c.id;
    GuiStringDestroy(&s);
  }
}

TEST_F(Boxes, BeepAndAlarmSound) {
  os2::HeadlessScreen* screen = platform.headless();
  ASSERT_NE(screen, nullptr);
  // Drops earlier tones, so that the count of two covers just the calls below.
  screen->ClearTones();
  GuiBeep(400, 30);
  GuiAlarm(WA_ERROR);
  std::vector<os2::Tone> tones = screen->Tones();
  ASSERT_EQ(tones.size(), 2u);
  EXPECT_EQ(tones[0], (os2::Tone{400, 30}));
  EXPECT_EQ(tones[1].frequency, 440u);  // the system's error alarm
}

TEST(Random, StaysInItsRangeAndRepeatsForASeed) {
  GuiSeedRandom(12345);
  std::vector<LONG> first;
  for (int i = 0; i < 200; ++i) {
    LONG r = GuiRandom(3, 8);
    EXPECT_GE(r, 3);
    EXPECT_LE(r, 8);
    first.push_back(r);
  }
  // Seeding again restarts std::rand, so the same 200 calls must give the same numbers in the same
  // order.
  GuiSeedRandom(12345);
  for (LONG r : first) EXPECT_EQ(GuiRandom(3, 8), r);
  // The span is 1, and a remainder by 1 is 0, which leaves the low bound.
  EXPECT_EQ(GuiRandom(5, 5), 5);
  for (int i = 0; i < 50; ++i) {
    LONG r = GuiRandom(10, 1);  // reversed: the same range, no division by zero
    EXPECT_GE(r, 1);
    EXPECT_LE(r, 10);
  }
  LONG adjacent = GuiRandom(1, 0);  // high = low - 1 would divide by zero
  EXPECT_TRUE(adjacent == 0 || adjacent == 1);
  // The whole range: its width does not overflow (the sanitizer build watches).
  EXPECT_LE(GuiRandom(-2147483647 - 1, 2147483647), 2147483647);
}

class Exec : public os2::test::ScratchDrives {};

TEST_F(Exec, RunsProgramsWithTheirArgumentsAndCollectsResults) {
  StandIn(root_ / "bin" / "seven", "prog", 7);
  GuiString program, args, none;
  GuiStringConstructText(&program, "SEVEN.EXE");
  GuiStringConstructText(&args, "one \"two three\"");
  GuiStringConstruct(&none);
  EXPECT_EQ(GuiExec(&program, &args, EXEC_SYNC), 7);
  auto starts = Starts(1);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].argv, (std::vector<std::string>{(root_ / "bin" / "seven").string(), "one", "two three"}));
  ClearRecords();

  // For a start that is not EXEC_SYNC, GuiExec returns codeTerminate, here the process id that
  // GuiWaitChild needs.
  LONG pid = GuiExec(&program, &none, EXEC_ASYNCRESULT);
  ASSERT_GT(pid, 0);
  EXPECT_EQ(GuiWaitChild(pid, 1), 7);
  EXPECT_EQ(GuiWaitChild(pid, 1), -1);  // already taken

  GuiString missing;
  GuiStringConstructText(&missing, "nosuchprogram");
  EXPECT_EQ(GuiExec(&missing, &args, EXEC_SYNC), -1);
  // An empty program name is refused before any start is tried.
  EXPECT_EQ(GuiExec(&none, &args, EXEC_SYNC), -1);
  for (GuiString* s : {&program, &args, &none, &missing}) GuiStringDestroy(s);
}

}  // namespace
