// The node table is walked depth-first from its root, the way treeform writes the bracketed
// parse, and the bracketed text is read along with it: an opening bracket where a node has two or
// more children, a word at every leaf, an annotation `*name*` in front of the node it belongs to.
// Where the two disagree the annotations are given up (the problem says so), never guessed.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>

#include "gloss/analysis_parts.h"

namespace vin::gloss {
namespace {

// Deeper than the parser ever nests; it bounds the walk on a damaged table.
constexpr int kMaxDepth = 400;

constexpr std::string_view kOpening = "({<[";
constexpr std::string_view kClosing = ")}>]";

// A node of the table, its texts pointing into the table's text: a book's table has several
// nodes a word, so a node is kept small while the walk needs it.
struct TableNode {
  std::string_view word;
  uint32_t firstChild = 0;  // into NodeTable::children
  uint32_t childCount = 0;
  uint32_t rule = 0;  // into NodeTable::rules
  bool leaf = false;
};

struct NodeTable {
  std::vector<TableNode> nodes;  // 1..n, 0 unused
  std::vector<int> children;
  // Each rule name once: a table has a few dozen of them, repeated node after node.
  std::vector<std::string_view> rules;

  std::string_view ruleOf(const TableNode& node) const { return rules[node.rule]; }

  std::span<const int> childrenOf(const TableNode& node) const {
    return std::span<const int>(children).subspan(node.firstChild, node.childCount);
  }
};

bool allDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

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

// Nodes 1..n (0 unused). A child's number is below its parent's and each node has one parent,
// as the parser writes them: that keeps a damaged table from making a cycle.
bool readNodeTable(std::string_view text, NodeTable& table) {
  std::vector<TableNode>& nodes = table.nodes;
  // A node a line and a parent for every node but the root: the table is held at its size.
  size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  nodes.reserve(lines + 1);
  table.children.reserve(lines);
  nodes.assign(1, TableNode{});
  std::vector<bool> used(1, false);
  used.reserve(lines + 1);
  table.rules.assign(1, std::string_view());
  std::unordered_map<std::string_view, uint32_t> ruleIndex{{std::string_view(), 0}};
  while (!text.empty()) {
    std::string_view line = takeUntil(text, '\n');
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    std::string_view number = takeUntil(line, '\t');
    if (line.find('\t') == std::string_view::npos ||
        toInt(number) != static_cast<int>(nodes.size())) {
      return false;
    }
    TableNode node;
    std::string_view rule = takeUntil(line, '\t');
    auto [known, added] = ruleIndex.try_emplace(rule, static_cast<uint32_t>(table.rules.size()));
    if (added) table.rules.push_back(rule);
    node.rule = known->second;
    // The rest is the word, or the children's numbers.
    bool inner = true;
    for (std::string_view rest = line;;) {
      bool last = rest.find('\t') == std::string_view::npos;
      if (!allDigits(takeUntil(rest, '\t'))) inner = false;
      if (last) break;
    }
    if (!inner) {
      if (line.find('\t') != std::string_view::npos) return false;
      node.leaf = true;
      node.word = line;
    } else {
      node.firstChild = static_cast<uint32_t>(table.children.size());
      for (std::string_view rest = line;;) {
        bool last = rest.find('\t') == std::string_view::npos;
        int child = toInt(takeUntil(rest, '\t'));
        if (child < 1 || child >= static_cast<int>(nodes.size()) || used[child]) return false;
        used[child] = true;
        table.children.push_back(child);
        ++node.childCount;
        if (last) break;
      }
    }
    nodes.push_back(node);
    used.push_back(false);
  }
  return nodes.size() > 1;
}

// A restored terminator is written as its class in capitals with h as an apostrophe.
bool isRestored(std::string_view rule, const TableNode& node) {
  if (node.word.empty() || node.word.size() != rule.size()) return false;
  for (size_t i = 0; i < node.word.size(); ++i) {
    char c = rule[i];
    char expected =
        c == 'h' ? '\'' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (node.word[i] != expected) return false;
  }
  return true;
}

bool isContainer(std::string_view rule, const TableNode& node) {
  return !node.leaf && (rule == "text" || rule == "text-1" || rule == "paragraph");
}

// The sentence links stand between sentences, and are glossed with the sentence after them.
bool isLink(std::string_view rule) { return rule == "I" || rule == "NIhO"; }

// The bracketed parse as one line, read token by token; the first token that is not what the
// walk expects ends the reading for good.
class BracketCursor {
 public:
  explicit BracketCursor(std::string_view bracketed) {
    // Continuation lines begin with the blank that stood there, so the lines join as they are.
    text_.reserve(bracketed.size());
    while (!bracketed.empty()) {
      std::string_view line = takeUntil(bracketed, '\n');
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      text_ += line;
    }
  }

