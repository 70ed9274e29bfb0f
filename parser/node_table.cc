// Output of the tree. Nodes are numbered by a walk that visits children before their parent,
// so the numbering holds whatever order the nodes were built in.
#include "node_table.h"

#include <cstdint>
#include <vector>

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
  int len = 0;
  do {
    buf[len++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (len > 0) out->push_back(buf[--len]);
}

}  // namespace

std::string leafWord(const TreeNode& n, const TokenStream& tokens) {
  if (n.kind == NodeKind::Restored) return std::string(restoredWord(n.cls));
  std::string w(tokens.textOf(tokens.parts[n.first]));
  if (readsAsNumber(w)) w = "\"" + w + "\"";
  return w;
}

void writeNodeTable(const ParseTree& tree, const TokenStream& tokens, std::string* out) {
  if (tree.root < 0) return;
  std::vector<uint32_t> number(tree.nodes.size(), 0);
  struct Frame {
    int32_t node;
    uint32_t next;
  };
  std::vector<Frame> work;
  work.push_back({tree.root, 0});
  uint32_t counter = 0;
  while (!work.empty()) {
    Frame& f = work.back();
    const TreeNode& n = tree.nodes[f.node];
    if (n.kind == NodeKind::Inner && f.next < n.count) {
      work.push_back({tree.children[n.first + f.next++], 0});
      continue;
    }
    number[f.node] = ++counter;
    appendNumber(out, counter);
    out->push_back('\t');
    out->append(n.rule);
    if (n.kind != NodeKind::Inner) {
      out->push_back('\t');
      out->append(leafWord(n, tokens));
    } else if (n.count == 0) {
      out->push_back('\t');  // an empty text: a node with an empty word
    } else {
      for (uint32_t k = 0; k < n.count; ++k) {
        out->push_back('\t');
        appendNumber(out, number[tree.children[n.first + k]]);
      }
    }
    out->append("\r\n");
    work.pop_back();
  }
}

namespace {

void bracketed(const ParseTree& tree, const TokenStream& tokens, int32_t id, std::string* out) {
  const TreeNode& n = tree.nodes[id];
  if (n.kind != NodeKind::Inner) {
    out->append(leafWord(n, tokens));
    return;
  }
  out->append(n.rule);
  out->push_back('(');
  for (uint32_t k = 0; k < n.count; ++k) {
    if (k > 0) out->push_back(' ');
    bracketed(tree, tokens, tree.children[n.first + k], out);
  }
  out->push_back(')');
}

}  // namespace

void writeBracketed(const ParseTree& tree, const TokenStream& tokens, std::string* out) {
  if (tree.root >= 0) bracketed(tree, tokens, tree.root, out);
  out->push_back('\n');
}
