// The text-file layer: line ends, cutting a line to its field, character 26, and the codes of
// failures.
#include "common/text_file.h"

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "common/io_result.h"
#include "common/scratch_dir.h"

namespace vin {
namespace {

// Runs TextFile against real files in a scratch directory, where put() lays down raw bytes and
// path() names the file to open. Input tests mostly go through lines(), which collects a whole
// file, while output tests read the bytes back. The I/O result is shared state that reading
// clears, so SetUp() empties it and a test takes each expected code before the next call.
class TextFileTest : public testing::Test {
 protected:
  void SetUp() override { IOResult(); }

  std::string path(const std::string& name) { return dir_.file(name); }
  void put(const std::string& name, const std::string& bytes) { dir_.write(name, bytes); }
  // Testing eof() before each read is what makes an empty file, or one starting with character 26,
  // give no lines at all.
  std::vector<std::string> lines(const std::string& name, size_t capacity) {
    TextFile f;
    EXPECT_TRUE(f.openRead(path(name)));
    std::vector<std::string> out;
    std::string line;
    while (!f.eof()) {
      EXPECT_TRUE(f.readLine(line, capacity));
      out.push_back(line);
    }
    EXPECT_TRUE(f.close());
    EXPECT_EQ(IOResult(), 0);
    return out;
  }

  ScratchDir dir_;
};

TEST_F(TextFileTest, LineEndsAndCutting) {
  // The literals after \x1a are split because a hex escape would swallow the letters that follow.
  // The "abcd" row fills its field exactly: its line end must still be consumed, or an extra empty
  // line would appear.
  const struct {
    std::string bytes;
    size_t capacity;
    std::vector<std::string> expected;
  } cases[] = {
      {"ab\r\ncd\r\n", 80, {"ab", "cd"}},
      {"ab\ncd\n", 80, {"ab", "cd"}},
      {"ab\rcd", 80, {"ab", "cd"}},
      {"ab\n\ncd", 80, {"ab", "", "cd"}},
      {"abcdef\r\ngh\r\n", 4, {"abcd", "gh"}},
      {"abcd\r\n", 4, {"abcd"}},
      {"ab\r\ncd\x1a" "ef\r\n", 80, {"ab", "cd"}},
      {"\x1a" "ab", 80, {}},
      {"", 80, {}},
      {std::string("a\0b\n", 4), 80, {std::string("a\0b", 3)}},
  };
  int row = 0;
  for (const auto& c : cases) {
    put("in.txt", c.bytes);
    EXPECT_EQ(lines("in.txt", c.capacity), c.expected) << "row " << row;
    ++row;
  }
}

TEST_F(TextFileTest, LongLineAcrossBuffersIsSkipped) {
  // 200000 characters are more than three buffers of 65536, so the skipping has to go on across
  // refills.
  put("in.txt", std::string(200000, 'x') + "\r\nnext\r\n");
  EXPECT_EQ(lines("in.txt", 10), (std::vector<std::string>{"xxxxxxxxxx", "next"}));
}

TEST_F(TextFileTest, ReadStopsAtTheLineEnd) {
  put("in.txt", "abcdef\r\ng");
  TextFile f;
  ASSERT_TRUE(f.openRead(path("in.txt")));
  std::string part;
  f.read(part, 4);
  EXPECT_EQ(part, "abcd");
  EXPECT_FALSE(f.eoln());
  f.read(part, 4);
  EXPECT_EQ(part, "ef");
  EXPECT_TRUE(f.eoln());
  // read() stopped before the CR LF, so this call gets the empty rest of the first line and passes
  // its end.
  f.readLine(part, 80);
  EXPECT_EQ(part, "");
  f.readLine(part, 80);
  EXPECT_EQ(part, "g");
  EXPECT_TRUE(f.eof());
}

TEST_F(TextFileTest, WritesCrLf) {
  TextFile f;
  ASSERT_TRUE(f.create(path("out.txt")));
  f.writeLine("one");
  f.write("two");
  f.writeLine("");
  ASSERT_TRUE(f.close());
  EXPECT_EQ(dir_.read("out.txt"), "one\r\ntwo\r\n");
}

TEST_F(TextFileTest, FailureCodes) {
  TextFile f;
  EXPECT_FALSE(f.openRead(path("missing.txt")));
  EXPECT_EQ(IOResult(), kFileNotFound);
  EXPECT_FALSE(f.openRead(path("nodir/missing.txt")));
  EXPECT_EQ(IOResult(), kPathNotFound);
  EXPECT_FALSE(f.create(path("nodir/new.txt")));
  EXPECT_EQ(IOResult(), kPathNotFound);
  EXPECT_FALSE(f.openRead(dir_.path()));
  EXPECT_EQ(IOResult(), kAccessDenied);
  // The failed opens left the file closed, hence the not-open code.
  EXPECT_FALSE(f.write("x"));
  EXPECT_EQ(IOResult(), kNotOpen);
  EXPECT_FALSE(DeleteFile(path("missing.txt")));
  EXPECT_EQ(IOResult(), kFileNotFound);
}

TEST_F(TextFileTest, FullDiskOnWriting) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TextFile f;
  ASSERT_TRUE(f.create("/dev/full"));
  // The three bytes fit in the buffer, so the full disk shows only when close() flushes them.
  f.writeLine("x");
  EXPECT_FALSE(f.close());
  EXPECT_EQ(IOResult(), kDiskFull);
}

TEST_F(TextFileTest, AFailureReportKeepsWhatWasWritten) {
  std::string name = path("kept.txt");
  // The statement runs in a child process that must exit with the I/O code. Its line is still
  // buffered when CheckIO() ends it.
  EXPECT_EXIT(
      {
        static TextFile out;
        out.create(name);
        out.writeLine("written before the failure");
        SetIOResult(kFileNotFound);
        CheckIO();
      },
      testing::ExitedWithCode(kFileNotFound), "");
  EXPECT_EQ(ReadFileText(name), "written before the failure\r\n");
}

TEST_F(TextFileTest, SameFileThroughAnotherName) {
  put("a.txt", "x");
  std::filesystem::create_symlink(path("a.txt"), path("b.txt"));
  EXPECT_TRUE(SameFile(path("a.txt"), path("b.txt")));
  EXPECT_TRUE(SameFile(path("a.txt"), dir_.path() + "/./a.txt"));
  EXPECT_FALSE(SameFile(path("a.txt"), path("c.txt")));
}

}  // namespace
}  // namespace vin
