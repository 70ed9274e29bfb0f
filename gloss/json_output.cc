// Word numbers in the groups count from the sentence's first word, so that a sentence object
// reads on its own.
#include "gloss/json_output.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace vin::gloss {
namespace {

// Keys keep the order written here, which reads best: text first, details after.
using json = nlohmann::ordered_json;

// The sentences are written as they are walked, with the layout that a dump of the whole
// document with an indent of 2 gives, byte for byte: a group lists every word it holds, so a
// sentence of many words nested deep (a quotation never closed takes in the rest of a book)
// makes output far larger than its analysis, and a tree of values built for it first would take
// many times that in memory.
class SentenceWriter {
 public:
  explicit SentenceWriter(const OutputSink& write) : write_(write) {}

  // words[w - base] is word w.
  bool sentence(std::string_view file, const GlossSentence& sentence,
                const std::vector<GlossWord>& words, int base,
                const std::vector<ParseMessage>& messages, bool first) {
    file_ = file;
    words_ = &words;
    base_ = base;
    out_ += first ? "\n    {" : ",\n    {";
    int depth = 3;
    keyString(depth, "file", file, true);
    keyString(depth, "text", sentenceText(words, base, sentence));
    keyString(depth, "status",
              !sentence.parsed     ? "unparsed"
              : sentence.recovered ? "recovered"
                                   : "parsed");
    key(depth, "messages");
    out_ += '[';
    for (size_t m = 0; m < sentence.messages.size(); ++m) {
      item(depth + 1, m == 0);
      message(depth + 1, messages[sentence.messages[m]]);
    }
    closeList(depth, sentence.messages.empty());
    key(depth, "structure");
    out_ += '[';
    spans_.clear();
    spanAt_ = 0;
    for (const GlossNode& item : sentence.items) spanOf(item);
    for (size_t i = 0; i < sentence.items.size(); ++i) {
      item(depth + 1, i == 0);
      if (!node(depth + 1, sentence.items[i], sentence.firstWord)) return false;
    }
    closeList(depth, sentence.items.empty());
    key(depth, "words");
    bool none = sentence.firstWord >= sentence.wordEnd;
    out_ += '[';
    for (int w = sentence.firstWord; w < sentence.wordEnd; ++w) {
      item(depth + 1, w == sentence.firstWord);
      writeWord(depth + 1, word(w), sentence.firstWord);
    }
    closeList(depth, none);
    out_ += '\n';
    indent(depth - 1);
    out_ += '}';
    return flush(false);
  }

  bool flush(bool all) {
    if (out_.empty() || (!all && out_.size() < kPiece)) return true;
    bool ok = write_(out_);
    out_.clear();
    return ok;
  }

 private:
  static constexpr size_t kPiece = size_t{1} << 16;

  const GlossWord& word(int w) const { return (*words_)[static_cast<size_t>(w - base_)]; }
  static bool isPlain(char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; }

  void indent(int depth) { out_.append(static_cast<size_t>(depth) * 2, ' '); }
  // A line end and the next line's indent, which every item and key begins with.
  void newLine(int depth, bool first) {
    if (!first) out_ += ',';
    out_ += '\n';
    indent(depth);
  }
  // ",\n" and the indent of a line at `depth`.
  std::string_view lineStart(int depth) {
    size_t size = 2 + static_cast<size_t>(depth) * 2;
    if (lineStart_.size() < size) lineStart_ = ",\n" + std::string(size - 2 + 64, ' ');
    return std::string_view(lineStart_).substr(0, size);
  }
  void number(int value) {
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out_.append(digits, static_cast<size_t>(end - digits));
  }

  // Every key but an object's first is set off by a comma.
  void key(int depth, std::string_view name, bool first = false) {
    newLine(depth, first);
    out_ += '"';
    out_ += name;
    out_ += "\": ";
  }
  void keyString(int depth, std::string_view name, std::string_view value, bool first = false) {
    key(depth, name, first);
    string(value);
  }
  void keyInt(int depth, std::string_view name, int value) {
    key(depth, name);
    number(value);
  }
  void keyBool(int depth, std::string_view name, bool value) {
    key(depth, name);
    out_ += value ? "true" : "false";
  }
  // Bytes that are not UTF-8 (a text in another encoding) are replaced, not refused; the
  // library's own escaping keeps every string as a dump writes it.
  void string(std::string_view text) {
    // Most strings are plain printable ASCII, which the library writes as it stands.
    bool plain = true;
    for (char c : text) plain = plain && isPlain(c);
    if (plain) {
      out_ += '"';
      out_ += text;
      out_ += '"';
      return;
    }
    out_ += json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace);
  }
  void closeList(int depth, bool empty) {
    if (!empty) {
      out_ += '\n';
      indent(depth);
    }
    out_ += ']';
  }
  void item(int depth, bool first) { newLine(depth, first); }

  void message(int depth, const ParseMessage& message) {
    out_ += '{';
    keyString(depth + 1, "text", message.text, true);
    keyString(depth + 1, "location", locatedMessage(file_, message));
    if (message.line > 0) {
      keyInt(depth + 1, "line", message.line);
      keyInt(depth + 1, "column", message.column);
      if (message.atEnd) {
        keyBool(depth + 1, "atEnd", true);
      } else {
        keyString(depth + 1, "word", message.word);
      }
    }
    out_ += '\n';
    indent(depth);
    out_ += '}';
  }

