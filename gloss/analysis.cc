// The node table is walked depth-first from its root, the way treeform writes the bracketed
// parse, and the bracketed text is read along with it: an opening bracket where a node has two or
// more children, a word at every leaf, an annotation `*name*` in front of the node it belongs to.
// Where the two disagree the annotations are given up (the problem says so), never guessed.
#include "gloss/analysis.h"

#include <algorithm>
#include <cctype>
#include <charconv>


namespace vin::gloss {
namespace {

// treeform keeps the first 30 characters of a longer word; lexon3 sees what treeform wrote.
constexpr size_t kWrittenWordLength = 30;
// Deeper than the parser ever nests; it bounds the walk on a damaged table.
constexpr int kMaxDepth = 400;
// How far ahead a record of lexon3 may find its word or annotation (lexon3 leaves out a few
// words, such as pauses, but never many in a row).
constexpr size_t kColumnLookAhead = 8;

constexpr std::string_view kOpening = "({<[";
constexpr std::string_view kClosing = ")}>]";

struct TableNode {
  std::string rule;
  bool leaf = false;
  std::string word;
  std::vector<int> children;
};

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

bool allDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int toInt(std::string_view digits) {
  int value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return ec == std::errc() && end == digits.data() + digits.size() ? value : -1;
}

// Nodes 1..n (0 unused). A child's number is below its parent's and each node has one parent,
// as the parser writes them: that keeps a damaged table from making a cycle.
bool readNodeTable(std::string_view text, std::vector<TableNode>& nodes) {
  nodes.assign(1, TableNode{});
  std::vector<bool> used(1, false);
  for (std::string_view line : split(text, '\n')) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    std::vector<std::string_view> fields = split(line, '\t');
    if (fields.size() < 3 || toInt(fields[0]) != static_cast<int>(nodes.size())) return false;
    TableNode node;
    node.rule = std::string(fields[1]);
    bool inner = std::all_of(fields.begin() + 2, fields.end(), allDigits);
    if (!inner) {
      if (fields.size() != 3) return false;
      node.leaf = true;
      node.word = std::string(fields[2]);
    } else {
      for (size_t i = 2; i < fields.size(); ++i) {
        int child = toInt(fields[i]);
        if (child < 1 || child >= static_cast<int>(nodes.size()) || used[child]) return false;
        used[child] = true;
        node.children.push_back(child);
      }
    }
    nodes.push_back(std::move(node));
    used.push_back(false);
  }
  return nodes.size() > 1;
}

// A restored terminator is written as its class in capitals with h as an apostrophe.
bool isRestored(const TableNode& node) {
  if (node.word.empty() || node.word.size() != node.rule.size()) return false;
  for (size_t i = 0; i < node.word.size(); ++i) {
    char c = node.rule[i];
    char expected =
        c == 'h' ? '\'' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (node.word[i] != expected) return false;
  }
  return true;
}

bool isContainer(const TableNode& node) {
  return !node.leaf && (node.rule == "text" || node.rule == "text-1" || node.rule == "paragraph");
}

// The sentence links stand between sentences, and are glossed with the sentence after them.
bool isLink(const TableNode& node) { return node.rule == "I" || node.rule == "NIhO"; }

std::string_view trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

class Builder {
 public:
  Builder(const std::vector<TableNode>& nodes, std::string_view bracketed, Analysis& out)
      : nodes_(nodes), out_(out) {
    // Continuation lines begin with the blank that stood there, so the lines join as they are.
    for (std::string_view line : split(bracketed, '\n')) {
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      brackets_ += line;
    }
  }

