// The dialog templates of the notes program, compiled into its resources (this
// test's module 0, linked in by the build as into the program), against what
// the dialogs must be: frame, and every control with its id, class, text,
// position, size, style, font, colours and control data.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "resources/compiled/template_checks.h"
#include "resources/vellux_ids.h"

namespace restpl {
namespace {

// Dialog coordinates count from the bottom left, so larger y values lie higher. The five
// drop-downs start at y 32 and are 74 high, which ends them at 106, just where the "Date:  Time:"
// caption begins. Changing one of these numbers alone moves the fields away from their caption.
// Within each set of radio buttons (3006 to 3008, 3003 to 3005, 3041 to 3043) only the first row
// carries G | T.
const ControlRow kPostDetailsControls[] = {
    {kNoId, "GUISTATIC", "Note Attributes", 183, 22, 80, 114, kGroupBox | G, nullptr, 0},
    {kNoId, "GUISTATIC", "Alarm Settings", 7, 22, 172, 114, kGroupBox | G, nullptr, 0},
    {kNoId, "GUISTATIC", "Date:                     Time:", 13, 106, 138, 8, kText | G, nullptr, 0},
    {kNoId, "GUISTATIC", "Note Title:", 31, 194, 46, 9, kRightText | G, nullptr, 0},
    {3019, "GUISTATIC", "", 79, 182, 174, 9, kText | G, nullptr, 0},
    {kNoId, "GUISTATIC", "Note created on:", 9, 183, 68, 8, kRightText | G, nullptr, 0},
    {kNoId, "GUISTATIC", "Repeat", 11, 26, 158, 67, kGroupBox | G, nullptr, 0},
    {kNoId, "GUISTATIC", "Interval Length", 17, 76, 66, 8, kText | G, nullptr, 0},
    {3020, "GUISTATIC", "", 53, 31, 112, 9, kText | G, nullptr, 0},
    {3021, "GUIENTRYFIELD", "Text", 81, 195, 170, 8, kEntry | G | T, nullptr, 32},
    {3022, "GUIENTRYFIELD", "22", 81, 171, 12, 8, kEntry | G | T, nullptr, 32},
    {3023, "GUIENTRYFIELD", "22", 97, 171, 12, 8, kEntry | G | T, nullptr, 32},
    {3024, "GUIENTRYFIELD", "22", 113, 171, 12, 8, kEntry | G | T, nullptr, 32},
    {3009, "GUIBUTTON", "Select ~Associate File", 7, 156, 70, 11, kPush | G | T, "8.Helv", 0},
    {3025, "GUIENTRYFIELD", "Text", 81, 157, 124, 8, kEntry | G | T, nullptr, 80},  // the field edits an 80-character text
    {3026, "GUIBUTTON", "Exact Match", 213, 156, 52, 10, kCheck | G | T, "8.Helv", 0},
    {3027, "GUIBUTTON", "Select ~Launch File", 7, 142, 70, 11, kPush | G | T, "8.Helv", 0},
    {3028, "GUIENTRYFIELD", "Text", 81, 143, 170, 8, kEntry | G | T, nullptr, 80},  // the field edits an 80-character text
    {3029, "GUIBUTTON", "Alarm on", 11, 117, 52, 10, kCheck | G | T, nullptr, 0},
    {3030, "GUIENTRYFIELD", "999", 121, 118, 16, 8, kEntry | G | T, nullptr, 32},
    {3031, "GUICOMBOBOX", "30", 11, 32, 30, 74, kDropDown | G | T, nullptr, 0},
    {3032, "GUICOMBOBOX", "Oct", 43, 32, 30, 74, kDropDown | G | T, nullptr, 0},
    {3033, "GUICOMBOBOX", "1995", 75, 32, 36, 74, kDropDown | G | T, nullptr, 0},
    {3034, "GUICOMBOBOX", "30", 117, 32, 26, 74, kDropDown | G | T, nullptr, 0},
    {3035, "GUICOMBOBOX", "30", 145, 32, 26, 74, kDropDown | G | T, nullptr, 0},
    {3036, "GUIENTRYFIELD", "", 89, 77, 26, 8, kEntry | G | T, nullptr, 3},
    {3006, "GUIBUTTON", "Minutes", 21, 65, 44, 10, kRadio | G | T, nullptr, 0},
    {3007, "GUIBUTTON", "Hours", 21, 54, 40, 10, kRadio, nullptr, 0},
    {3008, "GUIBUTTON", "Days", 21, 43, 40, 10, kRadio, nullptr, 0},
    {3012, "GUIBUTTON", "Reset:", 15, 29, 36, 12, kPush | G | T, nullptr, 0},
    {3003, "GUIBUTTON", "Small", 189, 117, 46, 10, kRadio | G | T, nullptr, 0},
    {3004, "GUIBUTTON", "Medium", 189, 108, 46, 10, kRadio, nullptr, 0},
    {3005, "GUIBUTTON", "Large", 189, 99, 40, 10, kRadio, nullptr, 0},
    {3037, "GUIBUTTON", "Floating Note", 189, 88, 68, 10, kCheck | G | T, nullptr, 0},
    {3038, "GUIBUTTON", "Sound On", 189, 78, 68, 10, kCheck | G | T, nullptr, 0},
    {3039, "GUIBUTTON", "Visual Flash", 189, 68, 70, 10, kCheck | G | T, nullptr, 0},
    {3040, "GUIBUTTON", "VScroll Bar", 189, 58, 64, 10, kCheck | G | T, nullptr, 0},
    {3041, "GUIBUTTON", "No Border", 189, 46, 70, 10, kRadio | G | T, nullptr, 0},
    {3042, "GUIBUTTON", "Dialog Border", 189, 36, 70, 10, kRadio, nullptr, 0},
    {3043, "GUIBUTTON", "Sizeable", 189, 26, 70, 10, kRadio, nullptr, 0},
    {3014, "GUIBUTTON", "Do~ne", 5, 4, 48, 14, kPush | G | T, nullptr, 0},
    {3013, "GUIBUTTON", "~Delete", 75, 4, 50, 14, kPush, nullptr, 0},
    {3011, "GUIBUTTON", "~Hide", 147, 4, 48, 14, kPush, nullptr, 0},
    {3010, "GUIBUTTON", "~Cancel", 217, 4, 50, 14, kPush, nullptr, 0},
    {kNoId, "GUISTATIC", "Expiry Date:", 23, 171, 54, 8, kRightText | G, nullptr, 0},
    {kNoId, "GUISTATIC", "Alarm for", 76, 118, 40, 8, kText | G, nullptr, 0},
    {kNoId, "GUISTATIC", "Seconds", 141, 118, 34, 8, kText | G, nullptr, 0},
    {kNoId, "GUISTATIC", "(mm/dd/yy)", 138, 171, 53, 8, kText | G, nullptr, 0},
};

// Ids are unique only within one dialog: 3029 is the title bar date check box here, "Alarm on" in
// Post Details and "Include note title" when printing or saving. The three date groups each hold
// three radio buttons at y 49, 40 and 31, but their ids do not run on: 3006 to 3008, 3041 to 3043,
// then 3084 to 3086. By position, entry field 3036 (y 112) belongs to the X border and 3021 (y
// 101) to the Y border.
const ControlRow kConfigurationControls[] = {
    {kNoId, "GUISTATIC", "Tile Y Border:", 13, 101, 61, 8, kText | G, nullptr, 0},
    {kNoId, "GUISTATIC", "Tile X Border:", 13, 112, 62, 8, kText | G, nullptr, 0},
    {kNoId, "GUISTATIC", "Post Details Options", 8, 22, 333, 71, kGroupBox | G, nullptr, 0},
    {kNoId, "GUISTATIC", "General Options", 8, 96, 333, 105, kGroupBox | G, nullptr, 0},
    {kNoId, "GUISTATIC", "Date format", 12, 124, 102, 41, kGroupBox | G, nullptr, 0},
    {3029, "GUIBUTTON", "Display date on title bar", 12, 180, 118, 10, kCheck | G | T, nullptr, 0},
    {3037, "GUIBUTTON", "Display time on title bar", 12, 169, 118, 10, kCheck, nullptr, 0},
    {3039, "GUIBUTTON", "Minimize main panel on note creation", 140, 180, 174, 10, kCheck, nullptr, 0},
    {3040, "GUIBUTTON", "Start with main panel minimized", 140, 160, 174, 10, kCheck, nullptr, 0},
    {3078, "GUIBUTTON", "Display help tip in new notes", 140, 170, 174, 10, kCheck, nullptr, 0},
    {3079, "GUIBUTTON", "Default sound ON for note alarms", 140, 120, 174, 10, kCheck, nullptr, 0},
    {3080, "GUIBUTTON", "Flashing note on alarm", 140, 150, 174, 10, kCheck, nullptr, 0},
    {3081, "GUIBUTTON", "Note remains hidden after alarming", 140, 140, 174, 10, kCheck, nullptr, 0},
    {3082, "GUIBUTTON", "Suppress startup logo", 140, 130, 174, 10, kCheck, nullptr, 0},
    {3083, "GUIBUTTON", "Suppress delete warning", 140, 110, 174, 10, kCheck, nullptr, 0},
    {3032, "GUICOMBOBOX", "European", 22, 115, 80, 40, kDropDown | G | T, nullptr, 0},
    {3033, "GUICOMBOBOX", "12 hour clock", 22, 100, 80, 40, kDropDown | T, nullptr, 0},
    {3036, "GUIENTRYFIELD", "", 81, 112, 18, 8, kEntry | G | T, nullptr, 32},
    {3021, "GUIENTRYFIELD", "", 81, 101, 18, 8, kEntry | T, nullptr, 32},
    {kNoId, "GUISTATIC", "Title Bar Date", 13, 27, 108, 41, kGroupBox | G, nullptr, 0},
    {kNoId, "GUISTATIC", "Creation Date", 126, 27, 102, 41, kGroupBox | G, nullptr, 0},
    {kNoId, "GUISTATIC", "Next Repeat Date", 232, 27, 102, 41, kGroupBox | G, nullptr, 0},
    {3026, "GUIBUTTON", "Date on title bar", 15, 72, 83, 10, kCheck | G | T, nullptr, 0},
    {3038, "GUIBUTTON", "Time on title bar", 110, 72, 87, 10, kCheck, nullptr, 0},
    {3006, "GUIBUTTON", "Month Day Year", 22, 49, 80, 10, kRadio | G | T, nullptr, 0},
    {3007, "GUIBUTTON", "Full", 22, 40, 32, 10, kRadio, nullptr, 0},
    {3008, "GUIBUTTON", "European", 22, 31, 52, 10, kRadio, nullptr, 0},
    {3041, "GUIBUTTON", "Month Day Year", 133, 49, 80, 10, kRadio | G | T, nullptr, 0},
    {3042, "GUIBUTTON", "Full", 133, 40, 32, 10, kRadio, nullptr, 0},
    {3043, "GUIBUTTON", "European", 133, 31, 53, 10, kRadio, nullptr, 0},
    {3084, "GUIBUTTON", "Month Day Year", 244, 49, 80, 10, kRadio | G | T, nullptr, 0},
    {3085, "GUIBUTTON", "Full", 244, 40, 32, 10, kRadio, nullptr, 0},
    {3086, "GUIBUTTON", "European", 244, 31, 52, 10, kRadio, nullptr, 0},
    {3014, "GUIBUTTON", "Do~ne", 20, 4, 62, 14, kPush | G | T, nullptr, 0},
    {3013, "GUIBUTTON", "~About", 102, 4, 62, 14, kPush, nullptr, 0},
    {3012, "GUIBUTTON", "Default ~Font", 268, 4, 62, 14, kPush, nullptr, 0},
    {kNoId, "GUISTATIC", "Tile X Border:", 12, 112, 62, 8, kText | G, nullptr, 0},
    {kNoId, "GUISTATIC", "Tile Y Border:", 12, 101, 62, 8, kText | G, nullptr, 0},
    {kNoId, "GUISTATIC", "Default Border:", 208, 73, 65, 8, kText | G, nullptr, 0},
    {3031, "GUICOMBOBOX", "Sizeable", 276, 43, 56, 40, kDropDown | T, nullptr, 0},
    {3087, "GUIBUTTON", "Default vertical scroll bar on note", 140, 100, 162, 10, kCheck | T, nullptr, 0},
};

// The captions have no id, so only their position ties them to a field: 3021 at y 55 sits beside
// "Top margin" at 54, 3022 beside "Left margin" and 3030 beside "Line width". A caption and its
// field have to be moved together.
const ControlRow kPrintNoteControls[] = {
    {kNoId, "GUISTATIC", "Left margin", 12, 44, 52, 9, kText | G, nullptr, 0},
    {kNoId, "GUISTATIC", "Line width", 12, 34, 50, 8, kText | G, nullptr, 0},
    {kNoId, "GUISTATIC", "Top margin", 12, 54, 50, 8, kText | G, nullptr, 0},
    {kNoId, "GUISTATIC", "Note title:", 12, 73, 46, 9, kText | G, nullptr, 0},
    {3014, "GUIBUTTON", "~Print", 60, 6, 52, 14, kPush | G | T, nullptr, 0},
    {3011, "GUIBUTTON", "~Cancel", 172, 6, 52, 14, kPush, nullptr, 0},
    {3036, "GUIENTRYFIELD", "", 67, 74, 206, 8, kEntry | T, nullptr, 32},
    {3021, "GUIENTRYFIELD", "", 67, 55, 16, 8, kEntry, nullptr, 32},
    {3022, "GUIENTRYFIELD", "", 67, 44, 16, 8, kEntry, nullptr, 32},
    {3030, "GUIENTRYFIELD", "", 67, 33, 16, 8, kEntry, nullptr, 32},
    {3029, "GUIBUTTON", "Include note title", 133, 53, 86, 10, kCheck | T, nullptr, 0},
    {3037, "GUIBUTTON", "Include time stamp", 133, 42, 94, 10, kCheck, nullptr, 0},
};

// The fields shared with the print dialog keep their ids: 3036 for the title, 3021, 3022 and 3030
// for top margin, left margin and line width, 3029 and 3037 for the two check boxes. Saving adds
// the file name in 3023 and the choice between overwriting and appending in 3003 and 3004.
const ControlRow kSaveNoteControls[] = {
    {kNoId, "GUISTATIC", "Left margin", 101, 41, 52, 9, kText | G, nullptr, 0},
    {kNoId, "GUISTATIC", "Line width", 101, 31, 50, 8, kText | G, nullptr, 0},
    {kNoId, "GUISTATIC", "Top margin", 101, 51, 50, 8, kText | G, nullptr, 0},
    {kNoId, "GUISTATIC", "Note title:", 7, 74, 46, 9, kText | G, nullptr, 0},
    {kNoId, "GUISTATIC", "File name:", 7, 90, 46, 8, kText | G, nullptr, 0},
    {kNoId, "GUISTATIC", "File behaviour", 7, 30, 84, 35, kGroupBox | G, nullptr, 0},
    {3021, "GUIENTRYFIELD", "", 156, 53, 16, 8, kEntry | G | T, nullptr, 32},
    {3036, "GUIENTRYFIELD", "", 55, 74, 206, 8, kEntry, nullptr, 32},
    {3003, "GUIBUTTON", "Overwrite", 16, 46, 56, 10, kRadio | T, nullptr, 0},
    {3004, "GUIBUTTON", "Append", 16, 35, 46, 10, kRadio, nullptr, 0},
    {3022, "GUIENTRYFIELD", "", 156, 42, 16, 8, kEntry | T, nullptr, 32},
    {3030, "GUIENTRYFIELD", "", 156, 31, 16, 8, kEntry, nullptr, 32},
    {3023, "GUIENTRYFIELD", "", 55, 90, 206, 8, kEntry, nullptr, 32},
    {3037, "GUIBUTTON", "Include time stamp", 181, 41, 94, 10, kCheck | T, nullptr, 0},
    {3029, "GUIBUTTON", "Include note title", 181, 52, 86, 10, kCheck, nullptr, 0},
    {3014, "GUIBUTTON", "~Save", 67, 8, 40, 14, kPush | T, nullptr, 0},
    {3011, "GUIBUTTON", "~Cancel", 175, 8, 40, 14, kPush, nullptr, 0},
};

// ControlColours refers to the first two rows by position, 0 for the product name and 1 for the
// version line. If a control is put in ahead of them, the indexes there must change too.
const ControlRow kAboutControls[] = {
    {kNoId, "GUISTATIC", "Velluno/2", 11, 100, 132, 29, kCentredText | G, "24.Tms Rmn Bold Italic", 0},
    {3066, "GUISTATIC", "Version x.x", 27, 89, 88, 10, kCentredText | G, "14.Tms Rmn Italic", 0},
    {3001, "GUIPICBUTTON", "", 176, 64, 78, 57, 0x80030500, nullptr, 0},
    {3013, "GUIBUTTON", "View Logo", 176, 18, 78, 14, kPush | T, nullptr, 0},
};

// The first picture button starts at 0, 0 and measures 256 by 139, exactly the size of the dialog,
// so it fills the whole window and the other controls lie on top of it. ControlColours counts on
// this order as well: 0 is that panel and 4 the version line.
const ControlRow kLogoControls[] = {
    {3074, "GUIPICBUTTON", "", 0, 0, 256, 139, 0x80000504, nullptr, 0},
    {kNoId, "GUISTATIC", "", 15, 22, 227, 111, kGroupBox | G, nullptr, 0},
    {3001, "GUIPICBUTTON", "", 20, 26, 218, 99, 0x80000A04, nullptr, 0},
    {3014, "GUIBUTTON", "~OK", 109, 5, 40, 14, kPush | T, nullptr, 0},
    {3066, "GUISTATIC", "Velluno/2 version x.x", 23, 116, 129, 7, kText | G, nullptr, 0},
};

// The button ids do not follow the other dialogs: 3014 is "Browse" here, while 3011, which cancels
// when printing or saving, is "Done", and 3013 is "Cancel". The seven session types form one run
// of radio buttons over two columns, x 96 and x 173, and only "DOS Win" at its head carries G | T.
// In the startup styles "Normal" (3004) comes before "Minimized" (3003), so id order is not the
// order of the rows.
const ControlRow kLaunchDetailsControls[] = {
    {kNoId, "GUISTATIC", "Session Type", 88, 26, 148, 52, kGroupBox | G, nullptr, 0},
    {kNoId, "GUISTATIC", "Path and filename:", 10, 123, 81, 8, kText | G, nullptr, 0},
    {3036, "GUIENTRYFIELD", "", 12, 113, 159, 8, kEntry | G | T, nullptr, 80},  // the same
    {3014, "GUIBUTTON", "~Browse", 191, 111, 44, 12, kPush | G | T, nullptr, 0},
    {kNoId, "GUISTATIC", "Parameters:", 10, 98, 50, 7, kText | G, nullptr, 0},
    {3021, "GUIENTRYFIELD", "", 12, 87, 158, 8, kEntry | G | T, nullptr, 80},  // the same
    {kNoId, "GUISTATIC", "Startup Style", 11, 26, 70, 52, kGroupBox | G, nullptr, 0},
    {3004, "GUIBUTTON", "Normal", 17, 57, 56, 10, kRadio | G | T, nullptr, 0},
    {3003, "GUIBUTTON", "Minimized", 17, 45, 59, 10, kRadio, nullptr, 0},
    {3005, "GUIBUTTON", "Maximized", 17, 33, 59, 10, kRadio, nullptr, 0},
    {3006, "GUIBUTTON", "DOS Win", 96, 59, 60, 10, kRadio | G | T, nullptr, 0},
    {3007, "GUIBUTTON", "DOS FS", 96, 49, 60, 10, kRadio, nullptr, 0},
    {3008, "GUIBUTTON", "WinOS2 Win", 96, 39, 66, 10, kRadio, nullptr, 0},
    {3041, "GUIBUTTON", "WinOS2 FS", 96, 29, 66, 10, kRadio, nullptr, 0},
    {3042, "GUIBUTTON", "OS/2 Win", 173, 59, 60, 10, kRadio, nullptr, 0},
    {3043, "GUIBUTTON", "OS/2 FS", 173, 49, 60, 10, kRadio, nullptr, 0},
    {3084, "GUIBUTTON", "PM", 173, 39, 31, 10, kRadio, nullptr, 0},
    {3011, "GUIBUTTON", "~Done", 56, 4, 40, 14, kPush | G | T, nullptr, 0},
    {3013, "GUIBUTTON", "~Cancel", 151, 4, 40, 14, kPush | G | T, nullptr, 0},
};

// The list ends at y 116 (29 plus 87), one unit below its caption at 117, so a taller list would
// run into the caption.
const ControlRow kAssociationControls[] = {
    {3002, "GUILISTBOX", "", 6, 29, 152, 87, kList | T, nullptr, 0},
    {3014, "GUIBUTTON", "Select", 28, 6, 40, 14, kPush | T, nullptr, 0},
    {3011, "GUIBUTTON", "Cancel", 96, 6, 40, 14, kPush | T, nullptr, 0},
    {kNoId, "GUISTATIC", "Current Task List Titles:", 6, 117, 103, 10, kText | G, nullptr, 0},
};

// What one dialog's template must hold. The struct only points at its strings and its control
// table; copying a case, as the test framework does for its parameters, is fine because those are
// literals and arrays that last as long as the program.
struct DialogCase {
  const char* name;
  // Serves twice: it selects the template to load and is also the id the frame itself must carry.
  USHORT id;
  const char* title;
  SHORT x, y, cx, cy;
  ULONG flags;  // frame creation flags
  // A span brings the length of the table along, so dialogs with 4 controls and with more than 40
  // fit the same struct.
  std::span<const ControlRow> controls;
};

// Both FrameAndControls and ControlColours walk this table, so a dialog added here gets both
// checks, and any control colours it has must then be listed in ControlColours. The main panel is
// not among these rows; only its picture is checked, in PictureControls.
const DialogCase kDialogs[] = {
    {"PostDetails", IDD_POST_DETAILS, "Post Details", 93, 30, 272, 208, kDialogFlags, kPostDetailsControls},
    {"Configuration", IDD_CONFIGURATION, "Velluno/2 Configuration", 43, 33, 352, 204, kDialogFlags,
     kConfigurationControls},
    {"PrintNote", IDD_PRINT_NOTE, "Print Note", 125, 100, 286, 92, kDialogFlags, kPrintNoteControls},
    {"SaveNote", IDD_SAVE_NOTE, "Save Note To File ...", 13, 127, 285, 108, kDialogFlags, kSaveNoteControls},
    {"About", IDD_ABOUT, "About Velluno/2", 168, 84, 263, 134, kDialogFlags, kAboutControls},
    // No title: a dialog border only.
    {"Logo", IDD_LOGO, "", 97, 91, 256, 139, 0, kLogoControls},
    {"LaunchDetails", IDD_LAUNCH_DETAILS, "Launch Details", 93, 92, 247, 136, kDialogFlags, kLaunchDetailsControls},
    {"Association", IDD_ASSOCIATION, "Velluno/2 Association", 103, 86, 165, 134, kDialogFlags,
     kAssociationControls},
};

// The test framework finds this by argument lookup, so it must stay in the namespace of
// DialogCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const DialogCase& d, std::ostream* os) { *os << d.name << " " << d.id; }

class Dialogs : public ::testing::TestWithParam<DialogCase> {};

// Runs once for each row of kDialogs. The checks on the frame are all EXPECTs, so one wrong value
// does not hide the others.
TEST_P(Dialogs, FrameAndControls) {
  const DialogCase& d = GetParam();
  DialogTemplate t = LoadVellux(d.id);
  // Refers into t, which therefore has to stay alive to the end of the test.
  const DialogItem& f = t.root;
  // Presentation Manager's own window classes go by number, and 1 is WC_FRAME; the controls below
  // are registered under names such as "GUIBUTTON" instead.
  EXPECT_EQ(f.classNumber, 1u) << "a frame";
  EXPECT_EQ(f.id, d.id);
  EXPECT_EQ(f.text, d.title);
  EXPECT_EQ(f.x, d.x);
  EXPECT_EQ(f.y, d.y);
  EXPECT_EQ(f.cx, d.cx);
  EXPECT_EQ(f.cy, d.cy);
  EXPECT_EQ(f.style, kDialogStyle) << "hidden, with a dialog border";
  // Presence is checked apart from the value because 0 is a valid set of flags: the logo dialog
  // expects its flags to be there and to be 0.
  EXPECT_TRUE(f.hasFrameFlags);
  EXPECT_EQ(f.frameFlags, d.flags);
  EXPECT_EQ(Colour(f, PP_FOREGROUNDCOLOR), kBlack);
  EXPECT_EQ(Colour(f, PP_BACKGROUNDCOLOR), kLightGrey);
  ExpectControls(f, d.controls);
}

// The name of each case becomes the end of the test's name, for example
// Vellux/Dialogs.FrameAndControls/PostDetails. The framework accepts only unique names made of
// letters, digits and underscores, so the name field must hold no blanks.
INSTANTIATE_TEST_SUITE_P(Vellux, Dialogs, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) { return std::string(info.param.name); });

// Picture buttons and panels: their control data as the picture button reads
// it (lengths, header size 30, border, bevel, pattern, values, images).
TEST(PictureControls, ControlData) {
  struct Row {
    USHORT dialog, id;
    const char* hex;
  };
  const Row rows[] = {
      {IDD_ABOUT, IDC_ABOUT_PICTURE, "1e001e000100010001000000000000000000010000000000e80321050100"},
      {IDD_LOGO, IDC_LOGO_PICTURE, "1e001e000100000000000000000000000000010000000000f10331050300"},
      {IDD_LOGO, IDC_LOGO_PANEL, "18001e000100000005000000000000000000000000000000"},
      {IDD_MAIN_PANEL, IDC_PANEL_PICTURE, "1e001e000100000000000000000000000000010000000000f00321050300"},
  };
  for (const Row& r : rows) {
    // One test covers all rows, so the trace adds the dialog and control number to a failure,
    // which would otherwise not tell which row it came from.
    SCOPED_TRACE(testing::Message() << r.dialog << "/" << r.id);
    DialogTemplate t = LoadVellux(r.dialog);
    // A pointer rather than a reference, since the main panel moves it one level down.
    const DialogItem* parent = &t.root;
    // The main panel's controls are not direct children of the root: the root has a single child,
    // and the controls hang below that one.
    if (r.dialog == IDD_MAIN_PANEL) {
      // Must stop the test rather than just report, because the next line takes the first child
      // without looking.
      ASSERT_EQ(parent->children.size(), 1u);
      parent = &parent->children[0];
    }
    const DialogItem* found = nullptr;
    // Id and class must both match, so a control of another class with the same id is passed over
    // and ends in the null check below instead of a misleading comparison of data.
    for (const DialogItem& c : parent->children)
      if (c.id == r.id && c.className == "GUIPICBUTTON") found = &c;
    ASSERT_NE(found, nullptr);
    // Compares the whole control data, so a wrong length fails as well as a wrong byte.
    EXPECT_EQ(found->ctlData, Hex(r.hex));
  }
}

// Controls with colours of their own; all others take their window's.
TEST(Dialogs, ControlColours) {
  struct Row {
    USHORT dialog;
    // Position among the dialog's children. An id would not do: the product name in the About
    // dialog has none.
    size_t index;
    // An empty value is an expectation too: the control must then have no such colour of its own,
    // not merely go unchecked.
    std::optional<ULONG> fg, bg;
  };
  const Row rows[] = {
      {IDD_ABOUT, 0, 0xFF1800, std::nullopt},  // "Velluno/2"
      {IDD_ABOUT, 1, 0xFF1800, std::nullopt},  // the version line
      {IDD_LOGO, 0, kBlack, kLightGrey},       // the panel under everything
      {IDD_LOGO, 4, kBlack, kWhite},           // the version line
  };
  // Visits every control of every dialog in kDialogs, not just the rows above, so a colour that
  // turns up on an unlisted control fails the test.
  for (const DialogCase& d : kDialogs) {
    DialogTemplate t = LoadVellux(d.id);
    for (size_t i = 0; i < t.root.children.size(); ++i) {
      // Starts empty for each control and is filled only by a matching row. In the About dialog
      // control 0 thus expects 0xFF1800 and no background, while control 2, which has no row,
      // expects neither.
      std::optional<ULONG> fg, bg;
      for (const Row& r : rows)
        if (r.dialog == d.id && r.index == i) fg = r.fg, bg = r.bg;
      const DialogItem& c = t.root.children[i];
      EXPECT_EQ(Colour(c, PP_FOREGROUNDCOLOR), fg) << d.name << " control " << i;
      EXPECT_EQ(Colour(c, PP_BACKGROUNDCOLOR), bg) << d.name << " control " << i;
    }
  }
}

}  // namespace
}  // namespace restpl
