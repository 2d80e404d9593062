// Fonts, colours and presentation parameters: the font string format
// ("size.face[.attribute]...") shared by the whole system, colour queries with
// inheritance and system colours, and the background painting of client windows.
#pragma once

#include "gui/guistring.h"
#include "gui/window.h"
#include "os2/os2def.h"

struct FATTRS;

inline constexpr size_t GUI_FACE_SIZE = 32;

// A font string read apart.
struct GuiFontSpec {
  LONG size;                       // leading digits; 0 when none
  char face[GUI_FACE_SIZE + 1];    // text between the first and second period
  ULONG selection;                 // FATTR_SEL_OUTLINE / UNDERSCORE / STRIKEOUT
};

void GuiParseFontString(GuiFontSpec* spec, const char* fontString);
// The logical-font attributes (FATTRS) of a font string, at the display's resolution.
void GuiFontAttrsFromString(FATTRS* attrs, const char* fontString);

// The RGB value set on the object's client itself (not inherited), or -1.
LONG GuiGetColor(const GuiWindow* window, ULONG ppId);
// -1 removes the parameter; PP_BACKGROUNDCOLOR is first made the nearest colour the
// display shows.
LONG GuiSetColor(const GuiWindow* window, ULONG ppId, LONG rgb);
// The colour the window shows for a parameter pair, with the default (RGB or a
// SYSCLR_* index) when neither is set anywhere up the owner chain.
LONG GuiQueryColor(HWND hwnd, ULONG rgbId, ULONG indexId, LONG defaultColor);
// Fills the window rectangle with its background colour.
void GuiPaintBackground(HWND hwnd, HPS hps);

void GuiSetFont(const GuiWindow* window, const GuiString* fontString);
GuiString* GuiGetFont(GuiString* result, const GuiWindow* window);
LONG GuiFontCount();
GuiString* GuiFontName(GuiString* result, LONG index);