  void run() {
    int root = static_cast<int>(nodes_.size()) - 1;
    // An empty text is a single node with no word.
    if (nodes_[root].leaf && nodes_[root].word.empty()) return;
    if (isContainer(nodes_[root])) {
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
    if (!bracketsOk_ && out_.problem.empty()) {
      out_.problem = "the bracketed parse does not follow the node table; places are not shown";
    }
  }

 private:
  void skipBlanks() {
    while (pos_ < brackets_.size() && brackets_[pos_] == ' ') ++pos_;
  }

  // Every expectation of the bracketed text goes through here; the first miss ends the reading.
  bool expect(std::string_view token) {
    if (!bracketsOk_) return false;
    skipBlanks();
    if (brackets_.compare(pos_, token.size(), token) != 0) {
      bracketsOk_ = false;
      return false;
    }
    pos_ += token.size();
    return true;
  }

  void readAnnotation(const TableNode& node) {
    if (!bracketsOk_) return;
    skipBlanks();
    if (pos_ >= brackets_.size() || brackets_[pos_] != '*') return;
    if (node.leaf && !node.word.empty() && node.word[0] == '*') return;
    size_t close = brackets_.find('*', pos_ + 1);
    if (close == std::string::npos) {
      bracketsOk_ = false;
      return;
    }
    pending_ = brackets_.substr(pos_ + 1, close - pos_ - 1);
    pos_ = close + 1;
  }

  // The bracket of a group: the kinds take turns, so any of the four will do here.
  void expectBracket(std::string_view kinds) {
    if (!bracketsOk_) return;
    skipBlanks();
    if (pos_ < brackets_.size() && kinds.find(brackets_[pos_]) != std::string_view::npos) {
      ++pos_;
    } else {
      bracketsOk_ = false;
    }
  }

  void walkContainer(int index, int depth) {
    const TableNode& node = nodes_[index];
    if (depth > kMaxDepth) return tooDeep();
    readAnnotation(node);
    pending_.clear();
    if (node.children.size() >= 2) expectBracket(kOpening);
    for (int child : node.children) {
      const TableNode& c = nodes_[child];
      if (isContainer(c)) {
        walkContainer(child, depth + 1);
      } else if (isLink(c)) {
        // Built now, as the bracketed text has it here; it joins the sentence after it.
        if (links_.empty()) linksFirstWord_ = static_cast<int>(out_.words.size());
        links_.push_back(build(child, depth + 1));
      } else {
        addSentence(child);
      }
    }
    if (node.children.size() >= 2) expectBracket(kClosing);
  }

  void addSentence(int index) {
    GlossSentence sentence;
    sentence.firstWord = links_.empty() ? static_cast<int>(out_.words.size()) : linksFirstWord_;
    for (GlossNode& link : links_) sentence.items.push_back(std::move(link));
    links_.clear();
    unparsedSeen_ = false;
    sentence.items.push_back(build(index, 0));
    sentence.parsed = !unparsedSeen_;
    sentence.wordEnd = static_cast<int>(out_.words.size());
    out_.sentences.push_back(std::move(sentence));
  }

  GlossNode build(int index, int depth) {
    const TableNode& node = nodes_[index];
    GlossNode out;
    if (depth > kMaxDepth) {
      tooDeep();
      return out;
    }
    if (node.rule == "unparsed") unparsedSeen_ = true;
    readAnnotation(node);
    if (node.leaf) {
      GlossWord word;
      word.form = node.word;
      word.wordClass = node.rule;
      word.restored = isRestored(node);
      if (!node.word.empty()) expect(std::string_view(node.word).substr(0, kWrittenWordLength));
      out.word = static_cast<int>(out_.words.size());
      out_.words.push_back(std::move(word));
      out.place = std::move(pending_);
      pending_.clear();
      return out;
    }
    if (node.children.size() == 1) return build(node.children[0], depth + 1);
    out.group = true;
    out.kind = node.rule;
    out.place = std::move(pending_);
    pending_.clear();
    expectBracket(kOpening);
    for (int child : node.children) out.children.push_back(build(child, depth + 1));
    expectBracket(kClosing);
    return out;
  }

  void tooDeep() {
    bracketsOk_ = false;
    out_.problem = "the parse is nested too deeply to be shown whole";
  }

  const std::vector<TableNode>& nodes_;
  Analysis& out_;
  std::string brackets_;
  size_t pos_ = 0;
  bool bracketsOk_ = true;
  std::string pending_;
  std::vector<GlossNode> links_;
  int linksFirstWord_ = 0;
  bool unparsedSeen_ = false;
};

void collectPlaced(GlossNode& node, std::vector<GlossNode*>& placed) {
  if (!node.place.empty()) placed.push_back(&node);
  for (GlossNode& child : node.children) collectPlaced(child, placed);
}

void assignPlaces(const GlossNode& node, const std::string& inherited, Analysis& analysis) {
  const std::string& place = node.place.empty() ? inherited : node.place;
  if (node.word >= 0) analysis.words[node.word].place = place;
  for (const GlossNode& child : node.children) assignPlaces(child, place, analysis);
}

// lexon3's tokens are not the parser's leaves one for one (it leaves out a few words, such as
// pauses, and a quotation may be cut into several), so every run of records is matched to the
// next words whose forms, one after another, spell the run's forms.
void assignTranslations(const std::vector<WordRecord>& records, Analysis& analysis) {
  std::vector<GlossNode*> placed;
  for (GlossSentence& sentence : analysis.sentences) {
    for (GlossNode& item : sentence.items) collectPlaced(item, placed);
  }
  size_t wordCursor = 0, placeCursor = 0;
  std::string written;
  for (size_t r = 0; r < records.size(); ++r) {
    const WordRecord& first = records[r];
    size_t runEnd = static_cast<size_t>(std::max(first.run, static_cast<int>(r)));
    written.clear();
    for (size_t k = r; k <= runEnd; ++k) written += records[k].form;
    const WordRecord& record = records[runEnd];
    r = runEnd;
    std::string_view translation = trimmed(record.translation);
    if (record.wordClass == "PREP") {
      std::string_view label = trimmed(record.label);
      if (label.size() < 2 || label.front() != '*' || label.back() != '*') continue;
      label = label.substr(1, label.size() - 2);
      for (size_t k = placeCursor; k < placed.size() && k < placeCursor + kColumnLookAhead; ++k) {
        if (placed[k]->place == label) {
          placed[k]->placeRendering = translation;
          placeCursor = k + 1;
          break;
        }
      }
      continue;
    }
    std::vector<GlossWord>& words = analysis.words;
    for (size_t k = wordCursor; k < words.size() && k < wordCursor + kColumnLookAhead; ++k) {
      std::string joined;
      size_t run = 0;
      while (k + run < words.size() && joined.size() < written.size()) {
        joined += std::string_view(words[k + run].form).substr(0, kWrittenWordLength);
        ++run;
        if (!written.starts_with(joined)) break;
      }
      if (joined != written) continue;
      words[k].translation = translation;
      words[k].label = trimmed(record.label);
      words[k].unknown = record.unknown;
      for (size_t j = 1; j < run; ++j) words[k + j].joinedTo = static_cast<int>(k);
      wordCursor = k + run;
      break;
    }
  }
}

int sentenceOf(const Analysis& analysis, int word) {
  for (size_t i = 0; i < analysis.sentences.size(); ++i) {
    if (word < analysis.sentences[i].wordEnd) return static_cast<int>(i);
  }
  return static_cast<int>(analysis.sentences.size()) - 1;
}

// Lines and columns as the parser counts them: a column is a character of UTF-8, not a byte.
// A word the parser made from something else (a digit read as its number word) is not found,
// and the search goes on from where it was.
void locateWords(std::string_view text, Analysis& analysis) {
  std::string lowered = lower(text);
  size_t offset = 0, counted = 0;
  int line = 1, column = 1;
  for (GlossWord& word : analysis.words) {
    if (word.restored || word.form.empty()) continue;
    size_t at = lowered.find(lower(word.form), offset);
    if (at == std::string::npos) continue;
    for (; counted < at; ++counted) {
      unsigned char c = static_cast<unsigned char>(text[counted]);
      if (c == '\n') {
        ++line;
        column = 1;
      } else if ((c & 0xC0) != 0x80) {
        ++column;
      }
    }
    word.line = line;
    word.column = column;
    offset = at + word.form.size();
  }
}

// A message goes to the word at its position; failing that (an erased word, the end of the
// text) to the first failed sentence from the last message on, or the last sentence, so that it
// is shown near where it belongs.
void assignMessages(Analysis& analysis) {
  if (analysis.sentences.empty()) return;
  int cursor = 0;
  for (size_t i = 0; i < analysis.messages.size(); ++i) {
    const ParseMessage& message = analysis.messages[i];
    int sentence = -1;
    if (!message.atEnd && message.line > 0) {
      for (size_t k = 0; k < analysis.words.size(); ++k) {
        GlossWord& word = analysis.words[k];
        if (word.line == message.line && word.column == message.column) {
          word.messages.push_back(static_cast<int>(i));
          cursor = static_cast<int>(k);
          sentence = sentenceOf(analysis, cursor);
          break;
        }
      }
    }
    if (sentence < 0) {
      int from = std::max(sentenceOf(analysis, cursor), 0);
      sentence = static_cast<int>(analysis.sentences.size()) - 1;
      for (size_t s = static_cast<size_t>(from); s < analysis.sentences.size(); ++s) {
        if (!analysis.sentences[s].parsed) {
          sentence = static_cast<int>(s);
          break;
        }
      }
    }
    analysis.sentences[sentence].messages.push_back(static_cast<int>(i));
  }
}

}  // namespace

Analysis buildAnalysis(std::string_view text, std::string_view nodeTable,
                       std::string_view bracketed, const WordRecords& records,
                       std::vector<ParseMessage> messages) {
  Analysis analysis;
  analysis.messages = std::move(messages);
  std::vector<TableNode> nodes;
  if (!readNodeTable(nodeTable, nodes)) {
    analysis.problem = "the parse could not be read";
    return analysis;
  }
  Builder(nodes, bracketed, analysis).run();
  for (GlossSentence& sentence : analysis.sentences) {
    for (const GlossNode& item : sentence.items) assignPlaces(item, "", analysis);
  }
  assignTranslations(records.records, analysis);
  if (!records.ok && analysis.problem.empty()) {
    analysis.problem = "the translation's records could not be read whole";
  }
  locateWords(text, analysis);
  assignMessages(analysis);
  return analysis;
}

std::string sentenceText(const Analysis& analysis, const GlossSentence& sentence) {
  std::string text;
  for (int i = sentence.firstWord; i < sentence.wordEnd; ++i) {
    const GlossWord& word = analysis.words[i];
    if (word.restored || word.form.empty()) continue;
    if (!text.empty()) text += ' ';
    text += word.form;
  }
  return text;
}

}  // namespace vin::gloss
