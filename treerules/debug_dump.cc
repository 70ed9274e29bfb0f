// One routine for the three dumps; only the text of the pass column differs.
#include "treerules/debug_dump.h"

#include <charconv>

#include "common/text_file.h"

namespace vin::treerules {
namespace {

// A dump line holds up to 22 numbers; they go straight into the line, with no text of their own.
void AppendNumber(std::string& line, int32_t value) {
  char digits[12];
  char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  line.append(digits, end);
}

}  // namespace

bool writeDebugDump(NodeStore& store, int32_t nodeCount, const std::string& name, DumpText which) {
  TextFile dump;
  if (!dump.createFresh(name) || !dump.writeLine("#\tRule\tPass\tWord\tParent\tChildren"))
    return false;
  NodeRecord node;
  std::string text;
  std::string line;
  for (int32_t i = 1; i <= nodeCount; ++i) {
    if (!store.readNode(i, node)) return false;
    int32_t index = 0;
    switch (which) {
      case DumpText::kSText:
        index = node.sText;
        break;
      case DumpText::kBText:
        index = node.bText;
        break;
      case DumpText::kPlaceAnnotation:
        index = node.placeMark == '*' ? node.sText : 0;
        break;
    }
    if (!store.readText(index, text)) return false;
    line.clear();
    AppendNumber(line, i);
    line += '\t';
    line += node.rule.view();
    line += '\t';
    line += text;
    line += '\t';
    line += node.word.view();
    line += '\t';
    AppendNumber(line, node.parent);
    for (int k = 1; k <= node.childCount; ++k) {
      line += '\t';
      AppendNumber(line, node.child(k));
    }
    if (!dump.writeLine(line)) return false;
  }
  return dump.close();
}

}  // namespace vin::treerules
