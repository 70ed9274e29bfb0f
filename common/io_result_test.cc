// The I/O result's read-and-clear rule, the table of messages and both failure reports.
#include "common/io_result.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

namespace vin {
namespace {

// The pending result is one variable for the whole process, so the first check also needs earlier
// tests to have left none. Code 100 arrives while 2 is unread and is dropped.
TEST(IOResult, ReadingClearsAndTheFirstFailureIsKept) {
  EXPECT_EQ(IOResult(), 0);
  SetIOResult(2);
  SetIOResult(100);
  EXPECT_EQ(IOResult(), 2);
  EXPECT_EQ(IOResult(), 0);
}

// 18 falls in the gap between 17 and 100; 1 and 163 lie just outside the table's ends.
TEST(IOResult, MessagesOfTheTable) {
  const struct {
    int code;
    const char* message;
  } cases[] = {
      {2, "File not found"},
      {5, "File access denied - invalid i/o mode"},
      {100, "Disk read error - read past end of file"},
      {101, "Disk write error - disk full"},
      {106, "Invalid numeric format"},
      {162, "Hardware failure"},
      {18, "Unknown error"},
      {1, "Unknown error"},
      {163, "Unknown error"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorMessage(c.code), c.message) << "code " << c.code;
}

// The path matters for ENOENT alone: "missing.txt" has no slash, so its parent counts as present,
// while stat fails on "/no/such/dir".
TEST(IOResult, ErrnoMapping) {
  EXPECT_EQ(CodeFromErrno(ENOENT, "missing.txt", false), kFileNotFound);
  EXPECT_EQ(CodeFromErrno(ENOENT, "/no/such/dir/missing.txt", false), kPathNotFound);
  EXPECT_EQ(CodeFromErrno(EMFILE, "", false), kTooManyOpenFiles);
  EXPECT_EQ(CodeFromErrno(EACCES, "", false), kAccessDenied);
  EXPECT_EQ(CodeFromErrno(EISDIR, "", true), kAccessDenied);
  EXPECT_EQ(CodeFromErrno(ENOSPC, "", true), kDiskFull);
  EXPECT_EQ(CodeFromErrno(EBADF, "", false), kInvalidHandle);
}

TEST(IOResult, CheckIOIsSilentAfterSuccess) {
  testing::internal::CaptureStdout();
  CheckIO();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// EXPECT_EXIT runs the statement in a child process, so neither the exit nor the pending 18
// reaches this one.
TEST(IOResultDeathTest, CheckIOReportsAndEndsWithTheCode) {
  EXPECT_EXIT(
      {
        SetIOResult(18);
        CheckIO();
      },
      testing::ExitedWithCode(18), "");
}

TEST(IOResultDeathTest, RuntimeErrorEndsWithTheCode) {
  EXPECT_EXIT(RuntimeError(2), testing::ExitedWithCode(2), "");
}

}  // namespace
}  // namespace vin
