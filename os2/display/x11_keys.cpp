// X key symbols to PM virtual keys and characters.
#include "os2/display/x11.h"

#include <X11/keysym.h>

namespace os2 {
namespace {

// PM's virtual key numbers (the same as in os2/win/winconst.h, which this
// layer does not see).
enum : USHORT {
  // F1 to F12 follow one another from kF1, so TranslateKeysym computes the others.
  kBreak = 0x04, kBackspace = 0x05, kTab = 0x06, kBacktab = 0x07, kNewline = 0x08, kShift = 0x09,
  kCtrl = 0x0A, kAlt = 0x0B, kAltGraf = 0x0C, kPause = 0x0D, kCapsLock = 0x0E, kEsc = 0x0F,
  kSpace = 0x10, kPageUp = 0x11, kPageDown = 0x12, kEnd = 0x13, kHome = 0x14, kLeft = 0x15,
  kUp = 0x16, kRight = 0x17, kDown = 0x18, kPrintScreen = 0x19, kInsert = 0x1A, kDelete = 0x1B,
  kScrollLock = 0x1C, kNumLock = 0x1D, kEnter = 0x1E, kSysRq = 0x1F, kF1 = 0x20,
};

// ch is 0 for a key that has no character.
struct Row {
  unsigned long keysym;
  USHORT vkey;
  ULONG ch;
};

// Left and right keys, and the keypad's cursor keys, share the virtual key of their counterpart.
// Letters and digits have no row, so HandleKey goes on to their text.
constexpr Row kTable[] = {
    {XK_BackSpace, kBackspace, '\b'},  {XK_Tab, kTab, '\t'},           {XK_ISO_Left_Tab, kBacktab, 0},
    {XK_Return, kNewline, '\r'},       {XK_KP_Enter, kEnter, '\r'},    {XK_Escape, kEsc, 0},
    {XK_space, kSpace, ' '},           {XK_KP_Space, kSpace, ' '},     {XK_Page_Up, kPageUp, 0},
    {XK_KP_Page_Up, kPageUp, 0},       {XK_Page_Down, kPageDown, 0},   {XK_KP_Page_Down, kPageDown, 0},
    {XK_End, kEnd, 0},                 {XK_KP_End, kEnd, 0},           {XK_Home, kHome, 0},
    {XK_KP_Home, kHome, 0},            {XK_Left, kLeft, 0},            {XK_KP_Left, kLeft, 0},
    {XK_Up, kUp, 0},                   {XK_KP_Up, kUp, 0},             {XK_Right, kRight, 0},
    {XK_KP_Right, kRight, 0},          {XK_Down, kDown, 0},            {XK_KP_Down, kDown, 0},
    {XK_Insert, kInsert, 0},           {XK_KP_Insert, kInsert, 0},     {XK_Delete, kDelete, 0},
    {XK_KP_Delete, kDelete, 0},        {XK_Shift_L, kShift, 0},        {XK_Shift_R, kShift, 0},
    {XK_Control_L, kCtrl, 0},          {XK_Control_R, kCtrl, 0},       {XK_Alt_L, kAlt, 0},
    {XK_Alt_R, kAlt, 0},               {XK_Meta_L, kAlt, 0},           {XK_ISO_Level3_Shift, kAltGraf, 0},
    {XK_Mode_switch, kAltGraf, 0},     {XK_Pause, kPause, 0},          {XK_Break, kBreak, 0},
    {XK_Caps_Lock, kCapsLock, 0},      {XK_Num_Lock, kNumLock, 0},     {XK_Scroll_Lock, kScrollLock, 0},
    {XK_Print, kPrintScreen, 0},       {XK_Sys_Req, kSysRq, 0},
};

// U+20AC takes the three-byte form: 0xE2, 0x82, 0xAC. Values from 0x110000 up are outside Unicode
// and append nothing.
void AppendUtf8(std::string& out, unsigned long cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x110000) {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

KeyMeaning TranslateKeysym(unsigned long keysym, bool shift) {
  // XK_F3 is two past XK_F1, which gives 0x22.
  if (keysym >= XK_F1 && keysym <= XK_F12) return {static_cast<USHORT>(kF1 + (keysym - XK_F1)), 0};
  // Must come before the table, whose row for XK_Tab would return a plain tab with its character.
  // Layouts that send XK_ISO_Left_Tab for Shift+Tab are covered by the table.
  if (keysym == XK_Tab && shift) return {kBacktab, 0};
  for (const Row& r : kTable)
    if (r.keysym == keysym) return {r.vkey, r.ch};
  // HandleKey reads a zero vkey as "no virtual key" and uses the text instead.
  return {};
}

// The first byte goes into the lowest eight bits, so an ASCII character keeps its own value and
// the bytes 0xC3 0xA9 become 0xA9C3. Bytes after the fourth are ignored, and an empty text gives
// 0.
ULONG PackUtf8(const char* text, int length) {
  ULONG v = 0;
  for (int i = 0; i < length && i < 4; ++i) v |= static_cast<ULONG>(static_cast<unsigned char>(text[i])) << (8 * i);
  return v;
}

std::string KeysymText(unsigned long keysym) {
  // The ranges leave out the control codes and 0x7F to 0x9F. Key symbol 0x010020AC has the Unicode
  // prefix and gives U+20AC; symbols of other kinds, such as cursor keys, give an empty string,
  // which callers must expect.
  std::string out;
  if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF))
    AppendUtf8(out, keysym);  // Latin-1 key symbols are their code points
  else if ((keysym & 0xFF000000) == 0x01000000)
    AppendUtf8(out, keysym & 0x00FFFFFF);  // Unicode key symbols
  return out;
}

}  // namespace os2
