// The node cache against the plain record file it stands in for: the same reads and writes of
// NodeRecords on both must give the same answers and leave the same bytes, whether the file fits
// the cache or spills, and a record nobody wrote keeps its bytes even when they are damaged.
#include "treerules/node_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "common/io_result.h"
#include "common/record_file.h"
#include "common/text_file.h"
#include "treerules/tree_fixture.h"

namespace vin::treerules {
namespace {

NodeRecord Filled(int64_t record, int round) {
  NodeRecord node;
  node.number = static_cast<int32_t>(record);
  node.rule = round % 2 == 0 ? "sumti" : "sentence";
  node.parent = round;
  node.childCount = static_cast<int16_t>(round % (kMaxChildren + 1));
  for (int k = 0; k < node.childCount; ++k) node.children[static_cast<size_t>(k)] = round + k;
  node.word = round % 3 == 0 ? "" : "klama";
  node.sText = round * 3;
  node.placeMark = round % 2 == 0 ? '*' : ' ';
  node.bText = -round;
  node.bMark = 'X';
  node.bracket = static_cast<int16_t>(round % 5);
  node.visited = static_cast<int16_t>(round % 7);
  return node;
}

NodeBytes Encoded(const NodeRecord& node) {
  NodeBytes bytes;
  EncodeNode(node, bytes);
  return bytes;
}

TEST(NodeCacheTest, SameAnswersAndBytesAsOneSystemCallPerRecord) {
  constexpr size_t kPage = kNodePageRecords * sizeof(NodeSlot);
  struct Case {
    const char* name;
    size_t cacheBytes;
    int64_t span;  // records are chosen below this
    bool closed;   // else the destructor ends the run
  } cases[] = {
      {"whole file in one page", 1 << 20, 1000, true},
      {"spilling a one-page cache", 1, 20000, false},
      {"spilling a three-page cache", 3 * kPage, 30000, true},
      {"wide holes", 2 * kPage, 500000, false},
  };
  for (const Case& c : cases) {
    ScratchDirectory dir;
    RecordFile plain;
    ASSERT_TRUE(plain.create("plain", kNodeRecordSize));
    {
      NodeCache cached(c.cacheBytes);
      ASSERT_TRUE(cached.create("cached"));
      std::mt19937 random(7);
      std::uniform_int_distribution<int64_t> pick(-2, c.span);
      for (int round = 0; round < 20000; ++round) {
        int64_t record = pick(random);
        if (round % 3 == 0) {
          NodeBytes bytes = Encoded(Filled(record, round));
          bool plainOk = plain.seek(record) && plain.write(bytes.data());
          int plainCode = IOResult();
          NodeSlot* slot = cached.write(record);
          ASSERT_EQ(slot != nullptr, plainOk) << c.name << ", writing " << record;
          ASSERT_EQ(IOResult(), plainCode) << c.name << ", writing " << record;
          if (slot != nullptr) slot->node = Filled(record, round);
        } else {
          NodeBytes expected{};
          bool plainOk = plain.seek(record) && plain.read(expected.data());
          int plainCode = IOResult();
          NodeSlot* slot = cached.read(record);
          ASSERT_EQ(slot != nullptr, plainOk) << c.name << ", reading " << record;
          ASSERT_EQ(IOResult(), plainCode) << c.name << ", reading " << record;
          if (slot != nullptr) {
            ASSERT_EQ(Encoded(slot->node), expected) << c.name << ", reading " << record;
          }
        }
      }
      if (c.closed) {
        EXPECT_TRUE(cached.close()) << c.name;
      }
    }
    ASSERT_TRUE(plain.close());
    EXPECT_TRUE(ReadFileText("cached") == ReadFileText("plain")) << c.name;
  }
}

TEST(NodeCacheTest, ADamagedRecordNobodyWroteKeepsItsBytes) {
  ScratchDirectory dir;
  // Record 1 has a child count of 99 and bytes after its rule's length: it cannot be encoded
  // back as it stands. Record 2 is whole, then half a record ends the file.
  std::string file(3 * kNodeRecordSize + kNodeRecordSize / 2, '\0');
  NodeBytes damaged = Encoded(Filled(1, 4));
  damaged[39] = 99;
  damaged[4 + 1 + 5 + 3] = 'z';
  std::memcpy(file.data() + kNodeRecordSize, damaged.data(), kNodeRecordSize);
  NodeBytes whole = Encoded(Filled(2, 5));
  std::memcpy(file.data() + 2 * kNodeRecordSize, whole.data(), kNodeRecordSize);
  file[3 * kNodeRecordSize] = 7;
  WriteFileText("nodes", file);
  {
    NodeCache cache(1 << 20);
    ASSERT_TRUE(cache.open("nodes"));
    ASSERT_NE(cache.read(1), nullptr);
    EXPECT_EQ(cache.read(1)->node.childCount, kMaxChildren);
    EXPECT_EQ(cache.read(3), nullptr) << "half a record is not in the file";
    EXPECT_EQ(IOResult(), kReadPastEnd);
    cache.write(2)->node.parent = 42;
    ASSERT_TRUE(cache.close());
  }
  std::string after = ReadFileText("nodes");
  ASSERT_EQ(after.size(), file.size());
  EXPECT_EQ(after.substr(kNodeRecordSize, kNodeRecordSize),
            file.substr(kNodeRecordSize, kNodeRecordSize));
  NodeRecord expected = Filled(2, 5);
  expected.parent = 42;
  NodeBytes changed = Encoded(expected);
  EXPECT_EQ(after.substr(2 * kNodeRecordSize, kNodeRecordSize),
            std::string(reinterpret_cast<const char*>(changed.data()), kNodeRecordSize));
  EXPECT_EQ(after.substr(3 * kNodeRecordSize), file.substr(3 * kNodeRecordSize));
}

}  // namespace
}  // namespace vin::treerules