  bool ok() const { return ok_; }
  void fail() { ok_ = false; }

  void expect(std::string_view token) {
    if (!ok_) return;
    skipBlanks();
    if (text_.compare(pos_, token.size(), token) != 0) {
      ok_ = false;
      return;
    }
    pos_ += token.size();
  }

  // The bracket of a group: the kinds take turns, so any of the four will do here.
  void expectBracket(std::string_view kinds) {
    if (!ok_) return;
    skipBlanks();
    if (pos_ < text_.size() && kinds.find(text_[pos_]) != std::string_view::npos) {
      ++pos_;
    } else {
      ok_ = false;
    }
  }

  // The annotation `*name*` in front of the next node, into `name`; a leaf whose word itself
  // begins with a star is not annotated by it.
  void readAnnotation(const TableNode& node, std::string& name) {
    if (!ok_) return;
    skipBlanks();
    if (pos_ >= text_.size() || text_[pos_] != '*') return;
    if (node.leaf && !node.word.empty() && node.word[0] == '*') return;
    size_t close = text_.find('*', pos_ + 1);
    if (close == std::string::npos) {
      ok_ = false;
      return;
    }
    name = text_.substr(pos_ + 1, close - pos_ - 1);
    pos_ = close + 1;
  }

 private:
  void skipBlanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }

  std::string text_;
  size_t pos_ = 0;
  bool ok_ = true;
};

// Sentences, groups and words from the node table: a group for every node with two or more
// children, a word for every leaf, a sentence for every child of the text's containers (the
// sentence links joining the sentence after them).
class StructureWalk {
 public:
  StructureWalk(const NodeTable& table, std::string_view bracketed, Analysis& out)
      : table_(table), nodes_(table.nodes), brackets_(bracketed), out_(out) {}

  void run() {
    int root = static_cast<int>(nodes_.size()) - 1;
    // An empty text is a single node with no word.
    if (nodes_[root].leaf && nodes_[root].word.empty()) return;
    if (isContainer(table_.ruleOf(nodes_[root]), nodes_[root])) {
      walkContainer(root, 0);
    } else {
      addSentence(root);
    }
    if (!links_.empty()) {
      if (out_.sentences.empty()) {
        out_.sentences.emplace_back();
        out_.sentences.back().firstWord = linksFirstWord_;
      }
      GlossSentence& last = out_.sentences.back();
      for (GlossNode& link : links_) last.items.push_back(std::move(link));
      last.wordEnd = static_cast<int>(out_.words.size());
    }
    if (!brackets_.ok() && out_.problem.empty()) {
      out_.problem = "the bracketed parse does not follow the node table; places are not shown";
    }
  }

 private:
  void walkContainer(int index, int depth) {
    const TableNode& node = nodes_[index];
    if (depth > kMaxDepth) return tooDeep();
    brackets_.readAnnotation(node, pending_);
    pending_.clear();
    std::span<const int> children = table_.childrenOf(node);
    if (children.size() >= 2) brackets_.expectBracket(kOpening);
    for (int child : children) {
      const TableNode& c = nodes_[child];
      if (isContainer(table_.ruleOf(c), c)) {
        walkContainer(child, depth + 1);
      } else if (isLink(table_.ruleOf(c))) {
        // Built now, as the bracketed text has it here; it joins the sentence after it.
        if (links_.empty()) linksFirstWord_ = static_cast<int>(out_.words.size());
        links_.push_back(build(child, depth + 1));
      } else {
        addSentence(child);
      }
    }
    if (children.size() >= 2) brackets_.expectBracket(kClosing);
  }

