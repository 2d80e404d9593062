// The seven control classes against real controls loaded from the test
// template: the kind each reports, the properties of each kind, and the
// pictures of icon and bitmap statics and buttons.
#include "gui/ctl_test_fixture.h"
#include "gui/image.h"

namespace ctltest {
namespace {

using Controls = GuiCtlTest;

// Drives real controls through the runtime's property calls and compares the answers with what the
// controls report to standard window messages. Most tests load the template's dialog, pair a
// control with a hand-made window object through Bind or Object, and destroy the dialog at the
// end, so changes to the controls do not reach the next test. The others look at the registered
// classes or create a single button.
TEST_F(Controls, EveryClassReportsItsKindAndItself) {
  HWND dlg = LoadControls();
  ASSERT_NE(dlg, NULLHANDLE);
  struct Case {
    ULONG id;
    const char* kind;
  } cases[] = {
      {IDC_TEXT, "Static Text"},        {IDC_GROUP, "Group Box"},         {IDC_ICON, "Icon"},
      {IDC_BITMAP, "Bitmap"},           {IDC_RECT, "Rectangle"},          {IDC_NOTYPE, "left alone"},
      {IDC_PUSH, "Push Button"},        {IDC_CHECK, "Checkbox"},          {IDC_RADIO, "Radio Button"},
      {IDC_3STATE, "3-State Checkbox"}, {IDC_USER, "User Button"},        {IDC_ICONBUTTON, "Push Button"},
      {IDC_ENTRY, "Entry Field"},       {IDC_MLE, "Multi-Line Entry"},    {IDC_LIST, "Listbox"},
      {IDC_COMBO, "Combobox"},          {IDC_VSCROLL, "Vert. Scrollbar"}, {IDC_HSCROLL, "Horz. Scrollbar"},
  };
  for (const Case& c : cases) {
    HWND control = WinWindowFromID(dlg, c.id);
    ASSERT_NE(control, NULLHANDLE) << c.id;
    // The preset kind shows whether the control wrote one: a static of no known type, IDC_NOTYPE,
    // must leave it as it is.
    GuiWindow w = Object("left alone", 0, 0);
    w.module = 77;  // not the class's to change
    GuiQueryWindow(&w, control);
    EXPECT_STREQ(w.kind, c.kind) << c.id;
    EXPECT_EQ(w.id, c.id);
    EXPECT_EQ(w.window, control);
    EXPECT_EQ(w.client, control);
    EXPECT_EQ(w.parent, dlg);
    EXPECT_NE(w.procedure, nullptr);
    EXPECT_EQ(w.module, 77u);
    // The runtime area sits behind the standard class's words.
    char cls[32];
    WinQueryClassName(control, sizeof cls, cls);
    CLASSINFO ours;
    ASSERT_TRUE(WinQueryClassInfo(hab, cls, &ours));
    // The index the control answers plus the size of the area equals all the window words, so
    // nothing follows the area.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(control, WM_GUIDATAINDEX, nullptr, nullptr)) + GUI_AREA_SIZE, ours.cbWindowData)
        << cls;
  }
  WinDestroyWindow(dlg);
}

TEST_F(Controls, ClassesAreTheStandardOnesWithTheAreaAdded) {
  struct Case {
    const char* ours;
    PCSZ standard;
  } cases[] = {{GUISTATIC, WC_STATIC},     {GUISCROLLBAR, WC_SCROLLBAR}, {GUIMLE, WC_MLE},
               {GUILISTBOX, WC_LISTBOX},   {GUIENTRYFIELD, WC_ENTRYFIELD}, {GUICOMBOBOX, WC_COMBOBOX},
               {GUIBUTTON, WC_BUTTON}};
  for (const Case& c : cases) {
    CLASSINFO ours, standard;
    ASSERT_TRUE(WinQueryClassInfo(hab, c.ours, &ours)) << c.ours;
    ASSERT_TRUE(WinQueryClassInfo(hab, c.standard, &standard)) << c.ours;
    EXPECT_EQ(ours.cbWindowData, standard.cbWindowData + GUI_AREA_SIZE) << c.ours;
    // CS_PUBLIC is the one style bit that may differ from the standard class, because the
    // runtime's classes are registered for this process alone.
    EXPECT_EQ(ours.flClassStyle, standard.flClassStyle & ~CS_PUBLIC) << c.ours;
    // With the standard procedure still in place, the runtime's own messages, such as
    // WM_GUIDATAINDEX, would go unanswered.
    EXPECT_NE(ours.pfnWindowProc, standard.pfnWindowProc) << c.ours;
  }
}

// One row per property of a kind: an optional set, then the value a get answers.
struct Row {
  ULONG id;
  const char* kind;
  USHORT property;
  // When false, the row is a plain read and value is not used.
  bool set;
  USHORT value;
  // Need not equal value: setting the list's item count to 3 must still read 30, and an unknown
  // property reads 0.
  SHORT expected;
};

TEST_F(Controls, NumberPropertiesOfEachKind) {
  HWND dlg = LoadControls();
  ASSERT_NE(dlg, NULLHANDLE);
  HWND list = WinWindowFromID(dlg, IDC_LIST), combo = WinWindowFromID(dlg, IDC_COMBO);
  // The list gets 30 items, enough to scroll item 7 to the top, and the combination box just the
  // first five, so the two counts cannot be mistaken for each other.
  for (int i = 0; i < 30; ++i) {
    const std::string item = "item " + std::to_string(i);
    WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(item.c_str()));
    if (i < 5) WinSendMsg(combo, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(item.c_str()));
  }
  // Position 5 in a range of 0 to 10. It stays valid when the rows move the minimum to 2 and the
  // maximum to 20, so any change in it would come from the range calls.
  WinSendMsg(WinWindowFromID(dlg, IDC_VSCROLL), SBM_SETSCROLLBAR, MPFROMSHORT(5), MPFROM2SHORT(0, 10));
  GuiWindow entry = Bind(dlg, IDC_ENTRY, "Entry Field");
  // Eight characters, so that a selection from 2 to 5 lies inside the text.
  SetText(entry, "abcdefgh");
  GuiWindow mle = Bind(dlg, IDC_MLE, "Multi-Line Entry");
  SetText(mle, "one\ntwo\nthree");

