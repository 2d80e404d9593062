// The settings file: round trip, damaged and hostile files, atomic saving.
#include "palette/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace palette {
namespace {

namespace fs = std::filesystem;

// Checks the settings code at two levels: SaveSettings and LoadSettings on real files in a folder
// made for each test, and ParseSettings and DefaultFonts on values in memory. These defaults
// differ from the entries the tests save or parse, so a result equal to them shows that the reader
// fell back. The failure cases put a folder or a plain file where the code needs the other kind,
// which makes the write fail without changing permissions.
const Settings kDefaults{{0x112233, 0x445566}, {"10.Helv", "8.Courier"}};

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Seed and test name together keep the tests' folders apart.
    dir = fs::temp_directory_path() /
          ("palette_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removes what an interrupted earlier run may have left under the same name.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  fs::path dir;
};

TEST_F(SettingsFile, SavedSettingsComeBackAndTheFolderIsMade) {
  const Settings mine{{0xFFFFCC, 0x000000, 0xABCDEF}, {"12.Tms Rmn Bold Italic", "9.WarpSans", "10.DejaVu Sans"}};
  // The velluno2 folder does not exist yet, so the first save has to make it.
  const std::string path = (dir / "velluno2" / "palette.ini").string();
  ASSERT_TRUE(SaveSettings(path, mine));
  EXPECT_EQ(LoadSettings(path, kDefaults), mine);
  // Saving again replaces the file and leaves no temporary file beside it.
  const Settings other{{0x010203}, {"500.Helv"}};
  ASSERT_TRUE(SaveSettings(path, other));
  EXPECT_EQ(LoadSettings(path, kDefaults), other);
  int files = 0;
  // Each regular file adds 1; a leftover palette.ini.new would make it 2.
  for (auto& e : fs::directory_iterator(dir / "velluno2")) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(SettingsFile, AFailedSaveKeepsTheOldFile) {
  const std::string path = (dir / "palette.ini").string();
  ASSERT_TRUE(SaveSettings(path, Settings{{0x123456}, {"10.Helv"}}));
  // The temporary name is taken by a folder: the new file cannot be written.
  fs::create_directories(path + ".new");
  EXPECT_FALSE(SaveSettings(path, Settings{{0x654321}, {"8.Helv"}}));
  EXPECT_EQ(LoadSettings(path, kDefaults), (Settings{{0x123456}, {"10.Helv"}}));
  // A folder that cannot be made.
  Write("plainfile", "x");
  // The parent in this path is a plain file, so no folder can be made and nothing can be opened
  // below it.
  EXPECT_FALSE(SaveSettings((dir / "plainfile" / "palette.ini").string(), kDefaults));
}

TEST_F(SettingsFile, MissingOversizedAndBinaryFilesGiveTheDefaults) {
  EXPECT_EQ(LoadSettings((dir / "none.ini").string(), kDefaults), kDefaults);
  EXPECT_EQ(LoadSettings(dir.string(), kDefaults), kDefaults);  // a folder, not a file
  std::string big = "color=FF0000\n";
  // With the 13 bytes of the first line the file is 13 bytes over 1 MiB. That line is a good
  // entry, so a reader that merely cut the text at the limit would return red instead of the
  // defaults.
  big += std::string((1 << 20), 'x');
  Write("big.ini", big);
  EXPECT_EQ(LoadSettings((dir / "big.ini").string(), kDefaults), kDefaults);
  std::string binary;
  // As 131 is odd, the bytes run through all 256 values, 16 times over, line ends and zeros
  // included. Neighbours always differ by 131 modulo 256, so neither key can be spelled by
  // accident.
  for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 131 + 7) & 0xFF));
  Write("binary.ini", binary);
  EXPECT_EQ(LoadSettings((dir / "binary.ini").string(), kDefaults), kDefaults);
}

// One text and the palettes it must give; kDefaults in either place means that palette found no
// usable entry.
struct ParseCase {
  const char* name;
  std::string text;
  std::vector<LONG> colors;
  std::vector<std::string> fonts;
};