  void addSentence(int index) {
    GlossSentence sentence;
    sentence.firstWord = links_.empty() ? static_cast<int>(out_.words.size()) : linksFirstWord_;
    for (GlossNode& link : links_) sentence.items.push_back(std::move(link));
    links_.clear();
    // A failed stretch stands in the container itself; an `unparsed` node deeper in holds the
    // words the parse of its sentence left out.
    failed_ = table_.ruleOf(nodes_[index]) == "unparsed";
    skippedSeen_ = false;
    sentence.items.push_back(build(index, 0));
    sentence.parsed = !failed_;
    sentence.recovered = !failed_ && skippedSeen_;
    sentence.wordEnd = static_cast<int>(out_.words.size());
    out_.sentences.push_back(std::move(sentence));
  }

  GlossNode build(int index, int depth) {
    bool leftOut = !failed_ && table_.ruleOf(nodes_[index]) == "unparsed";
    if (leftOut) {
      ++skipping_;
      skippedSeen_ = true;
    }
    GlossNode out = buildNode(index, depth);
    if (leftOut) --skipping_;
    return out;
  }

  GlossNode buildNode(int index, int depth) {
    const TableNode& node = nodes_[index];
    GlossNode out;
    if (depth > kMaxDepth) {
      tooDeep();
      return out;
    }
    brackets_.readAnnotation(node, pending_);
    if (node.leaf) {
      GlossWord word;
      word.form = std::string(node.word);
      word.wordClass = out_.strings->keep(table_.ruleOf(node));
      word.restored = isRestored(table_.ruleOf(node), node);
      word.skipped = skipping_ > 0;
      if (!node.word.empty()) brackets_.expect(node.word.substr(0, kWrittenWordLength));
      out.word = static_cast<int>(out_.words.size());
      out_.words.push_back(std::move(word));
      out.place = out_.strings->keep(pending_);
      pending_.clear();
      return out;
    }
    std::span<const int> children = table_.childrenOf(node);
    if (children.size() == 1) return build(children[0], depth + 1);
    out.group = true;
    out.kind = out_.strings->keep(table_.ruleOf(node));
    out.place = out_.strings->keep(pending_);
    pending_.clear();
    brackets_.expectBracket(kOpening);
    out.children.reserve(children.size());
    for (int child : children) out.children.push_back(build(child, depth + 1));
    brackets_.expectBracket(kClosing);
    return out;
  }

  void tooDeep() {
    brackets_.fail();
    out_.problem = "the parse is nested too deeply to be shown whole";
  }

  const NodeTable& table_;
  const std::vector<TableNode>& nodes_;
  BracketCursor brackets_;
  Analysis& out_;
  std::string pending_;  // the annotation read for the node being built
  std::vector<GlossNode> links_;
  int linksFirstWord_ = 0;
  bool failed_ = false;       // the sentence being built is a failed stretch
  bool skippedSeen_ = false;  // it holds left-out words
  int skipping_ = 0;          // `unparsed` nodes open above the node being built
};

}  // namespace

bool readStructure(std::string_view nodeTable, std::string_view bracketed, Analysis& analysis) {
  NodeTable table;
  if (!readNodeTable(nodeTable, table)) return false;
  // A word for every leaf: the words are held at their size, not grown by doubling.
  analysis.words.reserve(static_cast<size_t>(std::count_if(
      table.nodes.begin(), table.nodes.end(), [](const TableNode& node) { return node.leaf; })));
  StructureWalk(table, bracketed, analysis).run();
  return true;
}

}  // namespace vin::gloss
