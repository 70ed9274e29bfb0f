// The parse tree on disk: the node file "vintemp.g$a" of NodeRecords and the text store
// "vintemp.g$b" of TextRecords that the three passes attach their texts to. A pass holds only
// the records it works on; the files are served through a cache of records, so an access costs
// no system call, and hold every record written when the store is closed (or destroyed). A
// failed operation returns false and leaves its code in the I/O result, and the caller stops
// the run there.
#ifndef VIN_TREERULES_NODE_STORE_H_
#define VIN_TREERULES_NODE_STORE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/text.h"
#include "treerules/capacity.h"
#include "treerules/record_cache.h"

namespace vin::treerules {

inline constexpr char kNodeFileName[] = "vintemp.g$a";
inline constexpr char kTextStoreName[] = "vintemp.g$b";
inline constexpr size_t kNodeRecordSize = 166;
inline constexpr size_t kTextRecordSize = 53;

struct NodeRecord {
  int32_t number = 0;
  FixedText<kRuleNameCapacity> rule;
  int32_t parent = 0;
  int16_t childCount = 0;
  std::array<int32_t, kMaxChildren> children{};
  FixedText<kWordCapacity> word;
  int32_t sText = 0;
  char placeMark = ' ';
  int32_t bText = 0;
  char bMark = ' ';
  int16_t bracket = 0;
  int16_t visited = 0;

  // Entry k (1-based, as the tree numbers children) of `children`.
  int32_t child(int k) const { return children[static_cast<size_t>(k - 1)]; }
};

using NodeBytes = std::array<unsigned char, kNodeRecordSize>;
using TextBytes = std::array<unsigned char, kTextRecordSize>;

// Over the kNodeRecordSize bytes at `bytes`.
void EncodeNode(const NodeRecord& node, unsigned char* bytes);
// A child count outside 0 to 20 in a damaged record is clamped, so no reader runs past the
// 20 entries.
NodeRecord DecodeNode(const unsigned char* bytes);
// Over the kTextRecordSize bytes at `bytes`.
void EncodeText(char tag, std::string_view text, unsigned char* bytes);

inline void EncodeNode(const NodeRecord& node, NodeBytes& bytes) { EncodeNode(node, bytes.data()); }
inline NodeRecord DecodeNode(const NodeBytes& bytes) { return DecodeNode(bytes.data()); }
inline void EncodeText(char tag, std::string_view text, TextBytes& bytes) {
  EncodeText(tag, text, bytes.data());
}

class NodeStore {
 public:
  // Opens the node file written by readNodeTable for reading and writing.
  bool openNodes();
  // Creates the text store empty and sets the text counter to 0.
  bool createTexts();
  bool close();

  bool readNode(int32_t n, NodeRecord& node);
  // Writes at the position of the record's own `number`.
  bool writeNode(const NodeRecord& node);
  // Index 0 is the empty text and costs no file access.
  bool readText(int32_t index, std::string& text);
  // Cuts the text to 50 characters and stores it under the next index.
  bool storeText(char tag, std::string_view text, int32_t& index);

  int32_t textCounter() const { return textCounter_; }

 private:
  RecordCache nodes_{kNodeCacheBytes};
  RecordCache texts_{kTextCacheBytes};
  int32_t textCounter_ = 0;
};

}  // namespace vin::treerules

#endif  // VIN_TREERULES_NODE_STORE_H_
