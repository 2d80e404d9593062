// The message box's button sets and its layout.
#include "os2/dlg/msgbox.h"

#include "os2/gpi/pmwin_draw.h"

#include <algorithm>

namespace os2::dlg {
namespace {

// Turns a style and its strings into answers, an icon and rectangles. The style's low nibble picks
// the button set, the next nibble the icon, and the MB_DEFBUTTON bits a position in the set.
// LayOutMessageBox measures through Measure and WrapText, then stacks upwards from the lower
// border: buttons, gap, text area, title. WinMessageBox wraps the text again at the width of the
// returned text rectangle, so both passes must break lines alike.
constexpr LONG kMargin = 12;       // inside the border
constexpr LONG kGap = 10;          // between icon and text, and above the buttons
constexpr LONG kButtonGap = 8;     // between buttons
constexpr LONG kIconSize = 32;
constexpr LONG kMinButtonWidth = 72;
constexpr LONG kTitlePadding = 48;  // beside the caption: the title bar's own buttons

// PM's button sets, by the low nibble of the style.
const ULONG kSets[][3] = {
    {MBID_OK, 0, 0},                          // MB_OK
    {MBID_OK, MBID_CANCEL, 0},                // MB_OKCANCEL
    {MBID_RETRY, MBID_CANCEL, 0},             // MB_RETRYCANCEL
    {MBID_ABORT, MBID_RETRY, MBID_IGNORE},    // MB_ABORTRETRYIGNORE
    {MBID_YES, MBID_NO, 0},                   // MB_YESNO
    {MBID_YES, MBID_NO, MBID_CANCEL},         // MB_YESNOCANCEL
    {MBID_CANCEL, 0, 0},                      // MB_CANCEL
    {MBID_ENTER, 0, 0},                       // MB_ENTER
    {MBID_ENTER, MBID_CANCEL, 0},             // MB_ENTERCANCEL
};

// Holds one screen PS from construction to destruction; a copy would release it twice. The line
// height stays 16 when the font query fails.
struct Measure {
  HPS hps;
  LONG lineHeight = 16;
  Measure() : hps(WinGetScreenPS(HWND_DESKTOP)) {
    FONTMETRICS fm{};
    if (GpiQueryFontMetrics(hps, sizeof fm, &fm) && fm.lMaxBaselineExt > 0) lineHeight = fm.lMaxBaselineExt;
  }
  ~Measure() { WinReleasePS(hps); }
  LONG Width(const std::string& s, ULONG flags = 0) {
    RECTL r{0, 0, 0x7FFF, lineHeight};
    // DT_QUERYEXTENT draws nothing and shrinks r to the text's extent. Button labels add
    // DT_MNEMONIC so that the tilde is not measured as a character.
    WinDrawText(hps, static_cast<LONG>(s.size()), s.c_str(), &r, 0, 0, DT_QUERYEXTENT | flags);
    return r.xRight - r.xLeft;
  }
};

}  // namespace

std::vector<ULONG> MessageBoxButtons(ULONG style) {
  const ULONG set = style & 0x000F;
  std::vector<ULONG> out;
  // Sets 0 to 8 exist; 9 to 15 give an empty list, which callers take as an invalid style.
  if (set >= std::size(kSets)) return out;
  for (ULONG id : kSets[set])
    if (id) out.push_back(id);
  return out;
}

ULONG MessageBoxDefault(ULONG style) {
  std::vector<ULONG> ids = MessageBoxButtons(style);
  if (ids.empty()) return MBID_ERROR;
  // The third button is tested first and wins if both bits are set. MB_YESNO with MB_DEFBUTTON2
  // gives index 1, No; MB_OK with it has no index 1 and falls back to OK.
  const size_t index = (style & MB_DEFBUTTON3) ? 2 : (style & MB_DEFBUTTON2) ? 1 : 0;
  return index < ids.size() ? ids[index] : ids[0];
}

const char* MessageBoxLabel(ULONG id) {
  switch (id) {
    case MBID_OK: return "OK";
    case MBID_CANCEL: return "Cancel";
    case MBID_ABORT: return "~Abort";
    case MBID_RETRY: return "~Retry";
    case MBID_IGNORE: return "~Ignore";
    case MBID_YES: return "~Yes";
    case MBID_NO: return "~No";
    case MBID_HELP: return "Help";
    case MBID_ENTER: return "~Enter";
    default: return "";
  }
}

LONG MessageBoxIcon(ULONG style) {
  switch (style & 0x00F0) {
    case MB_ICONQUESTION: return SPTR_ICONQUESTION;
    case MB_ICONEXCLAMATION: return SPTR_ICONWARNING;
    case MB_ICONASTERISK: return SPTR_ICONINFORMATION;
    case MB_ICONHAND: return SPTR_ICONERROR;
    default: return 0;
  }
}

// Takes one line per pass, as long as WinDrawText says fits. "one two\n\nthree" gives "one two",
// "" and "three": a blank line is kept as an empty string. Empty text gives no lines at all.
std::vector<std::string> WrapText(HPS hps, const std::string& text, LONG width) {
  std::vector<std::string> lines;
  const char* p = text.c_str();
  LONG left = static_cast<LONG>(text.size());
  while (left > 0) {
    RECTL r{0, 0, std::max<LONG>(width, 1), 0x7FFF};
    LONG used = WinDrawText(hps, left, p, &r, 0, 0, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_QUERYEXTENT);
    // A count of zero would leave the remainder unchanged and loop forever, so wrapping stops
    // there.
    if (used <= 0) break;
    std::string line(p, static_cast<size_t>(used));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
    lines.push_back(line);
    // Advances by the full count, not the trimmed length, or the stripped spaces and newlines
    // would start the next line.
    p += used;
    left -= used;
  }
  return lines;
}

MessageBoxLayout LayOutMessageBox(const std::string& text, const std::string& caption, bool icon,
                                  const std::vector<std::string>& buttonLabels, LONG maxTextWidth) {
  Measure m;
  const LONG border = WinQuerySysValue(HWND_DESKTOP, SV_CXDLGFRAME);
  const LONG title = WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR);

