// Output of the tree. Nodes are numbered by a walk that visits children before their parent,
// so the numbering holds whatever order the nodes were built in.
#include "parser/node_table.h"

#include <cstdint>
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

void appendNumber(std::string* out, uint32_t n) {
  char buf[16];
  char* end = buf + sizeof buf;
  char* p = end;
  do {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  out->append(p, static_cast<size_t>(end - p));
}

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
  appendNumber(&out_, number);
  out_.push_back('\t');
  out_.append(leafRule(leaf, tokens_));
  out_.push_back('\t');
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
  appendNumber(&out_, number);
  out_.push_back('\t');
  out_.append(rule.text());
  if (count == 0) out_.push_back('\t');  // an empty text: a node with an empty word
  for (size_t k = 0; k < count; ++k) {
    out_.push_back('\t');
    appendNumber(&out_, kids[k]);
  }
  endLine();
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
