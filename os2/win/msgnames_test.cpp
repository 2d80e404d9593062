// The trace names messages, the controls' own included; a number it has no
// name for stays a number.
#include "os2/os2.h"
#include "os2/win/winmsg.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MessageNames, NamesSystemAndControlMessages) {
  const struct {
    ULONG msg;
    const char* name;  // null: no name
  } cases[] = {
      {WM_NULL, "WM_NULL"},
      {WM_CREATE, "WM_CREATE"},
      {LM_QUERYITEMCOUNT, "LM_QUERYITEMCOUNT"},
      {LM_QUERYTOPINDEX, "LM_QUERYTOPINDEX"},
      {LM_DELETEALL, "LM_DELETEALL"},
      {CBM_SHOWLIST, "CBM_SHOWLIST"},
      {CBM_ISLISTSHOWING, "CBM_ISLISTSHOWING"},
      {MLM_SETTEXTLIMIT, "MLM_SETTEXTLIMIT"},
      {MLM_QUERYSELTEXT, "MLM_QUERYSELTEXT"},
      {MLM_QUERYIMPORTEXPORT, "MLM_QUERYIMPORTEXPORT"},
      {MM_INSERTITEM, "MM_INSERTITEM"},
      {WM_USER, "WM_USER"},
      {0x01C5, nullptr},
      {0x7777, nullptr},
  };
  for (const auto& c : cases) {
    const char* got = os2::MessageName(c.msg);
    if (!c.name) {
      EXPECT_EQ(got, nullptr) << std::hex << c.msg;
    } else {
      ASSERT_NE(got, nullptr) << c.name;
      EXPECT_EQ(std::string(got), c.name);
    }
  }
}

}  // namespace
