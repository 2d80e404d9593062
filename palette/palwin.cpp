// The palette window: its client draws the swatches and holds the font list
// and the Edit button; both parts start drags.
#include "palette/palwin.h"

#include "os2/dlg/fontdlg.h"
#include "os2/shell/shell.h"
#include "os2/win/pmdrag.h"
#include "palette/colordlg.h"
#include "palette/layout.h"
#include "palette/sample.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace palette {

namespace {

// How far the pointer moves with button 1 down before a press becomes a drag.
constexpr LONG kDragDistance = 4;

enum class Part { kColors, kFonts };

// One per palette window. CreatePaletteWindow allocates it and stores it in the client's QWL_USER;
// the client deletes it on WM_DESTROY. An index into colors or fonts is -1 when there is none.
struct PaletteState {
  std::string path;
  Settings settings;
  Layout layout;
  HWND frame = NULLHANDLE, client = NULLHANDLE, list = NULLHANDLE;
  int selected = -1;  // the chosen swatch
  Part part = Part::kColors;  // what the Edit button edits
  int pressed = -1;  // a swatch pressed with button 1, until it moves or is let go
  POINTL pressAt{};
  int listPressed = -1;  // the same for a font
  POINTL listPressAt{};
};

// The list box's own procedure, as WinSubclassWindow returned it. FontListProc hands its messages
// on to it, so it must be set before the list is used.
PFNWP g_listProc = nullptr;

PaletteState* StateOf(HWND client) { return static_cast<PaletteState*>(WinQueryWindowPtr(client, QWL_USER)); }

// Each axis is tested by itself: a move of (3, 3) is still a press, one of (4, 0) is a drag.
bool Moved(POINTL from, LONG x, LONG y) { return std::abs(x - from.x) >= kDragDistance || std::abs(y - from.y) >= kDragDistance; }

// A failed save only shows a message: the edit stays in s.settings and on the screen, and the next
// successful save writes it.
void Save(PaletteState& s) {
  if (SaveSettings(s.path, s.settings)) return;
  const std::string text = "The palettes could not be saved to " + s.path + ".";
  WinMessageBox(HWND_DESKTOP, s.frame, text.c_str(), "Palettes", 0, MB_OK | MB_ERROR | MB_MOVEABLE);
}

void DragColor(HWND source, LONG rgb) {
  DRAGVALUE v{};
  v.kind = DRAGVALUE_COLOR;
  v.rgb = rgb;
  WinDragValue(source, &v);
}

void DragFont(HWND source, const std::string& font) {
  DRAGVALUE v{};
  v.kind = DRAGVALUE_FONT;
  // Text longer than the field is cut, and the terminating zero is kept.
  std::snprintf(v.font, sizeof v.font, "%s", font.c_str());
  WinDragValue(source, &v);
}

void EditSwatch(PaletteState& s, int index) {
  // This also turns away -1, so Enter or the Edit button with no chosen swatch does nothing.
  if (index < 0 || static_cast<size_t>(index) >= s.settings.colors.size()) return;
  // The dialog works on a copy, so Cancel leaves the settings untouched and writes no file.
  LONG rgb = s.settings.colors[static_cast<size_t>(index)];
  if (!EditColor(s.frame, &rgb)) return;
  s.settings.colors[static_cast<size_t>(index)] = rgb;
  WinInvalidateRect(s.client, nullptr, FALSE);
  Save(s);
}

void EditFontItem(PaletteState& s, int index) {
  if (index < 0 || static_cast<size_t>(index) >= s.settings.fonts.size()) return;
  std::string font = s.settings.fonts[static_cast<size_t>(index)];
  if (!EditFont(s.frame, &font)) return;
  s.settings.fonts[static_cast<size_t>(index)] = font;
  // The list's rows and settings.fonts share their indexes, so the row must be changed along with
  // the entry or the list would show the old font.
  WinSendMsg(s.list, LM_SETITEMTEXT, MPFROMSHORT(static_cast<USHORT>(index)), MPFROMP(font.c_str()));
  Save(s);
}

void EditCurrent(PaletteState& s) {
  // With nothing selected the list answers LIT_NONE. The cast to SHORT makes that -1, which
  // EditFontItem refuses.
  if (s.part == Part::kFonts)
    EditFontItem(s, static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(s.list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr))));
  else
    EditSwatch(s, s.selected);
}

void Select(PaletteState& s, int index) {
  // Set even when the swatch is already chosen, since the Edit button may have been pointing at
  // the fonts in between.
  s.part = Part::kColors;
  if (s.selected == index) return;
  s.selected = index;
  WinInvalidateRect(s.client, nullptr, FALSE);
}

