// The vxrc tool as the build runs it: exit status, messages, the generated source,
// the depfile and the listing.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "os2/res/module.h"

namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int status;
  std::string output;
};

// Runs the tool through the shell with stderr merged into stdout, so messages from both end up in
// output. The arguments are passed unquoted, so paths in them must not contain spaces.
ToolRun Vxrc(const std::string& args) {
  std::string cmd = std::string(VXRC_PATH) + " " + args + " 2>&1";
  ToolRun r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
  int st = pclose(p);
  // A tool ended by a signal gives -1, as does a failed popen, which no real exit status can
  // equal.
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The directory is named after the process id, so test processes running side by side keep apart.
// Tests within one process reuse the name, which works because TearDown removes the directory.
class VxrcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vxrc_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
  // For compiling runs; the usage and --dump calls go without these options.
  std::string Args(const std::string& rest) {
    return std::string("-I ") + VX_SOURCE_DIR + " --prelude " + VX_SOURCE_DIR + "/os2/os2.h " + rest;
  }
  fs::path dir_;
};

TEST_F(VxrcTest, ErrorsFailTheStepAndNameFileAndLine) {
  Write("bad.rc", "STRINGTABLE\nBEGIN\n  1 \"ok\"\n  2 NOT_A_STRING\nEND\n");
  fs::path out = dir_ / "bad.cpp";
  ToolRun r = Vxrc(Args("-o " + out.string() + " " + (dir_ / "bad.rc").string()));
  EXPECT_EQ(r.status, 1);
  // Searching backwards from position 0 tests for a prefix, so the error must be the first output.
  // NOT_A_STRING stands on the script's fourth line.
  EXPECT_EQ(r.output.rfind((dir_ / "bad.rc").string() + ":4: error: ", 0), 0u) << r.output;
  // A failed compilation must leave no source behind that a build could pick up.
  EXPECT_FALSE(fs::exists(out));
  EXPECT_EQ(Vxrc("").status, 2);  // usage
}

TEST_F(VxrcTest, WritesTheSourceTheBlobTheDepfileAndAListing) {
  // Defining the id in a header tests two things: the include must appear in the depfile, and the
  // string must be listed under id 7.
  Write("ids.h", "#define IDS_HELLO 7\n");
  Write("app.rc", "#include \"ids.h\"\nICON 1 \"" VX_RES_TESTDATA "/green.ico\"\nSTRINGTABLE { IDS_HELLO \"hello\" }\n");
  fs::path cpp = dir_ / "app.cpp", bin = dir_ / "app.bin", dep = dir_ / "app.d";
  ToolRun r = Vxrc(Args("-o " + cpp.string() + " --blob " + bin.string() + " --depfile " + dep.string() + " " +
                    (dir_ / "app.rc").string()));
  ASSERT_EQ(r.status, 0) << r.output;
  std::string source = ReadAll(cpp);
  EXPECT_NE(source.find("os2::res::SetProgramResources(kResources, sizeof kResources"), std::string::npos);
  EXPECT_NE(source.find("0x56, 0x58, 0x52, 0x53"), std::string::npos);  // "VXRS"
  std::string blob = ReadAll(bin), why;
  EXPECT_TRUE(os2::res::ValidateResources(reinterpret_cast<const uint8_t*>(blob.data()), blob.size(), &why)) << why;
  std::string deps = ReadAll(dep);
  EXPECT_EQ(deps.rfind(cpp.string() + ":", 0), 0u) << deps;
  // Covers the script, its include, an image and a header that the script itself does not name.
  for (std::string f : {(dir_ / "app.rc").string(), (dir_ / "ids.h").string(), std::string(VX_RES_TESTDATA "/green.ico"),
                        std::string(VX_SOURCE_DIR "/os2/win/winconst.h")})
    EXPECT_NE(deps.find(f), std::string::npos) << f << " in\n" << deps;
  r = Vxrc("--dump " + bin.string());
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("resource type 1 id 1"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("resource type 5 id 7 (5 bytes)\n  \"hello\""), std::string::npos) << r.output;
  // Byte 20 lies in the offset field of the first directory entry (16 + 4). The checksum is
  // compared before the entries are examined, so the damage is reported as a checksum error and
  // not as a bad offset.
  blob[20] ^= 1;
  std::ofstream(bin, std::ios::binary) << blob;
  r = Vxrc("--dump " + bin.string());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("checksum"), std::string::npos) << r.output;
}

}  // namespace
