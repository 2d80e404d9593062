// The resource compiler: each statement kind compiled and read back through the
// loader, the preprocessor, and errors that name file and line.
#include <gtest/gtest.h>

#include <cstring>

#include "os2/os2.h"
#include "os2/res/res_test_support.h"

using namespace os2::res;
using restest::Compile;

namespace {

// Takes ints so that callers can mix numbers and character literals in one list; the cast keeps
// the low 8 bits of each value.
std::vector<uint8_t> Bytes(std::initializer_list<int> v) {
  std::vector<uint8_t> out;
  for (int b : v) out.push_back(static_cast<uint8_t>(b));
  return out;
}
// The + 1 takes in the terminating NUL, which a string value in PRESPARAMS keeps; expected bytes
// without it would be one short.
std::vector<uint8_t> Str0(const char* s) { return std::vector<uint8_t>(s, s + std::strlen(s) + 1); }
// Spells a 32-bit value low byte first, the order in which the compiled data holds it:
// Long(0xFF1800) gives 00 18 FF 00.
std::vector<uint8_t> Long(uint32_t v) { return Bytes({int(v & 255), int((v >> 8) & 255), int((v >> 16) & 255), int(v >> 24)}); }

// Compiles the script and registers it; the template of the given id.
DialogTemplate Dialog(const std::string& script, USHORT id = 1,
                      const std::vector<std::pair<std::string, std::string>>& files = {}) {
  // Uses EXPECT rather than ASSERT because gtest's ASSERT macros return without a value, which a
  // function returning a template cannot do. A failed compilation or load is therefore recorded
  // and the caller goes on with whatever t holds.
  CompileResult r = Compile(script, files);
  EXPECT_TRUE(r.ok) << r.error;
  ScopedModule m(r.blob);
  DialogTemplate t;
  EXPECT_TRUE(LoadDialogTemplate(m.get(), id, &t));
  return t;
}

// The first control of a dialog holding only the given statement.
DialogItem Control(const std::string& statement) {
  DialogTemplate t = Dialog("DLGTEMPLATE 1\nBEGIN\n DIALOG \"\", 1, 0, 0, 100, 100\n BEGIN\n  " + statement +
                            "\n END\nEND\n");
  EXPECT_EQ(t.root.children.size(), 1u) << statement;
  // A default item stands in when the dialog came out without children, so the caller's
  // comparisons fail one by one instead of indexing an empty vector. The item is returned by value
  // because t ends with this function.
  return t.root.children.empty() ? DialogItem{} : t.root.children[0];
}

// The menu counterpart of Dialog, with the same EXPECT handling: after a failure it still returns,
// and callers check the item counts before they index.
MenuTemplate Menu(const std::string& script, USHORT id = 1) {
  CompileResult r = Compile(script);
  EXPECT_TRUE(r.ok) << r.error;
  ScopedModule m(r.blob);
  MenuTemplate t;
  EXPECT_TRUE(LoadMenuTemplate(m.get(), id, &t));
  return t;
}

// The WC_* constants are class numbers dressed up as string pointers, so they must not be read as
// text. The low 16 bits hold the number, which is what a decoded item carries in classNumber.
ULONG Cls(PCSZ wc) { return static_cast<ULONG>(reinterpret_cast<uintptr_t>(wc) & 0xFFFF); }

// Runs one row per statement form through Control and compares the decoded item. A row expects
// either a class number with an empty name or, for a class given by name, number 0 with the name.
TEST(ResourceCompiler, ControlStatementsTakeTheirClassAndDefaultStyle) {
  // The style column is the full expected value, not just the bits of interest, so a default bit
  // that is wrongly kept or dropped also fails the row.
  struct Case {
    const char* statement;
    ULONG classNumber;
    const char* className;
    ULONG style;
    const char* text;
  };
  // The last field of a statement acts in three ways here. On LTEXT and its like it adds to the
  // default: DT_VCENTER joins DT_CENTER, while DT_RIGHT replaces it, being another horizontal
  // alignment. NOT takes a bit out, as with WS_TABSTOP on PUSHBUTTON. On CONTROL the plain terms
  // are the whole style, but NOT WS_VISIBLE alone has no plain term, so it starts from the default
  // WS_VISIBLE and ends at 0. The string "#3" yields class number 3 and no name.
  const Case cases[] = {
      {"LTEXT \"~Name:\", 11, 1, 2, 3, 4", Cls(WC_STATIC), "", SS_TEXT | DT_LEFT | WS_GROUP | WS_VISIBLE, "~Name:"},
      {"RTEXT \"r\", 11, 1, 2, 3, 4", Cls(WC_STATIC), "", SS_TEXT | DT_RIGHT | WS_GROUP | WS_VISIBLE, "r"},
      {"CTEXT \"c\", 11, 1, 2, 3, 4, DT_VCENTER", Cls(WC_STATIC), "",
       SS_TEXT | DT_CENTER | DT_VCENTER | WS_GROUP | WS_VISIBLE, "c"},
      {"GROUPBOX \"g\", 11, 1, 2, 3, 4", Cls(WC_STATIC), "", SS_GROUPBOX | WS_TABSTOP | WS_VISIBLE, "g"},
      {"ICON 1000, 11, 1, 2, 3, 4", Cls(WC_STATIC), "", SS_ICON | WS_VISIBLE, "#1000"},
      {"PUSHBUTTON \"p\", 11, 1, 2, 3, 4, NOT WS_TABSTOP", Cls(WC_BUTTON), "", BS_PUSHBUTTON | WS_VISIBLE, "p"},
      {"DEFPUSHBUTTON \"d\", 11, 1, 2, 3, 4", Cls(WC_BUTTON), "", BS_PUSHBUTTON | BS_DEFAULT | WS_TABSTOP | WS_VISIBLE,
       "d"},
      {"CHECKBOX \"x\", 11, 1, 2, 3, 4", Cls(WC_BUTTON), "", BS_CHECKBOX | WS_TABSTOP | WS_VISIBLE, "x"},
      {"AUTOCHECKBOX \"x\", 11, 1, 2, 3, 4", Cls(WC_BUTTON), "", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, "x"},
      {"RADIOBUTTON \"x\", 11, 1, 2, 3, 4", Cls(WC_BUTTON), "", BS_RADIOBUTTON | WS_TABSTOP | WS_VISIBLE, "x"},
      {"AUTORADIOBUTTON \"x\", 11, 1, 2, 3, 4, WS_GROUP", Cls(WC_BUTTON), "",
       BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE, "x"},
      {"ENTRYFIELD \"\", 11, 1, 2, 3, 4, ES_MARGIN | ES_AUTOSCROLL", Cls(WC_ENTRYFIELD), "",
       ES_LEFT | ES_MARGIN | ES_AUTOSCROLL | WS_TABSTOP | WS_VISIBLE, ""},
      {"COMBOBOX \"\", 11, 1, 2, 3, 4", Cls(WC_COMBOBOX), "", CBS_SIMPLE | WS_TABSTOP | WS_VISIBLE, ""},
      // Naming another kind of the control replaces the default kind.
      {"COMBOBOX \"\", 11, 1, 2, 3, 4, CBS_DROPDOWNLIST", Cls(WC_COMBOBOX), "",
       CBS_DROPDOWNLIST | WS_TABSTOP | WS_VISIBLE, ""},
      {"PUSHBUTTON \"x\", 11, 1, 2, 3, 4, BS_AUTOCHECKBOX", Cls(WC_BUTTON), "",
       BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, "x"},
      {"CTEXT \"x\", 11, 1, 2, 3, 4, DT_RIGHT", Cls(WC_STATIC), "", SS_TEXT | DT_RIGHT | WS_GROUP | WS_VISIBLE, "x"},
      {"MLE \"m\", 11, 1, 2, 3, 4", Cls(WC_MLE), "", MLS_BORDER | WS_TABSTOP | WS_VISIBLE, "m"},
      {"LISTBOX 11, 1, 2, 3, 4", Cls(WC_LISTBOX), "", WS_TABSTOP | WS_VISIBLE, ""},
      {"SPINBUTTON 11, 1, 2, 3, 4", Cls(WC_SPINBUTTON), "", SPBS_MASTER | WS_TABSTOP | WS_VISIBLE, ""},
      // CONTROL takes the style as written, WS_VISIBLE only when none is given.
      {"CONTROL \"t\", 11, 1, 2, 3, 4, WC_STATIC", Cls(WC_STATIC), "", WS_VISIBLE, "t"},
      {"CONTROL \"t\", 11, 1, 2, 3, 4, WC_MLE, MLS_WORDWRAP | MLS_IGNORETAB", Cls(WC_MLE), "",
       MLS_WORDWRAP | MLS_IGNORETAB, "t"},
      {"CONTROL \"t\", 11, 1, 2, 3, 4, \"GUIMLE\", WS_VISIBLE | WS_TABSTOP", 0, "GUIMLE", WS_VISIBLE | WS_TABSTOP, "t"},
      {"CONTROL \"\", 11, 1, 2, 3, 4, \"#3\", BS_PUSHBUTTON | WS_VISIBLE", 3, "", BS_PUSHBUTTON | WS_VISIBLE, ""},
      {"CONTROL 1009, 11, 1, 2, 3, 4, WC_STATIC, SS_BITMAP | WS_VISIBLE", Cls(WC_STATIC), "", SS_BITMAP | WS_VISIBLE,
       "#1009"},
      {"CONTROL \"\", 11, 1, 2, 3, 4, WC_BUTTON, NOT WS_VISIBLE", Cls(WC_BUTTON), "", 0, ""},
  };
  for (const Case& c : cases) {
    // Each row is compiled as a script of its own, so one bad statement cannot disturb the others,
    // and the statement is streamed into each check to tell which row failed.
    DialogItem it = Control(c.statement);
    EXPECT_EQ(it.classNumber, c.classNumber) << c.statement;
    EXPECT_EQ(it.className, c.className) << c.statement;
    EXPECT_EQ(it.style, c.style) << c.statement;
    EXPECT_EQ(it.text, c.text) << c.statement;
    // All rows use id 11 and the rectangle 1, 2, 3, 4. The five values differ, so fields that are
    // swapped or shifted by one show up here, also for statements such as LISTBOX that have no
    // text field before the id.
    EXPECT_EQ(it.id, 11) << c.statement;
    EXPECT_EQ(it.x, 1) << c.statement;
    EXPECT_EQ(it.y, 2) << c.statement;
    EXPECT_EQ(it.cx, 3) << c.statement;
    EXPECT_EQ(it.cy, 4) << c.statement;
  }
}

// Covers the window statements that carry frame flags and hold children, with both block styles, {
// } and BEGIN/END, mixed in one script.
TEST(ResourceCompiler, DialogFrameAndWindowWithStylesFrameFlagsAndNesting) {
  // The id passed to Dialog at the end must match the 3015 after DLGTEMPLATE; the 3015 inside
  // FRAME is the window's own id and plays no part in finding the resource.
  DialogTemplate t = Dialog(R"(
DLGTEMPLATE 3015 LOADONCALL MOVEABLE DISCARDABLE
{
  FRAME "", 3015, 181, 174, 150, 100, WS_CLIPSIBLINGS | WS_SAVEBITS | FS_NOBYTEALIGN | FS_SCREENALIGN,
        FCF_TITLEBAR | FCF_SYSMENU | FCF_NOBYTEALIGN
  {
    WINDOW "", FID_CLIENT, 0, 0, 10, 10, "Client", WS_VISIBLE | WS_CLIPCHILDREN
    BEGIN
      LTEXT "inner", -1, 1, 1, 8, 8
    END
    DIALOG "Sub", 7, -5, 0, 10, 10
  }
}
)",
                            3015);
  const DialogItem& f = t.root;
  EXPECT_EQ(f.classNumber, Cls(WC_FRAME));
  EXPECT_EQ(f.style, WS_CLIPSIBLINGS | WS_SAVEBITS | FS_NOBYTEALIGN | FS_SCREENALIGN);
  // Whether a flags field was written is kept apart from its value, so a window without the field
  // can be told from one whose flags are 0.
  EXPECT_TRUE(f.hasFrameFlags);
  EXPECT_EQ(f.frameFlags, FCF_TITLEBAR | FCF_SYSMENU | FCF_NOBYTEALIGN);
  EXPECT_EQ(f.x, 181);
  EXPECT_EQ(f.y, 174);
  // ASSERT rather than EXPECT, since the lines after it index the children and would read past the
  // end if one were missing.
  ASSERT_EQ(f.children.size(), 2u);
  const DialogItem& w = f.children[0];
  EXPECT_EQ(w.className, "Client");
  EXPECT_EQ(w.id, FID_CLIENT);
  // WINDOW accepts a frame flags field too, but none is written here, so the item must not claim
  // to have one.
  EXPECT_FALSE(w.hasFrameFlags);
  ASSERT_EQ(w.children.size(), 1u);
  // Ids are unsigned 16-bit words, so the -1 in the script comes back as 0xFFFF.
  EXPECT_EQ(w.children[0].id, 0xFFFF);  // -1
  EXPECT_EQ(w.children[0].text, "inner");
  // A DIALOG without a style field gets the dialog default and no frame flags.
  const DialogItem& d = f.children[1];
  EXPECT_EQ(d.style, FS_NOBYTEALIGN | FS_DLGBORDER | WS_CLIPSIBLINGS | WS_SAVEBITS);
  // Coordinates keep their sign, unlike ids: -5 must not come back as 65531.
  EXPECT_EQ(d.x, -5);
  EXPECT_FALSE(d.hasFrameFlags);
  // EXPECT_EQ compares the two pointers themselves. That is what is needed, as WC_FRAME holds a
  // number and a string comparison would follow it as an address.
  EXPECT_EQ(d.ClassForCreate(), WC_FRAME);
}