// The font list item at a point of the list, or -1: the rows are the system
// font's line height and two pixels more, inside a border of two, left of the
// list's scroll bar.
int FontItemAt(HWND list, LONG x, LONG y) {
  SWP swp;
  WinQueryWindowPos(list, &swp);
  if (x < 2 || x >= swp.cx - 2 - WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL) || y < 2 || y >= swp.cy - 2) return -1;
  HPS hps = WinGetScreenPS(HWND_DESKTOP);
  FONTMETRICS fm{};
  GpiQueryFontMetrics(hps, sizeof fm, &fm);
  WinReleasePS(hps);
  const LONG row = fm.lMaxBaselineExt + 2;
  if (row <= 0) return -1;
  const LONG top = LONGFROMMR(WinSendMsg(list, LM_QUERYTOPINDEX, nullptr, nullptr));
  // y counts from the bottom, so the distance is taken from the top inside the border. With a list
  // 168 high and rows of 18, y = 165 gives 0 / 18 = row 0 and y = 147 gives 18 / 18 = row 1, both
  // added to the first visible item.
  const LONG index = top + (swp.cy - 2 - 1 - y) / row;
  const LONG count = LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, nullptr, nullptr));
  // A point below the last item gives an index past the count, which is no item.
  return index >= 0 && index < count ? static_cast<int>(index) : -1;
}

// The font list: a list box that also starts drags.
MRESULT FontListProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // Null once the client has cleared its pointer in WM_DESTROY, hence the checks below.
  PaletteState* s = StateOf(WinQueryWindow(hwnd, QW_PARENT));
  // The signed casts keep coordinates left of or below the window negative, which happens while
  // the pointer is captured.
  const LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1)), y = static_cast<SHORT>(SHORT2FROMMP(mp1));
  switch (msg) {
    case WM_BUTTON1DOWN: {
      // The list box handles the press first, so the selection has moved and any scrolling by the
      // click is done before FontItemAt asks for the top row.
      MRESULT r = g_listProc(hwnd, msg, mp1, mp2);
      if (s) {
        s->part = Part::kFonts;
        s->listPressed = FontItemAt(hwnd, x, y);
        s->listPressAt = {x, y};
      }
      return r;
    }
    case WM_MOUSEMOVE:
      if (s && s->listPressed >= 0 && Moved(s->listPressAt, x, y)) {
        // A copy is taken before listPressed is reset. Resetting it ahead of the drag keeps
        // further moves from starting a second one.
        const std::string font = s->settings.fonts[static_cast<size_t>(s->listPressed)];
        s->listPressed = -1;
        // The list box ends its own tracking (and lets the pointer go) first.
        g_listProc(hwnd, WM_BUTTON1UP, mp1, mp2);
        DragFont(hwnd, font);
        return MRFROMLONG(TRUE);
      }
      break;
    case WM_BUTTON1UP:
      if (s) s->listPressed = -1;
      break;
    default:
      break;
  }
  return g_listProc(hwnd, msg, mp1, mp2);
}

void Paint(HWND hwnd, PaletteState& s) {
  RECTL r;
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &r);
  // Replaces the update rectangle with the whole client area, so each paint draws everything.
  WinQueryWindowRect(hwnd, &r);
  WinFillRect(hps, &r, SYSCLR_DIALOGBACKGROUND);
  RECTL label = s.layout.colorsLabel;
  WinDrawText(hps, -1, "Colours", &label, SYSCLR_WINDOWSTATICTEXT, 0, DT_LEFT | DT_VCENTER);
  label = s.layout.fontsLabel;
  WinDrawText(hps, -1, "Fonts", &label, SYSCLR_WINDOWSTATICTEXT, 0, DT_LEFT | DT_VCENTER);
  // From here on colours are plain 0xRRGGBB values, the form in which the settings hold the
  // swatches.
  GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
  for (size_t i = 0; i < s.settings.colors.size(); ++i) {
    RECTL sw = SwatchRect(s.layout, i);
    if (static_cast<int>(i) == s.selected) {
      // The chosen swatch stands out with a black and a white ring.
      RECTL ring{sw.xLeft - 2, sw.yBottom - 2, sw.xRight + 2, sw.yTop + 2};
      WinFillRect(hps, &ring, 0x000000);
      ring = {sw.xLeft - 1, sw.yBottom - 1, sw.xRight + 1, sw.yTop + 1};
      WinFillRect(hps, &ring, 0xFFFFFF);
    } else {
      WinFillRect(hps, &sw, 0x808080);
    }
    // Inset by one pixel, which leaves the fill beneath visible as a frame: grey normally, white
    // for the chosen swatch.
    RECTL inside{sw.xLeft + 1, sw.yBottom + 1, sw.xRight - 1, sw.yTop - 1};
    WinFillRect(hps, &inside, s.settings.colors[i] & 0xFFFFFF);
  }
  WinEndPaint(hps);
}

