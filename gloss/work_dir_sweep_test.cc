#include "gloss/work_dir_sweep.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "common/child_process.h"

#include "common/scratch_dir.h"

namespace vin::gloss {
namespace {

namespace fs = std::filesystem;

// A work directory as a run leaves it: made, locked by the process that holds `lock`, and
// holding a file.
std::string makeWorkDir(const ScratchDir& base, const std::string& name) {
  std::string path = base.file(name);
  fs::create_directory(path);
  WriteFileText(path + "/vintemp.in", "mi klama");
  return path;
}

TEST(WorkDirSweep, RemovesOnlyDeadRunsDirectoriesOfItsOwnName) {
  ScratchDir base;
  std::string dead = makeWorkDir(base, "vingloss-work.dead01");
  std::string live = makeWorkDir(base, "vingloss-work.live01");
  std::string young = base.file("vingloss-work.young1");
  fs::create_directory(young);  // empty and new: its run may not have locked it yet
  std::string other = makeWorkDir(base, "vingloss-work.toolong");
  std::string foreign = makeWorkDir(base, "vingloss.abcdef");
  fs::create_directory_symlink(dead, base.file("vingloss-work.link01"));

  Descriptor liveLock(lockWorkDir(live));
  ASSERT_GE(liveLock.get(), 0);
  // A dead run's lock: taken by a child that has ended.
  pid_t pid = fork();
  if (pid == 0) {
    _exit(lockWorkDir(dead) >= 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  EXPECT_EQ(sweepStaleWorkDirs(base.path()), 1);
  EXPECT_FALSE(fs::exists(dead));
  for (const std::string& kept : {live, young, other, foreign}) {
    EXPECT_TRUE(fs::exists(kept)) << kept;
  }
  // Its lock held, a second holder is refused: the lock is what the sweep relies on.
  EXPECT_LT(lockWorkDir(live), 0);
  liveLock.reset(-1);
  EXPECT_EQ(sweepStaleWorkDirs(base.path()), 1);
  EXPECT_FALSE(fs::exists(live));
}

}  // namespace
}  // namespace vin::gloss
