// Lookup by word class. The consonant set of the elided-terminator test is the parser's own:
// its capital half holds H and no J, so a capital word ending in J counts as elided and one
// ending in H does not.
#include "translator/class_lookup.h"

#include <algorithm>
#include <array>

#include "lexdata/word_shape.h"
#include "translator/derived_place.h"

namespace vin {

namespace {

constexpr std::string_view kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kConsonants = "bcdfgjklmnprstvxzBCDFGHKLMNPRSTVXZ";

// Every word is tested, so each set is a table made at compile time.
using CharSet = std::array<bool, 256>;
constexpr CharSet MakeSet(std::string_view letters) {
  CharSet set{};
  for (char c : letters) set[static_cast<unsigned char>(c)] = true;
  return set;
}
constexpr CharSet kCapitalSet = MakeSet(kCapitals);
constexpr CharSet kConsonantSet = MakeSet(kConsonants);

bool IsIn(const CharSet& set, char c) { return set[static_cast<unsigned char>(c)]; }

void LookupBoundary(TranslatorState& state) {
  WordEntry& word = state.word;
  if (PunctuationOn(state)) {
    std::string_view under = state.underLine.view();
    size_t from = static_cast<size_t>(state.tokenStart - 1);
    word.row[kMarkRow] =
        from < under.size() ? under.substr(from, word.row[kWordRow].size()) : std::string_view();
    return;
  }
  for (RowText& r : word.row) r = " ";
}

// A borrowed predicate that begins with a root word's combining form and the joining "r" or
// "n" (cidjrspageti) names its kind by that root: "food: spageti". Empty when it does not.
std::string BorrowedRendering(Lexicon& lexicon, std::string_view word) {
  for (size_t length : {size_t{4}, size_t{3}}) {
    if (word.size() < length + 3) continue;
    char joiner = word[length];
    if (joiner != 'r' && joiner != 'n') continue;
    int position = findForm(lexicon.forms, word.substr(0, length));
    if (position == 0) continue;
    std::string_view root = rootAt(lexicon.forms, position);
    if (root.size() != 5) continue;  // a structure word's form names no kind
    std::string translation;
    std::string code;
    bool found = false;
    lookupGismu(lexicon.gismu, root, translation, code, found);
    if (!found || translation.empty()) continue;
    std::string_view own = word.substr(length + 1);
    return std::string(CutText(translation + ": " + std::string(own), kRowCapacity));
  }
  return {};
}

void LookupCompound(TranslatorState& state, Lexicon& lexicon) {
  WordEntry& word = state.word;
  std::string translation;
  std::string code = word.code.str();
  int16_t score = 0;
  decomposeCompound(lexicon.compoundSources(), word.row[kWordRow], translation, code, score);
  word.code = code;
  if (score > 100) {
    state.wordClass = WordClass::kLehavla;
    std::string borrowed = BorrowedRendering(lexicon, word.row[kWordRow].view());
    word.row[kTranslationRow] =
        borrowed.empty() ? word.row[kWordRow].view() : std::string_view(borrowed);
    word.row[kLabelRow] = wordClassName(WordClass::kLehavla);
  } else {
    word.row[kTranslationRow] = translation;
    word.row[kLabelRow] = wordClassName(WordClass::kLujvo);
  }
}

// The dictionary words: a word's rows, code and class depend on the word and the lexicon
// alone, so each word is looked up (or decomposed) once and its answer kept.
void LookupWord(TranslatorState& state, Lexicon& lexicon) {
  WordEntry& word = state.word;
  WordClass cls = state.wordClass;
  char keyBytes[1 + kRowCapacity];
  keyBytes[0] = static_cast<char>(cls);
  std::string_view written = word.row[kWordRow].view();
  std::copy(written.begin(), written.end(), keyBytes + 1);
  std::string_view key(keyBytes, 1 + written.size());
  if (KnownWords::Answer known = lexicon.knownWords.find(key); known.present) {
    word.row[kTranslationRow] = known.texts[kKnownTranslation];
    word.row[kLabelRow] = known.texts[kKnownLabel];
    word.code = known.texts[kKnownCode];
    state.wordClass = static_cast<WordClass>(known.number);
    return;
  }
  std::string translation;
  std::string label;
  std::string code;
  bool found = false;
  if (cls == WordClass::kCmavo) {
    lookupCmavo(lexicon.cmavo, word.row[kWordRow], translation, label, code, found);
    word.row[kTranslationRow] = translation;
    word.row[kLabelRow] = label;
    word.code = code;
  } else if (cls == WordClass::kGismu) {
    lookupGismu(lexicon.gismu, word.row[kWordRow], translation, code, found);
    word.row[kTranslationRow] = translation;
    word.row[kLabelRow] = wordClassName(WordClass::kGismu);
    word.code = code;
  } else if (cls == WordClass::kLujvo) {
    LookupCompound(state, lexicon);
  }
  lexicon.knownWords.add(key, static_cast<uint8_t>(state.wordClass),
                         {word.row[kTranslationRow], word.row[kLabelRow], word.code});
}

}  // namespace

bool isElidedTerminator(std::string_view word) {
  if (word.empty()) return false;
  char first = word.front();
  char last = word.back();
  return IsIn(kCapitalSet, first) && IsIn(kCapitalSet, last) && !IsIn(kConsonantSet, last);
}

void lookupPlaceTag(SortedTable& prep, std::string_view token, std::string& rendering, bool& found,
                    const CombiningFormTable* deriveFrom) {
  std::string_view annotation =
      token.size() >= 2 ? token.substr(1, token.size() - 2) : std::string_view();
  rendering.clear();
  found = false;
  int parts = 0;
  int emptyParts = 0;
  std::string value;
  for (bool last = false; !last;) {
    ++parts;
    std::string_view part = annotation;
    size_t slash = annotation.find('/');
    if (slash == std::string_view::npos) {
      last = true;
    } else {
      part = annotation.substr(0, slash);
      annotation = annotation.substr(slash + 1);
    }
    bool inTable = false;
    findInTable(prep, part, value, inTable);
    if (!inTable && deriveFrom != nullptr) {
      inTable = derivePlaceRendering(prep, *deriveFrom, part, value);
    }
    if (inTable) found = true;
    std::string_view shown = inTable ? std::string_view(value) : part;
    if (shown.empty()) {
      ++emptyParts;
      shown = "-";
    }
    if (!rendering.empty()) rendering += '/';
    rendering += shown;
    rendering.resize(std::min(rendering.size(), kRowCapacity));
  }
  if (parts == emptyParts) rendering.clear();
}

void lookupByClass(TranslatorState& state, Lexicon& lexicon) {
  WordEntry& word = state.word;
  WordClass cls = state.wordClass;
  std::string translation;
  std::string label;
  std::string code;
  bool found = false;
  if (cls == WordClass::kPrep) {
    lookupPlaceTag(lexicon.prep, word.row[kWordRow], translation, found,
                   DerivedOn(state) ? &lexicon.forms : nullptr);
    word.row[kTranslationRow] = found ? std::string_view(translation) : std::string_view();
    word.row[kLabelRow] = word.row[kWordRow].view();
    word.row[kWordRow].clear();
  } else if (cls == WordClass::kBoundary) {
    LookupBoundary(state);
  } else if (cls == WordClass::kQuoted || cls == WordClass::kName) {
    word.row[kTranslationRow] = word.row[kWordRow].view();
    word.row[kLabelRow] = wordClassName(cls);
  } else if (cls == WordClass::kCmavo || cls == WordClass::kGismu || cls == WordClass::kLujvo) {
    LookupWord(state, lexicon);
  }
  // The parser adds elided terminators between words, never inside a quotation; a quoted word
  // in capitals is text to show, and hiding it would also hide a quotation's closing delimiter.
  if (state.optElided == 'Y' && state.wordClass != WordClass::kQuoted &&
      isElidedTerminator(word.row[kWordRow])) {
    state.wordClass = WordClass::kElided;
  }
}

}  // namespace vin