// Checks to which window each PRESPARAMS and CTLDATA belongs and how their values are laid out as
// bytes.
TEST(ResourceCompiler, PresentationParametersAndControlData) {
  // The placement matters: the PP_FOREGROUNDCOLOR line opens the dialog's block before any child,
  // so it goes to the dialog, while the three lines after CTEXT go to that control.
  DialogTemplate t = Dialog(R"(
DLGTEMPLATE 1
BEGIN
  DIALOG "About", 1, 0, 0, 100, 100
  PRESPARAMS PP_BACKGROUNDCOLOR, 0x00CCCCCCL
  BEGIN
    PRESPARAMS PP_FOREGROUNDCOLOR, 0
    CTEXT "Velluno/2", -1, 11, 100, 132, 29
      PRESPARAMS PP_FONTNAMESIZE, "24.Tms Rmn Bold Italic"
      PRESPARAMS PP_FOREGROUNDCOLOR, 0x00FF1800
      PRESPARAMS "my param", 1, "Hi"
    CONTROL "", 3001, 176, 64, 78, 57, "GUIPICBUTTON", WS_VISIBLE | WS_GROUP | WS_TABSTOP
      CTLDATA 0x001e, 0x001e, 1, 0x0321L, "ab", -1
    CONTROL "", 3002, 0, 0, 10, 10, WC_FRAME
      CTLDATA MENU
      BEGIN
        MENUITEM "~Exit", 101
      END
  END
END
)");
  const DialogItem& d = t.root;
  ASSERT_EQ(d.presParams.size(), 2u);  // the one after the statement and the one opening its block
  // Numbers in PRESPARAMS take 32 bits with or without the L suffix: 0x00CCCCCCL here and the
  // plain 0 in the next parameter both give four bytes.
  EXPECT_EQ(d.presParams[0], (PresParam{PP_BACKGROUNDCOLOR, "", Long(0xCCCCCC)}));
  EXPECT_EQ(d.presParams[1], (PresParam{PP_FOREGROUNDCOLOR, "", Long(0)}));
  ASSERT_EQ(d.children.size(), 3u);
  const DialogItem& text = d.children[0];
  ASSERT_EQ(text.presParams.size(), 3u);
  EXPECT_EQ(text.presParams[0], (PresParam{PP_FONTNAMESIZE, "", Str0("24.Tms Rmn Bold Italic")}));
  EXPECT_EQ(text.presParams[1], (PresParam{PP_FOREGROUNDCOLOR, "", Long(0xFF1800)}));
  // The expected value of the named parameter is its two values back to back: 1 as 01 00 00 00,
  // then 'H', 'i' and the NUL, seven bytes in all.
  std::vector<uint8_t> mine = Long(1);
  for (uint8_t b : Str0("Hi")) mine.push_back(b);
  // A parameter given by name has id 0; the dump relies on the same rule to choose between
  // printing the number and the name.
  EXPECT_EQ(text.presParams[2], (PresParam{0, "my param", mine}));
  // The PM block for WinCreateWindow holds the numbered ones.
  std::vector<uint8_t> block = PresParamsBlock(text.presParams);
  ULONG cb;
  // Copied out with memcpy because the block is a plain byte vector, and reading it through a
  // ULONG pointer would break the aliasing rules.
  std::memcpy(&cb, block.data(), 4);
  // The count leaves out its own four bytes. Each parameter has an 8-byte head (id and length)
  // before its value: the font text is 22 characters plus NUL, 23 bytes, and the color is 4, so 8
  // + 23 + 8 + 4 = 43. "my param" adds nothing, as it has no number.
  EXPECT_EQ(cb, 8u + 23u + 8u + 4u);
  // In CTLDATA the suffix does decide the width: 0x001e becomes 1e 00, 0x0321L becomes 21 03 00
  // 00, and -1 becomes ff ff. The string "ab" adds its two bytes without a NUL, unlike a string in
  // PRESPARAMS.
  EXPECT_EQ(d.children[1].ctlData, Bytes({0x1e, 0, 0x1e, 0, 1, 0, 0x21, 3, 0, 0, 'a', 'b', 0xff, 0xff}));
  EXPECT_FALSE(d.children[1].ctlDataIsMenu);
  // Menu control data is an encoded menu inside the item's bytes, marked by this flag, so it can
  // be decoded directly with DecodeMenu and needs no module or resource id.
  ASSERT_TRUE(d.children[2].ctlDataIsMenu);
  MenuTemplate m;
  std::string why;
  ASSERT_TRUE(DecodeMenu(d.children[2].ctlData.data(), d.children[2].ctlData.size(), &m, &why)) << why;
  ASSERT_EQ(m.items.size(), 1u);
  EXPECT_EQ(m.items[0].text, "~Exit");
}