  // The rows run from top to bottom on the same controls, and their order matters. The selection's
  // end is set to 5, then its start to 2, and the next read shows the end still at 5. Likewise the
  // scroll bar can take position 17 just because an earlier row raised its maximum from 10 to 20.
  const Row rows[] = {
      // Buttons: check state, default; 16 is not a button's.
      {IDC_CHECK, "Checkbox", GUIP_CHECKED, false, 0, 0},
      {IDC_CHECK, "Checkbox", GUIP_CHECKED, true, 1, 1},
      {IDC_3STATE, "3-State Checkbox", GUIP_CHECKED, true, 2, 2},
      {IDC_RADIO, "Radio Button", GUIP_CHECKED, true, 1, 1},
      {IDC_PUSH, "Push Button", GUIP_DEFAULT, false, 0, 1},
      {IDC_CHECK, "Checkbox", GUIP_DEFAULT, false, 0, 0},
      {IDC_PUSH, "Push Button", GUIP_DEFAULT, true, 0, 0},
      {IDC_PUSH, "Push Button", 16, true, 5, 0},
      // Entry field: the limit can be set but not read back; the selection's ends.
      {IDC_ENTRY, "Entry Field", GUIP_TEXTLIMIT, true, 40, 0},
      {IDC_ENTRY, "Entry Field", GUIP_SELEND, true, 5, 5},
      {IDC_ENTRY, "Entry Field", GUIP_SELSTART, true, 2, 2},
      {IDC_ENTRY, "Entry Field", GUIP_SELEND, false, 0, 5},
      // Multi-line entry.
      {IDC_MLE, "Multi-Line Entry", GUIP_TEXTLIMIT, true, 300, 300},
      {IDC_MLE, "Multi-Line Entry", GUIP_SELEND, true, 6, 6},
      {IDC_MLE, "Multi-Line Entry", GUIP_SELSTART, true, 1, 1},
      {IDC_MLE, "Multi-Line Entry", GUIP_SELEND, false, 0, 6},
      // List and combination boxes: count and selection are read only.
      {IDC_LIST, "Listbox", GUIP_ITEMCOUNT, false, 0, 30},
      {IDC_LIST, "Listbox", GUIP_ITEMCOUNT, true, 3, 30},
      {IDC_LIST, "Listbox", GUIP_SELECTION, false, 0, -1},
      {IDC_LIST, "Listbox", GUIP_SELECTION, true, 4, -1},
      {IDC_LIST, "Listbox", GUIP_TOPINDEX, true, 7, 7},
      {IDC_COMBO, "Combobox", GUIP_ITEMCOUNT, false, 0, 5},
      {IDC_COMBO, "Combobox", GUIP_SELECTION, false, 0, -1},
      // Scroll bar: each end of the range keeps the other end and the position.
      {IDC_VSCROLL, "Vert. Scrollbar", GUIP_POSITION, false, 0, 5},
      {IDC_VSCROLL, "Vert. Scrollbar", GUIP_RANGEMIN, true, 2, 2},
      {IDC_VSCROLL, "Vert. Scrollbar", GUIP_RANGEMAX, false, 0, 10},
      {IDC_VSCROLL, "Vert. Scrollbar", GUIP_POSITION, false, 0, 5},
      {IDC_VSCROLL, "Vert. Scrollbar", GUIP_RANGEMAX, true, 20, 20},
      {IDC_VSCROLL, "Vert. Scrollbar", GUIP_RANGEMIN, false, 0, 2},
      {IDC_VSCROLL, "Vert. Scrollbar", GUIP_POSITION, true, 17, 17},
      // Static texts have nothing of their own.
      {IDC_TEXT, "Static Text", 15, true, 1, 0},
      {IDC_TEXT, "Static Text", 17, false, 0, 0},
  };
  for (const Row& r : rows) {
    // Each row gets a new window object, so what carries over from row to row is held by the
    // control.
    GuiWindow w = Bind(dlg, r.id, r.kind);
    if (r.set) GuiSetProperty(&w, r.property, r.value);
    EXPECT_EQ(GuiGetProperty(&w, r.property), r.expected) << r.kind << " property " << r.property;
  }
  // What the properties changed is what the controls show.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(WinWindowFromID(dlg, IDC_CHECK), BM_QUERYCHECK, nullptr, nullptr)), 1u);
  // The button started as the default one, as its first row shows; the later row that set 0 must
  // have cleared the style bit too.
  EXPECT_FALSE(WinQueryWindowULong(WinWindowFromID(dlg, IDC_PUSH), QWL_STYLE) & BS_DEFAULT);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(list, LM_QUERYTOPINDEX, nullptr, nullptr)), 7);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(WinWindowFromID(dlg, IDC_VSCROLL), SBM_QUERYRANGE, nullptr, nullptr)),
            LONGFROMMR(MRFROM2SHORT(2, 20)));
  EXPECT_EQ(LONGFROMMR(WinSendMsg(WinWindowFromID(dlg, IDC_MLE), MLM_QUERYTEXTLIMIT, nullptr, nullptr)), 300u);
  WinDestroyWindow(dlg);
}