MRESULT ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  PaletteState* s = StateOf(hwnd);
  // Messages sent while the window is being created arrive before the state is attached, and those
  // after WM_DESTROY find it gone.
  if (!s) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  const LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1)), y = static_cast<SHORT>(SHORT2FROMMP(mp1));
  switch (msg) {
    case WM_PAINT:
      Paint(hwnd, *s);
      return nullptr;
    case WM_BUTTON1DOWN: {
      const int i = SwatchAt(s->layout, s->settings.colors.size(), x, y);
      if (i < 0) break;
      Select(*s, i);
      WinSetFocus(HWND_DESKTOP, hwnd);  // the arrows and Enter work on the swatches now
      s->pressed = i;
      s->pressAt = {x, y};
      // With the capture, the move or release that ends the press reaches this window even when
      // the pointer has left it.
      WinSetCapture(HWND_DESKTOP, hwnd);
      return MRFROMLONG(TRUE);
    }
    case WM_MOUSEMOVE:
      if (s->pressed >= 0 && Moved(s->pressAt, x, y)) {
        const LONG rgb = s->settings.colors[static_cast<size_t>(s->pressed)];
        // The press is cleared and the capture given up before the drag starts, so the drag gets a
        // free pointer and later moves find no press.
        s->pressed = -1;
        WinSetCapture(HWND_DESKTOP, NULLHANDLE);
        DragColor(hwnd, rgb);
        return MRFROMLONG(TRUE);
      }
      break;
    case WM_BUTTON1UP:
      if (s->pressed < 0) break;
      s->pressed = -1;
      WinSetCapture(HWND_DESKTOP, NULLHANDLE);
      return MRFROMLONG(TRUE);
    case WM_BUTTON1DBLCLK: {
      const int i = SwatchAt(s->layout, s->settings.colors.size(), x, y);
      if (i < 0) break;
      Select(*s, i);
      EditSwatch(*s, i);
      return MRFROMLONG(TRUE);
    }
    case WM_CHAR: {
      // Arrows move among the swatches, Enter edits the chosen one.
      const USHORT fs = SHORT1FROMMP(mp1), vk = SHORT2FROMMP(mp2);
      // Key releases are left out, or each key would act twice.
      if ((fs & KC_KEYUP) || !(fs & KC_VIRTUALKEY)) break;
      const int n = static_cast<int>(s->settings.colors.size());
      // With nothing chosen the arrows count from swatch 0: Right chooses 1, while Left gives -1
      // and is dropped below.
      int to = s->selected < 0 ? 0 : s->selected;
      if (vk == VK_LEFT) --to;
      else if (vk == VK_RIGHT) ++to;
      else if (vk == VK_UP) to -= kColumns;
      else if (vk == VK_DOWN) to += kColumns;
      else if (vk == VK_ENTER || vk == VK_NEWLINE) {
        EditSwatch(*s, s->selected);
        return MRFROMLONG(TRUE);
      } else {
        break;
      }
      // A step off either end is ignored rather than wrapped: Up from 3 gives -5 and stays. Left
      // and Right do cross rows, from 8 to 7 for example.
      if (to >= 0 && to < n) Select(*s, to);
      return MRFROMLONG(TRUE);
    }
    case WM_CONTROL:
      if (SHORT1FROMMP(mp1) == kFontListId) {
        if (SHORT2FROMMP(mp1) == LN_ENTER) {
          s->part = Part::kFonts;
          EditCurrent(*s);
        } else if (SHORT2FROMMP(mp1) == LN_SELECT) {
          // Selecting a font, by key or by mouse, points the Edit button at the fonts.
          s->part = Part::kFonts;
        }
        return nullptr;
      }
      break;
    case WM_COMMAND:
      if (SHORT1FROMMP(mp1) == kEditButtonId) {
        EditCurrent(*s);
        return nullptr;
      }
      break;
    case WM_DESTROY:
      // Cleared before the delete, so that messages still to come take the default path instead of
      // reading freed memory.
      WinSetWindowPtr(hwnd, QWL_USER, nullptr);
      delete s;
      break;
    default:
      break;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void AddWindowListEntry(HWND frame) {
  SWCNTRL entry{};
  entry.hwnd = frame;
  PID pid = 0;
  TID tid = 0;
  WinQueryWindowProcess(frame, &pid, &tid);
  entry.idProcess = pid;
  entry.uchVisibility = SWL_VISIBLE;
  entry.fbJump = SWL_JUMPABLE;
  std::strcpy(entry.szSwtitle, "Palettes");
  WinAddSwitchEntry(&entry);
}

}  // namespace

