// Where each word stands in the text, and the words no dictionary holds for the text output.
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "common/text.h"
#include "gloss/analysis_parts.h"
#include "gloss/input_text.h"

namespace vin::gloss {
namespace {

static_assert(kTextLimit <= UINT32_MAX);

// `shifts` is left empty for a word's form, which needs none.
FoldedText foldText(std::string_view text, bool withShifts) {
  FoldedText folded;
  folded.text.reserve(text.size());
  uint32_t shift = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (char vowel = AccentedVowel(text, i)) {
      folded.text += vowel;
      ++i;
      if (withShifts) folded.shifts.emplace_back(folded.text.size(), ++shift);
      continue;
    }
    if (text[i] == ',') {
      if (withShifts) folded.shifts.emplace_back(folded.text.size(), ++shift);
      continue;
    }
    folded.text += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
  }
  return folded;
}

}  // namespace

WordLocator::WordLocator(std::string_view text) : text_(text), folded_(foldText(text, true)) {}

void WordLocator::locate(GlossWord& word) {
  // A quoted word keeps its letters as written: it is folded the same way as the text.
  std::string form = foldText(word.form, false).text;
  if (form.empty() || missing_.contains(form)) return;
  size_t found = folded_.text.find(form, offset_);
  if (found == std::string::npos) {
    missing_.insert(std::move(form));
    return;
  }
  // The words are found in order, so the shifts are looked through once.
  const auto& shifts = folded_.shifts;
  while (shiftAt_ < shifts.size() && shifts[shiftAt_].first <= found) ++shiftAt_;
  size_t at = found + (shiftAt_ > 0 ? shifts[shiftAt_ - 1].second : 0);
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
