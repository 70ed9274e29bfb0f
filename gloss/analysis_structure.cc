/*
 * Walks the node table from its root and yields one sentence per call of next(), reading the
 * bracketed parse in step, since the place annotations are taken from there. BracketCursor joins
 * the pieces of that text and notes when a token has not yet come; StructureWalk checks brackets
 * and words against it and hands each word on as it is built. save() and restore() let a caller
 * try a sentence again from the same spot when the text ran short.
 */
#include <cctype>

#include "gloss/analysis_parts.h"
#include "gloss/structure_walk.h"

namespace vin::gloss {
namespace {

// Deeper than the parser ever nests; it bounds the walk on a damaged table.
constexpr int kMaxDepth = 400;

// Used as sets: a closing bracket of one kind is accepted after an opening one of another.
constexpr std::string_view kOpening = "({<[";
constexpr std::string_view kClosing = ")}>]";

// A restored terminator is written as its class in capitals with h as an apostrophe.
bool isRestored(std::string_view rule, const NodeStore::Node& node) {
  // The whole word must match: for the rule NIhO only "NI'O" counts as restored, and "le" under LE
  // does not.
  if (node.word.empty() || node.word.size() != rule.size()) return false;
  for (size_t i = 0; i < node.word.size(); ++i) {
    char c = rule[i];
    char expected =
        c == 'h' ? '\'' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (node.word[i] != expected) return false;
  }
  return true;
}

// Containers are opened by next(); a child of one that is neither container nor link becomes a
// sentence.
bool isContainer(std::string_view rule, const NodeStore::Node& node) {
  return !node.leaf && (rule == "text" || rule == "text-1" || rule == "paragraph");
}

// The sentence links stand between sentences, and are glossed with the sentence after them.
bool isLink(std::string_view rule) { return rule == "I" || rule == "NIhO"; }

}  // namespace

// Continuation lines begin with the blank that stood there, so the lines join as they are.
void BracketCursor::add(std::string_view bytes) {
  if (bytes.empty()) return;
  // The last piece ended in a carriage return: it is dropped if a newline follows, else it was
  // text and is put back.
  if (carriageReturn_ && bytes.front() != '\n') text_ += '\r';
  carriageReturn_ = false;
  while (!bytes.empty()) {
    size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bool ended = end != std::string_view::npos;
    bytes.remove_prefix(ended ? end + 1 : bytes.size());
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
      // Whether it ends a line is told by the next piece.
      if (!ended) carriageReturn_ = true;
    }
    text_ += line;
  }
}

// From here on a shortage is a mismatch, no longer a reason to wait.
void BracketCursor::end() {
  carriageReturn_ = false;
  ended_ = true;
}

bool BracketCursor::have(size_t count) {
  if (text_.size() - pos_ >= count) return true;
  if (!ended_) starved_ = true;
  return false;
}

// False when the walk must wait for more (starved).
bool BracketCursor::skipBlanks() {
  while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  return have(1) || ended_;
}

// The mark holds an offset into text_, so dropRead() must not run between save() and restore().
void BracketCursor::restore(Mark mark) {
  pos_ = mark.pos;
  ok_ = mark.ok;
  starved_ = false;
}

void BracketCursor::dropRead() {
  // Erasing waits until the read part is at least 64 KiB and about half the buffer, so a long text
  // is not shifted over and over.
  if (pos_ < (size_t{1} << 16) || pos_ < text_.size() / 2) return;
  text_.erase(0, pos_);
  pos_ = 0;
}

void BracketCursor::expect(std::string_view token) {
  if (!reading() || !skipBlanks()) return;
  // Once the text has ended, a token cut short falls through to the comparison and fails there.
  if (!have(token.size()) && starved_) return;
  if (text_.compare(pos_, token.size(), token) != 0) {
    ok_ = false;
    return;
  }
  pos_ += token.size();
}

