// Output of the tree. Nodes are numbered by a walk that visits children before their parent,
// so the numbering holds whatever order the nodes were built in.
#include "parser/node_table.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vin::parser {

namespace {

// A field that reads completely as an integer is taken for a child's number by the analyser;
// such a quoted word is written between double quotes so that it stays a word.
bool readsAsNumber(std::string_view w) {
  size_t i = 0;
  while (i < w.size() && w[i] == ' ') ++i;
  if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
  size_t digits = 0;
  while (i < w.size() && w[i] >= '0' && w[i] <= '9') {
    ++i;
    ++digits;
  }
  return digits > 0 && i == w.size();
}

// Writes n in decimal at p; returns the end. Two digits at a time: the table has some two
// numbers per node of the text.
char* putNumber(char* p, uint32_t n) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  int digits = 1;
  for (uint32_t x = n; x >= 10; x /= 10) ++digits;
  char* end = p + digits;
  char* q = end;
  while (n >= 100) {
    uint32_t pair = (n % 100) * 2;
    n /= 100;
    *--q = kPairs[pair + 1];
    *--q = kPairs[pair];
  }
  if (n >= 10) {
    *--q = kPairs[n * 2 + 1];
    *--q = kPairs[n * 2];
  } else {
    *--q = static_cast<char>('0' + n);
  }
  return end;
}

char* putText(char* p, std::string_view text) {
  std::memcpy(p, text.data(), text.size());
  return p + text.size();
}

// A line is put together in a buffer and appended whole: the table has a few lines per word.
// The longest line a node makes: its number, its rule name and twenty children's numbers, each
// number ten digits at most.
constexpr size_t kLongestRuleName = [] {
  size_t n = 0;
  for (size_t i = 0; i < kRuleNameCount; ++i) n = std::max(n, kRuleTexts[i].size());
  return n;
}();
constexpr size_t kNodeLineLimit = 10 + 1 + kLongestRuleName + kMaxChildren * 11 + 1 + 2;

}  // namespace

std::string_view leafRule(NodeRef leaf, const TokenStream& tokens) {
  return isRestoredLeaf(leaf) ? className(restoredClass(leaf))
                              : className(tokens.parts[leafPart(leaf)].cls);
}

void appendLeafWord(NodeRef leaf, const TokenStream& tokens, std::string* out) {
  if (isRestoredLeaf(leaf)) {
    out->append(restoredWord(restoredClass(leaf)));
    return;
  }
  std::string_view w = tokens.textOf(tokens.parts[leafPart(leaf)]);
  bool quote = readsAsNumber(w);
  if (quote) out->push_back('"');
  out->append(w);
  if (quote) out->push_back('"');
}

std::string leafWord(NodeRef leaf, const TokenStream& tokens) {
  std::string w;
  appendLeafWord(leaf, tokens, &w);
  return w;
}

// Output is passed on in pieces of this size when it goes to a file.
constexpr size_t kFlushSize = 1 << 16;

NodeTableWriter::NodeTableWriter(const TokenStream& tokens, TextFile* file)
    : tokens_(tokens), file_(file) {}

NodeTableWriter::~NodeTableWriter() { pass(); }

void NodeTableWriter::pass() {
  if (file_ == nullptr || out_.empty()) return;
  if (!failed_ && !file_->write(out_)) failed_ = true;
  out_.clear();
}

void NodeTableWriter::endLine() {
  out_.append("\r\n");
  if (out_.size() >= kFlushSize) pass();
}

uint32_t NodeTableWriter::writeLeaf(NodeRef leaf) {
  uint32_t number = ++counter_;
  char line[10 + 1 + kLongestRuleName + 1];
  char* p = putNumber(line, number);
  *p++ = '\t';
  p = putText(p, leafRule(leaf, tokens_));
  *p++ = '\t';
  out_.append(line, static_cast<size_t>(p - line));
  appendLeafWord(leaf, tokens_, &out_);
  endLine();
  return number;
}

// Children before their parent: a leaf's line is written when the walk reaches it, an inner
// node's when all its children are, from their numbers kept in numbers_.
uint32_t NodeTableWriter::addSubtree(const ParseTree& scratch, NodeRef root) {
  if (!isInner(root)) return writeLeaf(root);
  work_.clear();
  numbers_.clear();
  work_.push_back({root, 0});
  while (!work_.empty()) {
    WalkFrame& f = work_.back();
    uint32_t count = scratch.childCount(f.node);
    if (f.next < count) {
      NodeRef child = scratch.children(f.node)[f.next++];
      if (isInner(child))
        work_.push_back({child, 0});
      else
        numbers_.push_back(writeLeaf(child));
      continue;
    }
    size_t base = numbers_.size() - count;
    uint32_t number = addNode(scratch.rule(f.node), numbers_.data() + base, count);
    numbers_.resize(base);
    numbers_.push_back(number);
    work_.pop_back();
  }
  return numbers_.back();
}

uint32_t NodeTableWriter::addNode(RuleName rule, const uint32_t* kids, size_t count) {
  uint32_t number = ++counter_;
  char line[kNodeLineLimit];
  char* p = putNumber(line, number);
  *p++ = '\t';
  p = putText(p, rule.text());
  if (count == 0) *p++ = '\t';  // an empty text: a node with an empty word
  for (size_t k = 0; k < count; ++k) {
    if (p + 11 + 2 > line + sizeof line) {  // more children than a node may have: still whole
      out_.append(line, static_cast<size_t>(p - line));
      p = line;
    }
    *p++ = '\t';
    p = putNumber(p, kids[k]);
  }
  *p++ = '\r';
  *p++ = '\n';
  out_.append(line, static_cast<size_t>(p - line));
  if (out_.size() >= kFlushSize) pass();
  return number;
}

void NodeTableWriter::finish(uint32_t) { pass(); }

// Without recursion: a tree may nest as deep as the parser allows.
void writeBracketed(const ParseTree& tree, const TokenStream& tokens, std::string* out) {
  struct Frame {
    NodeRef node;
    uint32_t next;
  };
  std::vector<Frame> work;
  if (tree.root != kNoNode) {
    if (isInner(tree.root))
      work.push_back({tree.root, 0});
    else
      appendLeafWord(tree.root, tokens, out);
  }
  while (!work.empty()) {
    Frame& f = work.back();
    uint32_t count = tree.childCount(f.node);
    if (f.next == 0) {
      out->append(tree.rule(f.node).text());
      out->push_back('(');
    } else if (f.next < count) {
      out->push_back(' ');
    }
    if (f.next == count) {
      out->push_back(')');
      work.pop_back();
      continue;
    }
    NodeRef child = tree.children(f.node)[f.next++];
    if (isInner(child))
      work.push_back({child, 0});
    else
      appendLeafWord(child, tokens, out);
  }
  out->push_back('\n');
}

}  // namespace vin::parser
