// Fresh work files never write through a planted link; replacing outputs leave the previous
// file whole until they are complete, also when the program stops on a failure or an interrupt.
#include "common/file_create.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "common/io_result.h"
#include "common/record_file.h"
#include "common/scratch_dir.h"
#include "common/text_file.h"

namespace vin {
namespace {

namespace fs = std::filesystem;

// The names in the directory, so a test sees any temporary file left behind.
std::string Listing(const ScratchDir& dir) {
  std::string names;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    names += e.path().filename().string() + (e.is_symlink() ? "@" : "") + " ";
  }
  return names;
}

TEST(FileCreateTest, FreshFilesReplaceAPlantedLinkInsteadOfWritingThroughIt) {
  ScratchDir dir;
  dir.write("user.txt", "precious");
  fs::create_symlink(dir.file("user.txt"), dir.file("work.txt"));
  fs::create_symlink(dir.file("user.txt"), dir.file("work.rec"));
  fs::create_symlink(dir.file("absent.txt"), dir.file("dangling.txt"));

  TextFile text;
  ASSERT_TRUE(text.createFresh(dir.file("work.txt")));
  ASSERT_TRUE(text.writeLine("node table"));
  ASSERT_TRUE(text.close());
  RecordFile records;
  ASSERT_TRUE(records.create(dir.file("work.rec"), 4));
  ASSERT_TRUE(records.write("abcd"));
  ASSERT_TRUE(records.close());
  TextFile dangling;
  ASSERT_TRUE(dangling.createFresh(dir.file("dangling.txt")));
  ASSERT_TRUE(dangling.close());

  EXPECT_EQ(dir.read("user.txt"), "precious");
  EXPECT_EQ(dir.read("work.txt"), "node table\r\n");
  EXPECT_EQ(dir.read("work.rec"), "abcd");
  EXPECT_FALSE(fs::exists(dir.file("absent.txt")));
  EXPECT_FALSE(fs::is_symlink(dir.file("work.txt")));
  EXPECT_EQ(IOResult(), 0);
}

TEST(FileCreateTest, AReplacingOutputTakesItsPlaceOnlyWhenClosed) {
  ScratchDir dir;
  dir.write("out.txt", "previous");
  dir.write("user.txt", "precious");
  fs::create_symlink(dir.file("user.txt"), dir.file("linked.txt"));

  TextFile out;
  ASSERT_TRUE(out.createReplacing(dir.file("out.txt")));
  ASSERT_TRUE(out.writeLine("new"));
  EXPECT_EQ(dir.read("out.txt"), "previous");
  ASSERT_TRUE(out.close());
  EXPECT_EQ(dir.read("out.txt"), "new\r\n");

  // The link is replaced by the output; the file it pointed at keeps its text.
  TextFile linked;
  ASSERT_TRUE(linked.createReplacing(dir.file("linked.txt")));
  ASSERT_TRUE(linked.writeLine("new"));
  ASSERT_TRUE(linked.close());
  EXPECT_EQ(dir.read("user.txt"), "precious");
  EXPECT_EQ(dir.read("linked.txt"), "new\r\n");
  EXPECT_EQ(Listing(dir).size(), std::string("out.txt user.txt linked.txt ").size());
  EXPECT_EQ(IOResult(), 0);
}

TEST(FileCreateTest, ADeviceIsWrittenDirectlyAndADirectoryRefused) {
  ScratchDir dir;
  TextFile out;
  ASSERT_TRUE(out.createReplacing("/dev/null"));
  ASSERT_TRUE(out.writeLine("gone"));
  ASSERT_TRUE(out.close());
  EXPECT_TRUE(fs::exists("/dev/null"));
  EXPECT_FALSE(out.createReplacing(dir.path()));
  EXPECT_EQ(IOResult(), kAccessDenied);
  EXPECT_FALSE(out.createFresh(dir.path()));
  EXPECT_EQ(IOResult(), kAccessDenied);
  TextFile missing;
  EXPECT_FALSE(missing.createReplacing(dir.file("no/such/dir/out.txt")));
  EXPECT_EQ(IOResult(), kPathNotFound);
}

// A name of a descriptor already open (a shell's redirection) is written through that
// descriptor where it stands: never replaced by rename (as root that would put the output in
// place of the link /dev/stdout) and never started again at the file's first byte.
TEST(FileCreateTest, AnOpenDescriptorsNameIsWrittenWhereItStands) {
  ScratchDir dir;
  dir.write("redirected.txt", "before\n");
  int fd = ::open(dir.file("redirected.txt").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  for (const std::string& name :
       {"/proc/self/fd/" + std::to_string(fd), "/dev/fd/" + std::to_string(fd)}) {
    TextFile out;
    ASSERT_TRUE(out.createReplacing(name)) << name;
    ASSERT_TRUE(out.writeLine("line"));
    ASSERT_TRUE(out.close());
  }
  EXPECT_EQ(dir.read("redirected.txt"), "before\nline\r\nline\r\n");
  EXPECT_EQ(Listing(dir), "redirected.txt ");
  ::close(fd);
  TextFile closed;
  EXPECT_FALSE(closed.createReplacing("/dev/fd/" + std::to_string(fd)));
  EXPECT_EQ(IOResult(), kInvalidHandle);
}

// A program that stops, by a failure report or an interrupt, halfway through a replacing
// output: the previous output is whole and no temporary file is left.
TEST(FileCreateDeathTest, AStopHalfwayLeavesThePreviousOutput) {
  for (bool interrupt : {false, true}) {
    ScratchDir dir;
    dir.write("out.txt", "previous");
    std::string name = dir.file("out.txt");
    auto run = [&] {
      static TextFile out;
      out.createReplacing(name);
      out.write(std::string(100000, 'x'));  // more than one buffer reaches the file
      if (interrupt) std::raise(SIGINT);
      SetIOResult(kDiskFull);
      CheckIO();
    };
    if (interrupt) {
      EXPECT_EXIT(run(), testing::KilledBySignal(SIGINT), "");
    } else {
      EXPECT_EXIT(run(), testing::ExitedWithCode(kDiskFull), "");
    }
    EXPECT_EQ(dir.read("out.txt"), "previous") << interrupt;
    EXPECT_EQ(Listing(dir), "out.txt ") << interrupt;
  }
}

}  // namespace
}  // namespace vin
