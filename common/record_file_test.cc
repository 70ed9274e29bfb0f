// Record files: positioning, reading past the end, growing on writing, and the binary field
// helpers the record layouts are written with.
#include "common/record_file.h"

#include <filesystem>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "common/binary_field.h"
#include "common/io_result.h"

namespace vin {
namespace {

TEST(RecordFile, PositionReadWriteAndEnd) {
  std::string name = (std::filesystem::temp_directory_path() /
                      ("vin_record_" + std::to_string(::getpid())))
                         .string();
  IOResult();
  RecordFile f;
  ASSERT_TRUE(f.create(name, 3));
  EXPECT_EQ(f.size(), 0);
  ASSERT_TRUE(f.seek(2));
  ASSERT_TRUE(f.write("abc"));
  EXPECT_EQ(f.size(), 3);  // records 0 and 1 exist behind record 2
  char rec[3];
  ASSERT_TRUE(f.seek(2));
  ASSERT_TRUE(f.read(rec));
  EXPECT_EQ(std::string(rec, 3), "abc");
  EXPECT_FALSE(f.read(rec));
  EXPECT_EQ(IOResult(), kReadPastEnd);
  ASSERT_TRUE(f.close());

  // A short last record is not a record.
  FILE* raw = std::fopen(name.c_str(), "ab");
  std::fputc('z', raw);
  std::fclose(raw);
  ASSERT_TRUE(f.openReadOnly(name, 3));
  EXPECT_EQ(f.size(), 3);
  ASSERT_TRUE(f.seek(3));
  EXPECT_FALSE(f.read(rec));
  EXPECT_EQ(IOResult(), kReadPastEnd);
  EXPECT_FALSE(f.write("xyz"));
  EXPECT_EQ(IOResult(), kAccessDenied);
  f.close();
  std::filesystem::remove(name);

  EXPECT_FALSE(f.open(name, 3));
  EXPECT_EQ(IOResult(), kFileNotFound);
}

TEST(BinaryField, LittleEndianAndLengthPrefixed) {
  unsigned char buf[12] = {};
  PutInt32(buf, -2);
  EXPECT_EQ(buf[0], 0xfe);
  EXPECT_EQ(buf[3], 0xff);
  EXPECT_EQ(GetInt32(buf), -2);
  PutInt16(buf + 4, 258);
  EXPECT_EQ(buf[4], 2);
  EXPECT_EQ(buf[5], 1);
  EXPECT_EQ(GetInt16(buf + 4), 258);

  unsigned char field[6];
  std::fill(field, field + 6, 0xAA);
  PutString(field, 5, "abcdefg");
  EXPECT_EQ(field[0], 5);
  EXPECT_EQ(GetString(field, 5), "abcde");
  PutString(field, 5, "ab");
  EXPECT_EQ(field[3], 0);
  field[0] = 200;  // a damaged length byte stays inside the field
  EXPECT_EQ(GetString(field, 5).size(), 5u);
}

}  // namespace
}  // namespace vin
