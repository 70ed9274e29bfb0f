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

void appendLeafWord(const TreeNode& n, const TokenStream& tokens, std::string* out) {
  if (n.kind == NodeKind::Restored) {
    out->append(restoredWord(n.cls));
    return;
  }
  std::string_view w = tokens.textOf(tokens.parts[n.first]);
  bool quote = readsAsNumber(w);
  if (quote) out->push_back('"');
  out->append(w);
  if (quote) out->push_back('"');
}

std::string leafWord(const TreeNode& n, const TokenStream& tokens) {
  std::string w;
  appendLeafWord(n, tokens, &w);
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

int32_t NodeTableWriter::addSubtree(const ParseTree& scratch, int32_t root) {
  if (numbers_.size() < scratch.nodes.size()) numbers_.resize(scratch.nodes.size());
  std::vector<WalkFrame>& work = work_;
  work.clear();
  work.push_back({root, 0});
  while (!work.empty()) {
    WalkFrame& f = work.back();
    const TreeNode& n = scratch.nodes[f.node];
    if (n.kind == NodeKind::Inner && f.next < n.count) {
      work.push_back({scratch.children[n.first + f.next++], 0});
      continue;
    }
    int32_t number = ++counter_;
    numbers_[f.node] = number;
    appendNumber(&out_, static_cast<uint32_t>(number));
    out_.push_back('\t');
    out_.append(n.rule);
    if (n.kind != NodeKind::Inner) {
      out_.push_back('\t');
      appendLeafWord(n, tokens_, &out_);
    } else {
      for (uint32_t k = 0; k < n.count; ++k) {
        out_.push_back('\t');
        appendNumber(&out_, static_cast<uint32_t>(numbers_[scratch.children[n.first + k]]));
      }
    }
    endLine();
    work.pop_back();
  }
  return numbers_[root];
}

int32_t NodeTableWriter::addNode(std::string_view rule, const int32_t* kids, size_t count) {
  int32_t number = ++counter_;
  appendNumber(&out_, static_cast<uint32_t>(number));
  out_.push_back('\t');
  out_.append(rule);
  if (count == 0) out_.push_back('\t');  // an empty text: a node with an empty word
  for (size_t k = 0; k < count; ++k) {
    out_.push_back('\t');
    appendNumber(&out_, static_cast<uint32_t>(kids[k]));
  }
  endLine();
  return number;
}

int32_t NodeTableWriter::addLeaf(const TreeNode& leaf) {
  int32_t number = ++counter_;
  appendNumber(&out_, static_cast<uint32_t>(number));
  out_.push_back('\t');
  out_.append(leaf.rule);
  out_.push_back('\t');
  appendLeafWord(leaf, tokens_, &out_);
  endLine();
  return number;
}

void NodeTableWriter::finish(int32_t) { pass(); }

// Without recursion: a tree may nest as deep as the parser allows.
void writeBracketed(const ParseTree& tree, const TokenStream& tokens, std::string* out) {
  struct Frame {
    int32_t node;
    uint32_t next;
  };
  std::vector<Frame> work;
  if (tree.root >= 0) work.push_back({tree.root, 0});
  while (!work.empty()) {
    Frame& f = work.back();
    const TreeNode& n = tree.nodes[f.node];
    if (n.kind != NodeKind::Inner) {
      appendLeafWord(n, tokens, out);
      work.pop_back();
      continue;
    }
    if (f.next == 0) {
      out->append(n.rule);
      out->push_back('(');
    } else if (f.next < n.count) {
      out->push_back(' ');
    }
    if (f.next == n.count) {
      out->push_back(')');
      work.pop_back();
      continue;
    }
    int32_t child = tree.children[n.first + f.next++];
    work.push_back({child, 0});
  }
  out->push_back('\n');
}

}  // namespace vin::parser
