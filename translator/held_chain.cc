// The held queue. Merging works backwards from the newest entry, so a chain of any length ends
// as one live entry that carries the joined word, translation or labels, and the boundaries
// held between the chain's words (blank labels) stay in the queue to be output before it.
#include "translator/held_chain.h"

#include <optional>

#include "lexdata/word_shape.h"
#include "translator/output_rows.h"
#include "translator/skip_rules.h"
#include "translator/word_records.h"

namespace vin {

namespace {

// Collects words that may have to be rendered together and releases them in queue order. While
// nothing is held, chainStart may hold a first word; later words go to chainStep, which either
// extends the chain through holdWord or ends it through flushQueue. The chain flags, the lookup
// key, the displayed text and the queue itself all live in TranslatorState, so each call builds on
// what the one before it left there.
constexpr std::string_view kVowels = "aeiouAEIOU";

bool IsVowel(char c) { return kVowels.find(c) != std::string_view::npos; }

// Only a one-character translation makes a digit, so a PA word rendered as 10 neither opens nor
// extends a number. The capacity test is part of the answer: with the queue full a digit no longer
// counts as one, and chainStep releases the queue.
bool IsNumberWord(const TranslatorState& state) {
  return state.word.row[kLabelRow].view() == "PA" && state.word.rowLen(kTranslationRow) == 1 &&
         state.heldCount < kHeldCapacity;
}

bool IsPredicateClass(WordClass cls) {
  return cls == WordClass::kGismu || cls == WordClass::kLujvo || cls == WordClass::kLehavla;
}

}  // namespace

void lookupSebrivla(SortedTable& sebrivla, std::string_view key, std::string& rendering,
                    bool& found) {
  found = false;
  findInTable(sebrivla, key, rendering, found);
  if (!found) rendering = std::string(key);
}

// A word may pass both tests; both chains are then open and the structure-word kind wins. When
// neither passes, nothing is held.
void chainStart(TranslatorState& state) {
  std::optional<HeldKind> kind;
  if (IsNumberWord(state)) {
    state.numberChain = true;
    kind = HeldKind::kDigit;
  }
  if (!state.word.code.empty() && state.word.code[0] == 'm') {
    state.modifierChain = true;
    state.modifierMark = "m";
    state.chainText = state.word.row[kWordRow].view();
    state.chainShown = state.chainText.view();
    kind = HeldKind::kStructureWord;
  }
  if (kind) holdWord(state, *kind);
}

// When the queue is released instead of extended, the current word is not stored anywhere here:
// heldCount is 0 again and the caller still has to place the word.
bool chainStep(TranslatorState& state, Lexicon& lexicon) {
  WordEntry& word = state.word;
  WordClass cls = state.wordClass;
  std::optional<HeldKind> kind;
  if (IsBlankLabel(word.row[kLabelRow])) kind = HeldKind::kStructureWord;
  if (state.modifierChain && cls == WordClass::kCmavo && state.heldCount < kHeldCapacity) {
    std::string_view chain = state.chainText.view();
    std::string_view written = word.row[kWordRow].view();
    std::string joined(chain);
    // A period goes in only where two vowels meet: "na" and "e" give the key "na.e", but "na" and
    // "ku" give "naku".
    if (!chain.empty() && IsVowel(chain.back()) && !written.empty() && IsVowel(written.front())) {
      joined += ".";
    }
    joined += written;
    state.chainText = joined;
    // The key joins the words as the dictionary writes them; the word row keeps them apart.
    state.chainShown = state.chainShown.str() + " " + std::string(written);
    std::string translation;
    std::string code;
    bool found = false;
    lookupMahogri(lexicon.mahogri, state.chainText, translation, code, found);
    // The current word takes over the text of the whole compound, because holdWord joins nothing
    // but labels for this kind.
    if (found) {
      kind = HeldKind::kStructureWord;
      state.numberChain = false;
      state.modifierMark = std::string_view(code).substr(0, 1);
      word.row[kWordRow] = state.chainShown.view();
      word.row[kTranslationRow] = translation;
      word.code = code;
    }
  }
  if (state.modifierChain && IsPredicateClass(cls) && state.heldCount < kHeldCapacity) {
    std::string joined = state.chainText.str() + " " + word.row[kWordRow].str();
    state.chainText = joined;
    state.chainShown = state.chainShown.str() + " " + word.row[kWordRow].str();
    std::string rendering;
    bool found = false;
    lookupSebrivla(lexicon.sebrivla, state.chainText, rendering, found);
    // On a miss kind stays unset for a labelled predicate, so "se" is released alone and "mlatu"
    // is left to the caller.
    if (found) {
      kind = HeldKind::kConvertedPredicate;
      word.row[kWordRow] = state.chainShown.view();
      word.row[kTranslationRow] = rendering;
      word.code = " ";
    }
    state.modifierMark = " ";
  }
  if (state.numberChain && IsNumberWord(state)) {
    kind = HeldKind::kDigit;
    state.modifierChain = false;
    state.modifierMark = " ";
  }
  // A boundary is held without the capacity test of the other steps; with the queue full it
  // is released first, so the boundary still follows the held words in the output.
  if (!kind || state.heldCount >= kHeldCapacity) return flushQueue(state);
  holdWord(state, *kind);
  return true;
}

void holdWord(TranslatorState& state, HeldKind kind) {
  if (state.heldCount >= kHeldCapacity) return;
  int n = state.heldCount++;
  WordEntry& entry = state.heldWords[n];
  entry = state.word;
  state.heldClasses[n] = state.wordClass;
  if (RecordsOn(state)) state.heldNotes[n] = state.note;
  if (IsBlankLabel(entry.row[kLabelRow])) return;
  // For "pa re ci" with boundaries between, "re" in slot 2 skips the blank slot 1 and absorbs slot
  // 0, giving "pare" and "12". Then "ci" in slot 4 absorbs slot 2, giving "pareci" and "123", and
  // skips slot 0, which is already dead, so no digit is joined twice.
  for (int j = n - 1; j >= 0; --j) {
    WordEntry& earlier = state.heldWords[j];
    std::string_view label = earlier.row[kLabelRow].view();
    if (label == kDeadLabel || IsBlankLabel(label)) continue;
    if (kind == HeldKind::kDigit) {
      entry.row[kWordRow] = earlier.row[kWordRow].str() + entry.row[kWordRow].str();
      entry.row[kTranslationRow] =
          earlier.row[kTranslationRow].str() + entry.row[kTranslationRow].str();
    } else {
      entry.row[kLabelRow] = earlier.row[kLabelRow].str() + "+" + entry.row[kLabelRow].str();
    }
    // Must follow the joining above, which still reads the earlier label.
    earlier.row[kLabelRow] = kDeadLabel;
    state.heldNotes[j].mergedInto = n;
  }
}

bool flushQueue(TranslatorState& state) {
  state.numberChain = false;
  state.modifierChain = false;
  state.modifierMark = " ";
  state.chainText.clear();
  state.chainShown.clear();
  for (int i = 0; i < state.heldCount; ++i) {
    WordEntry& entry = state.heldWords[i];
    // Merged entries are not output, but they still reach recordHeld when records are on.
    if (entry.row[kLabelRow].view() != kDeadLabel) {
      trackSentence(state, entry, state.heldClasses[i]);
      applySkipRules(state, entry, state.heldClasses[i]);
      if (RecordsOn(state) && !recordHeld(state, i)) return false;
      if (state.heldClasses[i] != WordClass::kSkip &&
          !appendWord(state, entry, state.heldClasses[i])) {
        return false;
      }
    } else if (RecordsOn(state) && !recordHeld(state, i)) {
      return false;
    }
    entry.row[kLabelRow] = kDeadLabel;
    state.heldClasses[i] = WordClass::kNone;
  }
  // Reached only when no write failed; after a false return heldCount keeps its old value.
  state.heldCount = 0;
  return true;
}

}  // namespace vin
