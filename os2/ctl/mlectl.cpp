// The multi-line entry's window procedure: creation, the MLM_ messages, window
// text, focus, colours and fonts. Keys and the mouse are in mleinput.cpp,
// drawing and scrolling in mlepaint.cpp.
#include "os2/ctl/mle.h"
#include "os2/ctl/ctldraw.h"
#include "os2/gpi/gpi.h"
#include "os2/win/state.h"
#include "os2/win/sysclasses.h"

#include <algorithm>
#include <cstring>

namespace os2::ctl {

// Turns the messages sent to a multi-line entry window into calls on its document, then brings the
// window and its owner up to date. WM_CREATE allocates one MleState and keeps its pointer in a
// window word; MleProc fetches it for later messages, and WM_DESTROY frees it. While that word
// holds null, the default window procedure answers instead. Many edits end in MleAfterEdit, which
// refreshes before it notifies, so an owner that queries the control from its WM_CONTROL handler
// finds the new text.
MleState* MleStateOf(HWND hwnd) { return static_cast<MleState*>(WinQueryWindowPtr(hwnd, kMleStateWord)); }

// WM_CONTROL carries the window id in the low half of mp1, the notification code in the high half
// and the window handle in mp2. The send is synchronous: the owner's handler runs, and may send
// messages back, before this returns.
void MleNotify(const MleState& st, USHORT code) {
  HWND owner = WinQueryWindow(st.hwnd, QW_OWNER);
  if (owner)
    WinSendMsg(owner, WM_CONTROL, MPFROM2SHORT(WinQueryWindowUShort(st.hwnd, QWS_ID), code), MPFROMHWND(st.hwnd));
}

void MleAfterEdit(MleState& st, const MleEdit& e) {
  MleRefresh(st, true);
  // The owner hears of a refusal first, then of what did change.
  if (e.overflow) MleNotify(st, MLN_OVERFLOW);
  // Text cut to fit the limit sends both codes, an insertion refused outright sends only
  // MLN_OVERFLOW, and an edit that did nothing sends neither.
  if (e.changed) MleNotify(st, MLN_CHANGE);
}

namespace {

// IPTs arrive as 32-bit signed numbers; a negative one means the text's end
// where PM takes -1 that way, and is clamped by the document otherwise.
size_t PosArg(MPARAM mp, size_t length) {
  // With 10 bytes of text, -1 and 25 both give 10, and 4 gives 4. The sign has to be tested before
  // the cast to the unsigned size_t.
  const LONG v = LONGFROMMP(mp);
  return v < 0 ? length : std::min(static_cast<size_t>(v), length);
}

// Saturates at 0xFFFFFFFF, so a wider size_t does not lose its high bits in the 32-bit result.
MRESULT Answer(size_t v) { return MRFROMLONG(static_cast<ULONG>(std::min<size_t>(v, 0xFFFFFFFFu))); }

MRESULT Create(HWND hwnd, const CREATESTRUCT* cs) {
  auto* st = new MleState;
  st->hwnd = hwnd;
  st->style = cs ? cs->flStyle : WinQueryWindowULong(hwnd, QWL_STYLE);
  // From here on MleStateOf finds the state, so a message sent to the window during the steps
  // below reaches it rather than the default procedure.
  WinSetWindowPtr(hwnd, kMleStateWord, st);
  st->doc.SetReadOnly(st->style & MLS_READONLY);
  st->doc.SetUndoEnabled(!(st->style & MLS_DISABLEUNDO));
  // The font goes before the layout because lines wrap by its advance widths.
  MleApplyFont(*st);
  MleSetupScrollBars(*st);
  MleRelayout(*st);
  // Initial text goes in as an ordinary edit and is then made to look untouched: the caret returns
  // to the start, the undo step just recorded is dropped and the changed flag that Replace set is
  // cleared. MleRefresh is called directly, so the owner gets no MLN_CHANGE.
  if (cs && cs->pszText && *cs->pszText) {
    st->doc.Replace(0, 0, cs->pszText);
    st->doc.SetSel(0, 0);
    st->doc.ResetUndo();
    st->doc.SetChanged(false);
    MleRefresh(*st, false);
  }
  return nullptr;
}

void Destroy(MleState* st) {
  if (st->measurePs) GpiDestroyPS(st->measurePs);
  // Cleared before the delete, so a message that arrives afterwards finds null instead of a freed
  // state.
  WinSetWindowPtr(st->hwnd, kMleStateWord, nullptr);
  delete st;
}

MRESULT SetParams(MleState& st, const WNDPARAMS* wp) {
  if (!wp) return MRFROMLONG(FALSE);
  if (wp->fsStatus & WPM_TEXT) {
    const char* t = wp->pszText ? wp->pszText : "";
    // The scan stops at cchText bytes or at an earlier NUL. "hello" with cchText 3 becomes "hel".
    std::string_view text(t, strnlen(t, wp->cchText));
    // Setting the text is not a user's edit: it does not join the undo steps
    // and it is not refused by read-only.
    MleEdit e = st.doc.Replace(0, st.doc.Length(), text);
    st.doc.SetSel(0, 0);
    st.doc.SetFirstChar(0);
    // Has to follow Replace, which records an undo step like any other edit.
    st.doc.ResetUndo();
    st.xOffset = 0;
    MleInvalidateAll(st);
    // Unlike the text given at creation, this change is reported to the owner, and so is a text
    // that the limit cut.
    MleAfterEdit(st, e);
  }
  return MRFROMLONG(TRUE);
}

MRESULT QueryParams(MleState& st, WNDPARAMS* wp) {
  if (!wp) return MRFROMLONG(FALSE);
  const std::string& text = st.doc.Text();
  if ((wp->fsStatus & WPM_TEXT) && wp->pszText && wp->cchText > 0) {
    // One byte is kept for the NUL. With cchText 5 and the text "abcé", which is 5 bytes, n starts
    // at 4, inside the é; the loop steps back to 3 and the caller gets "abc".
    size_t n = std::min<size_t>(text.size(), wp->cchText - 1);
    while (n > 0 && n < text.size() && !st.doc.IsBoundary(n)) --n;  // never half a character
    std::memcpy(wp->pszText, text.data(), n);
    wp->pszText[n] = 0;
  }
  // cchText is the buffer size for WPM_TEXT and the result for WPM_CCHTEXT, so it is overwritten
  // only after the copy has used it. The answer is the full length without the NUL, even when the
  // copy was cut.
  if (wp->fsStatus & WPM_CCHTEXT) wp->cchText = static_cast<ULONG>(std::min<size_t>(text.size(), 0xFFFFFFFFu));
  if (wp->fsStatus & WPM_CBPRESPARAMS) wp->cbPresParams = 0;
  if (wp->fsStatus & WPM_CBCTLDATA) wp->cbCtlData = 0;
  return MRFROMLONG(TRUE);
}

// A record no screen font can be made from is refused; any face name is had
// (matching ends in the closest face), so a note's font never fails elsewhere.
bool SetFont(MleState& st, const FATTRS* f) {
  if (!f) {
    st.fattrs.reset();  // back to the presentation parameter or the system font
  } else {
    // Checked before the other fields are read, since a record of another length cannot be taken
    // for a FATTRS.
    if (f->usRecordLength != sizeof(FATTRS)) {
      win::SetError(PMERR_INVALID_PARAMETER);
      return false;
    }
    // Both ends of the range are allowed: 0 and 1000 pass, -1 and 1001 are refused.
    if (f->lMaxBaselineExt < 0 || f->lMaxBaselineExt > 1000 || f->lAveCharWidth < 0 || f->lAveCharWidth > 1000) {
      win::SetError(PMERR_PARAMETER_OUT_OF_RANGE);
      return false;
    }
    // MleApplyFont works from the record in the state, so the new one has to go in first. The old
    // one is kept to be put back and applied again if that fails.
    std::optional<FATTRS> before = st.fattrs;
    st.fattrs = *f;
    if (!MleApplyFont(st)) {
      st.fattrs = before;
      MleApplyFont(st);
      win::SetError(PMERR_PARAMETER_OUT_OF_RANGE);
      return false;
    }
  }
  // For a null record this is the call that brings in the fallback font. The layout follows
  // because the widths may have changed.
  MleApplyFont(st);
  MleRelayout(st);
  MleInvalidateAll(st);
  MleRefresh(st, false);
  return true;
}

FATTRS QueryFont(const MleState& st) {
  // A record set by MLM_SETFONT comes first, then the presentation parameter, then the system
  // font.
  if (st.fattrs) return *st.fattrs;
  char font[FACESIZE + 16] = "";
  // One byte less than the buffer is offered, which leaves room for the NUL written at font[n]
  // even when the string fills it.
  ULONG n = WinQueryPresParam(st.hwnd, PP_FONTNAMESIZE, 0, nullptr, sizeof font - 1, font, 0);
  font[n] = 0;
  return gpi::FattrsFromFontString(n ? font : gpi::kSystemFont);
}

// A colour set by message wins until WM_PRESPARAMCHANGED clears it; then the presentation
// parameter is looked up again. TextColor follows the same order.
LONG BackColor(const MleState& st) {
  // Not inherited: an editor in a grey dialog stays white unless given its own colour.
  return st.backColor ? *st.backColor
                      : PresColor(st.hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, SYSCLR_ENTRYFIELD, false);
}
LONG TextColor(const MleState& st) {
  return st.textColor ? *st.textColor
                      : PresColor(st.hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWTEXT);
}

MRESULT QuerySel(const MleDoc& d, ULONG how) {
  switch (how) {
    case MLFQS_MINMAXSEL:
      // Both ends share one 32-bit result, 16 bits each; the other queries answer a full-width
      // position.
      return MRFROM2SHORT(static_cast<USHORT>(d.SelMin()), static_cast<USHORT>(d.SelMax()));
    case MLFQS_MINSEL:
      return Answer(d.SelMin());
    case MLFQS_MAXSEL:
      return Answer(d.SelMax());
    case MLFQS_ANCHORSEL:
      return Answer(d.Anchor());
    case MLFQS_CURSORSEL:
      return Answer(d.Cursor());
    default:
      return MRFROMLONG(0);
  }
}

MRESULT Import(MleState& st, PIPT at, ULONG count) {
  if (!at || !st.ieBuffer) return MRFROMLONG(0);
  // The position goes both ways: -1 comes in as the text's end, and the place after the inserted
  // text goes out, so the caller can pass the same variable with the next piece.
  size_t pos = PosArg(MPFROMLONG(*at), st.doc.Length());
  const size_t n = std::min<size_t>(count, st.ieSize);
  bool overflow = false;
  const size_t before = st.doc.Length();
  const size_t taken = st.doc.Import(pos, std::string_view(st.ieBuffer, n), &overflow);
  *at = static_cast<IPT>(pos);
  MleEdit e;
  // Length alone would miss data taken without making the text longer, such as an LF that
  // completes the CR ending the previous import.
  e.changed = st.doc.Length() != before || taken > 0;
  e.overflow = overflow;
  MleRefresh(st, false);
  if (e.overflow) MleNotify(st, MLN_OVERFLOW);
  if (e.changed) MleNotify(st, MLN_CHANGE);
  return Answer(taken);
}

MRESULT Export(MleState& st, PIPT from, PULONG count) {
  if (!from || !count || !st.ieBuffer) return MRFROMLONG(0);
  size_t pos = PosArg(MPFROMLONG(*from), st.doc.Length());
  size_t left = *count;
  // Export moves pos on and lowers left by the positions taken, and both are handed back so the
  // next call carries on from there. The answer can exceed the positions taken: a line end is one
  // position but two bytes as CR LF.
  const size_t written = st.doc.Export(pos, left, st.ieBuffer, st.ieSize);
  *from = static_cast<IPT>(pos);
  *count = static_cast<ULONG>(left);
  return Answer(written);
}

MRESULT MleProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // Handled before the lookup below, as the state does not exist yet.
  if (msg == WM_CREATE) return Create(hwnd, static_cast<const CREATESTRUCT*>(mp2));
  MleState* stp = MleStateOf(hwnd);
  if (!stp) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  MleState& st = *stp;
  MleDoc& d = st.doc;
  switch (msg) {
    case WM_DESTROY:
      // This needs st, so it comes before Destroy frees it. The capture is let go only if this
      // window holds it.
      if (st.tracking && WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
      Destroy(stp);
      return nullptr;
    case WM_PAINT:
      MlePaint(st);
      return nullptr;
    case WM_SIZE:
      MleSetupScrollBars(st);
      MleRelayout(st);
      MleInvalidateAll(st);
      MleRefresh(st, false);
      return nullptr;
    case WM_SETFOCUS: {
      const bool gaining = LONGFROMMP(mp2) != 0;
      st.focus = gaining;
      // Pending input does not carry over a focus change, in either direction.
      st.pendingChar.clear();
      MleRefresh(st, false);
      MleNotify(st, gaining ? MLN_SETFOCUS : MLN_KILLFOCUS);
      return nullptr;
    }
    case WM_ENABLE:
      // A disabled window gets no more mouse input, so a drag in progress has to end here.
      if (!LONGFROMMP(mp1) && st.tracking) {
        st.tracking = false;
        if (WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
      }
      MleInvalidateAll(st);
      return nullptr;
    case WM_PRESPARAMCHANGED:
      // The font and colour cases drop the value an MLM_ message stored, which would otherwise
      // hide the new parameter.
      switch (LONGFROMMP(mp1)) {
        case PP_FONTNAMESIZE:  // the newest word on the font wins
          st.fattrs.reset();
          MleApplyFont(st);
          MleRelayout(st);
          break;
        case PP_BACKGROUNDCOLOR:
        case PP_BACKGROUNDCOLORINDEX:
          st.backColor.reset();
          break;
        case PP_FOREGROUNDCOLOR:
        case PP_FOREGROUNDCOLORINDEX:
          st.textColor.reset();
          break;
        default:
          break;
      }
      MleInvalidateAll(st);
      MleRefresh(st, false);
      return nullptr;
    case WM_SETWINDOWPARAMS:
      return SetParams(st, static_cast<const WNDPARAMS*>(mp1));
    case WM_QUERYWINDOWPARAMS:
      return QueryParams(st, static_cast<WNDPARAMS*>(mp1));
    case WM_QUERYDLGCODE:
      return MRFROMLONG(DLGC_MLE);
    case WM_MATCHMNEMONIC:
      return MRFROMLONG(FALSE);  // an editor's text holds no mnemonic
    case WM_CHAR:
      return MleChar(st, mp1, mp2);
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
    case WM_BUTTON1UP:
    case WM_MOUSEMOVE:
      return MleMouse(st, msg, mp1, mp2);
    case WM_VSCROLL:
      // The high half of mp2 is the scroll command, the low half the slider position, read as
      // signed.
      MleVScroll(st, SHORT2FROMMP(mp2), static_cast<SHORT>(SHORT1FROMMP(mp2)));
      return nullptr;
    case WM_HSCROLL:
      MleHScroll(st, SHORT2FROMMP(mp2), static_cast<SHORT>(SHORT1FROMMP(mp2)));
      return nullptr;

    // --- Text and selection ---
    case MLM_QUERYTEXTLENGTH:
      return Answer(d.Length());
    case MLM_QUERYFORMATTEXTLENGTH: {
      const size_t start = PosArg(mp1, d.Length());
      const LONG n = LONGFROMMP(mp2);
      return Answer(d.FormatLength(start, n < 0 ? d.Length() - start : static_cast<size_t>(n)));
    }
    case MLM_QUERYSEL:
      return QuerySel(d, LONGFROMMP(mp1));
    case MLM_SETSEL:
      d.SetSel(PosArg(mp1, d.Length()), PosArg(mp2, d.Length()));
      MleRefresh(st, true);
      return MRFROMLONG(TRUE);
    case MLM_QUERYSELTEXT: {
      char* out = static_cast<char*>(mp1);
      const std::string sel = d.SelectedText();
      if (out) {
        std::memcpy(out, sel.data(), sel.size());
        out[sel.size()] = 0;
      }
      return Answer(sel.size());
    }
    case MLM_INSERT: {
      const char* text = static_cast<const char*>(mp1);
      // A null pointer counts as empty text, which just removes the selection.
      MleEdit e = d.ReplaceSelection(text ? text : "");
      MleAfterEdit(st, e);
      return Answer(e.inserted);
    }
    case MLM_DELETE: {
      const size_t start = PosArg(mp1, d.Length());
      const LONG n = LONGFROMMP(mp2);
      const size_t before = d.Length();
      MleEdit e = d.Delete(start, n < 0 ? d.Length() : static_cast<size_t>(n));
      MleAfterEdit(st, e);
      return Answer(before - d.Length());
    }
    case MLM_CLEAR: {
      if (d.ReadOnly() || d.SelMin() == d.SelMax()) return MRFROMLONG(0);
      // Taken before the edit, which collapses the selection.
      const size_t n = d.SelMax() - d.SelMin();
      MleAfterEdit(st, d.Replace(d.SelMin(), d.SelMax(), "", MleUndoKind::Delete));
      return Answer(n);
    }
    case MLM_CUT:
      return MRFROMLONG(MleCut(st) ? TRUE : FALSE);
    case MLM_COPY:
      return MRFROMLONG(MleCopy(st) ? TRUE : FALSE);
    case MLM_PASTE:
      return MRFROMLONG(MlePaste(st) ? TRUE : FALSE);

    // --- Undo ---
    case MLM_UNDO: {
      // Sent twice in a row, the message takes back the last step and then restores it. Any new
      // edit clears LastWasUndo, so the next one undoes again.
      const bool done = d.LastWasUndo() ? d.Redo() : d.Undo();
      MleEdit e;
      e.changed = done;
      MleAfterEdit(st, e);
      return MRFROMLONG(done ? TRUE : FALSE);
    }
    case MLM_QUERYUNDO:
      return d.CanUndo() ? MRFROM2SHORT(static_cast<USHORT>(d.NextUndo()), TRUE) : MRFROMLONG(0);
    case MLM_RESETUNDO:
      d.ResetUndo();
      return MRFROMLONG(TRUE);

    // --- Limit, flags ---
    case MLM_SETTEXTLIMIT: {
      // A negative value lifts the limit. With 8 bytes held, a limit of 5 answers 1 and cuts
      // nothing.
      const LONG n = LONGFROMMP(mp1);
      // 0 when the text fits under the new limit, as PM answers.
      return MRFROMLONG(d.SetTextLimit(n < 0 ? MleDoc::kNoLimit : static_cast<size_t>(n)) ? 0 : 1);
    }
    case MLM_QUERYTEXTLIMIT:
      return d.TextLimit() == MleDoc::kNoLimit ? MRFROMLONG(-1) : Answer(d.TextLimit());
    case MLM_SETREADONLY: {
      const bool before = d.ReadOnly();
      d.SetReadOnly(LONGFROMMP(mp1) != 0);
      // The window's style bit follows the document's flag, and st.style is then read back so that
      // all three agree.
      WinSetWindowBits(hwnd, QWL_STYLE, d.ReadOnly() ? MLS_READONLY : 0, MLS_READONLY);
      st.style = WinQueryWindowULong(hwnd, QWL_STYLE);
      MleInvalidateAll(st);
      return MRFROMLONG(before ? TRUE : FALSE);
    }
    case MLM_QUERYREADONLY:
      return MRFROMLONG(d.ReadOnly() ? TRUE : FALSE);
    case MLM_QUERYCHANGED:
      return MRFROMLONG(d.Changed() ? TRUE : FALSE);
    case MLM_SETCHANGED: {
      const bool before = d.Changed();
      d.SetChanged(LONGFROMMP(mp1) != 0);
      return MRFROMLONG(before ? TRUE : FALSE);
    }
    case MLM_SETWRAP:
      // MleRelayout is given only st, so the new bit has to be in st.style before that call.
      st.style = (st.style & ~MLS_WORDWRAP) | (LONGFROMMP(mp1) ? MLS_WORDWRAP : 0);
      WinSetWindowBits(hwnd, QWL_STYLE, st.style & MLS_WORDWRAP, MLS_WORDWRAP);
      if (st.style & MLS_WORDWRAP) st.xOffset = 0;
      MleRelayout(st);
      MleInvalidateAll(st);
      MleRefresh(st, true);
      return MRFROMLONG(TRUE);
    case MLM_QUERYWRAP:
      return MRFROMLONG(d.Wrap() ? TRUE : FALSE);
    case MLM_QUERYLINECOUNT:
      return Answer(d.LineCount());
    case MLM_LINEFROMCHAR:
      return Answer(d.LineOf(PosArg(mp1, d.Length())));
    case MLM_CHARFROMLINE: {
      const LONG line = LONGFROMMP(mp1);
      const size_t l = line < 0 ? d.CursorLine() : static_cast<size_t>(line);
      return l < d.LineCount() ? Answer(d.LineStart(l)) : MRFROMLONG(-1);
    }

    // --- Import and export ---
    case MLM_FORMAT: {
      // Held unsigned, so a negative format becomes a huge number and the one comparison refuses
      // it too.
      const ULONG f = LONGFROMMP(mp1);
      if (f > MLFIE_WINFMT) return MRFROMLONG(FALSE);
      d.SetFormat(static_cast<MleFormat>(f));
      return MRFROMLONG(TRUE);
    }
    case MLM_SETIMPORTEXPORT:
      // Only the pointer and size are kept: the buffer stays the caller's and must remain valid
      // for later MLM_IMPORT and MLM_EXPORT messages.
      st.ieBuffer = static_cast<char*>(mp1);
      st.ieSize = st.ieBuffer ? LONGFROMMP(mp2) : 0;
      return MRFROMLONG(TRUE);
    case MLM_QUERYIMPORTEXPORT:
      if (mp1) *static_cast<PVOID*>(mp1) = st.ieBuffer;
      if (mp2) *static_cast<PULONG>(mp2) = st.ieSize;
      return MRFROMLONG(TRUE);
    case MLM_IMPORT:
      return Import(st, static_cast<PIPT>(mp1), LONGFROMMP(mp2));
    case MLM_EXPORT:
      return Export(st, static_cast<PIPT>(mp1), static_cast<PULONG>(mp2));

    // --- Font and colours ---
    case MLM_SETFONT:
      return MRFROMLONG(SetFont(st, static_cast<const FATTRS*>(mp1)) ? TRUE : FALSE);
    case MLM_QUERYFONT:
      if (!mp1) return MRFROMLONG(FALSE);
      *static_cast<FATTRS*>(mp1) = QueryFont(st);
      return MRFROMLONG(TRUE);
    case MLM_SETTEXTCOLOR:
    case MLM_SETBACKCOLOR: {
      auto& slot = msg == MLM_SETTEXTCOLOR ? st.textColor : st.backColor;
      // Read before the slot is overwritten. The answer is the colour in effect until now, even if
      // it came from a presentation parameter or the system colours.
      const LONG before = msg == MLM_SETTEXTCOLOR ? TextColor(st) : BackColor(st);
      slot = LONGFROMMP(mp1);
      MleInvalidateAll(st);
      return MRFROMLONG(before);
    }
    case MLM_QUERYTEXTCOLOR:
      return MRFROMLONG(TextColor(st));
    case MLM_QUERYBACKCOLOR:
      return MRFROMLONG(BackColor(st));

    // --- Scrolling ---
    case MLM_QUERYFIRSTCHAR:
      return Answer(d.FirstChar());
    case MLM_SETFIRSTCHAR:
      d.SetFirstChar(PosArg(mp1, d.Length()));
      MleRefresh(st, false);
      return MRFROMLONG(TRUE);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace

LONG MleBackColor(const MleState& st) { return BackColor(st); }
LONG MleTextColor(const MleState& st) { return TextColor(st); }

SYSTEM_CLASS_INSTALLER(Mle) {
  // kMleWindowBytes has to cover the word at kMleStateWord, where the state pointer is kept.
  WinRegisterClass(hab, WC_MLE, MleProc, CS_SIZEREDRAW, kMleWindowBytes);
}

}  // namespace os2::ctl
