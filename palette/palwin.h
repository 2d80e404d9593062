// The palette window: one frame, "Palettes", with the colour swatches and the
// font list. Button 1 pressed on a swatch or a font and moved drags the value
// (WinDragValue) to any window of our programs; a double click, Enter or the
// Edit button edits it (colours with the colour dialog, fonts with the font
// dialog), and every edit is saved to the settings file at once.
#pragma once

#include "os2/os2.h"
#include "palette/settings.h"

#include <string>

namespace palette {

inline constexpr const char* kPaletteClientClass = "PaletteClient";
inline constexpr ULONG kFontListId = 10;
inline constexpr ULONG kEditButtonId = 11;

// Registers the window classes of the palettes (the colour sample among them)
// for the calling thread's anchor block.
bool RegisterPaletteClasses(HAB hab);

// The defaults of this machine: the built-in colours, PM's font names and the
// installed families.
Settings MachineDefaults();

// Makes the window (visible, with a Window List entry) from the settings file
// at path (defaults where it has none); NULLHANDLE on failure. Call
// RegisterPaletteClasses first.
HWND CreatePaletteWindow(const std::string& path, const Settings& defaults);

// What the window shows now.
Settings PaletteSettings(HWND frame);
// A swatch's middle in screen coordinates.
POINTL SwatchPoint(HWND frame, size_t index);

// "10.Helv" edited with the font dialog; true with the new text on OK.
bool EditFont(HWND owner, std::string* font);

}  // namespace palette