TEST_F(Controls, EntryFieldLimitIsSetThoughItReadsZero) {
  HWND dlg = LoadControls();
  GuiWindow entry = Bind(dlg, IDC_ENTRY, "Entry Field");
  GuiSetProperty(&entry, GUIP_TEXTLIMIT, 4);
  EXPECT_EQ(GuiGetProperty(&entry, GUIP_TEXTLIMIT), 0);
  WinSetFocus(HWND_DESKTOP, entry.window);
  // Empties the field, so that all four places are free for typing.
  SetText(entry, "");
  // The limit cannot be read back, so typing has to prove it: of six characters sent as key
  // messages, the first four stay.
  for (char c : std::string("abcdef")) WinSendMsg(entry.window, WM_CHAR, MPFROMSH2CH(KC_CHAR, 1, 0), MPFROM2SHORT(c, 0));
  EXPECT_EQ(Text(entry), "abcd");
  WinDestroyWindow(dlg);
}

TEST_F(Controls, TextPropertyRoundTripsAndEmptyClears) {
  HWND dlg = LoadControls();
  struct Case {
    ULONG id;
    const char* kind;
    const char* text;
  } cases[] = {
      {IDC_TEXT, "Static Text", "Hello"},
      {IDC_ENTRY, "Entry Field", "entry text"},
      {IDC_MLE, "Multi-Line Entry", "first line\nsecond line\n\nfourth \xC3\xA9t\xC3\xA9"},
      {IDC_PUSH, "Push Button", "~Done"},
  };
  for (const Case& c : cases) {
    GuiWindow w = Bind(dlg, c.id, c.kind);
    SetText(w, c.text);
    // The multi-line text has a blank line and two-byte UTF-8 characters, and the button's text a
    // tilde that marks its mnemonic; all must come back byte for byte.
    EXPECT_EQ(Text(w), c.text) << c.kind;
    // An empty string (null text) clears.
    GuiString empty;
    GuiStringConstruct(&empty);
    GuiSetTextProperty(&w, GUIP_TEXT, &empty);
    EXPECT_EQ(Text(w), "") << c.kind;
  }
  WinDestroyWindow(dlg);
}

