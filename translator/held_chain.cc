// The held queue. Merging works backwards from the newest entry, so a chain of any length ends
// as one live entry that carries the joined word, translation or labels, and the boundaries
// held between the chain's words (blank labels) stay in the queue to be output before it.
#include "translator/held_chain.h"

#include "lexdata/word_shape.h"
#include "translator/output_rows.h"
#include "translator/skip_rules.h"

namespace vin {

namespace {

constexpr std::string_view kVowels = "aeiouAEIOU";

bool IsVowel(char c) { return kVowels.find(c) != std::string_view::npos; }

bool IsNumberWord(const TranslatorState& state) {
  return state.word.row[kLabelRow].view() == "PA" && state.word.rowLen(kTranslationRow) == 1 &&
         state.heldCount < kHeldCapacity;
}

bool IsPredicateClass(std::string_view cls) {
  return cls == kClassGismu || cls == kClassLujvo || cls == "LEhAVLA";
}

}  // namespace

void lookupSebrivla(SortedTable& sebrivla, std::string_view key, std::string& rendering,
                    bool& found) {
  found = false;
  findInTable(sebrivla, key, rendering, found);
  if (!found) rendering = std::string(key);
}

void chainStart(TranslatorState& state) {
  std::string_view kind;
  if (IsNumberWord(state)) {
    state.numberChain = true;
    kind = "PA";
  }
  if (!state.word.code.empty() && state.word.code[0] == 'm') {
    state.modifierChain = true;
    state.modifierMark = "m";
    state.chainText = state.word.row[kWordRow].view();
    kind = kClassCmavo;
  }
  if (!kind.empty()) holdWord(state, kind);
}

void chainStep(TranslatorState& state, Lexicon& lexicon) {
  WordEntry& word = state.word;
  std::string_view cls = state.wordClass.view();
  std::string_view kind;
  if (IsBlankLabel(word.row[kLabelRow])) kind = kClassCmavo;
  if (state.modifierChain && cls == kClassCmavo && state.heldCount < kHeldCapacity) {
    std::string_view chain = state.chainText.view();
    std::string_view written = word.row[kWordRow].view();
    std::string joined(chain);
    if (!chain.empty() && IsVowel(chain.back()) && !written.empty() && IsVowel(written.front())) {
      joined += ".";
    }
    joined += written;
    state.chainText = joined;
    std::string translation;
    std::string code;
    bool found = false;
    lookupMahogri(lexicon.mahogri, state.chainText, translation, code, found);
    if (found) {
      kind = kClassCmavo;
      state.numberChain = false;
      state.modifierMark = std::string_view(code).substr(0, 1);
      word.row[kWordRow] = state.chainText.view();
      word.row[kTranslationRow] = translation;
      word.code = code;
    }
  }
  if (state.modifierChain && IsPredicateClass(cls) && state.heldCount < kHeldCapacity) {
    std::string joined = state.chainText.str() + " " + word.row[kWordRow].str();
    state.chainText = joined;
    std::string rendering;
    bool found = false;
    lookupSebrivla(lexicon.sebrivla, state.chainText, rendering, found);
    if (found) {
      kind = "SEbrivla";
      word.row[kWordRow] = state.chainText.view();
      word.row[kTranslationRow] = rendering;
      word.code = " ";
    }
    state.modifierMark = " ";
  }
  if (state.numberChain && IsNumberWord(state)) {
    kind = "PA";
    state.modifierChain = false;
    state.modifierMark = " ";
  }
  // A boundary is held without the capacity test of the other steps; with the queue full it
  // is released first, so the boundary still follows the held words in the output.
  if (kind.empty() || state.heldCount >= kHeldCapacity) {
    flushQueue(state);
  } else {
    holdWord(state, kind);
  }
}

void holdWord(TranslatorState& state, std::string_view kind) {
  if (state.heldCount >= kHeldCapacity) return;
  int n = state.heldCount++;
  WordEntry& entry = state.heldWords[n];
  entry = state.word;
  state.heldClasses[n] = state.wordClass;
  if (IsBlankLabel(entry.row[kLabelRow])) return;
  for (int j = n - 1; j >= 0; --j) {
    WordEntry& earlier = state.heldWords[j];
    std::string_view label = earlier.row[kLabelRow].view();
    if (label == kDeadLabel || IsBlankLabel(label)) continue;
    if (kind == "PA") {
      entry.row[kWordRow] = earlier.row[kWordRow].str() + entry.row[kWordRow].str();
      entry.row[kTranslationRow] =
          earlier.row[kTranslationRow].str() + entry.row[kTranslationRow].str();
    } else {
      entry.row[kLabelRow] = earlier.row[kLabelRow].str() + "+" + entry.row[kLabelRow].str();
    }
    earlier.row[kLabelRow] = kDeadLabel;
  }
}

void flushQueue(TranslatorState& state) {
  state.numberChain = false;
  state.modifierChain = false;
  state.modifierMark = " ";
  state.chainText.clear();
  for (int i = 0; i < state.heldCount; ++i) {
    WordEntry& entry = state.heldWords[i];
    if (entry.row[kLabelRow].view() != kDeadLabel) {
      trackSentence(state, entry, state.heldClasses[i]);
      applySkipRules(state, entry, state.heldClasses[i]);
      if (state.heldClasses[i].view() != "SKIP") appendWord(state, entry, state.heldClasses[i]);
    }
    entry.row[kLabelRow] = kDeadLabel;
    state.heldClasses[i].clear();
  }
  state.heldCount = 0;
}

}  // namespace vin
