/*
 * Packs the node table into one byte string as its lines arrive and decodes single nodes on
 * demand. addLine checks a line whole before it appends anything to bytes_, and a refused line
 * leaves ok_ false for good. node() starts from an entry of starts_ and skips forward, so writer,
 * skipper and reader must agree on the byte layout. Words are views into bytes_, so a later
 * addLine may leave them dangling.
 */
#include "gloss/node_store.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace vin::gloss {
namespace {

// Nodes between two entries of the index: more would be found slower, fewer held in more room.
constexpr uint32_t kStride = 4;

bool allDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Gives -1 for an empty text, trailing characters or a number too large for an int; callers accept
// only positive results.
int toInt(std::string_view digits) {
  int value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return ec == std::errc() && end == digits.data() + digits.size() ? value : -1;
}

// The next piece of `text` up to `separator` (or its end), taken off the front.
std::string_view takeUntil(std::string_view& text, char separator) {
  size_t end = text.find(separator);
  std::string_view piece = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return piece;
}

}  // namespace

// Seven bits a byte, lowest first, the high bit set while more follow: 300 becomes 0xAC 0x02.
void NodeStore::putVarint(uint64_t value) {
  while (value >= 0x80) {
    bytes_ += static_cast<char>(value | 0x80);
    value >>= 7;
  }
  bytes_ += static_cast<char>(value);
}

uint64_t NodeStore::readVarint(size_t& at) const {
  uint64_t value = 0;
  for (int shift = 0;; shift += 7) {
    unsigned char byte = static_cast<unsigned char>(bytes_[at++]);
    value |= static_cast<uint64_t>(byte & 0x7f) << shift;
    if (byte < 0x80) return value;
  }
}

void NodeStore::skipNode(size_t& at) const {
  bool leaf = readVarint(at) & 1;
  uint64_t count = readVarint(at);
  if (leaf) {
    at += count;
    return;
  }
  for (uint64_t k = 0; k < count; ++k) readVarint(at);
}

bool NodeStore::addLine(std::string_view line) {
  if (!ok_) return false;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty()) return true;
  // Stays false through every early return below; only a line stored whole sets it back.
  ok_ = false;
  std::string_view number = takeUntil(line, '\t');
  uint32_t own = count_ + 1;
  if (line.find('\t') == std::string_view::npos || toInt(number) != static_cast<int>(own)) {
    return false;
  }
  // The store's positions are 32 bits: far beyond the table of the longest text read.
  if (bytes_.size() + line.size() + 64 > std::numeric_limits<uint32_t>::max()) return false;
  std::string_view rule = takeUntil(line, '\t');
  auto known = ruleIndex_.find(rule);
  if (known == ruleIndex_.end()) {
    // The deque never moves its strings as it grows, so the views in rules_ and the index keys
    // stay valid.
    std::string_view name = ruleNames_.emplace_back(rule);
    known = ruleIndex_.emplace(name, static_cast<uint32_t>(rules_.size())).first;
    rules_.push_back(name);
  }
  // The rest is the word, or the children's numbers.
  bool inner = true;
  size_t fields = 0;
  for (std::string_view rest = line;;) {
    // Looked up before the piece is taken, so a trailing tab still counts as an empty last field.
    bool last = rest.find('\t') == std::string_view::npos;
    if (!allDigits(takeUntil(rest, '\t'))) inner = false;
    ++fields;
    if (last) break;
  }
  if (!inner && fields > 1) return false;
  children_.clear();
  if (inner) {
    for (std::string_view rest = line;;) {
      bool last = rest.find('\t') == std::string_view::npos;
      int child = toInt(takeUntil(rest, '\t'));
      // used_ holds entries 0 to count_, so a child below `own` is in range. Marking it at once
      // also refuses a child repeated within the line.
      if (child < 1 || static_cast<uint32_t>(child) >= own || used_[child]) return false;
      used_[child] = true;
      children_.push_back(static_cast<uint32_t>(child));
      if (last) break;
    }
  }
  if (count_ % kStride == 0) starts_.push_back(static_cast<uint32_t>(bytes_.size()));
  putVarint(uint64_t{known->second} << 1 | (inner ? 0 : 1));
  if (inner) {
    putVarint(children_.size());
    for (uint32_t child : children_) putVarint(own - child);
  } else {
    putVarint(line.size());
    bytes_ += line;
    ++leaves_;
  }
  used_.push_back(false);
  count_ = own;
  ok_ = true;
  return true;
}

// `number` must be 1 to size(). For node 6, starts_[1] is where node 5 begins, and one skip
// reaches it.
NodeStore::Node NodeStore::node(uint32_t number) const {
  size_t at = starts_[(number - 1) / kStride];
  for (uint32_t skip = (number - 1) % kStride; skip > 0; --skip) skipNode(at);
  Node node;
  uint64_t head = readVarint(at);
  node.rule = static_cast<uint32_t>(head >> 1);
  node.leaf = head & 1;
  uint64_t count = readVarint(at);
  if (node.leaf) {
    node.word = std::string_view(bytes_).substr(at, count);
  } else {
    node.childCount = static_cast<uint32_t>(count);
    node.children = at;
  }
  node.number = number;
  return node;
}

// Moves node.children on, so call it at most childCount times; node 200 with a stored distance of
// 1 gives child 199.
uint32_t NodeStore::nextChild(Node& node) const {
  return node.number - static_cast<uint32_t>(readVarint(node.children));
}

}  // namespace vin::gloss
