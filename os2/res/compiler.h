// The resource compiler: an OS/2 resource script in, the compiled blob out
// (resformat.h). The build runs it through the vxrc tool (vx_add_resources in
// cmake/vx.cmake); tests and the fuzz target call it directly.
//
// Statements (keywords in any case; blocks with BEGIN/END or { }):
//   DLGTEMPLATE|WINDOWTEMPLATE id [load/memory options]  BEGIN one window END
//     DIALOG text, id, x, y, cx, cy [, style [, frame flags]]   (class WC_FRAME)
//     FRAME  text, id, x, y, cx, cy [, style [, frame flags]]   (class WC_FRAME)
//     WINDOW text, id, x, y, cx, cy, class [, style [, frame flags]]
//     CONTROL text, id, x, y, cx, cy, class [, style]
//     LTEXT RTEXT CTEXT GROUPBOX PUSHBUTTON DEFPUSHBUTTON CHECKBOX AUTOCHECKBOX
//       RADIOBUTTON AUTORADIOBUTTON ENTRYFIELD COMBOBOX MLE  text, id, x, y, cx, cy [, style]
//     ICON resource-id, id, x, y, cx, cy [, style]             (text "#resource-id")
//     LISTBOX SPINBUTTON SLIDER VALUESET CONTAINER NOTEBOOK  id, x, y, cx, cy [, style]
//     each followed by any number of
//       PRESPARAMS type, value [, value...]   type PP_* or "name"; numbers become
//                                             32-bit values, strings keep their NUL
//       CTLDATA value [, value...]            numbers 16-bit words (32-bit with an L
//                                             suffix), strings their bytes
//       CTLDATA MENU BEGIN menu items END
//     and optionally BEGIN child windows END. PRESPARAMS and CTLDATA at the start of
//     a block belong to the window that owns it.
//     A class is a string ("GUIBUTTON", "#3") or a number (WC_BUTTON). A text that is
//     a number n becomes "#n" (icon and bitmap statics). Style fields take
//     "A | B | NOT C". The statements of the list above add the style to their default
//     style (and NOT removes from it); a style naming another kind of the control
//     (BS_AUTOCHECKBOX on PUSHBUTTON, CBS_DROPDOWN on COMBOBOX, DT_RIGHT on CTEXT,
//     ES_RIGHT on ENTRYFIELD) replaces the default's kind. CONTROL, WINDOW, DIALOG and FRAME take the
//     style as written, and their default only when it has no plain terms:
//       CONTROL, WINDOW: WS_VISIBLE
//       DIALOG: FS_NOBYTEALIGN | FS_DLGBORDER | WS_CLIPSIBLINGS | WS_SAVEBITS
//       FRAME: FS_NOBYTEALIGN | WS_CLIPSIBLINGS
//   MENU id [options] [PRESPARAMS...] BEGIN items END
//     MENUITEM text, id [, style [, attribute]]    style MIS_TEXT unless it names
//     MENUITEM SEPARATOR                           another kind; separators get id
//     SUBMENU text, id [, style [, attribute]]     0xFFFF; submenus add MIS_SUBMENU
//       [PRESPARAMS...] BEGIN items END
//   ACCELTABLE id [options] BEGIN key, command [, option...] ... END
//     key "a" (AF_CHAR), "^a" (AF_CHAR | AF_CONTROL), a VK_* name (AF_VIRTUALKEY) or
//     a number; options ALT CONTROL SHIFT CHAR VIRTUALKEY SCANCODE SYSCOMMAND HELP
//     LONEKEY.
//   STRINGTABLE [options] BEGIN id[,] "text" ... END
//   POINTER|ICON|BITMAP|FONT id [options] file    (image files are checked here)
//   DEFAULTICON file                              (checked, not stored)
//   RCDATA id [options] BEGIN values END          (values as CTLDATA)
//   RESOURCE type id [options] file
//   HELPTABLE id BEGIN HELPITEM a, b, c ... END   (16-bit words, then a 0 word)
//   HELPSUBTABLE id [SUBITEMSIZE n] BEGIN HELPSUBITEM a, b ... END
//   CODEPAGE n                                    (code page of what follows; 0 first)
//   DLGINCLUDE id file                            (accepted, not stored)
//   RCINCLUDE file                                (a script included in place)
// and the preprocessor of rcpp.h. Strings take "" for a quote and C escapes (\t, \n,
// \\, \xHH...), except file names, which are taken as written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "os2/res/rcpp.h"

namespace os2::res {

struct CompileOptions {
  std::vector<std::string> includeDirs;
  // Headers read before the script, for the symbols it uses (the API headers).
  std::vector<std::string> preludes;
  // Symbols to start from instead (preludes read once with ReadPreludes, for many
  // compilations); the preludes are then not read again.
  const rc::Symbols* symbols = nullptr;
};

struct CompileResult {
  bool ok = false;
  std::vector<uint8_t> blob;
  // "file:line: error: message" when !ok.
  std::string error;
  // Every file read (script, headers, images), for the build's dependencies.
  std::vector<std::string> files;
};

// The symbols the preludes of options define. false with "file:line: error: ..."
// when one cannot be read.
bool ReadPreludes(const CompileOptions& options, SourceReader& reader, rc::Symbols* out, std::string* error);

CompileResult CompileResources(const std::string& scriptPath, const CompileOptions& options, SourceReader& reader);

}  // namespace os2::res