void BracketCursor::expectBracket(std::string_view kinds) {
  if (!reading() || !skipBlanks()) return;
  if (pos_ < text_.size() && kinds.find(text_[pos_]) != std::string_view::npos) {
    ++pos_;
  } else {
    ok_ = false;
  }
}

void BracketCursor::readAnnotation(const NodeStore::Node& node, std::string& name) {
  if (!reading() || !skipBlanks()) return;
  if (pos_ >= text_.size() || text_[pos_] != '*') return;
  // Here the asterisk is the word's own first character, not the start of an annotation.
  if (node.leaf && !node.word.empty() && node.word[0] == '*') return;
  size_t close = text_.find('*', pos_ + 1);
  if (close == std::string::npos) {
    if (!ended_) {
      starved_ = true;
      return;
    }
    ok_ = false;
    return;
  }
  name = text_.substr(pos_ + 1, close - pos_ - 1);
  pos_ = close + 1;
}

StructureWalk::StructureWalk(const NodeStore& table, BracketCursor& brackets, StringStore& strings,
                             std::function<void(GlossWord&&)> addWord)
    : table_(table), brackets_(brackets), strings_(strings), addWord_(std::move(addWord)) {}

std::string StructureWalk::problem() const {
  // Tested first because tooDeep() gives up the brackets as well.
  if (nestedTooDeep_) return "the parse is nested too deeply to be shown whole";
  if (!brackets_.ok())
    return "the bracketed parse does not follow the node table; places are not shown";
  return {};
}

StructureWalk::Mark StructureWalk::save() const {
  return {frames_, started_, links_, linksFirstWord_, wordCount_, nestedTooDeep_, brackets_.save()};
}

// Words already passed to addWord_ are not taken back here, though their numbers will be given out
// again.
void StructureWalk::restore(Mark mark) {
  frames_ = std::move(mark.frames);
  started_ = mark.started;
  links_ = std::move(mark.links);
  linksFirstWord_ = mark.linksFirstWord;
  wordCount_ = mark.wordCount;
  nestedTooDeep_ = mark.nestedTooDeep;
  brackets_.restore(mark.brackets);
}

void StructureWalk::tooDeep() {
  brackets_.giveUp();
  nestedTooDeep_ = true;
}

void StructureWalk::enterContainer(const NodeStore::Node& node, int depth) {
  // A container this deep gets no frame, so its sentences are left out and the walk goes on after
  // it.
  if (depth > kMaxDepth) return tooDeep();
  brackets_.readAnnotation(node, pending_);
  pending_.clear();
  // A node with one child has no brackets of its own: a text holding one paragraph of three
  // children opens with a single bracket.
  if (node.childCount >= 2) brackets_.expectBracket(kOpening);
  frames_.push_back({node, node.childCount, depth});
}

bool StructureWalk::next(GlossSentence& out) {
  if (!started_) {
    started_ = true;
    if (!table_.readable()) return false;
    // Children come before their parents in the table, so the root is the last node.
    NodeStore::Node root = table_.node(table_.size());
    // An empty text is a single node with no word.
    if (root.leaf && root.word.empty()) return false;
    if (!isContainer(table_.rule(root), root)) {
      addSentence(root, out);
      return true;
    }
    enterContainer(root, 0);
  }
  while (!frames_.empty()) {
    Frame& frame = frames_.back();
    if (frame.left == 0) {
      if (frame.node.childCount >= 2) brackets_.expectBracket(kClosing);
      frames_.pop_back();
      continue;
    }
    --frame.left;
    // Copied because entering a container pushes onto frames_, which may leave `frame` dangling.
    int depth = frame.depth;
    NodeStore::Node child = table_.node(table_.nextChild(frame.node));
    std::string_view rule = table_.rule(child);
    if (isContainer(rule, child)) {
      enterContainer(child, depth + 1);
    } else if (isLink(rule)) {
      // Built now, as the bracketed text has it here; it joins the sentence after it.
      if (links_.empty()) linksFirstWord_ = wordCount_;
      links_.push_back(build(child, depth + 1));
    } else {
      addSentence(child, out);
      return true;
    }
  }
  return false;
}