  // The words a group holds are its leaves, however deep: nearly always the words from its
  // first leaf to its last, each once, which are written as a count. Found for every group of
  // a sentence in one walk before it is written, in the order it is written.
  struct Span {
    int first = 0, last = -1;
    bool whole = true;  // the group holds each word from first to last, in order
  };
  Span spanOf(const GlossNode& node) {
    if (!node.group) return {node.word, node.word, node.word >= 0};
    size_t at = spans_.size();
    spans_.emplace_back();
    Span span;
    bool any = false;
    for (const GlossNode& child : node.children) {
      Span held = spanOf(child);
      if (!held.whole || (any && held.first != span.last + 1)) span.whole = false;
      if (!any) span.first = held.first;
      span.last = held.last;
      any = true;
    }
    span.whole = span.whole && any;
    spans_[at] = span;
    return span;
  }

  void heldWords(int depth, const GlossNode& node, int firstWord, bool& first) {
    if (!node.group) {
      item(depth, first);
      first = false;
      number(node.word - firstWord);
      return;
    }
    for (const GlossNode& child : node.children) heldWords(depth, child, firstWord, first);
  }

  bool node(int depth, const GlossNode& node, int firstWord) {
    out_ += '{';
    bool first = true;
    if (!node.place.empty()) {
      keyString(depth + 1, "place", node.place, true);
      keyString(depth + 1, "placeRendering", node.placeRendering);
      first = false;
    }
    if (!node.group) {
      key(depth + 1, "word", first);
      number(node.word - firstWord);
    } else {
      keyString(depth + 1, "group", node.kind, first);
      key(depth + 1, "words");
      out_ += '[';
      bool firstWordHeld = true;
      Span span = spans_[spanAt_++];
      if (span.whole) {
        // Most of a deep sentence's JSON is these lines: each its line end, indent and number.
        std::string_view line = lineStart(depth + 2);
        for (int w = span.first; w <= span.last; ++w) {
          if (firstWordHeld) {
            out_.append(line.substr(1));
            firstWordHeld = false;
          } else {
            out_.append(line);
          }
          number(w - firstWord);
        }
        if (!flush(false)) return false;
      } else {
        for (const GlossNode& child : node.children) {
          heldWords(depth + 2, child, firstWord, firstWordHeld);
          if (!flush(false)) return false;
        }
      }
      closeList(depth + 1, firstWordHeld);
      key(depth + 1, "items");
      out_ += '[';
      for (size_t c = 0; c < node.children.size(); ++c) {
        item(depth + 2, c == 0);
        if (!this->node(depth + 2, node.children[c], firstWord)) return false;
      }
      closeList(depth + 1, node.children.empty());
    }
    out_ += '\n';
    indent(depth);
    out_ += '}';
    return flush(false);
  }

  void writeWord(int depth, const GlossWord& word, int firstWord) {
    out_ += '{';
    keyString(depth + 1, "form", word.form, true);
    keyString(depth + 1, "translation", word.translation);
    keyString(depth + 1, "label", word.label);
    keyString(depth + 1, "class", word.wordClass);
    keyBool(depth + 1, "restored", word.restored);
    if (!word.place.empty()) keyString(depth + 1, "place", word.place);
    if (word.joinedTo >= 0) keyInt(depth + 1, "joinedTo", word.joinedTo - firstWord);
    if (word.line > 0) {
      keyInt(depth + 1, "line", word.line);
      keyInt(depth + 1, "column", word.column);
    }
    if (word.skipped) keyBool(depth + 1, "skipped", true);
    if (!word.messages.empty()) keyBool(depth + 1, "error", true);
    out_ += '\n';
    indent(depth);
    out_ += '}';
  }

  const OutputSink& write_;
  std::string out_;
  std::string_view file_;
  const std::vector<GlossWord>* words_ = nullptr;
  int base_ = 0;
  std::vector<Span> spans_;  // the groups of the sentence being written
  std::string lineStart_;
  size_t spanAt_ = 0;
};

}  // namespace

struct JsonDocument::Writer {
  explicit Writer(const OutputSink& write) : sentences(write) {}
  SentenceWriter sentences;
  json problems = json::array();
};

JsonDocument::JsonDocument(OutputSink write)
    : write_(std::move(write)), writer_(std::make_unique<Writer>(write_)) {}

JsonDocument::~JsonDocument() = default;

bool JsonDocument::begin() { return write_("{\n  \"sentences\": ["); }

bool JsonDocument::sentence(std::string_view file, const GlossSentence& sentence,
                            const std::vector<GlossWord>& words, int base,
                            const std::vector<ParseMessage>& messages) {
  bool first = first_;
  first_ = false;
  return writer_->sentences.sentence(file, sentence, words, base, messages, first);
}

bool JsonDocument::inputDone(std::string_view file, std::string_view problem) {
  if (!problem.empty()) {
    writer_->problems.push_back({{"file", std::string(file)}, {"problem", std::string(problem)}});
  }
  return writer_->sentences.flush(true);
}

bool JsonDocument::end() {
  if (!writer_->sentences.flush(true)) return false;
  // The problems are few and short: dumped whole, and shifted in by their depth.
  std::string end = first_ ? "]" : "\n  ]";
  if (!writer_->problems.empty()) {
    std::string text = writer_->problems.dump(2, ' ', false, json::error_handler_t::replace);
    end += ",\n  \"problems\": ";
    for (char c : text) {
      end += c;
      if (c == '\n') end += "  ";
    }
  }
  return write_(end + "\n}\n");
}

bool writeJsonOutput(const std::vector<GlossedInput>& inputs, const OutputSink& write) {
  JsonDocument document(write);
  if (!document.begin()) return false;
  for (const GlossedInput& input : inputs) {
    const Analysis& analysis = input.analysis;
    for (const GlossSentence& sentence : analysis.sentences) {
      if (!document.sentence(input.name, sentence, analysis.words, 0, analysis.messages)) {
        return false;
      }
    }
    if (!document.inputDone(input.name, analysis.problem)) return false;
  }
  return document.end();
}

}  // namespace vin::gloss
