// One routine for the three dumps; only the text of the pass column differs.
#include "treerules/debug_dump.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/text_file.h"
#include "treerules/capacity.h"

namespace vin::treerules {
namespace {

// The longest line: a number, the rule, a stored text, the word, the parent and 20 children,
// each number at most 11 characters, and the line end.
constexpr size_t kDumpLineCapacity = 12 + kRuleNameCapacity + 1 + kStoredTextCapacity + 1 +
                                     kWordCapacity + 1 + 12 * (1 + kMaxChildren) + 2;

// One dump line, built in place: a dump holds a line per node, three times a run.
class DumpLine {
 public:
  void put(std::string_view text) {
    // An empty text may have no characters to point at, and memcpy must not be given none.
    if (text.empty()) return;
    std::memcpy(end_, text.data(), text.size());
    end_ += text.size();
  }
  void put(char c) { *end_++ = c; }
  void putNumber(int32_t value) {
    uint32_t magnitude = static_cast<uint32_t>(value);
    if (value < 0) {
      *end_++ = '-';
      magnitude = 0u - magnitude;
    }
    char digits[10];
    char* at = digits + sizeof digits;
    do {
      *--at = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    put(std::string_view(at, static_cast<size_t>(digits + sizeof digits - at)));
  }
  std::string_view view() const {
    return std::string_view(bytes_, static_cast<size_t>(end_ - bytes_));
  }

 private:
  char bytes_[kDumpLineCapacity];
  char* end_ = bytes_;
};

}  // namespace

bool writeDebugDump(NodeStore& store, int32_t nodeCount, const std::string& name, DumpText which) {
  TextFile dump;
  if (!dump.createFresh(name) || !dump.writeLine("#\tRule\tPass\tWord\tParent\tChildren"))
    return false;
  for (int32_t i = 1; i <= nodeCount; ++i) {
    const NodeRecord* node = store.peekNode(i);
    if (node == nullptr) return false;
    int32_t index = 0;
    switch (which) {
      case DumpText::kSText:
        index = node->sText;
        break;
      case DumpText::kBText:
        index = node->bText;
        break;
      case DumpText::kPlaceAnnotation:
        index = node->placeMark == '*' ? node->sText : 0;
        break;
    }
    // The text store is a cache of its own, so the node stays where it is.
    std::string_view text;
    if (!store.peekText(index, text)) return false;
    DumpLine line;
    line.putNumber(i);
    line.put('\t');
    line.put(node->rule.view());
    line.put('\t');
    line.put(text);
    line.put('\t');
    line.put(node->word.view());
    line.put('\t');
    line.putNumber(node->parent);
    for (int k = 1; k <= node->childCount; ++k) {
      line.put('\t');
      line.putNumber(node->child(k));
    }
    line.put("\r\n");
    if (!dump.write(line.view())) return false;
  }
  return dump.close();
}

}  // namespace vin::treerules
