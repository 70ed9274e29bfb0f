// The writer's walk and the spacing rule: a blank goes between two neighbours unless the left
// one opens a bracket or the right one closes one.
#include "treerules/bracket_writer.h"

#include "common/text.h"
#include "treerules/capacity.h"

namespace vin::treerules {
namespace {

constexpr std::string_view kOpening = "({<[";
constexpr std::string_view kClosing = ")}>]";
// The kind handed out last before the first group, so that the first one is "(".
constexpr int kBracketKinds = 4;

enum class TokenClass { kOpening, kClosing, kOther };

TokenClass ClassOf(std::string_view text) {
  if (text.empty()) return TokenClass::kOpening;
  char last = text.back();
  if (kOpening.find(last) != std::string_view::npos) return TokenClass::kOpening;
  if (kClosing.find(last) != std::string_view::npos) return TokenClass::kClosing;
  return TokenClass::kOther;
}

}  // namespace

bool BracketLine::addToken(std::string_view token) {
  const bool blank =
      ClassOf(line_) != TokenClass::kOpening && ClassOf(token) != TokenClass::kClosing;
  if (line_.size() + (blank ? 1 : 0) + token.size() > kOutputLineWidth) {
    if (!output_.writeLine(line_)) return false;
    line_.clear();
  }
  // The blank goes with the token, also to the start of a new line.
  if (blank) line_ += ' ';
  line_ += token;
  return true;
}

bool BracketLine::addAnnotation(std::string_view annotation) {
  token_.clear();
  token_ += '*';
  token_ += annotation;
  token_ += '*';
  return addToken(token_);
}

bool BracketLine::finish() {
  if (line_.empty()) return true;
  bool ok = output_.writeLine(line_);
  line_.clear();
  return ok;
}

bool writeBrackets(NodeStore& store, int32_t nodeCount, TextFile& output) {
  BracketLine line(output);
  int lastKind = kBracketKinds;
  NodeRecord node;
  std::string_view annotation;
  // The first node is read even when there is none: an empty table ends here with a file error.
  int32_t next = nodeCount;
  do {
    const NodeRecord* held = store.peekNode(next);
    if (held == nullptr) return false;
    // Only a visit that goes down to a child changes the node; the others read it in place.
    const bool down = held->visited < held->childCount;
    if (down) node = *held;
    const NodeRecord& current = down ? node : *held;
    if (current.visited == 0) {
      if (current.placeMark == '*') {
        if (!store.peekText(current.sText, annotation)) return false;
        if (!line.addAnnotation(annotation)) return false;
      }
      if (down && node.childCount >= 2) {
        int kind = lastKind == kBracketKinds ? 1 : lastKind + 1;
        lastKind = kind;
        if (!line.addToken(kOpening.substr(static_cast<size_t>(kind - 1), 1))) return false;
        node.bracket = static_cast<int16_t>(kind);
      }
    }
    if (down) {
      ++node.visited;
      if (!store.writeNode(node)) return false;
      next = node.child(node.visited);
    } else {
      if (!current.word.empty() && !line.addToken(current.word.view())) return false;
      if (current.bracket >= 1 && current.bracket <= kBracketKinds &&
          !line.addToken(kClosing.substr(static_cast<size_t>(current.bracket - 1), 1))) {
        return false;
      }
      next = current.parent;
    }
  } while (next != 0);
  return line.finish();
}

}  // namespace vin::treerules
