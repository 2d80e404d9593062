// The rest of the notes program's resources: the twenty note templates, the
// main panel with its menu bar and keys, the pictures, and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "os2/gpi/gpi.h"
#include "os2/gpi/imagefile.h"
#include "os2/res/pmres.h"
#include "os2/win/platform.h"
#include "resources/compiled/template_checks.h"
#include "resources/vellux_ids.h"

namespace restpl {
namespace {

// Reads the notes program's built-in resources back and compares them with tables of literal
// values, so a changed id, position, text or size shows up as a failed row. Dialogs come through
// LoadVellux, while menus, keys and pictures come through the os2 loaders. The picture tests go
// further and also load the icon and bitmaps through the window and graphics calls. Size checks
// are assertions wherever later lines index by position, so a short list ends the test instead of
// being read past its end. The tests share no data, but a resource added to the program must also
// be entered in the full list of the last test.
TEST(NoteTemplates, TwentyAlikeAtTheirOwnPlaces) {
  struct Row {
    // Counted from 1, so uses as an array index subtract one.
    int slot;
    USHORT id;
    SHORT x, y;
  };
  const Row rows[] = {
      {1, 3015, 181, 174},  {2, 3044, 81, 167},   {3, 3045, 139, 171},  {4, 3046, 333, 176},
      {5, 3047, 320, 176},  {6, 3048, 323, 185},  {7, 3049, 332, 174},  {8, 3050, 371, 177},
      {9, 3051, 350, 171},  {10, 3052, 347, 172}, {11, 3053, 337, 171}, {12, 3054, 345, 172},
      {13, 3055, 356, 165}, {14, 3056, 348, 173}, {15, 3057, 355, 170}, {16, 3058, 358, 177},
      {17, 3059, 329, 176}, {18, 3060, 343, 176}, {19, 3061, 339, 182}, {20, 3062, 334, 177},
  };
  // Must stay in slot order, because the loop reads it at slot - 1. Slot 2 reads ids[1], which is
  // IDD_NOTE_2, and expects 3044; this ties each name in the header to its literal number.
  const USHORT ids[] = {IDD_NOTE_1,  IDD_NOTE_2,  IDD_NOTE_3,  IDD_NOTE_4,  IDD_NOTE_5,  IDD_NOTE_6,  IDD_NOTE_7,
                        IDD_NOTE_8,  IDD_NOTE_9,  IDD_NOTE_10, IDD_NOTE_11, IDD_NOTE_12, IDD_NOTE_13, IDD_NOTE_14,
                        IDD_NOTE_15, IDD_NOTE_16, IDD_NOTE_17, IDD_NOTE_18, IDD_NOTE_19, IDD_NOTE_20};
  const ULONG mle = WS_VISIBLE | WS_TABSTOP | MLS_WORDWRAP | MLS_IGNORETAB;
  for (const Row& r : rows) {
    // All rows run the same checks, so a failure message needs the slot to show which template is
    // wrong.
    SCOPED_TRACE(testing::Message() << "slot " << r.slot);
    EXPECT_EQ(ids[r.slot - 1], r.id);
    DialogTemplate t = LoadVellux(r.id);
    const DialogItem& f = t.root;
    EXPECT_EQ(f.classNumber, 1u);
    EXPECT_EQ(f.id, r.id);
    EXPECT_EQ(f.text, "");
    EXPECT_EQ(f.x, r.x);
    EXPECT_EQ(f.y, r.y);
    // No border bit and not visible: the note's border is put on at run time.
    EXPECT_EQ(f.style, WS_CLIPSIBLINGS | WS_SAVEBITS | FS_NOBYTEALIGN | FS_SCREENALIGN);
    EXPECT_TRUE(f.hasFrameFlags);
    EXPECT_EQ(f.frameFlags, FCF_TITLEBAR | FCF_SYSMENU | FCF_NOBYTEALIGN);
    EXPECT_EQ(Colour(f, PP_FOREGROUNDCOLOR), kBlack);
    EXPECT_EQ(Colour(f, PP_BACKGROUNDCOLOR), kLightGrey);
    // Stops here on any other count, since the loop below reads children 0 and 1.
    ASSERT_EQ(f.children.size(), 2u);
    // Children are matched by position: the plain text control has to come first in the template
    // and the one with the scroll bar second.
    const struct {
      USHORT id;
      ULONG style;
    } texts[] = {{IDC_NOTE_TEXT, mle}, {IDC_NOTE_TEXT_VSCROLL, mle | MLS_VSCROLL}};
    for (size_t i = 0; i < 2; ++i) {
      const DialogItem& c = f.children[i];
      EXPECT_EQ(c.id, texts[i].id);
      EXPECT_EQ(c.className, "GUIMLE");
      EXPECT_EQ(c.style, texts[i].style);
      EXPECT_EQ(Colour(c, PP_FOREGROUNDCOLOR), kBlack);
      // The same yellow that the picture file tests count as note pixels.
      EXPECT_EQ(Colour(c, PP_BACKGROUNDCOLOR), 0xFFFF65u);
      EXPECT_TRUE(c.ctlData.empty()) << "no text limit";
    }
  }
}

// ---------------------------------------------------------------- main panel

const ControlRow kMainPanelControls[] = {
    {kNoId, "GUISTATIC", "Tile Style", 8, 22, 96, 81, kGroupBox | G, nullptr, 0},
    {3001, "GUIPICBUTTON", "", 210, 20, 94, 81, 0x80000504, nullptr, 0},
    {kNoId, "GUISTATIC", "Notes In Use", 112, 22, 90, 81, kGroupBox | G, nullptr, 0},
    {3002, "GUILISTBOX", "", 120, 26, 74, 66, kList | G | T, nullptr, 0},
    {3003, "GUIBUTTON", "Horiz from top", 16, 84, 82, 10, kRadio | G | T, "6.System VIO", 0},
    {3004, "GUIBUTTON", "Horiz from bot", 16, 72, 82, 10, kRadio, "6.System VIO", 0},
    {3005, "GUIBUTTON", "Vert from left", 16, 60, 82, 10, kRadio, "6.System VIO", 0},
    {3006, "GUIBUTTON", "Vert from right", 16, 48, 83, 10, kRadio, "6.System VIO", 0},
    {3007, "GUIBUTTON", "Stack Notes", 16, 36, 82, 10, kRadio, "6.System VIO", 0},
    {3008, "GUIBUTTON", "U stick 'em", 16, 24, 82, 10, kRadio, "6.System VIO", 0},
    {3009, "GUIBUTTON", "~New", 5, 3, 46, 14, kPush | G | T, nullptr, 0},
    {3010, "GUIBUTTON", "Config~ure", 55, 3, 46, 14, kPush | T, nullptr, 0},
    {3011, "GUIBUTTON", "~Tile", 106, 3, 46, 14, kPush | T, nullptr, 0},
    {3012, "GUIBUTTON", "Hide a~ll", 157, 3, 46, 14, kPush | T, nullptr, 0},
    {3013, "GUIBUTTON", "~Delete", 207, 3, 46, 14, kPush | T, nullptr, 0},
    {3014, "GUIBUTTON", "E~xit", 258, 3, 46, 14, kPush | T, nullptr, 0},
};

TEST(MainPanel, FrameClientAndControls) {
  DialogTemplate t = LoadVellux(IDD_MAIN_PANEL);
  const DialogItem& f = t.root;
  EXPECT_EQ(f.classNumber, 1u);
  EXPECT_EQ(f.id, IDD_MAIN_PANEL);
  EXPECT_EQ(f.text, "Velluno/2 - main panel");
  EXPECT_EQ(f.x, 72);
  EXPECT_EQ(f.y, 88);
  EXPECT_EQ(f.cx, 311);
  EXPECT_EQ(f.cy, 115);
  EXPECT_EQ(f.style, FS_NOBYTEALIGN | FS_DLGBORDER);
  EXPECT_TRUE(f.hasFrameFlags);
  // Title bar, menu bar and minimize button; no system menu, no sizing border.
  EXPECT_EQ(f.frameFlags, FCF_TITLEBAR | FCF_MENU | FCF_MINBUTTON | FCF_NOBYTEALIGN);
  // The frame's only child is its client window; the panel's controls hang below the client, which
  // is why the client and not the frame goes to ExpectControls.
  ASSERT_EQ(f.children.size(), 1u);
  const DialogItem& client = f.children[0];
  EXPECT_EQ(client.id, FID_CLIENT);
  EXPECT_EQ(client.className, "Frame1");
  EXPECT_EQ(client.style, WS_VISIBLE);
  EXPECT_EQ(Colour(client, PP_FOREGROUNDCOLOR), kBlack);
  EXPECT_EQ(Colour(client, PP_BACKGROUNDCOLOR), kLightGrey);
  ExpectControls(client, kMainPanelControls);
  // No value means that the template gives the control no colour of its own. Only the client
  // carries the panel's black on light grey.
  for (const DialogItem& c : client.children) {
    EXPECT_EQ(Colour(c, PP_FOREGROUNDCOLOR), std::nullopt) << c.id;
    EXPECT_EQ(Colour(c, PP_BACKGROUNDCOLOR), std::nullopt) << c.id;
  }
}

TEST(MainPanel, MenuBar) {
  os2::res::MenuTemplate m;
  // The menu, the accelerator table and the dialog share one id and are told apart by resource
  // type.
  ASSERT_TRUE(os2::res::LoadMenuTemplate(NULLHANDLE, IDD_MAIN_PANEL, &m));
  struct Item {
    USHORT id;
    const char* text;
  };
  struct Sub {
    USHORT id;
    const char* text;
    std::vector<Item> items;
  };
  // Order counts, for submenus as well as their items. The ids are written out because they are
  // not a plain run: 2004 is not used.
  const Sub expected[] = {
      {2000, "~File", {{2001, "~Save"}, {2002, "E~xit"}}},
      {2003, "~Information", {{2005, "~Product Information"}}},
      {2006,
       "~Options",
       {{2007, "~New"},
        {2008, "Config~ure"},
        {2009, "~Tile Notes"},
        {2010, "~Hide/Show Notes"},
        {2011, "~Delete Note"},
        {2012, "Delete ~All Notes"},
        {2013, "Note Detai~ls       Alt+D"}}},
  };
  ASSERT_EQ(m.items.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const auto& s = m.items[i];
    EXPECT_EQ(s.id, expected[i].id);
    EXPECT_EQ(s.text, expected[i].text);
    EXPECT_EQ(s.style, MIS_TEXT | MIS_SUBMENU);
    EXPECT_EQ(s.attribute, 0);
    ASSERT_EQ(s.submenu.size(), expected[i].items.size()) << s.text;
    for (size_t k = 0; k < s.submenu.size(); ++k) {
      EXPECT_EQ(s.submenu[k].id, expected[i].items[k].id);
      // The Alt+D inside the last text is only a label; the key itself comes from the accelerator
      // table, checked in AltKeys.
      EXPECT_EQ(s.submenu[k].text, expected[i].items[k].text);
      EXPECT_EQ(s.submenu[k].style, MIS_TEXT);
      EXPECT_EQ(s.submenu[k].attribute, 0) << "enabled until the program says otherwise";
    }
  }
}

TEST(MainPanel, AltKeys) {
  os2::res::AccelTable a;
  ASSERT_TRUE(os2::res::LoadAccelTable(NULLHANDLE, IDD_MAIN_PANEL, &a));
  const os2::res::AccelEntry expected[] = {
      {AF_CHAR | AF_ALT, 'a', 2000},
      {AF_CHAR | AF_ALT, 'b', 2003},
      {AF_CHAR | AF_ALT, 'c', 2006},
      {AF_CHAR | AF_ALT, 'd', 2013},
  };
  ASSERT_EQ(a.entries.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(a.entries[i], expected[i]) << i;
}

// ---------------------------------------------------------------- pictures

TEST(Pictures, InTheProgram) {
  // The screen size is input to the image reader; kind, cx and cy are what it should then pick.
  struct Row {
    USHORT type, id;
    int screenCx, screenCy;
    os2::gpi::ImageFile::Kind kind;
    int cx, cy;
  };
  using K = os2::gpi::ImageFile::Kind;
  // The icon appears twice because the screen size selects its entry: 1024 x 768 gives 40 x 40,
  // 800 x 600 gives 32 x 32.
  const Row rows[] = {
      {RT_POINTER, IDP_VELLUX, 1024, 768, K::kColorIcon, 40, 40},
      {RT_POINTER, IDP_VELLUX, 800, 600, K::kColorIcon, 32, 32},
      {RT_BITMAP, IDB_PANEL_PICTURE, 1024, 768, K::kBitmap, 138, 157},
      {RT_BITMAP, IDB_LOGO, 1024, 768, K::kBitmap, 325, 196},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(os2::res::QueryResource(NULLHANDLE, r.type, r.id, &bytes));
    os2::gpi::ImageFile img;
    std::string error;
    ASSERT_TRUE(os2::gpi::ParseImageFile(bytes.data(), bytes.size(), r.screenCx, r.screenCy, &img, &error)) << error;
    EXPECT_EQ(img.kind, r.kind);
    EXPECT_EQ(img.image.pixels.width, r.cx);
    EXPECT_EQ(img.image.pixels.height, r.cy);
    if (r.kind == K::kBitmap) {
      EXPECT_EQ(img.image.bitCount, 8) << "256 colours";
    }
  }
}

// The pictures as the windows get them: the icon at the system pointer size,
// the bitmaps at their own.
TEST(Pictures, LoadedFromTheProgram) {
  os2::gpi::ResetState();
  os2::Platform platform;
  for (LONG size : {32, 40}) {
    // Has to come before the load, as the expected width and height both follow this value.
    ASSERT_TRUE(WinSetSysValue(HWND_DESKTOP, SV_CXPOINTER, size));
    HPOINTER p = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, IDP_VELLUX);
    ASSERT_NE(p, NULLHANDLE) << size;
    os2::gpi::PointerImage img;
    ASSERT_TRUE(os2::gpi::QueryPointerImage(p, &img));
    EXPECT_EQ(img.width, size);
    EXPECT_EQ(img.height, size);
    EXPECT_EQ(img.xHotspot, size / 2) << "hot spot at the centre";
    EXPECT_EQ(img.yHotspot, size / 2);
    // One entry per pixel: 1024 for size 32, 1600 for size 40. The two lookups below rely on this
    // length.
    ASSERT_EQ(img.ops.size(), size_t(size * size));
    EXPECT_EQ(img.ops[0], os2::gpi::PointerImage::kTransparent) << "around the note";
    // Middle row times the row length, plus the middle column: 16 * 32 + 16 = 528 for size 32, 20
    // * 40 + 20 = 820 for size 40.
    EXPECT_EQ(img.ops[size_t(size / 2 * size + size / 2)], os2::gpi::PointerImage::kOpaque) << "on the note";
    POINTERINFO info;
    ASSERT_TRUE(WinQueryPointerInfo(p, &info));
    EXPECT_FALSE(info.fPointer) << "an icon";
    EXPECT_TRUE(WinDestroyPointer(p));
  }
  for (auto [id, cx, cy] : {std::tuple{IDB_PANEL_PICTURE, 138, 157}, std::tuple{IDB_LOGO, 325, 196}}) {
    // Width and height of 0 ask for the bitmap unstretched, so the header must report the stored
    // size.
    HBITMAP h = GpiLoadBitmap(NULLHANDLE, NULLHANDLE, id, 0, 0);
    ASSERT_NE(h, NULLHANDLE) << id;
    BITMAPINFOHEADER2 bmp{};
    // The query reads this field to learn how much of the structure it may fill, so it is set
    // first.
    bmp.cbFix = sizeof bmp;
    ASSERT_TRUE(GpiQueryBitmapInfoHeader(h, &bmp));
    EXPECT_EQ(bmp.cx, ULONG(cx)) << id;
    EXPECT_EQ(bmp.cy, ULONG(cy)) << id;
    EXPECT_TRUE(GpiDeleteBitmap(h));
  }
}

// Nothing in the program that its code does not know of.
TEST(Resources, ExactlyTheProgramsOwn) {
  // The installer's picture, 1010, is not listed, so the test fails if it ends up in this program.
  std::vector<std::pair<USHORT, USHORT>> expected = {
      {RT_POINTER, 1000}, {RT_BITMAP, 1008}, {RT_BITMAP, 1009},
      {RT_MENU, 3000},    {RT_ACCELTABLE, 3000}};
  for (USHORT id : {3000, 3015, 3018, 3070, 3073, 3076, 3077, 3088, 3092, 3093}) expected.push_back({RT_DIALOG, id});
  // Nineteen note templates for slots 2 to 20; slot 1 is 3015 in the line above. With the five
  // entries at the top and the ten single dialogs, 34 resources are expected.
  for (USHORT id = 3044; id <= 3062; ++id) expected.push_back({RT_DIALOG, id});
  auto got = os2::res::ListResources(NULLHANDLE);
  // Sorting both sides makes the listing order irrelevant, while a missing, extra or doubled entry
  // still breaks equality.
  std::sort(expected.begin(), expected.end());
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace restpl
