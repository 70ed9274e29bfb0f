// The record cache against the plain record file it stands in for: the same operations on both
// must give the same answers and leave the same bytes, whether the file fits the cache or spills.
#include "treerules/record_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

#include "common/io_result.h"
#include "common/record_file.h"
#include "common/text_file.h"
#include "treerules/tree_fixture.h"

namespace vin::treerules {
namespace {

// Runs one random mix of reads and writes through a RecordCache and a RecordFile side by side,
// comparing success, I/O code and bytes at each step. Once both have let go of their files, the
// contents on disk are compared whole. A second test reopens a closed file through a new cache,
// reads it back and writes far past its end.
constexpr size_t kRecord = 53;

// Bytes wrap at 256; record 2 in round 3 starts 17, 18, 19. The round is mixed in so that a later
// write of the same record nearly always leaves different bytes, and a stale page shows.
std::vector<unsigned char> Filled(int64_t record, int round) {
  std::vector<unsigned char> bytes(kRecord);
  for (size_t i = 0; i < kRecord; ++i)
    bytes[i] = static_cast<unsigned char>(record * 7 + round + i);
  return bytes;
}

TEST(RecordCacheTest, SameAnswersAndBytesAsOneSystemCallPerRecord) {
  struct Case {
    const char* name;
    size_t cacheBytes;  // a page holds 4946 records of 53 bytes
    int64_t span;       // records are chosen below this
    bool closed;        // else the destructor ends the run
  } cases[] = {
      {"whole file in one page", 1 << 20, 2000, true},
      {"spilling a one-page cache", 1, 40000, false},
      {"spilling a three-page cache", 3 * 262138, 60000, true},
      {"wide holes", 2 * 262138, 1000000, false},
  };
  for (const Case& c : cases) {
    ScratchDirectory dir;
    RecordFile plain;
    ASSERT_TRUE(plain.create("plain", kRecord));
    {
      RecordCache cached(c.cacheBytes);
      ASSERT_TRUE(cached.create("cached", kRecord));
      std::mt19937 random(7);
      // Both ends can come up, so -2 and -1 also exercise the refusal of negative records.
      std::uniform_int_distribution<int64_t> pick(-2, c.span);
      for (int round = 0; round < 20000; ++round) {
        int64_t record = pick(random);
        if (round % 3 == 0) {
          std::vector<unsigned char> bytes = Filled(record, round);
          bool plainOk = plain.seek(record) && plain.write(bytes.data());
          // Saved before the cache is called, because both classes report through the same I/O
          // result.
          int plainCode = IOResult();
          unsigned char* place = cached.write(record);
          ASSERT_EQ(place != nullptr, plainOk) << c.name << ", writing " << record;
          ASSERT_EQ(IOResult(), plainCode) << c.name << ", writing " << record;
          // Copied at once, since the pointer holds only until the next call on the cache.
          if (place != nullptr) std::memcpy(place, bytes.data(), kRecord);
        } else {
          std::vector<unsigned char> expected(kRecord);
          bool plainOk = plain.seek(record) && plain.read(expected.data());
          int plainCode = IOResult();
          const unsigned char* got = cached.read(record);
          ASSERT_EQ(got != nullptr, plainOk) << c.name << ", reading " << record;
          ASSERT_EQ(IOResult(), plainCode) << c.name << ", reading " << record;
          if (got != nullptr) {
            ASSERT_EQ(std::memcmp(got, expected.data(), kRecord), 0)
                << c.name << ", reading " << record;
          }
        }
      }
      if (c.closed) {
        EXPECT_TRUE(cached.close()) << c.name;
      }
    }
    ASSERT_TRUE(plain.close());
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both files in full.
    EXPECT_TRUE(ReadFileText("cached") == ReadFileText("plain")) << c.name;
    EXPECT_EQ(std::filesystem::file_size("cached"), std::filesystem::file_size("plain")) << c.name;
  }
}

TEST(RecordCacheTest, OpensWhatAnEarlierRunLeftAndGrowsIt) {
  ScratchDirectory dir;
  {
    RecordCache first(1);
    ASSERT_TRUE(first.create("f", kRecord));
    // Record 3 makes the file four records long, so record 4 below lies past the end.
    std::memset(first.write(3), 'a', kRecord);
    ASSERT_TRUE(first.close());
  }
  RecordCache again(1);
  ASSERT_TRUE(again.open("f", kRecord));
  ASSERT_NE(again.read(3), nullptr);
  EXPECT_EQ(again.read(3)[0], 'a');
  EXPECT_EQ(again.read(1)[0], 0) << "the room before record 3 reads as zeros";
  EXPECT_EQ(again.read(4), nullptr);
  EXPECT_EQ(IOResult(), kReadPastEnd);
  // With 4946 records to a page this is index 1080 of page 20, far from record 3's page 0. The
  // file must still end with this record, not with its page.
  std::memset(again.write(100000), 'b', kRecord);
  ASSERT_TRUE(again.close());
  std::string bytes = ReadFileText("f");
  ASSERT_EQ(bytes.size(), 100001 * kRecord);
  EXPECT_EQ(bytes[3 * kRecord], 'a');
  EXPECT_EQ(bytes[100000 * kRecord], 'b');
}

}  // namespace
}  // namespace vin::treerules