void StructureWalk::addSentence(const NodeStore::Node& node, GlossSentence& sentence) {
  sentence = GlossSentence();
  // With six words in the first sentence, the link "i" is word 6, and the second sentence starts
  // there rather than at "do", word 7.
  sentence.firstWord = links_.empty() ? wordCount_ : linksFirstWord_;
  for (GlossNode& link : links_) sentence.items.push_back(std::move(link));
  links_.clear();
  // A failed stretch stands in the container itself; an `unparsed` node deeper in holds the
  // words the parse of its sentence left out.
  failed_ = table_.rule(node) == "unparsed";
  skippedSeen_ = false;
  sentence.items.push_back(build(node, 0));
  sentence.parsed = !failed_;
  // An `unparsed` node inside a sentence makes it recovered; one that is the sentence itself makes
  // it failed, and its words are not marked skipped.
  sentence.recovered = !failed_ && skippedSeen_;
  sentence.wordEnd = wordCount_;
}

GlossNode StructureWalk::build(const NodeStore::Node& node, int depth) {
  bool leftOut = !failed_ && table_.rule(node) == "unparsed";
  if (leftOut) {
    // A count, not a flag, as left-out stretches may nest.
    ++skipping_;
    skippedSeen_ = true;
  }
  GlossNode out = buildNode(node, depth);
  if (leftOut) --skipping_;
  return out;
}

GlossNode StructureWalk::buildNode(const NodeStore::Node& node, int depth) {
  GlossNode out;
  // The words below this point are neither numbered nor handed on.
  if (depth > kMaxDepth) {
    tooDeep();
    return out;
  }
  brackets_.readAnnotation(node, pending_);
  std::string_view rule = table_.rule(node);
  if (node.leaf) {
    GlossWord word;
    word.form = std::string(node.word);
    if (!structureOnly_) word.wordClass = ruleText(node.rule);
    word.restored = isRestored(rule, node);
    word.skipped = skipping_ > 0;
    // Only the first kWrittenWordLength bytes are compared, so a longer word still matches where
    // the bracketed text holds just that much.
    if (!node.word.empty()) brackets_.expect(node.word.substr(0, kWrittenWordLength));
    out.word = wordCount_++;
    addWord_(std::move(word));
    out.place = strings_.keep(pending_);
    pending_.clear();
    return out;
  }
  // nextChild() advances the node it is given, so a copy is walked.
  NodeStore::Node walked = node;
  // The node is folded into its child. pending_ is left filled, so an annotation read here becomes
  // the place of the word or group further down.
  if (node.childCount == 1) return build(table_.node(table_.nextChild(walked)), depth + 1);
  out.group = true;
  out.place = strings_.keep(pending_);
  // Cleared before the children are built, or the first of them would take over this group's
  // place.
  pending_.clear();
  brackets_.expectBracket(kOpening);
  if (structureOnly_) {
    // The children are still built for their words and brackets; only the nodes are thrown away.
    for (uint32_t c = 0; c < node.childCount; ++c)
      build(table_.node(table_.nextChild(walked)), depth + 1);
  } else {
    out.kind = ruleText(node.rule);
    out.children.reserve(node.childCount);
    for (uint32_t c = 0; c < node.childCount; ++c) {
      out.children.push_back(build(table_.node(table_.nextChild(walked)), depth + 1));
    }
  }
  brackets_.expectBracket(kClosing);
  return out;
}

// Each rule's name is kept in the store once, the first time a node of it is built.
std::string_view StructureWalk::ruleText(uint32_t rule) {
  if (rule >= ruleTexts_.size()) ruleTexts_.resize(rule + 1);
  std::string_view& text = ruleTexts_[rule];
  if (text.empty()) text = strings_.keep(table_.rules()[rule]);
  return text;
}

}  // namespace vin::gloss