// Follows string literals from the script to the decoded text, using LTEXT as a carrier.
TEST(ResourceCompiler, TextsKeepMnemonicsAndTakeEscapes) {
  struct Case {
    const char* literal;
    const char* text;
  };
  // The literals are C++ raw strings, so the backslashes reach the resource compiler untouched and
  // it does the unescaping. \x41 is hex for 'A' and \102 is octal for 66, 'B'; a doubled quote
  // gives one quote, and neighboring literals are joined. The ~ of a mnemonic stays in the text.
  const Case cases[] = {{R"("~Save\tAlt+F9")", "~Save\tAlt+F9"},
                        {R"("Say ""hi""")", "Say \"hi\""},
                        {R"("a\\b")", "a\\b"},
                        {R"("\x41\102")", "AB"},
                        {R"("two " "parts")", "two parts"},
                        {R"("")", ""}};
  for (const Case& c : cases) {
    DialogItem it = Control(std::string("LTEXT ") + c.literal + ", 1, 0, 0, 1, 1");
    EXPECT_EQ(it.text, c.text) << c.literal;
  }
}

TEST(ResourceCompiler, MenusWithSubmenusSeparatorsStylesAndAttributes) {
  // Besides the nesting, the script uses BEGIN/END for two levels and braces for the third, and
  // puts PRESPARAMS before the first BEGIN, where they belong to the menu itself.
  MenuTemplate m = Menu(R"(
MENU 3000
PRESPARAMS PP_FONTNAMESIZE, "9.WarpSans"
BEGIN
  SUBMENU "~Notes", 2000
  BEGIN
    MENUITEM "~New\tAlt+F3", 2001
    MENUITEM SEPARATOR
    MENUITEM "~Close", SC_CLOSE, MIS_SYSCOMMAND, MIA_DISABLED | MIA_CHECKED
    SUBMENU "More", 2010, MIS_BREAK
    {
      MENUITEM "#1009", 2011, MIS_BITMAP
    }
  END
  MENUITEM "~Help", 2005, MIS_HELP | MIS_BUTTONSEPARATOR
END
)",
                        3000);
  ASSERT_EQ(m.presParams.size(), 1u);
  ASSERT_EQ(m.items.size(), 2u);
  const MenuItem& notes = m.items[0];
  // No style is written for this submenu, so it gets the default MIS_TEXT, and MIS_SUBMENU is
  // added on top.
  EXPECT_EQ(notes.style, MIS_TEXT | MIS_SUBMENU);
  EXPECT_EQ(notes.id, 2000);
  ASSERT_EQ(notes.submenu.size(), 4u);
  // Comparing whole items also proves what must be absent: no attribute, no presentation
  // parameters and no submenu.
  EXPECT_EQ(notes.submenu[0], (MenuItem{MIS_TEXT, 0, 2001, "~New\tAlt+F3", {}, {}}));
  // A separator has no text or id in the script; it gets 0xFFFF as its id and does not take
  // MIS_TEXT.
  EXPECT_EQ(notes.submenu[1], (MenuItem{MIS_SEPARATOR, 0, 0xFFFF, "", {}, {}}));
  EXPECT_EQ(notes.submenu[2],
            (MenuItem{USHORT(MIS_TEXT | MIS_SYSCOMMAND), USHORT(MIA_DISABLED | MIA_CHECKED), SC_CLOSE, "~Close", {}, {}}));
  const MenuItem& more = notes.submenu[3];
  // MIS_BREAK changes the layout and names no kind of item, so the default MIS_TEXT stays.
  // MIS_BITMAP in the submenu below does name a kind and replaces it.
  EXPECT_EQ(more.style, MIS_TEXT | MIS_BREAK | MIS_SUBMENU);
  ASSERT_EQ(more.submenu.size(), 1u);
  EXPECT_EQ(more.submenu[0].style, MIS_BITMAP);  // a bitmap item is not also text
  EXPECT_EQ(more.submenu[0].text, "#1009");
  EXPECT_EQ(m.items[1].style, MIS_TEXT | MIS_HELP | MIS_BUTTONSEPARATOR);
}

// Tests single entries first, then the block that a whole table turns into.
TEST(ResourceCompiler, AcceleratorKeysAndOptions) {
  struct Case {
    const char* entry;
    USHORT fs, key;
  };
  // With no type among the options, the form of the key decides: a VK_* name gives AF_VIRTUALKEY,
  // while a string or a bare number such as 65 gives AF_CHAR. A leading ^ is taken off and becomes
  // AF_CONTROL, so "^S" has key 'S'. Modifiers only add bits.
  const Case cases[] = {
      {"VK_F2, 100, VIRTUALKEY, ALT", AF_VIRTUALKEY | AF_ALT, VK_F2},
      {"VK_F4, 102, ALT", AF_VIRTUALKEY | AF_ALT, VK_F4},  // a VK_ name implies VIRTUALKEY
      {"\"a\", 103", AF_CHAR, 'a'},
      {"\"^S\", 104", AF_CHAR | AF_CONTROL, 'S'},
      {"\"x\", 105, CHAR, SHIFT, CONTROL", AF_CHAR | AF_SHIFT | AF_CONTROL, 'x'},
      {"65, 106", AF_CHAR, 65},
      {"0x3B, 107, SCANCODE", AF_SCANCODE, 0x3B},
      {"VK_F4, SC_CLOSE, VIRTUALKEY, ALT, SYSCOMMAND", AF_VIRTUALKEY | AF_ALT | AF_SYSCOMMAND, VK_F4},
      {"VK_F1, 108, VIRTUALKEY, HELP", AF_VIRTUALKEY | AF_HELP, VK_F1},
      {"VK_ALT, 109, VIRTUALKEY, LONEKEY", AF_VIRTUALKEY | AF_LONEKEY, VK_ALT},
  };
  for (const Case& c : cases) {
    CompileResult r = Compile(std::string("ACCELTABLE 3000\nBEGIN\n  ") + c.entry + "\nEND\n");
    ASSERT_TRUE(r.ok) << c.entry << ": " << r.error;
    ScopedModule m(r.blob);
    AccelTable t;
    ASSERT_TRUE(LoadAccelTable(m.get(), 3000, &t));
    ASSERT_EQ(t.entries.size(), 1u) << c.entry;
    EXPECT_EQ(t.entries[0].fs, c.fs) << c.entry;
    EXPECT_EQ(t.entries[0].key, c.key) << c.entry;
  }
  // The table as WinCreateAccelTable takes it: count, code page, entries.
  CompileResult r = Compile("CODEPAGE 850\nACCELTABLE 1 { VK_F2, 100, ALT\n VK_F3, 101, ALT }");
  ASSERT_TRUE(r.ok) << r.error;
  ScopedModule m(r.blob);
  AccelTable t;
  ASSERT_TRUE(LoadAccelTable(m.get(), 1, &t));
  std::vector<uint8_t> block = AccelTableBlock(t);
  // Four bytes of header, the 16-bit count and code page, then the two entries with nothing
  // between or after them.
  ASSERT_EQ(block.size(), 4u + 2 * sizeof(ACCEL));
  const auto* table = reinterpret_cast<const ACCELTABLE*>(block.data());
  EXPECT_EQ(table->cAccel, 2);
  // CODEPAGE applies to the resources after it, so the table carries 850 though its own statement
  // names no code page.
  EXPECT_EQ(table->codepage, 850);
  // Index 1 is checked rather than 0 because it also proves the distance between entries.
  EXPECT_EQ(table->aaccel[1].fs, AF_VIRTUALKEY | AF_ALT);
  EXPECT_EQ(table->aaccel[1].key, VK_F3);
  EXPECT_EQ(table->aaccel[1].cmd, 101);
}

TEST(ResourceCompiler, StringTablesRawDataAndHelpTables) {
  // The script mixes forms that mean the same: the comma after a string id is optional, and so is
  // the one between the values "xy" and 3 in RCDATA.
  CompileResult r = Compile(R"(
STRINGTABLE
BEGIN
  1, "one"
  2 "two\ttabs"
  0xFFFF "last"
END
RCDATA 5 BEGIN 1, 2L, "xy" 3 END
HELPTABLE 4000
BEGIN
  HELPITEM 3000, 4001, 100
END
HELPSUBTABLE 4001 SUBITEMSIZE 2
BEGIN
  HELPSUBITEM 3003, 10
END
)");
  ASSERT_TRUE(r.ok) << r.error;
  ScopedModule m(r.blob);
  std::string s;
  ASSERT_TRUE(LoadStringResource(m.get(), 2, &s));
  EXPECT_EQ(s, "two\ttabs");
  // 0xFFFF is the highest id a 16-bit field can hold, so this covers the upper end of the range.
  ASSERT_TRUE(LoadStringResource(m.get(), 0xFFFF, &s));
  EXPECT_EQ(s, "last");
  // An id that is not in the table makes the load fail rather than return an empty string.
  EXPECT_FALSE(LoadStringResource(m.get(), 3, &s));
  std::vector<uint8_t> raw;
  ASSERT_TRUE(QueryResource(m.get(), RT_RCDATA, 5, &raw));
  // 1 takes two bytes, 2L takes four, "xy" its two characters without a NUL and 3 two bytes, ten
  // in all; no padding aligns the last word after the string.
  EXPECT_EQ(raw, Bytes({1, 0, 2, 0, 0, 0, 'x', 'y', 3, 0}));
  ASSERT_TRUE(QueryResource(m.get(), RT_HELPTABLE, 4000, &raw));
  // The words are stored low byte first: 3000 is 0x0BB8, 4001 is 0x0FA1, then 100 and the 0 word
  // that ends the table.
  EXPECT_EQ(raw, Bytes({0xb8, 0x0b, 0xa1, 0x0f, 100, 0, 0, 0}));
  ASSERT_TRUE(QueryResource(m.get(), RT_HELPSUBTABLE, 4001, &raw));
  // The subtable starts with its item size, the 2 from SUBITEMSIZE, before the words 3003 (0x0BBB)
  // and 10 and the closing 0 word.
  EXPECT_EQ(raw, Bytes({2, 0, 0xbb, 0x0b, 10, 0, 0, 0}));
}

TEST(ResourceCompiler, PreprocessorDefinesConditionsAndIncludes) {
  // The shared header mixes what scripts may read with C++ they must skip.
  const char* header = R"(
#pragma once
#include <cstdint>
#define ID_MAIN 3000
#define ID_NEXT (ID_MAIN + 1)
#define PAIR(a, b) ((a) * 100 + (b))
#define TITLE "Velluno/2"
namespace app {
inline constexpr uint16_t ID_FROM_CPP = 0x10 | 0x01;
constexpr int kSkipped = sizeof(int);
enum Commands : uint16_t { CMD_FIRST = 100, CMD_SECOND, CMD_TENTH = CMD_FIRST + 9 };
enum class Scoped { kNotTaken = 7 };
struct S { int f(int x = 3) const; };
inline int Helper(int v) { const int local = v; return local; }
}
#ifndef RC_INVOKED
#error only C++ gets here
#endif
)";
  // Each condition has one branch that must win. NOWHERE is undefined and 3000 < 100 is false, so
  // the #if fails; the #elif holds and WIDTH is 40. The other branches would give 1 or 2, or stop
  // with #error, so a wrong choice cannot pass unnoticed.
  const char* script = R"(
#include "ids.h"
/* a block
   comment */
#ifdef ID_MAIN
#  define SHOWN WS_VISIBLE   // line comment
#else
#  error not taken
#endif
#if defined(NOWHERE) || ID_MAIN < 100
#  define WIDTH 1
#elif ID_MAIN == 3000 && !defined NOWHERE
#  define WIDTH 40
#else
#  define WIDTH 2
#endif
DLGTEMPLATE ID_MAIN
BEGIN
  DIALOG TITLE, ID_MAIN, 0, 0, WIDTH * 2 + 1, 10
  BEGIN
    PUSHBUTTON "a", ID_NEXT, 0, 0, WIDTH, PAIR(1, 2)
    PUSHBUTTON "b", ID_FROM_CPP, 0, 0, 1, 1, SHOWN
    PUSHBUTTON "c", CMD_SECOND, 0, 0, 1, 1
    PUSHBUTTON "d", CMD_TENTH, 0, 0, 1, 1
  END
END
RCINCLUDE more.dlg
)";
  const char* more = "STRINGTABLE { ID_MAIN TITLE }\n";
  // The header and the second script exist only in memory, beside the main script, so finding them
  // shows that names are looked up from the script's own directory.
  CompileResult r = Compile(script, {{"/mem/ids.h", header}, {"/mem/more.dlg", more}});
  ASSERT_TRUE(r.ok) << r.error;
  ScopedModule m(r.blob);
  DialogTemplate t;
  ASSERT_TRUE(LoadDialogTemplate(m.get(), 3000, &t));
  EXPECT_EQ(t.root.text, "Velluno/2");
  // WIDTH * 2 + 1 with WIDTH 40 is 81, which also shows that the multiplication binds tighter than
  // the addition.
  EXPECT_EQ(t.root.cx, 81);
  ASSERT_EQ(t.root.children.size(), 4u);
  EXPECT_EQ(t.root.children[0].id, 3001);
  EXPECT_EQ(t.root.children[0].cx, 40);
  // PAIR(1, 2) expands to ((1) * 100 + (2)), so cy is 102.
  EXPECT_EQ(t.root.children[0].cy, 102);
  // This id comes from a C++ constant in the header, not from a #define: 0x10 | 0x01 is 0x11.
  EXPECT_EQ(t.root.children[1].id, 0x11);
  // An enumerator without a value is one more than the one before it, so CMD_SECOND is 101;
  // CMD_TENTH is worked out from CMD_FIRST as 100 + 9 = 109.
  EXPECT_EQ(t.root.children[2].id, 101);
  EXPECT_EQ(t.root.children[3].id, 109);
  std::string s;
  // The string comes from the RCINCLUDE file, which uses ID_MAIN and TITLE without including the
  // header: it shares the macros of the script that pulls it in.
  ASSERT_TRUE(LoadStringResource(m.get(), 3000, &s));
  EXPECT_EQ(s, "Velluno/2");
  // Every file read is a dependency of the build.
  EXPECT_NE(std::find(r.files.begin(), r.files.end(), "/mem/ids.h"), r.files.end());
  EXPECT_NE(std::find(r.files.begin(), r.files.end(), "/mem/more.dlg"), r.files.end());
  restest::TestReader reader;
  reader.memory.files[restest::kScript] = "STRINGTABLE { 1 \"x\" }";
  CompileOptions fresh = restest::Options();
  fresh.symbols = nullptr;  // the API headers read with the script
  // Without ready-made symbols CompileResources loads each prelude through its own preprocessor,
  // and only then do those headers appear in its list of files.
  r = CompileResources(restest::kScript, fresh, reader);
  EXPECT_NE(std::find(r.files.begin(), r.files.end(), VX_SOURCE_DIR "/os2/win/winconst.h"), r.files.end());
  // What the header's C++ hides stays hidden.
  CompileResult hidden = Compile("#include \"ids.h\"\nSTRINGTABLE { kSkipped \"x\" }", {{"/mem/ids.h", header}});
  EXPECT_FALSE(hidden.ok);
  // The sizeof initializer is no obstacle while the header is read. The name is simply not taken
  // over, and the error comes where the script uses it.
  EXPECT_NE(hidden.error.find("unknown symbol kSkipped"), std::string::npos) << hidden.error;
  // Enumerators of an enum class are not visible by their bare name in C++, and scripts do not see
  // them either.
  hidden = Compile("#include \"ids.h\"\nSTRINGTABLE { kNotTaken \"x\" }", {{"/mem/ids.h", header}});
  EXPECT_FALSE(hidden.ok);
}

TEST(ResourceCompiler, ImagesAreEmbeddedWhenTheyParseAsTheirKind) {
  std::string dir = VX_RES_TESTDATA;
  std::string bmp = std::string(VX_BMP_TESTDATA) + "/good/pal8.bmp";
  std::string icon;
  // The icon is read from disk and handed over again as a memory file, so that the unquoted
  // relative name images/green.ico can be tried against the script's directory. The other two
  // images are given by quoted paths.
  ASSERT_TRUE(DiskReader().Read(dir + "/green.ico", &icon));
  CompileResult r = Compile("POINTER 1 \"" + dir + "/twosizes.ptr\"\nICON 2 images/green.ico\nBITMAP 3 \"" + bmp + "\"\n",
                            {{"/mem/images/green.ico", icon}});
  ASSERT_TRUE(r.ok) << r.error;
  ScopedModule m(r.blob);
  std::vector<uint8_t> raw;
  ASSERT_TRUE(QueryResource(m.get(), RT_POINTER, 2, &raw));  // ICON and POINTER are one type
  ASSERT_TRUE(QueryResource(m.get(), RT_BITMAP, 3, &raw));
  EXPECT_EQ(raw.size(), 9254u);
  // Images count as files read, so a changed bitmap can trigger a rebuild just as a changed header
  // does.
  EXPECT_NE(std::find(r.files.begin(), r.files.end(), bmp), r.files.end());
}

// Each row pairs a broken script with the start its message must have and a part of the text that
// must follow.
TEST(ResourceCompiler, ErrorsNameFileAndLine) {
  std::string dir = VX_RES_TESTDATA;
  struct Case {
    std::string script;
    const char* where;
    const char* message;
  };
  const Case cases[] = {
      {"STRINGTABLE\nBEGIN\n  1 \"a\"\n  2 \"unterminated\nEND\n", "/mem/test.rc:4:", "closing quote"},
      {"DLGTEMPLATE 1\nBEGIN\n DIALOG \"\", 1, 0, 0, 1, 1\n BEGIN\n  LTEXT \"x\", 2, 0, 0, 1, 1, WS_NOSUCH\n END\nEND\n",
       "/mem/test.rc:5:", "unknown symbol WS_NOSUCH"},
      {"DLGTEMPLATE 1\nBEGIN\n DIALOG \"\", 1, 0, 0, 1, 1\n BEGIN\n  LTEXT \"x\", 2, 0, 0, 1\n END\nEND\n",
       "/mem/test.rc:6:", "',' expected after cx"},
      {"DLGTEMPLATE 1\nBEGIN\n DIALOG \"\", 1, 40000, 0, 1, 1\nEND\n", "/mem/test.rc:3:", "x 40000 is outside"},
      {"MENU 1\nBEGIN\n  MENUITEM \"a\", 1\n  BOGUS \"b\", 2\nEND\n", "/mem/test.rc:4:", "MENUITEM or SUBMENU expected"},
      {"ACCELTABLE 1\nBEGIN\n  \"ab\", 1\nEND\n", "/mem/test.rc:3:", "one character"},
      {"ACCELTABLE 1\nBEGIN\n  VK_F1, 1, VIRTUALKEY, CHAR\nEND\n", "/mem/test.rc:3:", "one of CHAR, VIRTUALKEY"},
      {"ACCELTABLE 1\nBEGIN\n  VK_F1, 1, MAGIC\nEND\n", "/mem/test.rc:3:", "unknown accelerator option"},
      {"STRINGTABLE { 1 \"a\" }\n\nSTRINGTABLE { 1 \"b\" }\n", "/mem/test.rc:3:", "defined twice (first at /mem/test.rc:1)"},
      {"\n#include \"missing.h\"\n", "/mem/test.rc:2:", "cannot find include file missing.h"},
      {"#if 1\nSTRINGTABLE { 1 \"a\" }\n", "/mem/test.rc:1:", "#if without #endif"},
      {"#endif\n", "/mem/test.rc:1:", "#endif without #if"},
      {"#if 1 / 0\n#endif\n", "/mem/test.rc:1:", "division by zero"},
      {"#error stop here\n", "/mem/test.rc:1:", "#error stop here"},
      {"#include \"bad.h\"\n", "/mem/bad.h:3:", "#error broken header"},
      {"RCINCLUDE bad.dlg\n", "/mem/bad.dlg:2:", "unknown resource statement"},
      {"POINTER 1 nothere.ptr\n", "/mem/test.rc:1:", "cannot open file nothere.ptr"},
      {"BITMAP 1 \"" + dir + "/green.ico\"\n", "/mem/test.rc:1:", "not a bitmap"},
      {"POINTER 1 \"" + dir + "/make_images.py\"\n", "/mem/test.rc:1:", "not an OS/2 bitmap"},
      {"DLGTEMPLATE 1 { DIALOG \"\", 1, 0, 0, 1, 1\n DIALOG \"\", 2, 0, 0, 1, 1 }\n", "/mem/test.rc:2:",
       "holds one window"},
      {"DLGTEMPLATE 1 { CONTROL \"\", 1, 0, 0, 1, 1, 0x70000, 0 }\n", "/mem/test.rc:1:", "bad window class"},
      {"RCDATA 1 { 70000 }\n", "/mem/test.rc:1:", "does not fit in 16 bits"},
      {"#define LOOP LOOP + 1\nSTRINGTABLE { LOOP \"x\" }\n", "/mem/test.rc:2:", "unknown symbol LOOP"},
      {"#define F(a, b) a\nSTRINGTABLE { F(1) \"x\" }\n", "/mem/test.rc:2:", "takes 2 arguments"},
      {"HELPTABLE 1 { HELPITEM 1, 2 }\n", "/mem/test.rc:1:", "has 3 values"},
      {"#define A(x) x x x x x x x x\nSTRINGTABLE { A(A(A(A(A(A(A(1))))))) \"x\" }\n", "/mem/test.rc:2:",
       "macro expansion too large"},
      {"FROBNICATE 1\n", "/mem/test.rc:1:", "unknown resource statement FROBNICATE"},
      {"STRINGTABLE { 1 \"a\" ", "/mem/test.rc:1:", "end of the file"},
  };
  for (const Case& c : cases) {
    // Both faulty files are offered to all rows, though only the rows that include them read them.
    // Their messages must name the included file and its own line, not the script's.
    CompileResult r = Compile(c.script, {{"/mem/bad.h", "#pragma once\n\n#error broken header\n"},
                                         {"/mem/bad.dlg", "\nNOTASTATEMENT\n"}});
    EXPECT_FALSE(r.ok) << c.script;
    // rfind with position 0 can match only at the very start, so this tests a prefix: the message
    // must begin with the file and line.
    EXPECT_EQ(r.error.rfind(c.where, 0), 0u) << c.script << "\n-> " << r.error;
    EXPECT_NE(r.error.find(std::string("error: ")), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.script << "\n-> " << r.error;
    // A failed compilation leaves no partial blob behind, even when earlier statements in the
    // script were good.
    EXPECT_TRUE(r.blob.empty());
  }
}

TEST(ResourceCompiler, DeepNestingAndLongTextsAreRefused) {
  // Deep nesting is refused with a message, not a crash, in dialogs and menus alike.
  std::string deep = "DLGTEMPLATE 1\n";
  // Each round opens a block inside the control of the round before, giving 40 levels. The braces
  // balance, so depth is the only thing to complain about.
  for (int i = 0; i < 40; ++i) deep += "{ CONTROL \"\", 1, 0, 0, 1, 1, WC_STATIC\n";
  for (int i = 0; i < 40; ++i) deep += "}\n";
  CompileResult r = Compile(deep);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("nest too deeply"), std::string::npos) << r.error;
  std::string menu = "MENU 1\n";
  for (int i = 0; i < 40; ++i) menu += "{ SUBMENU \"s\", 1\n";
  for (int i = 0; i < 41; ++i) menu += "}\n";
  r = Compile(menu);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("nest too deeply"), std::string::npos) << r.error;
  // 70000 characters is past 65535, the most a 16-bit length can express; the text must be
  // refused, not cut short or wrapped around.
  r = Compile("STRINGTABLE { 1 \"" + std::string(70000, 'x') + "\" }");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("longer than 65535"), std::string::npos) << r.error;
}

}  // namespace
