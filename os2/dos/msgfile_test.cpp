/*
 * Checks the source compiler, the file writer and the reader against each other. Small sources are
 * compiled to bytes in memory, parsed back and composed, and two helpers carry that round trip.
 * The damage test patches single bytes at positions fixed by the format, so a change to the header
 * or index layout means changing those numbers too. The last two tests look at the file the build
 * compiled and run the compiler as a separate process.
 */
#include "os2/dos/msgfile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "os2/dos/msgsource.h"

namespace {

using os2::msg::CompileMessageSource;
using os2::msg::Compose;
using os2::msg::FitUtf8;
using os2::msg::Message;
using os2::msg::MessageFile;
using os2::msg::WriteMessageFile;

// A source with mistakes fails the test but does not stop it. errors.front() is evaluated only
// when the expectation fails, so it is not reached on an empty list.
std::vector<uint8_t> Compiled(std::string_view source) {
  const auto c = CompileMessageSource(source);
  EXPECT_TRUE(c.errors.empty()) << c.errors.front().line << ": " << c.errors.front().text;
  return WriteMessageFile(c.component, c.messages);
}

// Failures come back as marker strings, which lets a table of cases expect "<no message>" in the
// same column as real texts. The parsed view refers to bytes, which the caller keeps alive during
// the call.
std::string TextOf(const std::vector<uint8_t>& bytes, uint32_t number, std::vector<const char*> table = {}) {
  const auto f = MessageFile::Parse(bytes);
  if (!f) return "<not a message file>";
  const auto m = f->Find(number);
  if (!m) return "<no message>";
  return Compose(f->Component(), *m, table.data(), table.size());
}

TEST(MessageSource, EntriesCompileToTheirTexts) {
  const auto bytes = Compiled(
      "; comment\r\n"
      "\n"
      "VLX\n"
      "VLX0001E: Unable to open %1.\n"
      "VLX0002I: first line\n"
      "  second line\n"
      "\n"
      "\n"
      "VLX0003P: Replace (Y/N)?\n"
      "VLX0004?: never shown\n"
      "VLX0007H:no blank after the colon\n"
      "VLX0009I:\n");
  // The source mixes "\r\n" and "\n", while the expected line ends are "\r\n" throughout. Leading
  // blanks of a further line are kept, and an entry without text yields an empty string, not a
  // bare line end.
  struct Case {
    uint32_t number;
    std::string text;
  } cases[] = {
      {1, "VLX0001: Unable to open %1.\r\n"},  // errors carry their id, as OS/2 shows them
      {2, "first line\r\n  second line\r\n"},  // blank lines only separate entries
      {3, "Replace (Y/N)?"},                   // a prompt ends where the answer is typed
      {4, "<no message>"},                     // "?" keeps a number free
      {7, "no blank after the colon\r\n"},
      {9, ""},
      {5, "<no message>"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextOf(bytes, c.number), c.text) << c.number;
}

TEST(MessageSource, MistakesAreReportedWithTheirLine) {
  using namespace std::literals;
  // The source is a string_view because one case has a NUL in the middle: its sv suffix keeps the
  // full length, where a plain literal would end at the NUL.
  struct Case {
    std::string_view source;
    int line;
    const char* says;
  } cases[] = {
      {"", 1, "no component id"},
      {"; only a comment\n", 1, "no component id"},
      {"Vlx\nVLX0001E: x\n", 1, "component id"},
      {"VLX\nstray text\nVLX0001E: x\n", 2, "text outside a message"},
      {"VLX\nVLX0002E: a\nVLX0002E: b\n", 3, "does not follow"},
      {"VLX\nVLX0005E: a\nVLX0003E: b\n", 3, "does not follow"},
      {"VLX\nVLX0001X: a\n", 2, "unknown message type 'X'"},
      {"VLX\nVLX01E: a\n", 2, "four digits"},
      {"VLX\nVLX0001E a\n", 2, "four digits"},
      {"VLX\nVLX0001E: a\nABC0002E: b\n", 3, "component ABC"},
      {"VLX\nVLX0001E: a\n\xC3(\n", 3, "not UTF-8"},
      {"VLX\nVLX0001E: \xED\xA0\x80\n", 2, "not UTF-8"},  // a surrogate
      {"VLX\nVLX0001E: \xC0\xAF\n", 2, "not UTF-8"},      // an overlong "/"
      {"VLX\nVLX0001E: a\0b\n"sv, 2, "NUL"},
  };
  for (const auto& c : cases) {
    const auto r = CompileMessageSource(c.source);
    // Stops the test here if there is no error, since the next lines use front().
    ASSERT_FALSE(r.errors.empty()) << c.source;
    EXPECT_EQ(r.errors.front().line, c.line) << c.source;
    EXPECT_NE(r.errors.front().text.find(c.says), std::string::npos) << c.source << " -> " << r.errors.front().text;
  }
  // One faulty entry is one error: its text lines are not blamed as well.
  EXPECT_EQ(CompileMessageSource("VLX\nVLX0001X: a\nmore of it\nVLX0002E: b\n").errors.size(), 1u);
}

TEST(MessageText, InsertionsAreFilledOnce) {
  const auto bytes = Compiled("VLX\nVLX0001I: %2, %1, %9 and 100% %0 %%1 %\n");
  // In "%%1" the first '%' is followed by no digit and is copied, then "%1" is filled, so "a"
  // gives "%a". A null entry leaves its own insertion as written but does not move the others:
  // with {nullptr, "b"} the %2 still becomes "b".
  struct Case {
    std::vector<const char*> table;
    std::string text;
  } cases[] = {
      {{}, "%2, %1, %9 and 100% %0 %%1 %\r\n"},
      {{"a"}, "%2, a, %9 and 100% %0 %a %\r\n"},
      {{"a", "b"}, "b, a, %9 and 100% %0 %a %\r\n"},
      {{"%2", "x"}, "x, %2, %9 and 100% %0 %%2 %\r\n"},  // an inserted text is not searched again
      {{nullptr, "b"}, "b, %1, %9 and 100% %0 %%1 %\r\n"},
      {{"1", "2", "3", "4", "5", "6", "7", "8", "9"}, "2, 1, 9 and 100% %0 %1 %\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextOf(bytes, 1, c.table), c.text);
}

TEST(MessageText, FittingNeverSplitsACharacter) {
  // The literal is split before each "b" and "c" because these are hex digits and would otherwise
  // be read as part of the escape. Characters start at bytes 0, 1, 3, 4, 7 and 8, and the whole is
  // 12 bytes long.
  const std::string s = "a\xC3\xA9" "b\xE2\x82\xAC" "c\xF0\x9F\x98\x80";  // a é b € c 😀
  struct Case {
    size_t limit, fits;
  } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 4}, {5, 4}, {6, 4}, {7, 7}, {8, 8}, {9, 8},
               {11, 8}, {12, 12}, {100, 12}};
  // A limit of 6 falls on the last byte of the euro sign and backs off to 4. A limit of 11 needs
  // all three steps, from 11 down to 8.
  for (const auto& c : cases) EXPECT_EQ(FitUtf8(s, c.limit), c.fits) << c.limit;
  // Bytes that are not UTF-8 are cut where the limit says, not emptied.
  EXPECT_EQ(FitUtf8("\x80\x80\x80\x80\x80\x80", 5), 5u);
}

TEST(MessageFileFormat, DamagedFilesAreRefused) {
  // The layout the patches rely on: header in bytes 0 to 15, entries at 16 and 32, texts "one\r\n"
  // at 48 and "two\r\n" at 53, 58 bytes in all.
  const auto good = Compiled("VLX\nVLX0001E: one\nVLX0002I: two\n");
  ASSERT_TRUE(MessageFile::Parse(good));
  // Every shortened copy: some index entry then reaches past the end.
  for (size_t n = 0; n < good.size(); ++n) {
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(n));
    EXPECT_FALSE(MessageFile::Parse(cut)) << "cut at " << n;
  }
  // Patches a fresh copy, so that each case has exactly one wrong byte.
  auto patched = [&](size_t at, uint8_t value) {
    auto b = good;
    b[at] = value;
    return b;
  };
  // A count of 3 puts the end of the index at 64, past the 58 bytes. Byte 15 set to 0x40 makes the
  // count 0x40000002; times 16 in 32 bits that would wrap to 32, and the index would seem to end
  // at 48, its proper place. Byte 16 gives the first entry number 2, the same as the second. Byte
  // 34 adds 65536 to the second number.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"magic", patched(0, 'X')},
      {"version", patched(4, 2)},
      {"component", patched(8, 'a')},
      {"count past the end", patched(12, 3)},
      {"count near 2^32", patched(15, 0x40)},
      {"numbers out of order", patched(16, 2)},
      {"number above 9999", patched(34, 1)},
      {"offset into the index", patched(20, 4)},
      {"offset past the end", patched(23, 0xFF)},
      {"length past the end", patched(27, 0xFF)},
      {"type", patched(28, 'Z')},
  };
  for (const auto& c : cases) EXPECT_FALSE(MessageFile::Parse(c.bytes)) << c.what;
}

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