TEST_F(Controls, MleTextKeepsLineEndsAsSingleLineFeedsAndResetsUndo) {
  HWND dlg = LoadControls();
  GuiWindow mle = Bind(dlg, IDC_MLE, "Multi-Line Entry");
  SetText(mle, "x\ny");
  EXPECT_EQ(LONGFROMMR(WinSendMsg(mle.window, MLM_QUERYLINECOUNT, nullptr, nullptr)), 2u);
  // Whatever format the control was left in, the text comes out with LF alone.
  WinSendMsg(mle.window, MLM_FORMAT, MPFROMLONG(MLFIE_CFTEXT), nullptr);
  // MLFIE_CFTEXT makes the control export CR LF line ends, so the read has to choose its own
  // format rather than rely on the current one.
  EXPECT_EQ(Text(mle), "x\ny");
  // Otherwise an undo could bring back what the field held before the text was set.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(mle.window, MLM_QUERYUNDO, nullptr, nullptr)), 0u);
  // Counts x, one line end and y; a CR LF pair would make it 4.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(mle.window, MLM_QUERYTEXTLENGTH, nullptr, nullptr)), 3u);
  // A long text goes in and out whole.
  std::string longText;
  // Makes 28890 characters: 10 lines of 7, 90 of 8, 900 of 9 and 2000 of 10. The uneven lengths
  // help to show a piece lost or doubled anywhere in the transfer.
  for (int i = 0; i < 3000; ++i) longText += "line " + std::to_string(i) + "\n";
  SetText(mle, longText.c_str());
  EXPECT_EQ(Text(mle), longText);
  WinDestroyWindow(dlg);
}

TEST_F(Controls, CommonPropertiesOfControls) {
  HWND dlg = LoadControls();
  GuiWindow w = Bind(dlg, IDC_TEXT, "Static Text");
  SWP before;
  WinQueryWindowPos(w.window, &before);
  EXPECT_EQ(GuiGetProperty(&w, GUIP_X), before.x);
  EXPECT_EQ(GuiGetProperty(&w, GUIP_WIDTH), before.cx);
  GuiSetProperty(&w, GUIP_X, 33);
  SWP after;
  WinQueryWindowPos(w.window, &after);
  EXPECT_EQ(after.x, 33);
  // Position and size are set together in one system call, so changing x alone must carry y, width
  // and height over unchanged.
  EXPECT_EQ(after.y, before.y);
  EXPECT_EQ(after.cx, before.cx);
  EXPECT_EQ(after.cy, before.cy);
  GuiSetProperty(&w, GUIP_Y, static_cast<USHORT>(-4));  // signed
  GuiSetProperty(&w, GUIP_HEIGHT, 17);
  WinQueryWindowPos(w.window, &after);
  EXPECT_EQ(after.x, 33);
  EXPECT_EQ(after.y, -4);
  EXPECT_EQ(after.cy, 17);
  // The value went in as the USHORT 65532 and must come back as -4, so both directions treat it as
  // a signed 16-bit number.
  EXPECT_EQ(GuiGetProperty(&w, GUIP_Y), -4);

  EXPECT_EQ(GuiGetProperty(&w, GUIP_VISIBLE), 1);
  GuiSetProperty(&w, GUIP_VISIBLE, 0);
  EXPECT_FALSE(WinIsWindowVisible(w.window));
  EXPECT_EQ(GuiGetProperty(&w, GUIP_VISIBLE), 0);
  GuiSetProperty(&w, GUIP_ENABLED, 0);
  EXPECT_FALSE(WinIsWindowEnabled(w.window));
  EXPECT_EQ(GuiGetProperty(&w, GUIP_ENABLED), 0);
  EXPECT_EQ(GuiGetProperty(&w, GUIP_ID), IDC_TEXT);
  GuiSetProperty(&w, GUIP_ID, 180);
  // Finding the control through the dialog by its new number shows that the change reached the
  // window itself.
  EXPECT_EQ(WinWindowFromID(dlg, 180), w.window);
  EXPECT_EQ(GuiGetProperty(&w, GUIP_UPDATE), 0);
  WinDestroyWindow(dlg);
}

