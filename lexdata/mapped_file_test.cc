// Holding a data file: a plain file is mapped and gives its bytes exactly; what cannot be mapped
// is read whole instead; a missing file, a directory or a pipe is refused with its code.
#include "lexdata/mapped_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <utility>

#include "common/io_result.h"
#include "common/scratch_dir.h"

namespace vin {
namespace {

TEST(MappedFileTest, HoldsTheBytesOfWhatStandsUnderTheName) {
  ScratchDir dir;
  std::string record(512, '\0');
  record[0] = 5;
  record[511] = 'z';
  dir.write("two.ndx", record + record.substr(0, 100));
  dir.write("empty.ndx", "");
  struct Case {
    std::string name;
    bool mapped;
    std::string bytes;
  } cases[] = {
      {dir.file("two.ndx"), true, record + record.substr(0, 100)},
      {dir.file("empty.ndx"), false, ""},  // nothing to map
      {"/dev/null", false, ""},            // a device is read
  };
  for (const Case& c : cases) {
    MappedFile file;
    ASSERT_TRUE(file.open(c.name)) << c.name;
    EXPECT_EQ(IOResult(), 0) << c.name;
    EXPECT_EQ(file.mapped(), c.mapped) << c.name;
    EXPECT_EQ(file.bytes(), c.bytes) << c.name;
    // Moved, the bytes stay where they are; closed, nothing is held.
    MappedFile moved = std::move(file);
    EXPECT_EQ(moved.bytes(), c.bytes) << c.name;
    EXPECT_EQ(file.size(), 0u) << c.name;
    moved.close();
    EXPECT_EQ(moved.size(), 0u) << c.name;
  }
}

// A pipe cannot be read at an offset, as every data file is: it is refused, as it always was.
TEST(MappedFileTest, APipeIsRefused) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(write(ends[1], "key\tvalue;\n", 11), 11);
  close(ends[1]);
  MappedFile file;
  EXPECT_FALSE(file.hold(ends[0], "pipe"));
  close(ends[0]);
  EXPECT_NE(IOResult(), 0);
  EXPECT_EQ(file.size(), 0u);
}

TEST(MappedFileTest, RefusalsGiveTheirCodes) {
  ScratchDir dir;
  struct Case {
    std::string name;
    int code;
  } cases[] = {{dir.file("missing.dat"), 2}, {dir.path(), 5}};
  for (const Case& c : cases) {
    MappedFile file;
    EXPECT_FALSE(file.open(c.name)) << c.name;
    EXPECT_EQ(IOResult(), c.code) << c.name;
    EXPECT_EQ(file.size(), 0u) << c.name;
  }
}

}  // namespace
}  // namespace vin
