// What the resource tests share: the kinds of control as their styles make
// them, a row of a control table, and the checks of a template's controls
// against such a table.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "os2/os2.h"
#include "os2/res/module.h"
#include "os2/res/templates.h"

namespace restpl {

using os2::res::DialogItem;
using os2::res::DialogTemplate;

inline constexpr USHORT kNoId = 0xFFFF;  // statics the program never reaches
inline constexpr ULONG G = WS_GROUP;
inline constexpr ULONG T = WS_TABSTOP;

// The kinds of control, as their styles make them.
inline constexpr ULONG kText = SS_TEXT | DT_LEFT | DT_TOP | WS_VISIBLE;
inline constexpr ULONG kRightText = SS_TEXT | DT_RIGHT | DT_TOP | WS_VISIBLE;
inline constexpr ULONG kCentredText = SS_TEXT | DT_CENTER | DT_TOP | WS_VISIBLE;
inline constexpr ULONG kGroupBox = SS_GROUPBOX | WS_VISIBLE;
inline constexpr ULONG kEntry = ES_LEFT | ES_MARGIN | ES_AUTOSCROLL | WS_VISIBLE;
inline constexpr ULONG kPush = BS_PUSHBUTTON | WS_VISIBLE;
inline constexpr ULONG kRadio = BS_AUTORADIOBUTTON | WS_VISIBLE;
inline constexpr ULONG kCheck = BS_AUTOCHECKBOX | WS_VISIBLE;
inline constexpr ULONG kDropDown = CBS_DROPDOWNLIST | WS_VISIBLE;
inline constexpr ULONG kList = WS_VISIBLE;

// Frames: dialogs with a title have a dialog border, a title bar and a system
// menu; none of them is visible when loaded.
inline constexpr ULONG kDialogStyle = FS_NOBYTEALIGN | FS_DLGBORDER | WS_CLIPSIBLINGS | WS_SAVEBITS;
inline constexpr ULONG kDialogFlags = FCF_TITLEBAR | FCF_SYSMENU;

inline constexpr ULONG kBlack = 0x000000, kLightGrey = 0xCCCCCC, kWhite = 0xFFFFFF;

struct ControlRow {
  USHORT id;
  const char* cls;
  const char* text;
  SHORT x, y, cx, cy;
  ULONG style;
  const char* font;  // PP_FONTNAMESIZE, or none
  int textLimit;     // entry fields: the limit their control data sets
};

inline std::optional<ULONG> Colour(const DialogItem& item, ULONG pp) {
  for (const auto& p : item.presParams)
    if (p.id == pp && p.value.size() == 4)
      return ULONG(p.value[0]) | ULONG(p.value[1]) << 8 | ULONG(p.value[2]) << 16 | ULONG(p.value[3]) << 24;
  return std::nullopt;
}

inline std::optional<std::string> Font(const DialogItem& item) {
  for (const auto& p : item.presParams)
    if (p.id == PP_FONTNAMESIZE && !p.value.empty() && p.value.back() == 0)
      return std::string(p.value.begin(), p.value.end() - 1);
  return std::nullopt;
}

// Entry field control data: cb 8, the text limit, no selection.
inline std::vector<uint8_t> EntryData(int limit) {
  return {8, 0, uint8_t(limit & 0xFF), uint8_t(limit >> 8), 0, 0, 0, 0};
}

inline std::vector<uint8_t> Hex(const char* hex) {
  std::vector<uint8_t> out;
  for (const char* p = hex; p[0] && p[1]; p += 2) {
    unsigned v = 0;
    std::sscanf(p, "%2x", &v);
    out.push_back(static_cast<uint8_t>(v));
  }
  return out;
}

inline void ExpectControls(const DialogItem& parent, std::span<const ControlRow> rows) {
  ASSERT_EQ(parent.children.size(), rows.size()) << "controls of " << parent.id;
  for (size_t i = 0; i < rows.size(); ++i) {
    const ControlRow& r = rows[i];
    const DialogItem& c = parent.children[i];
    SCOPED_TRACE(testing::Message() << "control " << i << " (" << r.id << " \"" << r.text << "\")");
    EXPECT_EQ(c.id, r.id);
    EXPECT_EQ(c.classNumber, 0u);
    EXPECT_EQ(c.className, r.cls);
    EXPECT_EQ(c.text, r.text);
    EXPECT_EQ(c.x, r.x);
    EXPECT_EQ(c.y, r.y);
    EXPECT_EQ(c.cx, r.cx);
    EXPECT_EQ(c.cy, r.cy);
    EXPECT_EQ(c.style, r.style) << std::hex << c.style << " != " << r.style;
    EXPECT_EQ(Font(c), r.font ? std::optional<std::string>(r.font) : std::nullopt);
    if (r.textLimit) {
      EXPECT_EQ(c.ctlData, EntryData(r.textLimit));
    } else if (c.className != "GUIPICBUTTON") {
      EXPECT_TRUE(c.ctlData.empty());
    }
    EXPECT_TRUE(c.children.empty());
  }
}

inline DialogTemplate LoadVellux(USHORT id) {
  DialogTemplate t;
  EXPECT_TRUE(os2::res::LoadDialogTemplate(NULLHANDLE, id, &t)) << "template " << id;
  return t;
}

}  // namespace restpl