TEST_F(Controls, UnknownPropertiesAnswerZeroAndChangeNothing) {
  HWND dlg = LoadControls();
  for (ULONG id : {IDC_TEXT, IDC_PUSH, IDC_ENTRY, IDC_MLE, IDC_LIST, IDC_VSCROLL}) {
    GuiWindow w = Bind(dlg, id, "Misspeled Kind");  // binding does not look at the kind
    SetText(w, "kept");
    SWP before;
    WinQueryWindowPos(w.window, &before);
    for (USHORT property : {USHORT{0}, USHORT{8}, USHORT{9}, USHORT{18}, USHORT{19}, USHORT{20}, USHORT{999}}) {
      EXPECT_EQ(GuiGetProperty(&w, property), 0) << id << " " << property;
      // If one of these numbers were taken for a position or size, the value 1 would move or
      // shrink the control, which the comparison after the loop looks for.
      EXPECT_EQ(GuiSetProperty(&w, property, 1), 0) << id << " " << property;
    }
    SWP after;
    WinQueryWindowPos(w.window, &after);
    EXPECT_EQ(Text(w), "kept") << id;
    // A number property read as a text is no text.
    EXPECT_EQ(Text(w, GUIP_VISIBLE), "") << id;
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.cy, before.cy);
    EXPECT_TRUE(WinIsWindowVisible(w.window));
  }
  WinDestroyWindow(dlg);
}

TEST_F(Controls, PicturesComeFromTheOwnersModule) {
  // Module 0 stands for the program's own resources, which hold the pictures; 0x7777 is a handle
  // under which none can be found.
  struct Case {
    HMODULE module;
    bool loaded;
  } cases[] = {{0, true}, {0x7777, false}};
  for (const Case& c : cases) {
    // LoadControls stores the module in the dialog's window object before loading the dialog.
    // TestDialogProc copies that object out on WM_GUIGETWINDOW, which is how a control learns
    // where to look.
    HWND dlg = LoadControls(c.module);
    ASSERT_NE(dlg, NULLHANDLE);
    HWND icon = WinWindowFromID(dlg, IDC_ICON), bitmap = WinWindowFromID(dlg, IDC_BITMAP);
    HWND button = WinWindowFromID(dlg, IDC_ICONBUTTON);
    GuiWindow iconObject = Object("Icon", IDC_ICON, icon);
    if (c.loaded) {
      EXPECT_EQ(Text(iconObject), "");
      EXPECT_NE(LONGFROMMR(WinSendMsg(icon, SM_QUERYHANDLE, nullptr, nullptr)), 0u);
      EXPECT_NE(LONGFROMMR(WinSendMsg(bitmap, SM_QUERYHANDLE, nullptr, nullptr)), 0u);
      // The style of the template is back, the text gone.
      EXPECT_EQ(WinQueryWindowULong(icon, QWL_STYLE) & 0xF, SS_ICON);
      // The mask keeps the low bits, where a static's type sits, and drops the other style flags.
      EXPECT_EQ(WinQueryWindowULong(bitmap, QWL_STYLE) & 0xF, SS_BITMAP);
      GuiWindow b = Object("Push Button", IDC_ICONBUTTON, button);
      // The button's text was the picture's number, #140, as the failing case below shows; it must
      // not stay beside the loaded picture.
      EXPECT_EQ(Text(b), "");
    } else {
      // Not found there: the text stays, and the standard control looks in the program.
      EXPECT_EQ(Text(iconObject), "#140");
      GuiWindow b = Object("Push Button", IDC_ICONBUTTON, button);
      EXPECT_EQ(Text(b), "#140");
    }
    // A picture that does not exist leaves an empty icon static.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(WinWindowFromID(dlg, IDC_MISSINGICON), SM_QUERYHANDLE, nullptr, nullptr)), 0u);
    // Both passes share one static dialog object, so this dialog goes before the next LoadControls
    // overwrites it.
    WinDestroyWindow(dlg);
  }
}

TEST_F(Controls, ButtonsStartUncheckedWhateverTheirControlData) {
  // Asks for a button that starts both checked and highlighted; the two queries below must still
  // answer 0.
  BTNCDATA data{sizeof(BTNCDATA), 1, 1, 0};
  HWND top = Top("top", 0, 0, 100, 100);
  // Created directly instead of from the template, so that the control data can be handed over.
  HWND b = WinCreateWindow(top, GUIBUTTON, "x", WS_VISIBLE | BS_AUTOCHECKBOX, 0, 0, 50, 10, top, HWND_TOP, 5, &data,
                           nullptr);
  ASSERT_NE(b, NULLHANDLE);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(b, BM_QUERYCHECK, nullptr, nullptr)), 0u);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(b, BM_QUERYHILITE, nullptr, nullptr)), 0u);
  // Destroying the parent destroys the button with it.
  WinDestroyWindow(top);
}

}  // namespace
}  // namespace ctltest