  // The text as wide as its widest line, up to the limit, then wrapped there.
  LONG natural = 0;
  // At this width practically only newlines break the text, so this finds its natural width.
  for (const std::string& line : WrapText(m.hps, text, 0x7FFF)) natural = std::max(natural, m.Width(line));
  const LONG textWidth = std::max<LONG>(1, std::min(natural, maxTextWidth));
  const std::vector<std::string> lines = WrapText(m.hps, text, textWidth);
  // Empty text still gets the height of one line.
  const LONG textHeight = std::max<LONG>(1, static_cast<LONG>(lines.size())) * m.lineHeight;

  LONG buttonWidth = kMinButtonWidth;
  // All buttons share one width: a widest label of 60 makes them 84, while one of 40 leaves them
  // at the minimum of 72.
  for (const std::string& l : buttonLabels) buttonWidth = std::max(buttonWidth, m.Width(l, DT_MNEMONIC) + 24);
  const LONG buttonHeight = m.lineHeight + 10;
  const LONG n = static_cast<LONG>(buttonLabels.size());
  const LONG rowWidth = n * buttonWidth + std::max<LONG>(0, n - 1) * kButtonGap;

  const LONG contentWidth = (icon ? kIconSize + kGap : 0) + textWidth;
  const LONG contentHeight = std::max(icon ? kIconSize : 0, textHeight);
  // The widest of content, button row and caption sets the width; content and row are then centred
  // in it.
  const LONG inner = std::max({contentWidth, rowWidth, m.Width(caption) + kTitlePadding});

  MessageBoxLayout l;
  l.cx = inner + 2 * (kMargin + border);
  // The terms must match the positions computed below. A line height of 16 with an icon gives 12 +
  // 26 + 10 + 32 + 12 = 92, plus two borders and the title.
  l.cy = kMargin + buttonHeight + kGap + contentHeight + kMargin + 2 * border + title;
  const LONG buttonY = border + kMargin;
  LONG x = border + kMargin + (inner - rowWidth) / 2;
  // Rectangles keep the order of the labels, since WinMessageBox pairs them by index.
  for (LONG i = 0; i < n; ++i, x += buttonWidth + kButtonGap) l.buttons.push_back({x, buttonY, x + buttonWidth, buttonY + buttonHeight});
  const LONG areaLeft = border + kMargin + (inner - contentWidth) / 2;
  const LONG areaBottom = buttonY + buttonHeight + kGap;
  l.textArea = {areaLeft, areaBottom, areaLeft + contentWidth, areaBottom + contentHeight};
  // Text beside the icon, centred against it when it is the shorter one.
  const LONG textLeft = icon ? kIconSize + kGap : 0;
  // One line of 16 beside the icon of 32 gets its top at 32 - 8 = 24 and its bottom at 8. Text at
  // least as tall as the icon fills the whole height.
  const LONG textTop = contentHeight - (contentHeight - textHeight) / 2;
  l.text = {textLeft, textTop - textHeight, textLeft + textWidth, textTop};
  l.icon = {0, contentHeight - kIconSize};  // at the top, beside the first lines
  return l;
}

}  // namespace os2::dlg