TEST(MessageCompiler, BuildStepCompiledTheTestMessages) {
  const std::string data = ReadAll(VX_COMPILED_MSG);
  const std::vector<uint8_t> bytes(data.begin(), data.end());
  EXPECT_EQ(TextOf(bytes, 2, {"3", "7", "noon"}), "Note 3 of 7\r\nis due at noon.\r\n");
  // The '%' in this text is followed by a full stop and has to stay.
  EXPECT_EQ(TextOf(bytes, 5), "VLX0005: Größe über 100 %.\r\n");
  EXPECT_EQ(TextOf(bytes, 4), "<no message>");
}

TEST(MessageCompiler, ToolReportsTheLineAndWritesNothing) {
  // The process id in the name keeps test runs at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("vxmsgc_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string src = (dir / "bad.txt").string(), out = (dir / "bad.msg").string(),
                    err = (dir / "err.txt").string();
  std::ofstream(src) << "VLX\nVLX0001E: fine\nVLX0001E: again\n";
  const std::string cmd = std::string(VXMSGC_PATH) + " -o " + out + " " + src + " 2>" + err;
  const int rc = std::system(cmd.c_str());
  EXPECT_NE(rc, 0);
  EXPECT_NE(ReadAll(err).find("bad.txt:3: error:"), std::string::npos) << ReadAll(err);
  EXPECT_FALSE(std::filesystem::exists(out));
  std::filesystem::remove_all(dir);
}

}  // namespace