TEST(SettingsText, EntriesAreTakenLineByLine) {
  // Two cases depend on exact lengths. "10." and 93 letters make 96 bytes, one over kMaxFontText,
  // while 92 letters just fit. The text with a zero byte is given as 27 bytes because it would
  // otherwise end at the zero; that byte makes the first colour seven characters long, so it is
  // skipped and the next line is still read.
  const std::vector<ParseCase> cases = {
      {"empty", "", kDefaults.colors, kDefaults.fonts},
      {"both", "color=FFFFCC\nfont=10.Helv\n", {0xFFFFCC}, {"10.Helv"}},
      {"crlf and blanks", "  color = ffffcc \r\n\r\n# note\r\nfont= 9.WarpSans Bold \r\n", {0xFFFFCC}, {"9.WarpSans Bold"}},
      {"only colours keep the default fonts", "color=000000\n", {0x000000}, kDefaults.fonts},
      {"only fonts keep the default colours", "font=12.Courier\n", kDefaults.colors, {"12.Courier"}},
      {"bad colours skipped", "color=GG0000\ncolor=12345\ncolor=1234567\ncolor=-12345\ncolor=00ff00\n", {0x00FF00},
       kDefaults.fonts},
      {"bad fonts skipped",
       "font=Helv\nfont=0.Helv\nfont=501.Helv\nfont=10.\nfont=10. Helv\nfont=x10.Helv\nfont=1000.Helv\n"
       "font=10.He\tlv\nfont=10.Tms Rmn\n",
       kDefaults.colors, {"10.Tms Rmn"}},
      {"unknown keys and lines", "colour=FF0000\n[palette]\nfont\n=10.Helv\ncolor=0000FF\n", {0x0000FF}, kDefaults.fonts},
      {"a font name too long for a drag", "font=10." + std::string(93, 'A') + "\nfont=10." + std::string(92, 'B') + "\n",
       kDefaults.colors, {"10." + std::string(92, 'B')}},
      {"a zero byte ends nothing", std::string("color=FF0000\0\ncolor=00FF00\n", 27), {0x00FF00}, kDefaults.fonts},
  };
  for (const ParseCase& c : cases) {
    const Settings s = ParseSettings(c.text, kDefaults);
    // The case's name is printed on a failure, as the loop runs them all in one test.
    EXPECT_EQ(s.colors, c.colors) << c.name;
    EXPECT_EQ(s.fonts, c.fonts) << c.name;
  }
}

TEST(SettingsText, TooManyEntriesAreCutAtTheLimit) {
  std::string text;
  for (size_t i = 0; i < kMaxColors + 10; ++i) text += "color=" + std::string(i % 2 ? "FFFFFF" : "000000") + "\n";
  // The sizes count up from 1 and stay below 500, so each entry is valid and its size tells its
  // place in the file.
  for (size_t i = 0; i < kMaxFonts + 10; ++i) text += "font=" + std::to_string(i % 500 + 1) + ".Helv\n";
  const Settings s = ParseSettings(text, kDefaults);
  EXPECT_EQ(s.colors.size(), kMaxColors);
  EXPECT_EQ(s.fonts.size(), kMaxFonts);
  // The last entry kept is number 128, so the first ones stay and the surplus at the end is
  // dropped.
  EXPECT_EQ(s.fonts.back(), std::to_string(kMaxFonts) + ".Helv");
}

TEST(SettingsDefaults, PmNamesComeFirstThenInstalledFamiliesOnce) {
  // "Helv" is already among the PM names and "DejaVu Sans" comes twice, so four families add two
  // entries, which are the last two of the list.
  const std::vector<std::string> fonts = DefaultFonts({"DejaVu Sans", "Helv", "DejaVu Sans", "Liberation Serif"});
  ASSERT_GE(fonts.size(), 5u);
  EXPECT_EQ(fonts[0], "10.Helv");
  EXPECT_EQ(std::count(fonts.begin(), fonts.end(), "10.DejaVu Sans"), 1);
  EXPECT_EQ(fonts[fonts.size() - 2], "10.DejaVu Sans");
  EXPECT_EQ(fonts.back(), "10.Liberation Serif");
  EXPECT_EQ(std::count(fonts.begin(), fonts.end(), "10.Helv"), 1);
  for (const std::string& f : fonts) EXPECT_TRUE(ValidFontText(f)) << f;
  std::vector<std::string> many;
  for (int i = 0; i < 300; ++i) many.push_back("Face " + std::to_string(i));
  // The 13 PM names leave room for 115 of the 300 families.
  EXPECT_EQ(DefaultFonts(many).size(), kMaxFonts);
  EXPECT_GE(DefaultColors().size(), 30u);
}

}  // namespace
}  // namespace palette
