// The words' own fields: the place of the nearest annotated group, the translation and label
// from lexon3's records, and where each stands in the text.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/text.h"
#include "gloss/analysis_parts.h"
#include "gloss/input_text.h"

namespace vin::gloss {
namespace {

// How far ahead a record of lexon3 may find its word or annotation (lexon3 leaves out a few
// words, such as pauses, but never many in a row).
constexpr size_t kColumnLookAhead = 8;

std::string_view trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void collectPlaced(GlossNode& node, std::vector<GlossNode*>& placed) {
  if (!node.place.empty()) placed.push_back(&node);
  for (GlossNode& child : node.children) collectPlaced(child, placed);
}

void placeWords(const GlossNode& node, std::string_view inherited, Analysis& analysis) {
  std::string_view place = node.place.empty() ? inherited : node.place;
  if (node.word >= 0) analysis.words[node.word].place = place;
  for (const GlossNode& child : node.children) placeWords(child, place, analysis);
}

}  // namespace

void assignPlaces(Analysis& analysis) {
  for (GlossSentence& sentence : analysis.sentences) {
    for (const GlossNode& item : sentence.items) placeWords(item, "", analysis);
  }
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
          placed[k]->placeRendering = analysis.strings->keep(translation);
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
      words[k].translation = analysis.strings->keep(translation);
      words[k].label = analysis.strings->keep(trimmed(record.label));
      words[k].unknown = record.unknown;
      for (size_t j = 1; j < run; ++j) words[k + j].joinedTo = static_cast<int>(k);
      wordCursor = k + run;
      break;
    }
  }
}

namespace {

// The text as the parser reads its words: capitals as small letters, a vowel with a stress or
// length accent (two bytes of UTF-8: à á è é ì í ò ó ù ú and their capitals, ĭ Ĭ) as the plain
// vowel, and commas, which the parser drops inside a word, left out. `from` holds for every
// byte of the folded text the offset of the byte of the text it came from, and one more entry
// for the end: 32 bits, as a text is never longer than kTextLimit, and a book's offsets are
// held while its words are found.
struct FoldedText {
  std::string text;
  std::vector<uint32_t> from;
};
static_assert(kTextLimit <= UINT32_MAX);

FoldedText foldText(std::string_view text) {
  FoldedText folded;
  folded.text.reserve(text.size());
  folded.from.reserve(text.size() + 1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (char vowel = AccentedVowel(text, i)) {
      folded.text += vowel;
      folded.from.push_back(static_cast<uint32_t>(i++));
      continue;
    }
    if (text[i] == ',') continue;
    folded.text += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    folded.from.push_back(static_cast<uint32_t>(i));
  }
  folded.from.push_back(static_cast<uint32_t>(text.size()));
  return folded;
}

}  // namespace

namespace {

// Lines and columns as the parser counts them: a column is a character of UTF-8, not a byte.
// Each word is found, folded the same way, in the folded text, where it stands as the parser
// wrote it, and its place there leads back to its place in the text. A word the parser made from
// something else (a digit read as its number word) is not found, and the search goes on from where
// it was.
// Finds words one after another in the text: each from where the one before it ended.
class WordLocator {
 public:
  explicit WordLocator(std::string_view text) : text_(text), folded_(foldText(text)) {}

  // Sets the word's line and column when its form is found.
  void locate(GlossWord& word) {
    // A quoted word keeps its letters as written: it is folded the same way as the text.
    std::string form = foldText(word.form).text;
    if (form.empty() || missing_.contains(form)) return;
    size_t found = folded_.text.find(form, offset_);
    if (found == std::string::npos) {
      missing_.insert(std::move(form));
      return;
    }
    size_t at = folded_.from[found];
    for (; counted_ < at; ++counted_) {
      unsigned char c = static_cast<unsigned char>(text_[counted_]);
      if (c == '\n') {
        ++line_;
        column_ = 1;
      } else if ((c & 0xC0) != 0x80) {
        ++column_;
      }
    }
    word.line = line_;
    word.column = column_;
    offset_ = found + form.size();
  }

 private:
  std::string_view text_;
  FoldedText folded_;
  size_t offset_ = 0, counted_ = 0;
  int line_ = 1, column_ = 1;
  // A form not found from some offset on is not found from any later one: each such form is
  // looked for once, so that a text full of them is not searched to its end for every one.
  std::unordered_set<std::string> missing_;
};

}  // namespace

void locateWords(std::string_view text, Analysis& analysis) {
  WordLocator locator(text);
  for (GlossWord& word : analysis.words) {
    if (word.restored || word.form.empty()) continue;
    locator.locate(word);
  }
}

class UnknownWordFinder::Locator : public WordLocator {
 public:
  using WordLocator::WordLocator;
};

UnknownWordFinder::UnknownWordFinder(std::string_view text)
    : locator_(std::make_unique<Locator>(text)) {}

UnknownWordFinder::~UnknownWordFinder() = default;

void UnknownWordFinder::addRecord(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // number, form, translation, label, class, restored, unknown, run
  std::vector<std::string_view> fields = SplitTabs(line);
  if (fields.size() != 8 || fields[4] == "PREP" || fields[5] != "0" || fields[1].empty()) return;
  GlossWord word;
  for (size_t i = 0; i < fields[1].size(); ++i) {
    char c = fields[1][i];
    if (c == '\\' && i + 1 < fields[1].size()) {
      char e = fields[1][++i];
      c = e == 't' ? '\t' : e == 'r' ? '\r' : e == 'n' ? '\n' : e;
    }
    word.form += c;
  }
  word.unknown = fields[6] == "1";
  locator_->locate(word);
  if (word.unknown) unknown_.push_back(std::move(word));
}

}  // namespace vin::gloss