// Must succeed before CreatePaletteWindow, which names the client class. If the sample class
// fails, the second registration is not tried.
bool RegisterPaletteClasses(HAB hab) {
  return RegisterSampleClass(hab) && WinRegisterClass(hab, kPaletteClientClass, ClientProc, CS_SIZEREDRAW, 4);
}

// The default fonts are chosen from the families the font dialog offers on this machine.
Settings MachineDefaults() {
  std::vector<std::string> families;
  for (const os2::dlg::FontFamily& f : os2::dlg::FontDialogFamilies()) families.push_back(f.name);
  return {DefaultColors(), DefaultFonts(families)};
}

// Returns NULLHANDLE if the frame or client cannot be made. The frame starts hidden and is shown
// at the end, once its contents and size are settled.
HWND CreatePaletteWindow(const std::string& path, const Settings& defaults) {
  ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON | FCF_DLGBORDER | FCF_TASKLIST;
  HWND client = NULLHANDLE;
  HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kPaletteClientClass, "Palettes", 0, NULLHANDLE, 0, &client);
  if (!frame || !client) return NULLHANDLE;
  auto* s = new PaletteState;
  s->path = path;
  s->settings = LoadSettings(path, defaults);
  // The layout depends on the number of colours, so the settings must be loaded first.
  s->layout = LayOut(s->settings.colors.size());
  s->frame = frame;
  s->client = client;
  // Attached before the list is subclassed, because FontListProc finds the state through its
  // parent, the client.
  WinSetWindowPtr(client, QWL_USER, s);

  const Layout& l = s->layout;
  // The client is both parent and owner, so the list's WM_CONTROL messages come to ClientProc.
  // LS_NOADJUSTPOS keeps the given height instead of trimming it to whole rows.
  s->list = WinCreateWindow(client, WC_LISTBOX, "", WS_VISIBLE | WS_TABSTOP | LS_NOADJUSTPOS, l.list.xLeft, l.list.yBottom,
                            l.list.xRight - l.list.xLeft, l.list.yTop - l.list.yBottom, client, HWND_TOP, kFontListId,
                            nullptr, nullptr);
  for (const std::string& f : s->settings.fonts)
    WinSendMsg(s->list, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(f.c_str()));
  g_listProc = WinSubclassWindow(s->list, FontListProc);
  WinCreateWindow(client, WC_BUTTON, "~Edit...", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, l.button.xLeft, l.button.yBottom,
                  l.button.xRight - l.button.xLeft, l.button.yTop - l.button.yBottom, client, HWND_TOP, kEditButtonId,
                  nullptr, nullptr);

  RECTL r{0, 0, l.cx, l.cy};
  // FALSE asks for the frame rectangle that encloses this client rectangle, so the client ends up
  // exactly l.cx by l.cy.
  WinCalcFrameRect(frame, &r, FALSE);
  const LONG cx = r.xRight - r.xLeft, cy = r.yTop - r.yBottom;
  const LONG screenCy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  // The origin is at the bottom, so this puts the top edge 40 below the screen's. On a screen 480
  // high a frame of 400 goes to y = 40, while one of 460 would go to -20 and is held at 0.
  WinSetWindowPos(frame, HWND_TOP, 40, std::max<LONG>(0, screenCy - cy - 40), cx, cy,
                  SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
  AddWindowListEntry(frame);
  return frame;
}

// Answers with a copy, or with empty settings when the client has no state.
Settings PaletteSettings(HWND frame) {
  PaletteState* s = StateOf(WinWindowFromID(frame, FID_CLIENT));
  return s ? s->settings : Settings{};
}

// The middle of a swatch in screen coordinates, or (0, 0) without state. The index is not checked
// against the number of colours.
POINTL SwatchPoint(HWND frame, size_t index) {
  HWND client = WinWindowFromID(frame, FID_CLIENT);
  PaletteState* s = StateOf(client);
  if (!s) return {};
  const RECTL r = SwatchRect(s->layout, index);
  POINTL p{(r.xLeft + r.xRight) / 2, (r.yBottom + r.yTop) / 2};
  WinMapWindowPoints(client, HWND_DESKTOP, &p, 1);
  return p;
}

}  // namespace palette
